// A plot painted by one routine onto any device, and saved as PNG or SVG.
#include "plot_drawing.hpp"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <vector>

#include "file_writer.hpp"

namespace vialtra {
namespace {

using plot::Axis;
using plot::Box;

// 96 dots per inch, as the phase diagram's bitmaps.
constexpr int kDotsPerMeter = 3780;
constexpr double kMarkerRadius = 5.5;
constexpr double kTickLength = 4;
constexpr double kLabelPadding = 2;
constexpr QRgb kLabelBackground = 0xD8FFFFFF;

QColor colour(plot::Argb argb) { return QColor::fromRgba(argb); }

QString text_of(const std::string& text) { return QString::fromStdString(text); }

QFont plot_font(double pixels, bool bold = false) {
  QFont font(QString::fromLatin1(kPlotFontFamily));
  font.setPixelSize(static_cast<int>(std::lround(pixels)));
  font.setBold(bold);
  return font;
}

// The four fonts of a plot, made once for the whole drawing.
struct Fonts {
  QFont title = plot_font(plot::kTitlePixels, true);
  QFont panel_title = plot_font(plot::kPanelTitlePixels, true);
  QFont text = plot_font(plot::kTextPixels);
  QFont bold_text = plot_font(plot::kTextPixels, true);
  QFontMetricsF text_metrics{text};
  QFontMetricsF bold_text_metrics{bold_text};
};

QRectF rectangle(const Box& box) { return QRectF(QPointF(box.left, box.top), QPointF(box.right, box.bottom)); }

Qt::PenStyle pen_style(plot::Stroke stroke) {
  switch (stroke) {
    case plot::Stroke::Solid: return Qt::SolidLine;
    case plot::Stroke::Dashed: return Qt::DashLine;
    case plot::Stroke::Dotted: return Qt::DotLine;
    case plot::Stroke::DashDotted: return Qt::DashDotLine;
  }
  return Qt::SolidLine;
}

// Dashes of a few pixels (a pattern counts in pen widths): long enough to read, few enough to draw quickly.
QPen stroke_pen(plot::Argb argb, double width, plot::Stroke stroke) {
  QPen pen(colour(argb), width, pen_style(stroke), Qt::FlatCap, Qt::BevelJoin);
  const auto pixels = [width](std::initializer_list<double> lengths) {
    QList<qreal> pattern;
    for (const double length : lengths) pattern.append(length / std::max(width, 0.5));
    return pattern;
  };
  switch (stroke) {
    case plot::Stroke::Solid: break;
    case plot::Stroke::Dashed: pen.setDashPattern(pixels({10, 5})); break;
    case plot::Stroke::Dotted: pen.setDashPattern(pixels({2.5, 4})); break;
    case plot::Stroke::DashDotted: pen.setDashPattern(pixels({10, 4, 2.5, 4})); break;
  }
  return pen;
}

bool finite(const plot::Point& point) { return std::isfinite(point.x) && std::isfinite(point.y); }

// The text cut with "…" to the width; measured only when the layout's estimate says it may not fit, since
// measuring shapes the whole text.
QString fitted(const std::string& text, const QFontMetricsF& metrics, double pixels, double width) {
  const QString shown = text_of(text);
  if (plot::text_width(text, pixels) < 0.8 * width) return shown;
  return metrics.elidedText(shown, Qt::ElideRight, width);
}

// Maps the values of one panel to its frame's pixels.
class PanelPainter {
 public:
  PanelPainter(QPainter& painter, const Fonts& fonts, const plot::Panel& panel, const plot::PanelLayout& place)
      : painter_(painter), fonts_(fonts), panel_(panel), place_(place), frame_(rectangle(place.frame)) {}

