#include "GlTestSupport.h"

#include "view/geometry/ShadingTextureItem.h"

namespace Tarnic::Shading::Render::Testing {
namespace {

constexpr uint32_t Grey = 0xFF909090;
constexpr uint32_t Green = 0xFF00C000;

// Pixels of the picture close to green.
int GreenPixels(const QImage& picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qGreen(p) > 120 && qRed(p) < 80 && qBlue(p) < 80)
                ++count;
        }
    return count;
}

class GlCapTest : public GlFixture
{
protected:
    void SetUp() override
    {
        GlFixture::SetUp();
        if (IsSkipped())
            return;
        SetUpCamera({96, 72});
        // Seen a little from the side, so a hollow shell would show its inner walls.
        input.Camera.Position = {-2500, -10000, 1500};
    }
};

// A solid cut open by a section plane shows a solid cut face in its own colour, lit as its
// front would be: one even shade where a hollow shell would show its far wall and the inner side
// walls in other shades.
TEST_F(GlCapTest, ACutSolidShowsASolidCutFace)
{
    const size_t wall = AddBox({-3000, -2000, -3000}, {3000, 2000, 3000}, Grey);
    input.CutPlanes.push_back({{0, 0, 0}, {0, -1, 0}}); // the near half is cut away
    const QImage whole = Render({96, 72});
    input.States[wall].CutPlaneFlag = 1;
    const QImage cut = Render({96, 72});
    ASSERT_FALSE(cut.isNull());
    const QRgb front = whole.pixel(60, 36);
    // Over the far wall's inside and over the right inner wall alike.
    for (const QPoint& p : {QPoint(60, 36), QPoint(50, 30), QPoint(92, 36), QPoint(92, 60)})
        EXPECT_NEAR(qGray(cut.pixel(p)), qGray(front), 3) << p.x() << "," << p.y();
}

// Things seen through a cut that are not inside a cut solid are not covered: a box behind the
// wall's cut half, beside it, stays visible.
TEST_F(GlCapTest, ACutFaceCoversOnlyTheSolid)
{
    const size_t wall = AddBox({-3000, -2000, -3000}, {0, 2000, 3000}, Grey);
    AddBox({500, 1000, -500}, {1500, 2000, 500}, Green);
    input.CutPlanes.push_back({{0, 0, 0}, {0, -1, 0}});
    input.States[wall].CutPlaneFlag = 1;
    const QImage cut = Render({96, 72});
    ASSERT_FALSE(cut.isNull());
    EXPECT_GT(GreenPixels(cut), 20);
}

} // namespace
} // namespace Tarnic::Shading::Render::Testing

namespace Tarnic::Shading::Render::Testing {
namespace {

// An item with a see-through colour of its own (imported glass) lets what is behind it show,
// while the opaque items of the same entity stay opaque.
TEST_F(GlCapTest, AnItemsOwnTranslucencyIsDrawnSeeThrough)
{
    input.Camera.Position = {0, -10000, 0};
    const size_t window = AddBox({-3000, -500, -3000}, {0, 0, 3000}, 0x4D8080FF); // glass, 30 %
    items.push_back(Box({0, -500, -3000}, {3000, 0, 3000}, 0xFF808080)); // its frame
    entities[window].Solids.push_back(items.back().get());
    AddBox({-5000, 2000, -5000}, {5000, 2500, 5000}, Green); // a wall behind
    const QImage picture = Render({96, 72});
    ASSERT_FALSE(picture.isNull());
    const QRgb glass = picture.pixel(30, 36), frame = picture.pixel(66, 36);
    EXPECT_GT(qGreen(glass), qBlue(glass)) << std::hex << glass; // the wall shows through
    EXPECT_GT(qGreen(glass), 90) << std::hex << glass;
    EXPECT_NEAR(qRed(frame), qBlue(frame), 6) << std::hex << frame; // the frame covers it
}

} // namespace
} // namespace Tarnic::Shading::Render::Testing

