// The results window of the phasing command: the phasing and verification report and the phase diagram.
#include "Fasatura.hpp"

#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "handler_guard.hpp"
#include "phase_diagram_image.hpp"
#include "report_area.hpp"
#include "report_columns.hpp"
#include "text_file.hpp"
#include "window_keys.hpp"
#include "window_style.hpp"

namespace vialtra {
namespace {

constexpr QSize kClientSize{720, 550};
constexpr int kImageHeight = 157;
// The diagram is drawn at the image's size at each run, so the window may be resized.
constexpr QSize kSmallestSize{360, 300};
// The factor table has thirteen columns: at this size and tab stop they fit the memo's width.
constexpr int kReportFontPixels = 11;
constexpr qreal kReportTabStop = 54;
// Room between the widest entry of a column and the next column ("8,9,11,12" and ".154").
constexpr qreal kColumnGap = 12;

const FileFilter kDiagramFilter = {QStringLiteral("Immagine Portable Network Graphics"), QStringLiteral("*.png"),
                                   QStringLiteral("png"), QStringLiteral("Salva le fasi del semaforo")};
const FileFilter kReportFilter = {QStringLiteral("File di testo semplice"), QStringLiteral("*.txt"),
                                  QStringLiteral("txt")};

QImage white_bitmap(QSize size) {
  QImage bitmap(size, QImage::Format_ARGB32);
  bitmap.fill(Qt::white);
  return bitmap;
}

// Each stage writes its lines as one block, shown as soon as it is written: so a stage's
// lines show when it returns, and stay shown when a later stage fails.
class ShownAtOnce final : public ResultReport {
 public:
  explicit ShownAtOnce(QPlainTextEdit& area) : area_(area) {}
  void clear() override { ReportArea(area_).clear(); }
  void append(std::span<const std::string> lines) override { ReportArea(area_).append(lines); }

 private:
  QPlainTextEdit& area_;
};

// The window's three operations are the stages' hooks.
class WindowStages final : public signal::PhasingStages {
 public:
  explicit WindowStages(TFasaturaSemaforo& window) : window_(window) {}
  void designed(const signal::PhasingDesign& design) override { window_.FasaSemaforo(design); }
  void drawn(const signal::PhaseDiagram& diagram) override { window_.DisegnaFasi(diagram); }
  void verified(const signal::Verification&, const KeyResults& key_results) override {
    window_.VerificaSemaforo(key_results);
  }

 private:
  TFasaturaSemaforo& window_;
};

}  // namespace

// It takes the focus, so that Tab leaves the report and the menu key opens the diagram's menu.
DiagramImage::DiagramImage(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }

const QImage& DiagramImage::bitmap() const {
  if (blank_size_.isValid()) {
    bitmap_ = white_bitmap(blank_size_);
    blank_size_ = {};
  }
  return bitmap_;
}

void DiagramImage::set_bitmap(QImage bitmap) {
  bitmap_ = std::move(bitmap);
  blank_size_ = {};
  update();
}

void DiagramImage::set_blank(QSize size) {
  // Half a megabyte at the program's start for a window that may never show.
  bitmap_ = {};
  blank_size_ = size;
  update();
}

void DiagramImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), bitmap());
  if (!hasFocus()) return;
  // The focus shows on the screen only: the bitmap, which is what is saved, stays as drawn.
  painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
  painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

