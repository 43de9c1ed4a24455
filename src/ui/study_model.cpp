// The study as a table for its window: facilities as rows, scenarios as columns, each cell an
// analysis's grade and headline figure, coloured by grade; and every edit of the study.
#include "study_model.hpp"

#include <algorithm>
#include <set>

#include "grade_colours.hpp"
#include "qt_text.hpp"

namespace vialtra {
namespace {

using documents::DocumentError;

// Wraps a name in «» for the refusal messages, so Ponte becomes «Ponte».
QString quoted(const std::string& name) { return QStringLiteral("«%1»").arg(QString::fromStdString(name)); }

// Throws the DocumentError whose message StudyWindow::edit shows in its box. Being noreturn lets a
// caller dereference an optional right after the line that refuses when it is empty.
[[noreturn]] void refuse(const QString& reason) { throw DocumentError(reason.toStdString()); }

}  // namespace

// Trims before checking, so "  Ponte  " gives "Ponte" and a name of only spaces is refused like an
// empty one. `what` completes the message, as in "della struttura".
std::string checked_name(const QString& typed, const char* what) {
  const QString name = typed.trimmed();
  if (name.isEmpty()) refuse(QStringLiteral("Il nome %1 non può essere vuoto.").arg(QString::fromUtf8(what)));
  return name.toStdString();
}

// The timer runs only while recompute_all's background work exists. Every 50 ms it moves the
// outcomes ready so far into the table.
StudyModel::StudyModel(QObject* parent) : QAbstractTableModel(parent) {
  background_poll_.setInterval(50);
  connect(&background_poll_, &QTimer::timeout, this, &StudyModel::take_background_outcomes);
}

StudyModel::~StudyModel() = default;

// The old identities are copied before ids_ is cleared, so listeners learn which analyses left.
// Background work stops first because its positions refer to the old study. Each analysis takes a
// fresh id from next_id_, which only grows, so no id of the old study matches one of the new.
void StudyModel::set_study(documents::Study study) {
  const std::vector<AnalysisId> dropped = ids_;
  stop_recomputing();
  beginResetModel();
  study_ = std::move(study);
  ids_.clear();
  for (std::size_t index = 0; index < study_.analyses.size(); ++index) ids_.push_back(next_id_++);
  // Nothing is computed here: each cell is computed when data first asks for it.
  outcomes_.assign(study_.analyses.size(), std::nullopt);
  rebuild();
  endResetModel();
  if (!dropped.empty()) emit analyses_dropped(dropped);
}

// Rows come from rows_, which rebuild fills from the analyses, so a facility has a row only while
// it holds at least one analysis. A scenario column can stay empty.
int StudyModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int StudyModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(study_.scenarios.size());
}

// Each role reaches the outcome through outcome(), which computes it on first request. An empty
// cell gets no colours, and its tooltip says it is empty.
QVariant StudyModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const std::optional<std::size_t> analysis = index_at(index);
  const auto colours = [&]() -> std::optional<GradeColours> {
    if (!analysis) return std::nullopt;
    return grade_colours(outcome(*analysis).results.grade);
  };
  switch (role) {
    case Qt::DisplayRole: return cell_text(index);
    case Qt::BackgroundRole:
      if (const auto graded = colours()) return graded->background;
      return {};
    case Qt::ForegroundRole:
      if (const auto graded = colours()) return graded->text;
      return {};
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: {
      if (!analysis) return QStringLiteral("Nessuna analisi in questo scenario");
      const documents::Analysis& held = study_.analyses[*analysis];
      QString tip = qt_text(documents::calculator_of(held).title);
      const KeyFigure& headline = outcome(*analysis).results.headline;
      // A headline with an empty key adds no second line to the tooltip.
      if (!headline.key.empty()) {
        tip += QStringLiteral("\n%1: %2")
                   .arg(QString::fromStdString(headline.label),
                        QString::fromStdString(documents::headline_text(headline)));
      }
      return tip;
    }
    // Screen readers hear facility, scenario and cell text in one string.
    case Qt::AccessibleTextRole:
      return QStringLiteral("%1, %2: %3")
          .arg(QString::fromStdString(rows_[static_cast<std::size_t>(index.row())].facility),
               QString::fromStdString(study_.scenarios[static_cast<std::size_t>(index.column())]), cell_text(index));
    default: return {};
  }
}

