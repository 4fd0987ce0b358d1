/*
 * Checks an ordered list of strings in which duplicates are allowed. Searching, removing and
 * comparing take an optional case sensitivity, and the calls without one compare exactly.
 */
#include "host/StringCollection.h"

#include <gtest/gtest.h>

using Tarnic::Tools::StringCollection;

namespace {

TEST(StringCollection, ContainsAndRemoveByCase)
{
    StringCollection items({"Alpha", "beta", "Alpha"});
    EXPECT_TRUE(items.Contains("Alpha"));
    EXPECT_FALSE(items.Contains("alpha"));
    EXPECT_TRUE(items.Contains("alpha", Qt::CaseInsensitive));
    // Removes just the first match: of the two Alpha entries the one at the front goes, and the
    // one after beta stays.
    EXPECT_TRUE(items.Remove("ALPHA", Qt::CaseInsensitive));
    EXPECT_EQ(items.Items(), QStringList({"beta", "Alpha"}));
    EXPECT_FALSE(items.Remove("gamma"));
}

TEST(StringCollection, IsEqualIsOrderedAndCountsDuplicates)
{
    // Equality goes position by position, so the same strings in another order differ, as do lists
    // of different length.
    const struct
    {
        QStringList a;
        QStringList b;
        Qt::CaseSensitivity cs;
        bool equal;
    } cases[] = {
        {{}, {}, Qt::CaseSensitive, true},
        {{"a", "b"}, {"a", "b"}, Qt::CaseSensitive, true},
        {{"a", "b"}, {"b", "a"}, Qt::CaseSensitive, false},
        {{"a"}, {"a", "a"}, Qt::CaseSensitive, false},
        {{"A"}, {"a"}, Qt::CaseSensitive, false},
        {{"A"}, {"a"}, Qt::CaseInsensitive, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringCollection::IsEqual(StringCollection(c.a), StringCollection(c.b), c.cs), c.equal)
            << qPrintable(c.a.join(',')) << " / " << qPrintable(c.b.join(','));
}

TEST(StringCollection, CloneIsIndependent)
{
    StringCollection items({"x"});
    StringCollection copy = items.Clone();
    // Changing the source after cloning shows whether the two still share their items.
    items.Add("y");
    EXPECT_EQ(copy.Count(), 1);
}

} // namespace
