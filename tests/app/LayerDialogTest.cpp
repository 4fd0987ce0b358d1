/*
 * Drives the layer dialog through its child widgets and checks what reaches the document or the
 * section plane once OK is clicked. Both tests load the same two layers first, and the second
 * constructor argument decides where the edits go: with null they change the layers' opacity, with
 * a plane they change which layers it cuts.
 */
#include "app/drawing/LayerDialog.h"
#include "app/drawing/DrawingDocument.h"
#include "measure/CutPlane.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

using namespace Tarnic::Drawing;

DrawingModel layers()
{
    DrawingModel model;
    model.Layers
        = {{1, QStringLiteral("Duct"), 0xFF3366CC, 100}, {2, QStringLiteral("Pipe"), 0xFFCC6633, 60}};
    return model;
}

void accept(LayerDialog& dialog)
{
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

TEST(LayerDialogTest, HidingALayerAndChangingItsOpacityApplyOnOk)
{
    Document document;
    document.SetContent(layers(), QString());
    LayerDialog dialog(document, nullptr);
    auto* table = dialog.findChild<QTableWidget*>();
    ASSERT_EQ(table->rowCount(), 2);
    // Row 0 shows layer 1, so clearing its tick must end as opacity 0 in place of 100.
    table->item(0, 0)->setCheckState(Qt::Unchecked);
    qobject_cast<QSpinBox*>(table->cellWidget(1, 3))->setValue(25);
    accept(dialog);
    EXPECT_EQ(document.Content().FindLayer(1)->Opacity, 0);
    EXPECT_EQ(document.Content().FindLayer(2)->Opacity, 25);
    EXPECT_TRUE(document.IsDirty());
}

TEST(LayerDialogTest, ASectionPlaneSparesTheLayersLeftUnchecked)
{
    Document document;
    document.SetContent(layers(), QString());
    Tarnic::Shading::CutPlane plane;
    LayerDialog dialog(document, &plane);
    auto* table = dialog.findChild<QTableWidget*>();
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(1, 0)->checkState(), Qt::Checked); // a new plane cuts everything
    table->item(1, 0)->setCheckState(Qt::Unchecked);
    accept(dialog);
    // The second argument is matched by layer ID: layer 1 kept its tick and is cut.
    EXPECT_TRUE(plane.Cut(0, 1));
    EXPECT_FALSE(plane.Cut(0, 2));
    EXPECT_EQ(document.Content().FindLayer(2)->Opacity, 60); // the layers themselves stay
}

} // namespace
