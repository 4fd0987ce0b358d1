/*
 * Checks how the menus are wired to the view: Show() opens a menu of a given kind, and a choice in
 * it ends as lines in the fake view's actions. The order of these lines counts as much as their
 * text, because some actions run before Closed and others after it. State is set on the fake view
 * before Show(), since the layout is decided when the menu opens. The last test uses a drawing
 * that refuses to move and undo, and looks at the disabled controls and their tooltips.
 */
#include "MenuFakes.h"
#include "host/ValueLists.h"

#include "view/menus/ShadingPanelContextMenu.h"
#include "view/menus/ShadingPanelCutPlaneContextMenu.h"
#include "view/menus/ShadingPanelMenus.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace Tarnic::Shading::Testing {
namespace {

using Kinds = ShadingPanelMenus::Kinds;

class MenusTest : public ::testing::Test
{
protected:
    MenusTest()
    {
        // Connects the fakes and picks entity 7, so a test that needs another state changes just
        // that part before opening a menu.
        view.drawing = &drawing;
        SearchCrossPointInfo pick;
        pick.EntityID = 7;
        view.pick = pick;
    }

    // A visible, wired menu of that kind; it deletes itself once closed and the loop runs.
    ShadingPanelContextMenu* Open(Kinds kind)
    {
        // The cast is unchecked, so kind must be one that opens a ShadingPanelContextMenu. Section
        // opens another class and Markup returns null; those go through Show() directly.
        auto* menu = static_cast<ShadingPanelContextMenu*>(menus.Show(kind, QPoint(10, 10)));
        EXPECT_TRUE(menu && menu->isVisible());
        return menu;
    }

