#include "measure/MeasureState.h"

#include "host/Host.h"
#include "measure/MeasureColors.h"
#include "measure/MeasureInput.h"
#include "measure/MeasureTestScene.h"
#include "measure/SearchCrossPoint.h"
#include "view/ShadingDocument.h"
#include "view/geometry/ShadingFaceItem.h"
#include "view/geometry/ShadingLineItem.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Tarnic::Shading;
using Tarnic::Math::Point;
using Tarnic::Math::PointF;

namespace {

const PointF Up(0, 0, 1), Down(0, 0, -1);

void expectNear(const PointF& actual, const PointF& expected, float tolerance = 0.01f)
{
    EXPECT_LE(actual.Distance(expected), tolerance)
        << actual.ToString().toStdString() << " expected " << expected.ToString().toStdString();
}

const Render::RenderShadingEntity& rendered(const ShadingEntity* entity)
{
    return *static_cast<const Render::RenderShadingEntity*>(entity);
}

// A duct along X (section 400 wide along Y, 300 high, axis y = z = 0) under a slab whose underside
// is at z = 1000, and beside it a stepped wall: one part at y = 2000 for x < 2000, the other at
// y = 2500 for x > 2500.
class MeasureStateTest : public ::testing::Test
{
protected:
    static constexpr uint32_t Duct = 1, Slab = 2, Wall = 3;

    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        panel.document = &document;
        document.SetShadingPanel(&panel);
        document.Entities().Add(Testing::DuctEntity(Duct, 0, 4000, 0, 0, 400, 300));
        document.Entities().Add(Testing::BoxEntity(Slab, Point(-1000, -3000, 1000), Point(6000, 3000, 1200)));
        auto wall = std::make_unique<Render::RenderShadingEntity>();
        wall->ID = Wall;
        wall->Add(Testing::BoxItem(Point(0, 2000, -500), Point(2000, 2200, 500)));
        wall->Add(Testing::BoxItem(Point(2500, 2500, -500), Point(4000, 2700, 500)));
        document.Entities().Add(std::move(wall));
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    SearchCrossPointInfo Pick(const PointF& eye, const PointF& ray, uint32_t expected)
    {
        auto info = SearchCrossPoint(document, eye, ray, nullptr, nullptr);
        EXPECT_TRUE(info && info->EntityID == expected);
        return info ? *info : SearchCrossPointInfo();
    }
    SearchCrossPointInfo DuctTop() { return Pick(PointF(1000, 0, 800), Down, Duct); }
    SearchCrossPointInfo DuctSide() { return Pick(PointF(1000, 1500, 50), PointF(0, -1, 0), Duct); }
    SearchCrossPointInfo SlabUnderside(float y = 0) { return Pick(PointF(1000, y, 800), Up, Slab); }

    ScopedTestHost host;
    Testing::EntityPanel panel;
    ShadingDocument document;
    MeasureState measure{document};
};

TEST(MeasureItemTest, TextAndSizeFollowTheDistance)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case
    {
        double Distance;
        const char* Text;
        float Size;
    };
    for (const Case& c : {Case{1234.5, "1,235", 250}, Case{99, "99", 25}, Case{100, "100", 50},
             Case{999.4, "999", 250}, Case{5000, "5,000", 500}, Case{12000, "12,000", 750}}) {
        EXPECT_EQ(MeasureItem::FormatText(c.Distance), QString::fromLatin1(c.Text)) << c.Distance;
        EXPECT_EQ(MeasureItem::SizeOf(c.Distance), c.Size) << c.Distance;
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(MeasureItem::FormatText(1234567.5), QStringLiteral("1.234.568"));
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(MeasureItem::FormatText(1234.5), QStringLiteral("1,235"));
}

TEST_F(MeasureStateTest, SideFaceOfADuctArmsItsFourSides)
{
    measure.SetMeasureBasePoints(DuctSide());
    const MeasureBasePoints* armed = measure.MeasureBasePoints();
    ASSERT_TRUE(armed);
    EXPECT_EQ(armed->EntityID, Duct);
    ASSERT_EQ(armed->Points.size(), 4u);
    // The clicked side first, the opposite one third, all at the clicked position along the duct.
    const std::array<std::pair<PointF, PointF>, 4> expected
        = {{{PointF(1000, 200, 0), PointF(0, 1, 0)}, {PointF(1000, 0, -150), PointF(0, 0, -1)},
            {PointF(1000, -200, 0), PointF(0, -1, 0)}, {PointF(1000, 0, 150), PointF(0, 0, 1)}}};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        expectNear(armed->Points[i].Point, expected[i].first);
        expectNear(armed->Points[i].Vector, expected[i].second);
        EXPECT_FALSE(armed->Points[i].Both);
        ASSERT_EQ(armed->Points[i].Faces.size(), 6u);
        for (const PointF& p : armed->Points[i].Faces)
            EXPECT_NEAR((p - expected[i].first).Dot(expected[i].second), 0, 0.01);
    }

