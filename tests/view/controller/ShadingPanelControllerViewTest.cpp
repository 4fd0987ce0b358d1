// The pad on a real view control.
#include "view/panel/PanelFixture.h"

#include "view/controller/ShadingControllerDialog.h"
#include "view/controller/ShadingPanelControllerView.h"

namespace PanelTest {
namespace {

class PadOnPanelTest : public PanelFixture
{
};

TEST_F(PadOnPanelTest, ClickStepsMoveTheViewAndFloorsGoToTheDocument)
{
    ShadingPanelControllerView pad(panel);
    // The adapter gets its floors from this callback, while the chosen name goes to the document.
    pad.FloorList = [] {
        return std::vector<ControllerFloor>{{QStringLiteral("1F"), 0}, {QStringLiteral("2F"), 4000}};
    };
    ShadingControllerDialog dialog;
    dialog.SetClock([this] { return now; });
    dialog.SetShadingPanel(&pad);
    const Tarnic::Math::PointF start = panel.View().Position;

    dialog.TimerStart(ShadingControllerDialog::ActionTypes::MoveFront);
    dialog.ButtonUp();
    // The limit of 100 ticks keeps a step that never ends from hanging the test; 1000 mm need
    // about 12.
    for (int tick = 0; tick < 100 && dialog.ClickTimerActive(); ++tick) {
        now += 10;
        dialog.ClickTimerAction();
    }
    EXPECT_NEAR((panel.View().Position - start).Length(), 1000, 1e-2);

    dialog.SetIsHeightLock(true);
    // The lock is static in ShadingPanel, so it belongs to no single panel.
    EXPECT_TRUE(ShadingPanel::IsHeightLock());
    dialog.SetFloorHeight();
    dialog.ChooseFloor(1);
    // The name is set by the choice itself, before any tick has moved the eye.
    EXPECT_EQ(document.FloorName(), QStringLiteral("2F"));
}

} // namespace
} // namespace PanelTest