    ScopedTestHost host;
    FakeMenuDrawing drawing;
    FakeMenuView view;
    // Declared last, so it is built on a finished view and destroyed before the view and the
    // drawing.
    ShadingPanelMenus menus{view};
};

TEST_F(MenusTest, EveryEntityMenuButtonRunsItsViewActionAndCloses)
{
    view.measuring = true; // operation buttons shown
    // click() does nothing on a disabled button. Back therefore needs canBack, and the button that
    // deletes all planes needs at least one plane.
    view.canBack = true;
    view.cutPlanes = 1;
    const struct
    {
        const char* Button;
        // The order is part of the expectation: with "Closed" in front, the menu has already
        // closed when the view acts.
        QStringList Actions;
    } cases[] = {
        {"建築をカット", {"Section 0", "Closed"}},
        {"すべてカット", {"Section 1", "Closed"}},
        {"カットするレイヤーを指定", {"Closed", "Section 2"}}, // the menu is gone before the layer dialog
        {"すべて削除", {"DeleteAll", "Closed"}},
        {"移動", {"Move", "Closed"}},
        {"プロパティ", {"Property", "Closed"}},
        {"ハイパーリンクの設定", {"Closed", "HyperlinkSetting"}},
        {"戻る (BackSpace)", {"Back", "Closed"}},
        {"キャンセル (ESC)", {"End", "Closed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Button);
        // Removes the lines of the previous case, including its "Closed".
        view.actions.clear();
        ShadingPanelContextMenu* menu = Open(Kinds::Entity);
        menu->Button(QString::fromUtf8(c.Button))->click();
        EXPECT_EQ(view.actions, c.Actions);
        // The menu can still be asked after closing, because its deletion waits for the event
        // loop.
        EXPECT_FALSE(menu->isVisible());
    }
}

TEST_F(MenusTest, ColourAndOpacityChoicesCarryTheMenuResults)
{
    drawing.colors = EntityColorOpacity{};
    ShadingPanelContextMenu* menu = Open(Kinds::Entity);
    menu->ChooseOpacity(true, 1);
    // Index 1 is the 75 step, and the leading 1 means that the group was chosen.
    EXPECT_EQ(view.actions, (QStringList{"Opacity 1 75", "Closed"}));
    view.actions.clear();
    menu = Open(Kinds::Entity);
    // Switching the mode neither closes the menu nor calls the view, so only the colour choice
    // shows up in the list. With false the colour goes to the entity, recorded as 0.
    menu->ChooseLayerColorMode(false);
    menu->ChooseColor(0xFF00FF00);
    EXPECT_EQ(view.actions, (QStringList{"Color 0 ff00ff00", "Closed"}));
}

TEST_F(MenusTest, EntityMenuLayoutFollowsTheMode)
{
    // Not measuring: no operation buttons; no planes: nothing to delete.
    ShadingPanelContextMenu* menu = Open(Kinds::Entity);
    // isVisibleTo() also covers a button whose row is hidden as a whole.
    EXPECT_FALSE(menu->Button(QStringLiteral("戻る (BackSpace)"))->isVisibleTo(menu));
    EXPECT_FALSE(menu->EnabledCutDeleteAllButton());
    EXPECT_FALSE(menu->MoveStepBox()->isVisibleTo(menu));
    menu->close();

    // Markup measure: Enter and Back as the markup allows, no measure setting.
    view.tool = MenuMarkupTool::Measure;
    view.canEnter = true;
    view.cutPlanes = 2;
    menu = Open(Kinds::Entity);
    EXPECT_TRUE(menu->Button(QStringLiteral("確定 (Enter)"))->isVisibleTo(menu));
    EXPECT_TRUE(menu->EnabledEnterButton());
    // canBack is still false from the start, so Back is disabled while canEnter enables Enter.
    EXPECT_FALSE(menu->EnabledBackButton());
    EXPECT_FALSE(menu->MeasureCheckBox()->isVisibleTo(menu));
    EXPECT_TRUE(menu->EnabledCutDeleteAllButton());
    menu->close();

    // Pick tool: Back and End only. External entity: the external layout.
    view.tool = MenuMarkupTool::Spuit;
    // Writing through the optional requires a pick, which the fixture has set.
    view.pick->ExternalID = 3;
    menu = Open(Kinds::Entity);
    EXPECT_FALSE(menu->Button(QStringLiteral("確定 (Enter)"))->isVisibleTo(menu));
    EXPECT_TRUE(menu->Button(QStringLiteral("キャンセル (ESC)"))->isVisibleTo(menu));
    EXPECT_FALSE(menu->Button(QStringLiteral("移動"))->isEnabled());
    menu->close();
}

TEST_F(MenusTest, OperationAndEmptyPlaceMenus)
{
    view.canBack = false;
    ShadingPanelContextMenu* move = Open(Kinds::MoveOperation);
    // The move menu follows canBack, which is false here.
    EXPECT_FALSE(move->EnabledBackButton()) << "nothing to undo";
    EXPECT_TRUE(move->MoveStepBox()->isVisibleTo(move));
    EXPECT_FALSE(move->TabControl()->isVisibleTo(move));
    move->Button(QStringLiteral("確定 (Enter)"))->click();
    EXPECT_EQ(view.actions, (QStringList{"Enter", "Closed"}));

    ShadingPanelContextMenu* select = Open(Kinds::SelectOperation);
    // canBack is still false, yet Back is enabled: the selection menu doesn't depend on it.
    EXPECT_TRUE(select->EnabledBackButton());
    EXPECT_FALSE(select->MoveStepBox()->isVisibleTo(select));
    select->close();

    ShadingPanelContextMenu* measuring = Open(Kinds::MeasureEmptyPlace);
    EXPECT_FALSE(measuring->TabControl()->isVisibleTo(measuring));
    EXPECT_FALSE(measuring->Button(QStringLiteral("確定 (Enter)"))->isVisibleTo(measuring));
    EXPECT_TRUE(measuring->Button(QStringLiteral("戻る (BackSpace)"))->isVisibleTo(measuring));
    measuring->close();

    // The menus opened above have already left lines in the list.
    view.actions.clear();
    ShadingPanelContextMenu* empty = Open(Kinds::EmptyPlace);
    EXPECT_FALSE(empty->Button(QStringLiteral("キャンセル (ESC)"))->isVisibleTo(empty));
    EXPECT_TRUE(empty->Button(QStringLiteral("元に戻す"))->isVisibleTo(empty));
    // Raised by hand, so the check covers the wiring rather than the state of the preset buttons.
    emit empty->ViewButtonClick();
    empty->close();
    EXPECT_EQ(view.actions, QStringList{"Closed"}) << "an empty place has no point for a preset turn";
}

TEST_F(MenusTest, SectionMenuActsOnThePlaneOfTheIconAndMarkupMenuIsTheMarkups)
{
    // Stands for the plane whose icon was clicked. Index 2 has to come back in both "Layer 2" and
    // "Delete 2".
    view.editCutPlane = 2;
    const std::pair<const char*, QStringList> cases[] = {
        {"カットするレイヤー", {"Closed", "Layer 2"}},
        {"削除", {"Delete 2", "Closed"}},
        {"すべて削除", {"DeleteAll", "Closed"}},
    };
    for (const auto& [text, actions] : cases) {
        view.actions.clear();
        DropDownWindow* menu = menus.Show(Kinds::Section, QPoint(5, 5));
        ASSERT_NE(qobject_cast<ShadingPanelCutPlaneContextMenu*>(menu), nullptr);
        // The list of buttons is taken before the click. Closing doesn't delete the menu at once,
        // so the loop can go on over the remaining buttons.
        for (QPushButton* b : menu->findChildren<QPushButton*>()) {
            if (b->text() == QString::fromUtf8(text))
                b->click();
        }
        EXPECT_EQ(view.actions, actions) << text;
    }
    view.actions.clear();
    // For this kind the view opens its own menu, so there is no window to return.
    EXPECT_EQ(menus.Show(Kinds::Markup, QPoint(5, 5)), nullptr);
    EXPECT_EQ(view.actions, QStringList{"MarkupMenu"});
}

} // namespace
} // namespace Tarnic::Shading::Testing

namespace {

using namespace Tarnic::Shading;
using namespace Tarnic::Shading::Testing;
using Kinds = ShadingPanelMenus::Kinds;

// A drawing that cannot move its entities and has nothing to undo.
class FixedDrawing : public FakeMenuDrawing
{
public:
    // The plain fake leaves these two questions to ContextMenuDrawing, whose answers keep the
    // buttons usable in the other tests.
    bool CanMove(const MenuEntity&) const override { return false; }
    bool CanUndo() const override { return false; }
};

TEST(MenusDisabledTest, ControlsThatCannotActAreGreyedOutWithTheReason)
{
    ScopedTestHost host;
    // Supplies the entries from which the "Top" and "Front" buttons are made; it has to be set
    // before a menu is built.
    host.Host.SetValueLists(&Tarnic::Tools::ValueLists::BuiltIn());
    FixedDrawing drawing;
    FakeMenuView view;
    view.drawing = &drawing;
    SearchCrossPointInfo pick;
    pick.EntityID = 7;
    view.pick = pick;
    ShadingPanelMenus menus{view};

    auto* entity = static_cast<ShadingPanelContextMenu*>(menus.Show(Kinds::Entity, QPoint(10, 10)));
    ASSERT_NE(entity, nullptr);
    QPushButton* move = entity->Button(QStringLiteral("移動"));
    EXPECT_FALSE(move->isEnabled());
    EXPECT_FALSE(move->toolTip().isEmpty());
    QPushButton* undo = entity->Button(QStringLiteral("元に戻す"));
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(undo->toolTip().isEmpty());
    // Redo stays enabled, which shows that Undo is disabled by its own answer and not together
    // with its neighbours.
    EXPECT_TRUE(entity->Button(QStringLiteral("やり直す"))->isEnabled());
    entity->close();

    // The pick is still set, so it is the kind of menu that turns the presets off here.
    auto* empty = static_cast<ShadingPanelContextMenu*>(menus.Show(Kinds::EmptyPlace, QPoint(10, 10)));
    ASSERT_NE(empty, nullptr);
    int presets = 0;
    for (QPushButton* b : empty->findChildren<QPushButton*>())
        if (b->text() == QLatin1String("Top") || b->text() == QLatin1String("Front")) {
            ++presets;
            EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
            EXPECT_FALSE(b->toolTip().isEmpty());
        }
    // Guards the loop above, which would also pass if it found no preset button at all.
    EXPECT_EQ(presets, 2);
    empty->close();
}

} // namespace
