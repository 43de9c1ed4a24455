// A calculator window's analysis as a document: new, open, save, save as, add to the study, recent
// files, the modified marker and the question before changes are lost.
#include "window_document.hpp"

#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QWidget>

#include "deferred_controls.hpp"
#include "error_text.hpp"
#include "handler_guard.hpp"
#include "qt_text.hpp"
#include "recent_files.hpp"
#include "study_document.hpp"
#include "study_file.hpp"
#include "window_menu_bar.hpp"

namespace vialtra {
namespace {

// Sends the texts to the study when the window closes (it only hides, keeping them).
class SendOnHide final : public QObject {
 public:
  // SendOnHide takes the document as its QObject parent, so the filter is deleted together with
  // the document.
  explicit SendOnHide(AnalysisDocument& document) : QObject(&document), document_(document) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) document_.send_to_study();
    // Returning false lets the hide event reach the window as usual; the filter only watches for
    // it.
    return false;
  }

 private:
  AnalysisDocument& document_;
};

}  // namespace

AnalysisDocument::AnalysisDocument(QWidget& window, std::unique_ptr<AnalysisControls> controls,
                                   DocumentContext& context, WindowMenuBar& bar)
    : Document(context.services, &window),
      window_(window),
      controls_(std::move(controls)),
      context_(context),
      base_title_(window.windowTitle()) {
  // The File menu's actions go on the bar first; change watching starts only once the window's
  // controls exist.
  add_actions(bar);
  // A window's controls are built as it first shows: they are watched from then on.
  when_controls_built(window_, *this, [this] { watch_changes(controls_->controls_widget()); });
  window_.installEventFilter(new SendOnHide(*this));
  connect(this, &Document::state_changed, this, &AnalysisDocument::show_title);
  // When the study drops analyses and the held one is among them, the window detaches from the
  // study. Resetting saved_ makes saved_texts fall back to the calculator's initial texts, so
  // check_modified marks the window modified unless its texts equal those initial ones.
  connect(&context_.study.model(), &StudyModel::analyses_dropped, this, [this](const std::vector<AnalysisId>& ids) {
    if (!held_ || std::find(ids.begin(), ids.end(), *held_) == ids.end()) return;
    // The texts stay in the window as a new analysis, saved nowhere.
    held_.reset();
    study_ = {};
    saved_.reset();
    set_file_path({});
    check_modified();
    show_title();
  });
  show_title();
}

AnalysisDocument::~AnalysisDocument() = default;

void AnalysisDocument::add_actions(WindowMenuBar& bar) {
  // Builds one File-menu action; QKeySequence::UnknownKey means the action gets no shortcut.
  const auto add = [&](FileGroup group, const char* name, const char* text, QKeySequence::StandardKey key,
                       std::function<void()> command) {
    auto* action = new QAction(QString::fromUtf8(text), &window_);
    action->setObjectName(QString::fromLatin1(name));
    if (key != QKeySequence::UnknownKey) action->setShortcuts(key);
    bar.add_to_file(group, action);
    connect_guarded(action, &QAction::triggered, this, context_.services, std::move(command));
  };
  add(FileGroup::Open, "Nuova_analisi", "&Nuova analisi", QKeySequence::New, [this] { new_analysis(); });
  add(FileGroup::Open, "Apri", "&Apri…", QKeySequence::Open, [this] { open(); });
  QMenu* recent = bar.add_submenu_to_file(FileGroup::Open, QStringLiteral("File &recenti"));
  recent->setObjectName(QStringLiteral("File_recenti"));
  // A recent path goes through context_.open_file, so the file opens in whichever window it
  // belongs to, not necessarily this one.
  context_.recent.follow_in(*recent, [this](const QString& path) {
    run_guarded(context_.services, [this, path] { context_.open_file(path, &window_); });
  });
  add(FileGroup::Save, "Salva", "&Salva", QKeySequence::Save, [this] { save(&window_); });
  add(FileGroup::Save, "Salva_con_nome", "Salva con &nome…", QKeySequence::SaveAs, [this] { save_as(); });
  add(FileGroup::Save, "Aggiungi_allo_studio", "Aggiungi allo s&tudio", QKeySequence::UnknownKey,
      [this] { add_to_study(); });
  add(FileGroup::Window, "Chiudi", "&Chiudi", QKeySequence::Close, [this] { window_.close(); });
}

