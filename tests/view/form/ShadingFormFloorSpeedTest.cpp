#include "host/Host.h"
#include "render/core/NullDevice.h"
#include "view/ShadingDocument.h"
#include "view/ShadingForm.h"
#include "view/ShadingPanel.h"
#include "view/controller/ShadingControllerDialog.h"
#include "view/form/FloorMove.h"
#include "view/form/ShadingFormHost.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace Tarnic::Shading;
using Tarnic::Math::PointF;

class StoreysHost : public ShadingFormHost
{
public:
    std::vector<FloorHeight> FloorHeights() const override
    {
        return {{QStringLiteral("Level 1 - Entrance Hall"), 0}, {QStringLiteral("Level 2 - Offices"), 3600}};
    }
};

class ShadingFormFloorSpeedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.Parameters.SetDotsScale(1);
        form = std::make_unique<ShadingForm>(&storeys);
        ASSERT_TRUE(form->Initialize(std::make_unique<Render::NullDevice>(nullptr)));
        form->resize(1100, 800);
        form->SetShadingDocument(&document);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->SetClock([this] { return now; });
        // Far out and looking down, as a fit leaves it.
        ShadingView view;
        view.Elevation = 60;
        view.Position = PointF(0, -40000, 20000);
        form->ShadingPanel()->SetView(view);
    }
    void TearDown() override { form.reset(); }
    void RunFloorMove()
    {
        for (int i = 0; i < 1000 && form->FloorMoveState().IsRunning(); ++i) {
            now += 50;
            form->FloorMoveTick(now);
        }
    }
    ShadingControllerDialog* Pad()
    {
        if (!form->ControllerDialog())
            form->OpenController();
        if (ShadingControllerDialog* pad = form->ControllerDialog()) {
            pad->SetClock([this] { return now; });
            return pad;
        }
        return nullptr;
    }

    ScopedTestHost host;
    StoreysHost storeys;
    ShadingDocument document;
    std::unique_ptr<ShadingForm> form;
    int64_t now = 0;
};

// Choosing a floor in the toolbar puts the eye at its height, looking level.
TEST_F(ShadingFormFloorSpeedTest, ToolbarFloorPutsTheEyeAtItsHeightLookingLevel)
{
    form->SelectFloor(QStringLiteral("Level 2 - Offices"));
    RunFloorMove();
    EXPECT_NEAR(form->ShadingPanel()->View().Position.Z, 3600, 0.01);
    EXPECT_EQ(form->ShadingPanel()->View().Elevation, 90);
}

// The pad's combo holds what the toolbar's holds (floors, then typed heights) and choosing in it
// does the same: level, at that height; a typed height is gone to as well.
TEST_F(ShadingFormFloorSpeedTest, PadFloorComboWorksLikeTheToolbars)
{
    form->SetHeightHistory({1200});
    ShadingControllerDialog* pad = Pad();
    ASSERT_NE(pad, nullptr);
    QComboBox* combo = pad->FloorCombo();
    auto* toolbarCombo = form->findChild<QComboBox*>(QStringLiteral("comboBoxFloorHeight"));
    ASSERT_NE(toolbarCombo, nullptr);
    ASSERT_EQ(combo->count(), toolbarCombo->count());
    for (int i = 0; i < combo->count(); ++i)
        EXPECT_EQ(combo->itemText(i), toolbarCombo->itemText(i));

    auto run = [&] {
        for (int i = 0; i < 2000 && pad->ClickTimerActive(); ++i) {
            now += 10;
            pad->ClickTimerAction();
        }
    };
    pad->ChooseFloor(combo->findText(QStringLiteral("Level 2 - Offices")));
    run();
    EXPECT_NEAR(form->ShadingPanel()->View().Position.Z, 3600, 0.01);
    EXPECT_EQ(form->ShadingPanel()->View().Elevation, 90);

    pad->ChooseFloor(combo->findText(QStringLiteral("1200")));
    run();
    EXPECT_NEAR(form->ShadingPanel()->View().Position.Z, 1200, 0.01);

    combo->lineEdit()->setText(QStringLiteral("2500"));
    emit combo->lineEdit()->editingFinished();
    run();
    EXPECT_NEAR(form->ShadingPanel()->View().Position.Z, 2500, 0.01);
}

