// The workbook library's functions, found when a workbook is first written.
#include "xlsx_library.hpp"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace vialtra::reports {
namespace {

constexpr const char* kLibrary = "libxlsxwriter.so.4";

std::string loader_error() {
  const char* reason = dlerror();
  return reason != nullptr ? reason : "unknown reason";
}

XlsxLibrary open_library() {
  // Kept open for the program's life: the table points into it.
  void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) throw std::runtime_error("The workbook library cannot be loaded: " + loader_error());
  XlsxLibrary library;
#define VIALTRA_XLSX_FIND(name)                                                  \
  library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, #name)); \
  if (library.name == nullptr) throw std::runtime_error("The workbook library lacks " #name ": " + loader_error());
  VIALTRA_XLSX_FUNCTIONS(VIALTRA_XLSX_FIND)
#undef VIALTRA_XLSX_FIND
  return library;
}

}  // namespace

const XlsxLibrary& xlsx_library() {
  static const XlsxLibrary kLibrary = open_library();
  return kLibrary;
}

}  // namespace vialtra::reports
