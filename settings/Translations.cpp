#include "settings/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstring>

namespace Tarnic::Shading::Translations {

namespace {

// The runtime context of tr() in a class is its qualified name; the source scanner files texts
// of a class defined inside "namespace A::B {" under the bare class name, and those of a free
// tr() helper under its namespace. All of them are looked up.
class ContextTranslator : public QTranslator
{
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
        int n = -1) const override
    {
        QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        if (!text.isNull() || !context)
            return text;
        if (const char* last = std::strrchr(context, ':'))
            text = QTranslator::translate(last + 1, sourceText, disambiguation, n);
        // A free tr() helper inside a namespace is filed under the namespace.
        for (QByteArray scope(context); text.isNull();) {
            const qsizetype cut = scope.lastIndexOf("::");
            if (cut <= 0)
                break;
            scope.truncate(cut);
            text = QTranslator::translate(scope.constData(), sourceText, disambiguation, n);
        }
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

std::unique_ptr<QTranslator> LoadModuleTranslator(const QString& language)
{
    auto module = std::make_unique<ContextTranslator>();
    const QString name = QStringLiteral("tarnic_shading_") + language;
    for (const QString& folder : SearchFolders())
        if (module->load(name, QDir::cleanPath(folder)))
            return module;
    return nullptr;
}

QString Install(const QString& choice)
{
    const QString language = ResolveLanguage(choice);
    auto* app = QCoreApplication::instance();
    if (!app)
        return language;
    if (std::unique_ptr<QTranslator> module = LoadModuleTranslator(language)) {
        module->setParent(app);
        QCoreApplication::installTranslator(module.release());
    }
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
