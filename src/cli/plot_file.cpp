// The runner's --grafico: a calculation's plot written as SVG or PNG, to a file or to stdout.
#include "plot_file.hpp"

#include <QFile>

#include <algorithm>
#include <cctype>

#include "output_stream.hpp"
#include "phase_diagram_image.hpp"
#include "plot_drawing.hpp"

namespace vialtra {
namespace {

// The name "-" means standard output; for it, write_plot_file writes the PNG to `out` instead of
// to a file.
constexpr std::string_view kStandardOutput = "-";

// Compares the tail of the name with a lowercase extension, lowering only the name's characters,
// so "PLOT.SVG" matches ".svg". A name no longer than the extension, such as ".svg" alone, is
// refused because nothing comes before the dot.
bool ends_with_extension(std::string_view name, std::string_view extension) {
  if (name.size() <= extension.size()) return false;
  return std::equal(extension.begin(), extension.end(), name.end() - static_cast<std::ptrdiff_t>(extension.size()),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

const char* const kPlotFileHelp =
    "  --grafico OUT\tdisegna il grafico dei risultati in OUT, SVG (.svg) o PNG (.png); - lo scrive in PNG su stdout\n";

std::string plot_file_problem(std::string_view name) {
  // Only these three forms pass. A name such as "out.pdf" gets the usage message, which names the
  // option and the rejected name.
  if (name == kStandardOutput || ends_with_extension(name, ".svg") || ends_with_extension(name, ".png")) return {};
  return std::string(kPlotOption) + " scrive un file .svg o .png (o - per lo standard output), non " +
         std::string(name);
}

void write_plot_file(const plot::Plot& plot, const std::string& name, std::ostream& out) {
  // drawing_surface lives until the function returns, so both the file branch and the stdout
  // branch draw while it exists.
  const OffscreenGuiApplication drawing_surface;
  if (name != kStandardOutput) {
    write_plot(plot, QFile::decodeName(QByteArray::fromStdString(name)), plot_size(plot));
    return;
  }
  // The plot is encoded whole in memory first, then handed to StreamSink.
  StreamSink(out).write(encoded_plot(plot, false, plot_size(plot)));
}

}  // namespace vialtra
