// A4 pages of a document laid out from top to bottom in points, on any paged device (a PDF, a printer).
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class QPagedPaintDevice;

namespace vialtra::reports {

/// The faces of a document's text.
enum class Face { Sans, SansNarrow, Mono };

/// What every page shows around its content: a running head and a footer with the page number.
struct PageFrame {
  QString head_left;   ///< e.g. the facility and scenario
  QString head_right;  ///< e.g. the date
  QString foot_left;   ///< e.g. the program and its version
};

/// The document's colours.
namespace ink {
inline const QColor kText{0x1A, 0x1A, 0x1A};
inline const QColor kMuted{0x5B, 0x66, 0x70};
inline const QColor kAccent{0x1F, 0x3A, 0x5F};
inline const QColor kRule{0x9A, 0xA5, 0xB1};
inline const QColor kHeaderFill{0xE6, 0xEB, 0xF1};
inline const QColor kZebra{0xF5, 0xF7, 0xF9};
inline const QColor kNoGrade{0xD9, 0xDD, 0xE2};
inline const QColor kAlert{0xB0, 0x1E, 0x1E};
}  // namespace ink

/// Lays out a document in points on A4 pages, from the top of the content area down. The same
/// layout runs twice: once measuring only (nothing painted, the pages counted), then painting,
/// when each page's footer can say "Pagina N di M".
class PageCanvas {
 public:
  static constexpr double kPageWidth = 595.276;  // A4, points
  static constexpr double kPageHeight = 841.89;
  static constexpr double kMarginLeft = 56.7;  // 20 mm
  static constexpr double kMarginRight = 56.7;
  static constexpr double kContentTop = 62;
  static constexpr double kContentBottom = kPageHeight - 58;

  /// Measuring only when `painter` is null; `total_pages` is what the measuring run counted.
  PageCanvas(QPagedPaintDevice& device, QPainter* painter, int total_pages);

  bool painting() const { return painter_ != nullptr; }
  QPainter& painter() { return *painter_; }
  double left() const { return kMarginLeft; }
  double right() const { return kPageWidth - kMarginRight; }
  double width() const { return right() - left(); }
  double y() const { return y_; }
  int page() const { return page_; }

  /// Sets what the following pages show around their content.
  void set_frame(PageFrame frame) { frame_ = std::move(frame); }
  /// Paints the frame of the first page (once set_frame has said it).
  void begin();
  /// Moves down by `height` points.
  void advance(double height) { y_ += height; }
  /// Starts a new page unless `height` points still fit on this one, or the page holds nothing yet.
  void need(double height);
  /// Starts a new page (its frame painted) and moves to the top of its content.
  void new_page();
  /// True when nothing has been laid out on the page yet.
  bool at_page_top() const { return y_ <= kContentTop + 0.01; }
  double room() const { return kContentBottom - y_; }

  QFont font(double points, bool bold = false, Face face = Face::Sans, bool italic = false) const;
  const QFontMetricsF& metrics(const QFont& font);
  double advance_of(const QFont& font, const QString& text) { return metrics(font).horizontalAdvance(text) / scale_; }
  double ascent_of(const QFont& font) { return metrics(font).ascent() / scale_; }
  double line_height_of(const QFont& font) { return metrics(font).height() / scale_; }

  // Painting, every coordinate in points from the page's top left corner; nothing while measuring.
  void text(const QFont& font, double x, double baseline, const QString& text, const QColor& colour);
  void fill(const QRectF& box, const QColor& colour);
  void frame(const QRectF& box, const QColor& colour, double width);
  void line(double x1, double y1, double x2, double y2, const QColor& colour, double width);
  /// The painter set to draw in points from the page's top left corner (restore it after).
  void enter_points();

 private:
  void paint_frame();

  QPagedPaintDevice& device_;
  QPainter* painter_;
  double scale_;    // device units per point
  QPointF offset_;  // the page's corner in the painter's coordinates, points
  int total_pages_;
  int page_ = 1;
  double y_ = kContentTop;
  PageFrame frame_;
  std::map<QString, std::unique_ptr<QFontMetricsF>> metrics_;  // by the font's key
};

/// @brief Lays out with `lay_out` twice on the device, A4 portrait: measuring, then painting.
/// @throws std::runtime_error when the device cannot be painted on.
void paint_pages(QPagedPaintDevice& device, const std::function<void(PageCanvas&)>& lay_out);

}  // namespace vialtra::reports
