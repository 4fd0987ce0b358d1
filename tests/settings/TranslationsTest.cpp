#include "settings/Translations.h"

#include <gtest/gtest.h>

namespace {

using namespace Tarnic::Shading;

TEST(TranslationsTest, TheSystemChoiceFollowsTheLocaleAndAChoiceWins)
{
    EXPECT_EQ(Translations::ResolveLanguage(QString(), QLocale(QLocale::Japanese, QLocale::Japan)), "ja");
    EXPECT_EQ(Translations::ResolveLanguage(QString(), QLocale(QLocale::German, QLocale::Germany)), "en");
    EXPECT_EQ(Translations::ResolveLanguage(QStringLiteral("en"), QLocale(QLocale::Japanese)), "en");
    EXPECT_EQ(Translations::ResolveLanguage(QStringLiteral("ja"), QLocale(QLocale::English)), "ja");
    EXPECT_EQ(Translations::ResolveLanguage(QStringLiteral("xx"), QLocale(QLocale::English)), "en");
}

// Texts are found under the context Qt asks for, whichever context the source scanner gave them.
TEST(TranslationsTest, TheBuiltTranslationsAnswerQualifiedAndBareContexts)
{
    qputenv("TARNIC_SHADING_TRANSLATIONS_DIR", TARNIC_BINARY_DIR "/translations");
    const std::unique_ptr<QTranslator> en = Translations::LoadModuleTranslator(QStringLiteral("en"));
    const std::unique_ptr<QTranslator> ja = Translations::LoadModuleTranslator(QStringLiteral("ja"));
    qunsetenv("TARNIC_SHADING_TRANSLATIONS_DIR");
    if (!en || !ja)
        GTEST_SKIP() << "no translation files built (Qt Linguist tools missing)";
    // A class defined inside "namespace Tarnic::Shading {" in a .cpp file.
    EXPECT_EQ(
        en->translate("Tarnic::Shading::ShadingSettingPanel", "基準縮尺"), QStringLiteral("Reference scale"));
    // An inline function of a header: filed under the qualified name.
    EXPECT_EQ(ja->translate("Tarnic::Shading::ShadingSettingPanel", "Others"), QStringLiteral("その他"));
    // An explicit context.
    EXPECT_EQ(ja->translate("CutPlanes", "Cannot specify section cut more than six."),
        QStringLiteral("断面は6つまでしか指定できません。"));
    // A free tr() helper with its own context inside a namespace: filed under the namespace.
    EXPECT_EQ(ja->translate("Tarnic::Drawing::ModelLoading", "Cancel"), QStringLiteral("キャンセル"));
    EXPECT_TRUE(en->translate("Tarnic::Shading::ShadingSettingPanel", "not a text of the program").isNull());
}

} // namespace
