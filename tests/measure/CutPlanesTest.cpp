#include "measure/CutPlanes.h"

#include "host/SettingsProvider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Tarnic::Application::SettingsProvider;
using Tarnic::Math::PointF;
using Tarnic::Shading::CutPlane;
using Tarnic::Shading::CutPlanes;
using Tarnic::Shading::UInt32CollectionDictionary;

namespace {

// Three planes: a floor cut at z 3000, a wall cut at x 5000, a diagonal through the origin.
CutPlanes ThreePlanes()
{
    CutPlanes planes;
    planes.Add(PointF(0, 0, 3000), PointF(0, 0, 1));
    planes.Add(PointF(5000, 0, 0), PointF(1, 0, 0));
    planes.Add(PointF(0, 0, 0), PointF(0, 1, 0));
    return planes;
}

template <class T> const T* ValueOf(const SettingsProvider& settings, const char* key)
{
    const SettingsProvider::Value* value = settings.Find(QString::fromLatin1(key));
    return value ? std::get_if<T>(value) : nullptr;
}

} // namespace

TEST(CutPlaneTest, MaskSparesLayersPerExternalReference)
{
    CutPlane plane(PointF(), PointF(0, 0, 1));
    EXPECT_TRUE(plane.Cut(0, 7)); // an empty mask cuts everything
    plane.SetLayerMask({{0, {7, 8}}, {3, {7}}, {4, {}}});
    EXPECT_FALSE(plane.Cut(0, 7));
    EXPECT_FALSE(plane.Cut(3, 7));
    EXPECT_TRUE(plane.Cut(3, 8));
    EXPECT_TRUE(plane.Cut(1, 7));
    EXPECT_EQ(plane.GetLayerMask(), (UInt32CollectionDictionary{{0, {7, 8}}, {3, {7}}}));

    CutPlane copy = plane.Clone();
    EXPECT_TRUE(copy.Equals(plane));
    copy.SetLayerMask({});
    EXPECT_FALSE(copy.Equals(plane));
    EXPECT_FALSE(plane.Cut(0, 7)); // the clone's mask is its own
}

TEST(CutPlanesTest, FlagHasOneBitPerCuttingPlane)
{
    CutPlanes planes = ThreePlanes();
    planes[1].SetLayerMask({{0, {42}}});
    EXPECT_EQ(planes.GetCutPlaneFlag(0, 42), 5u); // planes 0 and 2 cut it, plane 1 spares it
    EXPECT_EQ(planes.GetCutPlaneFlag(0, 41), 7u);
    EXPECT_EQ(planes.GetCutPlaneFlag(2, 42), 7u); // the mask names the drawing, not reference 2
    EXPECT_EQ(CutPlanes().GetCutPlaneFlag(0, 42), 0u);

    // Deleting plane 0 renumbers the rest: the old plane 1 now owns bit 1.
    planes[0].SetLayerMask({{0, {42}}});
    EXPECT_EQ(planes.GetCutPlaneFlag(0, 42), 4u);
    ASSERT_TRUE(planes.Remove(0));
    EXPECT_EQ(planes.GetCutPlaneFlag(0, 42), 2u);
    EXPECT_FALSE(planes.Remove(5));
    EXPECT_FALSE(planes.Remove(-1));
}

TEST(CutPlanesTest, ClipTestUsesOnlyTheFlaggedPlanes)
{
    const CutPlanes planes = ThreePlanes();
    struct Case
    {
        std::uint32_t flag;
        PointF point;
        bool clipped;
    };
    const Case cases[] = {
        {1, {0, 0, 3000}, false}, // on the plane: kept
        {1, {0, 0, 3000.001f}, true}, // just beyond on the normal side
        {1, {0, 0, 2999}, false}, {6, {0, -1, 3500}, false}, // beyond plane 0, whose bit is absent
        {6, {5000.5f, -1, 0}, true}, // beyond plane 1
        {6, {0, 0.01f, 0}, true}, // beyond plane 2
        {0, {9999, 9999, 9999}, false},
        {0xFFFFFFFF, {0, -1, 0}, false}, // bits of planes that do not exist are ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flag " << c.flag << " z " << c.point.Z);
        EXPECT_EQ(planes.IsClipPoint(c.flag, c.point), c.clipped);
    }
}

