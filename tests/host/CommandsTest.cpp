/*
 * Checks the text form of commands, a name and its arguments joined by bars, in both directions.
 * Arguments are built into text and parsed back, fixed calls are compared with their exact text,
 * and hand-written text is parsed alone. A recording target then shows that commands sent through
 * the interface are kept in order.
 */
#include "host/Commands.h"

#include <gtest/gtest.h>

using namespace Tarnic::Application;

TEST(Commands, ArgumentsSurviveTheRoundTrip)
{
    // No argument and one empty argument have to come back as different lists. The row of bars and
    // backslashes puts an argument ending in a backslash right before a separator, where careless
    // escaping would join two arguments.
    const QStringList cases[] = {
        {},
        {""},
        {"", ""},
        {"Tab|1"},
        {"|", "\\", "\\|", "|\\"},
        {"C:\\models\\a.dwg", "trailing\\"},
        {"\\\\|", "a||b", "層"},
    };
    for (const QStringList& args : cases) {
        CommandBuilder builder("Cmd.Drawing.ShadingScene");
        for (const QString& a : args)
            builder.Arg(a);
        const ParsedCommand parsed = ParseCommand(builder.ToString());
        EXPECT_EQ(parsed.Name, "Cmd.Drawing.ShadingScene") << builder.ToString().toStdString();
        EXPECT_EQ(parsed.Arguments, args) << builder.ToString().toStdString();
    }
}

TEST(Commands, BuildsTheDocumentedShapes)
{
    EXPECT_EQ(CommandBuilder::Build("Cmd.Drawing.ShadingScene", "0f6c…", "Tab", 2, "NoUpdateView"),
        "Cmd.Drawing.ShadingScene|0f6c…|Tab|2|NoUpdateView");
    EXPECT_EQ(CommandBuilder::Build("Cmd.Drawing.ShadingEntityBoxFit", false),
        "Cmd.Drawing.ShadingEntityBoxFit|False");
    // Colours travel as unsigned decimals: 0xFF00FF00 is 4278255360, where a signed value would
    // come out negative.
    EXPECT_EQ(CommandBuilder::Build("Cmd.Drawing.ShadingColorChange", "Layer", 7u, 0xFF00FF00u),
        "Cmd.Drawing.ShadingColorChange|Layer|7|4278255360");
    EXPECT_EQ(CommandBuilder::Build("Cmd.Operation.CGMove", Tarnic::Math::Point(100, -2.5, 0)),
        "Cmd.Operation.CGMove|100,-2.5,0");
    EXPECT_EQ(CommandBuilder::Build("X", 0.1, -3), "X|0.1|-3");
    EXPECT_EQ(CommandBuilder::Build("Cmd.Drawing.ShadingLayersSetting", "A|B"),
        "Cmd.Drawing.ShadingLayersSetting|A\\|B");
    EXPECT_EQ(CommandBuilder::Build("Cmd.Drawing.ShadingLayersSetting"), "Cmd.Drawing.ShadingLayersSetting");
}

TEST(Commands, ParserKeepsStrayBackslashesAndSplitsPlainText)
{
    // In the text itself the backslashes are single. One before a letter or at the very end
    // escapes nothing and is kept, and the double bar yields an empty argument.
    const ParsedCommand p = ParseCommand("Cmd.Common.ParameterChange|IDs|1,2||Name|C:\\a\\b\\");
    EXPECT_EQ(p.Name, "Cmd.Common.ParameterChange");
    EXPECT_EQ(p.Arguments, QStringList({"IDs", "1,2", "", "Name", "C:\\a\\b\\"}));
    EXPECT_TRUE(ParseCommand("Doc.ShadingPartsOutlineUpdate").Arguments.isEmpty());

    RecordingCommandTarget target;
    ICommandTarget& host = target;
    host.OnCommand("a");
    host.OnCommand("b|1");
    EXPECT_EQ(target.Commands(), QStringList({"a", "b|1"}));
    EXPECT_EQ(target.Last(), "b|1");
}
