// The study window: the summary table of the open study, and the commands that edit it.
#include "study_window.hpp"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QTableView>
#include <QVBoxLayout>

#include "analysis_controls.hpp"
#include "calculators.hpp"
#include "handler_guard.hpp"
#include "qt_text.hpp"
#include "recent_files.hpp"
#include "study_commands.hpp"
#include "study_document.hpp"
#include "window_keys.hpp"
#include "window_menu_bar.hpp"
#include "window_style.hpp"

namespace vialtra {
namespace {

// Size handed to place_resizable_window for the first showing.
constexpr QSize kInitialSize{960, 540};
// Caps the facility header's width, so long facility names cannot crowd out the scenario columns.
constexpr int kFacilityHeaderWidth = 300;

QString text_of(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Edits go to document_.model() and refusals to services_. open_file is called with a recent
// file's path and this window.
StudyWindow::StudyWindow(StudyDocument& document, Services& services, RecentFiles& recent,
                         std::function<void(const QString& path, QWidget* from)> open_file, QWidget* parent)
    : QWidget(parent, Qt::Window), document_(document), services_(services) {
  setObjectName(QStringLiteral("TStudio"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);

  // Shown only while the study has no facility; follow switches it.
  empty_hint_ = new QLabel(QStringLiteral("Lo studio è vuoto: Modifica ▸ Aggiungi struttura… (Ins) ne crea una, "
                                          "File ▸ Aggiungi allo studio in un calcolatore vi porta la sua analisi."),
                           this);
  empty_hint_->setObjectName(QStringLiteral("studio_vuoto_LAB"));
  empty_hint_->setWordWrap(true);
  layout->addWidget(empty_hint_);

  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("riepilogo"));
  table_->setAccessibleName(QStringLiteral("Riepilogo dello studio"));
  table_->setAccessibleDescription(QStringLiteral(
      "Strutture per righe, scenari per colonne: in ogni cella il livello di servizio e il suo valore principale. "
      "Invio apre l'analisi nel suo calcolatore."));
  // The table shows the document's model itself, so each model edit reaches the view through the
  // model's signals.
  table_->setModel(&document_.model());
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setSelectionBehavior(QAbstractItemView::SelectItems);
  // Nothing is edited in place. Every change goes through the menu commands, which check names and
  // show refusals.
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setTabKeyNavigation(false);  // Tab leaves the table; the arrows move within
  table_->setWordWrap(false);
  // Fixed sizes: nothing measures the cells, so a study of any size shows at once and computes only
  // the cells in view.
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table_->horizontalHeader()->setMinimumSectionSize(160);
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  table_->verticalHeader()->setMaximumWidth(kFacilityHeaderWidth);
  // The context menu lists the actions added to the table, which are the commands built with
  // in_table_menu set.
  table_->setContextMenuPolicy(Qt::ActionsContextMenu);
  // One light sheet: below the last facility the headers' column is the cells' colour, not the window's.
  QPalette sheet = table_->palette();
  sheet.setColor(QPalette::Window, sheet.color(QPalette::Base));
  sheet.setColor(QPalette::WindowText, sheet.color(QPalette::Text));
  table_->setPalette(sheet);
  layout->addWidget(table_);
  // Activating a cell opens its analysis, as "Apri nel calcolatore" does.
  connect(table_, &QTableView::activated, this, [this] { run_guarded(services_, [this] { open_analysis(); }); });

  build_menus(recent, open_file);
  // The title depends on the document's state and the hint on whether any row exists. So follow
  // runs on state changes, on each model signal that can change the row count, and once now for
  // the start.
  const auto follow = [this] {
    show_title();
    empty_hint_->setVisible(document_.model().rowCount() == 0);
  };
  connect(&document_, &Document::state_changed, this, follow);
  connect(&document_.model(), &QAbstractItemModel::modelReset, this, follow);
  connect(&document_.model(), &QAbstractItemModel::rowsInserted, this, follow);
  connect(&document_.model(), &QAbstractItemModel::rowsRemoved, this, follow);
  follow();
  close_on_escape(*this);
  place_resizable_window(*this, kInitialSize);
  table_->setFocus();
}

void StudyWindow::build_menus(RecentFiles& recent, const std::function<void(const QString&, QWidget*)>& open_file) {
  // The cast holds because the constructor gave this widget a QVBoxLayout, into which the bar is
  // installed.
  WindowMenuBar* bar = install_menu_bar(*this, *static_cast<QVBoxLayout*>(layout()));
  // Each command has an object name, menu text with its & accelerator, a shortcut, what it runs,
  // and whether the table's context menu lists it too.
  struct Command {
    const char* name;
    const char* text;
    QKeySequence key;
    std::function<void()> run;
    bool in_table_menu;
  };
  // Each action's trigger runs through connect_guarded with services_.
  const auto create = [this](const Command& command) {
    auto* action = new QAction(QString::fromUtf8(command.text), this);
    action->setObjectName(QString::fromLatin1(command.name));
    action->setShortcut(command.key);
    if (command.in_table_menu) table_->addAction(action);  // the table's context menu
    connect_guarded(action, &QAction::triggered, this, services_, command.run);
    return action;
  };
  const auto add = [&](QMenu* menu, const Command& command) {
    QAction* action = create(command);
    menu->addAction(action);
    return action;
  };
  const auto add_to_file = [&](FileGroup group, const Command& command) { bar->add_to_file(group, create(command)); };
  add_to_file(FileGroup::Open,
              {"Nuovo_studio", "&Nuovo studio", QKeySequence::New, [this] { document_.new_study(this); }, false});
  add_to_file(FileGroup::Open, {"Apri", "&Apri…", QKeySequence::Open, [this] { document_.open(this); }, false});
  QMenu* recent_menu = bar->add_submenu_to_file(FileGroup::Open, QStringLiteral("File &recenti"));
  recent_menu->setObjectName(QStringLiteral("File_recenti"));
  // A recent-file entry opens through the same open_file the constructor was given.
  recent.follow_in(*recent_menu, [this, open_file](const QString& path) {
    run_guarded(services_, [this, open_file, path] { open_file(path, this); });
  });
  add_to_file(FileGroup::Save, {"Salva", "&Salva", QKeySequence::Save, [this] { document_.save(this); }, false});
  add_to_file(FileGroup::Save,
              {"Salva_con_nome", "Salva con &nome…", QKeySequence::SaveAs, [this] { document_.save_as(this); }, false});
  commands_ = new StudyCommands(*this, *bar, document_, services_);
  add_to_file(FileGroup::Window, {"Chiudi", "&Chiudi", QKeySequence::Close, [this] { close(); }, false});

  QMenu* edit_menu = bar->menu(WindowMenu::Edit);
  // Delete removes only the current cell's analysis; Shift+Delete removes the whole facility row.
  const Command edits[] = {
      {"Aggiungi_struttura", "&Aggiungi struttura…", QKeySequence(Qt::Key_Insert), [this] { add_facility(); }, true},
      {"Rinomina_struttura", "&Rinomina struttura…", QKeySequence(Qt::Key_F2), [this] { rename_facility(); }, true},
      {"Duplica", "&Duplica in un altro scenario…", QKeySequence(Qt::CTRL | Qt::Key_D),
       [this] { duplicate_analysis(); }, true},
      {"Rimuovi_analisi", "Rimuovi a&nalisi", QKeySequence(QKeySequence::Delete), [this] { remove_analysis(); }, true},
      {"Rimuovi_struttura", "Rimuovi s&truttura", QKeySequence(Qt::SHIFT | Qt::Key_Delete),
       [this] { remove_facility(); }, true},
      {"Sposta_su", "Sposta &su", QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { move_facility_up(); }, false},
      {"Sposta_giu", "Sposta &giù", QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { move_facility_down(); }, false},
  };
  for (const Command& command : edits) add(edit_menu, command);
  edit_menu->addSeparator();
  const Command scenarios[] = {
      {"Aggiungi_scenario", "Aggiungi s&cenario…", {}, [this] { add_scenario(); }, false},
      {"Rinomina_scenario", "Rinomina scenar&io…", QKeySequence(Qt::SHIFT | Qt::Key_F2), [this] { rename_scenario(); },
       false},
      {"Rimuovi_scenario", "Rimuovi scenari&o", {}, [this] { remove_scenario(); }, false},
  };
  for (const Command& command : scenarios) add(edit_menu, command);
  edit_menu->addSeparator();
  add(edit_menu, {"Rinomina_studio", "Rinomina lo st&udio…", {}, [this] { rename_study(); }, false});

  QMenu* analysis_menu = bar->menu(WindowMenu::Analysis);
  QAction* open = add(analysis_menu, {"Apri_analisi", "&Apri nel calcolatore", QKeySequence(Qt::Key_Return),
                                      [this] { open_analysis(); }, true});
  // Both the main Return key and the keypad Enter open the analysis.
  open->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
  add(analysis_menu,
      {"Ricalcola", "&Ricalcola tutto", QKeySequence(QKeySequence::Refresh), [this] { recompute_all(); }, false});
}

void StudyWindow::show_title() { show_document_title(*this, document_, document_.title()); }

// The model refuses before changing anything, so after a refusal only its reason is shown and the
// table stays as it was. Other exceptions pass through.
void StudyWindow::edit(const std::function<void()>& change) {
  try {
    change();
  } catch (const documents::DocumentError& refused) {
    services_.message_box(refused.what());
  }
}

// Commands that act on a cell, row or column run only with a current cell; otherwise they say why
// nothing happened.
bool StudyWindow::has_current_cell() {
  if (table_->currentIndex().isValid()) return true;
  services_.message_box("Scegliere prima una cella dello studio.");
  return false;
}

// An invalid index, such as cell_of gives for an analysis no longer in the study, leaves the
// current cell where it is.
void StudyWindow::select(const QModelIndex& cell) {
  if (cell.isValid()) table_->setCurrentIndex(cell);
}

std::optional<QString> StudyWindow::ask_name(const QString& title, const QString& label, const QString& proposed) {
  return services_.ask_text(this, title, label, proposed);
}

// A facility has a row only once it has an analysis, so adding one means choosing its calculator
// and scenario and creating its first analysis.
void StudyWindow::add_facility() {
  const QString title = QStringLiteral("Aggiungi struttura");
  QStringList calculators;
  for (const RegisteredCalculator& registered : registered_calculators()) {
    calculators << qt_text(registered.calculator->title);
  }
  const std::optional<QString> chosen =
      services_.ask_item(this, title, QStringLiteral("Calcolatore:"), calculators, false);
  if (!chosen) return;
  // The chosen title is mapped back to its calculator by position, since the list was built in
  // registered_calculators' order.
  const qsizetype which = calculators.indexOf(*chosen);
  if (which < 0) return;
  const Calculator& calculator = *registered_calculators()[static_cast<std::size_t>(which)].calculator;
  // The calculator's title is proposed as the facility's name.
  const std::optional<QString> facility = ask_name(title, QStringLiteral("Nome della struttura:"), *chosen);
  if (!facility) return;
  StudyModel& model = document_.model();
  QStringList scenarios;
  // Scenarios A, B, C with the current cell in column 1 give [B, A, C], so the current scenario is
  // offered first. Without a current cell, column 0 leads.
  const int current_column = table_->currentIndex().isValid() ? table_->currentIndex().column() : 0;
  for (int column = 0; column < model.columnCount(); ++column) {
    const QString scenario = model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    if (column == current_column) {
      scenarios.prepend(scenario);
    } else {
      scenarios << scenario;
    }
  }
  // A typed scenario that is not in the list becomes a new column through add_analysis.
  const std::optional<QString> scenario = services_.ask_item(this, title, QStringLiteral("Scenario:"), scenarios, true);
  if (!scenario) return;
  edit([&] {
    const AnalysisId id = model.add_analysis(initial_analysis(calculator, checked_name(*facility, "della struttura"),
                                                              checked_name(*scenario, "dello scenario")));
    // The new cell is selected and its analysis opened in its calculator. A refusal skips both.
    select(model.cell_of(id));
    emit open_analysis_requested(id);
  });
}

// The facility's current name is proposed.
void StudyWindow::rename_facility() {
  if (!has_current_cell()) return;
  const int row = table_->currentIndex().row();
  StudyModel& model = document_.model();
  const std::optional<QString> name =
      ask_name(QStringLiteral("Rinomina struttura"), QStringLiteral("Nome della struttura:"),
               model.headerData(row, Qt::Vertical, Qt::DisplayRole).toString());
  if (!name) return;
  edit([&] { model.rename_facility(row, checked_name(*name, "della struttura")); });
}

void StudyWindow::duplicate_analysis() {
  if (!has_current_cell()) return;
  const QModelIndex cell = table_->currentIndex();
  StudyModel& model = document_.model();
  // An empty cell is caught here, before any question is asked.
  if (!model.analysis_id(cell)) {
    services_.message_box("La cella scelta non ha un'analisi da duplicare.");
    return;
  }
  // The scenarios where the facility has no analysis yet; another may be typed.
  QStringList free;
  for (int column = 0; column < model.columnCount(); ++column) {
    if (!model.analysis_id(model.index(cell.row(), column))) {
      free << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
  }
  const std::optional<QString> scenario =
      services_.ask_item(this, QStringLiteral("Duplica in un altro scenario"), QStringLiteral("Scenario:"), free, true);
  if (!scenario) return;
  // duplicate refuses a typed scenario in which the facility already has an analysis.
  edit([&] { select(model.cell_of(model.duplicate(cell, checked_name(*scenario, "dello scenario")))); });
}

void StudyWindow::remove_analysis() {
  if (!has_current_cell()) return;
  edit([&] { document_.model().remove_analysis(table_->currentIndex()); });
}

void StudyWindow::remove_facility() {
  if (!has_current_cell()) return;
  edit([&] { document_.model().remove_facility(table_->currentIndex().row()); });
}

// Moving row 0 up gives to = -1, outside the rows, so nothing happens. After a move, the current
// cell follows the facility to its new row in the same column.
void StudyWindow::move_facility(int by) {
  if (!has_current_cell()) return;
  const QModelIndex cell = table_->currentIndex();
  const int to = cell.row() + by;
  if (to < 0 || to >= document_.model().rowCount()) return;
  edit([&] { document_.model().move_facility(cell.row(), to); });
  select(document_.model().index(to, cell.column()));
}

void StudyWindow::move_facility_up() { move_facility(-1); }
void StudyWindow::move_facility_down() { move_facility(+1); }

// Needs no current cell. The new scenario becomes the last column.
void StudyWindow::add_scenario() {
  const std::optional<QString> name =
      ask_name(QStringLiteral("Aggiungi scenario"), QStringLiteral("Nome dello scenario:"), QString());
  if (!name) return;
  edit([&] { document_.model().add_scenario(checked_name(*name, "dello scenario")); });
}

// The current column's scenario name is proposed.
void StudyWindow::rename_scenario() {
  if (!has_current_cell()) return;
  const int column = table_->currentIndex().column();
  StudyModel& model = document_.model();
  const std::optional<QString> name =
      ask_name(QStringLiteral("Rinomina scenario"), QStringLiteral("Nome dello scenario:"),
               model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
  if (!name) return;
  edit([&] { model.rename_scenario(column, checked_name(*name, "dello scenario")); });
}

// The model refuses when only one scenario is left.
void StudyWindow::remove_scenario() {
  if (!has_current_cell()) return;
  edit([&] { document_.model().remove_scenario(table_->currentIndex().column()); });
}

// The study's current name is proposed.
void StudyWindow::rename_study() {
  const std::optional<QString> name =
      ask_name(QStringLiteral("Rinomina lo studio"), QStringLiteral("Nome dello studio:"),
               text_of(document_.model().study().name));
  if (!name) return;
  edit([&] { document_.model().rename_study(checked_name(*name, "dello studio")); });
}

// For an empty cell, the message explains how to fill it instead of opening anything.
void StudyWindow::open_analysis() {
  if (!has_current_cell()) return;
  const QModelIndex cell = table_->currentIndex();
  StudyModel& model = document_.model();
  if (const std::optional<AnalysisId> id = model.analysis_id(cell)) {
    emit open_analysis_requested(*id);
    return;
  }
  services_.message_box(QStringLiteral("La struttura «%1» non ha un'analisi nello scenario «%2»: «Duplica in un altro "
                                       "scenario…» vi copia quella di un altro scenario.")
                            .arg(model.headerData(cell.row(), Qt::Vertical, Qt::DisplayRole).toString(),
                                 model.headerData(cell.column(), Qt::Horizontal, Qt::DisplayRole).toString())
                            .toStdString());
}

// Cells refill as the background work delivers them; a cell shown before its turn is computed at
// once.
void StudyWindow::recompute_all() { document_.model().recompute_all(); }

}  // namespace vialtra
