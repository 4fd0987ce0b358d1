/*
 * Drives the parts panel with its tree, tally, property grid, link list and sort dialog, using a
 * recording window and a test host in place of the application. A typical test fills an outline,
 * hands its address to the panel and selects a node by key. Results are then read from the
 * widgets, from the targets the window recorded, or from the command strings sent to the host.
 * Group and code keys spell the path from the category down, while a part is found by its
 * reference and entity ids. After changing a setting or the outline, tests call SetPartsOutlines
 * again to rebuild the tree.
 */
#include "parts/panel/ShadingPartsPanel.h"
#include "host/Commands.h"
#include "host/Host.h"
#include "parts/PartsOutline.h"
#include "parts/PartsTree.h"
#include "parts/panel/PartsCategorySortDialog.h"
#include "parts/panel/PartsPanelWindow.h"
#include "parts/panel/PartsTallyView.h"
#include "parts/panel/PartsTreeModel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using namespace Tarnic::Shading;
using Tarnic::Application::ParseCommand;

// A window that keeps what the panel asked of it.
class RecordingWindow : public ShadingPartsPanelWindow
{
public:
    // The panel receives a pointer to this object, so a test can change the orders between
    // rebuilds and read back what the panel stored.
    PartsOutlineSettings Settings;
    // Holds only the latest request, as each call overwrites it. Clear it before a step that must
    // not highlight anything.
    EntityKeys Targets;
    bool Fitted = false;
    PartsOutlineSettings* PartsSettings() override { return &Settings; }
    void SetPartsOutlineTargets(const EntityKeys& targets, bool fit) override
    {
        Targets = targets;
        Fitted = fit;
    }
    // "3F" gives 3 and a name without a final F gives -1. A name such as "RF" gives 0, because
    // toInt returns 0 when it fails.
    int FloorLevel(const QString& floor) const override
    {
        return floor.endsWith(QLatin1Char('F')) ? floor.chopped(1).toInt() : -1;
    }
};

// The entity id is padded to six digits, so part(2, 7) has the path "2-000007". Sorting by path
// therefore follows the reference id, then the entity id, which the expected orders below rely on.
PartsOutlineItem part(uint32_t externalID, uint32_t entityID, const QString& floor = QStringLiteral("1F"))
{
    PartsOutlineItem item;
    item.ExternalID = externalID;
    item.EntityID = entityID;
    item.Name = QStringLiteral("P%1").arg(entityID);
    item.Path = QStringLiteral("%1-%2").arg(externalID).arg(entityID, 6, 10, QLatin1Char('0'));
    item.BaseFloorName = floor;
    return item;
}

// Groups are looked up before being added, because Add appends a duplicate when the name already
// exists. The code itself is added on each call, so two calls with the same names give two codes
// in one group.
PartsOutlineCode& addCode(PartsOutlines& outlines, const QString& category, const QString& group1,
    const QString& group2, const QString& code)
{
    PartsOutlineGroup1* g1 = outlines.PartsOutlineGroup1(category, group1);
    if (!g1)
        g1 = &outlines.Add(category, group1);
    PartsOutlineGroup2* g2 = g1->PartsOutlineGroup2(group2);
    if (!g2)
        g2 = &g1->Add(group2);
    return g2->Add(code);
}

// The texts include the part count, as in "AC (1)", so a comparison checks both order and counts.
QStringList topTexts(const PartsTree& tree)
{
    QStringList texts;
    for (const auto& node : tree.TopNodes())
        texts << node->Text;
    return texts;
}

class ShadingPartsPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Only categories listed here get nodes, so a test using another category must extend the
        // list before building the tree.
        window.Settings.CategoryOrders = {QStringLiteral("Equipment"), QStringLiteral("Ducts")};
        panel = std::make_unique<ShadingPartsPanel>(&window);
        panel->resize(320, 700);
        // Qt reports a child of a hidden window as not visible, so the isVisible checks on the
        // step button need the panel to be shown.
        panel->show();
    }
    // Matches the parsed command name, not a prefix, and returns the full strings in the order
    // they were sent.
    QStringList Commands(const QString& name) const
    {
        QStringList found;
        for (const QString& c : host.MainForm.Commands())
            if (ParseCommand(c).Name == name)
                found << c;
        return found;
    }

    // Members are destroyed in reverse order, so the panel goes first, while the outlines, window
    // and host it uses still exist. Keep the panel last.
    ScopedTestHost host;
    RecordingWindow window;
    PartsOutlines outlines;
    std::unique_ptr<ShadingPartsPanel> panel;
};

