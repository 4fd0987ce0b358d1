/*
 * Runs the index pattern builders of ItemIndices against literal expected lists, then against
 * calls they must refuse. Both tables are value-parameterised: a row carries a name and a lambda
 * that fills a list, and the test body runs the lambda and compares the result. The accepting
 * cases start from an empty list, the refused ones from a filled list, so a refusal that left
 * partial output or cleared the list would show.
 */
#include "view/geometry/ItemIndices.h"

#include "GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace Tarnic::Shading;
using namespace GeometryTestSupport;
using Indices = std::vector<int>;

namespace {

// An empty expected list still needs build to return true: making nothing from a count that is too
// small is a success, not a refusal.
struct PatternCase
{
    std::string name;
    std::function<bool(ItemIndices::List&)> build;
    Indices expected;
};

// GoogleTest finds this by argument-dependent lookup when it reports a parameter. Without it the
// struct would be printed as raw bytes.
void PrintTo(const PatternCase& c, std::ostream* os)
{
    *os << c.name;
}

class IndexPatterns : public testing::TestWithParam<PatternCase>
{
};

TEST_P(IndexPatterns, ProduceTheirPatterns)
{
    ItemIndices::List list;
    EXPECT_TRUE(GetParam().build(list));
    EXPECT_EQ(ToInts(list), GetParam().expected);
}

using namespace ItemIndices;

// Strip takes the first index of two rows and a point count: rows 0 and 10 with 3 points give two
// quads, 0-1-11-10 and 1-2-12-11. A step index of 2 joins only the pairs 0-1 and 2-3, leaving the
// gap 1-2 open. Loops add the closing step back to the first point.
INSTANTIATE_TEST_SUITE_P(Patterns, IndexPatterns,
    testing::Values(PatternCase{"Triangle", [](List& l) { return AddTriangle(l, 4, 5, 6); }, {4, 5, 6}},
        PatternCase{"Quad", [](List& l) { return AddTriangle(l, 0, 1, 2, 3); }, {0, 1, 2, 2, 3, 0}},
        PatternCase{"Strip", [](List& l) { return AddTriangleStrip(l, 0, 10, 3); },
            {0, 1, 11, 11, 10, 0, 1, 2, 12, 12, 11, 1}},
        PatternCase{"StripOfOneMakesNothing", [](List& l) { return AddTriangleStrip(l, 0, 10, 1); }, {}},
        PatternCase{"StripStep", [](List& l) { return AddTriangleStripStep(l, 0, 1, 3, 2); },
            {0, 2, 3, 3, 1, 0, 2, 4, 5, 5, 3, 2}},
        PatternCase{"StripWithStepIndexSkipsRowEnds",
            [](List& l) { return AddTriangleStrip(l, 0, 10, 4, 2); },
            {0, 1, 10, 10, 1, 11, 2, 3, 12, 12, 3, 13}},
        PatternCase{"StripWithStepIndexOneMakesNothing",
            [](List& l) { return AddTriangleStrip(l, 0, 10, 4, 1); }, {}},
        PatternCase{"Loop", [](List& l) { return AddTriangleLoop(l, 0, 3, 3); },
            {0, 1, 4, 4, 3, 0, 1, 2, 5, 5, 4, 1, 2, 0, 3, 3, 5, 2}},
        PatternCase{"LoopOfNothing", [](List& l) { return AddTriangleLoop(l, 0, 3, 0); }, {}},
        PatternCase{"Fan", [](List& l) { return AddTriangleFan(l, 9, 1, 3); }, {9, 1, 2, 9, 2, 3}},
        PatternCase{"Circle", [](List& l) { return AddTriangleCircle(l, 0, 1, 4); },
            {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1}},
        PatternCase{"CircleOfNothing", [](List& l) { return AddTriangleCircle(l, 0, 1, 0); }, {}},
        PatternCase{"Line", [](List& l) { return AddLine(l, 7, 3); }, {7, 3}},
        PatternCase{"LineStrip", [](List& l) { return AddLineStrip(l, 2, 3); }, {2, 3, 3, 4}},
        PatternCase{"LineStripStep", [](List& l) { return AddLineStripStep(l, 1, 3, 5); }, {1, 6, 6, 11}},
        PatternCase{"LineLoop", [](List& l) { return AddLineLoop(l, 5, 3); }, {5, 6, 6, 7, 7, 5}},
        PatternCase{"LineLoopOfOnePointIsOneLine", [](List& l) { return AddLineLoop(l, 4, 1); }, {4, 4}},
        PatternCase{"LineLoopOfNothing", [](List& l) { return AddLineLoop(l, 4, 0); }, {}}),
    [](const testing::TestParamInfo<PatternCase>& info) { return info.param.name; });

struct RefusedCase
{
    std::string name;
    std::function<bool(List&)> build;
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

class IndexLimit : public testing::TestWithParam<RefusedCase>
{
};

// An index outside 0 .. MaxVertexCount-1 would wrap in 16 bits: the whole call is refused and the
// list keeps what it had.
TEST_P(IndexLimit, RefusesWholeCallAndKeepsTheList)
{
    // The three existing entries must survive, so a builder has to check its range first or undo
    // what it appended.
    List list{1, 2, 3};
    EXPECT_FALSE(GetParam().build(list));
    EXPECT_EQ(ToInts(list), (Indices{1, 2, 3}));
}

// The limit is 32767 vertices. The strip's second row would reach 32760 + 9 = 32769, and the
// loop's eighth point is 32767, one past the last valid index.
INSTANTIATE_TEST_SUITE_P(Refused, IndexLimit,
    testing::Values(
        RefusedCase{"TriangleAtLimit", [](List& l) { return AddTriangle(l, 0, 1, MaxVertexCount); }},
        RefusedCase{"NegativeIndex", [](List& l) { return AddLine(l, -1, 0); }},
        RefusedCase{"StripRunsPastLimit", [](List& l) { return AddTriangleStrip(l, 0, 32760, 10); }},
        RefusedCase{"LoopClosingPastLimit", [](List& l) { return AddLineLoop(l, 32760, 8); }},
        RefusedCase{"StepOverflowingInt", [](List& l) { return AddLineStripStep(l, 0, 3, 2'000'000'000); }},
        RefusedCase{"HugeCountStopsEarly", [](List& l) { return AddTriangleFan(l, 0, 0, 2'000'000'000); }},
        RefusedCase{"ZeroStepIndex", [](List& l) { return AddTriangleStrip(l, 0, 10, 4, 0); }}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// The counterpart of the refusals: 32766 is MaxVertexCount - 1 and must pass, which catches a
// bound that is one too strict.
TEST(IndexLimit, LastAddressableVertexIsAccepted)
{
    List list;
    EXPECT_TRUE(AddLineStrip(list, MaxVertexCount - 2, 2));
    EXPECT_EQ(ToInts(list), (Indices{32765, 32766}));
}

} // namespace
