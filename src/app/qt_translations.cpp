// Qt's own texts in Italian: the buttons of the file dialogs and message boxes, the context menus.
#include "qt_translations.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vialtra {

void install_qt_translations(QCoreApplication& application) {
  // The program speaks Italian whatever the regional settings: the catalogue is named, not looked up
  // by locale. Loading maps the file; the texts are read as Qt asks for them.
  auto* translator = new QTranslator(&application);
  if (translator->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace vialtra