TEST_F(ShadingPartsPanelTest, CategoryMissingFromTheOrderDoesNotAppear)
{
    addCode(outlines, "Equipment", "AC", "FCU", "FCU-1").Add(part(0, 1));
    addCode(outlines, "Pipes", "CHS", "50A", "SGP-50A").Add(part(0, 2));
    addCode(outlines, "Ducts", "SA", "600x400", "RD-600x400").Add(part(0, 3));
    outlines.Sort();
    panel->SetPartsOutlines(&outlines);
    EXPECT_EQ(topTexts(panel->Model()->Tree()), (QStringList{"AC (1)", "SA (1)"}));
    EXPECT_EQ(panel->Model()->Tree().Find(PartsTree::ItemKey(0, 2)), nullptr);
    // The order decides the order, not the category keys.
    window.Settings.CategoryOrders = {QStringLiteral("Ducts"), QStringLiteral("Equipment")};
    panel->SetPartsOutlines(&outlines);
    EXPECT_EQ(topTexts(panel->Model()->Tree()), (QStringList{"SA (1)", "AC (1)"}));
}

// Three parts lie in unnamed groups under two separate first groups, and all must end up in one
// top node. Its key has no category in front.
TEST_F(ShadingPartsPanelTest, UnnamedSecondGroupsGatherIntoTheUnsetCollectionKeepingEqualCodesApart)
{
    addCode(outlines, "Equipment", "", "", "C1").Add(part(0, 1));
    // Adds directly instead of through addCode, which would reuse the unnamed groups. This gives a
    // second C1 in a group of its own, and the two must not be merged.
    outlines.Add("Equipment", "").Add("").Add("C1").Add(part(0, 2));
    addCode(outlines, "Equipment", "", "", "").Add(part(0, 3));
    panel->SetPartsOutlines(&outlines);
    const PartsTree& tree = panel->Model()->Tree();
    ASSERT_EQ(tree.TopNodes().size(), 1u);
    const PartsTreeNode& unset = *tree.TopNodes().front();
    EXPECT_EQ(unset.Key, "\\Group2:Unset");
    EXPECT_EQ(unset.Text, "Unset (3)");
    QStringList codes;
    for (const auto& code : unset.Children)
        codes << code->Text;
    // Going through the groups in order would give C1, the unnamed code, then the other C1. The
    // unnamed code is expected last.
    EXPECT_EQ(codes, (QStringList{"C1 (1)", "C1 (1)", "Unset (1)"}));
}

TEST_F(ShadingPartsPanelTest, NamesHoldingKeyMarkersDoNotChangeHowKeysSplit)
{
    // Joined as it stands, the first group's key would read Equipment\Group1:A\Group2:B and pass
    // for a second-level key. The name must therefore be changed inside the key, while the visible
    // text keeps it.
    addCode(outlines, "Equipment", "A\\Group2:B", "X\\Code:Y", "C").Add(part(0, 1));
    panel->SetPartsOutlines(&outlines);
    const PartsTreeNode& group1 = *panel->Model()->Tree().TopNodes().front();
    const PartsTreeNode& group2 = *group1.Children.front();
    EXPECT_EQ(PartsTree::KeyLevel(group1.Key), 1);
    EXPECT_EQ(PartsTree::KeyLevel(group2.Key), 2);
    const QStringList pieces = PartsTree::SplitKey(group2.Children.front()->Key);
    // The four pieces are the category and one piece for each of the three levels. Only the start
    // of the first group's piece is compared, since the rest of that name does not appear
    // literally.
    ASSERT_EQ(pieces.size(), 4);
    EXPECT_EQ(pieces[0], "Equipment");
    EXPECT_TRUE(pieces[1].startsWith("\\Group1:A"));
    EXPECT_EQ(pieces[3], "\\Code:C");
    EXPECT_EQ(group1.Text, "A\\Group2:B (1)");
}

