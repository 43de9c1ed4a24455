// The study as a table for its window: facilities as rows, scenarios as columns, each cell an
// analysis's grade and headline figure, coloured by grade; and every edit of the study.
#pragma once

#include <QAbstractTableModel>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "study.hpp"
#include "study_summary.hpp"
#include "summary_recomputation.hpp"

namespace vialtra {

/// An analysis's identity while the program runs: it survives renaming, reordering and the
/// removal of other analyses, so a calculator window can hold on to it.
using AnalysisId = std::uint64_t;

/// Every edit either happens whole or is refused with a documents::DocumentError whose message
/// says why, in Italian, and then nothing has changed. A cell is computed when it is first shown
/// (and again after a change of its texts), so a study of any size opens at once; recompute_all
/// computes every cell on background threads, the cells following as they are ready.
class StudyModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit StudyModel(QObject* parent = nullptr);
  ~StudyModel() override;

  const documents::Study& study() const { return study_; }
  /// Replaces the whole study; every analysis gets a new identity.
  void set_study(documents::Study study);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  /// The analysis a cell shows; none for an empty cell.
  std::optional<AnalysisId> analysis_id(const QModelIndex& cell) const;
  /// The analysis of that identity; null when the study no longer holds it.
  const documents::Analysis* analysis(AnalysisId id) const;
  /// The cell that shows the analysis; invalid when the study no longer holds it.
  QModelIndex cell_of(AnalysisId id) const;
  /// What a cell says: the grade and headline figure, "errore: ...", "nessun risultato"; "-" when empty.
  QString cell_text(const QModelIndex& cell) const;

  /// @brief Computes every cell anew from its texts, on background threads; a cell shown before its
  /// turn is computed at once. The one place where the whole summary is recomputed.
  void recompute_all();
  /// True while recompute_all's threads are at work.
  bool recomputing() const { return background_ != nullptr; }
  /// Waits for recompute_all's threads and shows what they computed.
  void finish_recomputing();

  void rename_study(const std::string& name);
  /// Adds the analysis (its scenario too, when the study has none of that name); returns its identity.
  AnalysisId add_analysis(documents::Analysis analysis);
  /// @brief Adds the analyses as add_analysis would, in one edit with one reset of the table, so that
  /// thousands of them come in at once; the refused ones leave the others be. Returns, per analysis, why
  /// it was refused, or an empty text for one that was added.
  std::vector<std::string> add_analyses(std::vector<documents::Analysis> analyses);
  /// Replaces the texts of an analysis; its cell is computed again.
  void set_texts(AnalysisId id, std::vector<documents::ControlText> controls);
  void rename_facility(int row, const std::string& name);
  /// Copies the cell's analysis into another scenario of the same facility (added when new).
  AnalysisId duplicate(const QModelIndex& cell, const std::string& scenario);
  void remove_analysis(const QModelIndex& cell);
  void remove_facility(int row);
  /// Moves the facility to row `to`, the others keeping their order.
  void move_facility(int row, int to);
  void add_scenario(const std::string& name);
  void rename_scenario(int column, const std::string& name);
  /// Removes the scenario and its analyses; the study keeps at least one scenario.
  void remove_scenario(int column);

 signals:
  /// The study changed (not its computed cells).
  void edited();
  /// These analyses left the study (removed, or the study replaced).
  void analyses_dropped(const std::vector<AnalysisId>& ids);

 private:
  struct Row {
    std::string facility;
    std::vector<std::optional<std::size_t>> cells;  // the analysis in each scenario
  };

  /// Rows, cells and identities from the study's analyses, in one pass.
  void rebuild();
  std::optional<std::size_t> index_at(const QModelIndex& cell) const;
  const documents::AnalysisOutcome& outcome(std::size_t index) const;
  /// Removes the analyses for which `drop` holds, with their identities and outcomes; returns their identities.
  template <typename Predicate>
  std::vector<AnalysisId> erase_analyses(Predicate drop);
  int scenario_column(const std::string& name) const;
  void finish_edit();
  /// Takes the outcomes the background threads have ready.
  void take_background_outcomes();
  /// Stops the background threads: the analyses moved, so their indices no longer hold.
  void stop_recomputing();

  documents::Study study_;
  std::vector<AnalysisId> ids_;                                              // parallel to the analyses
  mutable std::vector<std::optional<documents::AnalysisOutcome>> outcomes_;  // parallel, computed when shown
  std::vector<Row> rows_;
  std::unordered_map<std::string, int> row_of_facility_;
  std::unordered_map<AnalysisId, std::size_t> index_of_id_;
  AnalysisId next_id_ = 1;
  std::unique_ptr<documents::SummaryRecomputation> background_;
  std::vector<char> edited_meanwhile_;  // analyses whose texts changed after the background copied them
  QTimer background_poll_;
};

/// @brief A facility, scenario or study name as the user typed it, without the spaces around it.
/// @throws documents::DocumentError "Il nome ... non può essere vuoto." for an empty one.
std::string checked_name(const QString& typed, const char* what);

}  // namespace vialtra
