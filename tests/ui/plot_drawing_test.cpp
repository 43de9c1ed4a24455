// Every calculator's plot rendered: a few pixels each (a band, a bar or the point, the frame, the paper),
// nothing painted beside a frame, 2× images twice the size, and the SVG document.
#include <QImage>
#include <QTest>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "calculators.hpp"
#include "golden_cases.hpp"
#include "intersection_file.hpp"
#include "plot_drawing.hpp"
#include "signalized.hpp"
#include "silent_feedback.hpp"
#include "text_file.hpp"

namespace vialtra::testing {
namespace {

using Settings = std::vector<std::pair<const char*, const char*>>;

// Finds the calculator by command name, fills a TextTable from its controls, overrides only the
// controls named in settings, and calculates into an in-memory report with silent feedback, so
// only the key results come back.
KeyResults run(const char* command, const Settings& settings = {}) {
  // The command must name an existing calculator, because the lookup's result is dereferenced
  // without a check.
  const Calculator& calculator = *find_calculator(command);
  TextTable texts(calculator.controls);
  for (const auto& [control, text] : settings) texts.set_text(control, text);
  MemoryReport report;
  SilentFeedback feedback;
  return calculator.calculate(texts, report, feedback);
}

// Builds the signalized key results from the golden realistic intersection: rows are numbered
// before the file is read into the model, then the phasing command runs with nothing shown or
// sounded.
KeyResults realistic_intersection() {
  signal::MemoryIntersection model;
  signal::number_rows(model);
  signal::read_intersection(read_text_file(golden_path("semaforo_realistic_intersection", "input/incrocio.sem")),
                            model);
  MemoryReport report;
  SilentFeedback feedback;
  return signalized::phasing_command(model, report, feedback);
}

// Whether two colours differ by no more than a few levels in each channel (antialiasing aside).
bool close(QRgb actual, plot::Argb expected) {
  // A tolerance of 3 levels per channel: an actual green of 0x82 matches an expected 0x80, but
  // 0x84 does not.
  const auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
  // The expected colour is packed with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7;
  // alpha is ignored.
  return near(qRed(actual), static_cast<int>((expected >> 16) & 0xFF)) &&
         near(qGreen(actual), static_cast<int>((expected >> 8) & 0xFF)) &&
         near(qBlue(actual), static_cast<int>(expected & 0xFF));
}

// Drops alpha and prints lowercase hex without zero padding, so qRgb(0, 0x80, 0) reads "8000" in
// failure messages.
QString hex(QRgb colour) { return QString::number(colour & 0xFFFFFF, 16); }

// A pixel that must show one colour: at a point of a panel, in the panel's values.
struct Sample {
  // Index into plot.panels; at() throws if the case names a panel the plot lacks.
  std::size_t panel;
  // Given in the panel's axis values, not in pixels, and mapped through pixel_x and pixel_y at
  // check time.
  plot::Point at;
  plot::Argb colour;
  const char* what;
};

// The plot is held as a function, so each calculator runs only when the test reaches its case.
struct RenderCase {
  const char* name;
  std::function<plot::Plot()> plot;
  // May be empty, as for "no results", whose check then covers only the paper and the frames.
  std::vector<Sample> samples;
};

std::vector<RenderCase> render_cases() {
  // Captures the command and settings by value, so the returned lambda stays valid after
  // render_cases returns.
  const auto of = [](const char* command, Settings settings = {}) {
    return [command, settings] { return find_calculator(command)->plot(run(command, settings)); };
  };
  // clang-format off
  const Settings three_lane_ramp = {{"corsie_TXT", "3"}, {"VFL_TXT", "110"}, {"portata_monte_TXT", "3000"},
                                    {"Rampa_E_portata_TXT", "600"}, {"Rampa_E_lunghezza_TXT", "250"},
                                    {"Rampa_E_velocita_TXT", "60"}};
  const Settings weaving = {{"corsie_TXT", "4"},   {"VFL_TXT", "110"},  {"lunghezza_TXT", "200"},
                            {"Q_AC_TXT", "2000"}, {"Q_AD_TXT", "1200"}, {"Q_BC_TXT", "900"},
                            {"Q_BD_TXT", "100"}};
  // clang-format on
  return {
      {"motorway",
       of("autostrada"),
       {{0, {1793.04, 90.2}, plot::grade_colour("D"), "the point, filled with its grade"},
        {0, {300, 70}, plot::band_colour("A"), "the wedge of A"},
        {0, {2400, 30}, plot::band_colour("F"), "the wedge of F"}}},
      {"two-lane road",
       of("strada"),
       {{0, {2700, 30}, plot::band_colour("A"), "PTC's band A"},
        {1, {2700, 95}, plot::band_colour("A"), "Vs's band A"},
        // clang-format off
        {1, {2700, 115}, plot::kPaper, "no grade above 110 km/h"}}},
      {"ramps", of("rampa", three_lane_ramp),
       {{0, {600, 11.5902}, plot::grade_colour("B"), "the point"}, {0, {200, 26}, plot::band_colour("E"), "band E"}}},
      {"weaving", of("scambio", weaving),
       {{0, {0, 20}, plot::kSeriesColours[0], "the weaving speed's bar"},
        {1, {0, 9}, plot::grade_colour("D"), "the density's bar, graded D"},
        {1, {0.7, 19}, plot::band_colour("D"), "the band D beside it"}}},
      {"stop-controlled", of("intersezione"),
       {{0, {2, 20}, plot::grade_colour("E"), "movement 7's bar"}, {0, {2, 55}, plot::band_colour("F"), "band F"}}},
      {"roundabout", of("rotatoria"),
       {{0, {750, 1150}, plot::band_colour("F"), "saturo above the capacity line"},
        {0, {1100, 1000}, plot::grade_colour("F"), "the demand, saturo"},
        {0, {300, 100}, plot::band_colour("A"), "fluido well below the line"}}},
      {"signalized", [] { return signalized::kCalculator.plot(realistic_intersection()); },
       {{1, {0, 20}, plot::grade_colour("E"), "lane group 1's delay, E"},
        {1, {7.6, 1.5}, plot::band_colour("A"), "band A"}}},
      {"no results", [] { return find_calculator("autostrada")->plot({}); }, {}},
      // clang-format on
  };
}

}  // namespace

class PlotDrawingTest : public QObject {
  Q_OBJECT

