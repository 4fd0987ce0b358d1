/*
 * Draws small scenes through GlDevice and checks single pixels, projected points and return
 * values. A stub panel owns the document and answers the device's questions, and the fixture ties
 * panel, settings and device together before each test. A test changes the document, the settings
 * or the panel's fields and then asks for a new picture or frame, because a change shows up in the
 * next drawing, not in one already taken. The usual eye stands at y = -10000 and looks along +Y,
 * so the model's origin falls on pixel (40, 30) of the 80 by 60 picture.
 */
#include "GlTestSupport.h"

#include "host/IShadingPanel.h"
#include "host/ShadingSettings.h"
#include "render/core/NullDevice.h"
#include "render/core/RenderShadingEntity.h"
#include "render/gl/GlDevice.h"
#include "view/ShadingDocument.h"
#include "view/geometry/ShadingTextureItem.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <numbers>

namespace Tarnic::Shading::Render::Testing {
namespace {

// Answers from plain public fields, so a test sets a field and the next picture follows it. The
// entities in the overlay list are borrowed: whoever fills the list must keep them alive while
// pictures are drawn.
class Panel final : public IShadingPanel
{
public:
    // The type is written in full because inside this class the plain name ShadingDocument means
    // the method below.
    Tarnic::Shading::ShadingDocument document;
    std::vector<OverlayText> texts;
    bool handles = false;
    bool ShowCutPlaneIcon() const override { return handles; }
    Tarnic::Shading::ShadingDocument* ShadingDocument() const override
    {
        // The interface asks for a changeable document from a const method, so the const is cast
        // away. That is well defined as long as the panel object itself is not declared const, as
        // in the fixture.
        return const_cast<Tarnic::Shading::ShadingDocument*>(&document);
    }
    // Several tests project points without calling SetWindowSize and look them up in an 80 by 60
    // picture, so this size and the one in Picture must stay equal.
    QSize ClientSize() const override { return {80, 60}; }
    QWidget* RenderWidget() const override { return nullptr; }
    std::unique_ptr<ShadingEntity> CreateShadingEntity() override
    {
        return std::make_unique<RenderShadingEntity>(this);
    }
    std::unique_ptr<ShadingEntityBuffer> CreateShadingEntityBuffer() override { return nullptr; }
    std::vector<OverlayText> OverlayTexts() const override { return texts; }
    std::vector<const ShadingEntity*> overlay;
    Math::PointF arrowOffset;
    std::vector<const ShadingEntity*> OverlayEntities() const override { return overlay; }
    Math::PointF MoveArrowOffset() const override { return arrowOffset; }
};

class GlDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping here returns before a device exists; GoogleTest then leaves out the test body,
        // so no test runs with a null device.
        if (!EglContext::Shared())
            GTEST_SKIP() << "no EGL device: " << EglContext::LastError().toStdString();
        // The document shares this object, so tests can go on changing it through the fixture's
        // pointer after the device has been made.
        settings = std::make_shared<Tools::ShadingSettings>();
        // Flat light, no edges: faces show their own colours.
        auto material = settings->OtherMaterial();
        material.Ambient = 100;
        material.Diffuse = 0;
        material.Specular = 0;
        material.ShowEdge = false;
        // The material was taken as a copy, so the values above count only once it is handed back
        // here.
        settings->SetOtherMaterial(material);
        settings->SetAntiAliasing(false);
        panel.document.SetSettings(settings);
        panel.document.View().Position = {0, -10000, 0}; // looking along +Y at the origin
        // The flag turns on perforated entities; the test of the pierced wall makes a second
        // device without it to compare.
        device = GlDevice::Create(&panel, true);
        ASSERT_NE(device, nullptr);
    }

    // Puts a one-box entity into the document, which takes ownership. The returned reference lets
    // a test change the entity's state later; it ends when the document drops the entity.
    ShadingEntity& Add(uint32_t id, const Math::Point& min, const Math::Point& max, uint32_t color)
    {
        auto entity = panel.CreateShadingEntity();
        entity->ID = id;
        entity->Add(Box(min, max, color));
        // Taken before the move below, which leaves the local pointer empty while the entity stays
        // where it is in memory.
        ShadingEntity& e = *entity;
        panel.document.Entities().Add(std::move(entity));
        return e;
    }