TEST_F(ShadingPartsPanelTest, CustomOrderReordersAndFallsBackWhenItNoLongerFits)
{
    addCode(outlines, "Equipment", "A", "1", "C").Add(part(0, 1));
    addCode(outlines, "Equipment", "A", "2", "C").Add(part(0, 2));
    addCode(outlines, "Equipment", "B", "1", "C").Add(part(0, 3));
    outlines.Sort();
    // The list need not be complete: B's second group and A's group 1 are missing, yet B moves
    // ahead of A and group 2 ahead of group 1.
    window.Settings.CustomOrderKeyList
        = {"Equipment\\Group1:B", "Equipment\\Group1:A", "Equipment\\Group1:A\\Group2:2"};
    panel->SetPartsOutlines(&outlines);
    const PartsTree& tree = panel->Model()->Tree();
    EXPECT_EQ(topTexts(tree), (QStringList{"B (1)", "A (2)"}));
    EXPECT_EQ(tree.TopNodes()[1]->Children.front()->Text, "2 (1)");
    // This list names a group that does not exist and leaves out A. The tree then falls back to
    // the outline's sorted order, although B is listed first.
    window.Settings.CustomOrderKeyList = {"Equipment\\Group1:B", "Equipment\\Group1:Gone"};
    panel->SetPartsOutlines(&outlines);
    EXPECT_EQ(topTexts(panel->Model()->Tree()), (QStringList{"A (2)", "B (1)"}));
}

TEST(PartsTallySlots, FourLinesEndWithDotsWhenTheLastLineIsFull)
{
    // The cell is 330 wide, which holds eight slots of 40 with 10 to spare.
    const int w = 40, cellWidth = 8 * w + w / 4;
    struct Case
    {
        int parts;
        int shown;
        bool ellipsis;
    };
    // Four lines of eight cap the layout at 32 slots. Below the cap there is one slot more than
    // there are parts, 9 for 8 and 32 for 31, so the slot count is not the part count. With
    // exactly 32 parts the last slot already becomes the dots.
    for (const Case& c : {Case{40, 32, true}, Case{32, 32, true}, Case{31, 32, false}, Case{8, 9, false}}) {
        const PartsTallySlots layout = LayoutTallySlots(c.parts, QRect(0, 0, cellWidth, 80), w, 20);
        EXPECT_EQ(int(layout.Slots.size()), c.shown) << c.parts;
        EXPECT_EQ(layout.Ellipsis, c.ellipsis) << c.parts;
        EXPECT_EQ(TallyLines(c.parts, TallySlotsPerLine(cellWidth, w)), std::min((c.parts + 7) / 8, 4));
    }
    const PartsTallySlots forty = LayoutTallySlots(40, QRect(0, 0, cellWidth, 80), w, 20);
    EXPECT_EQ(forty.Slots[31], QRect(7 * w, 60, w, 20));
    EXPECT_TRUE(forty.IsEllipsis(31));
    EXPECT_FALSE(forty.IsEllipsis(30));
}

TEST_F(ShadingPartsPanelTest, TallyRowOfFortyPartsListsTheThirtySecondToTheLastBehindTheDots)
{
    PartsOutlineCode& code = addCode(outlines, "Equipment", "AC", "FCU", "FCU-1");
    for (uint32_t id = 1; id <= 40; ++id)
        code.Add(part(0, id, "3F"));
    // Id 100 sorts after id 40, so this part takes number 41 and the parts on 3F keep 1 to 40. The
    // link texts checked below depend on that.
    code.Add(part(0, 100, "1F"));
    outlines.Sort();
    panel->SetPartsOutlines(&outlines);
    ASSERT_TRUE(panel->SelectNode("Equipment\\Group1:AC\\Group2:FCU\\Code:FCU-1", true));
    PartsTallyView& tally = *panel->TallyView();
    // In a mode such as Stretch the header sets the section width itself, so the column is made
    // Fixed before it is given room for exactly eight slots.
    tally.horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    tally.setColumnWidth(1, 8 * tally.SlotWidth() + tally.SlotWidth() / 4);
    // Going through null makes the next call a change of code, so the rows are laid out again for
    // the new column width.
    tally.SetCode(nullptr);
    tally.SetCode(&code);
    // Floors descending by level, then the total row.
    ASSERT_EQ(tally.rowCount(), 3);
    EXPECT_EQ(tally.item(0, 0)->text(), "3F");
    EXPECT_EQ(tally.item(0, 2)->text(), "40");
    EXPECT_EQ(tally.item(1, 0)->text(), "1F");
    EXPECT_EQ(tally.item(2, 2)->text(), "41");
    EXPECT_EQ(tally.Lines(0), 4);
    EXPECT_EQ(tally.rowHeight(0), 4 * tally.LineHeight());
    EXPECT_EQ(tally.Lines(1), 1);
    const PartsTallySlots layout = tally.Slots(0);
    ASSERT_EQ(layout.Slots.size(), 32u);
    EXPECT_TRUE(layout.IsEllipsis(31));

    // Slots count from 0, so slot 31 stands for the 32nd part and everything after it: 40 - 31 = 9
    // links, [32] to [40].
    tally.ClickSlot(0, 31);
    auto* dropDown = tally.findChild<ShadingPartsPanelDropDown*>();
    ASSERT_NE(dropDown, nullptr);
    ASSERT_EQ(dropDown->LinkCount(), 9);
    EXPECT_EQ(dropDown->LinkText(0), "[32]");
    EXPECT_EQ(dropDown->LinkText(8), "[40]");
    // Link 8 is the last of the nine, part 40. Picking a single part also fits the view to it,
    // unlike the selection of a group.
    dropDown->ActivateLink(8);
    EXPECT_EQ(panel->SelectedKey(), PartsTree::ItemKey(0, 40));
    EXPECT_EQ(window.Targets, (EntityKeys{{0, 40}}));
    EXPECT_TRUE(window.Fitted);
}

