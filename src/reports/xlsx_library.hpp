// The workbook library's functions, found when a workbook is first written.
#pragma once

#include <xlsxwriter.h>

namespace vialtra::reports {

// The functions the workbook writer calls, as a table.
#define VIALTRA_XLSX_FUNCTIONS(X) \
  X(workbook_new_opt)             \
  X(workbook_add_format)          \
  X(workbook_add_worksheet)       \
  X(workbook_close)               \
  X(worksheet_freeze_panes)       \
  X(worksheet_merge_range)        \
  X(worksheet_set_column)         \
  X(worksheet_write_number)       \
  X(worksheet_write_string)       \
  X(format_set_align)             \
  X(format_set_bg_color)          \
  X(format_set_bold)              \
  X(format_set_bottom)            \
  X(format_set_font_color)        \
  X(format_set_font_name)         \
  X(format_set_font_size)         \
  X(format_set_italic)            \
  X(format_set_num_format)        \
  X(format_set_pattern)           \
  X(lxw_strerror)

/// libxlsxwriter, opened on the first workbook rather than linked: it brings its zip and crypto libraries,
/// which a program that writes no workbook would otherwise load, and relocate, at every start.
struct XlsxLibrary {
#define VIALTRA_XLSX_POINTER(name) decltype(&::name) name = nullptr;
  VIALTRA_XLSX_FUNCTIONS(VIALTRA_XLSX_POINTER)
#undef VIALTRA_XLSX_POINTER
};

/// @brief The library, opened and its functions found once, on the first call.
/// @throws std::runtime_error with the loader's reason when the library or a function is missing.
const XlsxLibrary& xlsx_library();

}  // namespace vialtra::reports
