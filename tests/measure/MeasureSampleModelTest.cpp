#include "app/sample/SampleModel.h"
#include "host/Host.h"
#include "host/IShadingPanel.h"
#include "host/ShadingEntity.h"
#include "host/ShadingEntityBuffer.h"
#include "measure/MeasureState.h"
#include "measure/SearchCrossPoint.h"
#include "measure/ShadingMeasurePointInfo.h"
#include "render/core/NullDevice.h"
#include "view/ShadingDocument.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Tarnic::Shading;
using Tarnic::Math::PointF;

namespace {

// A view control without a window: its entities come from the null device.
class NullDevicePanel final : public IShadingPanel
{
public:
    explicit NullDevicePanel(Tarnic::Shading::ShadingDocument& document)
        : document(document)
    { }
    Tarnic::Shading::ShadingDocument* ShadingDocument() const override { return &document; }
    QSize ClientSize() const override { return QSize(800, 600); }
    QWidget* RenderWidget() const override { return nullptr; }
    std::unique_ptr<ShadingEntity> CreateShadingEntity() override { return device.CreateShadingEntity(); }
    std::unique_ptr<ShadingEntityBuffer> CreateShadingEntityBuffer() override
    {
        return device.CreateShadingEntityBuffer();
    }

private:
    Tarnic::Shading::ShadingDocument& document;
    Render::NullDevice device{this};
};

const Tarnic::Sample::SampleElement* findElement(
    const Tarnic::Sample::SampleModel& model, const QString& kind, int floor)
{
    for (const auto& element : model.Elements) {
        if (element.Kind == kind && element.Floor == floor)
            return &element;
    }
    return nullptr;
}

// The generated model of 1000 entities in a document shown through the null device.
class MeasureSampleModelTest : public ::testing::Test
{
protected:
    void SetUp() override { document.SetShadingPanel(&panel); }

    ScopedTestHost host;
    ShadingDocument document;
    NullDevicePanel panel{document};
    const Tarnic::Sample::SampleModel model = Tarnic::Sample::BuildSampleModel(
        {1, 1000, 8}, document.Entities(), [this] { return panel.CreateShadingEntity(); });
};

TEST_F(MeasureSampleModelTest, DuctTopToTheSlabAbove)
{
    const auto* duct = findElement(model, QStringLiteral("RectDuct"), 0);
    const auto* slab = findElement(model, QStringLiteral("Slab"), 1);
    ASSERT_TRUE(duct && slab);
    const auto ductRange = document.Entities().Item(duct->ID)->GetRange();
    const auto slabRange = document.Entities().Item(slab->ID)->GetRange();
    const float expected = slabRange.Min().Z - ductRange.Max().Z;
    ASSERT_GT(expected, 300);

    // Along the duct where nothing else runs between it and the slab.
    const float y = ductRange.Center().Y;
    const float z = ductRange.Max().Z + 150;
    std::optional<SearchCrossPointInfo> down, up;
    for (float x = ductRange.Min().X + 100; x < ductRange.Max().X; x += 100) {
        down = SearchCrossPoint(document, PointF(x, y, z), PointF(0, 0, -1), nullptr, nullptr);
        up = SearchCrossPoint(document, PointF(x, y, z), PointF(0, 0, 1), nullptr, nullptr);
        if (down && down->EntityID == duct->ID && up && up->EntityID == slab->ID)
            break;
        down.reset();
    }
    ASSERT_TRUE(down) << "no clear spot above the duct";

    MeasureState measure(document);
    measure.SetMeasureBasePoints(*down);
    ASSERT_TRUE(measure.MeasureBasePoints());
    EXPECT_EQ(measure.MeasureBasePoints()->Points[0].Vector, PointF(0, 0, 1));
    ASSERT_TRUE(measure.AddMeasureItem(*up));
    const MeasureItem& item = *measure.MeasureItems().back();
    EXPECT_NEAR(item.Distance(), expected, 0.05);
    EXPECT_EQ(item.Text, MeasureItem::FormatText(expected));
    EXPECT_NEAR(item.E.Z, slabRange.Min().Z, 0.05);
    EXPECT_TRUE(item.ShadingEntity());
}

TEST_F(MeasureSampleModelTest, DuctSideArmsItsFourSidesAndMeasuresToTheWall)
{
    // The first duct of the ground floor runs in the first bay, beside the outer wall y = 0.
    const auto* duct = findElement(model, QStringLiteral("RectDuct"), 0);
    ASSERT_TRUE(duct);
    const auto range = document.Entities().Item(duct->ID)->GetRange();
    ASSERT_LT(range.Max().X, 6000);
    const float x = range.Min().X + 1000, z = range.Center().Z;

    // The duct's side facing the wall, seen from beyond the near plane.
    const auto side
        = document.SearchCrossPoint(PointF(x, range.Min().Y - 300, z), PointF(0, 1, 0), nullptr, nullptr);
    ASSERT_TRUE(side && side->EntityID == duct->ID);
    ASSERT_TRUE(side->MeasurePointInfo);
    document.SetMeasureBasePoints(*side);
    const MeasureBasePoints* armed = document.MeasureBasePoints();
    ASSERT_TRUE(armed);
    ASSERT_EQ(armed->Points.size(), 4u);
    struct Expected
    {
        PointF Point, Vector;
    };
    const Expected expected[4] = {{PointF(x, range.Min().Y, z), PointF(0, -1, 0)},
        {PointF(x, range.Center().Y, range.Min().Z), PointF(0, 0, -1)},
        {PointF(x, range.Max().Y, z), PointF(0, 1, 0)},
        {PointF(x, range.Center().Y, range.Max().Z), PointF(0, 0, 1)}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_LE(armed->Points[size_t(k)].Point.Distance(expected[k].Point), 0.5f) << k;
        EXPECT_LE(armed->Points[size_t(k)].Vector.Distance(expected[k].Vector), 1e-4f) << k;
        EXPECT_FALSE(armed->Points[size_t(k)].Both) << k;
    }

    // From that side to the wall's inner face.
    const auto wall = document.SearchCrossPoint(PointF(x, 600, z), PointF(0, -1, 0), nullptr, nullptr);
    ASSERT_TRUE(wall);
    const ShadingEntity* wallEntity = document.Entities().Item(wall->EntityID);
    ASSERT_EQ(wallEntity->LayerID, model.Elements[wall->EntityID - 1].LayerID);
    EXPECT_EQ(model.Elements[wall->EntityID - 1].Kind, QStringLiteral("Wall"));
    ASSERT_TRUE(document.AddMeasureItem(*wall));
    const MeasureItem& item = *document.MeasureItems().back();
    EXPECT_NEAR(item.Distance(), range.Min().Y - wallEntity->GetRange().Max().Y, 0.05);
    EXPECT_LE(item.S.Distance(expected[0].Point), 0.5f);
    EXPECT_FALSE(document.Measure().AlternativeItem()) << "both readings agree";
}

} // namespace