    std::vector<int> seen = {armed->Current};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(measure.IsEndProcessNextOfMeasure(), armed->Current == 3);
        EXPECT_TRUE(measure.ProcessNextOfMeasure());
        seen.push_back(armed->Current);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0}));
}

TEST_F(MeasureStateTest, OtherSurfacesArmVerticalAndTwoHorizontals)
{
    // The duct's end face: outward along -X.
    measure.SetMeasureBasePoints(Pick(PointF(-1000, 50, 50), PointF(1, 0, 0), Duct));
    const MeasureBasePoints* armed = measure.MeasureBasePoints();
    ASSERT_TRUE(armed);
    ASSERT_EQ(armed->Points.size(), 3u);
    expectNear(armed->Points[0].Vector, PointF(-1, 0, 0));
    expectNear(armed->Points[1].Vector, PointF(0, -1, 0));
    expectNear(armed->Points[2].Vector, Up);
    for (const MeasureBasePoint& bp : armed->Points) {
        expectNear(bp.Point, PointF(0, 50, 50));
        EXPECT_TRUE(bp.Both);
        EXPECT_EQ(bp.Faces.size(), 6u);
    }

    // The top of a riser: a face across its section, looking up.
    SearchCrossPointInfo riserTop;
    riserTop.EntityID = 9;
    riserTop.CrossPoint = PointF(10, 20, 3000);
    riserTop.CrossFaceNormal = Up;
    riserTop.MeasurePointInfo = std::make_shared<ShadingMeasurePointInfo>(
        Tarnic::Math::Rectangle(Point(0, 0, 0), Point(0, 0, 1), Point(1, 0, 0), 400, 300), 3000);
    measure.SetMeasureBasePoints(riserTop);
    ASSERT_EQ(measure.MeasureBasePoints()->Points.size(), 3u);
    expectNear(measure.MeasureBasePoints()->Points[0].Vector, Up);
    expectNear(measure.MeasureBasePoints()->Points[1].Vector, PointF(1, 0, 0));
    expectNear(measure.MeasureBasePoints()->Points[2].Vector, PointF(0, 1, 0));
    expectNear(measure.MeasureBasePoints()->Points[2].Point, PointF(10, 20, 3000));

    SearchCrossPointInfo nothing;
    measure.SetMeasureBasePoints(nothing);
    EXPECT_FALSE(measure.MeasureBasePoints()) << "a click on nothing disarms";
}

