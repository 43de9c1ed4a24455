// Renders every window of the program to PNG and writes each one's widget tree and focus chain into
// a folder, before and after the calculate button (and then enlarged, where a window may grow), so
// that two builds can be compared pixel for pixel and property for property: vialtra_window_shots
// FOLDER (offscreen platform).
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextStream>
#include <QWidget>

#include <algorithm>

#include "program.hpp"
#include "silent_services.hpp"
#include "window_style.hpp"

namespace {

// What a calculator window is enlarged to: about a 1366 x 768 screen less a taskbar and the frame.
constexpr QSize kEnlarged{1340, 680};

QString colour(const QWidget& w, QPalette::ColorRole role) { return w.palette().color(role).name(QColor::HexArgb); }

// One line per widget: what decides how it looks and behaves. Geometry is given relative to the window.
void describe(const QWidget& w, const QWidget& window, QTextStream& out, int depth) {
  const QRect box(w.mapTo(&window, QPoint(0, 0)), w.size());
  out << QString(depth * 2, QLatin1Char(' ')) << w.metaObject()->className() << " '" << w.objectName() << "' "
      << box.x() << ',' << box.y() << ' ' << box.width() << 'x' << box.height() << (w.isHidden() ? " hidden" : "")
      << " font=" << w.font().pixelSize() << (w.font().bold() ? "b" : "") << " fg=" << colour(w, QPalette::WindowText)
      << " bg=" << colour(w, QPalette::Window) << (w.autoFillBackground() ? " fill" : "")
      << " cursor=" << w.cursor().shape() << " focus=" << w.focusPolicy() << (w.isEnabled() ? "" : " disabled");
  if (!w.toolTip().isEmpty()) out << " tip='" << w.toolTip() << "'";
  if (const auto* label = qobject_cast<const QLabel*>(&w)) {
    out << " text='" << label->text() << "' align=" << label->alignment() << (label->wordWrap() ? " wrap" : "");
    if (label->buddy() != nullptr) out << " buddy=" << label->buddy()->objectName();
  }
  if (const auto* edit = qobject_cast<const QLineEdit*>(&w)) {
    out << " text='" << edit->text() << "' align=" << edit->alignment() << " placeholder='" << edit->placeholderText()
        << "'";
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) {
    out << " text='" << button->text() << "' checked=" << button->isChecked()
        << " buttonText=" << colour(w, QPalette::ButtonText);
  }
  if (const auto* push = qobject_cast<const QPushButton*>(&w)) out << (push->isFlat() ? " flat" : "");
  if (const auto* combo = qobject_cast<const QComboBox*>(&w)) {
    out << " current='" << combo->currentText() << "' items=";
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i) << '|';
  }
  if (const auto* text = qobject_cast<const QPlainTextEdit*>(&w)) {
    out << " tabstop=" << text->tabStopDistance() << " lines=" << text->document()->blockCount();
  }
  out << '\n';
  for (const QObject* child : w.children()) {
    if (const auto* widget = qobject_cast<const QWidget*>(child)) describe(*widget, window, out, depth + 1);
  }
}

void write_focus_chain(QWidget& window, QTextStream& out) {
  out << "focus chain:\n";
  QWidget* next = window.nextInFocusChain();
  for (int guard = 0; next != &window && guard < 2000; ++guard, next = next->nextInFocusChain()) {
    if (next->focusPolicy() & Qt::TabFocus) out << "  " << next->objectName() << '\n';
  }
}

void shoot(QWidget& window, const QDir& folder, const QString& suffix) {
  window.grab().save(folder.filePath(window.objectName() + suffix + QStringLiteral(".png")));
  QFile file(folder.filePath(window.objectName() + suffix + QStringLiteral(".txt")));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  QTextStream out(&file);
  out << "title='" << window.windowTitle() << "' modality=" << window.windowModality() << " size=" << window.width()
      << 'x' << window.height() << " min=" << window.minimumWidth() << 'x' << window.minimumHeight()
      << " max=" << window.maximumWidth() << 'x' << window.maximumHeight() << '\n';
  describe(window, window, out, 0);
  write_focus_chain(window, out);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setCursorFlashTime(0);  // the text cursor stays drawn: no blinking between builds
  vialtra::apply_application_style(application);
  if (argc < 2) return 2;
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  vialtra::testing::SilentServices services;
  vialtra::Program program(services);

  QList<QWidget*> windows;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName().startsWith(QLatin1Char('T'))) windows.push_back(window);
  }
  std::sort(windows.begin(), windows.end(),
            [](const QWidget* a, const QWidget* b) { return a->objectName() < b->objectName(); });
  for (QWidget* window : windows) {
    window->show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    shoot(*window, folder, QString());
    // After the calculate button: the report in its area.
    if (auto* calculate = window->findChild<QPushButton*>(QStringLiteral("Calcola"))) {
      calculate->click();
      for (int i = 0; i < 5; ++i) QApplication::processEvents();
      shoot(*window, folder, QStringLiteral("_calcolato"));
      // Enlarged, where the window may grow: the report takes the room.
      if (window->maximumWidth() > kEnlarged.width() && window->maximumHeight() > kEnlarged.height()) {
        window->resize(window->size().expandedTo(kEnlarged));
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        shoot(*window, folder, QStringLiteral("_ingrandito"));
      }
    }
    window->hide();
  }
  return 0;
}