namespace Tarnic::Shading::Render::Testing {
namespace {

// A selected entity is drawn in the selection colour with a darker outline just outside it.
TEST_F(GlCapTest, ASelectedEntityIsOutlined)
{
    input.Camera.Position = {0, -10000, 0};
    const size_t box = AddBox({-2000, -1000, -2000}, {2000, 1000, 2000}, Grey);
    input.Settings.SelectColor = 0xFF00C8FF;
    const QImage plain = Render({96, 72});
    input.States[box].Selected = true;
    const QImage selected = Render({96, 72});
    ASSERT_FALSE(selected.isNull());
    // The box's left edge at this distance: about a quarter in from the middle.
    int edge = 48;
    while (edge > 0 && plain.pixel(edge - 1, 36) != input.BackColor)
        --edge;
    ASSERT_GT(edge, 10);
    const QRgb outline = selected.pixel(edge - 1, 36);
    EXPECT_NE(outline, input.BackColor);
    EXPECT_GT(qBlue(outline), qRed(outline)) << std::hex << outline;
    EXPECT_EQ(selected.pixel(edge - 6, 36), input.BackColor); // only a thin line
}

} // namespace
} // namespace Tarnic::Shading::Render::Testing

namespace Tarnic::Shading::Render::Testing {
namespace {

// A material's picture is shaded by the light as the faces are: two faces turned differently
// show it in different brightness; a plain picture (not lit) shows it as it is on both.
TEST_F(GlCapTest, MaterialPicturesAreLit)
{
    input.Camera.Position = {0, -10000, 0};
    QImage white(4, 4, QImage::Format_RGB32);
    white.fill(Qt::white);
    // Facing the eye on the left, turned away on the right.
    const std::vector<Math::PointF> points{{-3000, 0, -1500}, {-200, 0, -1500}, {-200, 0, 1500},
        {-3000, 0, 1500}, {200, 0, -1500}, {3000, 2500, -1500}, {3000, 2500, 1500}, {200, 0, 1500}};
    const std::vector<std::array<float, 2>> coordinates(points.size(), {0.5F, 0.5F});
    const std::vector<uint32_t> triangles{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    std::vector<std::unique_ptr<ShadingTextureItem>> pictures;
    for (bool lit : {false, true}) {
        SCOPED_TRACE(lit);
        auto item = std::make_unique<ShadingTextureItem>();
        item->Bitmap = white;
        item->Lit = lit;
        ASSERT_TRUE(item->AddMesh(points, coordinates, triangles));
        entities.clear();
        input.States.clear();
        ModelEntity e;
        e.ID = 1;
        e.Textures.push_back(item.get());
        entities.push_back(e);
        input.States.emplace_back();
        pictures.push_back(std::move(item));
        Build();
        const QImage picture = Render({96, 72});
        ASSERT_FALSE(picture.isNull());
        const int left = qGray(picture.pixel(28, 36)), right = qGray(picture.pixel(60, 36));
        if (lit)
            EXPECT_GT(std::abs(left - right), 10) << left << " " << right;
        else
            EXPECT_EQ(left, right);
    }
}

} // namespace
} // namespace Tarnic::Shading::Render::Testing

namespace Tarnic::Shading::Render::Testing {
namespace {

// Faces a hand's breadth apart seen from far away do not fight: the nearer one is drawn whole.
TEST_F(GlCapTest, FacesCloseTogetherFarAwayDoNotFight)
{
    input.Camera.Position = {0, -400000, 0};
    input.Camera.ZFar = 10000000;
    AddBox({-80000, 0, -80000}, {80000, 10, 80000}, 0xFFE00000);
    AddBox({-80000, 15, -80000}, {80000, 25, 80000}, 0xFF0000E0);
    const QImage picture = Render({96, 72});
    ASSERT_FALSE(picture.isNull());
    int blue = 0;
    for (int y = 16; y < 56; ++y)
        for (int x = 20; x < 76; ++x)
            if (qBlue(picture.pixel(x, y)) > qRed(picture.pixel(x, y)))
                ++blue;
    EXPECT_EQ(blue, 0);
    EXPECT_FLOAT_EQ(GlRenderer::SceneNear(input, *model, {}), 100000); // at most a hundredth of the far plane
    // From inside the model the camera's own near plane stays.
    input.Camera.Position = {0, 5, 0};
    EXPECT_FLOAT_EQ(GlRenderer::SceneNear(input, *model, {}), input.Camera.ZNear);
}

} // namespace
} // namespace Tarnic::Shading::Render::Testing
