// A calculator as the window and the headless runner both see it.
#pragma once

#include <span>
#include <string_view>

#include "controls.hpp"
#include "feedback.hpp"
#include "iteration_control.hpp"
#include "key_results.hpp"
#include "plot.hpp"
#include "report.hpp"

namespace vialtra {

/// The calculate handler: reads the controls in the calculator's order, computes,
/// writes the report, plays the chime and returns the key results, taken from the
/// result the report was written from. A handler that refuses its input with a message
/// box returns an empty record. A conversion error propagates out of it and leaves
/// done what was done before the failing read.
using CalculateHandler = KeyResults (*)(ControlTexts& controls, ResultReport& report, Feedback& feedback);

/// The calculate handler of a calculator that iterates until its figures settle: the
/// same, with a hold on the iterations (see IterationControl).
using IteratedCalculateHandler = KeyResults (*)(ControlTexts& controls, ResultReport& report, Feedback& feedback,
                                                IterationControl& iterations);

/// The plot of a calculation, drawn from the key results its handler returned and nothing else;
/// an empty record (an input the handler refused) gives a plot that says there is nothing to draw.
using PlotFunction = plot::Plot (*)(const KeyResults& results);

/// When a calculation empties the results area, and so what a conversion error leaves there.
enum class ReportClearing {
  BeforeReading,   ///< cleared before the first field is read: an error leaves the area empty
  AfterComputing,  ///< cleared once every field is read and the figures computed: an error keeps the previous report
  Never,           ///< the report is appended below whatever the area holds
};

struct Calculator {
  std::string_view command;  ///< the runner's name for it, e.g. "autostrada"
  std::string_view title;    ///< the window title
  std::span<const ControlSpec> controls;
  ReportClearing report_clearing;
  CalculateHandler calculate;
  /// Set by the calculators that iterate; their `calculate` stops after kDefaultIterationLimit.
  IteratedCalculateHandler calculate_iterated = nullptr;
  PlotFunction plot = nullptr;
};

}  // namespace vialtra