    // Draws the current scene anew on opaque white, so a white pixel means that nothing covers it.
    QImage Picture() { return device->CreateEntitiesImage({80, 60}, 0xFFFFFFFF, true); }

    // Must stay declared before the device: members are destroyed in reverse order, and the device
    // works on this panel until it is gone.
    Panel panel;
    std::shared_ptr<Tools::ShadingSettings> settings;
    std::unique_ptr<GlDevice> device;
};

// Compares red, green and blue one by one and ignores alpha. With the default tolerance,
// 0xFFE00000 accepts red from 216 to 232 and green and blue up to 8.
bool Near(QRgb pixel, uint32_t argb, int tolerance = 8)
{
    return std::abs(qRed(pixel) - qRed(argb)) <= tolerance
        && std::abs(qGreen(pixel) - qGreen(argb)) <= tolerance
        && std::abs(qBlue(pixel) - qBlue(argb)) <= tolerance;
}

TEST_F(GlDeviceTest, EntityStateChangesRedrawWithoutRebuildingTheModel)
{
    ShadingEntity& box = Add(1, {-1000, -500, -1000}, {1000, 500, 1000}, 0xFFE00000);
    EXPECT_TRUE(Near(Picture().pixel(40, 30), 0xFFE00000));
    box.Hide = true;
    EXPECT_TRUE(Near(Picture().pixel(40, 30), 0xFFFFFFFF));
    box.Hide = false;
    box.Opacity = 50;
    // Two half opaque layers, the front and the back of the box, let a quarter of the white
    // through: 255 / 4 is about 64 of green, where the opaque box has none.
    const QRgb faded = Picture().pixel(40, 30);
    EXPECT_GT(qGreen(faded), 40); // the white background shows through both faces
    // Three pictures were taken with different states, yet the geometry was built once: Hide and
    // Opacity must not be baked into the model.
    EXPECT_EQ(device->ModelBuildCount(), 1);
    // A new entity is new geometry.
    Add(2, {3000, -500, -1000}, {3500, 500, 1000}, 0xFF0000E0);
    // A picture is drawn before the count is read, so that the device gets to see the added
    // entity.
    Picture();
    EXPECT_EQ(device->ModelBuildCount(), 2);
}

// A zero timer stands in for user input. It can fire only when events are processed, so it runs
// inside Redraw exactly when the frame lets input in between two chunks.
TEST_F(GlDeviceTest, InputDuringAFrameDefersItsChangeToTheNextFrame)
{
    ShadingEntity& first = Add(1, {-3000, -500, -1000}, {-1000, 500, 1000}, 0xFFE00000);
    Add(2, {1000, -500, -1000}, {3000, 500, 1000}, 0xFFE00000);
    settings->SetInterruptRender(true);
    settings->SetInterruptTime(-1); // let input run between any two chunks
    // A box has 12 triangles, so the two boxes make two chunks with one gap between them. With a
    // single chunk there would be no gap for the timer to run in.
    device->SetChunkTriangles(12);
    device->SetWindowSize(80, 60);
    bool ranDuringFrame = false;
    // An input handler: it may only mark the scene dirty while the frame is drawn.
    QTimer::singleShot(0, [&] {
        // Reading the device's own flag inside the handler proves that it ran in the middle of the
        // frame and not before or after it.
        ranDuringFrame = device->IsRendering();
        first.Hide = true;
        device->SetRedraw(false);
    });
    EXPECT_FALSE(device->Redraw()); // cut short, nothing drawn yet
    EXPECT_TRUE(ranDuringFrame);
    EXPECT_FALSE(device->IsRendering());
    // The request made by the handler must outlive the frame that was cut short, or the hidden box
    // would stay on the screen.
    EXPECT_TRUE(device->RedrawInPaint());
    // The timer fires once, so no input is waiting this time and the frame runs to its end.
    ASSERT_TRUE(device->Redraw()); // the next frame shows the change
    // The pixel lies on the left, where the first box stood. Its red of 224 is far from the
    // expected background's 135, so a box still drawn fails even with the wider tolerance.
    EXPECT_TRUE(Near(device->LastFrame().pixel(15, 30), 0xFF87A9D6, 12))
        << std::hex << device->LastFrame().pixel(15, 30);
    EXPECT_FALSE(device->RedrawInPaint());
    // A frame marked not interruptible runs to its end.
    settings->SetAntiAliasing(false);
    device->SetRedraw(true);
    QTimer::singleShot(0, [&] { ranDuringFrame = true; });
    // Clearing the flag after queueing the timer is early enough, since the handler cannot run
    // until events are processed.
    ranDuringFrame = false;
    EXPECT_TRUE(device->Redraw());
    EXPECT_FALSE(ranDuringFrame);
    // Runs the waiting timer now. Its handler writes to a local variable by reference, so it must
    // not be left to fire after the test has returned.
    QCoreApplication::processEvents();
}