TFasaturaSemaforo::TFasaturaSemaforo(Services& services, signal::Intersection& model, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(services), model_(model) {
  setObjectName(QStringLiteral("TFasaturaSemaforo"));
  setWindowTitle(QStringLiteral("Fasatura"));

  results_ = make_results_area(*this, "Risultati_TXT", kReportTabStop);
  results_->setFont(pixel_font(kReportFontPixels));
  keep_columns_apart(*results_, kColumnGap);
  results_->setAccessibleName(QStringLiteral("Risultati della fasatura"));
  results_->setAccessibleDescription(
      QStringLiteral("Rapporto delle fasi e della verifica. Ctrl+A seleziona tutto, Ctrl+C copia, "
                     "Ctrl+S salva i risultati, Ctrl+Maiusc+S salva il disegno delle fasi."));
  image_ = new DiagramImage(this);
  image_->setObjectName(QStringLiteral("areadisegno_IMG"));
  image_->setFixedHeight(kImageHeight);
  image_->setAccessibleName(QStringLiteral("Diagramma delle fasi"));
  image_->setAccessibleDescription(QStringLiteral("Si salva come immagine con Ctrl+Maiusc+S."));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(results_, 1);
  layout->addWidget(image_);
  build_popup_menus();
  close_on_escape(*this);

  place_window(*this, kClientSize);
  setMinimumSize(kSmallestSize);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  layout->activate();  // the first run draws on the image's size before the window shows
  // Until the first run the image shows, and saves, a white bitmap of its size.
  image_->set_blank(image_->size());
}

TFasaturaSemaforo::~TFasaturaSemaforo() = default;

void TFasaturaSemaforo::build_popup_menus() {
  const struct {
    QWidget* owner;
    QMenu*& menu;
    const char* menu_name;
    const char* item_name;
    const char* item_text;
    void (TFasaturaSemaforo::*handler)();
    QKeySequence shortcut;
  } kMenus[] = {
      {results_, results_menu_, "PopupMenu_risultati", "Salva_Risultati", "Salva risultati",
       &TFasaturaSemaforo::Salva_RisultatiClick, QKeySequence::Save},
      {image_, diagram_menu_, "PopupMenu_disegno", "Salva_Fasi", "Salva il disegno delle fasi",
       &TFasaturaSemaforo::Salva_FasiClick, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
  };
  for (const auto& declared : kMenus) {
    declared.menu = new QMenu(this);
    declared.menu->setObjectName(QString::fromLatin1(declared.menu_name));
    QAction* item = declared.menu->addAction(QString::fromLatin1(declared.item_text));
    item->setObjectName(QString::fromLatin1(declared.item_name));
    connect_guarded(item, &QAction::triggered, this, services_,
                    [this, handler = declared.handler] { (this->*handler)(); });
    // From the keyboard too, wherever the focus is in the window; the menus show the keys.
    item->setShortcut(declared.shortcut);
    item->setShortcutVisibleInContextMenu(true);
    addAction(item);
    declared.owner->setContextMenuPolicy(Qt::CustomContextMenu);
  }
  connect(image_, &QWidget::customContextMenuRequested, diagram_menu_,
          [this](const QPoint& position) { diagram_menu_->popup(image_->mapToGlobal(position)); });
  // The report's menu keeps the text area's own entries (copy, select all...) above its item.
  connect(results_, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
    QMenu* menu = results_->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    menu->addActions(results_menu_->actions());
    menu->popup(results_->viewport()->mapToGlobal(position));
  });
}

void TFasaturaSemaforo::run_phasing_command() {
  ShownAtOnce report(*results_);
  WindowStages stages(*this);
  signal::run_phasing(model_, {static_cast<double>(image_->width()), static_cast<double>(image_->height())}, report,
                      services_, stages);
  show();
  raise();
  activateWindow();
}

void TFasaturaSemaforo::FasaSemaforo(const signal::PhasingDesign& design) { design_ = design; }

void TFasaturaSemaforo::DisegnaFasi(const signal::PhaseDiagram& diagram) {
  image_->set_bitmap(phase_diagram_image(diagram));
}

void TFasaturaSemaforo::VerificaSemaforo(const KeyResults& key_results) { key_results_ = key_results; }

void TFasaturaSemaforo::Salva_FasiClick() {
  const QString file_name = services_.save_file_name(this, kDiagramFilter, QStringLiteral("Fasi"));
  if (file_name.isEmpty()) return;
  write_image(image_->bitmap(), file_name);
}

void TFasaturaSemaforo::Salva_RisultatiClick() {
  const QString file_name = services_.save_file_name(this, kReportFilter, QString());
  if (file_name.isEmpty()) return;
  write_text_file(QFile::encodeName(file_name).toStdString(), report_lines(*results_));
}

}  // namespace vialtra