  void paint() {
    paint_title();
    if (frame_.width() <= 0 || frame_.height() <= 0) return;
    painter_.save();
    painter_.setClipRect(frame_);
    paint_bands();
    paint_grid();
    // The shapes first, then their labels, the points' first: a label keeps clear of the points and
    // of the labels before it where it can.
    for (const plot::Guide& guide : panel_.guides) paint_guide(guide);
    for (const plot::Bar& bar : panel_.bars) paint_bar(bar);
    std::vector<std::optional<QPointF>> line_ends;
    for (const plot::Line& line : panel_.lines) line_ends.push_back(paint_line(line));
    for (const plot::Segment& segment : panel_.segments) paint_segment(segment);
    for (const plot::Marker& marker : panel_.markers) paint_marker(marker);
    const std::optional<QRectF> notes = notes_box();  // kept clear of labels, drawn over the rest at the end
    if (notes) placed_.push_back(*notes);
    for (const plot::Marker& marker : panel_.markers) label_marker(marker);
    for (const plot::Band& band : panel_.bands) label_band(band);
    for (const plot::Segment& segment : panel_.segments) label_segment(segment);
    for (const plot::Bar& bar : panel_.bars) label_bar(bar);
    for (std::size_t index = 0; index < panel_.lines.size(); ++index) label_line(panel_.lines[index], line_ends[index]);
    for (const plot::Guide& guide : panel_.guides) label_guide(guide);
    if (notes) paint_notes(*notes);
    painter_.restore();
    paint_frame_and_ticks();
    paint_axis_titles();
  }

 private:
  QPointF at(const plot::Point& point) const {
    return {plot::pixel_x(panel_.x, place_.frame, point.x), plot::pixel_y(panel_.y, place_.frame, point.y)};
  }

  // A pixel position kept far enough from the frame for QPainter's integer paths, which a value
  // millions of frames away could overflow; the frame's clip cuts what lies outside anyway.
  QPointF bounded(const QPointF& point) const {
    const double room = 4 * std::max(frame_.width(), frame_.height());
    return {std::clamp(point.x(), frame_.left() - room, frame_.right() + room),
            std::clamp(point.y(), frame_.top() - room, frame_.bottom() + room)};
  }

  // The title at the frame's left, the legend at its right; the title gives way.
  void paint_title() {
    QRectF title = rectangle(place_.title);
    title.setLeft(frame_.left());
    title.setRight(frame_.right());
    title.setRight(title.right() - paint_legend(title));
    painter_.setFont(fonts_.panel_title);
    painter_.setPen(colour(plot::kInk));
    painter_.drawText(title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      fitted(panel_.title, QFontMetricsF(fonts_.panel_title), plot::kPanelTitlePixels, title.width()));
  }

  // Returns the width it took at the right of the line.
  double paint_legend(const QRectF& line) {
    if (panel_.legend.empty()) return 0;
    constexpr double kSample = 22;
    constexpr double kSpacing = 12;
    painter_.setFont(fonts_.text);
    const QFontMetricsF& metrics = fonts_.text_metrics;
    double width = 0;
    for (const plot::LegendEntry& entry : panel_.legend) {
      width += kSample + 4 + metrics.horizontalAdvance(text_of(entry.label)) + kSpacing;
    }
    double x = std::max(line.left(), line.right() - width + kSpacing);
    const double middle = line.center().y();
    for (const plot::LegendEntry& entry : panel_.legend) {
      painter_.setPen(stroke_pen(entry.colour, 2, entry.stroke));
      painter_.drawLine(QPointF(x, middle), QPointF(x + kSample, middle));
      x += kSample + 4;
      const double text_width = metrics.horizontalAdvance(text_of(entry.label));
      painter_.setPen(colour(plot::kInk));
      painter_.drawText(QRectF(x, line.top(), text_width + 1, line.height()), Qt::AlignLeft | Qt::AlignVCenter,
                        text_of(entry.label));
      x += text_width + kSpacing;
    }
    return width;
  }

  // Where a label may stand: its anchor and how the text aligns to it.
  struct Spot {
    QPointF anchor;
    Qt::Alignment alignment;
  };

