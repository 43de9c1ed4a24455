// The phase diagram painted on any device (a bitmap, a PDF page), and the bitmap saved as an image file.
#include "phase_diagram_image.hpp"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>

#include <cstdio>

#include "file_writer.hpp"
#include "number_text.hpp"

namespace vialtra {
namespace {

// 96 dots per inch, so that a font of p pixels is p × 72 / 96 points on every machine.
constexpr int kDotsPerMeter = 3780;

// Only errors of the platform reach stderr, whose lines belong to the runner.
void errors_only(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

QColor colour(signal::Argb argb) { return QColor::fromRgba(argb); }

QRectF rectangle(const signal::DiagramBox& box) {
  return QRectF(QPointF(box.left, box.top), QPointF(box.right, box.bottom));
}

void draw_text(QPainter& painter, const signal::DiagramBox& box, const std::string& text, double font_pixels,
               bool centred, signal::Argb argb) {
  if (!(font_pixels > 0)) return;
  QFont font(
      QString::fromUtf8(signal::kDiagramFontFamily.data(), static_cast<qsizetype>(signal::kDiagramFontFamily.size())));
  // Points of the device, so that the text keeps its size in the drawing's pixels however the
  // painter scales them (a bitmap at 96 dots per inch, a page of a PDF).
  font.setPointSizeF(font_pixels * 72 / painter.device()->logicalDpiY());
  painter.setFont(font);
  painter.setPen(colour(argb));
  // One line, and a text wider than its box runs beyond it rather than being cut.
  const int alignment =
      (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
  painter.drawText(rectangle(box).normalized(), alignment, QString::fromStdString(text));
}

void draw_grid(QPainter& painter, const signal::PhaseDiagram& diagram) {
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(colour(signal::kDiagramBlack), 2));
  painter.drawRoundedRect(rectangle(diagram.frame), 1, 1);
  // Hairlines on whole pixels stay one crisp pixel wide rather than two grey ones.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(colour(signal::kDiagramBlack), 1));
  for (const signal::DiagramLine& line : diagram.grid) painter.drawLine(QLineF(line.x1, line.y1, line.x2, line.y2));
  painter.setRenderHint(QPainter::Antialiasing, true);
}

void draw_segment(QPainter& painter, const signal::DiagramSegment& segment, double font_pixels) {
  const QRectF bar = rectangle(segment.bar);
  // A segment of no time, or of negative time, has no bar; its number still shows.
  if (bar.width() > 0 && bar.height() > 0) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour(segment.bar_colour));
    painter.drawRoundedRect(bar, 1, 1);
  }
  draw_text(painter, segment.span, integer_text(segment.seconds), font_pixels, true, segment.number_colour);
}

}  // namespace

void paint_phase_diagram(QPainter& painter, const signal::PhaseDiagram& diagram) {
  painter.save();
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  painter.fillRect(QRectF(0, 0, diagram.bitmap_width, diagram.bitmap_height), colour(signal::kDiagramWhite));
  draw_grid(painter, diagram);
  for (const signal::DiagramText& text : diagram.texts) {
    draw_text(painter, text.box, text.text, text.font_pixels, text.centred, text.colour);
  }
  for (const signal::DiagramSegment& segment : diagram.segments) {
    draw_segment(painter, segment, diagram.segment_font_pixels);
  }
  painter.restore();
}

QImage phase_diagram_image(const signal::PhaseDiagram& diagram) {
  QImage image(diagram.bitmap_width, diagram.bitmap_height, QImage::Format_ARGB32);
  image.setDotsPerMeterX(kDotsPerMeter);
  image.setDotsPerMeterY(kDotsPerMeter);
  image.fill(colour(signal::kDiagramWhite));
  if (image.isNull()) return image;
  QPainter painter(&image);
  paint_phase_diagram(painter, diagram);
  return image;
}

QByteArray image_format(const QString& file_name) {
  QByteArray format = QFileInfo(file_name).suffix().toLower().toLatin1();
  return QImageWriter::supportedImageFormats().contains(format) ? format : QByteArrayLiteral("png");
}

std::optional<std::string> encoded_image(const QImage& image, const QByteArray& format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(image)) return std::nullopt;
  return bytes.toStdString();
}

void write_image(const QImage& image, const QString& file_name) {
  const std::filesystem::path path = QFile::encodeName(file_name).toStdString();
  const std::optional<std::string> bytes = encoded_image(image, image_format(file_name));
  if (!bytes) throw cannot_create(path, "The image cannot be encoded");
  write_file(path, *bytes);
}

OffscreenGuiApplication::OffscreenGuiApplication()
    : arguments_{const_cast<char*>("vialtra"), const_cast<char*>("-platform"), const_cast<char*>("offscreen"),
                 nullptr} {
  if (QCoreApplication::instance() == nullptr) {
    previous_handler_ = qInstallMessageHandler(errors_only);
    application_ = std::make_unique<QGuiApplication>(argument_count_, arguments_);
  }
}

OffscreenGuiApplication::~OffscreenGuiApplication() {
  if (!application_) return;
  application_.reset();
  qInstallMessageHandler(previous_handler_);
}

}  // namespace vialtra
