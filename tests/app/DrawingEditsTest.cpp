// Undo of the drawing's edits, the host's section answers, entity moves and grid lines.
#include "app/drawing/DrawingBaseLines.h"
#include "app/drawing/DrawingCutPlanes.h"
#include "app/drawing/DrawingDocument.h"
#include "app/drawing/DrawingParts.h"
#include "app/drawing/DrawingState.h"
#include "app/drawing/SampleDrawing.h"
#include "host/IShadingPanel.h"
#include "host/ShadingEntity.h"
#include "host/ShadingEntityBuffer.h"
#include "render/core/RenderShadingEntity.h"
#include "view/ShadingDocument.h"
#include "view/geometry/ShadingItem.h"

#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

using namespace Tarnic::Drawing;
namespace Shading = Tarnic::Shading;
using Tarnic::Math::Point;
using Tarnic::Math::PointF;

// Just enough of a panel to build entities without a window: it offers no render widget and no
// entity buffer, and creates the renderer's entity class, which later tests cast to in order to
// read vertices.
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

// A tetrahedron rather than a full box: one corner and a point at distance size along each axis.
// Its bounding box is still the full cube, which is what outlines need. The corner comes first in
// Positions, and the move preview test relies on that when it reads the first vertex.
MeshPart box(float x, float y, float z, float size)
{
    MeshPart part;
    part.Positions = {{x, y, z}, {x + size, y, z}, {x, y + size, z}, {x, y, z + size}};
    part.Triangles = {0, 1, 2, 0, 1, 3, 0, 2, 3, 1, 2, 3};
    return part;
}

// A wall and a column of the building, a duct of the services.
DrawingModel model()
{
    DrawingModel m;
    m.Layers = {{1, QStringLiteral("IfcWall"), 0xFF999999, 100},
        {2, QStringLiteral("IfcColumn"), 0xFF888888, 100}, {3, QStringLiteral("Duct"), 0xFF3366CC, 100}};
    // Plan positions of the parts by entity ID. With a size of 500 the outline spans x from 0 to
    // 6500 and y from 0 to 4500.
    const float at[3][2] = {{0, 0}, {6000, 0}, {0, 4000}};
    for (uint32_t id = 1; id <= 3; ++id) {
        auto e = std::make_unique<DrawingEntity>();
        e->ID = id;
        e->LayerID = id;
        // The fixed text holds 35 characters and the ID adds the last one, so this gives a
        // 36-character GUID only for one-digit IDs. The value is the same on every call, so a
        // second model() describes the same entities.
        e->Guid = QStringLiteral("00000000-0000-0000-0000-00000000000%1").arg(id);
        e->Parts.push_back(box(at[id - 1][0], at[id - 1][1], 0, 500));
        m.Entities.push_back(std::move(e));
    }
    m.Floors = {{QStringLiteral("1F"), 0}, {QStringLiteral("2F"), 3000}};
    return m;
}

class DrawingEditsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shading.SetShadingPanel(&panel);
        DrawingModel m = model();
        // The groups are added while the model is still local, since SetContent takes it over by
        // move. Tests that call model() themselves get no layer groups.
        DrawingCutPlanes::AddDefaultLayerGroups(m);
        drawing.SetContent(std::move(m), QString());
        drawing.SetShadingDocument(&shading);
        drawing.BuildShadingEntities();
    }
    // Runs before the members are destroyed, so the shading entities go while the drawing and the
    // panel they refer to still exist.
    void TearDown() override { shading.ClearShadingEntities(); }

    EntityPanel panel;
    Shading::ShadingDocument shading;
    Document drawing;
};

