/*
 * Checks the projection and the lifetime of a device that needs no window. One test builds
 * NullDevice directly and projects points through the document's default camera into the panel's
 * client area. The other obtains a device from the loaded component, uses it, releases it and then
 * releases the renderer.
 */
#include "render/core/NullDevice.h"
#include "host/DirectX.h"
#include "host/IShadingPanel.h"
#include "view/ShadingDocument.h"

#include <gtest/gtest.h>

using namespace Tarnic::Shading;
using Tarnic::Math::PointF;

namespace {

class Panel final : public IShadingPanel
{
public:
    // May stay null: the component test below makes its device for a panel without a document.
    Tarnic::Shading::ShadingDocument* document = nullptr;
    Tarnic::Shading::ShadingDocument* ShadingDocument() const override { return document; }
    QSize ClientSize() const override { return {800, 600}; }
    QWidget* RenderWidget() const override { return nullptr; }
    std::unique_ptr<ShadingEntity> CreateShadingEntity() override { return nullptr; }
    std::unique_ptr<ShadingEntityBuffer> CreateShadingEntityBuffer() override { return nullptr; }
};

} // namespace

TEST(NullDevice, ProjectsThroughTheDocumentsCamera)
{
    ShadingDocument document;
    Panel panel;
    panel.document = &document;
    Render::NullDevice device(&panel);
    // The default view looks level along +Y from the origin.
    const PointF ahead = device.ModelToScreenF(PointF(0, 5000, 0));
    EXPECT_NEAR(ahead.X, 400, 1e-3);
    EXPECT_NEAR(ahead.Y, 300, 1e-3);
    EXPECT_GT(ahead.Z, 0);
    EXPECT_LT(ahead.Z, 1);

    // Screen Y grows downwards, so a point higher in the model gets a Y below 300.
    const PointF rightUp = device.ModelToScreenF(PointF(1000, 5000, 1000));
    EXPECT_GT(rightUp.X, 400);
    EXPECT_LT(rightUp.Y, 300);
    EXPECT_EQ(device.ModelToScreen(PointF(0, 5000, 0)), QPoint(400, 300));

    // Hidden points are still projected; a caller recognises them by a depth outside the open
    // range 0 to 1.
    for (const PointF& hidden : {PointF(0, -5000, 0), PointF(0, 50, 0)}) { // behind, nearer than ZNear
        const float depth = device.ModelToScreenF(hidden).Z;
        EXPECT_FALSE(depth > 0 && depth < 1);
    }

    // The new size takes over from the panel's 800 x 600, which moves the centre from 400 to 200.
    device.SetWindowSize(400, 300);
    EXPECT_NEAR(device.ModelToScreenF(PointF(0, 5000, 0)).X, 200, 1e-3);
    EXPECT_EQ(
        device.ModelToScreenF(Tarnic::Math::PointFArray{PointF(0, 5000, 0), PointF(0, 5000, 0)}).size(), 2u);
}

TEST(NullDevice, ComesFromTheLoadedComponent)
{
    DirectX::SetComponentFolder(QStringLiteral(TARNIC_RENDER_PLUGIN_DIR));
    ASSERT_TRUE(DirectX::Initialize(DirectX::Version::DirectX9)) << DirectX::LastError().toStdString();
    Panel panel;
    auto device = DirectX::CreateDevise(&panel);
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->Check());
    EXPECT_TRUE(device->Redraw());
    EXPECT_EQ(device->GetThumbnail(QSize(32, 16)).size(), QSize(32, 16));
    auto entity = device->CreateShadingEntity();
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->ShadingPanel(), &panel);
    EXPECT_NE(device->CreateShadingEntityBuffer(), nullptr);
    // Release ends the device's working state but not the object, which can still be asked: Check
    // turns false and thumbnails come back null.
    device->Release();
    EXPECT_FALSE(device->Check());
    EXPECT_TRUE(device->GetThumbnail(QSize(32, 16)).isNull());
    // The entity made by the component outlives the renderer's release.
    DirectX::Release();
    // The order matters: the entity is destroyed after the renderer's release, so its destructor
    // must still be usable at that point.
    entity.reset();
    DirectX::SetComponentFolder({});
}