// The handler asks for the release while the frame is between two chunks. The frame has to stop
// first and report false; afterwards the device counts as released and refuses further work
// instead of drawing.
TEST_F(GlDeviceTest, ReleaseDuringAFrameWaitsForTheFrameToStop)
{
    Add(1, {-3000, -500, -1000}, {-1000, 500, 1000}, 0xFFE00000);
    Add(2, {1000, -500, -1000}, {3000, 500, 1000}, 0xFFE00000);
    settings->SetInterruptRender(true);
    settings->SetInterruptTime(-1);
    device->SetChunkTriangles(12);
    device->SetWindowSize(80, 60);
    QTimer::singleShot(0, [&] { device->Release(); });
    EXPECT_FALSE(device->Redraw());
    EXPECT_FALSE(device->Check());
    EXPECT_FALSE(device->Redraw());
    // A released device answers with a null picture, which callers can test for.
    EXPECT_TRUE(device->GetThumbnail({8, 8}).isNull());
}

// Turns pixels into model points by the view control's formula and projects them back. Both
// directions must agree, or a click would pick something other than what is drawn under the
// cursor.
TEST_F(GlDeviceTest, ProjectionMatchesTheViewControlsPixelRays)
{
    ShadingView& view = panel.document.View();
    view.Elevation = 70;
    view.Direction = 25;
    view.Position = {1000, -2000, 3000};
    const float fov = settings->FieldOfViewY() * std::numbers::pi_v<float> / 180.0F;
    const float width = 80, height = 60;
    // The view control's GetPoint: R(view) applied to ((x - W/2) f, -(y - H/2) f, -d).
    RenderCamera orientation;
    orientation.Elevation = view.Elevation;
    orientation.Direction = view.Direction;
    // The samples are an off-centre point, the exact centre close by and a corner far away, which
    // covers both offsets and a wide range of depths.
    for (const auto& [x, y, d] :
        {std::tuple{10.0F, 50.0F, 5000.0F}, {40.0F, 30.0F, 300.0F}, {79.0F, 1.0F, 90000.0F}}) {
        // Model units per pixel at depth d: half the picture's height, 30 pixels, spans tan(fov /
        // 2) * d there.
        const float f = std::tan(fov / 2) * d / (height / 2);
        // Pixel rows count downwards while the eye's y points up, and the eye looks along its own
        // -z. Pixel (10, 50) at depth 5000 thus gives (-30 f, -20 f, -5000).
        const Math::PointF local{(x - width / 2) * f, -(y - height / 2) * f, -d};
        const Math::PointF screen = device->ModelToScreenF(view.Position + orientation.Orient(local));
        EXPECT_NEAR(screen.X, x, 1e-2);
        EXPECT_NEAR(screen.Y, y, 1e-2);
        EXPECT_GT(screen.Z, 0.0F);
        EXPECT_LT(screen.Z, 1.0F);
    }
    const Math::PointF forward = view.ViewVector();
    EXPECT_NEAR(device->ModelToScreenF(view.Position + forward * settings->ZNear()).Z, 0.0F, 1e-4);
    // Slightly short of the far plane, so rounding cannot push the point beyond it; depth is so
    // compressed there that the result is still within 0.001 of 1.
    EXPECT_NEAR(device->ModelToScreenF(view.Position + forward * (settings->ZFar() * 0.999F)).Z, 1.0F, 1e-3);
    // Behind the eye the projection may still give plausible x and y, so Z is what tells: it must
    // fall outside the range from 0 to 1.
    const float behind = device->ModelToScreenF(view.Position - forward * 1000).Z;
    EXPECT_FALSE(behind > 0 && behind < 1);
    EXPECT_EQ(device->ModelToScreen(view.Position + forward * 5000), QPoint(40, 30));
}

