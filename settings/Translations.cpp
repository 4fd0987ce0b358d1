#include "settings/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstring>

namespace Tarnic::Shading::Translations {

namespace {

// The runtime context of tr() in a class is its qualified name; the source scanner files texts
// of a class defined inside "namespace A::B {" under the bare class name. Both are looked up.
class ContextTranslator : public QTranslator
{
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
        int n = -1) const override
    {
        QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        if (text.isNull() && context)
            if (const char* last = std::strrchr(context, ':'))
                text = QTranslator::translate(last + 1, sourceText, disambiguation, n);
        return text;
    }
};

} // namespace

QString ResolveLanguage(const QString& choice, const QLocale& system)
{
    if (choice == QLatin1String("ja") || choice == QLatin1String("en"))
        return choice;
    // The language of messages (LANGUAGE, LC_MESSAGES, LANG) before that of numbers.
    const QStringList ui = system.uiLanguages();
    const QLocale::Language language = ui.isEmpty() ? system.language() : QLocale(ui.first()).language();
    return language == QLocale::Japanese ? QStringLiteral("ja") : QStringLiteral("en");
}

QStringList SearchFolders()
{
    QStringList folders;
    const QString configured = qEnvironmentVariable("TARNIC_SHADING_TRANSLATIONS_DIR");
    if (!configured.isEmpty())
        folders << configured;
    const QString program = QCoreApplication::applicationDirPath();
    folders << program + QStringLiteral("/translations") << program + QStringLiteral("/../translations")
            << program + QStringLiteral("/../share/tarnic-shading/translations");
    return folders;
}

QString Install(const QString& choice)
{
    const QString language = ResolveLanguage(choice);
    auto* app = QCoreApplication::instance();
    if (!app)
        return language;
    auto* module = new ContextTranslator(app);
    const QString name = QStringLiteral("tarnic_shading_") + language;
    bool found = false;
    for (const QString& folder : SearchFolders())
        if (module->load(name, QDir::cleanPath(folder))) {
            found = true;
            break;
        }
    if (found)
        QCoreApplication::installTranslator(module);
    else
        delete module;
    // Qt's own texts (standard buttons, file dialogs) in the same language.
    auto* qt = new QTranslator(app);
    if (language != QLatin1String("en")
        && qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return language;
}

} // namespace Tarnic::Shading::Translations