  QRectF label_box(const QSizeF& size, const Spot& spot) const {
    QPointF top_left = spot.anchor;
    if (spot.alignment & Qt::AlignHCenter) top_left.rx() -= size.width() / 2;
    if (spot.alignment & Qt::AlignRight) top_left.rx() -= size.width();
    if (spot.alignment & Qt::AlignVCenter) top_left.ry() -= size.height() / 2;
    if (spot.alignment & Qt::AlignBottom) top_left.ry() -= size.height();
    // Kept inside the frame.
    const double rightmost = std::max(frame_.left() + 1, frame_.right() - 1 - size.width());
    const double lowest = std::max(frame_.top() + 1, frame_.bottom() - 1 - size.height());
    top_left.setX(std::clamp(top_left.x(), frame_.left() + 1, rightmost));
    top_left.setY(std::clamp(top_left.y(), frame_.top() + 1, lowest));
    return QRectF(top_left, size);
  }

  // A text on a pale box, so that it reads over curves and bands: at the first spot where it covers no
  // label placed before it (at the first spot when every one does).
  void paint_label(const QString& text, std::initializer_list<Spot> spots, plot::Argb ink = plot::kInk,
                   bool bold = false, QColor background = QColor::fromRgba(kLabelBackground)) {
    painter_.setFont(bold ? fonts_.bold_text : fonts_.text);
    const QFontMetricsF& metrics = bold ? fonts_.bold_text_metrics : fonts_.text_metrics;
    const QSizeF size(metrics.horizontalAdvance(text) + 2 * kLabelPadding, metrics.height());
    QRectF box = label_box(size, *spots.begin());
    for (const Spot& spot : spots) {
      const QRectF candidate = label_box(size, spot);
      const bool free = std::none_of(placed_.begin(), placed_.end(),
                                     [&](const QRectF& placed) { return placed.intersects(candidate); });
      if (free) {
        box = candidate;
        break;
      }
    }
    placed_.push_back(box);
    painter_.fillRect(box, background);
    painter_.setPen(colour(ink));
    painter_.drawText(QPointF(box.left() + kLabelPadding, box.top() + metrics.ascent()), text);
  }

  // Filled without antialiasing: neighbouring bands then meet without a seam, and the fill is several times
  // faster; their pale colours keep the steps of a slanting edge out of sight.
  void paint_bands() {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    for (const plot::Band& band : panel_.bands) {
      if (band.outline.size() < 3) continue;
      QPolygonF polygon;
      for (const plot::Point& point : band.outline) polygon << bounded(at(point));
      painter_.setPen(Qt::NoPen);
      painter_.setBrush(colour(band.fill));
      painter_.drawPolygon(polygon);
    }
    painter_.setRenderHint(QPainter::Antialiasing, true);
  }

  // On the band's own colour, so that a curve passing under the letter only pauses there; a band too thin
  // for its letter shows without it. A stripe across the frame may take its letter further left, clear of
  // the points and of the labels placed before it.
  void label_band(const plot::Band& band) {
    if (band.outline.size() < 3 || band.label.empty()) return;
    QPolygonF polygon;
    for (const plot::Point& point : band.outline) polygon << bounded(at(point));
    const QRectF extent = polygon.boundingRect();
    if (extent.height() < plot::kTextPixels || extent.width() < plot::kTextPixels) return;
    const QPointF centre = bounded(at(band.label_at));
    const std::vector<plot::Point>& corners = band.outline;
    const bool stripe = corners.size() == 4 && corners[0].y == corners[1].y && corners[2].y == corners[3].y &&
                        extent.left() <= frame_.left() + 1 && extent.right() >= frame_.right() - 1;
    const double step = stripe ? frame_.width() / 4 : 0;
    paint_label(text_of(band.label),
                {{centre, Qt::AlignCenter},
                 {centre - QPointF(step, 0), Qt::AlignCenter},
                 {centre - QPointF(2 * step, 0), Qt::AlignCenter}},
                plot::kMutedInk, true, colour(band.fill));
  }