TEST_F(GlDeviceTest, NullDeviceProjectsAsTheOpenGlDevice)
{
    // Tests above the renderer run on the null device: it must place and hide points alike.
    NullDevice null(&panel);
    ShadingView& view = panel.document.View();
    // The same depth rule for both devices: strictly between 0 and 1 means between the near and
    // the far plane.
    const auto visible = [](float z) { return z > 0 && z < 1; };
    for (const auto& [elevation, direction] : {std::pair{90.0F, 0.0F}, {30.0F, 135.0F}, {160.0F, -60.0F}}) {
        view.Elevation = elevation;
        view.Direction = direction;
        view.Position = {500, -700, 1200};
        const Math::PointF forward = view.ViewVector();
        const Math::PointF up = view.ViewZVector();
        // Forward cross up points to the right: looking along +Y with +Z up gives (0, 1, 0) x (0,
        // 0, 1) = (1, 0, 0).
        const Math::PointF right = forward.Cross(up);
        // Besides points in plain view, the offsets include one 3000 behind the eye and one at one
        // and a half times the far distance, both of which have to be hidden.
        for (const Math::PointF& offset : {forward * 5000 + right * 900 - up * 400, forward * 150 + up * 20,
                 forward * 50, forward * -3000 + right * 100, forward * (settings->ZFar() * 1.5F),
                 forward * 80000 - right * 20000}) {
            const Math::PointF p = view.Position + offset;
            const Math::PointF gl = device->ModelToScreenF(p), expected = null.ModelToScreenF(p);
            EXPECT_EQ(visible(gl.Z), visible(expected.Z)) << elevation << " " << gl.Z << " " << expected.Z;
            // For hidden points the two devices need only agree that they are hidden; their
            // coordinates are not compared.
            if (!visible(expected.Z))
                continue;
            EXPECT_NEAR(gl.X, expected.X, 2e-2) << elevation;
            EXPECT_NEAR(gl.Y, expected.Y, 2e-2) << elevation;
            EXPECT_NEAR(gl.Z, expected.Z, 1e-4) << elevation;
        }
    }
}

TEST_F(GlDeviceTest, PerforatedWallShowsItsHoleOnlyWhenEnabled)
{
    // A wall across the view with a square sleeve through its middle.
    ShadingEntity& wall = Add(1, {-3000, -200, -2000}, {3000, 200, 2000}, 0xFF808080);
    // The sleeve reaches from y = -400 to 400 and the wall only from -200 to 200, so it passes
    // clean through both faces and leaves no skin over the hole.
    wall.AddDrill(Box({-600, -400, -600}, {600, 400, 600}, 0xFF808080), {0, 0, 0});
    Add(2, {-5000, 3000, -5000}, {5000, 3500, 5000}, 0xFF0000E0); // behind the wall
    const QImage open = Picture();
    EXPECT_TRUE(Near(open.pixel(40, 30), 0xFF0000E0)) << std::hex << open.pixel(40, 30);
    EXPECT_TRUE(Near(open.pixel(40, 18), 0xFF808080)); // the wall above the hole
    settings->SetRenderPerforatedDistance(0.0F); // out of reach: closed
    const QImage closed = Picture();
    EXPECT_TRUE(Near(closed.pixel(40, 30), 0xFF808080)) << std::hex << closed.pixel(40, 30);
    auto plain = GlDevice::Create(&panel, false); // the component without perforated entities
    // Brings the wall, about 9800 from the eye, back within reach, so the flag given to Create is
    // the one thing that keeps this hole closed.
    settings->SetRenderPerforatedDistance(50000.0F);
    EXPECT_TRUE(Near(plain->CreateEntitiesImage({80, 60}, 0xFFFFFFFF, true).pixel(40, 30), 0xFF808080));
}

