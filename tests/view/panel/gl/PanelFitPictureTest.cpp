/*
 * Renders boxes through the OpenGL device into a grabbed picture and judges the result by its red
 * pixels. The fixture wires settings, document, drawing and panel together and shows the window;
 * each test then sets a model, sizes the panel and sets or fits a view before grabbing. One test
 * measures margins and fill after a fit, the other compares the middle pixel before and after a
 * click. Without an EGL context the tests are skipped.
 */
#include "host/Host.h"
#include "render/gl/EglContext.h"
#include "render/gl/GlDevice.h"
#include "support/TestGeometry.h"
#include "view/ShadingDocument.h"
#include "view/ShadingPanel.h"
#include "view/panel/PanelDrawing.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

using namespace Tarnic::Shading;
using Tarnic::Math::Point;

namespace {

// Where the model's (red) pixels lie in a picture.
struct Extent
{
    // Inclusive pixel positions; -1 in Left means that no model pixel has been found yet.
    int Left = -1, Right = -1, Top = -1, Bottom = -1;
    bool Any() const { return Left >= 0; }
};

// Scans the whole picture and grows the extent over pixels that are clearly red. The limits leave
// room for blended or slightly shifted shades, so (160, 100, 100) counts while white fails on
// green and black on red.
Extent ModelPixels(const QImage& image)
{
    Extent e;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 150 || c.green() > 110 || c.blue() > 110)
                continue;
            if (!e.Any()) {
                // The first hit must set all four sides, because std::min against the initial -1
                // would keep Left and Top at -1.
                e = {x, x, y, y};
                continue;
            }
            e.Left = std::min(e.Left, x);
            e.Right = std::max(e.Right, x);
            e.Top = std::min(e.Top, y);
            e.Bottom = std::max(e.Bottom, y);
        }
    return e;
}

class PanelFitPicture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip or a failed ASSERT in SetUp keeps the test body from running, so the tests may
        // rely on a ready panel.
        if (!Render::EglContext::Shared())
            GTEST_SKIP() << "no EGL device: " << Render::EglContext::LastError().toStdString();
        auto settings = std::make_shared<Tarnic::Tools::ShadingSettings>();
        auto material = settings->OtherMaterial();
        // Ambient light alone, without edges or smoothing, keeps the faces near their plain colour
        // whatever their angle, which the colour limits in ModelPixels depend on.
        material.Ambient = 100;
        material.Diffuse = 0;
        material.Specular = 0;
        material.ShowEdge = false;
        settings->SetOtherMaterial(material);
        settings->SetAntiAliasing(false);
        document.SetSettings(settings);
        panel.SetDrawing(&drawing);
        ASSERT_TRUE(panel.InitializeDevice(Render::GlDevice::Create(&panel, true)));
        panel.SetShadingDocument(&document);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }
    // Replaces the whole model with one box, so ID 1 can be reused on each call. The panel creates
    // the entity, so its device must be initialised first.
    void SetModel(const Point& min, const Point& max)
    {
        document.Entities().Clear();
        auto box = panel.CreateShadingEntity();
        box->ID = 1;
        box->DefaultColor = 0xFFFF0000u;
        box->Add(TestGeometry::BoxItem(min, max));
        document.Entities().Add(std::move(box));
    }

    // Destruction runs in reverse order: the panel goes first, while the document and drawing it
    // was given still exist, and the host goes last.
    ScopedTestHost host;
    ShadingPanelDrawing drawing;
    ShadingDocument document;
    ShadingPanel panel;
};

