// The study open in the program: its table, its file, and the commands that open and save it.
#pragma once

#include "document.hpp"
#include "services.hpp"
#include "study_model.hpp"

namespace vialtra {

class RecentFiles;

/// There is one study at a time. It lives as long as the program, whether its window was ever
/// shown or not, so that any calculator window can add its analysis to it.
class StudyDocument final : public Document {
  Q_OBJECT

 public:
  StudyDocument(Services& services, RecentFiles& recent, QObject* parent = nullptr);

  StudyModel& model() { return model_; }
  const StudyModel& model() const { return model_; }

  QString display_name() const override;
  /// "Studio «NAME»": the study window's title after the file.
  QString title() const;

  /// "Nuovo studio": after the question, an empty study "Nuovo studio" with the scenario "Stato di fatto".
  void new_study(QWidget* parent);
  /// "Apri...": asks for a study file and takes it, whatever it holds.
  void open(QWidget* parent);
  /// @brief Reads the file and takes its study after the question; a file that cannot be read is
  /// refused with the reason in the error box and nothing changes. False when nothing changed.
  bool open_file(const QString& path, QWidget* parent);
  /// @brief Takes a study already read from `path`, after the question; false when the user kept the
  /// current one.
  bool take(const QString& path, documents::Study study, QWidget* parent);
  bool save(QWidget* parent) override;
  /// "Salva con nome...": asks for a file and writes the study there; false when nothing was written.
  bool save_as(QWidget* parent);

 private:
  bool write_to(const QString& path, QWidget* parent);

  RecentFiles& recent_;
  StudyModel model_;
};

/// The dialogs' description of study files, "Studio Vialtra (*.vialtra)".
FileFilter study_file_filter();

/// The file's path as the operating system takes it.
std::string local_path(const QString& file_name);

}  // namespace vialtra
