// The program's windows, created once in their fixed order and kept until the end.
#include "program.hpp"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "Autostrade_Extraurbane.hpp"
#include "Esempi_Fasi.hpp"
#include "Fasatura.hpp"
#include "Informazion.hpp"
#include "Intersezione_NonSemaforizzata.hpp"
#include "Intersezione_Semaforizzata.hpp"
#include "MenuGE.hpp"
#include "Ramp.hpp"
#include "Rotatori.hpp"
#include "Strade_ExtraurbaneSecondarie.hpp"
#include "ZoneDiScambi.hpp"
#include "analysis_commands.hpp"
#include "window_document.hpp"
#include "file_router.hpp"
#include "handler_guard.hpp"
#include "qt_translations.hpp"
#include "recent_files.hpp"
#include "study_document.hpp"
#include "study_window.hpp"
#include "window_menu_bar.hpp"
#include "window_style.hpp"

namespace vialtra {

// Called once by main before any window exists; the application and organization names set here
// choose where the settings are kept, so they must come first.
void prepare_application(QApplication& application) {
  QApplication::setApplicationName(QStringLiteral("Vialtra"));
  QApplication::setOrganizationName(QStringLiteral("Vialtra"));  // the settings: ~/.config/Vialtra/Vialtra.conf
  QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
  apply_application_style(application);
  install_qt_translations(application);
}

// Members are destroyed in reverse order, so the menu goes last of the windows; the study and the
// recent files outlive every window, whose documents send their texts to the study as they close.
struct Program::Owned {
  // Members are built in their declaration order further down, which this list follows; the
  // lambdas in context and router reach router and study_window through this only when called, so
  // they may be built before router exists.
  Owned(Services& services_in, Windows& windows)
      : services(services_in),
        study(services, recent),
        context{services, recent, study, [this](const QString& path, QWidget* from) { router.open(path, from); }},
        router(windows, services, recent, study, [this]() -> StudyWindow& { return study_window(); }),
        menu(services, windows),
        about(),
        motorway(services),
        two_lane_road(services),
        ramps(services),
        weaving(services),
        stop_controlled(services),
        roundabout(services),
        signalized(services),
        phase_examples(services, signalized.model(), &signalized),
        phasing(services, signalized.model(), &signalized) {
    // The pointers are filled only once every window exists; router and menu hold a reference to
    // windows and read them only when a file or picture is opened.
    windows.menu = &menu;
    windows.about = &about;
    windows.motorway = &motorway;
    windows.two_lane_road = &two_lane_road;
    windows.ramps = &ramps;
    windows.weaving = &weaving;
    windows.stop_controlled = &stop_controlled;
    windows.roundabout = &roundabout;
    windows.signalized = &signalized;
    windows.phase_examples = &phase_examples;
    // The examples and phasing windows are built after the editor from its model, so the editor
    // learns of them only now.
    signalized.set_phase_examples(&phase_examples);
    windows.phasing = &phasing;
    signalized.set_phasing_command([this] { phasing.run_phasing_command(); });
    // Documents come before the main menu's commands; may_quit, reached from those commands,
    // expects every window to have its document.
    add_documents();
    add_menu_commands();
  }

  void add_documents() {
    for (CalculatorWindow* window : calculator_windows()) {
      // Each calculator sends its texts to the study whenever it emits calculated.
      auto* document = new AnalysisDocument(*window, calculator_controls(*window), context, *window->menu_bar());
      QObject::connect(window, &CalculatorWindow::calculated, document, &AnalysisDocument::send_to_study);
      add_commands(*window, *document);
    }
    // The editor has its own controls and sends to the study after the phasing runs; opening or
    // saving an intersection file makes that file the document's own.
    auto* editor = new AnalysisDocument(signalized, editor_controls(signalized), context, *signalized.menu_bar());
    QObject::connect(&signalized, &TIntersezioneSemaforizzata::phasing_ran, editor, &AnalysisDocument::send_to_study);
    QObject::connect(&signalized, &TIntersezioneSemaforizzata::intersection_file_opened, editor,
                     [editor](const QString& path) { editor->took_own_file(path, AnalysisDocument::OwnFile::Opened); });
    QObject::connect(&signalized, &TIntersezioneSemaforizzata::intersection_file_saved, editor,
                     [editor](const QString& path) { editor->took_own_file(path, AnalysisDocument::OwnFile::Saved); });
  }

  // Export, print, copy, plot and what-if, in the window's menus; the documents are headed with the
  // facility and scenario the analysis has in its study or file.
  void add_commands(CalculatorWindow& window, const AnalysisDocument& document) {
    WindowMenuBar& bar = *window.menu_bar();
    AnalysisCommands& commands = add_analysis_commands(*bar.menu(WindowMenu::File), *bar.menu(WindowMenu::Edit),
                                                       *bar.menu(WindowMenu::Analysis), window, services);
    bar.add_to_file(FileGroup::Output, commands.export_pdf_action());
    bar.add_to_file(FileGroup::Output, commands.print_action());
    // The heading is the facility and scenario of the study's analysis when the document holds
    // one, otherwise the calculator's title and the first scenario name.
    commands.set_naming([&document, &window]() -> AnalysisNames {
      if (const documents::Analysis* named = document.named_analysis()) return {named->facility, named->scenario};
      return {std::string(window.calculator().title), std::string(documents::kFirstScenario)};
    });
  }