TEST_F(MeasureStateTest, DuctTopToSlabUnderside)
{
    measure.SetMeasureBasePoints(DuctTop());
    ASSERT_TRUE(measure.AddMeasureItem(SlabUnderside(50)));
    EXPECT_FALSE(measure.MeasureBasePoints());
    ASSERT_EQ(measure.MeasureItems().size(), 1u);
    const MeasureItem& item = *measure.MeasureItems()[0];
    expectNear(item.S, PointF(1000, 0, 150)); // the centre of the duct's top side
    expectNear(item.E, PointF(1000, 0, 1000));
    EXPECT_EQ(item.Leader, item.E);
    EXPECT_EQ(item.Text, QStringLiteral("850"));
    EXPECT_EQ(item.Size, 225);
    EXPECT_FALSE(item.HiddenS);
    EXPECT_TRUE(item.HiddenE);
    EXPECT_TRUE(item.ShowFace);
    ASSERT_TRUE(item.ShadingEntity());
    const auto& drawn = rendered(item.ShadingEntity());
    ASSERT_EQ(drawn.ShadingItems().size(), 1u);
    EXPECT_EQ(drawn.ShadingItems()[0]->Color, MeasureColors::ShadingMeasure);
    ASSERT_FALSE(drawn.FaceItems().empty());
    EXPECT_EQ(drawn.FaceItems()[0]->Color, MeasureColors::ShadingSelectFace);

    // Both readings agree, so there is no alternative: Next has nothing to do.
    EXPECT_FALSE(measure.AlternativeItem());
    EXPECT_TRUE(measure.IsEndProcessNextOfMeasure());
    EXPECT_FALSE(measure.ProcessNextOfMeasure());
}

TEST_F(MeasureStateTest, MeasuringOntoASideFaceEndsAtItsCentreWithALeader)
{
    measure.SetMeasureBasePoints(SlabUnderside(150));
    // Up is candidate 0 and runs both ways, so the axis is cast downward onto the duct's top.
    ASSERT_TRUE(measure.AddMeasureItem(DuctSide()));
    const MeasureItem& item = *measure.MeasureItems().back();
    expectNear(item.S, PointF(1000, 150, 1000));
    expectNear(item.E, PointF(1000, 150, 150));
    expectNear(item.Leader, PointF(1000, 0, 150));
    EXPECT_EQ(item.Text, QStringLiteral("850"));
    EXPECT_TRUE(item.HiddenS);
    EXPECT_FALSE(item.HiddenE);
    ASSERT_EQ(item.EFaces.size(), 6u);
    for (const PointF& p : item.EFaces)
        EXPECT_NEAR(p.Z, 150, 0.01);
    EXPECT_FALSE(measure.AlternativeItem());
}

TEST_F(MeasureStateTest, NextSwapsInTheOtherReading)
{
    // From the duct's +Y side: the axis meets the near part of the stepped wall at 1800, while the
    // clicked far part lies 2300 out.
    measure.SetMeasureBasePoints(DuctSide());
    ASSERT_TRUE(measure.AddMeasureItem(Pick(PointF(3000, 1500, 0), PointF(0, 1, 0), Wall)));
    ASSERT_TRUE(measure.AlternativeItem());
    EXPECT_EQ(measure.MeasureItems().back()->Text, QStringLiteral("1,800"));
    EXPECT_EQ(measure.AlternativeItem()->Text, QStringLiteral("2,300"));
    EXPECT_TRUE(measure.AlternativeItem()->ShadingEntity());
    EXPECT_FALSE(measure.IsEndProcessNextOfMeasure());

    EXPECT_TRUE(measure.ProcessNextOfMeasure());
    EXPECT_EQ(measure.MeasureItems().back()->Text, QStringLiteral("2,300"));
    expectNear(measure.MeasureItems().back()->Leader, PointF(3000, 2500, 0));
    EXPECT_TRUE(measure.IsEndProcessNextOfMeasure());
    EXPECT_TRUE(measure.ProcessNextOfMeasure());
    EXPECT_EQ(measure.MeasureItems().back()->Text, QStringLiteral("1,800"));
    EXPECT_EQ(measure.MeasureItems().size(), 1u);

    // Arming anew drops the alternative and the old items' face highlight.
    measure.SetMeasureBasePoints(DuctTop());
    EXPECT_FALSE(measure.AlternativeItem());
    EXPECT_FALSE(measure.MeasureItems().back()->ShowFace);
}

