// A figure followed through a run of any length, kept in bounded memory.
#include "bounded_series.hpp"

#include <algorithm>
#include <cmath>

namespace vialtra {

// Follows a run's figure in at most kSpans spans. add finds a sample's span by dividing its
// position by the span length; when that index would reach kSpans, halve merges neighbours and
// doubles the length until it fits. Each span keeps its lowest value (a tie keeps the earlier
// sample), its highest (a tie moves to the later one) and its first NaN; merged combines two spans
// by the same rules. series walks the spans in order, sorts each span's up to three samples by
// position, drops repeated positions and then appends the last sample if it is missing. Example:
// at length 1, position 256 forces a halving to length 2 and lands in span 128.
void BoundedSeries::add(std::int64_t position, double value) {
  while (position / span_length_ >= kSpans) halve();
  const auto index = static_cast<std::size_t>(position / span_length_);
  if (index >= spans_.size()) spans_.resize(index + 1);
  Span& span = spans_[index];
  const Sample sample{position, value};
  if (std::isnan(value)) {
    if (!span.first_not_a_number) span.first_not_a_number = sample;
  } else {
    if (!span.lowest || value < span.lowest->value) span.lowest = sample;
    if (!span.highest || value >= span.highest->value) span.highest = sample;  // a tie keeps both ends
  }
  last_ = sample;
}

BoundedSeries::Span BoundedSeries::merged(const Span& earlier, const Span& later) {
  Span span = earlier;
  if (later.lowest && (!span.lowest || later.lowest->value < span.lowest->value)) span.lowest = later.lowest;
  if (later.highest && (!span.highest || later.highest->value >= span.highest->value)) span.highest = later.highest;
  if (!span.first_not_a_number) span.first_not_a_number = later.first_not_a_number;
  return span;
}

// Twice as long spans: each pair of neighbours becomes one.
void BoundedSeries::halve() {
  std::vector<Span> halved;
  halved.reserve((spans_.size() + 1) / 2);
  for (std::size_t index = 0; index < spans_.size(); index += 2) {
    halved.push_back(index + 1 < spans_.size() ? merged(spans_[index], spans_[index + 1]) : spans_[index]);
  }
  spans_ = std::move(halved);
  span_length_ *= 2;
}

KeySeries BoundedSeries::series(std::string key, std::string label, std::string unit) const {
  KeySeries series{std::move(key), std::move(label), std::move(unit), {}, {}};
  std::vector<Sample> kept;
  for (const Span& span : spans_) {
    std::vector<Sample> samples;
    for (const auto& sample : {span.lowest, span.highest, span.first_not_a_number}) {
      if (sample) samples.push_back(*sample);
    }
    std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.position < b.position; });
    for (const Sample& sample : samples) {
      if (kept.empty() || kept.back().position != sample.position) kept.push_back(sample);
    }
  }
  if (last_ && (kept.empty() || kept.back().position != last_->position)) kept.push_back(*last_);
  series.positions.reserve(kept.size());
  series.values.reserve(kept.size());
  for (const Sample& sample : kept) {
    series.positions.push_back(static_cast<double>(sample.position));
    series.values.push_back(sample.value);
  }
  return series;
}

}  // namespace vialtra
