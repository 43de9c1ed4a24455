// A calculator window's controls seen as an analysis: their texts read and put back by the
// control names of the runner, the same for the six calculators and the intersection editor.
#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "study.hpp"

class QWidget;

namespace vialtra {

class CalculatorWindow;
class TIntersezioneSemaforizzata;

class AnalysisControls {
 public:
  virtual ~AnalysisControls() = default;

  virtual const Calculator& calculator() const = 0;
  /// Every declared control's text, in declared order.
  virtual std::vector<documents::ControlText> texts() const = 0;
  /// @brief Puts the analysis's texts into the controls as the runner's settings do: the fields'
  /// change handlers do not run (so the report is the runner's), a choice's handlers do (its
  /// picture or lane lines follow).
  virtual void put(const documents::Analysis& analysis) = 0;
  /// Empties the results, which belong to the texts that were there.
  virtual void clear_results() = 0;
  /// The widget whose controls the user edits.
  virtual QWidget& controls_widget() = 0;

  /// True for a file of the window's own older kind (the editor's intersection files).
  virtual bool is_own_file(const QString&) const { return false; }
  /// @brief The texts a file of the window's own kind holds. @throws on a file that cannot be read.
  virtual documents::Analysis read_own_file(const QString&) const { return {}; }
  /// @brief Writes the controls to a file of the window's own kind. @throws when it cannot be written.
  virtual void write_own_file(const QString&) const {}
};

std::unique_ptr<AnalysisControls> calculator_controls(CalculatorWindow& window);
std::unique_ptr<AnalysisControls> editor_controls(TIntersezioneSemaforizzata& editor);

/// @brief The analysis of the calculator holding these texts (every declared control's, in order).
documents::Analysis analysis_of(const Calculator& calculator, std::string_view facility, std::string_view scenario,
                                std::vector<documents::ControlText> texts);

/// @brief The analysis of the calculator holding its declared initial texts.
documents::Analysis initial_analysis(const Calculator& calculator, std::string_view facility,
                                     std::string_view scenario);

}  // namespace vialtra
