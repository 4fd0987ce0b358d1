/*
 * Tests a drawing document together with the shading document that displays it, without a window.
 * The fixture fills a three-entity drawing, connects the two documents and builds the shading
 * entities. Most tests then send the drawing text commands, with fields separated by bars, and
 * check three places: the drawing's content, the update flags or entities of the shading document,
 * and the Host callbacks that stand for the window. Two separate tests cover which link targets
 * are accepted and what the sample drawing contains.
 */
#include "app/drawing/DrawingDocument.h"
#include "app/drawing/SampleDrawing.h"
#include "host/IShadingPanel.h"
#include "host/ShadingEntity.h"
#include "host/ShadingEntityBuffer.h"
#include "render/core/RenderShadingEntity.h"
#include "view/ShadingDocument.h"

#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using namespace Tarnic::Drawing;
namespace Shading = Tarnic::Shading;

// Makes the renderer's plain entities for the drawing to fill.
class EntityPanel final : public Shading::IShadingPanel
{
public:
    Shading::ShadingDocument* ShadingDocument() const override { return nullptr; }
    QSize ClientSize() const override { return {800, 600}; }
    QWidget* RenderWidget() const override { return nullptr; }
    std::unique_ptr<Shading::ShadingEntity> CreateShadingEntity() override
    {
        return std::make_unique<Shading::Render::RenderShadingEntity>(this);
    }
    std::unique_ptr<Shading::ShadingEntityBuffer> CreateShadingEntityBuffer() override { return nullptr; }
};

// The height is the only thing that differs between calls, so entities built from this part lie
// above one another and have distinct boxes.
MeshPart triangle(double z)
{
    MeshPart part;
    part.Positions = {{0, 0, float(z)}, {100, 0, float(z)}, {0, 100, float(z)}};
    part.Triangles = {0, 1, 2};
    return part;
}

// Each entity sits on the layer with its own number, so a test can use one ID for both. Layers 1
// and 2 share the group "Services" while layer 3 has no group, which lets a group command be told
// apart from one that touches every layer.
DrawingModel model()
{
    DrawingModel m;
    m.Layers = {{1, QStringLiteral("Duct"), 0xFF3366CC, 100}, {2, QStringLiteral("Pipe"), 0xFFCC6633, 100},
        {3, QStringLiteral("Slab"), 0xFF999999, 100}};
    m.LayerGroups = {{QStringLiteral("Services"), {1, 2}}};
    for (uint32_t id = 1; id <= 3; ++id) {
        auto e = std::make_unique<DrawingEntity>();
        e->ID = id;
        e->LayerID = id;
        e->Parts.push_back(triangle(id * 1000.0));
        e->HyperLinks.push_back({QStringLiteral("manual"), QStringLiteral("https://example.org/manual")});
        m.Entities.push_back(std::move(e));
    }
    m.Floors = {{QStringLiteral("1F"), 0}, {QStringLiteral("2F"), 3000}};
    return m;
}

class DrawingDocumentTest : public ::testing::Test
{
protected:
    // The panel and the content have to be in place before BuildShadingEntities, which makes one
    // entity per drawing entity from them.
    void SetUp() override
    {
        shading.SetShadingPanel(&panel);
        drawing.SetContent(model(), QString());
        drawing.SetShadingDocument(&shading);
        drawing.BuildShadingEntities();
    }
    // The shading entities keep pointers to the drawing's entities. Members are destroyed in
    // reverse order, drawing first, so the shading entities are dropped here while their targets
    // still exist.
    void TearDown() override { shading.ClearShadingEntities(); }

    // Declared first so that it is destroyed last: the entities it creates are constructed with a
    // pointer to it.
    EntityPanel panel;
    Shading::ShadingDocument shading;
    Document drawing;
};

