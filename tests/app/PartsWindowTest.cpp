/*
 * Drives the parts page of a real shading window over the sample drawing, with a null render
 * device. A click in the tree reaches the drawing as a command, the drawing answers with
 * properties and highlights, and edits in the grid go back the same way. The single long test
 * builds on its own earlier steps: the selected code, the edited flow rate and the moved unit each
 * serve the checks after them.
 */
#include "app/drawing/DrawingDocument.h"
#include "app/drawing/DrawingParts.h"
#include "app/drawing/PartsWindowLink.h"
#include "app/drawing/SampleDrawing.h"
#include "host/Host.h"
#include "parts/PartsTree.h"
#include "parts/panel/PartsTreeModel.h"
#include "parts/panel/ShadingPartsPanel.h"
#include "render/core/NullDevice.h"
#include "view/ShadingDocument.h"
#include "view/ShadingForm.h"
#include "view/ShadingPanel.h"
#include "view/form/PropertyForm.h"
#include "view/form/ShadingFormHost.h"

#include <QDir>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using namespace Tarnic::Drawing;
namespace Shading = Tarnic::Shading;

// The sample host's answers the parts page needs.
class PartsHost : public Shading::ShadingFormHost
{
public:
    explicit PartsHost(Document& drawing)
        : drawing(drawing)
    { }
    // A const method may hand out the drawing for changes, because constness does not extend
    // through a reference member.
    Shading::ShadingPanelDrawing* Drawing() const override { return &drawing; }
    Shading::ContextMenuDrawing* MenuDrawing() const override { return &drawing; }
    Shading::PartsOutlineSettings* PartsSettings() override { return &drawing.Parts().Settings(); }
    Properties EntityProperties(uint32_t externalID, uint32_t entityID) const override
    {
        return {{QStringLiteral("ID"), QString::number(entityID)}};
    }
    std::vector<FloorHeight> FloorHeights() const override
    {
        std::vector<FloorHeight> floors;
        for (const Floor& f : drawing.Content().Floors)
            floors.push_back({f.Name, f.BaseHeight});
        return floors;
    }

private:
    // Not owned: the drawing must outlive this host.
    Document& drawing;
};

// Column 0 holds the key and column 2 the value. A missing key gives an empty string, so comparing
// with a non-empty text also proves that the row exists.
QString propertyValue(const QTableWidget& grid, const QString& key)
{
    for (int row = 0; row < grid.rowCount(); ++row)
        if (grid.item(row, 0)->text() == key)
            return grid.item(row, 2)->text();
    return {};
}

