// Sensitivity runs: every combination of the values of one or more fields, each analysed in turn.
#include "sensitivity.hpp"

#include <algorithm>

#include "ordered_pipeline.hpp"
#include "result_columns.hpp"

namespace vialtra::whatif {
namespace {

// Combinations handed out together; the last batch takes what is left, so 150 combinations run as
// 64, 64 and 22.
constexpr std::int64_t kCombinationsPerBatch = 64;
constexpr std::size_t kBatchesPerWorker = 4;

// Consecutive combinations from `first`: texts[i] and evaluations[i] belong to combination first +
// i, filled by the evaluating step and read by the delivering one.
struct CombinationBatch {
  std::int64_t first = 0;
  std::vector<std::vector<std::string>> texts;
  std::vector<Evaluation> evaluations;
};

}  // namespace

// Reads the index as a number whose digits are the ranges' value indices, the last range the
// lowest digit. With counts 2 and 3, index 5 gives 5 % 3 = 2 for the second range, then 5 / 3 = 1
// and 1 % 2 = 1 for the first.
std::vector<std::string> combination_texts(std::span<const ValueRange> ranges, std::int64_t index) {
  std::vector<std::string> texts(ranges.size());
  for (std::size_t i = ranges.size(); i-- > 0;) {
    texts[i] = value_text(ranges[i], index % ranges[i].count);
    index /= ranges[i].count;
  }
  return texts;
}

void run_sensitivity(const Calculator& calculator, const TextTable& base, std::span<const ValueRange> ranges,
                     const RunOptions& options, const CombinationSink& sink) {
  const std::int64_t count = combination_count(ranges);
  // The first combination not yet given to a batch; only the claiming step advances it.
  std::int64_t next = 0;
  const std::size_t workers = worker_count(options.threads);
  run_in_order<CombinationBatch>(
      workers, workers * kBatchesPerWorker,
      [&](CombinationBatch& batch) {
        // Zero once every combination is claimed, which returns false and ends the run.
        const std::int64_t size = std::min(kCombinationsPerBatch, count - next);
        batch.first = next;
        batch.texts.resize(static_cast<std::size_t>(size));
        batch.evaluations.resize(static_cast<std::size_t>(size));
        next += size;
        return size > 0;
      },
      [&](CombinationBatch& batch) {
        for (std::size_t i = 0; i < batch.texts.size(); ++i) {
          batch.texts[i] = combination_texts(ranges, batch.first + static_cast<std::int64_t>(i));
          // A fresh copy of the base for each combination, so no value set for one carries into
          // the next.
          TextTable texts = base;
          for (std::size_t r = 0; r < ranges.size(); ++r) texts.set_text(ranges[r].control->name, batch.texts[i][r]);
          batch.evaluations[i] = evaluate(calculator, texts, options.iteration_limit);
        }
      },
      [&](CombinationBatch& batch) {
        for (std::size_t i = 0; i < batch.texts.size(); ++i) {
          sink(batch.first + static_cast<std::int64_t>(i), batch.texts[i], batch.evaluations[i]);
        }
      });
}

RunSummary write_sensitivity(const Calculator& calculator, const TextTable& base, std::span<const ValueRange> ranges,
                             const RunOptions& options, ByteSink& sink, const ProblemSink& problems) {
  const ResultLayout* layout = result_layout(calculator);
  if (layout == nullptr) throw RangeError(std::string(calculator.command) + " non ha colonne di risultati");
  // Called only for its throw, so a run with too many combinations fails before any byte reaches
  // the sink.
  combination_count(ranges);  // refused before the header is written
  // With a decimal comma the default is ';', since ',' then appears inside the numbers.
  const char separator = options.separator.value_or(options.decimal_comma ? ';' : ',');
  std::vector<std::string> header;
  for (const ValueRange& range : ranges) header.emplace_back(range.control->name);
  const std::vector<std::string> results = result_header(*layout);
  header.insert(header.end(), results.begin(), results.end());
  std::string lines;
  append_csv_line(lines, header, separator);

  RunSummary summary;
  std::vector<std::string> cells;
  std::vector<std::string> row;
  run_sensitivity(calculator, base, ranges, options,
                  [&](std::int64_t, const std::vector<std::string>& texts, const Evaluation& evaluation) {
                    // Only the varied texts are rewritten here; result_cells writes the comma into
                    // the result cells itself.
                    row = texts;
                    if (options.decimal_comma) {
                      for (std::string& text : row) std::replace(text.begin(), text.end(), '.', ',');
                    }
                    result_cells(*layout, evaluation, options.decimal_comma, cells);
                    row.insert(row.end(), cells.begin(), cells.end());
                    append_csv_line(lines, row, separator);
                    ++summary.rows;
                    // A failed combination still gives its row; the problem names it by each
                    // varied field, as in "A=1.5, B=3".
                    if (!evaluation.error.empty()) {
                      ++summary.problems;
                      std::string place;
                      for (std::size_t r = 0; r < ranges.size(); ++r) {
                        place += (r == 0 ? "" : ", ") + std::string(ranges[r].control->name) + "=" + texts[r];
                      }
                      problems({place, evaluation.error});
                    }
                    // Lines are flushed every 64 KiB, so the text held stays bounded however many
                    // combinations run.
                    if (lines.size() >= 64 * 1024) {
                      sink.write(lines);
                      lines.clear();
                    }
                  });
  // Whatever is left, which holds the header too when the run never reached 64 KiB.
  sink.write(lines);
  return summary;
}

}  // namespace vialtra::whatif