TEST_F(MeasureStateTest, BackStepsAMeasurementBack)
{
    measure.SetMeasureBasePoints(DuctTop());
    ASSERT_TRUE(measure.AddMeasureItem(SlabUnderside()));
    measure.SetMeasureBasePoints(SlabUnderside(150));
    ASSERT_TRUE(measure.AddMeasureItem(DuctSide()));
    ASSERT_EQ(measure.MeasureItems().size(), 2u);

    // The second measurement goes and its start is armed again.
    EXPECT_TRUE(measure.ProcessBackOfMeasure());
    ASSERT_EQ(measure.MeasureItems().size(), 1u);
    ASSERT_TRUE(measure.MeasureBasePoints());
    EXPECT_EQ(measure.MeasureBasePoints()->EntityID, Slab);
    EXPECT_TRUE(measure.AddMeasureItem(DuctSide())) << "measures again from the same start";
    EXPECT_TRUE(measure.ProcessBackOfMeasure());

    EXPECT_TRUE(measure.ProcessBackOfMeasure());
    EXPECT_FALSE(measure.MeasureBasePoints());
    EXPECT_EQ(measure.MeasureItems().size(), 1u);

    EXPECT_TRUE(measure.IsEnableProcessBackOfMeasure());
    EXPECT_TRUE(measure.ProcessBackOfMeasure());
    EXPECT_TRUE(measure.MeasureItems().empty());
    EXPECT_FALSE(measure.MeasureBasePoints()) << "the first start is not armed again";
    EXPECT_FALSE(measure.IsEnableProcessBackOfMeasure());
    EXPECT_FALSE(measure.ProcessBackOfMeasure());
}

TEST_F(MeasureStateTest, MeasurementsThatCannotBeMadeChangeNothing)
{
    EXPECT_FALSE(measure.AddMeasureItem(SlabUnderside())) << "nothing armed";
    measure.SetMeasureBasePoints(DuctTop());
    SearchCrossPointInfo arrow;
    arrow.EntityID = 0x80000002u;
    EXPECT_FALSE(measure.AddMeasureItem(arrow));
    // Back onto the start: no hit beyond the surface and no length along the axis.
    EXPECT_FALSE(measure.AddMeasureItem(Pick(PointF(1000, 50, 800), Down, Duct)));
    EXPECT_TRUE(measure.MeasureBasePoints()) << "the start stays armed";
    EXPECT_TRUE(measure.MeasureItems().empty());
}

TEST_F(MeasureStateTest, ResetClearsEverything)
{
    EXPECT_FALSE(measure.ProcessResetOfMeasure());
    measure.SetMeasureBasePoints(DuctSide());
    ASSERT_TRUE(measure.AddMeasureItem(Pick(PointF(3000, 1500, 0), PointF(0, 1, 0), Wall)));
    measure.SetMeasureBasePoints(DuctTop());
    EXPECT_TRUE(measure.ProcessResetOfMeasure());
    EXPECT_FALSE(measure.MeasureBasePoints());
    EXPECT_TRUE(measure.MeasureItems().empty());
    EXPECT_FALSE(measure.AlternativeItem());
    EXPECT_FALSE(measure.ProcessBackOfMeasure());
    EXPECT_FALSE(measure.ProcessEnterOfMeasure());
}

TEST_F(MeasureStateTest, BasePointEntityShowsAxesRulerAndFaces)
{
    const PointF eye(1000, -3000, 0);
    EXPECT_FALSE(measure.CreateMeasureBasePointsEntity(eye));
    measure.SetMeasureBasePoints(Pick(PointF(1000, 0, 800), Down, Duct));
    measure.ProcessNextOfMeasure(); // from the top side's centre along -Z (outward only)
    const auto entity = measure.CreateMeasureBasePointsEntity(eye);
    ASSERT_TRUE(entity);
    const auto& drawn = rendered(entity.get());
    ASSERT_EQ(drawn.FaceItems().size(), 1u);
    EXPECT_EQ(drawn.FaceItems()[0]->Count(), 4) << "the current side, both ways round";
    ASSERT_EQ(drawn.LineItems().size(), 2u);
    const ShadingLineItem& main = *drawn.LineItems()[0];
    const ShadingLineItem& light = *drawn.LineItems()[1];
    EXPECT_EQ(main.Color, MeasureColors::ShadingMeasure);
    EXPECT_EQ(light.Color, MeasureColors::Lighten(MeasureColors::ShadingMeasure, 1.2));
    EXPECT_NE(light.Color, main.Color);
    // Four axes; ticks every 100 on the outward side only: 201 at multiples of 5, 800 others.
    EXPECT_EQ(main.Count(), 4 + 201);
    EXPECT_EQ(light.Count(), 800);
}

