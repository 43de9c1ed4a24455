// Speed of the roundabout window's long run against a bare, frame-limited text area fed the same blocks.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include <algorithm>
#include <vector>

#include "Rotatori.hpp"
#include "report_area.hpp"
#include "roundabout.hpp"
#include "silent_services.hpp"
#include "window_style.hpp"

namespace vialtra {
namespace {

using testing::SilentServices;

// Entry widths of 6 m on every arm: the capacities swing wider for 3805 iterations.
constexpr const char* kEntryFields[] = {"ENT_1_TXT", "ENT_2_TXT", "ENT_3_TXT", "ENT_4_TXT"};

// The report's blocks as the handler appends them, each already one text.
class BlockRecorder final : public ResultReport {
 public:
  void clear() override { blocks.clear(); }
  void append(std::span<const std::string> lines) override {
    QString block;
    for (const std::string& line : lines) {
      if (!block.isEmpty() || &line != &lines.front()) block += QLatin1Char('\n');
      block += QString::fromStdString(line);
    }
    blocks.push_back(block);
  }
  std::vector<QString> blocks;
};

std::vector<QString> diverging_run_blocks() {
  TextTable texts(roundabout::kControls);
  for (const char* field : kEntryFields) texts.set_text(field, "6");
  BlockRecorder recorder;
  SilentServices services;
  IterationLimit unlimited(1'000'000);
  roundabout::calculate(texts, recorder, services, unlimited);
  return recorder.blocks;
}

void BM_RoundaboutWindow(benchmark::State& state, bool diverging) {
  SilentServices services;
  TRotatorie window(services);
  if (diverging) {
    for (const char* field : kEntryFields) {
      window.client_area()->findChild<QLineEdit*>(field)->setText(QStringLiteral("6"));
    }
  }
  window.show();
  QCoreApplication::processEvents();
  std::size_t lines = 0;
  for (auto _ : state) {
    window.CalcolaClick();
    QCoreApplication::processEvents();  // the last repaint
    lines = static_cast<std::size_t>(window.results()->blockCount());
  }
  state.counters["lines"] = static_cast<double>(lines);
}

// A plain text area with the same font and tab stops, fed the same blocks, letting events
// through after each; with frame_limited its updates (scroll bars included) are suspended
// but once per 16 ms, so that it repaints at most once per display frame.
void BM_BareTextArea(benchmark::State& state, bool frame_limited) {
  const std::vector<QString> blocks = diverging_run_blocks();
  QWidget frame;
  QPlainTextEdit editor(&frame);
  editor.setLineWrapMode(QPlainTextEdit::NoWrap);
  editor.setFont(pixel_font(13));
  editor.setTabStopDistance(56);
  editor.setGeometry(0, 0, 370, 490);
  frame.resize(370, 490);
  frame.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    editor.clear();
    QElapsedTimer since_shown;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      QTextCursor cursor(editor.document());
      cursor.movePosition(QTextCursor::End);
      cursor.insertText(i == 0 ? blocks[i] : QLatin1Char('\n') + blocks[i]);
      editor.verticalScrollBar()->setValue(editor.verticalScrollBar()->maximum());
      if (frame_limited) {
        const bool show = !since_shown.isValid() || since_shown.elapsed() >= 16;
        editor.setUpdatesEnabled(show);
        if (show) since_shown.start();
      }
      QCoreApplication::processEvents();
    }
    editor.setUpdatesEnabled(true);
    QCoreApplication::processEvents();
  }
  state.counters["lines"] = static_cast<double>(editor.blockCount());
}

// The fastest of several repetitions is the least disturbed by other work on the machine.
double fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

// Compare diverging_run with frame_limited: the window should cost little more than its
// arithmetic and its text (aim: at most 1.3 times). every_block shows what a frame limit saves.
BENCHMARK_CAPTURE(BM_RoundaboutWindow, default_run, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(BM_RoundaboutWindow, diverging_run, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(BM_BareTextArea, frame_limited, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(BM_BareTextArea, every_block, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->ComputeStatistics("min", fastest);

}  // namespace
}  // namespace vialtra

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  vialtra::apply_application_style(application);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
