// The runner's --grafico: a calculation's plot written as SVG or PNG, to a file or to stdout.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "plot.hpp"

namespace vialtra {

inline constexpr std::string_view kPlotOption = "--grafico";

/// The line of --help that describes --grafico.
extern const char* const kPlotFileHelp;

/// @brief The usage error of a --grafico file name; empty for "-" or a name ending in ".svg" or ".png" (any case).
std::string plot_file_problem(std::string_view name);

/// @brief Draws the plot at its own size and writes it through the file writer, SVG or PNG by the name's
/// extension; for "-", as PNG on `out`, which then holds it alone.
/// @throws FileError when the file cannot be written whole; OutputError when `out` does not take it.
void write_plot_file(const plot::Plot& plot, const std::string& name, std::ostream& out);

}  // namespace vialtra
