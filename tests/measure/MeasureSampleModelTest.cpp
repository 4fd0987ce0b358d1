#include "app/sample/SampleModel.h"
#include "host/Host.h"
#include "host/IShadingPanel.h"
#include "host/ShadingEntity.h"
#include "host/ShadingEntityBuffer.h"
#include "measure/MeasureState.h"
#include "measure/SearchCrossPoint.h"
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

TEST(MeasureSampleModelTest, DuctTopToTheSlabAbove)
{
    ScopedTestHost host;
    ShadingDocument document;
    NullDevicePanel panel(document);
    document.SetShadingPanel(&panel);
    const auto model = Tarnic::Sample::BuildSampleModel(
        {1, 1000, 8}, document.Entities(), [&] { return panel.CreateShadingEntity(); });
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

} // namespace