// Follows three edits through the undo stack and back. An edit counts as one step however many
// layers it touches, and one that changes nothing adds no step.
TEST_F(DrawingEditsTest, ColourOpacityAndMoveAreUndoneAndRedoneInOrder)
{
    EXPECT_FALSE(drawing.CanUndo());
    drawing.OnCommand(QStringLiteral("Cmd.Drawing.ShadingColorChange|Entity|3|4294901760"));
    drawing.OnCommand(QStringLiteral("Cmd.Drawing.ShadingOpacityChange|LayerGroup|0|1|0"));
    drawing.OnCommand(QStringLiteral("Cmd.Drawing.ShadingOpacityChange|Layer|0|1|0")); // no change: not kept
    // The move begins only if the view accepts it, so the callback has to return true for the
    // commands below to have an effect.
    drawing.Host.StartMove = [] { return true; };
    drawing.OnCommand(QStringLiteral("Cmd.Common.Move.CG|3"));
    drawing.OnCommand(QStringLiteral("Cmd.Operation.CGMove|100,0,0"));
    drawing.OnCommand(QStringLiteral("Cmd.Operation.CGMoveFlush"));
    drawing.OnCommand(QStringLiteral("Cmd.Operation.Enter"));
    // Four edits were sent but three are kept: the entity colour, the group opacity and the move.
    // Layer 1 was already at 0 through its group, so the single-layer command changed nothing.
    ASSERT_EQ(drawing.Parts().UndoStack().count(), 3);
    const DrawingEntity* duct = drawing.Content().FindEntity(3);
    EXPECT_EQ(duct->Offset, (Point{100, 0, 0}));

    drawing.Undo();
    EXPECT_EQ(duct->Offset, (Point{}));
    // Undo raises the rebuild flag just as the edit did, otherwise the view would go on showing
    // the moved duct.
    EXPECT_TRUE(shading.UpdateShadingEntity());
    drawing.Undo();
    // One undo restores both layers of the group, because the group command was stored as a single
    // step.
    EXPECT_EQ(drawing.Content().FindLayer(1)->Opacity, 100);
    EXPECT_EQ(drawing.Content().FindLayer(2)->Opacity, 100);
    drawing.Undo();
    // Colour 0 means the entity has no colour of its own, which is the state before the first
    // edit.
    EXPECT_EQ(duct->Color, 0u);
    EXPECT_FALSE(drawing.CanUndo());
    drawing.Undo(); // nothing left: no change

    drawing.Redo();
    EXPECT_EQ(duct->Color, 0xFFFF0000u);
    drawing.Redo();
    EXPECT_EQ(drawing.Content().FindLayer(2)->Opacity, 0);
    // A new edit drops what could still be redone.
    drawing.OnCommand(QStringLiteral("Cmd.Drawing.ShadingColorChange|Layer|3|4278255360"));
    // Two of the three steps were redone, leaving the move waiting. The new layer colour replaces
    // it, so the count is 2 + 1 = 3 and nothing is left to redo.
    EXPECT_FALSE(drawing.CanRedo());
    EXPECT_EQ(drawing.Parts().UndoStack().count(), 3);
}

TEST_F(DrawingEditsTest, MovePreviewShowsTheEntityMovedAndCancelPutsItBack)
{
    int started = 0;
    // Counts the calls and accepts the move in one expression, since the incremented value is
    // always above zero here.
    drawing.Host.StartMove = [&] { return ++started > 0; };
    drawing.OnCommand(QStringLiteral("Cmd.Common.Move.CG|2"));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(drawing.MovingEntity(), 2u);
    drawing.OnCommand(QStringLiteral("Cmd.Operation.CGMove|0,0,500"));
    drawing.OnCommand(QStringLiteral("Cmd.Operation.CGMoveFlush"));
    drawing.UpdateShadingEntity();
    // The vertices are reachable only through the renderer's entity class, hence the cast from the
    // base type that the shading document returns.
    const auto* moved = dynamic_cast<const Shading::Render::RenderShadingEntity*>(shading.Entities().Item(2));
    ASSERT_NE(moved, nullptr);
    // The part's first vertex lies at z 0, so the 500 comes entirely from the pending move: the
    // preview is in the built vertices before anything is confirmed.
    EXPECT_FLOAT_EQ(moved->ShadingItems().front()->Vertices().front().z, 500.0F);

    drawing.OnCommand(QStringLiteral("Cmd.Operation.CGMoveCancel"));
    drawing.OnCommand(QStringLiteral("Cmd.Operation.Cancel"));
    EXPECT_EQ(drawing.MovingEntity(), 0u);
    drawing.UpdateShadingEntity();
    // Fetched anew after the update, so the check does not depend on the rebuild keeping the same
    // entity object.
    moved = dynamic_cast<const Shading::Render::RenderShadingEntity*>(shading.Entities().Item(2));
    EXPECT_FLOAT_EQ(moved->ShadingItems().front()->Vertices().front().z, 0.0F);
    // A cancelled move was never an edit, so it leaves no undo step.
    EXPECT_FALSE(drawing.CanUndo());

    // A view that cannot start the move leaves nothing running.
    drawing.Host.StartMove = [] { return false; };
    drawing.OnCommand(QStringLiteral("Cmd.Common.Move.CG|2"));
    // ID 0 stands for no entity moving. A refusal from StartMove has to lead back to it, or later
    // move commands would still act on entity 2.
    EXPECT_EQ(drawing.MovingEntity(), 0u);
}

