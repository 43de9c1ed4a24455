// The workbook library's functions, found when a workbook is first written.
#include "xlsx_library.hpp"

#include "shared_library.hpp"

namespace vialtra::reports {
namespace {

constexpr const char* kLibrary = "libxlsxwriter.so.4";
constexpr const char* kPurpose = "The workbook library";

XlsxLibrary open_library() {
  void* handle = open_shared_library(kLibrary, kPurpose);
  XlsxLibrary library;
#define VIALTRA_XLSX_FIND(name) \
  library.name = reinterpret_cast<decltype(library.name)>(find_shared_function(handle, #name, kPurpose));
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
