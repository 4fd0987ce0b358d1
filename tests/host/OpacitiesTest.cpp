/*
 * Exercises tables that hold an opacity per ID, and outer tables that hold such a table per
 * external model. Small tables are built with a helper, then renumbered, compared, copied or sent
 * through a dictionary in memory. Comparison accepts pointers, where a missing table counts as an
 * empty one.
 */
#include "host/Opacities.h"
#include "host/Dictionary.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace Tarnic::Drawing;
using namespace Tarnic::Tools;

namespace {

Opacities Table(std::initializer_list<std::pair<std::uint32_t, std::int16_t>> entries)
{
    Opacities table;
    for (const auto& [id, opacity] : entries)
        table.Set(id, opacity);
    return table;
}

TEST(Opacities, ReplaceIDs)
{
    // The result must not depend on the order in which IDs are visited. In the swap, moving 10
    // from 5 to 9 in place would overwrite the 90 before it could move to 5. When 5 becomes 12,
    // the moved 10 replaces the 100 already there.
    const struct
    {
        const char* title;
        QHash<std::uint32_t, std::uint32_t> map;
        Opacities expected;
    } cases[] = {
        {"unmapped IDs stay", {{5, 50}}, Table({{50, 10}, {9, 90}, {12, 100}})},
        {"swap", {{5, 9}, {9, 5}}, Table({{9, 10}, {5, 90}, {12, 100}})},
        {"renamed onto an existing ID wins", {{5, 12}}, Table({{12, 10}, {9, 90}})},
        {"empty map", {}, Table({{5, 10}, {9, 90}, {12, 100}})},
    };
    for (const auto& c : cases) {
        Opacities table = Table({{5, 10}, {9, 90}, {12, 100}});
        table.ReplaceIDs(c.map);
        EXPECT_TRUE(Opacities::Equals(table, c.expected)) << c.title;
    }
}

TEST(Opacities, MissingTableEqualsEmptyOne)
{
    const Opacities empty;
    const Opacities one = Table({{1, 50}});
    EXPECT_TRUE(Opacities::Equals(nullptr, nullptr));
    EXPECT_TRUE(Opacities::Equals(&empty, nullptr));
    EXPECT_FALSE(Opacities::Equals(&one, nullptr));
    ExternalOpacities external;
    EXPECT_TRUE(ExternalOpacities::Equals(&external, nullptr));
    // An entry counts even while its inner table is empty, so the outer table no longer equals a
    // missing one.
    external.GetOrAdd(3);
    EXPECT_FALSE(ExternalOpacities::Equals(&external, nullptr));
}

TEST(Opacities, CloneAndCopyAreIndependent)
{
    Opacities source = Table({{1, 50}});
    Opacities clone = source.Clone();
    Opacities target = Table({{7, 7}});
    source.CopyTo(target);
    source.Set(1, 0);
    EXPECT_EQ(clone.Get(1), 50);
    EXPECT_EQ(target.Get(1), 50);
    EXPECT_FALSE(target.Contains(7));
}

TEST(Opacities, DictionaryRoundTrip)
{
    // The last ID is above the int32 maximum of 2147483647 and must survive as unsigned. Opacity 0
    // is a stored value, not an absent one.
    Opacities layers = Table({{5, 25}, {9, 0}, {4000000000u, 100}});
    ExternalOpacities external;
    external.Set(2, Table({{1, 75}}));
    external.Set(7, Table({}));

    QByteArray bytes;
    QBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadWrite));
    DictionaryWriter writer(&device);
    layers.Write(writer, "vp.LayerOpacities.");
    external.Write(writer, "vp.ExternalLayerOpacities.");
    ASSERT_TRUE(writer.WriteValues());

    // The writer and reader share one buffer, so the position must go back to the start before
    // reading.
    device.seek(0);
    DictionaryReader reader(&device);
    ASSERT_TRUE(reader.ReadValues());
    Opacities readLayers = Table({{99, 1}}); // reading replaces the content
    readLayers.Read(reader, "vp.LayerOpacities.");
    ExternalOpacities readExternal;
    readExternal.Read(reader, "vp.ExternalLayerOpacities.");
    EXPECT_TRUE(Opacities::Equals(readLayers, layers));
    EXPECT_TRUE(ExternalOpacities::Equals(readExternal, external));

    Opacities absent = Table({{1, 1}});
    absent.Read(reader, "missing.");
    EXPECT_TRUE(absent.IsEmpty());
}

} // namespace
