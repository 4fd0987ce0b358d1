#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>

namespace Tarnic::Shading::Translations {

// The interface language for a choice stored under "Shading.Language": "ja" or "en" as chosen;
// for the system's choice (empty) Japanese on a Japanese system, English everywhere else.
QString ResolveLanguage(const QString& choice, const QLocale& system = QLocale::system());

// Where the translation files are looked for: $TARNIC_SHADING_TRANSLATIONS_DIR when set, the
// build tree's and an install's folders beside the program.
QStringList SearchFolders();

// The module's translation for the language from the search folders, not installed; null when
// none is found. It also finds texts the source scanner filed under a shorter context.
std::unique_ptr<QTranslator> LoadModuleTranslator(const QString& language);

// Installs the module's translation for the language, and Qt's own where it has one, on the
// application. Returns the language used; the source texts stay when no file is found.
QString Install(const QString& choice);

} // namespace Tarnic::Shading::Translations
