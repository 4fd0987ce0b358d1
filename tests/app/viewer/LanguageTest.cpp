/*
 * Runs the viewer under a virtual X server in a chosen locale, reads back the texts its windows
 * show and those listed as clipped, and checks their language. Each test skips without xvfb-run,
 * then calls runUiCheck, which starts the viewer on a temporary configuration folder and returns
 * both lists, or no value on failure. A language chosen in the options reaches the viewer through
 * a settings file written before the start. The viewer's files are also copied to the build
 * folder, because the temporary one disappears.
 */
#include "host/ShadingSettings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

struct UiCheck
{
    QStringList Texts; // window <TAB> class <TAB> text
    QStringList Clipped;
};

QStringList readLines(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty list as an empty file.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // Skipping empty parts drops the piece after the last newline: "a\nb\n" gives two lines, not
    // three.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The viewer under its own X server in a locale, writing what its window, pad and dialogs show.
// A language chosen in the options ("ja", "en") is stored in the settings file first.
std::optional<UiCheck> runUiCheck(const QString& lang, QString& errors, const QString& chosen = QString())
{
    QTemporaryDir home;
    if (!home.isValid())
        return std::nullopt;
    if (!chosen.isEmpty()) {
        Tarnic::Application::ShadingSettings settings;
        settings.SetLanguage(chosen);
        // The path must lie below the folder set as XDG_CONFIG_HOME further down, or the viewer
        // would start without the stored choice.
        if (!settings.Save(home.filePath(QStringLiteral("config/tarnic-shading/ShadingSettings.dat"))))
            return std::nullopt;
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // These variables take precedence over LANG, so one inherited from the caller would override
    // the locale under test.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_NUMERIC"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), lang);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    process.setProcessEnvironment(environment);
    const QString out = home.filePath(QStringLiteral("ui"));
    process.start(QStringLiteral("xvfb-run"),
        {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1600x1000x24"),
            QStringLiteral(TARNIC_BINARY_DIR "/app/tarnic-shading-viewer"), QStringLiteral("--entities"),
            QStringLiteral("300"), QStringLiteral("--ui-check"), out});
    if (!process.waitForFinished(240000) || process.exitCode() != 0) {
        errors = QString::fromUtf8(process.readAllStandardError());
        return std::nullopt;
    }
    // Kept for a person to look at: build/test-output/ui/<lang>/.
    const QString keep = QStringLiteral(TARNIC_BINARY_DIR "/test-output/ui/") + lang.left(2)
        + (chosen.isEmpty() ? QString() : QLatin1Char('-') + chosen);
    // Emptied first because QFile::copy does not overwrite. The name joins the first two letters
    // of the locale with the choice: the three tests write to "en", "ja" and "ja-en".
    QDir(keep).removeRecursively();
    QDir().mkpath(keep);
    for (const QString& name : QDir(out).entryList(QDir::Files))
        QFile::copy(out + QLatin1Char('/') + name, keep + QLatin1Char('/') + name);
    // Both files are read here, before home goes out of scope and removes its folder.
    return UiCheck{
        readLines(out + QStringLiteral("/texts.txt")), readLines(out + QStringLiteral("/clipped.txt"))};
}

bool hasXvfb()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty();
}

// The texts of the window, the pad and the options pages that are Japanese.
QStringList japaneseTexts(const UiCheck& check)
{
    // The ranges cover hiragana and katakana, the common ideographs, and the half-width and
    // full-width forms. One such character anywhere in a text is enough to report it.
    const QRegularExpression japanese(
        QStringLiteral("[\\x{3040}-\\x{30ff}\\x{3400}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    QStringList untranslated;
    for (const QString& line : check.Texts) {
        // "options-5\tQComboBox\tEnglish" gives window "options-5" and text "English". For a line
        // with fewer fields value() returns an empty string, so the line is passed over.
        const QStringList parts = line.split(QLatin1Char('\t'));
        const QString window = parts.value(0), text = parts.value(2);
        const bool checked = window == QLatin1String("window") || window == QLatin1String("pad")
            || window.startsWith(QLatin1String("options-"));
        // The language list names Japanese in Japanese, so it can be found from any language.
        if (checked && text != QStringLiteral("日本語") && text.contains(japanese))
            untranslated << line;
    }
    return untranslated;
}

TEST(LanguageTest, InAnEnglishLocaleNoVisibleTextOfTheWindowPadOrOptionsIsJapanese)
{
    // GTEST_SKIP returns only from the function it stands in, so it is written in each test and
    // not in hasXvfb.
    if (!hasXvfb())
        GTEST_SKIP() << "xvfb-run is missing (package xvfb): the viewer needs an X display";
    QString errors;
    const std::optional<UiCheck> check = runUiCheck(QStringLiteral("en_US.UTF-8"), errors);
    ASSERT_TRUE(check) << errors.toStdString();
    // Without this lower limit, an almost empty list would pass the search for Japanese texts
    // below.
    ASSERT_GT(check->Texts.size(), 100);
    const QStringList untranslated = japaneseTexts(*check);
    EXPECT_TRUE(untranslated.isEmpty()) << "untranslated:\n"
                                        << untranslated.join(QLatin1Char('\n')).toStdString();
    // The whole line must match, so the page and the widget class are checked along with the text.
    EXPECT_TRUE(check->Texts.contains(QStringLiteral("options-5\tQGroupBox\tData to shade")));
    EXPECT_TRUE(check->Clipped.isEmpty()) << check->Clipped.join(QLatin1Char('\n')).toStdString();
}

TEST(LanguageTest, InAJapaneseLocaleTheSpecifiedLabelsShowAndMessagesAreJapanese)
{
    if (!hasXvfb())
        GTEST_SKIP() << "xvfb-run is missing (package xvfb): the viewer needs an X display";
    QString errors;
    const std::optional<UiCheck> check = runUiCheck(QStringLiteral("ja_JP.UTF-8"), errors);
    ASSERT_TRUE(check) << errors.toStdString();
    QStringList texts;
    // Takes everything from the third field on, so a tab inside a text is kept.
    for (const QString& line : check->Texts)
        texts << line.section(QLatin1Char('\t'), 2);
    for (const char* label :
        {"シェーディング対象データ", "基準縮尺", "曲面部分の分割精度", "コンソールの動作", "クオリティモード",
            "高速クオリティモード", "干渉位置のサイズ設定", "ピンのサイズ設定", "グラデーション",
            "空と地面の色", "アンチエイリアス", "設備・汎用", "ライトの設定", "光源の位置", "ＣＧコンソール"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(label))) << label;
    // The page titles are English source texts, shown translated.
    EXPECT_TRUE(texts.contains(QStringLiteral("その他")));
    // The English source text must be gone, not merely accompanied by its translation.
    EXPECT_FALSE(texts.contains(QStringLiteral("Others")));
    EXPECT_TRUE(check->Clipped.isEmpty()) << check->Clipped.join(QLatin1Char('\n')).toStdString();
}

TEST(LanguageTest, EnglishChosenInTheOptionsWinsOverAJapaneseLocaleAtTheNextStart)
{
    if (!hasXvfb())
        GTEST_SKIP() << "xvfb-run is missing (package xvfb): the viewer needs an X display";
    QString errors;
    // Locale and stored choice disagree on purpose: only if the settings file wins are the texts
    // English.
    const std::optional<UiCheck> check
        = runUiCheck(QStringLiteral("ja_JP.UTF-8"), errors, QStringLiteral("en"));
    ASSERT_TRUE(check) << errors.toStdString();
    ASSERT_GT(check->Texts.size(), 100);
    EXPECT_EQ(japaneseTexts(*check), QStringList());
    EXPECT_TRUE(check->Texts.contains(QStringLiteral("options-5\tQComboBox\tEnglish")));
}

} // namespace