// A header's tooltip repeats its name. Vertical sections are facilities and horizontal ones are
// scenarios; a section out of range gives an empty variant.
QVariant StudyModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  if (orientation == Qt::Horizontal) {
    if (section < 0 || section >= columnCount()) return {};
    return QString::fromStdString(study_.scenarios[static_cast<std::size_t>(section)]);
  }
  if (section < 0 || section >= rowCount()) return {};
  return QString::fromStdString(rows_[static_cast<std::size_t>(section)].facility);
}

// Maps a cell, through rows_, to its analysis's position in study_.analyses. It gives none for an
// invalid or out-of-range index or an empty cell. Positions shift with removals and moves, while
// AnalysisId does not.
std::optional<std::size_t> StudyModel::index_at(const QModelIndex& cell) const {
  if (!cell.isValid() || cell.row() >= rowCount() || cell.column() >= columnCount()) return std::nullopt;
  return rows_[static_cast<std::size_t>(cell.row())].cells[static_cast<std::size_t>(cell.column())];
}

std::optional<AnalysisId> StudyModel::analysis_id(const QModelIndex& cell) const {
  const std::optional<std::size_t> index = index_at(cell);
  if (!index) return std::nullopt;
  return ids_[*index];
}

// index_of_id_ is rebuilt by rebuild after every change of positions, so the pointer is good until
// the next edit.
const documents::Analysis* StudyModel::analysis(AnalysisId id) const {
  const auto found = index_of_id_.find(id);
  return found == index_of_id_.end() ? nullptr : &study_.analyses[found->second];
}

// at() finds the facility, because rebuild placed every analysis it indexed by id in a row under
// its facility.
QModelIndex StudyModel::cell_of(AnalysisId id) const {
  const documents::Analysis* held = analysis(id);
  if (held == nullptr) return {};
  return index(row_of_facility_.at(held->facility), scenario_column(held->scenario));
}

QString StudyModel::cell_text(const QModelIndex& cell) const {
  const std::optional<std::size_t> index = index_at(cell);
  if (!index) return QStringLiteral("-");
  return QString::fromStdString(documents::cell_text(outcome(*index)));
}

// The method is const yet fills the cache through the mutable outcomes_. Showing a cell is what
// computes it, and later calls return the stored outcome until set_texts or recompute_all clears
// it.
const documents::AnalysisOutcome& StudyModel::outcome(std::size_t index) const {
  std::optional<documents::AnalysisOutcome>& computed = outcomes_[index];
  if (!computed) computed = documents::summary_outcome(study_.analyses[index]);
  return *computed;
}

