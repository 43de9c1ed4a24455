// Feeds arbitrary bytes to the study-file reader: it must fail only with its own refusal, and
// whatever it reads must be written, read back to the same study and written to the same bytes.
// Then the first analyses run through their calculators, as the summary runs them, and the
// sanitizers watch every conversion of their texts and figures.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "study_json.hpp"
#include "study_summary.hpp"

namespace {

using vialtra::documents::Study;

class SilentFeedback final : public vialtra::Feedback {
 public:
  void play(std::span<const vialtra::Tone>) override {}
  void message_box(const std::string&) override {}
};

void check_round_trip(const Study& study) {
  const std::string written = vialtra::documents::study_json(study);  // every text read is valid UTF-8
  const Study again = vialtra::documents::read_study_json(written);
  if (!(again == study)) std::abort();
  if (vialtra::documents::study_json(again) != written) std::abort();
}

void check_summary(const Study& study) {
  const auto layout = vialtra::documents::summary_layout(study);
  std::size_t cells = 0;
  for (const auto& row : layout.cells) {
    for (const auto& cell : row) cells += cell.has_value();
  }
  if (cells != study.analyses.size()) std::abort();  // one cell per analysis, none lost or shared
}

// A few analyses, a few iterations each: the calculators see the texts without the run taking long.
void run_first_analyses(const Study& study) {
  SilentFeedback feedback;
  for (std::size_t index = 0; index < study.analyses.size() && index < 3; ++index) {
    vialtra::DiscardedReport report;
    vialtra::IterationLimit limit(50);
    vialtra::documents::run_analysis(study.analyses[index], report, feedback, limit);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Study study;
  try {
    study = vialtra::documents::read_study_json(text);
  } catch (const vialtra::documents::DocumentError&) {
    return 0;
  }
  check_round_trip(study);
  check_summary(study);
  run_first_analyses(study);
  return 0;
}