TEST(CutPlanesTest, ProjectionShiftAndNearPlane)
{
    CutPlanes planes = ThreePlanes();
    const PointF projected = planes.ProjectPoint(PointF(6000, 10, 4000));
    EXPECT_EQ(projected, PointF(5000, 0, 3000));
    EXPECT_EQ(planes.ProjectPoint(PointF(1, -1, 1)), PointF(1, -1, 1));

    EXPECT_EQ(planes.GetNearPlane(PointF(5000, 123, -40), PointF(1, 0, 0)), 1);
    EXPECT_EQ(planes.GetNearPlane(PointF(5001, 0, 0), PointF(1, 0, 0)), -1); // not on it
    EXPECT_EQ(planes.GetNearPlane(PointF(5000, 0, 0), PointF(-1, 0, 0)), -1); // facing the other way

    planes.Move(PointF(-100, 0, 0));
    EXPECT_EQ(planes[1].Point, PointF(4900, 0, 0));
    EXPECT_EQ(planes[0].Point, PointF(-100, 0, 3000));

    EXPECT_TRUE(planes.Remove(PointF(0, 0, 1)));
    EXPECT_EQ(planes.Count(), 2);
    EXPECT_EQ(planes[0].Normal, PointF(1, 0, 0));
    EXPECT_FALSE(planes.Remove(PointF(0, 0, 1)));
}

TEST(CutPlanesTest, CopyCloneAndEquals)
{
    CutPlanes planes = ThreePlanes();
    planes[2].SetLayerMask({{1, {5}}});
    CutPlanes other;
    other.Copy(&planes);
    EXPECT_TRUE(other.Equals(planes));
    other[2].SetLayerMask({});
    EXPECT_FALSE(other.Equals(planes));
    EXPECT_TRUE(planes.Clone().Equals(planes));
    other.Copy(nullptr);
    EXPECT_EQ(other.Count(), 0);
    EXPECT_FALSE(other.Equals(planes));
    planes.Copy(&planes);
    EXPECT_EQ(planes.Count(), 3);
}

TEST(CutPlanesTest, SettingsRecordUsesTheDocumentedKeys)
{
    CutPlanes planes = ThreePlanes();
    planes[2].SetLayerMask({{0, {11, 12}}, {4, {13}}});
    const SettingsProvider settings = planes.GetCutPlaneSettings();

    ASSERT_NE(ValueOf<std::int32_t>(settings, "CutPlaneCount"), nullptr);
    EXPECT_EQ(*ValueOf<std::int32_t>(settings, "CutPlaneCount"), 3);
    ASSERT_NE(ValueOf<PointF>(settings, "CutPlane1.Point"), nullptr);
    EXPECT_EQ(*ValueOf<PointF>(settings, "CutPlane1.Point"), PointF(5000, 0, 0));
    EXPECT_EQ(*ValueOf<PointF>(settings, "CutPlane1.Normal"), PointF(1, 0, 0));
    EXPECT_EQ(*ValueOf<std::int32_t>(settings, "CutPlane0.LMCount"), 0);
    EXPECT_EQ(*ValueOf<std::int32_t>(settings, "CutPlane2.LMCount"), 3);
    // Entries run across the whole mask, each repeating its external id.
    const char* eids[] = {"CutPlane2.LM.0.EID", "CutPlane2.LM.1.EID", "CutPlane2.LM.2.EID"};
    const char* lids[] = {"CutPlane2.LM.0.LID", "CutPlane2.LM.1.LID", "CutPlane2.LM.2.LID"};
    const std::uint32_t expectedEids[] = {0, 0, 4}, expectedLids[] = {11, 12, 13};
    for (int j = 0; j < 3; ++j) {
        ASSERT_NE(ValueOf<std::uint32_t>(settings, eids[j]), nullptr) << eids[j];
        ASSERT_NE(ValueOf<std::uint32_t>(settings, lids[j]), nullptr) << lids[j];
        EXPECT_EQ(*ValueOf<std::uint32_t>(settings, eids[j]), expectedEids[j]);
        EXPECT_EQ(*ValueOf<std::uint32_t>(settings, lids[j]), expectedLids[j]);
    }
    EXPECT_EQ(settings.Count(), 1 + 3 * 3 + 3 * 2);

    CutPlanes loaded;
    loaded.Add(PointF(), PointF(0, 0, -1)); // replaced, not appended to
    loaded.SetCutPlaneSettings(&settings);
    EXPECT_TRUE(loaded.Equals(planes));
}

TEST(CutPlanesTest, EmptyOrMissingRecordGivesNoPlanes)
{
    SettingsProvider zero;
    zero.SetValue(QStringLiteral("CutPlaneCount"), std::int32_t(0));
    zero.SetValue(QStringLiteral("CutPlane0.Normal"), PointF(0, 0, 1));
    const SettingsProvider* records[] = {&zero, nullptr};
    for (const SettingsProvider* record : records) {
        CutPlanes planes = ThreePlanes();
        planes.SetCutPlaneSettings(record);
        EXPECT_EQ(planes.Count(), 0);
    }
}

