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
  std::deque<QString> file_answers;  ///< answers of the file dialogs, in order; empty means cancelled

 private:
  QString next_answer() {
    if (file_answers.empty()) return {};
    QString answer = file_answers.front();
    file_answers.pop_front();
    return answer;
  }
};

}  // namespace vialtra::testing