  void paint_grid() {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setPen(QPen(QColor(0, 0, 0, 28), 1));
    if (!panel_.x.categories) {
      for (const plot::Tick& tick : panel_.x.ticks) {
        const double x = std::round(at({tick.value, 0}).x());
        painter_.drawLine(QPointF(x, frame_.top()), QPointF(x, frame_.bottom()));
      }
    }
    for (const plot::Tick& tick : panel_.y.ticks) {
      const double y = std::round(at({0, tick.value}).y());
      painter_.drawLine(QPointF(frame_.left(), y), QPointF(frame_.right(), y));
    }
    painter_.setRenderHint(QPainter::Antialiasing, true);
  }

  void paint_guide(const plot::Guide& guide) {
    if (!std::isfinite(guide.value)) return;
    painter_.setPen(stroke_pen(guide.colour, 1.5, guide.stroke));
    if (guide.vertical) {
      const double x = bounded(at({guide.value, 0})).x();
      painter_.drawLine(QPointF(x, frame_.top()), QPointF(x, frame_.bottom()));
    } else {
      const double y = bounded(at({0, guide.value})).y();
      painter_.drawLine(QPointF(frame_.left(), y), QPointF(frame_.right(), y));
    }
  }

  void label_guide(const plot::Guide& guide) {
    if (!std::isfinite(guide.value) || guide.label.empty()) return;
    if (guide.vertical) {
      const double x = bounded(at({guide.value, 0})).x();
      paint_label(text_of(guide.label),
                  {{QPointF(x - 3, frame_.top() + 3), Qt::AlignRight | Qt::AlignTop},
                   {QPointF(x + 3, frame_.top() + 3), Qt::AlignLeft | Qt::AlignTop}},
                  guide.colour);
      return;
    }
    const double y = bounded(at({0, guide.value})).y();
    paint_label(text_of(guide.label),
                {{QPointF(frame_.right() - 3, y - 2), Qt::AlignRight | Qt::AlignBottom},
                 {QPointF(frame_.right() - 3, y + 2), Qt::AlignRight | Qt::AlignTop}},
                guide.colour);
  }

  static bool drawable(const plot::Bar& bar) { return std::isfinite(bar.value) && std::isfinite(bar.base); }

  void paint_bar(const plot::Bar& bar) {
    if (!drawable(bar)) return;
    const QPointF corner_a = bounded(at({bar.centre - bar.half_width, bar.base}));
    const QPointF corner_b = bounded(at({bar.centre + bar.half_width, bar.value}));
    painter_.setPen(QPen(colour(plot::kInk), 1));
    painter_.setBrush(colour(bar.fill));
    painter_.drawRect(QRectF(corner_a, corner_b).normalized());
  }

  // Beyond the bar's end; at its base when it has none.
  // Beyond the bar's end; where that spot is taken (by a neighbour's text, the notes, or the frame that cuts
  // the bar), a line further out, or else on the bar, stepping towards its base.
  void label_bar(const plot::Bar& bar) {
    if (bar.text.empty()) return;
    QPointF end = bounded(at({bar.centre, drawable(bar) ? bar.value : 0}));
    end.setY(std::clamp(end.y(), frame_.top(), frame_.bottom()));  // a bar cut by the frame ends at it
    const bool downwards = drawable(bar) && bar.value < bar.base;
    const double towards_base = downwards ? -1 : 1;
    const Qt::Alignment alignment = Qt::AlignHCenter | (downwards ? Qt::AlignTop : Qt::AlignBottom);
    const QPointF first(end.x(), end.y() - 3 * towards_base);
    const auto lines = [&](double count) {
      return Spot{first + QPointF(0, towards_base * count * (plot::kTextPixels + 6)), alignment};
    };
    paint_label(text_of(bar.text), {lines(0), lines(-1), lines(-2), lines(1), lines(2), lines(3), lines(4), lines(5),
                                    lines(6), lines(7), lines(8), lines(9)});
  }

