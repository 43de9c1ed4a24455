// A study's summary recomputed on background threads, so that a window stays responsive while it fills.
#include "summary_recomputation.hpp"

#include <algorithm>
#include <exception>

namespace vialtra::documents {

SummaryRecomputation::SummaryRecomputation(Study study, std::size_t threads)
    : study_(std::move(study)), outcomes_(study_.analyses.size()) {
  // hardware_concurrency may report 0, so at least one worker starts.
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  // There are never more workers than analyses. An empty study still gets one worker, which
  // returns at once.
  threads = std::min(threads, std::max<std::size_t>(1, outcomes_.size()));
  try {
    // If starting a thread throws, cancel joins the threads already running before rethrowing. A
    // joinable std::thread that is destroyed would terminate the program.
    for (std::size_t i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
  } catch (...) {
    cancel();
    throw;
  }
}

SummaryRecomputation::~SummaryRecomputation() { cancel(); }

void SummaryRecomputation::work() {
  // Cancellation is checked only between analyses, so a running calculation always finishes.
  while (!cancelled_) {
    // The atomic increment hands each index to exactly one worker. Indices past the end make the
    // worker return.
    const std::size_t index = next_++;
    if (index >= outcomes_.size()) return;
    AnalysisOutcome outcome;
    try {
      outcome = summary_outcome(study_.analyses[index]);
    } catch (const std::exception& error) {
      outcome.error = error.what();  // a calculator that is not registered
    }
    // Each slot is written only by the worker that claimed its index.
    outcomes_[index] = std::move(outcome);
    const std::lock_guard lock(mutex_);
    ready_.push_back(index);
    ++done_;
  }
}

std::size_t SummaryRecomputation::done() const {
  const std::lock_guard lock(mutex_);
  return done_;
}

std::vector<std::size_t> SummaryRecomputation::take_ready() {
  const std::lock_guard lock(mutex_);
  std::vector<std::size_t> ready;
  // The swap hands back every index gathered so far and leaves ready_ empty for the next call.
  ready.swap(ready_);
  return ready;
}

void SummaryRecomputation::wait() {
  for (std::thread& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
}

void SummaryRecomputation::cancel() {
  cancelled_ = true;
  wait();
}

}  // namespace vialtra::documents