// Matches are taken in tree order, and the search selects the part under the matching code, not
// the code. Pressing the button again continues after the current hit; once that runs out, the
// next press starts from the top.
TEST_F(ShadingPartsPanelTest, SearchFindsFirstThenSecondThenNotFoundThenFirstAgain)
{
    addCode(outlines, "Equipment", "AC", "FCU", "FCU-1").Add(part(0, 1));
    addCode(outlines, "Equipment", "AC", "FCU", "FCU-2").Add(part(0, 2));
    addCode(outlines, "Equipment", "B", "FCU", "FCU-2").Add(part(0, 3));
    outlines.Sort();
    panel->SetPartsOutlines(&outlines);
    panel->Search("FCU-2");
    EXPECT_EQ(panel->SelectedKey(), PartsTree::ItemKey(0, 2));
    panel->SearchButtonClicked();
    EXPECT_EQ(panel->SelectedKey(), PartsTree::ItemKey(0, 3));
    panel->SearchButtonClicked();
    ASSERT_EQ(host.MessageBox.Messages().size(), 1u);
    // This wording is for a search that had hits before the current position; a number with no hit
    // at all gets the shorter message below.
    EXPECT_EQ(host.MessageBox.Messages()[0].Text,
        "Equipment number the same to \"FCU-2\" was not found after current position.");
    EXPECT_EQ(host.MessageBox.Messages()[0].Caption, "Search of equipment number ");
    panel->SearchButtonClicked();
    EXPECT_EQ(panel->SelectedKey(), PartsTree::ItemKey(0, 2));
    panel->Search("NONE");
    EXPECT_EQ(host.MessageBox.Messages().back().Text, "Equipment number the same to \"NONE\" was not found.");
    panel->Search("");
    EXPECT_EQ(host.MessageBox.Messages().back().Text, "Please input equipment number.");
}

TEST_F(ShadingPartsPanelTest, SearchHistoryKeepsTheTenNewestAndIsStored)
{
    addCode(outlines, "Equipment", "AC", "FCU", "FCU-1").Add(part(0, 1));
    panel->SetPartsOutlines(&outlines);
    // None of these numbers exists, yet each is remembered: the history records what was searched
    // for, not what was found. After twelve searches K1 and K2 have dropped out.
    for (int i = 1; i <= 12; ++i)
        panel->Search(QStringLiteral("K%1").arg(i));
    panel->Search("K5"); // already present: stays where it is
    const QStringList history = panel->SearchHistory();
    ASSERT_EQ(history.size(), 10);
    EXPECT_EQ(history.front(), "K12");
    EXPECT_EQ(history.back(), "K3");
    panel->SetSplitRatio(0.25);
    // Writes the history and split ratio to the host's parameters, with Find0 as the newest entry
    // and Find9 as the oldest.
    panel->UpdateParameters();
    EXPECT_EQ(host.Parameters.GetString("ShadingPartsPanel.Find0"), "K12");
    EXPECT_EQ(host.Parameters.GetString("ShadingPartsPanel.Find9"), "K3");
    EXPECT_DOUBLE_EQ(host.Parameters.GetDouble("ShadingPartsPanel.SplitRatio", 0), 0.25);

    // A second panel on the same host stands in for a later session; it reads the stored values
    // when AcquireParameters is called.
    ShadingPartsPanel other(&window);
    other.AcquireParameters();
    EXPECT_EQ(other.SearchHistory(), history);
    EXPECT_DOUBLE_EQ(other.SplitRatio(), 0.25);
}