  // Returns the curve's last point inside the frame, where its label goes. A thin solid curve is drawn
  // segment by segment: stroked whole, a curve that swings to and fro (an iteration that oscillates) would
  // be one outline crossing itself at every swing, slow to fill, while each thin segment takes the
  // painter's fast path for lines.
  std::optional<QPointF> paint_line(const plot::Line& line) {
    QPen pen = stroke_pen(line.colour, line.width, line.stroke);
    const bool solid = line.stroke == plot::Stroke::Solid && line.width <= 1;
    if (solid) {
      pen.setCapStyle(Qt::SquareCap);
      pen.setCosmetic(true);  // one device pixel at any scale: the painter's fast path for lines
      pen.setWidthF(1);
    }
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    QPolygonF run;
    std::optional<QPointF> last;
    const auto flush = [&] {
      if (run.size() > 1 && solid) {
        QVector<QLineF> segments;
        segments.reserve(run.size() - 1);
        for (qsizetype index = 1; index < run.size(); ++index) segments.append(QLineF(run[index - 1], run[index]));
        painter_.drawLines(segments);
      } else if (run.size() > 1) {
        painter_.drawPolyline(run);
      }
      run.clear();
    };
    for (const plot::Point& point : line.points) {
      if (!finite(point)) {
        flush();
        continue;
      }
      run << bounded(at(point));
      if (frame_.adjusted(-0.5, -0.5, 0.5, 0.5).contains(run.back())) last = run.back();
    }
    flush();
    return last;
  }

  void label_line(const plot::Line& line, const std::optional<QPointF>& last) {
    if (line.label.empty() || !last) return;
    paint_label(text_of(line.label),
                {{*last + QPointF(6, -4), Qt::AlignLeft | Qt::AlignBottom},
                 {*last + QPointF(-4, -4), Qt::AlignRight | Qt::AlignBottom},
                 {*last + QPointF(-4, 4), Qt::AlignRight | Qt::AlignTop}},
                line.colour);
  }

  void paint_segment(const plot::Segment& segment) {
    if (!finite(segment.from) || !finite(segment.to)) return;
    painter_.setPen(stroke_pen(segment.colour, 1.5, segment.stroke));
    painter_.drawLine(bounded(at(segment.from)), bounded(at(segment.to)));
  }

  void label_segment(const plot::Segment& segment) {
    if (!finite(segment.from) || !finite(segment.to) || segment.label.empty()) return;
    const QPointF middle = (bounded(at(segment.from)) + bounded(at(segment.to))) / 2;
    paint_label(text_of(segment.label),
                {{middle + QPointF(7, 0), Qt::AlignLeft | Qt::AlignVCenter},
                 {middle + QPointF(-7, 0), Qt::AlignRight | Qt::AlignVCenter},
                 {middle + QPointF(7, 12), Qt::AlignLeft | Qt::AlignVCenter}},
                segment.colour);
  }

  // The marker's shape; its box is kept free of labels.
  void paint_marker(const plot::Marker& marker) {
    if (!finite(marker.at)) return;
    const QPointF centre = bounded(at(marker.at));
    painter_.setBrush(colour(marker.fill));
    switch (marker.shape) {
      case plot::Shape::Disc:
        painter_.setPen(QPen(colour(plot::kInk), 1.2));
        painter_.drawEllipse(centre, kMarkerRadius - 1, kMarkerRadius - 1);
        break;
      case plot::Shape::Ring:
        // A white ring inside a dark one: the point stands out on every band.
        painter_.setPen(QPen(colour(plot::kInk), 2));
        painter_.drawEllipse(centre, kMarkerRadius + 1.5, kMarkerRadius + 1.5);
        painter_.setPen(QPen(Qt::white, 1.5));
        painter_.drawEllipse(centre, kMarkerRadius - 0.5, kMarkerRadius - 0.5);
        break;
      case plot::Shape::Diamond: {
        const double r = kMarkerRadius;
        painter_.setPen(QPen(colour(plot::kInk), 1.2));
        painter_.drawPolygon(QPolygonF(
            {centre + QPointF(0, -r), centre + QPointF(r, 0), centre + QPointF(0, r), centre + QPointF(-r, 0)}));
        break;
      }
    }
    const double reach = kMarkerRadius + 2;
    placed_.push_back(QRectF(centre - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)));
  }