TEST_F(GlDeviceTest, SkyAndGroundBackground)
{
    settings->SetBackgroundType(1);
    const QImage picture = device->CreateEntitiesImage({80, 60}, 0, true);
    EXPECT_GT(qBlue(picture.pixel(40, 2)), qRed(picture.pixel(40, 2))); // sky above the horizon
    // The ground may be a blend, so a colour within a wide 60 of either end is accepted.
    EXPECT_TRUE(Near(picture.pixel(40, 58), settings->EarthNearColor(), 60)
        || Near(picture.pixel(40, 58), settings->EarthFarColor(), 60));
}

TEST_F(GlDeviceTest, PictureAndGradationBackgrounds)
{
    // Deletes its files when it goes out of scope, so it has to live as long as pictures are
    // loaded from it.
    QTemporaryDir folder;
    QImage picture(16, 8, QImage::Format_RGB32);
    // One even colour makes the expected pixel independent of how the picture is scaled or placed.
    picture.fill(0xFF30C060);
    const QString path = folder.filePath(QStringLiteral("back.png"));
    ASSERT_TRUE(picture.save(path));
    settings->SetBackgroundType(2);
    settings->SetImageFileName(path);
    EXPECT_TRUE(Near(device->CreateEntitiesImage({80, 60}, 0, true).pixel(40, 30), 0xFF30C060));
    // A missing picture falls back on the gradation.
    settings->SetImageFileName(folder.filePath(QStringLiteral("missing.png")));
    EXPECT_TRUE(
        Near(device->CreateEntitiesImage({80, 60}, 0, true).pixel(40, 30), settings->GradationColor()));
    // A shaded gradation runs from the colour at the bottom to a lighter one at the top.
    settings->SetBackgroundType(0);
    settings->SetGradationShade(80);
    const QImage shaded = device->CreateEntitiesImage({80, 60}, 0, true);
    EXPECT_GT(qGray(shaded.pixel(40, 1)), qGray(shaded.pixel(40, 58)) + 40);
}

TEST_F(GlDeviceTest, PanoramaBackgroundTurnsWithTheAzimuth)
{
    QTemporaryDir folder;
    // Left half red, right half green, in an equirectangular picture.
    QImage panorama(64, 32, QImage::Format_RGB32);
    // The 64 columns span the full 360 degrees, so half a turn moves the view by 32 columns, from
    // one colour into the other.
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 32; ++y)
            panorama.setPixel(x, y, x < 32 ? 0xFFFF0000 : 0xFF00FF00);
    const QString path = folder.filePath(QStringLiteral("sphere.png"));
    ASSERT_TRUE(panorama.save(path));
    EXPECT_FALSE(device->SetupImage360Texture(folder.filePath(QStringLiteral("missing.png"))));
    ASSERT_TRUE(device->SetupImage360Texture(path));
    // The panel decides when the sphere shows; this one always shows it.
    class Showing final : public IShadingPanel
    {
    public:
        explicit Showing(Panel& p)
            : p(p)
        { }
        // The document, size and entity factory are passed on from the fixture's panel, so the
        // second device works on the same scene and differs in showing the sphere.
        Tarnic::Shading::ShadingDocument* ShadingDocument() const override { return p.ShadingDocument(); }
        QSize ClientSize() const override { return p.ClientSize(); }
        QWidget* RenderWidget() const override { return nullptr; }
        std::unique_ptr<ShadingEntity> CreateShadingEntity() override { return p.CreateShadingEntity(); }
        std::unique_ptr<ShadingEntityBuffer> CreateShadingEntityBuffer() override { return nullptr; }
        bool ShowCelestialSphere() const override { return true; }
        Panel& p;
    } showing(panel);
    auto sphereDevice = GlDevice::Create(&showing, true);
    // The panorama belongs to the device it was loaded into, so the second device needs its own
    // call.
    ASSERT_TRUE(sphereDevice->SetupImage360Texture(path));
    const QRgb ahead = sphereDevice->CreateEntitiesImage({80, 60}, 0, true).pixel(40, 30);
    sphereDevice->SetImage360(180, 0, 0);
    const QRgb turned = sphereDevice->CreateEntitiesImage({80, 60}, 0, true).pixel(40, 30);
    // Compares two yes or no answers: exactly one of the pictures must be red ahead. Which one is
    // left open, so the test does not depend on where the sphere's zero lies.
    EXPECT_NE(qRed(ahead) > 128, qRed(turned) > 128) << std::hex << ahead << " " << turned;
    sphereDevice->ClearImage360Texture();
    // With the panorama cleared the given background colour shows again, although the panel still
    // asks for the sphere.
    EXPECT_TRUE(
        Near(sphereDevice->CreateEntitiesImage({80, 60}, 0xFF0000FF, true).pixel(40, 30), 0xFF0000FF));
}