// The window's and the pad's speed bars are one speed: moving either moves the other, and
// resetting both brings the pad's click step back to its stored length.
TEST_F(ShadingFormFloorSpeedTest, SpeedsOfTheTwoBarsDoNotCompound)
{
    ShadingControllerDialog* pad = Pad();
    ASSERT_NE(pad, nullptr);
    const double stored = host.ShadingSettings.ControllerClickLength();
    EXPECT_NEAR(pad->ClickLengthBox()->value(), stored, 0.01);

    form->SetSpeedBarValue(9); // x10
    EXPECT_EQ(pad->SpeedBar()->value(), 9);
    EXPECT_NEAR(pad->ClickLengthBox()->value(), stored * 10, 0.01);
    pad->SpeedBar()->setValue(-5); // x0.5
    EXPECT_EQ(form->SpeedBarValue(), -5);
    EXPECT_FLOAT_EQ(host.ShadingSettings.Speed(), 0.5f);
    EXPECT_NEAR(pad->ClickLengthBox()->value(), stored * 0.5, 0.01);
    form->SetSpeedBarValue(3);
    pad->SpeedBar()->setValue(0); // the pad's reset
    form->SetSpeedBarValue(0); // the toolbar's reset
    EXPECT_NEAR(pad->ClickLengthBox()->value(), stored, 0.01);
    EXPECT_FLOAT_EQ(host.ShadingSettings.Speed(), 1.0f);
}

// The floor combo shows a real storey name whole.
TEST_F(ShadingFormFloorSpeedTest, FloorComboIsWideEnoughForStoreyNames)
{
    auto* combo = form->findChild<QComboBox*>(QStringLiteral("comboBoxFloorHeight"));
    ASSERT_NE(combo, nullptr);
    const int needed = combo->fontMetrics().horizontalAdvance(QStringLiteral("Level 2 - Offices"));
    EXPECT_GE(combo->sizeHint().width(), needed);
}

} // namespace

namespace {

// At 1100 pixels the controls that do not fit are reachable from the overflow button's menu:
// choosing a floor there works as in the toolbar.
TEST_F(ShadingFormFloorSpeedTest, ToolbarOverflowMenuHoldsTheHiddenControls)
{
    QToolBar* bar = form->ToolBar();
    auto* extension = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(extension, nullptr);
    ASSERT_TRUE(extension->isVisible());
    QMenu* menu = extension->menu();
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    // Every hidden control has an entry, and every shown one has none.
    int hidden = 0;
    for (QAction* action : bar->actions()) {
        QWidget* w = bar->widgetForAction(action);
        if (w && !w->isVisible() && !qobject_cast<QLabel*>(w))
            ++hidden;
    }
    ASSERT_GT(hidden, 0);
    EXPECT_EQ(menu->actions().size(), hidden);
    QMenu* floors = nullptr;
    for (QAction* action : menu->actions())
        if (action->menu() && action->text() == QStringLiteral("高さ"))
            floors = action->menu();
    ASSERT_NE(floors, nullptr);
    QAction* second = nullptr;
    for (QAction* item : floors->actions())
        if (item->text() == QStringLiteral("Level 2 - Offices"))
            second = item;
    ASSERT_NE(second, nullptr);
    second->trigger();
    EXPECT_EQ(document.FloorName(), QStringLiteral("Level 2 - Offices"));
    RunFloorMove();
    EXPECT_NEAR(form->ShadingPanel()->View().Position.Z, 3600, 0.01);
}

} // namespace
