#include "GlTestSupport.h"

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