TEST_F(GlDeviceTest, TexturedFaceHidesItsBackWhenAsked)
{
    struct Case
    {
        float Direction; // 0: the eye sees the front, 180: the back
        bool HideBack;
        bool Shown;
    };
    for (const Case& c : {Case{0, true, true}, Case{180, false, true}, Case{180, true, false}}) {
        // Removes the entity of the case before, which would otherwise still lie in the centre of
        // the picture.
        panel.document.ClearShadingEntities();
        auto entity = panel.CreateShadingEntity();
        entity->ID = 1;
        auto item = std::make_unique<ShadingTextureItem>();
        item->Bitmap = QImage(4, 4, QImage::Format_RGB32);
        item->Bitmap.fill(0xFF00A000);
        item->HideBack = c.HideBack;
        // Its front faces -Y, towards an eye at y = -10000.
        ASSERT_TRUE(item->AddFace({1000, 0, 1000}, {-1000, 0, 1000}, {-1000, 0, -1000}, {1000, 0, -1000}));
        entity->Add(std::move(item));
        panel.document.Entities().Add(std::move(entity));
        panel.document.View().Direction = c.Direction;
        // The eye changes sides along with its direction, so it looks at the origin in each case:
        // from y = -10000 at 0 degrees, from y = 10000 at 180.
        panel.document.View().Position = {0, c.Direction == 0 ? -10000.0F : 10000.0F, 0};
        const QRgb centre = Picture().pixel(40, 30);
        EXPECT_EQ(Near(centre, 0xFF00A000, 12), c.Shown)
            << c.Direction << " " << c.HideBack << std::hex << " " << centre;
    }
}

TEST_F(GlDeviceTest, BillboardsTurnTowardsTheEye)
{
    auto entity = panel.CreateShadingEntity();
    entity->ID = 1;
    auto face = std::make_unique<ShadingFaceItem>();
    face->Color = 0xFF00A000;
    // A square in the billboard's own plane (x right, y up), centred on the anchor.
    ASSERT_TRUE(face->AddVertex(
        std::vector<Math::Point>{{-800, -800, 0}, {800, -800, 0}, {800, 800, 0}, {-800, 800, 0}}));
    ASSERT_TRUE(face->AddTriangle(0, 1, 2));
    // Shares the diagonal from corner 2 to corner 0 with the first triangle and runs the same way
    // round, so both halves face the same side.
    ASSERT_TRUE(face->AddTriangle(2, 3, 0));
    entity->AddBillboard(std::move(face), Math::Point{0, 0, 0});
    panel.document.Entities().Add(std::move(entity));
    for (float direction : {0.0F, 90.0F, -135.0F}) {
        ShadingView& view = panel.document.View();
        view.Direction = direction;
        view.Position = {0, 0, 0};
        // Steps back 10000 against the line of sight, which keeps the anchor in the picture's
        // centre for each direction. A square that kept its position from 0 degrees would be seen
        // edge-on at 90 and leave the centre white.
        view.Position = view.Position - view.ViewVector() * 10000.0F;
        EXPECT_TRUE(Near(Picture().pixel(40, 30), 0xFF00A000)) << direction;
    }
}

TEST_F(GlDeviceTest, SectionPlaneHandlesShowWhileThePanelAsks)
{
    // The document holds no entities, so a pixel here that is not white can come only from the
    // section plane's handle.
    panel.document.CutPlanes().Add({1500, 0, 0}, {1, 0, 0});
    const Math::PointF at = device->ModelToScreenF({1500, 0, 0});
    const QPoint pixel(int(at.X), int(at.Y));
    EXPECT_TRUE(Near(Picture().pixel(pixel), 0xFFFFFFFF));
    panel.handles = true;
    EXPECT_FALSE(Near(Picture().pixel(pixel), 0xFFFFFFFF));
}