// Clearing every outcome first means a cell shown before the background reaches it is computed at
// once by outcome(), and take_background_outcomes then skips that cell. edited_meanwhile_ starts
// parallel to the analyses, all zero.
void StudyModel::recompute_all() {
  stop_recomputing();
  std::fill(outcomes_.begin(), outcomes_.end(), std::nullopt);
  if (!study_.analyses.empty()) {
    background_ = std::make_unique<documents::SummaryRecomputation>(study_);
    edited_meanwhile_.assign(study_.analyses.size(), 0);
    background_poll_.start();
  }
  // The dataChanged over the whole table makes the view ask again for each cell it shows. An empty
  // table has no valid corner index, hence the guard.
  if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void StudyModel::finish_recomputing() {
  if (background_ == nullptr) return;
  background_->wait();
  take_background_outcomes();
}

// finished is read before the ready outcomes are taken, and the work stops only after this batch
// is stored.
void StudyModel::take_background_outcomes() {
  if (background_ == nullptr) return;
  const bool finished = background_->finished();
  for (const std::size_t ready : background_->take_ready()) {
    // A cell shown before its turn, or edited since, has its own outcome already.
    if (outcomes_[ready] || edited_meanwhile_[ready]) continue;
    outcomes_[ready] = background_->outcome(ready);
    // ready is a position the background shares with ids_. These positions still hold because
    // every reorder or removal stops the background first.
    const QModelIndex cell = cell_of(ids_[ready]);
    emit dataChanged(cell, cell);
  }
  if (finished) stop_recomputing();
}

void StudyModel::stop_recomputing() {
  background_poll_.stop();
  background_.reset();  // waits for the analyses its threads are running
  edited_meanwhile_.clear();
}

// Renaming to the same name is no edit and emits nothing.
void StudyModel::rename_study(const std::string& name) {
  if (name == study_.name) return;
  study_.name = name;
  finish_edit();
}

// In an existing scenario where the facility already has an analysis, the analysis is refused
// before any column or row changes. In a new scenario, the column is inserted first and the
// analysis then lands in it.
AnalysisId StudyModel::add_analysis(documents::Analysis analysis) {
  documents::calculator_of(analysis);  // an unknown calculator is refused before anything changes
  int column = scenario_column(analysis.scenario);
  const auto row = row_of_facility_.find(analysis.facility);
  const bool new_facility = row == row_of_facility_.end();
  if (column >= 0 && !new_facility &&
      rows_[static_cast<std::size_t>(row->second)].cells[static_cast<std::size_t>(column)]) {
    refuse(QStringLiteral("La struttura %1 ha già un'analisi nello scenario %2.")
               .arg(quoted(analysis.facility), quoted(analysis.scenario)));
  }
  // A new scenario becomes the last column. It is announced before the analysis, so the view never
  // sees a cell outside its columns.
  if (column < 0) {
    column = columnCount();
    beginInsertColumns({}, column, column);
    study_.scenarios.push_back(analysis.scenario);
    rebuild();
    endInsertColumns();
  }
  const AnalysisId id = next_id_++;
  // Appending keeps edited_meanwhile_ parallel to the analyses while background work runs.
  if (background_ != nullptr) edited_meanwhile_.push_back(1);  // the background never had it
  // A new facility becomes the last row, because rebuild orders rows by each facility's first
  // analysis and this one comes last. For an existing facility, only one cell fills.
  if (new_facility) beginInsertRows({}, rowCount(), rowCount());
  study_.analyses.push_back(std::move(analysis));
  ids_.push_back(id);
  outcomes_.emplace_back();
  rebuild();
  if (new_facility) {
    endInsertRows();
  } else {
    const QModelIndex cell = cell_of(id);
    emit dataChanged(cell, cell);
  }
  finish_edit();
  return id;
}

// The whole batch uses one reset instead of one insertion per analysis.
std::vector<std::string> StudyModel::add_analyses(std::vector<documents::Analysis> analyses) {
  std::vector<std::string> refusals(analyses.size());
  std::set<std::pair<std::string, std::string>> added;  // facility and scenario of those added here
  // Checks against rows_ as built before this call. A scenario added earlier in the same call has
  // a column past the end of a row's cells, hence the size check. Pairs repeated within the batch
  // are caught by `added` instead.
  const auto taken = [&](const documents::Analysis& analysis) {
    const int column = scenario_column(analysis.scenario);
    const auto row = row_of_facility_.find(analysis.facility);
    if (column < 0 || row == row_of_facility_.end()) return false;
    const Row& cells = rows_[static_cast<std::size_t>(row->second)];
    return static_cast<std::size_t>(column) < cells.cells.size() && cells.cells[static_cast<std::size_t>(column)];
  };
  beginResetModel();
  for (std::size_t at = 0; at < analyses.size(); ++at) {
    documents::Analysis& analysis = analyses[at];
    try {
      // Refuses an unknown calculator, as add_analysis does.
      documents::calculator_of(analysis);
      // Two analyses of «Ponte» in «Progetto» in one batch: the first is added, the second gets
      // the refusal text, and the rest go on.
      if (taken(analysis) || added.contains({analysis.facility, analysis.scenario})) {
        refuse(QStringLiteral("La struttura %1 ha già un'analisi nello scenario %2.")
                   .arg(quoted(analysis.facility), quoted(analysis.scenario)));
      }
    } catch (const DocumentError& refused) {
      refusals[at] = refused.what();
      continue;
    }
    added.emplace(analysis.facility, analysis.scenario);
    if (scenario_column(analysis.scenario) < 0) study_.scenarios.push_back(analysis.scenario);
    if (background_ != nullptr) edited_meanwhile_.push_back(1);  // the background never had it
    study_.analyses.push_back(std::move(analysis));
    ids_.push_back(next_id_++);
    outcomes_.emplace_back();
  }
  rebuild();  // once, after the checks against the table as it was before
  endResetModel();
  // A batch in which every analysis was refused is no edit.
  if (!added.empty()) finish_edit();
  return refusals;
}

// Throws when the id is gone, for instance after its analysis was removed. Resetting the outcome
// makes the next display compute the new texts. The mark keeps a background outcome made from the
// old texts from overwriting it.
void StudyModel::set_texts(AnalysisId id, std::vector<documents::ControlText> controls) {
  const auto found = index_of_id_.find(id);
  if (found == index_of_id_.end()) refuse(QStringLiteral("L'analisi non è più nello studio."));
  study_.analyses[found->second].controls = std::move(controls);
  outcomes_[found->second].reset();
  if (background_ != nullptr) edited_meanwhile_[found->second] = 1;
  const QModelIndex cell = cell_of(id);
  emit dataChanged(cell, cell);
  finish_edit();
}

// Every analysis of the old facility takes the new name. rebuild then rekeys row_of_facility_, and
// the row keeps its place because the analyses keep their order.
void StudyModel::rename_facility(int row, const std::string& name) {
  const std::string old_name = rows_.at(static_cast<std::size_t>(row)).facility;
  if (name == old_name) return;
  if (row_of_facility_.count(name) != 0) refuse(QStringLiteral("La struttura %1 esiste già.").arg(quoted(name)));
  for (documents::Analysis& analysis : study_.analyses) {
    if (analysis.facility == old_name) analysis.facility = name;
  }
  rebuild();
  emit headerDataChanged(Qt::Vertical, row, row);
  finish_edit();
}

// The copy keeps the facility and the texts. add_analysis refuses it when the facility already has
// an analysis in that scenario, adds the scenario when it is new, and gives the copy its own id.
AnalysisId StudyModel::duplicate(const QModelIndex& cell, const std::string& scenario) {
  const std::optional<std::size_t> index = index_at(cell);
  if (!index) refuse(QStringLiteral("La cella scelta non ha un'analisi da duplicare."));
  documents::Analysis copy = study_.analyses[*index];
  copy.scenario = scenario;
  return add_analysis(std::move(copy));
}

void StudyModel::remove_analysis(const QModelIndex& cell) {
  const std::optional<std::size_t> index = index_at(cell);
  if (!index) refuse(QStringLiteral("La cella scelta non ha un'analisi da rimuovere."));
  const Row& row = rows_[static_cast<std::size_t>(cell.row())];
  // When this is the row's only analysis, the row vanishes in rebuild and is announced as a row
  // removal. Otherwise only the cell empties.
  const bool last_of_facility =
      std::count_if(row.cells.begin(), row.cells.end(), [](const auto& held) { return held.has_value(); }) == 1;
  const AnalysisId removed = ids_[*index];
  // Removal shifts positions, so the background stops before anything is erased.
  stop_recomputing();
  if (last_of_facility) beginRemoveRows({}, cell.row(), cell.row());
  erase_analyses([removed, this](std::size_t at) { return ids_[at] == removed; });
  rebuild();
  if (last_of_facility) {
    endRemoveRows();
  } else {
    emit dataChanged(cell, cell);
  }
  finish_edit();
  // Emitted after the edit, so a holder of the id learns its analysis has left.
  emit analyses_dropped({removed});
}

// Every analysis of the facility goes, and with them its row.
void StudyModel::remove_facility(int row) {
  const std::string facility = rows_.at(static_cast<std::size_t>(row)).facility;
  stop_recomputing();
  beginRemoveRows({}, row, row);
  const std::vector<AnalysisId> removed =
      erase_analyses([&](std::size_t at) { return study_.analyses[at].facility == facility; });
  rebuild();
  endRemoveRows();
  finish_edit();
  emit analyses_dropped(removed);
}

// Moves out of range or onto the same row are ignored without a refusal. beginMoveRows takes the
// row the moved one will precede, counted before the move: moving row 0 down to 2 passes 3, and
// moving 2 up to 0 passes 0.
void StudyModel::move_facility(int row, int to) {
  const int rows = rowCount();
  if (row < 0 || row >= rows || to < 0 || to >= rows || row == to) return;
  if (!beginMoveRows({}, row, row, {}, to > row ? to + 1 : to)) return;
  stop_recomputing();
  // A facility's place is that of its first analysis: the analyses go row by row in the new order,
  // each facility's in the order they had.
  std::vector<int> order(static_cast<std::size_t>(rows));
  for (int at = 0; at < rows; ++at) order[static_cast<std::size_t>(at)] = at;
  // With three rows and row 0 moving to 2: [0,1,2] becomes [1,2], then [1,2,0].
  order.erase(order.begin() + row);
  order.insert(order.begin() + to, row);
  // Analysis positions are grouped by their current row, keeping their order.
  std::vector<std::vector<std::size_t>> of_row(static_cast<std::size_t>(rows));
  for (std::size_t index = 0; index < study_.analyses.size(); ++index) {
    of_row[static_cast<std::size_t>(row_of_facility_.at(study_.analyses[index].facility))].push_back(index);
  }
  std::vector<documents::Analysis> analyses;
  std::vector<AnalysisId> ids;
  std::vector<std::optional<documents::AnalysisOutcome>> outcomes;
  analyses.reserve(study_.analyses.size());
  ids.reserve(ids_.size());
  outcomes.reserve(outcomes_.size());
  // Identities and outcomes travel with their analysis, so ids survive and computed cells are not
  // computed again.
  for (const int moved : order) {
    for (const std::size_t index : of_row[static_cast<std::size_t>(moved)]) {
      analyses.push_back(std::move(study_.analyses[index]));
      ids.push_back(ids_[index]);
      outcomes.push_back(std::move(outcomes_[index]));
    }
  }
  study_.analyses = std::move(analyses);
  ids_ = std::move(ids);
  outcomes_ = std::move(outcomes);
  rebuild();
  endMoveRows();
  finish_edit();
}

// The name must be new. The column is appended at the end.
void StudyModel::add_scenario(const std::string& name) {
  if (scenario_column(name) >= 0) refuse(QStringLiteral("Lo scenario %1 esiste già.").arg(quoted(name)));
  const int column = columnCount();
  beginInsertColumns({}, column, column);
  study_.scenarios.push_back(name);
  rebuild();
  endInsertColumns();
  finish_edit();
}

// No rebuild is needed: cells are indexed by column position, which stays, and the facility keys
// are unchanged.
void StudyModel::rename_scenario(int column, const std::string& name) {
  const std::string old_name = study_.scenarios.at(static_cast<std::size_t>(column));
  if (name == old_name) return;
  if (scenario_column(name) >= 0) refuse(QStringLiteral("Lo scenario %1 esiste già.").arg(quoted(name)));
  for (documents::Analysis& analysis : study_.analyses) {
    if (analysis.scenario == old_name) analysis.scenario = name;
  }
  study_.scenarios[static_cast<std::size_t>(column)] = name;
  emit headerDataChanged(Qt::Horizontal, column, column);
  finish_edit();
}

// A study with one scenario refuses before anything changes. A reset is used because columns go
// and rows may go with them.
void StudyModel::remove_scenario(int column) {
  if (columnCount() <= 1) refuse(QStringLiteral("Lo studio deve avere almeno uno scenario."));
  const std::string scenario = study_.scenarios.at(static_cast<std::size_t>(column));
  // Facilities analysed only in that scenario leave the table with it.
  stop_recomputing();
  beginResetModel();
  const std::vector<AnalysisId> removed =
      erase_analyses([&](std::size_t at) { return study_.analyses[at].scenario == scenario; });
  study_.scenarios.erase(study_.scenarios.begin() + column);
  rebuild();
  endResetModel();
  finish_edit();
  if (!removed.empty()) emit analyses_dropped(removed);
}

template <typename Predicate>
std::vector<AnalysisId> StudyModel::erase_analyses(Predicate drop) {
  std::vector<AnalysisId> removed;
  std::size_t kept = 0;
  for (std::size_t at = 0; at < study_.analyses.size(); ++at) {
    if (drop(at)) {
      removed.push_back(ids_[at]);
      continue;
    }
    if (kept != at) {
      study_.analyses[kept] = std::move(study_.analyses[at]);
      ids_[kept] = ids_[at];
      outcomes_[kept] = std::move(outcomes_[at]);
    }
    ++kept;
  }
  study_.analyses.resize(kept);
  ids_.resize(kept);
  outcomes_.resize(kept);
  return removed;
}

// Linear search; -1 when the study has no scenario of that name.
int StudyModel::scenario_column(const std::string& name) const {
  const auto found = std::find(study_.scenarios.begin(), study_.scenarios.end(), name);
  return found == study_.scenarios.end() ? -1 : static_cast<int>(found - study_.scenarios.begin());
}

// Rows follow each facility's first analysis, so the order of study_.analyses decides the row
// order. Cells hold positions into study_.analyses, and each edit that moves positions, renames
// facilities or changes the scenarios runs this afterwards.
void StudyModel::rebuild() {
  rows_.clear();
  row_of_facility_.clear();
  index_of_id_.clear();
  const std::size_t scenarios = study_.scenarios.size();
  for (std::size_t index = 0; index < study_.analyses.size(); ++index) {
    const documents::Analysis& analysis = study_.analyses[index];
    const int column = scenario_column(analysis.scenario);
    if (column < 0) continue;  // a study read from a file lists every scenario it uses
    const auto [row, added] = row_of_facility_.try_emplace(analysis.facility, static_cast<int>(rows_.size()));
    // A new row starts with one empty cell per scenario.
    if (added) rows_.push_back({analysis.facility, std::vector<std::optional<std::size_t>>(scenarios)});
    rows_[static_cast<std::size_t>(row->second)].cells[static_cast<std::size_t>(column)] = index;
    index_of_id_.emplace(ids_[index], index);
  }
}

// Each successful edit of the study ends here. Computing cells never does.
void StudyModel::finish_edit() { emit edited(); }

}  // namespace vialtra