  void label_marker(const plot::Marker& marker) {
    if (!finite(marker.at) || marker.label.empty()) return;
    const QPointF centre = bounded(at(marker.at));
    paint_label(text_of(marker.label),
                {{centre + QPointF(9, -6), Qt::AlignLeft | Qt::AlignBottom},
                 {centre + QPointF(9, 6), Qt::AlignLeft | Qt::AlignTop},
                 {centre + QPointF(-9, -6), Qt::AlignRight | Qt::AlignBottom},
                 {centre + QPointF(-9, 6), Qt::AlignRight | Qt::AlignTop},
                 {centre + QPointF(0, -10), Qt::AlignHCenter | Qt::AlignBottom},
                 {centre + QPointF(0, 10), Qt::AlignHCenter | Qt::AlignTop},
                 {centre + QPointF(9, -22), Qt::AlignLeft | Qt::AlignBottom},
                 {centre + QPointF(9, 22), Qt::AlignLeft | Qt::AlignTop}},
                plot::kInk, true);
  }

  QString notes_text() const {
    QString text;
    for (const std::string& note : panel_.notes) {
      text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + text_of(note);
    }
    return text;
  }

  // The notes' box at the frame's top left, as wide as their lines need; none without notes or room.
  std::optional<QRectF> notes_box() {
    if (panel_.notes.empty()) return std::nullopt;
    const double margin = 6;
    const QRectF room = frame_.adjusted(margin, margin, -margin, -margin);
    if (room.width() <= 0 || room.height() <= 0) return std::nullopt;
    painter_.setFont(fonts_.text);
    const QRectF needed = painter_.boundingRect(room.adjusted(4, 3, -4, -3),
                                                Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, notes_text());
    return needed.adjusted(-4, -3, 4, 3).intersected(room);
  }

  void paint_notes(const QRectF& box) {
    painter_.setFont(fonts_.text);
    painter_.setPen(QPen(colour(plot::kMutedInk), 1));
    painter_.setBrush(QColor(255, 255, 255, 235));
    painter_.drawRoundedRect(box, 3, 3);
    painter_.setPen(colour(plot::kInk));
    painter_.drawText(box.adjusted(4, 3, -4, -3), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, notes_text());
  }

  void paint_frame_and_ticks() {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setPen(QPen(colour(plot::kInk), 1));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(frame_);
    painter_.setFont(fonts_.text);
    const QFontMetricsF& metrics = fonts_.text_metrics;
    // Each text placed by its own width on its baseline, without a layout of its own: the ticks are many.
    for (const plot::Tick& tick : panel_.x.ticks) {
      const double x = std::round(at({tick.value, 0}).x());
      painter_.drawLine(QPointF(x, frame_.bottom()), QPointF(x, frame_.bottom() + kTickLength));
      const QString text = text_of(tick.text);
      const double baseline = frame_.bottom() + kTickLength + 1 + metrics.ascent();
      painter_.drawText(QPointF(x - metrics.horizontalAdvance(text) / 2, baseline), text);
    }
    for (const plot::Tick& tick : panel_.y.ticks) {
      const double y = std::round(at({0, tick.value}).y());
      painter_.drawLine(QPointF(frame_.left() - kTickLength, y), QPointF(frame_.left(), y));
      const QString text = text_of(tick.text);
      painter_.drawText(QPointF(frame_.left() - kTickLength - 2 - metrics.horizontalAdvance(text),
                                y + (metrics.ascent() - metrics.descent()) / 2),
                        text);
    }
    painter_.setRenderHint(QPainter::Antialiasing, true);
  }

  void paint_axis_titles() {
    painter_.setFont(fonts_.text);
    painter_.setPen(colour(plot::kInk));
    const QFontMetricsF& metrics = fonts_.text_metrics;
    const QRectF below(frame_.left(), place_.cell.bottom - plot::kTextPixels - 8, frame_.width(),
                       plot::kTextPixels + 6);
    painter_.drawText(below, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                      fitted(panel_.x.title, metrics, plot::kTextPixels, below.width()));
    painter_.save();
    painter_.translate(place_.cell.left + 3, frame_.bottom());
    painter_.rotate(-90);
    const QRectF upright(0, 0, frame_.height(), plot::kTextPixels + 4);
    painter_.drawText(upright, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                      fitted(panel_.y.title, metrics, plot::kTextPixels, upright.width()));
    painter_.restore();
  }

