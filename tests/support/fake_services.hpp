// Services for window tests: records every call and answers from a script, never blocks.
#pragma once

#include <QBuffer>
#include <QPdfWriter>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <vector>

#include "recording_feedback.hpp"
#include "services.hpp"

namespace vialtra::testing {

class FakeServices final : public RecordingFeedbackOf<Services> {
 public:
  void error_box(const QString& text) override { errors.push_back(text); }
  QString open_file_name(QWidget*, const FileFilter& filter) override {
    dialog_filters.push_back(filter.description + QLatin1Char('|') + filter.pattern);
    return next_answer();
  }
  QString save_file_name(QWidget*, const FileFilter& filter, const QString& proposed_name) override {
    dialog_filters.push_back(filter.description + QLatin1Char('|') + filter.pattern);
    proposed_names.push_back(proposed_name);
    dialog_titles.push_back(filter.title);
    return next_answer();
  }
  void open_url(const QUrl& address) override { urls.push_back(address); }
  /// Prints at once, as if the preview's print button were pressed, onto a PDF kept in `printed`.
  void print(QWidget*, const QString& title, const std::function<void(QPagedPaintDevice&)>& paint) override {
    print_titles.push_back(title);
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
      QPdfWriter printer(&buffer);
      paint(printer);
    }
    printed.push_back(pdf);
  }
  void copy_to_clipboard(const QString& html, const QString& text) override {
    clipboard_html = html;
    clipboard_text = text;
  }
  UnsavedChoice ask_unsaved_changes(QWidget*, const QString& document) override {
    unsaved_questions.push_back(document);
    return next_of(unsaved_answers, UnsavedChoice::Cancel);
  }
  std::optional<QString> ask_text(QWidget*, const QString&, const QString& label, const QString& proposed) override {
    text_questions.push_back(label + QLatin1Char('|') + proposed);
    return next_text();
  }
  std::optional<QString> ask_item(QWidget*, const QString&, const QString& label, const QStringList& items,
                                  bool editable) override {
    text_questions.push_back(label + QLatin1Char('|') + items.join(QLatin1Char(',')) + (editable ? "|+" : ""));
    return next_text();
  }

  /// Forgets every recorded call.
  void reset() { *this = FakeServices(); }

  QStringList errors;
  QStringList dialog_filters;
  QStringList proposed_names;
  QStringList dialog_titles;  ///< of the save dialogs
  std::vector<QUrl> urls;
  QStringList print_titles;
  std::vector<QByteArray> printed;  ///< each print as a PDF file's bytes
  QString clipboard_html;
  QString clipboard_text;
  std::deque<QString> file_answers;           ///< answers of the file dialogs, in order; empty means cancelled
  QStringList unsaved_questions;              ///< the documents asked about
  std::deque<UnsavedChoice> unsaved_answers;  ///< in order; none left means Cancel
  QStringList text_questions;        ///< "label|proposed" of each text, "label|items" of each choice ("|+": editable)
  std::deque<QString> text_answers;  ///< of the text and choice questions, in order; a null text or none left cancels

 private:
  template <typename Answer>
  static Answer next_of(std::deque<Answer>& answers, Answer otherwise) {
    if (answers.empty()) return otherwise;
    Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::optional<QString> next_text() {
    const QString answer = next_of(text_answers, QString());
    if (answer.isNull()) return std::nullopt;
    return answer;
  }
  QString next_answer() {
    if (file_answers.empty()) return {};
    QString answer = file_answers.front();
    file_answers.pop_front();
    return answer;
  }
};

}  // namespace vialtra::testing