// The parts are added as 2/7, 0/3, 2/9 and sort by path to 0/3, 2/7, 2/9. The property request
// groups ids by reference, giving 0|3 and then 2|7,9.
TEST_F(ShadingPartsPanelTest, PropertyEditOnACodeSendsThePartsOfBothReferencesInOneList)
{
    PartsOutlineCode& code = addCode(outlines, "Equipment", "AC", "FCU", "FCU-1");
    code.Add(part(2, 7));
    code.Add(part(0, 3));
    code.Add(part(2, 9));
    outlines.Sort();
    panel->SetPartsOutlines(&outlines);
    ASSERT_TRUE(panel->SelectNode("Equipment\\Group1:AC\\Group2:FCU\\Code:FCU-1", true));
    // Parts in path order; references in the order the parts meet them.
    EXPECT_EQ(Commands("Doc.ShadingPartsOutlineSelectChanged.OnlyProperty").value(0),
        "Doc.ShadingPartsOutlineSelectChanged.OnlyProperty|0|3|2|7,9");
    PartsProperties properties;
    properties.Properties().push_back({"FlowRate", "FlowRate", "680", "Pset.FlowRate"});
    properties.Properties().push_back({"Note", "Note", "a", "Pset.Note"});
    panel->UpdatePartsOutlineProperties(properties);
    // Drops the commands caused by the selection, so that only those from the edit are counted.
    host.MainForm.Clear();
    // Changing the item's text raises the same signal as an edit by hand. The value contains the
    // command separator on purpose.
    panel->PropertyGrid()->item(0, 2)->setText("700|x");
    const QStringList changes = Commands("Cmd.Common.ParameterChange");
    ASSERT_EQ(changes.size(), 1);
    const auto parsed = ParseCommand(changes.front());
    // The edit sends two parallel lists, ids 3,7,9 and references 0,2,2, so position decides which
    // belong together. The property goes by its fourth field, not its key, and the value must come
    // back from parsing as one argument despite the bar in it.
    EXPECT_EQ(parsed.Arguments, (QStringList{"IDs", "3,7,9", "0,2,2", "Pset.FlowRate", "700|x"}));
    // Then the host is asked for the properties again.
    EXPECT_EQ(ParseCommand(host.MainForm.Last()).Name, "Doc.ShadingPartsOutlineSelectChanged.OnlyProperty");
}

// Zeta is delivered before Alpha and must stay first, so the grid must not sort its rows. Column 0
// is hidden, column 1 shows the name and column 2 the value.
TEST_F(ShadingPartsPanelTest, PropertiesKeepTheDeliveredOrderAndReadOnlyRowsCannotBeEdited)
{
    addCode(outlines, "Equipment", "AC", "FCU", "FCU-1").Add(part(0, 1));
    panel->SetPartsOutlines(&outlines);
    PartsProperties properties(true);
    properties.Properties().push_back({"Z", "Zeta", "1", "Z"});
    properties.Properties().push_back({"A", "Alpha", "2", "A"});
    panel->UpdatePartsOutlineProperties(properties);
    QTableWidget& grid = *panel->PropertyGrid();
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.item(0, 1)->text(), "Zeta");
    EXPECT_EQ(grid.item(1, 1)->text(), "Alpha");
    EXPECT_FALSE(grid.item(0, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grid.isColumnHidden(0));
}

