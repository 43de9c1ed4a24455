// Libraries opened when first needed: found functions work, and what is missing is said.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "shared_library.hpp"

namespace vialtra {
namespace {

// Runs the callable and returns the what() text of a std::runtime_error it throws, or "no error"
// if it returns normally. Exceptions of other types pass through to the test.
std::string error_of(const auto& attempt) {
  try {
    attempt();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "no error";
}

// Opens the C library by its soname, casts the found symbol to strlen's pointer type and calls it,
// so the test proves the address is usable and not only found.
TEST(SharedLibrary, FindsAFunctionThatWorks) {
  void* library = open_shared_library("libc.so.6", "The C library");
  using Length = decltype(&std::strlen);
  const auto length = reinterpret_cast<Length>(find_shared_function(library, "strlen", "The C library"));
  EXPECT_EQ(length("Vialtra"), 7u);
}

// Each message starts with the caller's description ("cannot be loaded: " or "lacks <name>: ")
// followed by the loader's detail. rfind(prefix, 0) == 0 checks for that prefix, and the library
// message must also name the file.
TEST(SharedLibrary, SaysWhatIsMissingAndWhy) {
  const std::string no_library = error_of([] { open_shared_library("libvialtra-absent.so.9", "The absent library"); });
  EXPECT_EQ(no_library.rfind("The absent library cannot be loaded: ", 0), 0u) << no_library;
  EXPECT_NE(no_library.find("libvialtra-absent.so.9"), std::string::npos) << no_library;

  void* library = open_shared_library("libc.so.6", "The C library");
  const std::string no_function =
      error_of([library] { find_shared_function(library, "vialtra_absent_function", "The C library"); });
  EXPECT_EQ(no_function.rfind("The C library lacks vialtra_absent_function: ", 0), 0u) << no_function;
}

}  // namespace
}  // namespace vialtra
