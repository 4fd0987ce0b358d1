/*
 * Renders small scenes straight through the renderer, without a device or document, and checks
 * pixels, stored reference pictures and frame statistics. Each test adds boxes, adjusts the
 * settings, camera and entity states in the shared input, and renders. States are matched to
 * entities by index and are read for each picture, so a changed state needs just another Render,
 * while the test that reorders entities calls Build first. Most expected colours rely on flat
 * light, which takes shading and edges out of the picture.
 */
#include "GlTestSupport.h"

#include <cmath>

namespace Tarnic::Shading::Render::Testing {
namespace {

constexpr uint32_t White = 0xFFFFFFFF;
constexpr uint32_t Red = 0xFFE00000;
constexpr uint32_t Blue = 0xFF0000E0;

// Flat light: every lit face shows its own colour, so pictures compare by colour.
void FlatLight(RenderSettings& s)
{
    // Both materials are set, so the result does not depend on which of them an entity uses.
    for (RenderMaterial* m : {&s.OtherMaterial, &s.ArchitectureMaterial}) {
        m->Ambient = 100;
        m->Diffuse = 0;
        m->Specular = 0;
        m->ShowEdge = false;
    }
}

// Checks each colour channel on its own and ignores alpha; by default Red accepts a red value from
// 218 to 230.
bool Near(QRgb pixel, uint32_t argb, int tolerance = 6)
{
    return std::abs(qRed(pixel) - qRed(argb)) <= tolerance
        && std::abs(qGreen(pixel) - qGreen(argb)) <= tolerance
        && std::abs(qBlue(pixel) - qBlue(argb)) <= tolerance;
}

class GlPictureTest : public GlFixture
{
protected:
    void SetUp() override
    {
        GlFixture::SetUp();
        // A skip in the base class only ends its own SetUp, so it has to be checked here before
        // the camera is touched.
        if (IsSkipped())
            return;
        SetUpCamera();
    }
};

TEST_F(GlPictureTest, LitBoxWithEdgesMatchesReference)
{
    AddBox({-2000, -1000, -1500}, {2000, 1000, 1500}, 0xFF4080C0);
    input.Camera.Elevation = 70;
    input.Camera.Direction = 30;
    input.Camera.Position = {-5000, -8600, 3600};
    const QImage picture = Render({96, 72}, true);
    ASSERT_FALSE(picture.isNull());
    // Flat light is left out here, so the reference covers shading and edges, which the tests by
    // single colours do not.
    EXPECT_TRUE(MatchesReference(picture, "lit-box"));
}

TEST_F(GlPictureTest, SectionPlaneCutsAwayTheRightHalf)
{
    const size_t box = AddBox({-4000, -500, -1000}, {4000, 500, 1000}, Red);
    FlatLight(input.Settings);
    // The plane passes through the origin and its normal points to +X; the side the normal points
    // to is removed, here x from 0 to 4000.
    input.CutPlanes.push_back({{0, 0, 0}, {1, 0, 0}});
    const QImage uncut = Render();
    // Bit 0 stands for the first plane in the list. The picture before had the same plane but no
    // bit set, so the box stayed whole.
    input.States[box].CutPlaneFlag = 1;
    const QImage cut = Render();
    ASSERT_FALSE(cut.isNull());
    // Left of the centre the box stays, right of it the background shows.
    EXPECT_TRUE(Near(cut.pixel(16, 24), Red));
    EXPECT_TRUE(Near(cut.pixel(48, 24), White));
    EXPECT_TRUE(Near(uncut.pixel(48, 24), Red));
    EXPECT_TRUE(MatchesReference(cut, "section-right-half"));
    // A plane whose bit the entity lacks cuts nothing.
    input.States[box].CutPlaneFlag = 2;
    EXPECT_TRUE(Near(Render().pixel(48, 24), Red));
}

// One way of treating see-through entities, with the boxes that should then be visible in the
// centre.
struct AlphaCase
{
    RenderSettings::AlphaMode Mode;
    bool RedShows;
    bool BlueShows;
};

class GlTransparencyTest : public GlPictureTest, public ::testing::WithParamInterface<AlphaCase>
{
};

TEST_P(GlTransparencyTest, SeeThroughFrontShowsTheObjectBehind)
{
    const size_t front = AddBox({-1000, -1500, -1000}, {1000, -500, 1000}, Red);
    AddBox({-1000, 500, -1000}, {1000, 1500, 1000}, Blue);
    FlatLight(input.Settings);
    input.Settings.AlphaModes[0] = GetParam().Mode;
    input.States[front].Opacity = 50;
    const QImage picture = Render();
    ASSERT_FALSE(picture.isNull());
    // In the blended case two half opaque red layers leave a quarter of the blue behind: 224 / 4 =
    // 56, just above the limit of 40, while red reaches about 168.
    const QRgb centre = picture.pixel(32, 24);
    // Both faces of the see-through box lie over the one behind.
    EXPECT_EQ(qRed(centre) > 40, GetParam().RedShows) << std::hex << centre;
    EXPECT_EQ(qBlue(centre) > 40, GetParam().BlueShows) << std::hex << centre;
    EXPECT_EQ(qAlpha(centre), 255);
    if (GetParam().Mode == RenderSettings::AlphaMode::Alpha)
        EXPECT_TRUE(MatchesReference(picture, "transparency"));
}

std::string AlphaCaseName(const ::testing::TestParamInfo<AlphaCase>& info)
{
    static const char* const names[] = {"Alpha", "Hide", "Solid"};
    // The mode's number is the index, so the list must keep the order of the enum, and a new mode
    // needs a name here or the read runs past the end.
    return names[static_cast<int>(info.param.Mode)];
}

INSTANTIATE_TEST_SUITE_P(Modes, GlTransparencyTest,
    ::testing::Values(AlphaCase{RenderSettings::AlphaMode::Alpha, true, true},
        AlphaCase{RenderSettings::AlphaMode::Hide, false, true},
        AlphaCase{RenderSettings::AlphaMode::Solid, true, false}),
    AlphaCaseName);

TEST_F(GlPictureTest, TransparencyDoesNotDependOnTheOrderOfEntities)
{
    // The far entity comes first in one model and last in the other.
    AddBox({-1000, 500, -1000}, {1000, 1500, 1000}, Blue);
    const size_t front = AddBox({-1000, -1500, -1000}, {1000, -500, 1000}, Red);
    FlatLight(input.Settings);
    input.States[front].Opacity = 50;
    const QImage farFirst = Render();
    std::swap(entities[0], entities[1]);
    // Swapped along with the entities, so that the opacity of 50 stays with the red box; the order
    // is then the sole difference between the two pictures.
    std::swap(input.States[0], input.States[1]);
    Build();
    EXPECT_LE(MaxChannelDifference(farFirst, Render()), 2);
}

TEST_F(GlPictureTest, HighlightSelectionAndTargetColours)
{
    const size_t box = AddBox({-1000, -500, -1000}, {1000, 500, 1000}, Red);
    FlatLight(input.Settings);
    struct Case
    {
        // Pointers to members let one loop pair each flag with the setting that holds its colour.
        bool EntityState::*Flag;
        uint32_t RenderSettings::*Color;
    };
    for (const Case& c : {Case{&EntityState::Highlight, &RenderSettings::HighlightColor},
             Case{&EntityState::Selected, &RenderSettings::SelectColor},
             Case{&EntityState::Target, &RenderSettings::TargetColor}}) {
        // Starts from a fresh state, so one flag is set at a time and no earlier one can decide
        // the colour.
        input.States[box] = EntityState{};
        input.States[box].*c.Flag = true;
        const QImage picture = Render();
        EXPECT_TRUE(Near(picture.pixel(32, 24), input.Settings.*c.Color))
            << std::hex << picture.pixel(32, 24);
    }
    // Only targets: the others vanish.
    input.States[box] = EntityState{};
    input.OnlyTargets = true;
    EXPECT_TRUE(Near(Render().pixel(32, 24), White));
}

TEST_F(GlPictureTest, HiddenAndTransparentZeroEntitiesAreNotDrawn)
{
    const size_t box = AddBox({-1000, -500, -1000}, {1000, 500, 1000}, Red);
    FlatLight(input.Settings);
    input.States[box].Hide = true;
    EXPECT_TRUE(Near(Render().pixel(32, 24), White));
    // Hide is cleared first, so the empty picture that follows is due to the opacity of 0 alone.
    input.States[box] = EntityState{};
    input.States[box].Opacity = 0;
    EXPECT_TRUE(Near(Render().pixel(32, 24), White));
}

TEST_F(GlPictureTest, ProjectedPointLandsOnItsPixel)
{
    const Math::PointF point{1500, 0, 800};
    AddBox({point.X - 60, point.Y - 60, point.Z - 60}, {point.X + 60, point.Y + 60, point.Z + 60}, Red);
    FlatLight(input.Settings);
    // ModelToScreen works with the camera's own size, so it must equal the size rendered below, or
    // the point would be sought at the wrong pixel.
    input.Camera.Size = {160, 120};
    input.Camera.Direction = 8;
    input.Camera.Elevation = 84;
    const Math::PointF screen = input.Camera.ModelToScreen(point);
    ASSERT_GT(screen.Z, 0.0F);
    ASSERT_LT(screen.Z, 1.0F);
    const QImage picture = Render({160, 120});
    const int x = static_cast<int>(screen.X), y = static_cast<int>(screen.Y);
    ASSERT_TRUE(picture.rect().contains(x, y));
    EXPECT_TRUE(Near(picture.pixel(x, y), Red)) << x << "," << y;
    // Four pixels beyond the box's projected half size it is gone.
    EXPECT_TRUE(Near(picture.pixel(x + 6, y), White));
    EXPECT_TRUE(Near(picture.pixel(x, y - 6), White));
}

TEST_F(GlPictureTest, LargePicturesAreDrawnInTilesThatJoinSeamlessly)
{
    AddBox({-2000, -500, -1000}, {2000, 500, 1000}, 0xFF4080C0);
    input.BackColor = 0;
    input.Camera.Elevation = 80;
    const QImage whole = Render({200, 150});
    // With at most 64 pixels a side, 200 by 150 needs at least 4 by 3 tiles, so there are seams in
    // both directions.
    renderer->SetMaxTargetSize(64);
    const QImage tiled = Render({200, 150});
    ASSERT_FALSE(tiled.isNull());
    EXPECT_LE(MaxChannelDifference(whole, tiled), 3);
}

TEST_F(GlPictureTest, EmptyOrHugeSizesGiveNoPicture)
{
    AddBox({-1, -1, -1}, {1, 1, 1}, Red);
    EXPECT_TRUE(Render({0, 10}).isNull());
    // 70000 squared is 4.9 billion pixels, more than a 32-bit count can hold; the request has to
    // give a null picture.
    EXPECT_TRUE(Render({70000, 70000}).isNull());
}

TEST_F(GlPictureTest, FramesAreDrawnInChunksThatAnInterruptCutsShort)
{
    for (int i = 0; i < 4; ++i)
        AddBox({-1000.0 + i * 500, -500, -1000}, {-600.0 + i * 500, 500, 1000}, Red);
    Build();
    renderer->SetChunkTriangles(12); // one box a chunk
    int checks = 0;
    // The callback is asked between chunks whether to stop; false lets the frame go on.
    const QImage whole = renderer->RenderImage(*model, {}, input, {64, 48}, false, [&] {
        ++checks;
        return false;
    });
    EXPECT_FALSE(whole.isNull());
    EXPECT_EQ(checks, 3); // between the four chunks
    checks = 0;
    // Answers true on the second question. The count must then stay at 2, since after a stop
    // nothing more is drawn or asked.
    const QImage cut
        = renderer->RenderImage(*model, {}, input, {64, 48}, false, [&] { return ++checks == 2; });
    EXPECT_TRUE(cut.isNull());
    EXPECT_TRUE(renderer->LastStatistics().Interrupted);
    EXPECT_EQ(checks, 2);
}

TEST_F(GlPictureTest, MovingCameraSkipsTinyEntitiesButKeepsLargeOnes)
{
    FlatLight(input.Settings);
    AddBox({-3000, 2000, -2000}, {3000, 3000, 2000}, Blue);
    for (int i = 0; i < 20; ++i)
        AddBox({-2900.0 + i * 300, -1000, 1500}, {-2880.0 + i * 300, -980, 1520}, Red);
    Build();
    // The scene has 21 boxes with 252 triangles, so the 20 tiny ones must go to meet the budget.
    renderer->SetMovingTriangleBudget(12); // the large box alone
    input.Moving = true;
    const QImage moving = Render();
    EXPECT_EQ(renderer->LastStatistics().SkippedSmallEntities, 20u);
    EXPECT_TRUE(Near(moving.pixel(32, 24), Blue));
    // A still camera ignores the budget, so no entity may be skipped and all 21 count as visible.
    input.Moving = false;
    Render();
    EXPECT_EQ(renderer->LastStatistics().SkippedSmallEntities, 0u);
    EXPECT_EQ(renderer->LastStatistics().VisibleEntities, entities.size());
}

TEST_F(GlPictureTest, EntitiesOutsideTheViewAreCulled)
{
    AddBox({-500, -500, -500}, {500, 500, 500}, Red);
    AddBox({-500, -20000, -500}, {500, -19000, 500}, Red); // behind the eye
    AddBox({50000, -500, -500}, {51000, 500, 500}, Red); // far to the right
    Render();
    EXPECT_EQ(renderer->LastStatistics().VisibleEntities, 1u);
    // Together with the visible one this accounts for all three boxes, so none is dropped without
    // being counted.
    EXPECT_EQ(renderer->LastStatistics().CulledEntities, 2u);
}

} // namespace
} // namespace Tarnic::Shading::Render::Testing
