#include "PanelFixture.h"

using namespace PanelTest;

namespace {

// A window and a drawing that keep the selection they were told of.
class SelectionWindow : public StubWindow
{
public:
    std::vector<EntityKey> Selections;
    void SelectionChanged(uint32_t externalID, uint32_t entityID) override
    {
        Selections.push_back({externalID, entityID});
    }
};

class SelectionDrawing : public RecordingDrawing
{
public:
    EntityKey Selected;
    void SelectEntity(uint32_t externalID, uint32_t entityID) override { Selected = {externalID, entityID}; }
};

class PanelSelectionTest : public PanelFixture
{
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        panel.SetWindow(&selectionWindow);
        panel.SetDrawing(&selectionDrawing);
    }
    void Click(const QPoint& at)
    {
        Press(at);
        Release(at);
        panel.LeftButtonClickedTimer().Expire();
    }
    bool Drawn(uint32_t id) const
    {
        for (const auto& key : panel.SelectEntityKeys())
            if (key.second == id)
                return true;
        return false;
    }

    SelectionWindow selectionWindow;
    SelectionDrawing selectionDrawing;
};

// A plain left click on an entity selects it: the renderer draws it in the selection colour, the
// drawing and the window (its property window) hear of it. A click on empty space or Escape
// clears it; a drag is no click and selects nothing.
TEST_F(PanelSelectionTest, LeftClickSelectsAndClears)
{
    AddWall(9000, 4);
    Click(Center());
    EXPECT_EQ(panel.ClickSelection(), (EntityKey{0, 4}));
    EXPECT_TRUE(Drawn(4));
    EXPECT_EQ(selectionDrawing.Selected, (EntityKey{0, 4}));
    ASSERT_EQ(selectionWindow.Selections.size(), 1u);
    EXPECT_EQ(selectionWindow.Selections.back(), (EntityKey{0, 4}));

    panel.ProcessKey(Qt::Key_Escape);
    EXPECT_FALSE(panel.ClickSelection().has_value());
    EXPECT_FALSE(Drawn(4));
    EXPECT_EQ(selectionWindow.Selections.back(), (EntityKey{0, 0}));

    Drag(Center(), Center() + QPoint(60, 0));
    panel.LeftButtonClickedTimer().Expire();
    EXPECT_FALSE(panel.ClickSelection().has_value());

    Click(Center());
    EXPECT_TRUE(panel.ClickSelection().has_value());
    document.SetView(ShadingView()); // looking away from the wall below
    ShadingView up;
    up.Elevation = 180;
    document.SetView(up);
    Click(Center());
    EXPECT_FALSE(panel.ClickSelection().has_value());
}

// In a click mode (measuring) the click belongs to the mode and selects nothing.
TEST_F(PanelSelectionTest, ClickModesKeepTheirClicks)
{
    AddWall(9000, 4);
    selectionWindow.Tool = MarkupMode::Measure;
    Click(Center());
    EXPECT_FALSE(panel.ClickSelection().has_value());
}

} // namespace