 private slots:
  // Renders each case at its plot_size, then checks three things: the top-left pixel is paper,
  // each frame's left edge at mid-height is dark, and the cell strip right of each frame holds
  // only paper. The sample pixels are checked last.
  void samples_show_their_colours_and_nothing_leaves_a_frame() {
    for (const RenderCase& render : render_cases()) {
      const plot::Plot plot = render.plot();
      // Converting to ARGB32 makes pixel() return comparable QRgb values whatever format
      // plot_image produces.
      const QImage image = plot_image(plot, plot_size(plot)).convertToFormat(QImage::Format_ARGB32);
      QCOMPARE(image.size(), plot_size(plot));
      // The layout uses the image's own size, so frame boxes land on the pixels actually drawn.
      const plot::Layout layout = plot::layout(plot, image.width(), image.height());
      QVERIFY2(close(image.pixel(1, 1), plot::kPaper), render.name);
      for (std::size_t index = 0; index < plot.panels.size(); ++index) {
        const plot::PanelLayout& place = layout.panels[index];
        const plot::Box& frame = place.frame;
        // The frame's left edge is a dark line.
        const QRgb edge = image.pixel(static_cast<int>(frame.left), static_cast<int>((frame.top + frame.bottom) / 2));
        // A grey level below 90 is accepted as the frame's dark line, allowing for an antialiased
        // edge.
        QVERIFY2(qGray(edge) < 90, qPrintable(QString::fromLatin1(render.name) + " frame " + hex(edge)));
        // Beside the frame, within its height, the cell stays paper: curves, bands and labels are cut to it.
        for (int x = static_cast<int>(frame.right) + 2; x < static_cast<int>(place.cell.right); ++x) {
          for (int y = static_cast<int>(frame.top) + 2; y < static_cast<int>(frame.bottom) - 1; ++y) {
            // Fails at the first non-paper pixel, naming the case, its coordinates and the panel.
            if (!close(image.pixel(x, y), plot::kPaper)) {
              QFAIL(qPrintable(QStringLiteral("%1: painted at (%2, %3) beside the frame of panel %4")
                                   .arg(QString::fromLatin1(render.name))
                                   .arg(x)
                                   .arg(y)
                                   .arg(index)));
            }
          }
        }
      }
      for (const Sample& sample : render.samples) {
        const plot::Panel& panel = plot.panels.at(sample.panel);
        const plot::Box& frame = layout.panels.at(sample.panel).frame;
        // Maps the sample's axis value into the frame's pixel space and truncates it to a whole
        // pixel.
        const int x = static_cast<int>(plot::pixel_x(panel.x, frame, sample.at.x));
        const int y = static_cast<int>(plot::pixel_y(panel.y, frame, sample.at.y));
        const QRgb pixel = image.pixel(x, y);
        QVERIFY2(close(pixel, sample.colour),
                 qPrintable(QStringLiteral("%1, %2: %3 where %4 was expected")
                                .arg(QString::fromLatin1(render.name), QString::fromLatin1(sample.what), hex(pixel),
                                     hex(sample.colour))));
      }
    }
  }