TEST_F(DrawingDocumentTest, BuildsOneShadingEntityPerEntityWithItsLayerData)
{
    ASSERT_EQ(shading.Entities().Count(), 3);
    EXPECT_EQ(shading.Document(), &drawing);
    const Shading::ShadingEntity* duct = shading.Entities().Item(1);
    ASSERT_NE(duct, nullptr);
    EXPECT_EQ(duct->LayerID, 1u);
    EXPECT_EQ(duct->DefaultColor, 0xFF3366CCu);
    // The link back is the address of the drawing's own entity, not a copy of it.
    EXPECT_EQ(duct->Entity, drawing.Content().FindEntity(1));
    EXPECT_TRUE(shading.Range().Enabled());

    ExternalReference reference;
    reference.Name = QStringLiteral("neighbour");
    reference.BasePoint = {5000, 0, 0};
    // The referenced drawing reuses the same layer and entity IDs as the host drawing, so lookups
    // need the drawing's index as well: 0 is the drawing itself and 1 this first reference.
    reference.Content = model();
    drawing.AddExternalReference(std::move(reference));
    // Adding the reference only raises the flag. The external entities appear once
    // UpdateShadingEntity has run on the drawing.
    EXPECT_TRUE(shading.UpdateShadingEntity()); // the next paint rebuilds
    drawing.UpdateShadingEntity();
    ASSERT_EQ(shading.ExternalShadingEntitiesList().size(), 1u);
    EXPECT_EQ(shading.ExternalShadingEntitiesList()[0].SettingItem.BasePoint.X, 5000.0F);
    EXPECT_EQ(drawing.LayerNameToIdConverters().Find(1)->Find(QStringLiteral("Pipe")), 2u);
    EXPECT_EQ(drawing.ExternalLayerOpacities().FindOpacities(1)->Count(), 3);
}

TEST_F(DrawingDocumentTest, ColourAndOpacityCommandsChangeLayersAndAskForARebuild)
{
    // Colours travel as decimal ARGB: 4278255360 is 0xFF00FF00, opaque green, and 4294901760
    // further down is 0xFFFF0000, opaque red.
    drawing.OnCommand(QStringLiteral("Cmd.Drawing.ShadingColorChange|Layer|2|4278255360"));
    EXPECT_EQ(drawing.Content().FindLayer(2)->CGColor, 0xFF00FF00u);
    EXPECT_TRUE(shading.UpdateShadingEntityByLayer());
    EXPECT_TRUE(drawing.IsDirty());

    drawing.OnCommand(QStringLiteral("Cmd.Drawing.ShadingColorChange|Entity|3|4294901760"));
    EXPECT_EQ(drawing.Content().FindEntity(3)->Color, 0xFFFF0000u);
    // Colouring an entity stores the colour on that entity alone. Its layer keeps 0xFF999999, so
    // other entities on the layer would not change.
    EXPECT_EQ(drawing.Content().FindLayer(3)->CGColor, 0xFF999999u);

    // The group of entity 1's layer: both service layers.
    drawing.OnCommand(QStringLiteral("Cmd.Drawing.ShadingOpacityChange|LayerGroup|0|1|0"));
    // The fields are scope, drawing index, entity ID and opacity. Entity 1 leads to layer 1, that
    // layer to "Services", and so layers 1 and 2 both drop to 0 while layer 3 stays at 100.
    EXPECT_EQ(drawing.Content().FindLayer(1)->Opacity, 0);
    EXPECT_EQ(drawing.Content().FindLayer(2)->Opacity, 0);
    EXPECT_EQ(drawing.Content().FindLayer(3)->Opacity, 100);
    // The command changes the layers only; this update carries the result to the shading entities,
    // where opacity 0 becomes Hide.
    drawing.UpdateShadingEntityByLayer();
    EXPECT_TRUE(shading.Entities().Item(1)->Hide);
    EXPECT_FALSE(shading.Entities().Item(3)->Hide);
    EXPECT_EQ(drawing.LayerOpacities().Get(2), 0);

    drawing.OnCommand(QStringLiteral("Cmd.Drawing.ShadingOpacityChange|Layer|0|3|250"));
    EXPECT_EQ(drawing.Content().FindLayer(3)->Opacity, 100); // clamped
    drawing.OnCommand(QStringLiteral("Cmd.Drawing.ShadingOpacityChange|Layer|0|99|50")); // no such entity
}

