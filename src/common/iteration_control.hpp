// The hold a person or a script keeps on a long iteration: a look at pending events and a way to stop it.
#pragma once

#include <cstdint>

namespace vialtra {

/// A long iteration calls after_iteration() once the block of each iteration has been
/// written, then, when another iteration would follow, asks should_stop(); a true answer
/// ends the iterations at once.
/// The window lets its pending events through and reads its stop box; the runner counts.
class IterationControl {
 public:
  virtual ~IterationControl() = default;
  virtual void after_iteration() = 0;
  virtual bool should_stop() = 0;
};

/// The number of iterations after which a run without a person stops by itself.
inline constexpr std::int64_t kDefaultIterationLimit = 100000;

/// Stops after a fixed number of iterations, as if the stop box had been ticked then.
class IterationLimit final : public IterationControl {
 public:
  explicit IterationLimit(std::int64_t limit = kDefaultIterationLimit) : limit_(limit) {}
  void after_iteration() override { ++done_; }
  bool should_stop() override { return reached_ = done_ >= limit_; }
  /// True when the limit ended the iterations.
  bool reached() const { return reached_; }
  std::int64_t limit() const { return limit_; }

 private:
  std::int64_t limit_;
  std::int64_t done_ = 0;
  bool reached_ = false;
};

}  // namespace vialtra