// Every editable kind of control re-runs check_modified. Because that compares the whole list of
// texts, typing a field back to its saved value clears the modified mark again.
void AnalysisDocument::watch_changes(QWidget& controls_widget) {
  const auto changed = [this] { check_modified(); };
  for (auto* field : controls_widget.findChildren<QLineEdit*>()) connect(field, &QLineEdit::textChanged, this, changed);
  for (auto* box : controls_widget.findChildren<QComboBox*>()) {
    connect(box, &QComboBox::currentIndexChanged, this, changed);
  }
  for (auto* button : controls_widget.findChildren<QAbstractButton*>()) {
    if (button->isCheckable()) connect(button, &QAbstractButton::toggled, this, changed);
  }
  for (auto* table : controls_widget.findChildren<QTableWidget*>()) {
    connect(table, &QTableWidget::itemChanged, this, changed);
  }
}

void AnalysisDocument::check_modified() {
  // While load fills the controls, each filled field fires the watched signals; comparing then
  // against the old saved_ would give a wrong modified mark.
  if (loading_) return;
  set_modified(controls_->texts() != saved_texts());
}

const std::vector<documents::ControlText>& AnalysisDocument::saved_texts() {
  // Only the controls of the initial analysis are used, so its facility and scenario are left
  // empty.
  if (!saved_) saved_ = initial_analysis(controls_->calculator(), "", "").controls;
  return *saved_;
}

QString AnalysisDocument::display_name() const {
  // A held analysis shows as "facility (scenario)", e.g. facility "A1" and scenario "Base" give
  // "A1 (Base)". If the id is no longer in the model, the file name or the base title is used
  // instead.
  if (held_) {
    if (const documents::Analysis* held = context_.study.model().analysis(*held_)) {
      return QStringLiteral("%1 (%2)").arg(QString::fromStdString(held->facility),
                                           QString::fromStdString(held->scenario));
    }
  }
  return file_path().isEmpty() ? base_title_ : QFileInfo(file_path()).fileName();
}

const documents::Analysis* AnalysisDocument::named_analysis() const {
  // A held study analysis comes first; otherwise the file's first analysis is used, and null when
  // study_ is empty, as for a new analysis.
  if (held_) return context_.study.model().analysis(*held_);
  return study_.analyses.empty() ? nullptr : &study_.analyses.front();
}

void AnalysisDocument::show_title() {
  // Only a held analysis puts its name before the base title, joined by an en dash.
  show_document_title(window_, *this, held_ ? display_name() + QStringLiteral(" – ") + base_title_ : base_title_);
}

void AnalysisDocument::load(const documents::Analysis& analysis) {
  loading_ = true;
  // The guard clears loading_ on every way out of load, including an exception thrown by put.
  struct EndLoading {
    bool& loading;
    ~EndLoading() { loading = false; }
  } end_loading{loading_};
  controls_->put(analysis);
  controls_->clear_results();
  // saved_ is read back from the controls rather than taken from analysis.controls, so later
  // comparisons use the same form that texts() produces.
  saved_ = controls_->texts();
  set_modified(false);
  show_title();
}

bool AnalysisDocument::make_room() {
  // A held analysis loses nothing: its texts go to the study and no question is asked, so this
  // branch always returns true.
  if (held_) {
    send_to_study();
    return true;
  }
  return may_discard_changes(&window_);
}

void AnalysisDocument::let_go_of_study() { held_.reset(); }