TEST_F(GlDeviceTest, OverlayTextFacesTheCamera)
{
    panel.texts.push_back({{0, 0, 0}, QStringLiteral("M"), 0xFF000000, 2000});
    const QImage picture = Picture();
    // The glyph's shape depends on the font, so dark pixels are counted over the whole picture
    // instead of testing chosen ones.
    int dark = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            dark += qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 20);
}

// Whether a pixel within radius of the point passes the test.
template <class Test> bool AnyNear(const QImage& picture, const Math::PointF& at, int radius, Test&& test)
{
    // The coordinates are cut to whole pixels: (40.7, 30.2) with radius 1 searches columns 39 to
    // 41 and rows 29 to 31. Pixels outside the picture are skipped, so a false answer says
    // something only for points inside it.
    for (int y = int(at.Y) - radius; y <= int(at.Y) + radius; ++y)
        for (int x = int(at.X) - radius; x <= int(at.X) + radius; ++x)
            if (picture.rect().contains(x, y) && test(picture.pixel(x, y)))
                return true;
    return false;
}

// Told apart from the scene's other colours: the grey boxes reach only 128 in red, and white has
// too much green and blue.
bool Reddish(QRgb p)
{
    return qRed(p) > 150 && qGreen(p) < 120 && qBlue(p) < 120;
}

// Blue has to lead red by more than 40, which rules out white, black and any grey.
bool Bluish(QRgb p)
{
    return qBlue(p) > qRed(p) + 40 && qBlue(p) > 100;
}

TEST_F(GlDeviceTest, TheDocumentsMeasurementIsDrawn)
{
    panel.document.SetShadingPanel(&panel);
    Add(1, {-3000, -500, -500}, {-2000, 500, 500}, 0xFF808080);
    Add(2, {2000, -500, -500}, {3000, 500, 500}, 0xFF808080);
    panel.document.View().Position = {0, -5000, 0};
    const QSize size(400, 300);
    // ModelToScreenF answers in window pixels, so the window needs the picture's size for its
    // points to be looked up there.
    device->SetWindowSize(size.width(), size.height());
    auto picture = [&] { return device->CreateEntitiesImage(size, 0xFFFFFFFF, true); };
    // On the dimension between the boxes, clear of its text in the middle.
    const Math::PointF onArrow = device->ModelToScreenF({1300, 0, 0});
    EXPECT_FALSE(AnyNear(picture(), onArrow, 2, Reddish));

    // From (-1000, 0, 0) towards -X the first surface is the left box's inner face at x = -2000.
    // The second search meets the right box at x = 2000, so the dimension spans the 4000 between
    // them and passes x = 1300.
    const auto start = panel.document.SearchCrossPoint({-1000, 0, 0}, {-1, 0, 0}, nullptr, nullptr);
    ASSERT_TRUE(start);
    panel.document.SetMeasureBasePoints(*start);
    EXPECT_TRUE(AnyNear(picture(), onArrow, 2, Reddish)) << "the armed axis runs through the gap";

    const auto end = panel.document.SearchCrossPoint({1000, 0, 0}, {1, 0, 0}, nullptr, nullptr);
    ASSERT_TRUE(end);
    ASSERT_TRUE(panel.document.AddMeasureItem(*end));
    const QImage measured = picture();
    EXPECT_TRUE(AnyNear(measured, onArrow, 1, Reddish));
    // The value is written at the middle of the dimension.
    EXPECT_TRUE(
        AnyNear(measured, device->ModelToScreenF({0, 0, 0}), 12, [](QRgb p) { return qGray(p) < 60; }));

    panel.document.ProcessResetOfMeasure();
    EXPECT_FALSE(AnyNear(picture(), onArrow, 2, Reddish));
}

