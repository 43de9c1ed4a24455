// A figure followed through a run of any length, kept in bounded memory.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "key_results.hpp"

namespace vialtra {

/// The samples of a run at positions 0, 1, 2...: whole up to kSpans × 2 samples; beyond, the run is cut
/// into at most kSpans spans of equal length, each keeping its lowest and its highest value (so that a
/// value swinging from iteration to iteration still shows its whole swing) and its first value that is
/// not a number. The run's last sample is always kept. At most 3 × kSpans + 1 samples, whatever the length.
class BoundedSeries {
 public:
  static constexpr std::int64_t kSpans = 256;

  /// @brief Adds the sample at `position`, which follows the one added before (from 0 on).
  void add(std::int64_t position, double value);

  /// @brief The kept samples in the order of their positions, as a key series.
  KeySeries series(std::string key, std::string label, std::string unit) const;

 private:
  struct Sample {
    std::int64_t position = 0;
    double value = 0;
  };
  struct Span {
    std::optional<Sample> lowest;
    std::optional<Sample> highest;
    std::optional<Sample> first_not_a_number;
  };

  static Span merged(const Span& earlier, const Span& later);
  void halve();

  std::vector<Span> spans_;
  std::int64_t span_length_ = 1;
  std::optional<Sample> last_;
};

}  // namespace vialtra