TEST(PartsWindowTest, SamplePartsPageAnswersWhichFanCoilUnitsAreOnAFloor)
{
    Shading::ScopedTestHost host;
    host.Parameters.SetDotsScale(1);
    Document drawing;
    // The drawing itself is the main form here, so commands sent by the panel arrive at it
    // directly.
    host.Host.SetMainForm(&drawing);
    drawing.SetContent(BuildSampleDrawing(3000), QString());
    Shading::ShadingDocument document;
    document.SetPartsOutlines(&drawing.Parts().Outlines());
    PartsHost formHost(drawing);
    auto form = std::make_unique<Shading::ShadingForm>(&formHost);
    ASSERT_TRUE(form->Initialize(std::make_unique<Shading::Render::NullDevice>(nullptr)));
    // The form is passed as a function, so the link asks for it when needed instead of keeping a
    // pointer.
    AttachParts(drawing, [&] { return form.get(); });
    form->resize(1200, 800);
    form->SetShadingDocument(&document);
    drawing.SetShadingDocument(&document);
    // The entities are built last, once the form and the drawing share the same shading document.
    drawing.BuildShadingEntities();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));

    // The toolbar's parts toggle opens the page, and the host builds the outline for it.
    QToolButton* partsButton = form->findChild<QToolButton*>(QStringLiteral("buttonParts"));
    ASSERT_NE(partsButton, nullptr);
    QTest::mouseClick(partsButton, Qt::LeftButton);
    EXPECT_TRUE(form->ShowPartsPanel());
    Shading::ShadingPartsPanel& panel = *form->PartsOutlinePanel();
    ASSERT_TRUE(panel.isVisible());
    const Shading::PartsTree& tree = panel.Model()->Tree();
    ASSERT_FALSE(tree.IsEmpty());
    // Only the start is compared, as the number of parts follows the bracket.
    EXPECT_TRUE(tree.TopNodes().front()->Text.startsWith("Equipment - AC ("));

    // A node's key is the path of its ancestors, each level after the category marked with its
    // kind. The shorter keys below are prefixes of this one.
    const QString code = QStringLiteral("Equipment\\Group1:Equipment - AC\\Group2:Fan coil unit\\Code:FCU-1");
    ASSERT_TRUE(panel.SelectNode(code, true));
    panel.TreeView()->expand(panel.Model()->Index(QStringLiteral("Equipment\\Group1:Equipment - AC")));
    panel.TreeView()->expand(
        panel.Model()->Index(QStringLiteral("Equipment\\Group1:Equipment - AC\\Group2:Fan coil unit")));
    panel.TreeView()->expand(panel.Model()->Index(code));
    // The view rebuilding its entities leaves the tree as the user left it.
    drawing.ApplyLayerStates();
    form->UpdatePartsOutline(false);
    EXPECT_TRUE(panel.TreeView()->isExpanded(panel.Model()->Index(code)));
    EXPECT_EQ(panel.SelectedKey(), code);
    // The host answered with the code's shared properties, and the view highlights its parts.
    EXPECT_EQ(propertyValue(*panel.PropertyGrid(), "FlowRate"), "680 m3/h");
    const std::vector<const Shading::PartsOutlineItem*> items = panel.SelectedItems();
    ASSERT_FALSE(items.empty());
    const uint32_t firstID = items.front()->EntityID; // the items go with the next rebuild
    EXPECT_TRUE(drawing.FindEntity(0, items.front()->EntityID)->FixColor);
    EXPECT_TRUE(form->ShadingPanel()->HighlightPartsOutlineTargets());

    // Editing the flow rate changes every unit of the code, and undo brings it back.
    QTableWidget& grid = *panel.PropertyGrid();
    // Setting the cell's text stands in for typing: the table's change signal starts the edit,
    // which applies to all selected parts.
    for (int row = 0; row < grid.rowCount(); ++row)
        if (grid.item(row, 0)->text() == "FlowRate")
            grid.item(row, 2)->setText("700 m3/h");
    for (const Shading::PartsOutlineItem* item : items)
        for (const Property& p : drawing.FindEntity(0, item->EntityID)->Properties)
            if (p.Key == "FlowRate")
                EXPECT_EQ(p.Value, "700 m3/h");
    EXPECT_EQ(propertyValue(grid, "FlowRate"), "700 m3/h");
    drawing.Undo();
    EXPECT_EQ(propertyValue(grid, "FlowRate"), "680 m3/h");

    // Lets pending events and painting finish before the window is captured.
    QTest::qWait(50);
    const QString folder = QStringLiteral(TARNIC_BINARY_DIR) + QStringLiteral("/test-output/parts");
    QDir().mkpath(folder);
    form->grab().save(folder + QStringLiteral("/sample-parts-page.png"));
    panel.Tabs()->setCurrentIndex(1);
    QTest::qWait(20);
    panel.grab().save(folder + QStringLiteral("/sample-parts-tally.png"));
    panel.Tabs()->setCurrentIndex(0);

    // Selecting one unit shows its position within the code; the open property window follows.
    form->ShowPropertyForm(0, 1);
    auto* propertyForm = qobject_cast<Shading::ShadingPropertyForm*>(form->PropertyForm());
    ASSERT_NE(propertyForm, nullptr);
    ASSERT_TRUE(panel.SelectNode(Shading::PartsTree::ItemKey(0, items.front()->EntityID), true));
    // The first item of the code is selected, so the label reads 1 out of the number of its units.
    EXPECT_EQ(panel.PositionLabel()->text(), QStringLiteral("1 / %1").arg(items.size()));
    EXPECT_EQ(propertyForm->Text(0, 1), QString::number(items.front()->EntityID));
    propertyForm->close();
    // A new part code moves the part in the tree once the edit has returned.
    for (int row = 0; row < panel.PropertyGrid()->rowCount(); ++row)
        if (panel.PropertyGrid()->item(row, 0)->text() == "PartCode")
            panel.PropertyGrid()->item(row, 2)->setText("FCU-9");
    // The tree is rebuilt from the event loop, not inside the cell's change, so the new code shows
    // up only after events are processed. The same holds for the undo below.
    QCoreApplication::processEvents();
    const QString moved
        = QStringLiteral("Equipment\\Group1:Equipment - AC\\Group2:Fan coil unit\\Code:FCU-9");
    ASSERT_NE(panel.Model()->Tree().Find(moved), nullptr);
    // Only one unit was selected, so it moves alone and the others stay under FCU-1.
    EXPECT_EQ(panel.Model()->Tree().Find(moved)->PartCount(), 1);
    // An item's key is made from external ID and entity ID, without the path, so the selection
    // survives the move to another code.
    EXPECT_EQ(panel.SelectedKey(), Shading::PartsTree::ItemKey(0, firstID));
    drawing.Undo();
    QCoreApplication::processEvents();
    // The code node disappears with its only part.
    EXPECT_EQ(panel.Model()->Tree().Find(moved), nullptr);
    form->SetShowPartsPanel(false);
    EXPECT_FALSE(form->ShadingPanel()->HighlightPartsOutlineTargets());
    EXPECT_FALSE(drawing.FindEntity(0, firstID)->FixColor);
    form->SetShadingDocument(nullptr);
    // Locals are destroyed in reverse order, so the shading document goes before the drawing. The
    // drawing must drop its pointer first.
    drawing.SetShadingDocument(nullptr);
    document.ClearShadingEntities();
}

} // namespace
