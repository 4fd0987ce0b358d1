/*
 * Paints one red wall through the OpenGL device and reads the middle pixel of the grabbed control,
 * to show that the device's frame arrives there. Settings, drawing, device and document are
 * attached before the window is shown and grabbed. Without an EGL context the test is skipped.
 */
#include "host/Host.h"
#include "render/gl/EglContext.h"
#include "render/gl/GlDevice.h"
#include "view/ShadingDocument.h"
#include "view/ShadingPanel.h"
#include "view/geometry/ShadingItem.h"
#include "view/panel/PanelDrawing.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Tarnic::Shading;
using Tarnic::Math::Point;

namespace {

// The view control over the OpenGL device: the frame the device paints reaches the control.
TEST(PanelGl, PaintShowsTheDevicesFrame)
{
    if (!Render::EglContext::Shared())
        GTEST_SKIP() << "no EGL device: " << Render::EglContext::LastError().toStdString();
    ScopedTestHost host;
    ShadingPanelDrawing drawing;
    ShadingDocument document;
    auto settings = std::make_shared<Tarnic::Tools::ShadingSettings>();
    auto material = settings->OtherMaterial();
    material.Ambient = 100;
    material.Diffuse = 0;
    material.Specular = 0;
    material.ShowEdge = false;
    settings->SetOtherMaterial(material);
    settings->SetAntiAliasing(false);
    document.SetSettings(settings);
    // Declared after the drawing and document it points to, so it is destroyed before them.
    ShadingPanel panel;
    panel.resize(160, 120);
    panel.SetDrawing(&drawing);
    ASSERT_TRUE(panel.InitializeDevice(Render::GlDevice::Create(&panel, true)));
    panel.SetShadingDocument(&document);

    // A red wall across the view, 5 m ahead.
    auto wall = panel.CreateShadingEntity();
    wall->ID = 1;
    wall->DefaultColor = 0xFFFF0000u;
    auto item = std::make_unique<ShadingItem>();
    // The wall reaches 50000 to each side at a distance of 5000, about 84 degrees off the axis, so
    // it covers the middle pixel with ample room.
    const Point a(-50000, 5000, -50000), b(50000, 5000, -50000), c(50000, 5000, 50000),
        d(-50000, 5000, 50000);
    item->AddPrimitive(a, b, c, d, false, false, false, false, false);
    wall->Add(std::move(item));
    document.Entities().Add(std::move(wall));

    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    const QImage shown = panel.grab().toImage();
    // The middle of the 160x120 panel set above.
    const QColor center = shown.pixelColor(80, 60);
    // Both limits are needed: a black frame fails on red, a white one on green.
    EXPECT_GT(center.red(), 150) << center.name().toStdString();
    EXPECT_LT(center.green(), 100) << center.name().toStdString();
}

} // namespace
