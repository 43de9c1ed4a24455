// A bare Qt program of the program's shape, ended after its first paint: an 800 × 400 window
// of eight SVG pictures with their captions, created first, then ten hidden windows of 42
// plain widgets each; only the first is shown. bench/startup.sh measures it beside the program.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSvgWidget>
#include <QWidget>

#include <memory>
#include <vector>

#include "first_paint.hpp"

namespace {

// clang-format off
constexpr const char* kPictures[] = {"autostrade", "strade_secondarie", "rampe", "zone_scambio",
                                     "intersezione_non_semaforizzata", "intersezione_semaforizzata",
                                     "rotatorie", "informazioni"};
// clang-format on

std::unique_ptr<QWidget> menu_window() {
  auto window = std::make_unique<QWidget>();
  window->setWindowTitle(QStringLiteral("Menu"));
  window->setFixedSize(800, 400);
  for (int i = 0; i < 8; ++i) {
    auto* picture = new QSvgWidget(QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(kPictures[i])), window.get());
    picture->setGeometry((i % 4) * 200, (i / 4) * 200, 200, 200);
    auto* caption = new QLabel(QLatin1String(kPictures[i]), picture);
    caption->setGeometry(5, 178, 190, 20);
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  }
  return window;
}

// Thirteen rows of caption, field and unit, a button and a results area: 42 widgets.
std::unique_ptr<QWidget> calculator_window(int number) {
  auto window = std::make_unique<QWidget>(nullptr, Qt::Window);
  window->setWindowTitle(QStringLiteral("Calcolatore %1").arg(number));
  window->setFixedSize(600, 505);
  for (int row = 0; row < 13; ++row) {
    const int top = 5 + row * 30;
    (new QLabel(QStringLiteral("Grandezza %1").arg(row), window.get()))->setGeometry(5, top, 140, 26);
    (new QLineEdit(QString::number(row * 100), window.get()))->setGeometry(150, top, 80, 26);
    (new QLabel(QStringLiteral("[veic/h]"), window.get()))->setGeometry(234, top, 40, 26);
  }
  (new QPushButton(QStringLiteral("Calcola livello di servizio"), window.get()))->setGeometry(10, 400, 260, 34);
  (new QPlainTextEdit(window.get()))->setGeometry(280, 0, 320, 505);
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const std::unique_ptr<QWidget> menu = menu_window();
  std::vector<std::unique_ptr<QWidget>> hidden;
  for (int number = 1; number <= 10; ++number) hidden.push_back(calculator_window(number));
  new vialtra::EndAfterFirstPaint(*menu);
  menu->show();
  return QApplication::exec();
}