namespace {

void PutPlane(SettingsProvider& s, int i, const PointF& point, const PointF& normal)
{
    s.SetValue(QStringLiteral("CutPlane%1.Point").arg(i), point);
    s.SetValue(QStringLiteral("CutPlane%1.Normal").arg(i), normal);
}

} // namespace

TEST(CutPlanesTest, HostileRecordsAreBounded)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        void (*fill)(SettingsProvider&);
        int expectedCount;
    };
    const Case cases[] = {
        {"seven planes keep the first six",
            [](SettingsProvider& s) {
                s.SetValue(QStringLiteral("CutPlaneCount"), 7);
                for (int i = 0; i < 7; ++i)
                    PutPlane(s, i, PointF(float(i), 0, 0), PointF(1, 0, 0));
            },
            6},
        {"a huge plane count reads only what is there",
            [](SettingsProvider& s) {
                s.SetValue(QStringLiteral("CutPlaneCount"), std::numeric_limits<std::int32_t>::max());
                PutPlane(s, 0, PointF(), PointF(0, 0, 1));
                PutPlane(s, 1, PointF(), PointF(0, 1, 0));
            },
            2},
        {"a negative count is none",
            [](SettingsProvider& s) {
                s.SetValue(QStringLiteral("CutPlaneCount"), -3);
                PutPlane(s, 0, PointF(), PointF(0, 0, 1));
            },
            0},
        {"zero, missing and non-finite normals are dropped",
            [](SettingsProvider& s) {
                s.SetValue(QStringLiteral("CutPlaneCount"), 5);
                PutPlane(s, 0, PointF(), PointF(0, 0, 0));
                s.SetValue(QStringLiteral("CutPlane1.Point"), PointF(1, 2, 3)); // no normal
                PutPlane(s, 2, PointF(), PointF(nan, 0, 1));
                PutPlane(s, 3, PointF(nan, 0, 0), PointF(0, 0, 1));
                PutPlane(s, 4, PointF(7, 7, 7), PointF(0, 0, 1));
            },
            1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsProvider settings;
        c.fill(settings);
        CutPlanes planes;
        planes.SetCutPlaneSettings(&settings);
        EXPECT_EQ(planes.Count(), c.expectedCount);
    }
}

TEST(CutPlanesTest, LoadNormalisesAndFiltersMaskEntries)
{
    SettingsProvider s;
    s.SetValue(QStringLiteral("CutPlaneCount"), 1);
    PutPlane(s, 0, PointF(1, 2, 3), PointF(0, 0, -250));
    s.SetValue(QStringLiteral("CutPlane0.LMCount"), std::numeric_limits<std::int32_t>::max());
    s.SetValue(QStringLiteral("CutPlane0.LM.0.EID"), std::uint32_t(2));
    s.SetValue(QStringLiteral("CutPlane0.LM.0.LID"), std::uint32_t(9));
    s.SetValue(QStringLiteral("CutPlane0.LM.1.EID"), std::uint32_t(2));
    s.SetValue(QStringLiteral("CutPlane0.LM.1.LID"), std::uint32_t(0)); // layer 0: dropped
    s.SetValue(QStringLiteral("CutPlane0.LM.2.LID"), std::uint32_t(5)); // external id missing: 0

    CutPlanes planes;
    planes.SetCutPlaneSettings(&s);
    ASSERT_EQ(planes.Count(), 1);
    EXPECT_EQ(planes[0].Point, PointF(1, 2, 3));
    EXPECT_EQ(planes[0].Normal, PointF(0, 0, -1));
    EXPECT_EQ(planes[0].GetLayerMask(), (UInt32CollectionDictionary{{0, {5}}, {2, {9}}}));
}

TEST(CutPlanesTest, MergeKeepsNearPlanesAndAppendsNewOnes)
{
    CutPlanes planes = ThreePlanes();
    planes[1].SetLayerMask({{0, {3}}});
    CutPlanes incoming;
    incoming.Add(PointF(5000, 800, 900), PointF(1, 0, 0)); // on plane 1
    incoming.Add(PointF(0, 0, -500), PointF(0, 0, -1)); // near to none
    EXPECT_TRUE(planes.BCFSynthesize(incoming));
    ASSERT_EQ(planes.Count(), 2);
    EXPECT_EQ(planes[0].Point, PointF(5000, 0, 0));
    EXPECT_EQ(planes[0].GetLayerMask(), (UInt32CollectionDictionary{{0, {3}}}));
    EXPECT_EQ(planes[1].Point, PointF(0, 0, -500));
    EXPECT_TRUE(planes[1].GetLayerMask().empty());

    const CutPlanes same = planes.Clone();
    EXPECT_FALSE(planes.BCFSynthesize(same));
    EXPECT_TRUE(planes.Equals(same));
}