// For a single part the label gives its place among the parts of its code, and the step buttons
// move through them. For a group it gives the total, the next button is hidden, and all its parts
// are highlighted without fitting the view.
TEST_F(ShadingPartsPanelTest, PartSelectionShowsItsPositionAndSteps)
{
    PartsOutlineCode& code = addCode(outlines, "Equipment", "AC", "FCU", "FCU-1");
    code.Add(part(0, 1, "2F"));
    code.Add(part(0, 2, "3F"));
    outlines.Sort();
    panel->SetPartsOutlines(&outlines);
    ASSERT_TRUE(panel->SelectNode(PartsTree::ItemKey(0, 1), true));
    EXPECT_EQ(panel->PositionLabel()->text(), "1 / 2");
    EXPECT_EQ(panel->GroupLabel()->text(), "AC    FCU");
    EXPECT_TRUE(panel->NextButton()->isVisible());
    EXPECT_EQ(ParseCommand(host.MainForm.Last()).Arguments, (QStringList{"0", "1"}));
    panel->SelectNextPart();
    EXPECT_EQ(panel->SelectedKey(), PartsTree::ItemKey(0, 2));
    EXPECT_EQ(panel->PositionLabel()->text(), "2 / 2");
    ASSERT_TRUE(panel->SelectNode("Equipment\\Group1:AC", true));
    EXPECT_EQ(panel->PositionLabel()->text(), "Total 2");
    EXPECT_FALSE(panel->NextButton()->isVisible());
    EXPECT_EQ(window.Targets, (EntityKeys{{0, 1}, {0, 2}}));
    EXPECT_FALSE(window.Fitted);
}

TEST_F(ShadingPartsPanelTest, ExpansionAndSelectionSurviveARebuild)
{
    addCode(outlines, "Equipment", "AC", "FCU", "FCU-1").Add(part(0, 1));
    addCode(outlines, "Equipment", "B", "FCU", "FCU-1").Add(part(0, 2));
    outlines.Sort();
    panel->SetPartsOutlines(&outlines);
    QTreeView& view = *panel->TreeView();
    view.expand(panel->Model()->Index(QStringLiteral("Equipment\\Group1:B")));
    ASSERT_TRUE(panel->SelectNode(PartsTree::ItemKey(0, 2), true));
    // Called while the old nodes are still there, so the open ones can be noted before the rebuild
    // replaces them.
    panel->UpdateExpand();
    panel->SetPartsOutlines(&outlines);
    // Indexes are looked up again by key, because one taken before the rebuild would no longer be
    // valid. AC must stay closed, which rules out a rebuild that simply opens everything.
    EXPECT_TRUE(view.isExpanded(panel->Model()->Index(QStringLiteral("Equipment\\Group1:B"))));
    EXPECT_FALSE(view.isExpanded(panel->Model()->Index(QStringLiteral("Equipment\\Group1:AC"))));
    EXPECT_EQ(panel->SelectedKey(), PartsTree::ItemKey(0, 2));
}

} // namespace

