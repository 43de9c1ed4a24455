// A window's results area: the report's lines in a plain-text editor the user can also edit.
#include "report_area.hpp"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "window_style.hpp"

namespace vialtra {
namespace {

// One display frame: repainting more often shows nothing more and costs most of a long run.
constexpr qint64 kFrameMilliseconds = 16;

}  // namespace

ReportArea::~ReportArea() { set_holding(false); }

void ReportArea::clear() { editor_.clear(); }

void ReportArea::set_holding(bool holding) {
  if (holding == holding_) return;
  holding_ = holding;
  // The text is what costs to repaint; the scroll bars go on showing where the report stands.
  editor_.viewport()->setUpdatesEnabled(!holding);
}

// The first block shows at once; later ones within the same frame wait for the next.
void ReportArea::pace_repaints() {
  if (since_shown_.isValid() && since_shown_.elapsed() < kFrameMilliseconds) {
    set_holding(true);
    return;
  }
  set_holding(false);
  since_shown_.start();
}

void ReportArea::append(std::span<const std::string> lines) {
  if (lines.empty()) return;
  QString block;
  for (const std::string& line : lines) {
    if (!block.isEmpty() || &line != &lines.front()) block += QLatin1Char('\n');
    block += QString::fromStdString(line);
  }
  // An area holding nothing takes the first line in its first paragraph; otherwise
  // the block starts a new paragraph. An area whose only line is empty holds one line.
  QTextDocument& document = *editor_.document();
  const bool holds_nothing = document.isEmpty() && !editor_.property("holds_lines").toBool();
  QTextCursor cursor(&document);
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(holds_nothing ? block : QLatin1Char('\n') + block);
  editor_.setProperty("holds_lines", true);
  editor_.verticalScrollBar()->setValue(editor_.verticalScrollBar()->maximum());
  pace_repaints();
}

QPlainTextEdit* make_results_area(QWidget& parent, const char* object_name, qreal tab_stop) {
  auto* editor = new QPlainTextEdit(&parent);
  editor->setObjectName(QString::fromLatin1(object_name));
  editor->setLineWrapMode(QPlainTextEdit::NoWrap);
  // A proportional font keeps the 58-character banners inside the narrow results area;
  // the tab stops line the columns up.
  editor->setFont(pixel_font(13));
  editor->setTabStopDistance(tab_stop);
  // The user's own edits count as content, so a later append starts a new line.
  QObject::connect(editor, &QPlainTextEdit::textChanged, editor, [editor] {
    if (editor->document()->isEmpty()) editor->setProperty("holds_lines", false);
  });
  return editor;
}

ReportLines report_lines(const QPlainTextEdit& editor) {
  ReportLines lines;
  if (editor.document()->isEmpty() && !editor.property("holds_lines").toBool()) return lines;
  for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
    lines.push_back(block.text().toStdString());
  }
  return lines;
}

}  // namespace vialtra
