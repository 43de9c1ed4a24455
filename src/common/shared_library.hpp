// Libraries the program opens when it first needs them, rather than at every start.
#pragma once

#include <string>

namespace vialtra {

/// @brief Opens a shared library by its versioned name (`libname.so.N`), for the program's life: what
/// it finds there is kept in tables that are never freed.
/// @throws std::runtime_error naming `purpose` and giving the loader's reason when it cannot be opened.
void* open_shared_library(const char* soname, const std::string& purpose);

/// @brief The address of the function `name` in a library open_shared_library() opened.
/// @throws std::runtime_error naming `purpose` when the library lacks it.
void* find_shared_function(void* library, const char* name, const std::string& purpose);

}  // namespace vialtra
