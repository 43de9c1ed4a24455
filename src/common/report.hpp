// The result report: the lines of a window's results area, written by clear and append.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace vialtra {

using ReportLines = std::vector<std::string>;

/// A results area. Calculations write only through these two operations; a
/// block of lines is appended in one operation so that a window redraws once.
class ResultReport {
 public:
  virtual ~ResultReport() = default;
  virtual void clear() = 0;
  virtual void append(std::span<const std::string> lines) = 0;
  /// False for a results area that keeps nothing (a study summary's): a long calculation may then
  /// leave out the lines of its intermediate steps, which cost more to write than to compute.
  virtual bool keeps_lines() const { return true; }
};

/// A results area held in memory: the headless runner's, and the tests'.
class MemoryReport final : public ResultReport {
 public:
  void clear() override { lines_.clear(); }
  void append(std::span<const std::string> lines) override { lines_.insert(lines_.end(), lines.begin(), lines.end()); }
  const ReportLines& lines() const { return lines_; }

 private:
  ReportLines lines_;
};

/// A results area that keeps nothing: for a run that reads only the key results.
class DiscardedReport final : public ResultReport {
 public:
  void clear() override {}
  void append(std::span<const std::string>) override {}
  bool keeps_lines() const override { return false; }
};

}  // namespace vialtra