TEST_F(DrawingDocumentTest, MovePreviewIsAppliedOnEnterAndDroppedOnCancel)
{
    // The move acts on the selected entity, given as drawing index 0 and entity ID 2.
    drawing.SelectEntity(0, 2);
    drawing.OnCommand(QStringLiteral("Cmd.Operation.CGMove|100,0,0"));
    drawing.OnCommand(QStringLiteral("Cmd.Operation.CGMove|0,0,50"));
    drawing.OnCommand(QStringLiteral("Cmd.Operation.CGMoveFlush"));
    // The two steps add up: (100,0,0) plus (0,0,50) gives (100,0,50). Until Enter this is pending
    // and not part of the entity's Offset.
    EXPECT_EQ(drawing.PendingMove(), (Tarnic::Math::Point{100, 0, 50}));
    drawing.OnCommand(QStringLiteral("Cmd.Operation.Enter"));
    EXPECT_EQ(drawing.Content().FindEntity(2)->Offset, (Tarnic::Math::Point{100, 0, 50}));
    EXPECT_TRUE(shading.UpdateShadingEntity());

    drawing.OnCommand(QStringLiteral("Cmd.Operation.CGMove|5,5,5"));
    drawing.OnCommand(QStringLiteral("Cmd.Operation.Cancel"));
    drawing.OnCommand(QStringLiteral("Cmd.Operation.Enter"));
    // Cancel discarded the (5,5,5) step, so the following Enter has nothing to add. Had it
    // survived, the offset would be (105,5,55).
    EXPECT_EQ(drawing.Content().FindEntity(2)->Offset, (Tarnic::Math::Point{100, 0, 50}));
}

TEST_F(DrawingDocumentTest, HostCommandsReachTheWindowCallbacks)
{
    std::vector<int> layerDialogs;
    std::vector<std::pair<uint32_t, uint32_t>> properties;
    size_t fitted = 0;
    QStringList opened;
    std::vector<std::pair<int, QString>> cuts;
    drawing.Host.ShowLayerDialog = [&](int index, bool) { layerDialogs.push_back(index); };
    drawing.Host.CutLayers = [&](int index, const QString& mode) { cuts.emplace_back(index, mode); };
    drawing.Host.ShowProperty = [&](uint32_t x, uint32_t id) { properties.emplace_back(x, id); };
    drawing.Host.FitBoxes = [&](const std::vector<Tarnic::Math::Box>& boxes) { fitted = boxes.size(); };
    // The callback edits the list in place, and returning true makes the document keep the result.
    drawing.Host.EditHyperLinks = [&](Tarnic::Drawing::HyperLinks& links) {
        opened << links.front().Address;
        links.push_back({QStringLiteral("drawing"), QStringLiteral("/plans/a.pdf")});
        return true;
    };
    drawing.OnCommand(QStringLiteral("Cmd.Drawing.ShadingLayersSetting"));
    drawing.OnCommand(QStringLiteral("Cmd.Drawing.ShadingLayersSetting.Cut|2|Add"));
    drawing.OnCommand(QStringLiteral("Cmd.Drawing.ShadingLayersSetting.Cut|1|DefaultSet"));
    drawing.OnCommand(QStringLiteral("Cmd.Property.Shading|0|3"));
    // After the flag come pairs of drawing index and entity ID: (0,1), (0,2) and (0,77). No entity
    // has ID 77, so that pair is skipped and two boxes reach FitBoxes.
    drawing.OnCommand(QStringLiteral("Cmd.Drawing.ShadingEntityBoxFit|False|0|1|0|2|0|77"));
    // One drawing index is followed by two entity IDs. The dialog callback runs once, starting
    // from the existing "manual" link, and the edited list goes to entities 1 and 3 but not to
    // entity 2.
    drawing.OnCommand(QStringLiteral("Cmd.Common.HyperLink|0|1|3"));
    drawing.OnCommand(QStringLiteral("Cmd.Unknown|1"));
    // Without a cut plane in the command, the layer dialog is asked for with index -1. The Cut
    // commands go to CutLayers instead.
    EXPECT_EQ(layerDialogs, (std::vector<int>{-1}));
    EXPECT_EQ(cuts,
        (std::vector<std::pair<int, QString>>{
            {2, QStringLiteral("Add")}, {1, QStringLiteral("DefaultSet")}}));
    EXPECT_EQ(properties, (std::vector<std::pair<uint32_t, uint32_t>>{{0, 3}}));
    EXPECT_EQ(fitted, 2u);
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://example.org/manual")});
    EXPECT_EQ(drawing.GetHyperLinks({0, 1}).size(), 2u);
    EXPECT_EQ(drawing.GetHyperLinks({0, 3}).size(), 2u);
    EXPECT_EQ(drawing.GetHyperLinks({0, 2}).size(), 1u);
    const auto info = drawing.GetColorAndOpacity({0, 2});
    ASSERT_TRUE(info);
    EXPECT_EQ(info->LayerName, QStringLiteral("Pipe"));
    EXPECT_EQ(info->LayerGroupName, QStringLiteral("Services"));
    EXPECT_FALSE(drawing.GetColorAndOpacity({0, 99}));
    // A height belongs to the highest floor level not above it: 3500 lies over the 3000 of "2F",
    // while 10 has only reached "1F" at 0.
    EXPECT_EQ(drawing.FloorAt(3500), QStringLiteral("2F"));
    EXPECT_EQ(drawing.FloorAt(10), QStringLiteral("1F"));
}

