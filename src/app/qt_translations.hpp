// Qt's own texts in Italian: the buttons of the file dialogs and message boxes, the context menus.
#pragma once

class QCoreApplication;

namespace vialtra {

/// Loads Qt's Italian translations from the system's Qt (Debian: qt6-translations-l10n), before
/// any window exists; without them Qt's texts stay in English and nothing else changes.
void install_qt_translations(QCoreApplication& application);

}  // namespace vialtra