TEST_F(DrawingEditsTest, AConfirmedMoveIsKeptInTheSavedDrawing)
{
    drawing.Host.StartMove = [] { return true; };
    drawing.OnCommand(QStringLiteral("Cmd.Common.Move.CG|1"));
    drawing.OnCommand(QStringLiteral("Cmd.Operation.CGMove|250,0,0"));
    drawing.OnCommand(QStringLiteral("Cmd.Operation.CGMove|0,-50,0"));
    // Enter confirms the steps even though no flush was sent, so pending steps cannot be lost
    // between the two commands.
    drawing.OnCommand(QStringLiteral("Cmd.Operation.Enter"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("moved.tsdrawing"));
    QString error;
    ASSERT_TRUE(DrawingState::From(drawing).Save(path, error)) << error.toStdString();

    Document reopened;
    // The reopened document starts from a fresh, unmoved model with the same IDs and GUIDs. The
    // offset can therefore come only from the saved state.
    reopened.SetContent(model(), QString());
    const std::optional<DrawingState> state = DrawingState::Open(path, error);
    ASSERT_TRUE(state);
    state->ApplyTo(reopened);
    // Both steps are in the saved offset: (250,0,0) plus (0,-50,0).
    EXPECT_EQ(reopened.Content().FindEntity(1)->Offset, (Point{250, -50, 0}));
}

TEST_F(DrawingEditsTest, DefaultSectionCutsTheBuildingOnly)
{
    shading.CutPlanes().Add(PointF(100, 100, 100), PointF(0, 0, 1));
    // "DefaultSet" settles the layers without asking, which is why the layer chooser can be left
    // empty.
    ASSERT_TRUE(DrawingCutPlanes::ServeCutCommand(drawing, shading, 0, QStringLiteral("DefaultSet"), {}));
    const Shading::CutPlane& plane = shading.CutPlanes()[0];
    // Cut takes the drawing index and the layer ID. The wall and column layers are cut and the
    // duct layer is spared.
    EXPECT_TRUE(plane.Cut(0, 1));
    EXPECT_TRUE(plane.Cut(0, 2));
    EXPECT_FALSE(plane.Cut(0, 3));
    // The renderer reads the flags the host set.
    EXPECT_EQ(shading.Entities().Item(1)->CutPlaneFlag, 1u);
    EXPECT_EQ(shading.Entities().Item(3)->CutPlaneFlag, 0u);
}

TEST_F(DrawingEditsTest, LayerChoiceCutsTheChosenLayersAndCancelLeavesNoPlane)
{
    shading.CutPlanes().Add(PointF(0, 0, 100), PointF(0, 0, 1));
    shading.CutPlanes().Add(PointF(0, 0, 200), PointF(0, 0, 1));
    // The choice names the layers to spare, not those to cut: drawing index 0 maps to the set
    // holding layer 3.
    auto spareDuct = [](const Shading::CutPlane&, const DrawingCutPlanes::LayerChoice& done) {
        Shading::UInt32CollectionDictionary spared;
        spared[0].insert(3);
        done(spared);
    };
    // An empty optional means the choice was cancelled, which differs from an empty dictionary
    // that spares nothing.
    auto cancel
        = [](const Shading::CutPlane&, const DrawingCutPlanes::LayerChoice& done) { done(std::nullopt); };
    // Collects what each call reports on completion, and is compared as a whole at the end of the
    // test.
    std::vector<bool> outcomes;
    auto record = [&](bool changed) { outcomes.push_back(changed); };

    ASSERT_TRUE(
        DrawingCutPlanes::ServeCutCommand(drawing, shading, 1, QStringLiteral("Add"), spareDuct, record));
    EXPECT_FALSE(shading.CutPlanes()[1].Cut(0, 3));
    // Plane 0 was given no layer choice and cuts everything, so the duct keeps bit 0 alone and has
    // the value 1. The wall is cut by both planes: 1 + 2 = 3.
    EXPECT_EQ(shading.Entities().Item(3)->CutPlaneFlag, 1u);
    EXPECT_EQ(shading.Entities().Item(1)->CutPlaneFlag, 3u);

    // An existing plane keeps its layers when the choice is cancelled.
    ASSERT_TRUE(DrawingCutPlanes::ServeCutCommand(drawing, shading, 1, QString(), cancel, record));
    EXPECT_EQ(shading.CutPlanes().Count(), 2);
    EXPECT_FALSE(shading.CutPlanes()[1].Cut(0, 3));

    // A plane made for the choice cuts nothing while the user chooses, and goes again on cancel.
    shading.CutPlanes().Add(PointF(0, 0, 300), PointF(0, 0, 1));
    // Holds the callback beyond the call, as a dialog that stays open would. ServeCutCommand
    // returns before any answer exists, and the answer is given later by calling pending.
    DrawingCutPlanes::LayerChoice pending;
    ASSERT_TRUE(DrawingCutPlanes::ServeCutCommand(
        drawing, shading, 2, QStringLiteral("Add"),
        [&](const Shading::CutPlane&, DrawingCutPlanes::LayerChoice done) { pending = std::move(done); },
        record));
    // If plane 2 already cut the wall, bit 2 would be set as well and the flag would be 7 instead
    // of 3.
    EXPECT_EQ(shading.Entities().Item(1)->CutPlaneFlag, 3u) << "the new plane spares every layer meanwhile";
    ASSERT_TRUE(pending);
    pending(std::nullopt);
    EXPECT_EQ(shading.CutPlanes().Count(), 2);
    EXPECT_EQ(shading.Entities().Item(1)->CutPlaneFlag, 3u);
    // The first value is the accepted choice. The second is false because cancelling left an
    // existing plane as it was. The third is true although the user cancelled, because the new
    // plane was removed and the planes did change.
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false, true}));
    // Only planes 0 and 1 remain, so index 5 is refused through the return value.
    EXPECT_FALSE(DrawingCutPlanes::ServeCutCommand(drawing, shading, 5, QStringLiteral("Add"), cancel));
}

