/*
 * Checks the built-in lists of named values and the lookups on them. A list pairs a display name
 * with a text value, and some values hold two numbers separated by a comma, which TryGetNumberPair
 * reads. The first tests fix the content that other code reads by name; the later ones use small
 * lists to pin what happens with missing or malformed entries and when a list is replaced.
 */
#include "host/ValueLists.h"

#include <gtest/gtest.h>

#include <cmath>

using Tarnic::Tools::ValueList;
using Tarnic::Tools::ValueLists;

TEST(ValueLists, BuiltInListsHoldWhatTheirCallersRead)
{
    const ValueLists lists = ValueLists::BuiltIn();
    for (const char* name : {"View", "Paper", "BCFStatus", "AVIImageSize", "PenWidthShadingMarkup",
             "TextSizeShadingMarkup", "Percent", "ReviseAngle", "ShadingGradation"}) {
        SCOPED_TRACE(name);
        const ValueList* list = lists[name];
        ASSERT_NE(list, nullptr);
        EXPECT_GT(list->Count(), 0);
        // removeDuplicates returns how many entries it removed, so 0 means every name is unique.
        // Lookups by name depend on that.
        EXPECT_EQ(list->Names().removeDuplicates(), 0);
        for (const auto& item : list->Items())
            EXPECT_FALSE(item.Name.isEmpty() || item.Value.isEmpty());
    }
    EXPECT_EQ(lists["Missing"], nullptr);
}

TEST(ValueLists, ViewPresetsAreDirectionAndElevation)
{
    const ValueList& view = *ValueLists::BuiltIn()["View"];
    for (const QString& name : view.Names()) {
        SCOPED_TRACE(name.toStdString());
        double direction = 0, elevation = 0;
        ASSERT_TRUE(view.TryGetNumberPair(name, direction, elevation));
        EXPECT_TRUE(direction >= -180 && direction <= 180);
        EXPECT_TRUE(elevation >= 0 && elevation <= 180);
    }
    double direction = 0, elevation = 0;
    ASSERT_TRUE(view.TryGetNumberPair("Top", direction, elevation));
    EXPECT_EQ(elevation, 0); // straight down
    ASSERT_TRUE(view.TryGetNumberPair("Front", direction, elevation));
    EXPECT_EQ(direction, 0);
    EXPECT_EQ(elevation, 90);
    ASSERT_TRUE(view.TryGetNumberPair("SE Isometric", direction, elevation));
    // Elevation is counted from the straight-down view at 0 up to the horizontal one at 90. An
    // isometric view looks down by asin(1/√3), about 35.264 degrees, which gives about 54.736.
    EXPECT_NEAR(elevation, 90 - std::asin(1 / std::sqrt(3.0)) * 180 / M_PI, 1e-3);
}

TEST(ValueLists, SizesReadAsTwoNumbers)
{
    const ValueLists lists = ValueLists::BuiltIn();
    double width = 0, height = 0;
    ASSERT_TRUE(lists["Paper"]->TryGetNumberPair("A4", width, height));
    EXPECT_EQ(width, 210);
    EXPECT_EQ(height, 297);
    for (const auto& item : lists["AVIImageSize"]->Items()) {
        // Split by hand to require exactly two whole numbers above zero, which is stricter than
        // reading a pair of doubles.
        const QStringList parts = item.Value.split(',');
        ASSERT_EQ(parts.size(), 2) << item.Value.toStdString();
        bool widthOk = false, heightOk = false;
        EXPECT_GT(parts[0].toInt(&widthOk), 0);
        EXPECT_GT(parts[1].toInt(&heightOk), 0);
        EXPECT_TRUE(widthOk && heightOk);
    }
    // The name uses the multiplication sign and the value a comma, so neither can stand in for the
    // other.
    EXPECT_EQ(lists["AVIImageSize"]->ValueOfName("640×480"), "640,480");
}

TEST(ValueLists, TopicTypesHaveDisplayTexts)
{
    const ValueList& status = *ValueLists::BuiltIn()["BCFStatus"];
    for (const char* type : {"Unknown", "Error", "Warning", "Info"})
        EXPECT_FALSE(status.NameOfValue(type).isEmpty()) << type;
    // Looks up in the reverse direction, from the stored value to the text shown. An unknown value
    // gives an empty text.
    EXPECT_EQ(status.NameOfValue("Info"), "Information");
    EXPECT_EQ(status.NameOfValue("Nonsense"), "");
}

TEST(ValueLists, LookupsOfMissingOrMalformedEntries)
{
    // The values of b, c and d fail as pairs: one number, three numbers, and a part that is no
    // number. The blanks around the numbers of e are ignored.
    const ValueList list("L", {{"a", "1,2"}, {"b", "1"}, {"c", "1,2,3"}, {"d", "x,2"}, {"e", " 3 , 4 "}});
    EXPECT_EQ(list.NameAt(0), "a");
    // The list has five entries, so 5 is just past the end and -1 just before the start.
    EXPECT_EQ(list.NameAt(5), "");
    EXPECT_EQ(list.NameAt(-1), "");
    EXPECT_EQ(list.IndexOfName("c"), 2);
    EXPECT_EQ(list.IndexOfName("A"), -1);

    QString value = "kept";
    EXPECT_FALSE(list.TryGetValue("missing", value));
    EXPECT_EQ(value, "kept");

    // Preset to values that no entry contains, to show that a failed read leaves both outputs
    // alone, even for d, whose second part is valid.
    double first = 7, second = 8;
    for (const char* name : {"b", "c", "d", "missing"}) {
        EXPECT_FALSE(list.TryGetNumberPair(name, first, second)) << name;
        EXPECT_EQ(first, 7);
        EXPECT_EQ(second, 8);
    }
    ASSERT_TRUE(list.TryGetNumberPair("e", first, second));
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 4);
}

TEST(ValueLists, SetReplacesAndRemoveDrops)
{
    ValueLists lists = ValueLists::BuiltIn();
    // Set replaces the whole list of that name and does not merge, so Custom is the only name
    // left.
    lists.Set(ValueList("Paper", {{"Custom", "100,200"}}));
    ASSERT_NE(lists["Paper"], nullptr);
    EXPECT_EQ(lists["Paper"]->Names(), QStringList{"Custom"});
    EXPECT_TRUE(lists.Remove("Paper"));
    EXPECT_FALSE(lists.Remove("Paper"));
    EXPECT_EQ(lists.Find("Paper"), nullptr);
    EXPECT_FALSE(lists.Names().contains("Paper"));
}
