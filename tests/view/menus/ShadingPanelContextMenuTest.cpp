/*
 * Exercises single pop-ups without a view behind them. A test typically prepares the host or the
 * fake drawing, builds a pop-up, acts on it through a method or a button, and then checks signals,
 * visibility and stored settings. FilledMenu() takes the drawing's answers at the moment it is
 * called, so a later change to the fake needs a new menu. Settings sit in the fixture's host and
 * drawing, which is how one menu can pick up what an earlier one in the same test left behind.
 */
#include "MenuFakes.h"

#include "host/ValueLists.h"
#include "view/menus/AlphaDropDownForm.h"
#include "view/menus/MenuControls.h"
#include "view/menus/ShadingPanelContextMenu.h"
#include "view/menus/ShadingPanelCutPlaneContextMenu.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace Tarnic::Shading::Testing {
namespace {

using Menu = ShadingPanelContextMenu;

class ContextMenuTest : public ::testing::Test
{
protected:
    // Set before a test body builds its first pop-up, so that each test starts from the same
    // scale.
    ContextMenuTest() { host.Parameters.SetDotsScale(1); }

    // A menu about entity 7 of the drawing, filled from the fake drawing.
    std::unique_ptr<Menu> FilledMenu()
    {
        auto menu = std::make_unique<Menu>();
        // The document goes in first, because the three calls after it fill the menu with that
        // drawing's colours, links and groups for the entity.
        menu->SetDocument(&drawing);
        menu->SetColorAndOpacity({0, 7});
        menu->SetHyperLinks({0, 7});
        menu->SetDrawingList({0, 7});
        return menu;
    }

    // Declared first, so it is built before the drawing and torn down after it. Menus local to a
    // test body are gone before either.
    ScopedTestHost host;
    FakeMenuDrawing drawing;
};

TEST_F(ContextMenuTest, OpensOnTheTabUsedLast)
{
    {
        Menu menu;
        EXPECT_EQ(menu.TabControl()->currentIndex(), 0);
        menu.show();
        menu.TabControl()->setCurrentIndex(int(Menu::Tabs::Display));
        menu.close();
    }
    // The default of -1 tells a missing key from a stored first tab. The second menu is asked
    // before it is shown, so it must take over the stored tab while it is being built.
    EXPECT_EQ(host.Parameters.GetInt32(QStringLiteral("ShadingPanelContextMenu.TabIndex"), -1), 2);
    Menu again;
    EXPECT_EQ(again.TabControl()->currentIndex(), int(Menu::Tabs::Display));
}

// Each pop-up closes on Escape, Enter and a right click, raising nothing but Closed.
TEST_F(ContextMenuTest, EscapeEnterAndRightClickCloseWithoutAnEvent)
{
    const struct
    {
        const char* Name;
        // A factory rather than an object, because each way of closing needs a pop-up that is
        // still open and unused.
        std::function<std::unique_ptr<DropDownWindow>()> Make;
        const QMetaObject* Type;
    } popups[] = {
        {"entity menu", [] { return std::make_unique<Menu>(); }, &Menu::staticMetaObject},
        {"section menu", [] { return std::make_unique<ShadingPanelCutPlaneContextMenu>(); },
            &ShadingPanelCutPlaneContextMenu::staticMetaObject},
        {"transparency", [] { return std::make_unique<AlphaDropDownForm>(); },
            &AlphaDropDownForm::staticMetaObject},
    };
    const std::function<void(QWidget*)> closers[] = {
        [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); },
        [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); },
        [](QWidget* w) { QTest::mouseClick(w, Qt::RightButton, {}, QPoint(2, 2)); },
    };
    for (const auto& popup : popups) {
        for (int how = 0; how < 3; ++how) {
            SCOPED_TRACE(testing::Message() << popup.Name << " closer " << how);
            std::unique_ptr<DropDownWindow> window = popup.Make();
            // The spies are attached before show(), so a signal raised while the pop-up opens
            // would be counted too.
            EventSpies events(window.get(), *popup.Type);
            // Without this check, a type with no signals of its own would meet the zero total
            // below without proving anything.
            ASSERT_GT(events.Size(), 0u);
            // Closed is declared by the base class, so EventSpies leaves it out and it gets a spy
            // of its own.
            QSignalSpy closed(window.get(), &DropDownWindow::Closed);
            window->show();
            closers[how](window.get());
            EXPECT_FALSE(window->isVisible());
            EXPECT_EQ(events.Total(), 0);
            EXPECT_EQ(closed.count(), 1);
        }
    }
}