TEST(DrawingCutPlanesTest, ADrawingWithoutBuildingLayersIsCutWhole)
{
    Document drawing;
    DrawingModel m;
    m.Layers = {{1, QStringLiteral("Mesh"), 0xFF999999, 100}};
    drawing.SetContent(std::move(m), QString());
    // The layer name gives no hint of a building, so the mask is empty; sparing all layers on that
    // ground would leave a section plane with no effect.
    EXPECT_TRUE(DrawingCutPlanes::ArchitectureMask(drawing).empty());

    DrawingModel sample = BuildSampleDrawing(200);
    // The sample marks its building layers by the prefix "Architecture", whereas the fixture uses
    // names such as "IfcWall". Both kinds have to be recognised.
    for (const Layer& layer : sample.Layers)
        EXPECT_EQ(DrawingCutPlanes::IsArchitectureLayer(sample, layer),
            layer.Name.startsWith(QLatin1String("Architecture")))
            << layer.Name.toStdString();
}

TEST_F(DrawingEditsTest, ImportedModelsGetBuildingAndServicesGroups)
{
    ASSERT_EQ(drawing.Content().LayerGroups.size(), 2u);
    // These groups come from AddDefaultLayerGroups in SetUp. The building layers form the first
    // group and the remaining layer the second.
    EXPECT_EQ(drawing.Content().LayerGroups[0].LayerIDs, (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(drawing.Content().LayerGroups[1].LayerIDs, (std::vector<uint32_t>{3}));
    const auto info = drawing.GetColorAndOpacity({0, 3});
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->LayerGroupName.isEmpty());
}

TEST_F(DrawingEditsTest, GridLinesRunThroughTheColumnsOrTheOutlineAtTheFloorLevel)
{
    // One column only: the plan's outline gives two lines each way.
    const std::vector<Shading::ArchiBaseLineItem> lines = DrawingBaseLines::GridLines(drawing.Content());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].Text, QStringLiteral("X1"));
    EXPECT_EQ(lines[1].Text, QStringLiteral("X2"));
    EXPECT_EQ(lines[2].Text, QStringLiteral("Y1"));
    // The second X line runs along the far side of the outline: the column starts at x 6000 and is
    // 500 wide, which gives 6500.
    EXPECT_FLOAT_EQ(lines[1].S.X, 6500.0F);

    DrawingBaseLines::Supply(drawing, shading);
    shading.SetFloorName(QStringLiteral("2F"));
    ASSERT_TRUE(shading.ReSizeArchiBaseLine());
    // Lines are drawn at the level of the current floor plus 1: "2F" lies at 3000, so z becomes
    // 3001.
    EXPECT_FLOAT_EQ(shading.ArchiBaseLineItems().begin()->second.S.Z, 3001.0F);
    // Passing false withdraws the lines, after which ReSizeArchiBaseLine has nothing to place and
    // reports false.
    DrawingBaseLines::Supply(drawing, shading, false);
    EXPECT_TRUE(shading.ArchiBaseLineItems().empty());
    EXPECT_FALSE(shading.ReSizeArchiBaseLine());
}

