// A4 pages of a document laid out from top to bottom in points, on any paged device (a PDF, a printer).
#include "page_canvas.hpp"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>

#include <stdexcept>

namespace vialtra::reports {
namespace {

// The head's baseline (34) and rule (40) sit above kContentTop (62), and the foot's rule, 44
// points above the bottom edge, lies below kContentBottom (58 above it), so the frame never
// overlaps the content.
constexpr double kHeadBaseline = 34;
constexpr double kHeadRule = 40;
constexpr double kFootRule = PageCanvas::kPageHeight - 44;
constexpr double kFootBaseline = PageCanvas::kPageHeight - 32;

// Each face gives a preferred family and a fallback that QFont::setFamilies tries in order; Sans
// leaves the switch and takes the shared return.
QStringList families(Face face) {
  switch (face) {
    case Face::SansNarrow: return {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Liberation Sans")};
    case Face::Mono: return {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")};
    case Face::Sans: break;
  }
  return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
}

// A4 portrait without margins of its own: the document draws its margins. A printer that cannot
// print to the edge keeps its own; the canvas then draws from where the page's corner is.
void set_a4(QPagedPaintDevice& device) {
  // The layout is given in points, so the constructor's paintRect(QPageLayout::Point) reads the
  // printable corner in points too.
  device.setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
}

}  // namespace

// scale_ turns points into device units: a device at 1200 dots per inch gives 1200 / 72 ≈ 16.67.
// offset_ is the printable corner, (0, 0) unless the device keeps margins of its own; every
// drawing call subtracts it before scaling, because the painter's origin is that corner.
PageCanvas::PageCanvas(QPagedPaintDevice& device, QPainter* painter, int total_pages)
    : device_(device),
      painter_(painter),
      scale_(device.logicalDpiY() / 72.0),
      offset_(device.pageLayout().paintRect(QPageLayout::Point).topLeft()),
      total_pages_(total_pages) {}

// Only the frame is painted, so set_frame must come first; the first page needs no newPage call.
void PageCanvas::begin() { paint_frame(); }

void PageCanvas::need(double height) {
  // The at_page_top test keeps a block taller than an empty page from starting blank pages: it
  // overflows the fresh page instead.
  if (height > room() && !at_page_top()) new_page();
}

void PageCanvas::new_page() {
  // While measuring, no device page is started and only page_ counts, so the measuring run's
  // page() is the total.
  if (painting() && !device_.newPage()) throw std::runtime_error("the device cannot start a new page");
  ++page_;
  y_ = kContentTop;
  // The frame is painted from frame_ as it is now, so callers change it before calling new_page.
  paint_frame();
}

QFont PageCanvas::font(double points, bool bold, Face face, bool italic) const {
  QFont font;
  font.setFamilies(families(face));
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(italic);
  // With hinting off, widths follow the font's outlines rather than the device's pixel grid.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// Metrics are cached by font key and built on device_, so they are in device units; the *_of
// helpers divide by scale_ to get points, and both runs measure alike.
const QFontMetricsF& PageCanvas::metrics(const QFont& font) {
  const QString key = font.key();
  auto found = metrics_.find(key);
  if (found == metrics_.end()) {
    found = metrics_.emplace(key, std::make_unique<QFontMetricsF>(font, &device_)).first;
  }
  return *found->second;
}

void PageCanvas::text(const QFont& font, double x, double baseline, const QString& text, const QColor& colour) {
  if (!painting() || text.isEmpty()) return;
  painter_->setFont(font);
  painter_->setPen(colour);
  // Example: x = 56.7 with offset 0 and scale 16.67 gives 945 device units.
  painter_->drawText(QPointF((x - offset_.x()) * scale_, (baseline - offset_.y()) * scale_), text);
}

void PageCanvas::fill(const QRectF& box, const QColor& colour) {
  if (!painting()) return;
  painter_->fillRect(QRectF((box.left() - offset_.x()) * scale_, (box.top() - offset_.y()) * scale_,
                            box.width() * scale_, box.height() * scale_),
                     colour);
}

void PageCanvas::frame(const QRectF& box, const QColor& colour, double width) {
  if (!painting()) return;
  // The pen's width is scaled as well, so 0.6 means 0.6 points on any device.
  painter_->setPen(QPen(colour, width * scale_));
  painter_->setBrush(Qt::NoBrush);
  painter_->drawRect(QRectF((box.left() - offset_.x()) * scale_, (box.top() - offset_.y()) * scale_,
                            box.width() * scale_, box.height() * scale_));
}

void PageCanvas::line(double x1, double y1, double x2, double y2, const QColor& colour, double width) {
  if (!painting()) return;
  // FlatCap ends the line exactly at its end points instead of half the width beyond.
  painter_->setPen(QPen(colour, width * scale_, Qt::SolidLine, Qt::FlatCap));
  painter_->drawLine(QPointF((x1 - offset_.x()) * scale_, (y1 - offset_.y()) * scale_),
                     QPointF((x2 - offset_.x()) * scale_, (y2 - offset_.y()) * scale_));
}

// Qt applies the later scale to coordinates first, so point p lands at (p − offset_) × scale_, as
// in text(); callers save and restore the painter around it.
void PageCanvas::enter_points() {
  painter_->translate(-offset_.x() * scale_, -offset_.y() * scale_);
  painter_->scale(scale_, scale_);
}

void PageCanvas::paint_frame() {
  if (!painting()) return;
  const QFont small = font(7.5);
  text(small, left(), kHeadBaseline, frame_.head_left, ink::kMuted);
  text(small, right() - advance_of(small, frame_.head_right), kHeadBaseline, frame_.head_right, ink::kMuted);
  line(left(), kHeadRule, right(), kHeadRule, ink::kRule, 0.4);
  line(left(), kFootRule, right(), kFootRule, ink::kRule, 0.4);
  text(small, left(), kFootBaseline, frame_.foot_left, ink::kMuted);
  // total_pages_ is 0 only on the measuring run, which returned above.
  const QString number = QStringLiteral("Pagina %1 di %2").arg(page_).arg(total_pages_);
  text(small, right() - advance_of(small, number), kFootBaseline, number, ink::kMuted);
}

// set_a4 must come first, since each constructor reads the page layout. lay_out must lay the pages
// out the same way on both runs, or the counted total is wrong.
void paint_pages(QPagedPaintDevice& device, const std::function<void(PageCanvas&)>& lay_out) {
  set_a4(device);
  PageCanvas measuring(device, nullptr, 0);
  lay_out(measuring);
  QPainter painter;
  if (!painter.begin(&device)) throw std::runtime_error("the device cannot be painted on");
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  // The measuring run's page count becomes the "di M" of every footer.
  PageCanvas canvas(device, &painter, measuring.page());
  lay_out(canvas);
  painter.end();
}

}  // namespace vialtra::reports