TEST_F(ContextMenuTest, OpacityListsAndShowButtonsFollowTheHostValues)
{
    const struct
    {
        // Indexes run down the steps 100, 75, 50 and 25. A value takes the nearest step at or
        // below it, so 80 and 75 give 1, 74 gives 2 and 49 gives 3; 1 lies below the last step and
        // still takes it. Zero and -2 select nothing, which is index -1, and a picture stands in
        // for the selection. The eye buttons follow the same values: off at zero, a question mark
        // at -2, on otherwise.
        int Layer, Group;
        int LayerIndex, GroupIndex;
        const char *LayerImage, *GroupImage, *LayerEye, *GroupEye;
    } cases[] = {
        {80, 100, 1, 0, "", "", "DisplayOn", "DisplayOn"},
        {0, -2, -1, -1, "Opacity0", "Opacity_Question", "DisplayOff", "DisplayOn_Question"},
        {75, 0, 1, -1, "", "Opacity0", "DisplayOn", "DisplayOff"},
        {74, 50, 2, 2, "", "", "DisplayOn", "DisplayOn"},
        {49, 1, 3, 3, "", "", "DisplayOn", "DisplayOn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Layer << " / " << c.Group);
        // A fresh value in each round keeps the previous case from leaking in, and it must be set
        // before FilledMenu() reads it.
        drawing.colors = EntityColorOpacity{};
        drawing.colors->LayerOpacity = c.Layer;
        drawing.colors->LayerGroupOpacity = c.Group;
        const auto menu = FilledMenu();
        EXPECT_TRUE(menu->DisplayPage()->isEnabled());
        EXPECT_EQ(menu->LayerOpacityList()->currentIndex(), c.LayerIndex);
        EXPECT_EQ(menu->GroupOpacityList()->currentIndex(), c.GroupIndex);
        EXPECT_EQ(menu->LayerOpacityList()->NoSelectionImage(), QString::fromLatin1(c.LayerImage));
        EXPECT_EQ(menu->GroupOpacityList()->NoSelectionImage(), QString::fromLatin1(c.GroupImage));
        EXPECT_EQ(menu->LayerDisplayButton()->ImageName(), QString::fromLatin1(c.LayerEye));
        EXPECT_EQ(menu->GroupDisplayButton()->ImageName(), QString::fromLatin1(c.GroupEye));
    }
    drawing.colors.reset();
    EXPECT_FALSE(FilledMenu()->DisplayPage()->isEnabled()) << "no colour information: the page is off";
}

TEST_F(ContextMenuTest, OpacityChoicesRaiseOpacityChangedAndClose)
{
    drawing.colors = EntityColorOpacity{};
    // Only the layer starts hidden. Its show button therefore asks for 100, while the group keeps
    // its default opacity, counts as shown, and is switched to 0 by its own button. The two list
    // choices go by index: 2 stands for 50 and 3 for 25.
    drawing.colors->LayerOpacity = 0;
    const struct
    {
        std::function<void(Menu&)> Act;
        bool Group;
        int Opacity;
    } cases[] = {
        {[](Menu& m) { m.ChooseOpacity(true, 2); }, true, 50},
        {[](Menu& m) { m.ChooseOpacity(false, 3); }, false, 25},
        {[](Menu& m) { m.LayerDisplayButton()->click(); }, false, 100}, // hidden layer shown again
        {[](Menu& m) { m.GroupDisplayButton()->click(); }, true, 0},
    };
    for (const auto& c : cases) {
        // Each choice closes its menu, so the next case needs a new one.
        const auto menu = FilledMenu();
        QSignalSpy changed(menu.get(), &Menu::OpacityChanged);
        menu->show();
        c.Act(*menu);
        EXPECT_EQ(changed.count(), 1);
        // The result must still be readable from the menu after it has closed.
        EXPECT_EQ(menu->IsLayerGroupOpacityChanged(), c.Group);
        EXPECT_EQ(menu->Opacity(), c.Opacity);
        EXPECT_FALSE(menu->isVisible());
    }
}

TEST_F(ContextMenuTest, ColourModeDecidesTheZeroColourAndWhatChanges)
{
    drawing.colors = EntityColorOpacity{};
    drawing.colors->EntityColor = 0xFF112233;
    drawing.colors->LayerCGColor = 0;
    drawing.colors->LayerPenColor = 0xFF445566;
    auto menu = FilledMenu();
    EXPECT_EQ(menu->Palette()->ZeroColorText(), QStringLiteral("Layer CG color"));
    EXPECT_EQ(menu->Palette()->ZeroColor(), 0xFF445566u)
        << "a layer without a CG colour offers its pen colour";
    EXPECT_EQ(menu->Palette()->CurrentColor(), 0xFF112233u);

    // The choice is stored at once: the key reads 1 before this menu has been shown or closed. It
    // also swaps the label of the zero entry.
    menu->ChooseLayerColorMode(true);
    EXPECT_EQ(menu->Palette()->ZeroColorText(), QStringLiteral("Layer color"));
    EXPECT_EQ(host.Parameters.GetInt32(QStringLiteral("ShadingPanelContextMenu.ColorMode"), -1), 1);
    // Attached after the mode switch, so the single count below belongs to the colour choice
    // alone.
    QSignalSpy changed(menu.get(), &Menu::ColorChanged);
    menu->show();
    menu->Palette()->Choose(0xFFFF0000);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(menu->IsLayerColorChanged());
    EXPECT_EQ(menu->Color(), 0xFFFF0000u);
    // The list holds exactly the colour just chosen, so switching the mode must not add an entry.
    EXPECT_EQ(ColorPalette::RecentColors(), std::vector<uint32_t>{0xFFFF0000u});

    // The new menu is filled before the assignment deletes the old one, so the mode has to come
    // from the stored setting and not from anything the old menu saves on destruction.
    menu = FilledMenu();
    EXPECT_EQ(menu->Palette()->ZeroColorText(), QStringLiteral("Layer color")) << "the mode is remembered";
}

TEST_F(ContextMenuTest, HyperLinksOpenThroughTheHostAndClose)
{
    auto menu = FilledMenu();
    EXPECT_TRUE(menu->HyperLinkList()->isHidden()) << "none: the empty text shows instead";
    // The second address contains spaces, a semicolon and a tilde to show that the text reaches
    // OpenHyperLink() unchanged.
    drawing.links = {{QStringLiteral("Manual"), QStringLiteral("https://example.org/m.pdf")},
        {QStringLiteral("Sheet"), QStringLiteral("/tmp/sheet; rm -rf ~")}};
    menu = FilledMenu();
    ASSERT_EQ(menu->HyperLinkList()->topLevelItemCount(), 2);
    EXPECT_EQ(menu->HyperLinkList()->topLevelItem(1)->text(1), drawing.links[1].Address);
    menu->show();
    // The index follows the order of drawing.links, so 1 opens the second entry.
    menu->ChooseHyperLink(1);
    EXPECT_EQ(drawing.calls, QStringList{QStringLiteral("Open /tmp/sheet; rm -rf ~")});
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(ContextMenuTest, DrawingTreeKeepsExpansionUnderEncodedKeysAndLooksAtTheViewport)
{
    const QString group = QStringLiteral("1F.設備 / A|B");
    // One group holds two layouts: L1 with the viewports v1 and v2, and L2 with v3. The group name
    // carries a point, a slash, a bar and non-ASCII letters so that building a settings key from
    // it is put to the test.
    drawing.groups = {{group,
        {{QStringLiteral("L1"), QStringLiteral("Plan"), 0xFFFF0000,
             {{QStringLiteral("v1"), QStringLiteral("Main")},
                 {QStringLiteral("v2"), QStringLiteral("Detail")}}},
            {QStringLiteral("L2"), QStringLiteral("Section"), 0,
                {{QStringLiteral("v3"), QStringLiteral("A-A")}}}}}};
    drawing.currentViewport = QStringLiteral("v2");
    // Stored before the menu is filled, so L2 starts collapsed, while the group, which has no
    // stored value, starts expanded.
    drawing.parameters.SetValue(Menu::LayoutKey(QStringLiteral("L2")), false);
    auto menu = FilledMenu();
    QTreeWidget* tree = menu->DrawingTree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* groupItem = tree->topLevelItem(0);
    EXPECT_TRUE(groupItem->isExpanded()) << "expanded by default";
    EXPECT_FALSE(groupItem->child(1)->isExpanded());
    // The current viewport v2 is the second child of the first layout, hence child 0 and then
    // child 1. It is selected and also set in bold.
    EXPECT_EQ(tree->currentItem(), groupItem->child(0)->child(1));
    EXPECT_TRUE(tree->currentItem()->font(0).bold());

    const QString key = Menu::GroupKey(group);
    EXPECT_TRUE(key.startsWith(QStringLiteral("ShadingPanelContextMenu.DrawingTreeView.Group.")));
    // The prefix alone accounts for the three points. A raw point from "1F." would make it four.
    EXPECT_EQ(key.count(QLatin1Char('.')), 3) << "the text's own points are encoded: " << key.toStdString();
    EXPECT_FALSE(key.contains(QLatin1Char('|')));

    // Changed in the tree only; the stored value is looked up after the viewport choice has closed
    // the menu.
    groupItem->setExpanded(false);
    menu->show();
    menu->ChooseViewport(QStringLiteral("v3"));
    EXPECT_EQ(drawing.calls, QStringList{QStringLiteral("LookAt v3")});
    // The defaults here and in the next check are the opposite of what is expected, so a key that
    // was never written fails the test.
    EXPECT_FALSE(drawing.parameters.GetBoolean(key, true));
    EXPECT_TRUE(drawing.parameters.GetBoolean(Menu::LayoutKey(QStringLiteral("L1")), false));
    EXPECT_FALSE(menu->isVisible());

    drawing.groups.clear();
    EXPECT_TRUE(FilledMenu()->DrawingTree()->isHidden());
}

TEST_F(ContextMenuTest, ViewPresetsNameTheClickedEntryOrRaiseNothingWithoutTheList)
{
    {
        Menu menu;
        QSignalSpy view(&menu, &Menu::ViewButtonClick);
        menu.show();
        // No value lists are set on the host yet, so index 0 names no entry. The click still
        // closes the menu.
        menu.ClickViewPreset(0);
        EXPECT_EQ(view.count(), 0);
        EXPECT_FALSE(menu.isVisible());
    }
    Tools::ValueLists lists;
    lists.Set(Tools::ValueList(QStringLiteral("View"),
        {{QStringLiteral("Front"), QStringLiteral("0,90")}, {QStringLiteral("Top"), QStringLiteral("0,0")}}));
    // Must come before the menu is built, because its "Top" button is made from the entries of
    // this list.
    host.Host.SetValueLists(&lists);
    Menu menu;
    QSignalSpy view(&menu, &Menu::ViewButtonClick);
    menu.show();
    menu.Button(QStringLiteral("Top"))->click();
    ASSERT_EQ(view.count(), 1);
    EXPECT_EQ(menu.ViewName(), QStringLiteral("Top"));
    EXPECT_FALSE(menu.IsLookUp());
}

TEST_F(ContextMenuTest, MeasureSettingAndMoveStepWriteBackTheHostSettings)
{
    host.ShadingSettings.SetMeasureOnePointMode(true);
    host.ShadingSettings.SetMoveEntityDistance(250);
    {
        Menu menu;
        // The check box shows the inverse of the setting: one-point mode true leaves it clear, and
        // ticking it below turns the mode to false.
        EXPECT_FALSE(menu.MeasureCheckBox()->isChecked());
        EXPECT_EQ(menu.MoveStepBox()->text(), QStringLiteral("250 mm"));
        // This mode shows the move step, which is the condition for the step being written back.
        menu.SetMoveEntityMode();
        menu.show();
        menu.MeasureCheckBox()->setChecked(true);
        menu.MoveStepBox()->setValue(40);
        menu.close();
    }
    EXPECT_FALSE(host.ShadingSettings.MeasureOnePointMode());
    EXPECT_DOUBLE_EQ(host.ShadingSettings.MoveEntityDistance(), 40);

    Menu normal;
    normal.SetNormalMode();
    normal.show();
    // 999 differs from the stored 40, so a write on closing would be noticed.
    normal.MoveStepBox()->setValue(999);
    normal.close();
    EXPECT_DOUBLE_EQ(host.ShadingSettings.MoveEntityDistance(), 40) << "a hidden move step is not written";
}

TEST_F(ContextMenuTest, LayoutModesHideTheirPartsAndShrinkTheMenu)
{
    Menu full;
    full.SetNormalMode();
    // Taken from the size hint because the menus in this part are never shown; it serves as the
    // reference for the reduced layout.
    const int fullHeight = full.sizeHint().height();

    Menu empty;
    empty.SetNoneSelectMode();
    empty.HideOperationButtons();
    // isVisible() would be false for each part of a menu that isn't shown. isHidden() tells
    // whether the part itself was hidden.
    EXPECT_TRUE(empty.TabControl()->isHidden());
    EXPECT_TRUE(empty.Button(QStringLiteral("移動"))->isHidden());
    EXPECT_TRUE(empty.Button(QStringLiteral("プロパティ"))->isHidden());
    EXPECT_FALSE(empty.Button(QStringLiteral("元に戻す"))->isHidden());
    // isVisibleTo() also takes hidden containers between the button and the menu into account, so
    // it works whether the button or its row was hidden.
    EXPECT_TRUE(empty.Button(QStringLiteral("確定 (Enter)"))->isVisibleTo(&empty) == false);
    EXPECT_LT(empty.sizeHint().height(), fullHeight);

    Menu external;
    external.SetExternalMode();
    // The external layout keeps these buttons in place and disables them, whereas the viewer
    // layout below hides its parts.
    EXPECT_FALSE(external.Button(QStringLiteral("移動"))->isEnabled());
    EXPECT_FALSE(external.Button(QStringLiteral("ハイパーリンクの設定"))->isEnabled());
    EXPECT_TRUE(external.Button(QStringLiteral("プロパティ"))->isEnabled());

    Menu viewer;
    viewer.SetViewerMode();
    EXPECT_TRUE(viewer.Button(QStringLiteral("元に戻す"))->isHidden());
    EXPECT_TRUE(viewer.Button(QStringLiteral("ハイパーリンクの設定"))->isHidden());

    // Undo and Redo are host commands: the drawing runs them and the menu closes.
    Menu undo;
    undo.SetDocument(&drawing);
    undo.show();
    undo.Button(QStringLiteral("元に戻す"))->click();
    EXPECT_EQ(drawing.calls, QStringList{QStringLiteral("Undo")});
    EXPECT_FALSE(undo.isVisible());
}

TEST_F(ContextMenuTest, TransparencyPicturesCycleAlphaHideSolid)
{
    AlphaDropDownForm form;
    form.Initialize(QRect(100, 50, 30, 20));
    // The form opens directly below the given rectangle, aligned to its left edge: x stays 100 and
    // y is 50 + 20 = 70.
    EXPECT_EQ(form.pos(), QPoint(100, 70));
    using Kinds = AlphaDropDownForm::Kinds;
    using Modes = AlphaDropDownForm::AlphaModes;
    EXPECT_EQ(form.ShownImage(Kinds::ResistCover), QStringLiteral("CG\\AlphaResistCover2"));
    QSignalSpy changed(&form, &AlphaDropDownForm::AlphaModeChanged);
    // The start is Alpha with picture 2. Three steps go through Hide and Solid and return to
    // Alpha, so the whole cycle is covered.
    const std::pair<Modes, const char*> steps[] = {{Modes::Hide, "CG\\AlphaResistCover1"},
        {Modes::Solid, "CG\\AlphaResistCover3"}, {Modes::Alpha, "CG\\AlphaResistCover2"}};
    for (const auto& [mode, image] : steps) {
        form.Cycle(Kinds::ResistCover);
        // Each step goes straight into the host settings, without waiting for the form to close.
        EXPECT_EQ(host.ShadingSettings.AlphaOfResistCoverMode(), mode);
        EXPECT_EQ(form.ShownImage(Kinds::ResistCover), QString::fromUtf8(image));
    }
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(host.ShadingSettings.AlphaOfCoverMode(), Modes::Alpha) << "the other kinds stay";
}

} // namespace
} // namespace Tarnic::Shading::Testing
