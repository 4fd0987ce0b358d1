// The menus on a real view control: a right click opens them and their choices act on the view.
#include "view/panel/PanelFixture.h"

#include "view/menus/ShadingPanelContextMenu.h"
#include "view/menus/ShadingPanelCutPlaneContextMenu.h"
#include "view/menus/ShadingPanelMenuView.h"

#include <QPushButton>

namespace PanelTest {
namespace {

class MenuViewTest : public PanelFixture
{
protected:
    // A right click at the centre, completed; returns the menu it opened.
    template <class Menu> Menu* RightClick()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // menus closed before
        Press(Center(), Qt::RightButton);
        Release(Center(), Qt::RightButton);
        panel.RightButtonClickedTimer().Expire();
        Menu* menu = panel.findChild<Menu*>();
        EXPECT_TRUE(menu && menu->isVisible());
        return menu;
    }
};

TEST_F(MenuViewTest, SectionOnAPickedFaceAddsThePlaneInFrontOfItAndSendsTheCut)
{
    AddWall(9000, 5);
    ShadingPanelMenuView menus(panel, &window, nullptr);
    auto* menu = RightClick<ShadingPanelContextMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(panel.SearchCrossPointInfo().has_value());
    const SearchCrossPointInfo pick = *panel.SearchCrossPointInfo();
    ASSERT_NEAR(pick.CrossPoint.Y, 9000, 1e-2);

    menu->Button(QStringLiteral("建築をカット"))->click();
    ASSERT_EQ(document.CutPlanes().Count(), 1);
    const CutPlane& plane = document.CutPlanes()[0];
    EXPECT_TRUE(plane.Point.IsNear(pick.CrossPoint + pick.CrossFaceNormal * 10.0f));
    EXPECT_NEAR(plane.Point.Y, 8990, 1e-2) << "10 mm in front of the face, toward the eye";
    EXPECT_TRUE(plane.Normal.IsNear(pick.CrossFaceNormal));
    EXPECT_EQ(drawing.Commands.last(), QStringLiteral("Cmd.Drawing.ShadingLayersSetting.Cut|0|DefaultSet"));
    EXPECT_FALSE(panel.ShowSearchCrossPointInfo()) << "the closed menu no longer shows the pick";
}

TEST_F(MenuViewTest, SectionByLayerAndTheSectionMenuOfAPlane)
{
    AddWall(9000, 5);
    ShadingPanelMenuView menus(panel, &window, nullptr);
    auto* menu = RightClick<ShadingPanelContextMenu>();
    ASSERT_NE(menu, nullptr);
    menu->Button(QStringLiteral("カットするレイヤーを指定"))->click();
    EXPECT_EQ(drawing.Commands.last(), QStringLiteral("Cmd.Drawing.ShadingLayersSetting.Cut|0|Add"));
    ASSERT_EQ(document.CutPlanes().Count(), 1);

    // The new plane's icon lies under the cursor now: its own menu opens.
    auto* planeMenu = RightClick<ShadingPanelCutPlaneContextMenu>();
    ASSERT_NE(planeMenu, nullptr);
    planeMenu->ClickDelete();
    EXPECT_EQ(document.CutPlanes().Count(), 0);
}

} // namespace
} // namespace PanelTest