TEST(DrawingLinkTest, OnlyWebAddressesAndExistingFilesAreOpened)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("data sheet.pdf"));
    // The file has to exist on disk because local paths are accepted only then. The unnamed QFile
    // closes at the end of this statement, and the folder keeps the file until the test ends.
    QFile(file).open(QIODevice::WriteOnly);
    struct Case
    {
        QString path;
        bool opened;
    };
    for (const Case& c : {Case{QStringLiteral("https://example.org/a?b=1"), true},
             Case{QStringLiteral("http://example.org"), true}, Case{file, true},
             Case{QUrl::fromLocalFile(file).toString(), true},
             Case{QStringLiteral("javascript:alert(1)"), false},
             Case{QStringLiteral("/no/such/file.pdf"), false}, Case{QStringLiteral("rm -rf ~; echo"), false},
             Case{QStringLiteral("relative/file.pdf"), false}, Case{QString(), false}}) {
        SCOPED_TRACE(c.path.toStdString());
        // SafeLinkTarget answers a refused link with an empty string, so emptiness is the whole
        // verdict here.
        EXPECT_EQ(!Document::SafeLinkTarget(c.path).isEmpty(), c.opened);
    }
}

TEST(SampleDrawingTest, TheSampleHasLayersFloorsAndEntitiesWithGuids)
{
    const DrawingModel sample = BuildSampleDrawing(300);
    EXPECT_EQ(sample.Entities.size(), 300u);
    EXPECT_FALSE(sample.Layers.empty());
    EXPECT_FALSE(sample.Floors.empty());
    EXPECT_EQ(sample.LayerGroups.size(), 2u);
    EXPECT_GT(sample.TriangleCount(), 1000);
    for (const auto& e : sample.Entities) {
        // 36 characters is the hyphenated GUID form without braces: 32 hexadecimal digits and 4
        // hyphens.
        EXPECT_EQ(e->Guid.size(), 36);
        EXPECT_NE(sample.FindLayer(e->LayerID), nullptr);
    }
}

} // namespace
