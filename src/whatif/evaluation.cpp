// One analysis run for its key results only: no report kept, tones silent, message boxes collected.
#include "evaluation.hpp"

#include <exception>

#include "error_text.hpp"
#include "number_input.hpp"

namespace vialtra::whatif {
namespace {

// The window's tones are not played; its message boxes become the row's messages.
class CollectingFeedback final : public Feedback {
 public:
  // Holds a reference to the vector that `evaluate` owns, so every message box lands in
  // `Evaluation::messages` in the order the handler raised it; tones are dropped.
  explicit CollectingFeedback(std::vector<std::string>& messages) : messages_(messages) {}
  void play(std::span<const Tone>) override {}
  void message_box(const std::string& text) override { messages_.push_back(text); }

 private:
  std::vector<std::string>& messages_;
};

// The first declared field the handler cannot read, named with its text.
std::string conversion_problem(const Calculator& calculator, const ControlTexts& texts) {
  // Walks the controls in their declared order and stops at the first one whose text its rule
  // refuses. It is empty when every field reads, and then `evaluate` falls back to the exception's
  // own text.
  for (const ControlSpec& declared : calculator.controls) {
    if (std::string problem = field_problem(declared, texts.text(declared.name)); !problem.empty()) return problem;
  }
  return {};
}

}  // namespace

std::string field_problem(const ControlSpec& declared, std::string_view text) {
  // Combo boxes and radio groups have no reading rule, so they never yield a problem.
  if (declared.kind != ControlKind::Field) return {};
  try {
    switch (declared.rule) {
      case ReadingRule::Integer: integer_input(text); break;
      case ReadingRule::Float: float_input(text); break;
      case ReadingRule::Decimal: decimal_input(text); break;
    }
  } catch (const ConversionError&) {
    // For example, an Integer field `n` holding "2,5" gives `n: "2,5" non è un numero intero (i
    // decimali vanno dopo il punto)`; the comma hint is added under any rule.
    return std::string(declared.name) + ": \"" + std::string(text) + "\" non è un numero" +
           (declared.rule == ReadingRule::Integer ? " intero" : "") +
           (text.find(',') != std::string_view::npos ? " (i decimali vanno dopo il punto)" : "");
  }
  return {};
}

Evaluation evaluate(const Calculator& calculator, ControlTexts& texts, std::int64_t iteration_limit) {
  Evaluation evaluation;
  CollectingFeedback feedback(evaluation.messages);
  DiscardedReport report;
  try {
    // A calculator without an iterated handler runs once, and the iteration limit plays no part.
    if (calculator.calculate_iterated == nullptr) {
      evaluation.results = calculator.calculate(texts, report, feedback);
    } else {
      IterationLimit limit(iteration_limit);
      evaluation.results = calculator.calculate_iterated(texts, report, feedback, limit);
      // The note comes after any message box texts, so it is always the last message.
      if (limit.reached()) {
        evaluation.messages.push_back("iterazioni fermate dopo " + std::to_string(limit.limit()) +
                                      ", come con \"Ferma le iterazioni\"");
      }
    }
  } catch (const ConversionError& error) {
    evaluation.results = {};
    // The failing field is found again by rereading every declared field's text, so the row names
    // the field and its text.
    evaluation.error = conversion_problem(calculator, texts);
    if (evaluation.error.empty()) evaluation.error = error_box_text(error.what());
  } catch (const std::exception& error) {
    evaluation.results = {};
    evaluation.error = error_box_text(error.what());
  }
  return evaluation;
}

}  // namespace vialtra::whatif
