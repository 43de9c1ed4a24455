// The study window: the summary table of the open study, and the commands that edit it.
#pragma once

#include <QWidget>

#include <functional>

#include "study_model.hpp"

class QLabel;
class QTableView;

namespace vialtra {

class RecentFiles;
class Services;
class StudyCommands;
class StudyDocument;

class StudyWindow final : public QWidget {
  Q_OBJECT

 public:
  /// `open_file` opens a recent file where it belongs.
  StudyWindow(StudyDocument& document, Services& services, RecentFiles& recent,
              std::function<void(const QString& path, QWidget* from)> open_file, QWidget* parent = nullptr);

  QTableView* table() const { return table_; }
  /// Exports, printing and the import of cases.
  StudyCommands& commands() const { return *commands_; }

  // The commands of the menus, on the current cell: each asks what it needs, and a refusal says why
  // in a message box, changing nothing.
  void add_facility();
  void rename_facility();
  void duplicate_analysis();
  void remove_analysis();
  void remove_facility();
  void move_facility_up();
  void move_facility_down();
  void add_scenario();
  void rename_scenario();
  void remove_scenario();
  void rename_study();
  void open_analysis();
  void recompute_all();

 signals:
  /// The analysis is to be opened in its calculator's window.
  void open_analysis_requested(AnalysisId id);

 private:
  void build_menus(RecentFiles& recent, const std::function<void(const QString&, QWidget*)>& open_file);
  void show_title();
  /// Runs an edit; a refusal goes to the message box.
  void edit(const std::function<void()>& change);
  /// The current cell; none (after saying so) when there is none.
  bool has_current_cell();
  void move_facility(int by);
  void select(const QModelIndex& cell);
  std::optional<QString> ask_name(const QString& title, const QString& label, const QString& proposed);

  StudyDocument& document_;
  Services& services_;
  QTableView* table_ = nullptr;
  QLabel* empty_hint_ = nullptr;
  StudyCommands* commands_ = nullptr;
};

}  // namespace vialtra
