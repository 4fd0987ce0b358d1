// Entities, batches and devices made by the loaded component, used from the module's side.
#include "host/DirectX.h"
#include "host/IShadingPanel.h"
#include "view/HitTestInfo.h"
#include "view/ShadingDocument.h"
#include "view/geometry/ShadingItem.h"

#include <gtest/gtest.h>

using namespace Tarnic::Shading;
using Tarnic::Math::Point;
using Tarnic::Math::PointF;

namespace {

// A view control stand-in whose device comes from the component.
class ComponentPanel final : public IShadingPanel
{
public:
    explicit ComponentPanel(Tarnic::Shading::ShadingDocument* document)
        : document(document)
    {
        // The document pointer is already set when the body runs, so a device that calls back into
        // ShadingDocument() while being made gets a valid answer.
        device = DirectX::CreateDevise(this);
    }
    Tarnic::Shading::ShadingDocument* ShadingDocument() const override { return document; }
    QSize ClientSize() const override { return {640, 480}; }
    QWidget* RenderWidget() const override { return nullptr; }
    // Both factories dereference the device unchecked, so a test must find it non-null before it
    // asks the panel for an entity or a buffer.
    std::unique_ptr<ShadingEntity> CreateShadingEntity() override { return device->CreateShadingEntity(); }
    std::unique_ptr<ShadingEntityBuffer> CreateShadingEntityBuffer() override
    {
        return device->CreateShadingEntityBuffer();
    }

    Tarnic::Shading::ShadingDocument* document;
    std::unique_ptr<IDevice> device;
};

// A slab 1000 x 1000 x 100 at height z, built by the module and handed to the component's entity.
std::unique_ptr<ShadingEntity> slab(IShadingPanel& panel, uint32_t id, double z)
{
    auto entity = panel.CreateShadingEntity();
    entity->ID = id;
    entity->LayerID = 1;
    auto item = std::make_unique<ShadingItem>();
    const Point a(0, 0, z), b(1000, 0, z), c(1000, 1000, z), d(0, 1000, z);
    const Point up(0, 0, 100);
    // The bottom runs a, d, c, b while the top runs a, b, c, d. The reversed order turns its
    // normal to -Z, so the faces point outwards; the pick below relies on the top giving (0, 0,
    // 1).
    item->AddPrimitive(a, d, c, b, true, true, true, true, false);
    item->AddPrimitive(a + up, b + up, c + up, d + up, true, true, true, true, false);
    item->AddPrimitive(a, b, b + up, a + up, true, true, true, true, false);
    item->AddPrimitive(b, c, c + up, b + up, true, true, true, true, false);
    item->AddPrimitive(c, d, d + up, c + up, true, true, true, true, false);
    item->AddPrimitive(d, a, a + up, d + up, true, true, true, true, false);
    entity->Add(std::move(item));
    return entity;
}

class ComponentBoundaryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder has to be set before Initialize looks for the component. If the assertion
        // fails, GoogleTest skips the test body but still runs TearDown.
        DirectX::SetComponentFolder(QStringLiteral(TARNIC_RENDER_PLUGIN_DIR));
        ASSERT_TRUE(DirectX::Initialize(DirectX::Version::DirectX12)) << DirectX::LastError().toStdString();
    }
    void TearDown() override
    {
        DirectX::Release();
        DirectX::SetComponentFolder({});
    }
};

} // namespace

TEST_F(ComponentBoundaryTest, PickingAndBatchingWorkOnTheComponentsEntities)
{
    ShadingDocument document;
    // Declared after the document and therefore destroyed before it. Both are gone by the time
    // TearDown releases the component.
    ComponentPanel panel(&document);
    ASSERT_NE(panel.device, nullptr);
    document.SetShadingPanel(&panel);
    for (uint32_t floor = 0; floor < 3; ++floor)
        document.Entities().Add(slab(panel, floor + 1, floor * 4000.0));
    // The slabs start at 0, 4000 and 8000, and the last is 100 thick, so the upper bound is 8100.
    document.UpdateRange();
    EXPECT_EQ(document.Range().Max(), PointF(1000, 1000, 8100));

    const PointF eye(500, 500, 20000), down(0, 0, -1);
    auto found = document.Entities().Find(eye, down, 100, nullptr, nullptr, false);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->ShadingEntity->ID, 3u);
    EXPECT_FLOAT_EQ(found->NearDist, 20000 - 8100);
    EXPECT_EQ(found->NearNormal, PointF(0, 0, 1));
    // A flat list of corners: two triangles of three points make up the square top face.
    EXPECT_EQ(found->NearFaces.size(), 6u);

    // A section at 6000 cuts the top slab away: the pick goes through to the one below.
    document.CutPlanes().Add(PointF(0, 0, 6000), PointF(0, 0, 1));
    // The entities must learn of the new plane before the next pick. Its normal points to the
    // removed side, so the slab at 8000 goes and the one topped at 4100 stays.
    document.UpdateCutPlaneFlag();
    found = document.Entities().Find(eye, down, 100, &document.CutPlanes(), nullptr, false);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->ShadingEntity->ID, 2u);

    document.CreateShadingEntitiesBuffer();
    ASSERT_TRUE(document.EnableVertexBuffer());
    EXPECT_EQ(document.EntitiesBuffer()->Count(), 1); // one layer, one colour: one batch

    // A point straight ahead of the default view lands in the middle of the 640 pixel wide client
    // area, hence 320.
    const PointF projected = panel.device->ModelToScreenF(PointF(0, 5000, 0));
    EXPECT_NEAR(projected.X, 320, 1e-3);
    // The document outlives the panel, so the entities are dropped here while the device that made
    // them still exists.
    document.ClearShadingEntities();
}
