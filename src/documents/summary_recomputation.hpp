// A study's summary recomputed on background threads, so that a window stays responsive while it fills.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "study.hpp"
#include "study_summary.hpp"

namespace vialtra::documents {

/// Runs summary_outcome for every analysis of a study on worker threads, from the first to the last.
/// The window asks now and then (a timer) which outcomes are ready and fills their cells; an analysis
/// edited meanwhile is recomputed on its own with summary_outcome, and the window keeps that outcome.
class SummaryRecomputation {
 public:
  /// @brief Starts at once on `threads` workers (0: one per core) over a copy of the study.
  explicit SummaryRecomputation(Study study, std::size_t threads = 0);
  /// Stops the workers after the analyses they are running, and waits for them.
  ~SummaryRecomputation();
  SummaryRecomputation(const SummaryRecomputation&) = delete;
  SummaryRecomputation& operator=(const SummaryRecomputation&) = delete;

  /// The number of analyses.
  std::size_t size() const { return outcomes_.size(); }
  /// How many outcomes are ready.
  std::size_t done() const;
  /// True once every outcome is ready.
  bool finished() const { return done() == size(); }
  /// @brief The indices whose outcomes became ready since the last call, in no set order.
  std::vector<std::size_t> take_ready();
  /// @brief The outcome of an analysis whose index take_ready has returned (or after wait()).
  const AnalysisOutcome& outcome(std::size_t index) const { return outcomes_[index]; }
  /// Waits until every outcome is ready.
  void wait();
  /// Stops the workers once their current analyses end; the outcomes not ready stay empty.
  void cancel();

 private:
  void work();

  const Study study_;
  std::vector<AnalysisOutcome> outcomes_;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> cancelled_{false};
  mutable std::mutex mutex_;
  std::vector<std::size_t> ready_;
  std::size_t done_ = 0;
  std::vector<std::thread> workers_;
};

}  // namespace vialtra::documents
