// Libraries the program opens when it first needs them, rather than at every start.
#include "shared_library.hpp"

#include <dlfcn.h>

#include <stdexcept>

namespace vialtra {
namespace {

std::string loader_error() {
  const char* reason = dlerror();
  return reason != nullptr ? reason : "unknown reason";
}

}  // namespace

void* open_shared_library(const char* soname, const std::string& purpose) {
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) throw std::runtime_error(purpose + " cannot be loaded: " + loader_error());
  return library;
}

void* find_shared_function(void* library, const char* name, const std::string& purpose) {
  dlerror();  // a null address is an error only when the loader says so
  void* function = dlsym(library, name);
  if (function == nullptr) throw std::runtime_error(purpose + " lacks " + name + ": " + loader_error());
  return function;
}

}  // namespace vialtra
