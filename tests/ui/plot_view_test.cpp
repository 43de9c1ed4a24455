// The plot widget: it draws its plot at its size, saves it as SVG or PNG through the services' dialog and the
// file writer (also from the keyboard), and shows a failed save in the error box.
#include <QAction>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "calculators.hpp"
#include "fake_services.hpp"
#include "plot_view.hpp"
#include "silent_feedback.hpp"

namespace vialtra::testing {
namespace {

// The autostrada calculator with its default texts, computed with a throwaway report and feedback.
// Its plot function is called without a null check, so this calculator must have one.
plot::Plot motorway_plot() {
  const Calculator& calculator = *find_calculator("autostrada");
  TextTable texts(calculator.controls);
  MemoryReport report;
  SilentFeedback feedback;
  return calculator.plot(calculator.calculate(texts, report, feedback));
}

QByteArray file_bytes(const QString& path) {
  QFile file(path);
  // A missing or unreadable file gives an empty array, so it fails the startsWith check rather
  // than stopping the test.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class PlotViewTest : public QObject {
  Q_OBJECT

 private:
  FakeServices services_;
  std::unique_ptr<PlotView> view_;
  std::unique_ptr<QTemporaryDir> folder_;

  QString path(const char* name) const { return folder_->filePath(QString::fromLatin1(name)); }

 private slots:
  // Runs before each test. It clears the recordings, makes a new temporary folder so no file from
  // an earlier test is found, and builds a new view showing the motorway plot at 800 × 520.
  void init() {
    services_.reset();
    folder_ = std::make_unique<QTemporaryDir>();
    view_ = std::make_unique<PlotView>(services_);
    view_->set_plot(motorway_plot());
    view_->resize(800, 520);
  }

  void it_is_named_and_takes_the_focus() {
    QCOMPARE(view_->accessibleName(), QStringLiteral("Grafico"));
    QCOMPARE(view_->focusPolicy(), Qt::StrongFocus);
    // The hint is 720 × 480, not the 800 × 520 that init resizes to.
    QCOMPARE(view_->sizeHint(), QSize(720, 480));
    QCOMPARE(view_->save_action()->text(), QStringLiteral("Salva il grafico..."));
    QVERIFY(view_->actions().contains(view_->save_action()));  // the context menu offers it
  }

  void it_draws_the_plot_at_its_size() {
    // State: the motorway's plot, the widget 800 × 520 and then 500 × 360.
    // Expected: the frame's corner and the point follow the size.
    for (const QSize size : {QSize(800, 520), QSize(500, 360)}) {
      view_->resize(size);
      const QImage shot = view_->grab().toImage();
      // grab returns device pixels, so dividing by the ratio compares logical sizes; the pixel
      // lookup below multiplies back.
      QCOMPARE(shot.size() / shot.devicePixelRatio(), size);
      const plot::Plot& plot = view_->plot();
      // The layout is recomputed for each size, so the expected pixel of the data point (1793.04,
      // 90.2) moves with the frame and must still carry grade D's colour.
      const plot::Layout layout = plot::layout(plot, size.width(), size.height());
      const double x = plot::pixel_x(plot.panels[0].x, layout.panels[0].frame, 1793.04);
      const double y = plot::pixel_y(plot.panels[0].y, layout.panels[0].frame, 90.2);
      const QColor centre =
          shot.pixelColor(static_cast<int>(x * shot.devicePixelRatio()), static_cast<int>(y * shot.devicePixelRatio()));
      QCOMPARE(centre.rgb(), QColor::fromRgba(plot::grade_colour("D")).rgb());
    }
  }

  void it_saves_svg_and_png_by_the_name() {
    // The two queued answers are taken in order by the two saves, so the first writes SVG and the
    // second PNG; the checks below show that the format follows the extension.
    services_.file_answers = {path("grafico.svg"), path("grafico.png")};
    view_->save();
    view_->save();
    QCOMPARE(services_.proposed_names, QStringList({QStringLiteral("Grafico"), QStringLiteral("Grafico")}));
    QCOMPARE(services_.dialog_filters.front(), QStringLiteral("Immagine PNG o disegno SVG|*.png *.svg"));
    QVERIFY(file_bytes(path("grafico.svg")).startsWith("<?xml"));
    const QImage saved(path("grafico.png"));
    // The PNG is written at the widget's size times its device pixel ratio, so 800 × 520 at ratio
    // 2 gives 1600 × 1040.
    QCOMPARE(saved.size(), QSize(800, 520) * view_->devicePixelRatioF());
    QVERIFY(services_.errors.isEmpty());
  }

  void ctrl_s_saves_and_cancelling_writes_nothing() {
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    view_->setFocus();
    services_.file_answers = {path("tasto.svg")};
    QTest::keyClick(view_.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(QFile::exists(path("tasto.svg")));
    QTest::keyClick(view_.get(), Qt::Key_S, Qt::ControlModifier);  // no answer: the dialog was cancelled
    QCOMPARE(services_.proposed_names.size(), 2);
    // Only the first key press wrote a file, although both presses opened the dialog.
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList({QStringLiteral("tasto.svg")}));
  }

  void a_failed_save_shows_in_the_error_box() {
    // The manca folder is never created, so creating the file fails and the writer's message
    // reaches the error box once.
    services_.file_answers = {path("manca/grafico.png")};
    view_->save_action()->trigger();
    QCOMPARE(services_.errors.size(), 1);
    QVERIFY(services_.errors.front().startsWith(QStringLiteral("Cannot create file \"") + path("manca/grafico.png")));
  }
};

}  // namespace vialtra::testing

QTEST_MAIN(vialtra::testing::PlotViewTest)
#include "plot_view_test.moc"