TEST_F(MeasureStateTest, ManyHighlightedFacesAreSplitAtTheVertexLimit)
{
    MeasureItem item;
    item.S = PointF(0, 0, 0);
    item.E = PointF(1000, 0, 0);
    item.Leader = item.E;
    item.Size = 50;
    for (int i = 0; i < 20000; ++i)
        item.SFaces.insert(
            item.SFaces.end(), {PointF(float(i), 0, 0), PointF(float(i) + 1, 0, 0), PointF(float(i), 1, 0)});
    item.CreateShadingEntity(&panel);
    const auto& faces = rendered(item.ShadingEntity()).FaceItems();
    ASSERT_GT(faces.size(), 1u);
    int vertices = 0, triangles = 0;
    for (const auto& face : faces) {
        EXPECT_LE(face->VertexCount(), Tarnic::Shading::MaxVertexCount);
        vertices += face->VertexCount();
        triangles += face->Count();
    }
    EXPECT_EQ(triangles, 40000);
    EXPECT_EQ(vertices, 120000);
}

} // namespace

namespace {

class MeasureInputTest : public MeasureStateTest
{
protected:
    MeasureInput input;
    const QPoint spot{200, 100};
};

TEST_F(MeasureInputTest, ClicksOnTheSameSpotStepThroughDirectionsThenUndo)
{
    EXPECT_EQ(input.Click(measure, DuctSide(), spot, false, false), MeasureInput::ClickResults::Armed);
    EXPECT_EQ(input.PendingKey(), MeasureInput::PendingKeys::Space);
    // Three Nexts reach the last of the four directions; the spot then undoes.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(input.Press(measure, spot + QPoint(15, -15), false));
        EXPECT_EQ(measure.MeasureBasePoints()->Current, i);
    }
    EXPECT_EQ(input.PendingKey(), MeasureInput::PendingKeys::Back);
    EXPECT_TRUE(input.Press(measure, spot, false));
    EXPECT_FALSE(measure.MeasureBasePoints());
    EXPECT_EQ(input.PendingKey(), MeasureInput::PendingKeys::None);
    EXPECT_FALSE(input.Press(measure, spot, false)) << "nothing pending: a normal press";
}

TEST_F(MeasureInputTest, APressElsewhereClearsThePendingKey)
{
    input.Click(measure, DuctSide(), spot, false, false);
    EXPECT_FALSE(input.Press(measure, spot + QPoint(16, 0), false));
    EXPECT_EQ(input.PendingKey(), MeasureInput::PendingKeys::None);
    EXPECT_EQ(measure.MeasureBasePoints()->Current, 0);

    measure.ProcessResetOfMeasure();
    ASSERT_EQ(input.Click(measure, DuctSide(), spot, false, false), MeasureInput::ClickResults::Armed);
    EXPECT_TRUE(input.Press(measure, spot + QPoint(30, 30), true)) << "touch takes a larger square";
}

TEST_F(MeasureInputTest, MeasuringWithoutAlternativeLeavesBackPending)
{
    input.Click(measure, DuctTop(), spot, false, false);
    EXPECT_EQ(
        input.Click(measure, SlabUnderside(), spot, false, false), MeasureInput::ClickResults::Measured);
    EXPECT_EQ(input.PendingKey(), MeasureInput::PendingKeys::Back);
    // The markup tool takes one measurement only.
    EXPECT_EQ(input.Click(measure, DuctTop(), spot, true, false), MeasureInput::ClickResults::None);
}

TEST_F(MeasureInputTest, OnePointModeArmsOnEveryClick)
{
    input.Click(measure, DuctTop(), spot, false, true);
    EXPECT_EQ(input.Click(measure, SlabUnderside(), spot, false, true), MeasureInput::ClickResults::Armed);
    EXPECT_EQ(measure.MeasureBasePoints()->EntityID, Slab);
    EXPECT_TRUE(measure.MeasureItems().empty());
}

} // namespace
