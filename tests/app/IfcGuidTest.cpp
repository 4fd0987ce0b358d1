/*
 * Checks how the IFC class and the 22-character id are picked out of a node name, and how such an
 * id is expanded into a 36-character GUID.
 */
#include "app/drawing/IfcGuid.h"

#include <gtest/gtest.h>

namespace {

using namespace Tarnic::Drawing;

TEST(IfcGuidTest, GuidAndClassFromNodeNames)
{
    struct Case
    {
        const char* name;
        const char* ifcClass;
        const char* guid;
    };
    // An empty string means that the part is not found. Class and id are judged apart: the "Duct_"
    // name has an id but no class.
    const Case cases[] = {
        {"IfcWallStandardCase_Wand-Ext-ERDG-1_3rPX_Juz59peXXY6wDJl18", "IfcWallStandardCase",
            "3rPX_Juz59peXXY6wDJl18"},
        {"IfcSlab_Boden_a_b_0$6LpeNXr3UPYm8wM_SQiQ", "IfcSlab", "0$6LpeNXr3UPYm8wM_SQiQ"},
        {"IfcDoor__2AlYL5WsL7AOXWr3G1PyAe", "IfcDoor", "2AlYL5WsL7AOXWr3G1PyAe"},
        {"IfcBuildingStorey_Erdgeschoss", "IfcBuildingStorey", ""},
        {"IfcWall_name_4rPX_Juz59peXXY6wDJl18", "IfcWall", ""}, // first character above 3
        {"IfcWall_name_3rPX-Juz59peXXY6wDJl18", "IfcWall", ""}, // "-" is not in the alphabet
        {"IfcWall_name3rPX_Juz59peXXY6wDJl18", "IfcWall", ""}, // no separator before it
        {"Cube", "", ""},
        {"Duct_3rPX_Juz59peXXY6wDJl18", "", "3rPX_Juz59peXXY6wDJl18"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IfcGuidFromNodeName(QString::fromUtf8(c.name)), QString::fromUtf8(c.guid));
        EXPECT_EQ(IfcClassFromNodeName(QString::fromUtf8(c.name)), QString::fromUtf8(c.ifcClass));
    }
}

TEST(IfcGuidTest, DecodesToTheGuidItEncodes)
{
    EXPECT_EQ(IfcGuidToGuid(QStringLiteral("0000000000000000000000")),
        QStringLiteral("00000000-0000-0000-0000-000000000000"));
    // "$" is the highest digit, 63. The first character carries only 2 bits, so 3 is its limit: 2
    // + 21 * 6 = 128 bits, all set.
    EXPECT_EQ(IfcGuidToGuid(QStringLiteral("3$$$$$$$$$$$$$$$$$$$$$")),
        QStringLiteral("ffffffff-ffff-ffff-ffff-ffffffffffff"));
    // One byte from the first two digits, then 24 bits from each group of four.
    EXPECT_EQ(IfcGuidToGuid(QStringLiteral("0100010000000000000001")),
        QStringLiteral("01000001-0000-0000-0000-000000000001"));
    EXPECT_TRUE(IfcGuidToGuid(QStringLiteral("not a guid")).isEmpty());
}

} // namespace
