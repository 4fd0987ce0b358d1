/*
 * Checks how the parts outline stores, orders and numbers its entries, along with the string
 * comparison that orders digit runs and the property list. An outline is filled from the outside
 * in: category with first group, second group, code, then items. Entries keep their insertion
 * order and have no numbers until Sort runs, so the cases add out of order, sort at the level
 * under test and read back.
 */
#include "parts/PartsOutline.h"
#include "host/StringConvert.h"
#include "parts/PartsProperties.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace Tarnic::Shading;
using Tarnic::Tools::StringConvert;

namespace {

// Arguments left out give null strings, so a case spells out only the fields it is about.
// ExternalID and EntityID are not set here; tell these items apart by path.
PartsOutlineItem item(const QString& path, const QString& subCode = {}, const QString& floor = {},
    const QString& height = {}, const QString& room = {})
{
    PartsOutlineItem i;
    i.Path = path;
    i.PartsSubCode = subCode;
    i.BaseFloorName = floor;
    i.HeightFromBaseFloor = height;
    i.RoomName = room;
    return i;
}

QStringList names(const PartsOutlineGroup1& g)
{
    QStringList out;
    for (const auto& g2 : g.PartsOutlineGroups())
        out << g2->Name();
    return out;
}

} // namespace

// The expected values are exactly -1, 0 or 1, not just a sign. "a1b2" against "a1b10" ties on a, 1
// and b, then 2 is less than 10.
TEST(StringConvert, CompareDivideNumberOrdersDigitRunsByValue)
{
    struct Case
    {
        const char* a;
        const char* b;
        int expected;
    };
    // "007" and "7" have the same value but must not compare equal, so 0 is left for identical
    // text. The 20 and 21 digit numbers exceed 64 bits, so digit runs cannot simply be parsed into
    // an integer.
    const Case cases[] = {
        {"P2", "P10", -1},
        {"P10", "P2", 1},
        {"P10", "P10", 0},
        {"A", "B", -1},
        {"a1b2", "a1b10", -1},
        {"2F", "10F", -1},
        {"P", "P1", -1},
        {"007", "7", -1},
        {"99999999999999999999", "100000000000000000000", -1},
        {"", "A", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringConvert::CompareDivideNumber(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

// A plain string comparison would put the empty name first; here it must come last.
TEST(PartsOutline, GroupsSortNamedFirstThenByName)
{
    PartsOutlineGroup1 g("G");
    g.Add("B");
    g.Add("");
    g.Add("A");
    g.Sort();
    EXPECT_EQ(names(g), (QStringList{"A", "B", ""}));
}

// Sorting goes by path. ItemIndex counts every item from 1, while the bracketed number advances
// only for items without a sub code: path 2 shows "X", so path 3 gets [2], not [3].
TEST(PartsOutline, CodeSortNumbersItemsWithoutSubCode)
{
    PartsOutlineCode code("C");
    code.Add(item("3"));
    code.Add(item("1"));
    code.Add(item("2", "X"));
    code.Sort();
    const auto& items = code.PartsOutlineItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].ItemNumberShowName(), "[1]");
    EXPECT_EQ(items[1].ItemNumberShowName(), "X");
    EXPECT_EQ(items[2].ItemNumberShowName(), "[2]");
    EXPECT_EQ(items[0].ItemIndex, 1);
    EXPECT_EQ(items[1].ItemIndex, 2);
    EXPECT_EQ(items[2].ItemIndex, 3);
}

// Numbers are handed out by the code's Sort, so an item that never went through one has none to
// show.
TEST(PartsOutline, ShownNumberFallsBackToUnderscore)
{
    EXPECT_EQ(item("1").ItemNumberShowName(), "_");
}

// Floor, height and room are compared separately, and a code shows only the values its items
// share. The space before the room stays even when a neighbouring value is blank.
TEST(PartsOutline, FloorRoomTextBlanksValuesThatDiffer)
{
    PartsOutlineCode code;
    code.Add(item("1", {}, "1F", "+100", "R1"));
    code.Add(item("2", {}, "2F", "+200", "R1"));
    EXPECT_EQ(code.GetFloorRoomText(), " R1");
    EXPECT_EQ(code.PartsOutlineItems()[0].GetFloorRoomText(), "1F+100 R1");

    PartsOutlineCode sameFloor;
    sameFloor.Add(item("1", {}, "1F", "+100", "R1"));
    sameFloor.Add(item("2", {}, "1F", "+100", "R2"));
    // Room R1 returns after R2 has already broken the match; a value once found to differ must
    // stay blank.
    sameFloor.Add(item("3", {}, "1F", "+100", "R1"));
    EXPECT_EQ(sameFloor.GetFloorRoomText(), "1F+100 ");
}

TEST(PartsOutline, AddKeepsDuplicatesAndLookupsReturnTheFirst)
{
    PartsOutlines outline;
    PartsOutlineGroup1& first = outline.Add("Duct", "Supply");
    PartsOutlineGroup1& second = outline.Add("Duct", "Supply");
    EXPECT_NE(&first, &second);
    EXPECT_EQ(outline.PartsOutlineCategories().at("Duct").size(), 2u);
    EXPECT_EQ(outline.PartsOutlineGroup1("Duct", "Supply"), &first);
    EXPECT_EQ(outline.PartsOutlineGroup1("Pipe", "Supply"), nullptr);
    EXPECT_FALSE(outline.Contains("Duct", "Return"));

    first.Add("Main").Add("D-1").Add(item("1"));
    // Looks "Main" up instead of adding it, because a second Add would create a twin group with
    // the same name.
    first.PartsOutlineGroup2("Main")->Add("D-2").Add(item("1"));
    EXPECT_EQ(first.Count(), 2);
    outline.Clear();
    EXPECT_TRUE(outline.PartsOutlineCategories().empty());
}

// The reference to the code is taken before Sort and read after it, so sorting must reorder
// entries without invalidating references to them.
TEST(PartsOutline, SortReachesEveryLevel)
{
    PartsOutlines outline;
    PartsOutlineGroup1& b = outline.Add("Pipe", "B");
    outline.Add("Pipe", "A");
    PartsOutlineCode& code = b.Add("G").Add("C");
    code.Add(item("P10"));
    code.Add(item("P2"));
    outline.Sort();
    const auto& category = outline.PartsOutlineCategories().at("Pipe");
    EXPECT_EQ(category[0]->Name(), "A");
    EXPECT_EQ(code.PartsOutlineItems()[0].Path, "P2");
    EXPECT_EQ(code.PartsOutlineItems()[1].ItemNumberName, "[2]");
}

// Two entries share the key "k", so removing the first makes the second the match. Setting a
// missing key adds nothing, and the read-only flag does not stop SetValue or Remove.
TEST(PartsProperties, LookupsSetAndRemoveActOnTheFirstMatch)
{
    PartsProperties props(true);
    props.Properties() = {{"k", "Name", "v1", "p"}, {"k", "Name2", "v2", "p"}, {"w", "W", "x", ""}};
    EXPECT_TRUE(props.ReadOnly());
    EXPECT_EQ(props.Value("k"), QString("v1"));
    EXPECT_FALSE(props.Value("missing").has_value());
    props.SetValue("missing", "ignored");
    EXPECT_EQ(props.Count(), 3);
    props.SetValue("k", "changed");
    EXPECT_EQ(props.Properties()[0].Value, "changed");
    EXPECT_EQ(props.Properties()[1].Value, "v2");
    props.Remove("k");
    EXPECT_EQ(props.Item("k")->Name, "Name2");

    Tarnic::Drawing::HyperLinks links{{"Manual", "https://example.com/m.pdf"}};
    props.SetHyperLinks(&links);
    // Emptying the source list shows that the properties hold their own copy; passing null then
    // drops the links altogether instead of leaving an empty list.
    links.clear();
    ASSERT_TRUE(props.HyperLinks().has_value());
    EXPECT_EQ(props.HyperLinks()->size(), 1u);
    props.SetHyperLinks(nullptr);
    EXPECT_FALSE(props.HyperLinks().has_value());
}