  // The same plot is rendered at scales 1 and 2. The doubled image must have twice the pixel size
  // and a device pixel ratio of 2, and its point must sit where the logical drawing puts it.
  void twice_the_pixels_at_2x_and_the_same_drawing() {
    const plot::Plot plot = find_calculator("autostrada")->plot(run("autostrada"));
    const QImage single = plot_image(plot, plot_size(plot), 1);
    const QImage doubled = plot_image(plot, plot_size(plot), 2);
    QCOMPARE(doubled.size(), single.size() * 2);
    QCOMPARE(doubled.devicePixelRatio(), 2.0);
    // The point's centre at (1793.04, 90.2) in both.
    const plot::Layout layout = plot::layout(plot, plot.width, plot.height);
    const double x = plot::pixel_x(plot.panels[0].x, layout.panels[0].frame, 1793.04);
    const double y = plot::pixel_y(plot.panels[0].y, layout.panels[0].frame, 90.2);
    // The point's logical centre times 2, truncated, must show the grade D fill.
    QVERIFY(close(doubled.pixel(static_cast<int>(2 * x), static_cast<int>(2 * y)), plot::grade_colour("D")));
  }

  // The roundabout's SVG must be a complete XML document. The viewBox "0 0 960 940" means
  // plot_size gives 960 by 940 for this plot.
  void the_svg_is_a_document_with_the_texts() {
    const plot::Plot plot = find_calculator("rotatoria")->plot(run("rotatoria"));
    const QString svg = QString::fromStdString(plot_svg(plot, plot_size(plot)));
    QVERIFY(svg.startsWith(QStringLiteral("<?xml")));
    QVERIFY(svg.contains(QStringLiteral("<svg")));
    QVERIFY(svg.contains(QStringLiteral("viewBox=\"0 0 960 940\"")));
    // The title and an arm's caption must appear as text, with their accented characters intact.
    QVERIFY(svg.contains(QStringLiteral("Capacità delle entrate della rotatoria")));
    QVERIFY(svg.contains(QStringLiteral("Braccio 4: capacità d'entrata SETRA")));
    QVERIFY(svg.trimmed().endsWith(QStringLiteral("</svg>")));
  }
};

}  // namespace vialtra::testing

// QTEST_MAIN creates the application and runs the private slots in order. The moc include is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(vialtra::testing::PlotDrawingTest)
#include "plot_drawing_test.moc"
