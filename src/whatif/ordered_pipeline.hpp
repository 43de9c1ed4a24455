// Batches worked on by several threads and handed back in the order they were made, a bounded number at a time.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace vialtra::whatif {

/// @brief The number of worker threads for a request of `requested` (0: one per core, at least one).
inline std::size_t worker_count(std::size_t requested) {
  if (requested > 0) return requested;
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores;
}

/// @brief Fills batches on the calling thread with `produce(Batch&)` (false once there is none left),
/// works on each with `work(Batch&)` on one of `workers` threads, and hands each to `consume(Batch&)`
/// on the calling thread in the order they were produced. At most `in_flight` batches exist at once,
/// each reused once consumed, so memory stays bounded whatever the number of batches. The first
/// exception from any of the three stops the others and is rethrown once every thread has ended.
template <typename Batch, typename Produce, typename Work, typename Consume>
void run_in_order(std::size_t workers, std::size_t in_flight, Produce&& produce, Work&& work, Consume&& consume) {
  enum class State { Free, Queued, Done };
  std::vector<Batch> batches(in_flight);
  std::vector<State> states(in_flight, State::Free);
  std::deque<std::size_t> queue;  // slots waiting for a worker
  std::mutex mutex;
  std::condition_variable queued;  // a slot was queued, or the run ends
  std::condition_variable done;    // a slot was worked on, or a worker failed
  bool ending = false;
  std::exception_ptr failure;

  const auto worker = [&] {
    std::unique_lock lock(mutex);
    while (true) {
      queued.wait(lock, [&] { return ending || !queue.empty(); });
      if (ending) return;
      const std::size_t slot = queue.front();
      queue.pop_front();
      lock.unlock();
      try {
        work(batches[slot]);
      } catch (...) {
        lock.lock();
        if (!failure) failure = std::current_exception();
        ending = true;
        queued.notify_all();
        done.notify_all();
        return;
      }
      lock.lock();
      states[slot] = State::Done;
      done.notify_all();
    }
  };

  std::vector<std::thread> threads;
  const auto stop = [&] {
    {
      std::lock_guard lock(mutex);
      ending = true;
    }
    queued.notify_all();
    for (std::thread& thread : threads) thread.join();
    threads.clear();
  };
  try {
    for (std::size_t i = 0; i < workers; ++i) threads.emplace_back(worker);
    std::uint64_t produced = 0;
    std::uint64_t consumed = 0;
    bool exhausted = false;
    while (true) {
      // Fill every free slot before waiting for the oldest batch.
      while (!exhausted && produced - consumed < in_flight) {
        const std::size_t slot = produced % in_flight;
        if (!produce(batches[slot])) {
          exhausted = true;
          break;
        }
        {
          std::lock_guard lock(mutex);
          states[slot] = State::Queued;
          queue.push_back(slot);
        }
        queued.notify_one();
        ++produced;
      }
      if (consumed == produced) break;
      const std::size_t slot = consumed % in_flight;
      {
        std::unique_lock lock(mutex);
        done.wait(lock, [&] { return failure || states[slot] == State::Done; });
        if (failure) break;
        states[slot] = State::Free;
      }
      consume(batches[slot]);
      ++consumed;
    }
  } catch (...) {
    stop();
    throw;
  }
  stop();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace vialtra::whatif
