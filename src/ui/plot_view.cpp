// A calculation's plot on screen: drawn at the widget's size, saved as PNG or SVG.
#include "plot_view.hpp"

#include <QAction>
#include <QPainter>

#include <cmath>

#include "handler_guard.hpp"
#include "plot_drawing.hpp"
#include "services.hpp"

namespace vialtra {
namespace {

const FileFilter kPlotFilter = {QStringLiteral("Immagine PNG o disegno SVG"), QStringLiteral("*.png *.svg"),
                                QStringLiteral("png"), QStringLiteral("Salva il grafico")};

}  // namespace

// The save action's shortcut is a widget shortcut, so Ctrl+S works only while the view has the
// focus, which StrongFocus lets it take. With ActionsContextMenu the same action is the context
// menu's entry, and it runs save inside the guard.
PlotView::PlotView(Services& services, QWidget* parent)
    : QWidget(parent), services_(services), save_action_(new QAction(QStringLiteral("Salva il grafico..."), this)) {
  setObjectName(QStringLiteral("Grafico"));
  setAccessibleName(QStringLiteral("Grafico"));
  setFocusPolicy(Qt::StrongFocus);
  // Tells Qt that the paint event covers the whole widget, so Qt does not erase the background
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  save_action_->setObjectName(QStringLiteral("Salva_Grafico"));
  save_action_->setShortcut(QKeySequence::Save);
  save_action_->setShortcutContext(Qt::WidgetShortcut);
  addAction(save_action_);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  connect_guarded(save_action_, &QAction::triggered, this, services_, [this] { save(); });
}

// The plot's title becomes the accessible description, and update schedules a repaint with the new
// plot.
void PlotView::set_plot(plot::Plot plot) {
  plot_ = std::move(plot);
  setAccessibleDescription(QString::fromStdString(plot_.title));
  update();
}

void PlotView::save() {
  const QString file_name = services_.save_file_name(this, kPlotFilter, QStringLiteral("Grafico"));
  // An empty name, as from a cancelled dialog, writes nothing.
  if (file_name.isEmpty()) return;
  // The plot is written at the widget's current size and device pixel ratio, so a PNG matches what
  // is shown on screen.
  write_plot(plot_, file_name, size(), devicePixelRatioF());
}

QSize PlotView::sizeHint() const { return plot_size(plot_); }

QSize PlotView::minimumSizeHint() const { return {320, 240}; }

void PlotView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paint_plot(painter, plot_, QSizeF(size()));
}

}  // namespace vialtra