  // The main menu's bar: open any file, the recent ones, the study window, the end of the program.
  void add_menu_commands() {
    WindowMenuBar& bar = *menu.menu_bar();
    // Each action is owned by the menu, inserted before `before` (null appends it) and triggered
    // through connect_guarded with the program's services.
    const auto add = [&](QMenu* in, QAction* before, const char* name, const char* text, QKeySequence key,
                         std::function<void()> command) {
      auto* action = new QAction(QString::fromUtf8(text), &menu);
      action->setObjectName(QString::fromLatin1(name));
      action->setShortcut(key);
      in->insertAction(before, action);
      connect_guarded(action, &QAction::triggered, &menu, services, std::move(command));
      return action;
    };
    bar.add_to_file(FileGroup::Open,
                    add(bar.menu(WindowMenu::File), nullptr, "Apri", "&Apri…", QKeySequence::Open, [this] {
                      const FileFilter any{QStringLiteral("Studio Vialtra o impianto semaforico"),
                                           QStringLiteral("*.vialtra *.sem"), QStringLiteral("vialtra")};
                      // An empty path means the dialog was cancelled, and nothing is opened.
                      const QString path = services.open_file_name(&menu, any);
                      if (!path.isEmpty()) router.open(path, &menu);
                    }));
    QMenu* recent_menu = bar.add_submenu_to_file(FileGroup::Open, QStringLiteral("File &recenti"));
    recent_menu->setObjectName(QStringLiteral("File_recenti"));
    // A recent file opens as if asked for from the menu, inside run_guarded.
    recent.follow_in(*recent_menu, [this](const QString& path) {
      run_guarded(services, [this, path] { router.open(path, &menu); });
    });
    bar.add_to_file(FileGroup::Window, add(bar.menu(WindowMenu::File), nullptr, "Esci", "&Esci", QKeySequence::Quit,
                                           [this] { menu.close(); }));
    add(bar.menu(WindowMenu::Study), nullptr, "Finestra_studio", "&Finestra dello studio", QKeySequence(),
        [this] { router.show_study(); });
    menu.set_quit_guard([this] { return may_quit(); });
  }

  // The editor is left out: its document is built separately, with editor controls.
  std::vector<CalculatorWindow*> calculator_windows() {
    return {&motorway, &two_lane_road, &ramps, &weaving, &stop_controlled, &roundabout};
  }

  StudyWindow& study_window() {
    // Created on first request; the connection's context is the window itself, so it ends with the
    // window.
    if (!study_window_) {
      study_window_ = std::make_unique<StudyWindow>(study, services, recent, context.open_file);
      QObject::connect(study_window_.get(), &StudyWindow::open_analysis_requested, study_window_.get(),
                       [this](AnalysisId id) { router.open_study_analysis(id); });
    }
    return *study_window_;
  }

  bool may_quit() {
    // clang-format off
    std::vector<QWidget*> windows = {&motorway, &two_lane_road, &ramps, &weaving, &stop_controlled, &roundabout,
                                     &signalized};
    // clang-format on
    for (QWidget* window : windows) {
      AnalysisDocument& document = *analysis_document_of(*window);
      // An analysis held from the study is sent back to it rather than asked about; any other
      // window that refuses to discard its changes stops the quit before the study is asked.
      if (document.held_study_analysis()) {
        document.send_to_study();
      } else if (!document.may_discard_changes(window)) {
        return false;
      }
    }
    // The study's question is asked over the study window when it exists, otherwise over the menu.
    return study.may_discard_changes(study_window_ ? static_cast<QWidget*>(study_window_.get()) : &menu);
  }

  Services& services;
  RecentFiles recent;
  StudyDocument study;
  DocumentContext context;
  FileRouter router;
  TMenuGEN menu;
  TInformazioni about;
  TAutostradeExtraurbane motorway;
  TStradeExtraurbaneSecondarie two_lane_road;
  TRampe ramps;
  TZoneDiScambio weaving;
  TIntersezioneNonSemaforizzata stop_controlled;
  TRotatorie roundabout;
  TIntersezioneSemaforizzata signalized;
  TEsempiFasi phase_examples;                  // a window of the editor's: destroyed before it
  TFasaturaSemaforo phasing;                   // the editor's too, created last of all
  // Declared last, so destroyed before every other window.
  std::unique_ptr<StudyWindow> study_window_;  // created on first use, destroyed first
};

// Owned fills windows_ while it is built, so the windows are reachable as soon as the constructor
// returns.
Program::Program(Services& services) : owned_(std::make_unique<Owned>(services, windows_)) {}
// Defaulted here, where Owned is a complete type, as unique_ptr needs to destroy it.
Program::~Program() = default;

StudyDocument& Program::study() { return owned_->study; }
StudyWindow& Program::study_window() { return owned_->study_window(); }
RecentFiles& Program::recent_files() { return owned_->recent; }
FileRouter& Program::files() { return owned_->router; }
// Null for `from` marks a file named on the command line.
void Program::open_file(const QString& path) { owned_->router.open(path, nullptr); }
bool Program::may_quit() { return owned_->may_quit(); }

}  // namespace vialtra
