// A calculator window's analysis as a document: new, open, save, save as, add to the study, recent
// files, the modified marker and the question before changes are lost.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "analysis_controls.hpp"
#include "document.hpp"
#include "study_model.hpp"

class QAction;

namespace vialtra {

class RecentFiles;
class StudyDocument;
class WindowMenuBar;

/// What every analysis document shares with the rest of the program.
struct DocumentContext {
  Services& services;
  RecentFiles& recent;
  StudyDocument& study;
  /// Opens a file in the window it belongs to (an analysis in its calculator's, a study in the study
  /// window, an intersection file in the editor), coming from the window `from`.
  std::function<void(const QString& path, QWidget* from)> open_file;
};

/// The analysis lives nowhere yet (a new one), in a file (a study file holding this one analysis, or the
/// editor's intersection file), or in the open study, where its window's changes go after each
/// calculation and when the window closes. Closing a calculator window only hides it, so nothing is
/// lost then; the question comes before New, Open and the end of the program.
class AnalysisDocument final : public Document {
  Q_OBJECT

 public:
  /// Adds the File menu's commands to the window's bar.
  AnalysisDocument(QWidget& window, std::unique_ptr<AnalysisControls> controls, DocumentContext& context,
                   WindowMenuBar& bar);
  ~AnalysisDocument() override;

  QString display_name() const override;

  /// "Nuova analisi": the initial texts, after the question (or after the texts went to the study).
  void new_analysis();
  /// "Apri...": asks for a file and opens it where it belongs.
  void open();
  /// "Salva": to the file, the study, or, for a new analysis, to a file asked for.
  bool save(QWidget* parent) override;
  /// "Salva con nome...": asks for a file and keeps the analysis there from now on.
  bool save_as();
  /// "Aggiungi allo studio": a copy of the analysis joins the study, under a facility and a scenario asked for.
  void add_to_study();

  /// @brief Takes the study file's one analysis (of this window's calculator) after the question;
  /// false when the user kept the current one.
  bool take_file(const QString& path, const documents::Study& study);
  /// @brief Takes a file of the window's own kind (an intersection file): read whole first, so a file
  /// that cannot be read changes nothing (its error goes to the error box). False when nothing changed.
  bool open_own_file(const QString& path);
  /// How the window's own command ("Apri rete", "Salva rete") dealt with a file of its own kind.
  enum class OwnFile { Opened, Saved };
  /// After the window's own command opened or saved a file of its own kind: the analysis is that file's.
  void took_own_file(const QString& path, OwnFile how);
  /// @brief Holds the study's analysis: its texts come into the window and its changes go back.
  /// False when the user kept the current analysis.
  bool hold_study_analysis(AnalysisId id);
  /// The study analysis held; none for one that lives in a file or nowhere.
  std::optional<AnalysisId> held_study_analysis() const { return held_; }
  /// Sends the window's texts to the study analysis it holds, if they changed.
  void send_to_study();

  AnalysisControls& controls() { return *controls_; }

  /// The facility and scenario the analysis has in the study it holds or in its file; none for a new one.
  const documents::Analysis* named_analysis() const;

 private:
  void add_actions(WindowMenuBar& bar);
  void watch_changes(QWidget& controls_widget);
  void check_modified();
  /// Puts the analysis into the controls as the texts now saved, the results emptied.
  void load(const documents::Analysis& analysis);
  bool write_to(const QString& path);
  /// Before another analysis comes in: the texts go to the study, or the question.
  bool make_room();
  void let_go_of_study();
  void show_title();
  const std::vector<documents::ControlText>& saved_texts();

  QWidget& window_;
  std::unique_ptr<AnalysisControls> controls_;
  DocumentContext& context_;
  QString base_title_;
  /// The study of the file (its name, scenarios, and this analysis's facility and scenario), kept for saving.
  documents::Study study_;
  std::optional<AnalysisId> held_;
  /// The texts as last opened or saved; computed from the declared initial texts when first needed.
  std::optional<std::vector<documents::ControlText>> saved_;
  bool loading_ = false;
};

/// The window's analysis document; null for a window without one.
AnalysisDocument* analysis_document_of(const QWidget& window);

}  // namespace vialtra