  QPainter& painter_;
  const Fonts& fonts_;
  const plot::Panel& panel_;
  const plot::PanelLayout& place_;
  QRectF frame_;
  std::vector<QRectF> placed_;  // the labels' boxes so far
};

// Every whole-pixel line of the frame falls on a pixel's centre: crisp one-pixel edges.
plot::Layout crisp(plot::Layout layout) {
  for (plot::PanelLayout& panel : layout.panels) {
    plot::Box& frame = panel.frame;
    frame.left = std::floor(frame.left) + 0.5;
    frame.top = std::floor(frame.top) + 0.5;
    frame.right = std::max(frame.left, std::floor(frame.right) + 0.5);
    frame.bottom = std::max(frame.top, std::floor(frame.bottom) + 0.5);
  }
  return layout;
}

QByteArray png_bytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "png");
  return bytes;
}

}  // namespace

void paint_plot(QPainter& painter, const plot::Plot& plot, QSizeF size) {
  painter.save();
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  painter.fillRect(QRectF(QPointF(0, 0), size), colour(plot::kPaper));
  const plot::Layout layout = crisp(plot::layout(plot, size.width(), size.height()));
  painter.setClipRect(QRectF(QPointF(0, 0), size));
  const Fonts fonts;
  if (!plot.title.empty()) {
    painter.setFont(fonts.title);
    painter.setPen(colour(plot::kInk));
    const QRectF title = rectangle(layout.title);
    painter.drawText(title, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                     fitted(plot.title, QFontMetricsF(fonts.title), plot::kTitlePixels, title.width()));
  }
  for (std::size_t index = 0; index < plot.panels.size(); ++index) {
    PanelPainter(painter, fonts, plot.panels[index], layout.panels[index]).paint();
  }
  painter.restore();
}

QImage plot_image(const plot::Plot& plot, QSize size, double scale) {
  QImage image(
      QSize(static_cast<int>(std::lround(size.width() * scale)), static_cast<int>(std::lround(size.height() * scale))),
      QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  image.setDevicePixelRatio(scale);
  image.setDotsPerMeterX(static_cast<int>(std::lround(kDotsPerMeter * scale)));
  image.setDotsPerMeterY(static_cast<int>(std::lround(kDotsPerMeter * scale)));
  QPainter painter(&image);  // paint_plot lays the paper
  paint_plot(painter, plot, QSizeF(size));
  return image;
}

std::string plot_svg(const plot::Plot& plot, QSize size) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(size);
  generator.setViewBox(QRect(QPoint(0, 0), size));
  generator.setResolution(96);
  generator.setTitle(QString::fromStdString(plot.title));
  {
    QPainter painter(&generator);
    paint_plot(painter, plot, QSizeF(size));
  }
  return bytes.toStdString();
}

bool is_svg_name(const QString& file_name) {
  return QFileInfo(file_name).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
}

std::string encoded_plot(const plot::Plot& plot, bool svg, QSize size, double scale) {
  if (svg) return plot_svg(plot, size);
  return png_bytes(plot_image(plot, size, scale)).toStdString();
}

void write_plot(const plot::Plot& plot, const QString& file_name, QSize size, double scale) {
  const std::filesystem::path path = QFile::encodeName(file_name).toStdString();
  const std::string bytes = encoded_plot(plot, is_svg_name(file_name), size, scale);
  if (bytes.empty()) throw cannot_create(path, "The plot cannot be encoded");
  write_file(path, bytes);
}

QSize plot_size(const plot::Plot& plot) {
  return QSize(static_cast<int>(std::lround(plot.width)), static_cast<int>(std::lround(plot.height)));
}

}  // namespace vialtra