TEST(CutPlanesTest, MergeOfHostileListsStaysWithinSixUnitPlanes)
{
    CutPlanes planes = ThreePlanes();
    CutPlanes incoming;
    incoming.Add(PointF(0, 0, 3000), PointF(0, 0, 2)); // plane 0 once its normal is made unit
    incoming.Add(PointF(0, 0, 0), PointF(0, 0, 0)); // no normal: skipped
    incoming.Add(PointF(10, 0, 0), PointF(-3, 0, 0)); // new
    incoming.Add(PointF(10, 0, 0), PointF(-1, 0, 0)); // the same new plane again: collected once
    for (int i = 0; i < 8; ++i)
        incoming.Add(PointF(0, float(i), 0), PointF(0, -1, 0)); // eight more new ones
    EXPECT_TRUE(planes.BCFSynthesize(incoming));
    ASSERT_EQ(planes.Count(), CutPlanes::MaxCount);
    EXPECT_EQ(planes[0].Point, PointF(0, 0, 3000));
    EXPECT_EQ(planes[1].Normal, PointF(-1, 0, 0));
    for (int i = 0; i < planes.Count(); ++i)
        EXPECT_NEAR(planes[i].Normal.Length(), 1.0f, 1e-6f) << i;
    EXPECT_TRUE(planes.IsFull());

    CutPlanes none;
    EXPECT_TRUE(planes.BCFSynthesize(none));
    EXPECT_EQ(planes.Count(), 0);
    EXPECT_FALSE(planes.BCFSynthesize(none));
}

TEST(CutPlanesTest, LimitMessageIsTheUsersText)
{
    EXPECT_EQ(CutPlanes::LimitMessage(), QStringLiteral("Cannot specify section cut more than six."));
    CutPlanes planes;
    for (int i = 0; i < 5; ++i)
        planes.Add(PointF(), PointF(0, 0, 1));
    EXPECT_FALSE(planes.IsFull());
    planes.Add(PointF(), PointF(0, 0, 1));
    EXPECT_TRUE(planes.IsFull());
}

TEST(CutPlanesTest, VerticalMoveFollowsTheCursorAlongTheNormal)
{
    struct Case
    {
        const char* name;
        PointF eye, ray;
        bool moved;
        PointF point;
    };
    const Case cases[] = {
        {"ray crossing the normal line", {0, -1000, 500}, {0, 1, 0}, true, {0, 0, 500}},
        {"skew ray: closest point on the line", {300, -1000, 800}, {0, 1, 0}, true, {0, 0, 800}},
        {"ray parallel to the normal", {50, 0, 0}, {0, 0, 1}, false, {0, 0, 100}},
        {"closest spot behind the eye", {0, -1000, 500}, {0, -1, 0}, false, {0, 0, 100}},
        {"zero ray", {0, -1000, 500}, {0, 0, 0}, false, {0, 0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CutPlanes planes;
        planes.Add(PointF(0, 0, 100), PointF(0, 0, 1));
        EXPECT_EQ(planes.VerticalMove(0, PointF(0, 0, 100), c.eye, c.ray), c.moved);
        EXPECT_NEAR(planes[0].Point.X, c.point.X, 1e-3);
        EXPECT_NEAR(planes[0].Point.Y, c.point.Y, 1e-3);
        EXPECT_NEAR(planes[0].Point.Z, c.point.Z, 1e-3);
        EXPECT_EQ(planes[0].Normal, PointF(0, 0, 1));
    }
    CutPlanes planes;
    EXPECT_FALSE(planes.VerticalMove(0, PointF(), PointF(), PointF(0, 1, 0)));
}

TEST(CutPlanesTest, ParallelMoveSlidesTheHandleWithinThePlane)
{
    struct Case
    {
        const char* name;
        PointF eye, ray;
        bool moved;
        PointF point;
    };
    const Case cases[] = {
        {"ray meeting the plane ahead", {100, 200, 1000}, {0, 0, -2}, true, {100, 200, 100}},
        {"oblique ray", {0, 0, 1100}, {1, 0, -1}, true, {1000, 0, 100}},
        {"ray along the plane", {0, 0, 1000}, {1, 0, 0}, false, {5, 5, 100}},
        {"plane behind the eye", {0, 0, 1000}, {0, 0, 1}, false, {5, 5, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CutPlanes planes;
        planes.Add(PointF(5, 5, 100), PointF(0, 0, 1));
        EXPECT_EQ(planes.ParallelMove(0, c.eye, c.ray), c.moved);
        EXPECT_NEAR(planes[0].Point.X, c.point.X, 1e-3);
        EXPECT_NEAR(planes[0].Point.Y, c.point.Y, 1e-3);
        EXPECT_NEAR(planes[0].Point.Z, c.point.Z, 1e-3);
    }
}