void AnalysisDocument::new_analysis() {
  if (!make_room()) return;
  let_go_of_study();
  study_ = {};
  set_file_path({});
  const Calculator& calculator = controls_->calculator();
  // A new analysis is named after the calculator's title and the first scenario.
  load(initial_analysis(calculator, calculator.title, documents::kFirstScenario));
}

void AnalysisDocument::open() {
  const QString path = context_.services.open_file_name(&window_, study_file_filter());
  if (!path.isEmpty()) context_.open_file(path, &window_);
}

bool AnalysisDocument::take_file(const QString& path, const documents::Study& study) {
  if (!make_room()) return false;
  let_go_of_study();
  study_ = study;
  set_file_path(path);
  // front() requires the study to hold at least one analysis.
  load(study_.analyses.front());
  context_.recent.add(path);
  return true;
}

bool AnalysisDocument::open_own_file(const QString& path) {
  documents::Analysis analysis;
  try {
    // The file is read before make_room, so an unreadable file asks nothing and leaves the
    // window's analysis untouched.
    analysis = controls_->read_own_file(path);
  } catch (const std::exception& error) {
    context_.services.error_box(QString::fromStdString(error_box_text(error.what())));
    // A failed path is dropped from the recent files only when the file no longer exists.
    if (!QFileInfo::exists(path)) context_.recent.remove(path);
    return false;
  }
  if (!make_room()) return false;
  let_go_of_study();
  study_ = documents::single_analysis_study(analysis);
  set_file_path(path);
  load(analysis);
  context_.recent.add(path);
  return true;
}

void AnalysisDocument::took_own_file(const QString& path, OwnFile how) {
  // Opening replaced the texts already: those the study held stay as they were sent last.
  if (how == OwnFile::Saved) send_to_study();
  let_go_of_study();
  const Calculator& calculator = controls_->calculator();
  // The current texts become the saved ones, and study_ is rebuilt under the calculator's title
  // and first scenario, so the window is unmodified afterwards.
  saved_ = controls_->texts();
  study_ =
      documents::single_analysis_study(analysis_of(calculator, calculator.title, documents::kFirstScenario, *saved_));
  set_file_path(path);
  set_modified(false);
  show_title();
  context_.recent.add(path);
}

bool AnalysisDocument::hold_study_analysis(AnalysisId id) {
  const documents::Analysis* analysis = context_.study.model().analysis(id);
  if (analysis == nullptr) return false;
  // Asking again for the held id returns true without reloading, so unsent edits are not
  // overwritten by the study's older copy.
  if (held_ == id) return true;  // the window's texts are the newest
  if (!make_room()) return false;
  const documents::Analysis held = *analysis;  // sending the texts above may have moved it
  held_ = id;
  study_ = {};
  set_file_path({});
  load(held);
  return true;
}

void AnalysisDocument::send_to_study() {
  if (!held_) return;
  std::vector<documents::ControlText> texts = controls_->texts();
  // Unchanged texts leave the model alone; otherwise, once they are sent, they become saved_ and
  // the window shows unmodified.
  if (texts == saved_texts()) return;
  context_.study.model().set_texts(*held_, texts);
  saved_ = std::move(texts);
  set_modified(false);
}

bool AnalysisDocument::save(QWidget* parent) {
  if (held_) {
    send_to_study();
    // For a held analysis, Save writes the whole open study through the study document.
    return context_.study.save(parent);
  }
  // An analysis that has no file yet goes through the Save As dialog.
  if (file_path().isEmpty()) return save_as();
  return write_to(file_path());
}