// A fit frames the whole model centred, whatever its shape and the window's aspect: no model
// pixel on the picture's edge, the model reaching into the inner band along both sides of its
// tighter axis, and equal margins left and right, top and bottom.
TEST_F(PanelFitPicture, FitFramesTallWideAndFlatModelsCentredAtEveryAspect)
{
    struct Shape
    {
        const char* Name;
        Point Min, Max;
    };
    const Shape shapes[] = {{"tall", Point(-1000, -1000, 0), Point(1000, 1000, 30000)},
        {"wide", Point(-20000, -1000, 0), Point(20000, 1000, 2000)},
        {"flat", Point(-15000, -15000, 0), Point(15000, 15000, 300)}};
    const QSize sizes[] = {QSize(320, 120), QSize(120, 260), QSize(200, 200)};
    struct Angles
    {
        float Elevation, Direction;
    };
    const Angles angles[] = {{60, 45}, {90, 0}, {30, -120}};
    for (const Shape& shape : shapes)
        for (const QSize& size : sizes)
            for (const Angles& a : angles) {
                // Names the combination in any failure message, since the same checks run for 27
                // of them.
                SCOPED_TRACE(testing::Message()
                    << shape.Name << " " << size.width() << "x" << size.height() << " elevation "
                    << a.Elevation << " direction " << a.Direction);
                SetModel(shape.Min, shape.Max);
                // The size must be set before the fit, which depends on the window's aspect.
                panel.resize(size);
                ShadingView view;
                view.Elevation = a.Elevation;
                view.Direction = a.Direction;
                ASSERT_TRUE(panel.ShadingFit(view));
                const QImage picture = panel.grab().toImage();
                const Extent e = ModelPixels(picture);
                ASSERT_TRUE(e.Any());
                const int w = picture.width(), h = picture.height();
                // Margins count the free pixels outside the extent: with w = 320 and e.Right =
                // 299, right is 320 - 1 - 299 = 20.
                const int left = e.Left, right = w - 1 - e.Right, top = e.Top, bottom = h - 1 - e.Bottom;
                // Nothing cut at the edges.
                EXPECT_GE(std::min({left, right, top, bottom}), 1);
                // Centred.
                EXPECT_LE(std::abs(left - right), 3 + w / 30);
                EXPECT_LE(std::abs(top - bottom), 3 + h / 30);
                // Filling the tighter axis up to the frame (the field of view less a margin, or
                // the 30-degree cone where that is narrower): model pixels in the inner band of
                // both its sides.
                const double halfV = std::tan(22.5 * std::numbers::pi / 180), halfH = halfV * w / h;
                const double t30 = std::tan(30 * std::numbers::pi / 180);
                // Share of the picture the frame takes. For 320x120, halfH is about 1.105 and
                // halfV 0.414, so the cone limits X to 0.577 / 1.105 = 0.52, while Y keeps 0.92.
                const double frameX = std::min(t30, halfH * 0.92) / halfH;
                const double frameY = std::min(t30, halfV * 0.92) / halfV;
                const double fillX = double(e.Right - e.Left + 1) / w,
                             fillY = double(e.Bottom - e.Top + 1) / h;
                // One axis reaching 90 percent of its frame is enough, as the other is left partly
                // empty by the model's shape.
                EXPECT_GE(std::max(fillX / frameX, fillY / frameY), 0.9) << fillX << " " << fillY;
            }
}

// A left click on the model draws it in the selection colour of the settings.
TEST_F(PanelFitPicture, AClickedEntityIsDrawnInTheSelectionColour)
{
    // Starts from a copy of the fixture's settings, so the ambient-only material stays in force
    // and the selection colour is the one change.
    auto settings = std::make_shared<Tarnic::Tools::ShadingSettings>(document.Settings());
    settings->SetSelectColor(0xFF00FF00u);
    document.SetSettings(settings);
    SetModel(Point(-3000, 8000, -3000), Point(3000, 9000, 3000));
    panel.resize(160, 120);
    document.SetView(ShadingView());
    const QPoint middle(80, 60);
    auto send = [&](QEvent::Type type) {
        // The last button argument is the state after the event: still down for the press, none
        // for the release.
        QMouseEvent event(type, QPointF(middle), panel.mapToGlobal(QPointF(middle)), Qt::LeftButton,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&panel, &event);
    };
    // Red before the click proves that the box covers the middle pixel, so the green found later
    // is a change of colour.
    EXPECT_GT(panel.grab().toImage().pixelColor(middle).red(), 150);
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    // Expires the click timer by hand, so the test does not depend on elapsed time.
    panel.LeftButtonClickedTimer().Expire();
    const QColor selected = panel.grab().toImage().pixelColor(middle);
    EXPECT_LT(selected.red(), 100) << selected.name().toStdString();
    EXPECT_GT(selected.green(), 150) << selected.name().toStdString();
}

} // namespace