namespace {

class LinkWindow : public RecordingWindow
{
public:
    std::map<std::pair<uint32_t, uint32_t>, Tarnic::Drawing::HyperLinks> Links;
    std::optional<Tarnic::Drawing::HyperLinks> EntityHyperLinks(
        uint32_t externalID, uint32_t entityID) const override
    {
        // A part missing from the map yields no value, which is different from a part listed with
        // an empty set of links.
        const auto it = Links.find({externalID, entityID});
        return it == Links.end() ? std::nullopt : std::optional(it->second);
    }
};

// Only links shared by every selected part are listed, and a link counts as shared when both name
// and path agree. For parts 1 and 2 that leaves "sheet".
TEST(ShadingPartsPanelLinks, CommonLinksAndTheSettingCommandForTheDrawingsOwnParts)
{
    ScopedTestHost host;
    LinkWindow window;
    window.Settings.CategoryOrders = {QStringLiteral("Equipment")};
    const Tarnic::Drawing::HyperLink manual{"manual", "https://example.org/m"};
    const Tarnic::Drawing::HyperLink sheet{"sheet", "https://example.org/s"};
    window.Links[{0, 1}] = {manual, sheet};
    window.Links[{0, 2}] = {sheet, {"manual", "https://example.org/other"}};
    window.Links[{3, 4}] = {sheet};
    PartsOutlines outlines;
    PartsOutlineCode& code = addCode(outlines, "Equipment", "AC", "FCU", "FCU-1");
    code.Add(part(0, 1));
    code.Add(part(0, 2));
    addCode(outlines, "Equipment", "AC", "FCU", "FCU-2").Add(part(3, 4));
    addCode(outlines, "Equipment", "AC", "FCU", "FCU-3").Add(part(0, 5));
    outlines.Sort();
    ShadingPartsPanel panel(&window);
    panel.SetPartsOutlines(&outlines);

    // A link of the same name with another path is not shared.
    ASSERT_TRUE(panel.SelectNode("Equipment\\Group1:AC\\Group2:FCU\\Code:FCU-1", true));
    ASSERT_EQ(panel.LinkList()->topLevelItemCount(), 1);
    EXPECT_EQ(panel.LinkList()->topLevelItem(0)->text(0), "sheet");
    EXPECT_TRUE(panel.LinkSettingButton()->isEnabled());
    panel.SetHyperLinks();
    // Each part id is an argument of its own here, unlike the comma lists of the property
    // commands.
    EXPECT_EQ(host.MainForm.Last(), "Cmd.Common.HyperLink|0|1|2");
    // Parts of an external reference alone cannot get links; a part without links empties them.
    ASSERT_TRUE(panel.SelectNode("Equipment\\Group1:AC\\Group2:FCU\\Code:FCU-2", true));
    EXPECT_FALSE(panel.LinkSettingButton()->isEnabled());
    // The group also contains part 5, which has no links, so nothing is common to all. "sheet" is
    // missing from the list even though the other three parts have it.
    ASSERT_TRUE(panel.SelectNode("Equipment\\Group1:AC\\Group2:FCU", true));
    EXPECT_EQ(panel.LinkList()->topLevelItemCount(), 0);
}

TEST(ShadingPartsPanelSortDialog, PreselectsTheGroupOfThePartAndStoresTheNewOrder)
{
    ScopedTestHost host;
    RecordingWindow window;
    window.Settings.CategoryOrders = {QStringLiteral("Equipment")};
    PartsOutlines outlines;
    addCode(outlines, "Equipment", "A", "1", "C").Add(part(0, 1));
    addCode(outlines, "Equipment", "A", "2", "C").Add(part(0, 2));
    addCode(outlines, "Equipment", "B", "1", "C").Add(part(0, 3));
    addCode(outlines, "Equipment", "", "", "U").Add(part(0, 4));
    outlines.Sort();
    ShadingPartsPanel panel(&window);
    panel.SetPartsOutlines(&outlines);
    // The selection is a part, but the dialog shows only first and second groups, so it must start
    // on the second group that holds the part.
    ASSERT_TRUE(panel.SelectNode(PartsTree::ItemKey(0, 2), false));

    ShadingPartsPanelCategorySortDialog dialog(*panel.Model(), panel.SelectedKey(), &panel);
    QTreeWidget& tree = *dialog.Tree();
    // The unset collection and the codes stay out; counts are cut off.
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "A");
    EXPECT_EQ(dialog.SelectedKey(), "Equipment\\Group1:A\\Group2:2");
    // Acts on the preselected group 2 and puts it above group 1. The next move needs B to be made
    // current first.
    dialog.MoveUp();
    tree.setCurrentItem(tree.topLevelItem(1));
    dialog.MoveUp();
    // The list goes depth first: each first group is followed at once by its own second groups, so
    // moving B also brings B's group 1 ahead of A.
    EXPECT_EQ(dialog.CustomOrderKeyList(),
        (QStringList{"Equipment\\Group1:B", "Equipment\\Group1:B\\Group2:1", "Equipment\\Group1:A",
            "Equipment\\Group1:A\\Group2:2", "Equipment\\Group1:A\\Group2:1"}));
    // The dialog gets its default order from this callback, which builds a new model with an empty
    // custom order. The lambda captures by reference, so the outlines and window must still exist
    // when Reset runs.
    dialog.ResetTree = [&] {
        auto fresh = std::make_unique<PartsTreeModel>();
        fresh->Rebuild(&outlines, window.Settings.CategoryOrders, {});
        return fresh;
    };
    // The answer has to be set before Reset, which asks for confirmation while it runs.
    host.MessageBox.Answer(Tarnic::Forms::DialogResult::Yes);
    dialog.Reset();
    EXPECT_EQ(host.MessageBox.Messages().back().Text, "Reset the sort.\nAre you sure ?");
    EXPECT_EQ(host.MessageBox.Messages().back().Caption, "Sort reset");
    EXPECT_EQ(dialog.CustomOrderKeyList().front(), "Equipment\\Group1:A");
    EXPECT_EQ(dialog.SelectedKey(), "Equipment\\Group1:B"); // kept by key