TEST(DrawingBaseLinesTest, TheSampleGivesItsOwnGridLines)
{
    const DrawingModel sample = BuildSampleDrawing(400);
    const std::vector<Shading::ArchiBaseLineItem> lines = DrawingBaseLines::GridLines(sample);
    ASSERT_GE(lines.size(), 4u);
    int alongY = 0;
    for (const auto& line : lines)
        alongY += line.Text.startsWith(QLatin1Char('X')) ? 1 : 0;
    // Lines named X are counted, and at least two are required. The count must also stay below the
    // total, so lines of the other direction have to be present too.
    EXPECT_GT(alongY, 1);
    EXPECT_LT(alongY, int(lines.size()));
}

} // namespace

#include "view/menus/ShadingPanelContextMenu.h"

#include <QPushButton>
#include <QTreeWidget>

namespace {

// Checks the context menu against two documents: one reopened from a saved state, for its links
// and colours, and the edited one, for undo and redo.
TEST_F(DrawingEditsTest, TheEntityMenuShowsTheDrawingsLinksColoursAndUndo)
{
    // A link set on an entity is kept in the saved drawing.
    drawing.Host.EditHyperLinks = [](HyperLinks& links) {
        links = {{QStringLiteral("manual"), QStringLiteral("https://example.org/duct")}};
        return true;
    };
    drawing.OnCommand(QStringLiteral("Cmd.Common.HyperLink|0|3"));
    drawing.OnCommand(QStringLiteral("Cmd.Drawing.ShadingColorChange|Entity|3|4294901760"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("links.tsdrawing"));
    QString error;
    ASSERT_TRUE(DrawingState::From(drawing).Save(path, error));
    Document reopened;
    DrawingModel m = model();
    DrawingCutPlanes::AddDefaultLayerGroups(m);
    reopened.SetContent(std::move(m), QString());
    // The state is laid over freshly built content that carries the same layer groups as the
    // fixture's drawing.
    DrawingState::Open(path, error)->ApplyTo(reopened);
    QStringList opened;
    reopened.Host.OpenLink = [&](const QString& address) {
        opened << address;
        return true;
    };
    EXPECT_EQ(reopened.Content().FindEntity(3)->Color, 0xFFFF0000u);

    Shading::ShadingPanelContextMenu menu;
    menu.SetDocument(&reopened);
    menu.SetHyperLinks({0, 3});
    ASSERT_EQ(menu.HyperLinkList()->topLevelItemCount(), 1);
    EXPECT_EQ(menu.HyperLinkList()->topLevelItem(0)->text(1), QStringLiteral("https://example.org/duct"));
    // The row is chosen by its index, and the menu passes the address on through the document's
    // OpenLink callback, which records it here instead of opening anything.
    menu.ChooseHyperLink(0);
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://example.org/duct")});

    Shading::ShadingPanelContextMenu display;
    display.SetDocument(&reopened);
    display.SetColorAndOpacity({0, 3});
    EXPECT_TRUE(display.DisplayPage()->isEnabled());
    // Nothing to undo in the reopened drawing yet.
    EXPECT_FALSE(display.Button(QStringLiteral("元に戻す"))->isEnabled());

    // Undo from the menu of the edited drawing takes the colour back.
    Shading::ShadingPanelContextMenu undo;
    undo.SetDocument(&drawing);
    QPushButton* button = undo.Button(QStringLiteral("元に戻す"));
    ASSERT_TRUE(button->isEnabled());
    // The colour change was the last edit, so a single click takes back exactly that and leaves 0,
    // no colour of its own.
    button->click();
    EXPECT_EQ(drawing.Content().FindEntity(3)->Color, 0u);
    // A new menu is set up after the undo so that its buttons reflect the current stack. The label
    // looked up below is the Japanese text for "Redo".
    Shading::ShadingPanelContextMenu redo;
    redo.SetDocument(&drawing);
    redo.Button(QStringLiteral("やり直す"))->click();
    EXPECT_EQ(drawing.Content().FindEntity(3)->Color, 0xFFFF0000u);
}

} // namespace

namespace {

TEST_F(DrawingEditsTest, TheDrawingsOfAnEntityAreItsFloorsPlans)
{
    // The model assigns no floors to entities, so the duct is placed on "2F" here while entities 1
    // and 2 stay without one.
    drawing.Content().FindEntity(3)->FloorName = QStringLiteral("2F");
    const auto ranges = drawing.GetDrawingRanges({0, 3});
    ASSERT_EQ(ranges.size(), 1u);
    ASSERT_EQ(ranges[0].Layouts.size(), 1u);
    EXPECT_EQ(ranges[0].Layouts[0].Name, QStringLiteral("2F"));
    ASSERT_EQ(ranges[0].Layouts[0].Viewports.size(), 1u);
    // An entity on no floor is on every plan.
    EXPECT_EQ(drawing.GetDrawingRanges({0, 1})[0].Layouts.size(), 2u);
    EXPECT_TRUE(drawing.GetDrawingRanges({0, 99}).empty());

    QStringList looked;
    drawing.Host.LookAtFloor = [&](const QString& floor) { looked << floor; };
    // A viewport ID from the ranges finds its way back to the floor. The next two calls name an
    // unknown floor and a text that is no floor ID, and neither reaches the callback.
    drawing.LookAt(ranges[0].Layouts[0].Viewports[0].ID);
    drawing.LookAt(QStringLiteral("floor:9F"));
    drawing.LookAt(QStringLiteral("elsewhere"));
    EXPECT_EQ(looked, QStringList{QStringLiteral("2F")});
    shading.SetFloorName(QStringLiteral("2F"));
    // The current viewport follows the floor name held by the shading document, so both directions
    // use the same ID.
    EXPECT_EQ(drawing.CurrentViewportID(), ranges[0].Layouts[0].Viewports[0].ID);

    // The menu lists them.
    Shading::ShadingPanelContextMenu menu;
    menu.SetDocument(&drawing);
    menu.SetDrawingList({0, 3});
    ASSERT_EQ(menu.DrawingTree()->topLevelItemCount(), 1);
    // The tree mirrors the ranges: the top level is the drawing range, and its children are the
    // layouts, here the plan of "2F".
    EXPECT_EQ(menu.DrawingTree()->topLevelItem(0)->child(0)->text(0), QStringLiteral("2F"));
}

} // namespace