bool AnalysisDocument::save_as() {
  const Calculator& calculator = controls_->calculator();
  QString proposed = file_path();
  // Proposed name: the current file, else the held analysis's display name, else the calculator's
  // command text.
  if (proposed.isEmpty()) proposed = held_ ? display_name() : qt_text(calculator.command);
  const QString path = context_.services.save_file_name(&window_, study_file_filter(), proposed);
  // A cancelled dialog returns false and changes nothing, including the hold on the study.
  if (path.isEmpty()) return false;
  if (held_) {
    // From now on the analysis is the file's; the study keeps what it was last sent.
    const documents::Analysis* held = context_.study.model().analysis(*held_);
    // The controls are left empty here because write_to fills in the current texts.
    study_ = documents::single_analysis_study(analysis_of(calculator, held->facility, held->scenario, {}));
    let_go_of_study();
  }
  return write_to(path);
}

bool AnalysisDocument::write_to(const QString& path) {
  const Calculator& calculator = controls_->calculator();
  // The texts are captured before writing, so saved_ matches exactly what went to the file.
  std::vector<documents::ControlText> texts = controls_->texts();
  try {
    // Files of the window's own kind are written by the controls and leave study_ untouched; any
    // other path is saved as a study file whose first analysis carries the texts.
    if (controls_->is_own_file(path)) {
      controls_->write_own_file(path);
    } else {
      if (study_.analyses.empty()) {
        study_ =
            documents::single_analysis_study(analysis_of(calculator, calculator.title, documents::kFirstScenario, {}));
      }
      study_.analyses.front().controls = texts;
      documents::save_study(local_path(path), study_);
    }
  } catch (const std::exception& error) {
    // On failure the path, saved_ and modified mark stay as they were.
    context_.services.error_box(QString::fromStdString(error_box_text(error.what())));
    return false;
  }
  saved_ = std::move(texts);
  set_file_path(path);
  set_modified(false);
  show_title();
  context_.recent.add(path);
  return true;
}

void AnalysisDocument::add_to_study() {
  const Calculator& calculator = controls_->calculator();
  const QString title = QStringLiteral("Aggiungi allo studio");
  QString facility = qt_text(calculator.title);
  QString scenario = qt_text(documents::kFirstScenario);
  // The proposed names come from the held analysis, else the file's first analysis, else the
  // calculator's title and the first scenario.
  if (held_) {
    const documents::Analysis* held = context_.study.model().analysis(*held_);
    facility = QString::fromStdString(held->facility);
    scenario = QString::fromStdString(held->scenario);
  } else if (!study_.analyses.empty()) {
    facility = QString::fromStdString(study_.analyses.front().facility);
    scenario = QString::fromStdString(study_.analyses.front().scenario);
  }
  const std::optional<QString> facility_name =
      context_.services.ask_text(&window_, title, QStringLiteral("Nome della struttura:"), facility);
  if (!facility_name) return;
  // The study's scenarios, this analysis's first; another may be typed.
  QStringList scenarios{scenario};
  // Duplicates are skipped: with scenario "Base" and the study's scenarios ["Futuro", "Base"], the
  // list becomes ["Base", "Futuro"].
  for (const std::string& name : context_.study.model().study().scenarios) {
    if (!scenarios.contains(QString::fromStdString(name))) scenarios << QString::fromStdString(name);
  }
  const std::optional<QString> scenario_name =
      context_.services.ask_item(&window_, title, QStringLiteral("Scenario:"), scenarios, true);
  if (!scenario_name) return;
  try {
    // A copy joins the study; held_, the file and the modified mark are unchanged. A DocumentError
    // thrown here, whether by checked_name or by add_analysis, ends up in a message box.
    context_.study.model().add_analysis(analysis_of(calculator, checked_name(*facility_name, "della struttura"),
                                                    checked_name(*scenario_name, "dello scenario"),
                                                    controls_->texts()));
  } catch (const documents::DocumentError& refused) {
    context_.services.message_box(refused.what());
  }
}

AnalysisDocument* analysis_document_of(const QWidget& window) {
  // Only the window's direct children are searched, so a document belonging to a nested widget is
  // not found.
  return window.findChild<AnalysisDocument*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace vialtra
