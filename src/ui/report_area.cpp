// A window's results area: the report's lines in a plain-text editor the user can also edit.
#include "report_area.hpp"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <optional>
#include <vector>

#include "window_style.hpp"

namespace vialtra {
namespace {

// One display frame: showing text more often shows nothing more, and repainting after
// every block costs most of a long run.
constexpr int kFrameMilliseconds = 16;

// The blocks appended to an area but not shown yet. It belongs to the area, so that
// every ReportArea writing there keeps the order of the lines.
class PendingBlocks final : public QObject {
 public:
  explicit PendingBlocks(QPlainTextEdit& editor) : QObject(&editor), editor_(editor) {
    setObjectName(QStringLiteral("pending_report_blocks"));
    frame_end_.setSingleShot(true);
    connect(&frame_end_, &QTimer::timeout, this, &PendingBlocks::show);
  }

  void add(const QString& block) {
    if (waiting_) text_ += QLatin1Char('\n');
    text_ += block;
    if (bound_) waiting_sizes_.push_back(static_cast<int>(block.count(QLatin1Char('\n'))) + 1);
    waiting_ = true;
    const qint64 shown_ago = since_shown_.isValid() ? since_shown_.elapsed() : kFrameMilliseconds;
    if (shown_ago >= kFrameMilliseconds) return show();
    // Should no further block come, the waiting ones show when the frame ends.
    if (!frame_end_.isActive()) frame_end_.start(static_cast<int>(kFrameMilliseconds - shown_ago));
  }

  // Inserts the waiting blocks in one edit at the end and scrolls to them.
  void show() {
    frame_end_.stop();
    if (!waiting_) return;
    since_shown_.start();
    // An area holding nothing takes the first line in its first paragraph; otherwise the
    // blocks start a new paragraph. An area whose only line is empty holds one line.
    QTextDocument& document = *editor_.document();
    const bool holds_nothing = document.isEmpty() && !editor_.property("holds_lines").toBool();
    int block_start = holds_nothing ? 0 : document.blockCount();
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(holds_nothing ? text_ : QLatin1Char('\n') + text_);
    editor_.setProperty("holds_lines", true);
    for (const int size : waiting_sizes_) {
      block_starts_.push_back(block_start);
      block_start += size;
    }
    waiting_sizes_.clear();
    trim();
    editor_.verticalScrollBar()->setValue(editor_.verticalScrollBar()->maximum());
    text_.clear();
    waiting_ = false;
  }

  void drop() {
    frame_end_.stop();
    text_.clear();
    waiting_ = false;
    waiting_sizes_.clear();
    block_starts_.clear();
    omitted_ = 0;
    marker_at_ = -1;
  }

  void set_bound(AreaBound bound) { bound_ = bound; }

 private:
  // Within the bound, the lines between the first and the latest give way to one line that
  // counts them. The cut falls between appended blocks where it can, so that the blocks on
  // either side of it stay whole.
  void trim() {
    if (!bound_) return;
    QTextDocument& document = *editor_.document();
    const int count = document.blockCount();
    if (count <= bound_->first_lines + 1 + bound_->last_lines) return;
    const bool marked = marker_at_ >= 0;
    const int first_dropped = marked ? marker_at_ : last_block_start_up_to(bound_->first_lines);
    const int first_kept = first_block_start_from(count - bound_->last_lines);
    if (first_kept <= first_dropped + (marked ? 1 : 0)) return;
    omitted_ += first_kept - first_dropped - (marked ? 1 : 0);
    QTextCursor cursor(document.findBlockByNumber(first_dropped));
    cursor.setPosition(document.findBlockByNumber(first_kept).position(), QTextCursor::KeepAnchor);
    cursor.insertText(QStringLiteral("[... %1 righe omesse ...]\n").arg(omitted_));
    marker_at_ = first_dropped;
    // The blocks kept after the marker moved up; those before it are needed no more.
    std::erase_if(block_starts_, [&](int start) { return start < first_kept; });
    for (int& start : block_starts_) start -= first_kept - first_dropped - 1;
  }

  // The start of the last block that begins after the first line and at most at `line`; `line` when none does.
  int last_block_start_up_to(int line) const {
    int found = line;
    for (const int start : block_starts_) {
      if (start > 0 && start <= line) found = start;
    }
    return found;
  }

  // The start of the first block that begins at `line` or later; `line` when none does.
  int first_block_start_from(int line) const {
    for (const int start : block_starts_) {
      if (start >= line) return start;
    }
    return line;
  }

  QPlainTextEdit& editor_;
  QString text_;
  bool waiting_ = false;  // a block of one empty line leaves the text empty
  QElapsedTimer since_shown_;
  QTimer frame_end_;
  // Kept for a bounded area only: where its blocks begin, and the sizes of those waiting.
  std::optional<AreaBound> bound_;
  std::vector<int> waiting_sizes_;
  std::vector<int> block_starts_;
  qint64 omitted_ = 0;  // lines left out since the area was last cleared
  int marker_at_ = -1;  // the line that counts them, once there is one
};

PendingBlocks& pending_blocks(const QPlainTextEdit& editor) {
  auto* pending = editor.findChild<PendingBlocks*>(QStringLiteral("pending_report_blocks"), Qt::FindDirectChildrenOnly);
  if (pending != nullptr) return *pending;
  // The area is const only to its readers; the waiting blocks are part of its content.
  return *new PendingBlocks(const_cast<QPlainTextEdit&>(editor));
}

}  // namespace

ReportArea::~ReportArea() { pending_blocks(editor_).show(); }

void ReportArea::clear() {
  pending_blocks(editor_).drop();
  editor_.clear();
}

void ReportArea::append(std::span<const std::string> lines) {
  if (lines.empty()) return;
  QString block;
  for (const std::string& line : lines) {
    if (&line != &lines.front()) block += QLatin1Char('\n');
    block += QString::fromStdString(line);
  }
  pending_blocks(editor_).add(block);
}

void bound_results_area(QPlainTextEdit& editor, AreaBound bound) {
  editor.setUndoRedoEnabled(false);
  pending_blocks(editor).set_bound(bound);
}

QPlainTextEdit* make_results_area(QWidget& parent, const char* object_name, qreal tab_stop) {
  auto* editor = new QPlainTextEdit(&parent);
  editor->setObjectName(QString::fromLatin1(object_name));
  editor->setLineWrapMode(QPlainTextEdit::NoWrap);
  // A proportional font keeps the 58-character banners inside the narrow results area;
  // the tab stops line the columns up.
  editor->setFont(pixel_font(13));
  editor->setTabStopDistance(tab_stop);
  editor->setTabChangesFocus(true);  // Tab moves on; the report's tabs are the program's to write
  // The user's own edits count as content, so a later append starts a new line.
  QObject::connect(editor, &QPlainTextEdit::textChanged, editor, [editor] {
    if (editor->document()->isEmpty()) editor->setProperty("holds_lines", false);
  });
  return editor;
}

ReportLines report_lines(const QPlainTextEdit& editor) {
  pending_blocks(editor).show();
  ReportLines lines;
  if (editor.document()->isEmpty() && !editor.property("holds_lines").toBool()) return lines;
  for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
    lines.push_back(block.text().toStdString());
  }
  return lines;
}

}  // namespace vialtra