    // The panel's tree takes a stored order.
    window.Settings.CustomOrderKeyList = {"Equipment\\Group1:B", "Equipment\\Group1:A"};
    panel.SetPartsOutlines(&outlines);
    // The unset collection is not named in the stored order and stays at the end; its absence from
    // the list does not cause a fallback.
    EXPECT_EQ(topTexts(panel.Model()->Tree()), (QStringList{"B (1)", "A (2)", "Unset (1)"}));
}

} // namespace

namespace {

TEST_F(ShadingPartsPanelTest, UpdateAsksTheHostAndKeepsTheSelectionAndExpandAllOpensEveryGroup)
{
    addCode(outlines, "Equipment", "AC", "FCU", "FCU-1").Add(part(0, 1));
    addCode(outlines, "Ducts", "SA", "600x400", "RD").Add(part(0, 2));
    outlines.Sort();
    panel->SetPartsOutlines(&outlines);
    ASSERT_TRUE(panel->SelectNode(PartsTree::ItemKey(0, 2), true));
    host.MainForm.Clear();
    // Selecting the part has already filled the targets, so they are emptied to make any highlight
    // during the update show up.
    window.Targets.clear();
    panel->UpdateButtonClicked();
    EXPECT_TRUE(host.MainForm.Commands().contains("Doc.ShadingPartsOutlineUpdate"));
    EXPECT_EQ(panel->SelectedKey(), PartsTree::ItemKey(0, 2));
    EXPECT_TRUE(window.Targets.empty()); // reselected without highlighting
    EXPECT_EQ(window.Settings.SelectedNodeKey, PartsTree::ItemKey(0, 2));

    // The button is found by its object name; renaming it makes findChild return null and the
    // click fail.
    panel->findChild<QToolButton*>("buttonCollapseAll")->click();
    EXPECT_FALSE(panel->TreeView()->isExpanded(panel->Model()->Index(QStringLiteral("Ducts\\Group1:SA"))));
    panel->findChild<QToolButton*>("buttonExpandAll")->click();
    // The code level is checked, so expanding must reach below the two group levels.
    EXPECT_TRUE(panel->TreeView()->isExpanded(
        panel->Model()->Index(QStringLiteral("Equipment\\Group1:AC\\Group2:FCU\\Code:FCU-1"))));
}

} // namespace

namespace {

// Calls the move rule directly, so no mouse events have to be simulated. The last flag chooses
// whether the item lands after the target or before it.
void dropOn(QTreeWidget& tree, QTreeWidgetItem* dragged, QTreeWidgetItem* target, bool below)
{
    ShadingPartsPanelCategorySortDialog::MoveAmongSiblings(tree, dragged, target, below);
}

TEST(ShadingPartsPanelSortDialog, DragsMoveNodesOnlyAmongTheirSiblings)
{
    ScopedTestHost host;
    RecordingWindow window;
    window.Settings.CategoryOrders = {QStringLiteral("Equipment")};
    PartsOutlines outlines;
    addCode(outlines, "Equipment", "A", "1", "C").Add(part(0, 1));
    addCode(outlines, "Equipment", "A", "2", "C").Add(part(0, 2));
    addCode(outlines, "Equipment", "B", "1", "C").Add(part(0, 3));
    outlines.Sort();
    // The dialog needs only a built model; with an empty key and no parent it can be tested
    // without a panel.
    PartsTreeModel model;
    model.Rebuild(&outlines, window.Settings.CategoryOrders, {});
    ShadingPartsPanelCategorySortDialog dialog(model, QString(), nullptr);
    dialog.show();
    QTreeWidget& tree = *dialog.Tree();
    tree.expandAll();
    QTreeWidgetItem* a = tree.topLevelItem(0);
    QTreeWidgetItem* b = tree.topLevelItem(1);
    // A second group dropped onto another first group stays where it was.
    dropOn(tree, a->child(0), b, false);
    EXPECT_EQ(a->childCount(), 2);
    EXPECT_EQ(b->childCount(), 1);
    // Dropping "1" below "2" reverses the pair, so "2" becomes the first child.
    dropOn(tree, a->child(0), a->child(1), true);
    EXPECT_EQ(a->child(0)->text(0), "2");
    // The same rule applies at the top level: dropped before A, B becomes the first item.
    dropOn(tree, b, a, false);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "B");
}

} // namespace
