/*
 * Covers a table of names and IDs, the translation of IDs between two such tables, and a
 * dictionary holding one table per model number. The first ID added for a name stays, and later
 * lookups and translations rely on that.
 */
#include "host/NameToIdConverter.h"

#include <gtest/gtest.h>

using namespace Tarnic::Drawing;

namespace {

TEST(NameToIdConverter, RepeatedNameKeepsItsFirstID)
{
    NameToIdConverter converter;
    EXPECT_TRUE(converter.Add("Duct", 5));
    EXPECT_FALSE(converter.Add("Duct", 8));
    EXPECT_TRUE(converter.Add("duct", 8)); // names compare exactly
    EXPECT_EQ(converter.Find("Duct"), 5u);
    EXPECT_FALSE(converter.Find("Pipe").has_value());
    EXPECT_EQ(converter.Count(), 2);
    EXPECT_EQ(converter.Entries().front().first, "Duct");
}

TEST(NameToIdConverter, IdMapByCommonNames)
{
    NameToIdConverter file;
    file.Add("Duct", 5);
    file.Add("Pipe", 9);
    file.Add("Gone", 11);
    NameToIdConverter current;
    current.Add("Pipe", 3);
    current.Add("Duct", 20);
    current.Add("New", 5);
    // Maps this table's IDs to those of the other through equal names: Duct gives 5 to 20, Pipe 9
    // to 3. Gone has no partner and is left out.
    const auto map = file.GetIdMap(current);
    EXPECT_EQ(map.size(), 2);
    EXPECT_EQ(map.value(5), 20u);
    EXPECT_EQ(map.value(9), 3u);
    EXPECT_FALSE(map.contains(11));
}

TEST(NameToIdConverterDictionary, PerExternalModel)
{
    NameToIdConverterDictionary converters;
    converters.GetOrAdd(0).Add("Duct", 1);
    converters.GetOrAdd(4).Add("Wall", 2);
    EXPECT_EQ(converters.Count(), 2);
    ASSERT_NE(converters.Find(4), nullptr);
    EXPECT_EQ(converters.Find(4)->Find("Wall"), 2u);
    EXPECT_EQ(converters.Find(9), nullptr);
}

} // namespace