TEST_F(GlDeviceTest, MoveArrowsAreDrawnWhereTheEntityHasMoved)
{
    auto overlayBox = [&](uint32_t id, double x, uint32_t color) {
        auto entity = panel.CreateShadingEntity();
        entity->ID = id;
        entity->Add(Box({x - 300, -300, -300}, {x + 300, 300, 300}, color));
        return entity;
    };
    // The ID is what marks an arrow: this one has its top bit set, the other box has a plain 7,
    // and only the former may follow the offset.
    const auto arrow = overlayBox(0x80000005u, -2000, 0xFFE00000);
    const auto other = overlayBox(7, 2000, 0xFF0000E0);
    panel.overlay = {arrow.get(), other.get()};
    // The boxes are 600 high, so a shift of 1500 clears the old place entirely and leaves it
    // white.
    panel.arrowOffset = {0, 0, 1500};
    const QImage picture = Picture();
    EXPECT_TRUE(Near(picture.pixel(device->ModelToScreen({-2000, 0, 1500})), 0xFFE00000));
    EXPECT_TRUE(Near(picture.pixel(device->ModelToScreen({-2000, 0, 0})), 0xFFFFFFFF)) << "the arrow moved";
    EXPECT_TRUE(Near(picture.pixel(device->ModelToScreen({2000, 0, 0})), 0xFF0000E0)) << "others stay";
}

TEST_F(GlDeviceTest, TheDocumentsGridLinesAreDrawnWithTheirBubbles)
{
    auto line = [](float x0, float y0, float x1, float y1, const char* text) {
        ArchiBaseLineItem item;
        item.S = item.CircleS = {x0, y0, 0};
        item.E = item.CircleE = {x1, y1, 0};
        item.Text = QString::fromLatin1(text);
        return item;
    };
    panel.document.SetShadingPanel(&panel);
    panel.document.AddArchiBaseLineItem(1, line(0, 1000, 0, 3000, "1"));
    panel.document.AddArchiBaseLineItem(2, line(6000, 1000, 6000, 3000, "2"));
    panel.document.AddArchiBaseLineItem(3, line(1000, 0, 5000, 0, "A"));
    panel.document.AddArchiBaseLineItem(4, line(1000, 4000, 5000, 4000, "B"));
    // Looking down on the grid's middle.
    ShadingView& view = panel.document.View();
    // With elevation 0 the eye looks straight down, here from 30000 above the middle of the grid.
    view.Elevation = 0;
    view.Direction = 0;
    view.Position = {3000, 2000, 30000};
    const QSize size(400, 300);
    device->SetWindowSize(size.width(), size.height());
    const QImage picture = device->CreateEntitiesImage(size, 0xFFFFFFFF, true);
    // The line x = 0 runs past its old end to y = 8000; its bubble sits 700 further on.
    EXPECT_TRUE(AnyNear(picture, device->ModelToScreenF({0, 6000, 1}), 1, Bluish));
    EXPECT_TRUE(AnyNear(picture, device->ModelToScreenF({600, 8700, 1}), 1, Bluish)) << "bubble outline";
    // Halfway between the lines x = 0 and x = 6000 and beyond the one at y = 4000, so nothing may
    // be drawn there.
    EXPECT_FALSE(AnyNear(picture, device->ModelToScreenF({3000, 6000, 1}), 2, Bluish));

    settings->SetCreateGridLineMark(false);
    EXPECT_FALSE(AnyNear(device->CreateEntitiesImage(size, 0xFFFFFFFF, true),
        device->ModelToScreenF({0, 6000, 1}), 1, Bluish));
}

TEST_F(GlDeviceTest, ViewWithoutDocumentShowsItsBackground)
{
    // A device without a panel has nobody to ask for its size, so the window size is set by hand
    // before the first frame.
    auto bare = GlDevice::Create(nullptr, true);
    ASSERT_NE(bare, nullptr);
    bare->SetWindowSize(32, 16);
    EXPECT_TRUE(bare->Redraw());
    EXPECT_EQ(bare->LastFrame().size(), QSize(32, 16));
    EXPECT_EQ(bare->GetThumbnail({32, 16}).size(), QSize(32, 16));
    bare->Release();
    EXPECT_FALSE(bare->Check());
    EXPECT_TRUE(bare->GetThumbnail({32, 16}).isNull());
}

} // namespace
} // namespace Tarnic::Shading::Render::Testing
