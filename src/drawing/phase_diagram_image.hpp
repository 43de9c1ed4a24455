// The phase diagram painted on any device (a bitmap, a PDF page), and the bitmap saved as an image file.
#pragma once

#include <QImage>
#include <QtGlobal>
#include <QString>

#include <memory>
#include <optional>
#include <string>

#include "phase_diagram.hpp"

class QGuiApplication;
class QPainter;

namespace vialtra {

/// @brief Paints the diagram in its own pixels, from (0, 0) to its bitmap's size: white, the
/// frame and the grid in black, the texts in "Times New Roman", the bars and their numbers.
/// The painter's transformation places and scales it: on a bitmap, a printer or a PDF page
/// the texts stay texts and the bars stay shapes. The painter's state is left as it was.
void paint_phase_diagram(QPainter& painter, const signal::PhaseDiagram& diagram);

/// @brief The diagram painted (paint_phase_diagram) on a bitmap of its size at 96 dots per inch.
QImage phase_diagram_image(const signal::PhaseDiagram& diagram);

/// @brief The format a file name's extension names ("bmp", "jpg"...), "png" when it names none that can be written.
QByteArray image_format(const QString& file_name);

/// @brief The bitmap encoded in memory in the format; nullopt when it cannot be encoded.
std::optional<std::string> encoded_image(const QImage& image, const QByteArray& format);

/// @brief Writes the bitmap to the file through the file writer, whole or not at all, encoded
/// in the format its name's extension names (image_format).
/// @throws FileError "Cannot create file "NAME". REASON"; the file is then untouched.
void write_image(const QImage& image, const QString& file_name);

/// Text can be drawn on a bitmap only while a QGuiApplication exists. For as long as it
/// lives, this provides one on the offscreen platform when the process has none, and
/// keeps the platform's notices (debug, info, warnings) off the process's stderr.
class OffscreenGuiApplication {
 public:
  OffscreenGuiApplication();
  ~OffscreenGuiApplication();
  OffscreenGuiApplication(const OffscreenGuiApplication&) = delete;
  OffscreenGuiApplication& operator=(const OffscreenGuiApplication&) = delete;

 private:
  int argument_count_ = 3;
  char* arguments_[4];
  std::unique_ptr<QGuiApplication> application_;
  QtMessageHandler previous_handler_ = nullptr;
};

}  // namespace vialtra
