#include "GlTestSupport.h"

#include "host/TextDrawingData.h"
#include "render/core/RenderShadingEntity.h"
#include "render/gl/DocumentScene.h"
#include "view/geometry/ShadingTextItem.h"

#include <cmath>

namespace Tarnic::Shading::Render::Testing {
namespace {

constexpr uint32_t TextRed = 0xFFD00000;

// Pixels near the text colour, and how many of them lie outside rect.
struct RedCount
{
    int Inside = 0, Outside = 0;
};

RedCount CountRed(const QImage& picture, const QRect& rect)
{
    RedCount count;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qRed(p) > 150 && qGreen(p) < 80 && qBlue(p) < 80)
                ++(rect.contains(x, y) ? count.Inside : count.Outside);
        }
    return count;
}

// A large centred text of full blocks, so most of its quad is painted. frame: its x and y axes.
std::unique_ptr<ShadingTextItem> BlockText(const Math::Point& x, const Math::Point& y)
{
    auto data = std::make_shared<Drawing::TextDrawingData>();
    data->Text = QStringLiteral("\u2588\u2588\n\u2588\u2588");
    data->Height = 2000;
    data->HorizontalAlignment = Drawing::TextDrawingData::HorizontalAlignments::Center;
    data->VerticalAlignment = Drawing::TextDrawingData::VerticalAlignments::Middle;
    auto item = std::make_unique<ShadingTextItem>();
    item->Color = TextRed;
    item->DrawingData = std::move(data);
    item->XVector = x;
    item->YVector = y;
    return item;
}

class GlTextTest : public GlFixture
{
protected:
    void SetUp() override
    {
        GlFixture::SetUp();
        if (IsSkipped())
            return;
        SetUpCamera({96, 72});
    }
    // The picture of the entity's texts (billboards turned for the camera) with the entity hidden or not.
    QImage RenderEntity(RenderShadingEntity& entity, bool billboards, bool hide)
    {
        DocumentScene scene;
        scene.Collect(std::vector<DocumentScene::Placed>{{&entity, {}}});
        std::vector<size_t> owners;
        entities = billboards ? scene.Billboards(input.Camera, owners) : scene.Entities();
        input.States.assign(entities.size(), EntityState{});
        input.States[0].Hide = hide;
        Build();
        return Render({96, 72});
    }
};

// The text stands 10 m in front of the camera, two lines of 2 m: about half the picture's height,
// centred, and narrower than high.
TEST_F(GlTextTest, TextIsDrawnInItsQuadInItsColourAndNotWhenHidden)
{
    const QRect quad(24, 14, 48, 44);
    struct Case
    {
        const char* Name;
        bool Billboard;
        Math::Point YVector; // a billboard's own frame lies in the ground, but turns to the eye
    };
    for (const Case& c : {Case{"item", false, {0, 0, 1}}, Case{"billboard", true, {0, 1, 0}}}) {
        SCOPED_TRACE(c.Name);
        RenderShadingEntity entity;
        if (c.Billboard)
            entity.AddBillboard(BlockText({1, 0, 0}, c.YVector), Math::Point{0, 0, 0});
        else
            entity.Add(BlockText({1, 0, 0}, c.YVector));
        const QImage shown = RenderEntity(entity, c.Billboard, false);
        ASSERT_FALSE(shown.isNull());
        const RedCount red = CountRed(shown, quad);
        EXPECT_GT(red.Inside, 300);
        EXPECT_EQ(shown.pixel(48, 36), TextRed);
        EXPECT_EQ(red.Outside, 0);
        const RedCount hidden = CountRed(RenderEntity(entity, c.Billboard, true), quad);
        EXPECT_EQ(hidden.Inside + hidden.Outside, 0);
    }
}

// A measured distance anchored inside a wall (a measurement across its thickness) is drawn over
// the wall, not hidden in it.
TEST_F(GlTextTest, OverlayTextIsDrawnOverTheModel)
{
    AddBox({-5000, -1000, -5000}, {5000, 1000, 5000}, 0xFF808080);
    input.Overlay.Texts.push_back({Math::PointF(0, 0, -1000), QStringLiteral("\u2588\u2588"), TextRed, 2000});
    const QImage shown = Render({96, 72});
    ASSERT_FALSE(shown.isNull());
    EXPECT_GT(CountRed(shown, shown.rect()).Inside, 100);
}

} // namespace
} // namespace Tarnic::Shading::Render::Testing
