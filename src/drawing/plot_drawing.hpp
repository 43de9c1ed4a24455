// A plot painted by one routine onto any device, and saved as PNG or SVG.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <string>

#include "plot.hpp"

class QPainter;

namespace vialtra {

/// The font family of every plot text: installed with the program, so plots look alike everywhere.
inline constexpr const char* kPlotFontFamily = "DejaVu Sans";

/// @brief Paints the plot into the rectangle (0, 0) - `size` of the painter's coordinates: white paper,
/// the title, and each panel's bands, grid, guides, bars, lines, segments, markers and notes cut to its
/// frame, then the frame, the ticks and the axes' titles. Text needs a QGuiApplication.
void paint_plot(QPainter& painter, const plot::Plot& plot, QSizeF size);

/// @brief The plot on a bitmap of `size` logical pixels at `scale` device pixels each (2 for a 2× screen).
QImage plot_image(const plot::Plot& plot, QSize size, double scale = 1);

/// @brief The plot as an SVG document of `size` pixels.
std::string plot_svg(const plot::Plot& plot, QSize size);

/// @brief Whether a file name asks for SVG (".svg", any case); any other name gets PNG.
bool is_svg_name(const QString& file_name);

/// @brief Writes the plot through the file writer, whole or not at all: SVG when the name ends in ".svg",
/// otherwise PNG at `scale`.
/// @throws FileError "Cannot create file "NAME". REASON"; the file is then untouched.
void write_plot(const plot::Plot& plot, const QString& file_name, QSize size, double scale = 1);

/// @brief The bytes write_plot would write: SVG or PNG as `svg` says.
std::string encoded_plot(const plot::Plot& plot, bool svg, QSize size, double scale = 1);

/// @brief The plot's own size, in whole pixels.
QSize plot_size(const plot::Plot& plot);

}  // namespace vialtra
