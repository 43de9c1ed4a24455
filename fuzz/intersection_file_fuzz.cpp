// Feeds arbitrary bytes to the intersection-file reader: it must fail only with its
// own errors, and whatever it reads must save and read back to the same model. Then the
// phasing command runs on it, as after "Apri rete": it may stop only at a text that is not
// a number, and the sanitizers watch every conversion of its values to integers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "intersection_file.hpp"
#include "number_input.hpp"
#include "phasing.hpp"
#include "text_file.hpp"

namespace {

using vialtra::signal::MemoryIntersection;

// A model read from a file holds no line break and no phase cell "0", so it must
// come back unchanged from its own lines, and from its own bytes when every
// character of it has a Windows-1252 byte.
void check_round_trip(const MemoryIntersection& model) {
  const auto lines = vialtra::signal::intersection_lines(model);
  MemoryIntersection again;
  vialtra::signal::read_intersection(lines, again);
  if (!(again == model)) std::abort();

  const std::string bytes = vialtra::encode_lines(lines);
  const auto decoded = vialtra::split_lines(vialtra::decode_text(bytes));
  bool representable = decoded.size() == lines.size();
  for (std::size_t index = 0; representable && index < lines.size(); ++index) {
    representable = decoded[index] == lines[index];
  }
  if (!representable) return;  // "?" stood in for a character
  MemoryIntersection from_bytes;
  vialtra::signal::read_intersection(decoded, from_bytes);
  if (!(from_bytes == model)) std::abort();
}

class SilentFeedback final : public vialtra::Feedback {
 public:
  void play(std::span<const vialtra::Tone>) override {}
  void message_box(const std::string&) override {}
};

// Whatever the timing, the diagram fills the image it is drawn for.
class DiagramCheck final : public vialtra::signal::PhasingStages {
 public:
  void drawn(const vialtra::signal::PhaseDiagram& diagram) override {
    if (diagram.bitmap_width != 720 || diagram.bitmap_height != 157) std::abort();
  }
};

void run_phasing(MemoryIntersection& model) {
  vialtra::MemoryReport report;
  SilentFeedback feedback;
  DiagramCheck diagram_check;
  try {
    vialtra::signal::run_phasing(model, vialtra::signal::kInitialDiagramSize, report, feedback, diagram_check);
  } catch (const vialtra::ConversionError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto lines = vialtra::split_lines(vialtra::decode_text(bytes));
  MemoryIntersection model;
  try {
    vialtra::signal::read_intersection(lines, model);
  } catch (const vialtra::signal::ListIndexError&) {
    return 0;  // a missing line or field
  } catch (const vialtra::ConversionError&) {
    return 0;  // a lane configuration that is not an integer
  } catch (const vialtra::signal::LaneConfigurationError&) {
    return 0;
  }
  check_round_trip(model);
  run_phasing(model);
  return 0;
}
