/*
 * Checks the rules that keep a list of scenes grouped by tab: naming, placement, reordering of
 * tabs, lookup, deep copy and the mapping of layer IDs. Most tests build a list with a given tab
 * order, fill it from "title@tab" strings, make one or more calls and compare the whole list in
 * the same notation, so a scene that moved, vanished or changed tab shows up in one comparison.
 * The tab order and the list work as a pair: reordering, renaming or removing a tab through the
 * order also changes the scenes. The last two tests do without this notation and check layer names
 * and IDs, kept apart per model.
 */
#include "SceneFixtures.h"

#include "host/NameToIdConverter.h"

#include <gtest/gtest.h>

using namespace Tarnic::Shading;
using namespace SceneFixtures;

namespace {

// Turns literals into the list type that Layout() and ToArray() are compared with, so an expected
// result can be written as a braced list.
QStringList L(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* item : items)
        out << QString::fromUtf8(item);
    return out;
}

TEST(SceneIdentity, BlankTabNameReportsTab)
{
    // Null, empty and blank-only names all fall back to "Tab". In the last row only the outer
    // blanks go, and the one inside "Floor 2" stays.
    const struct
    {
        QString set;
        QString expected;
    } cases[] = {
        {QString(), "Tab"},
        {"", "Tab"},
        {"   ", "Tab"},
        {" \t ", "Tab"},
        {"  Floor 2 ", "Floor 2"},
    };
    for (const auto& c : cases) {
        Scene scene;
        // Starts from another name, so that "Tab" has to come from the second call and not from
        // the state of a new scene.
        scene.SetTabName("Other");
        scene.SetTabName(c.set);
        EXPECT_EQ(scene.TabName(), c.expected) << qPrintable(c.set);
    }
}

TEST(SceneIdentity, NullGuidGivesFreshGuidAtOnce)
{
    Scene scene;
    const QString before = scene.Guid();
    // 36 characters are 32 hex digits and 4 hyphens, the form without braces.
    EXPECT_EQ(before.size(), 36);
    EXPECT_EQ(before, before.toLower());
    scene.SetGuid(QString());
    EXPECT_EQ(scene.Guid().size(), 36);
    EXPECT_NE(scene.Guid(), before);
}

// The number is shared by the tabs: with 1 in A and 3 in B the gap 2 is offered. Fill adds to what
// is there, so once 2 is taken as well the next free number is 4.
TEST(ScenesNaming, GetNewNameTakesFirstFreeNumberAcrossTabs)
{
    auto scenes = MakeScenes({"A", "B"});
    EXPECT_EQ(scenes->GetNewName(), "Scene 1");
    Fill(*scenes, {"Scene 1@A", "Scene 3@B"});
    EXPECT_EQ(scenes->GetNewName(), "Scene 2");
    Fill(*scenes, {"Scene 2@B"});
    EXPECT_EQ(scenes->GetNewName(), "Scene 4");
    Fill(*scenes, {"scene 4@A"}); // exact comparison: other letter case does not count
    EXPECT_EQ(scenes->GetNewName(), "Scene 4");
}

TEST(ScenesNaming, NumberedTabNames)
{
    auto scenes = MakeScenes({"Tab", "Tab(2)"});
    TabOrderInfo& order = scenes->TabOrder();
    EXPECT_EQ(order.GetNumberedTabName("Floor"), "Floor");
    // "Tab" and "Tab(2)" both exist, so counting goes on to 3. "Floor" above is free and comes
    // back without a number.
    EXPECT_EQ(order.GetNumberedTabName("Tab"), "Tab(3)");
    // Takes the remaining numbers up to and including MaxTabNumber. With none left, the answer is
    // an empty string and not a number beyond the limit.
    for (int n = 3; n <= TabOrderInfo::MaxTabNumber; ++n)
        order.Add(QStringLiteral("Tab(%1)").arg(n));
    EXPECT_TRUE(order.GetNumberedTabName("Tab").isEmpty());
}

TEST(ScenesByTab, AddByTabPlacement)
{
    struct Case
    {
        const char* title;
        // The arrays behind these lists live as long as the local table they are initialised in. A
        // Case copied out of it would not keep them alive.
        std::initializer_list<const char*> order;
        std::initializer_list<const char*> before;
        const char* added;
        bool result;
        std::initializer_list<const char*> after;
    };
    // A new scene goes behind the last scene of its own tab, or else behind the nearest earlier
    // tab that has scenes, or else to the front. "Earlier" means the tab order and not the
    // alphabet: with order C, B the scene b follows c2.
    const Case cases[] = {
        {"no scene of B or earlier: front", {"A", "B", "C"}, {"c1@C"}, "b@B", true, {"b@B", "c1@C"}},
        {"after the nearest earlier tab", {"C", "B"}, {"c1@C", "c2@C"}, "b@B", true, {"c1@C", "c2@C", "b@B"}},
        {"after the last of its own tab", {"A", "B"}, {"a1@A", "b1@B", "b2@B"}, "b3@B", true,
            {"a1@A", "b1@B", "b2@B", "b3@B"}},
        {"before later tabs", {"A", "B", "C"}, {"a1@A", "c1@C"}, "b@B", true, {"a1@A", "b@B", "c1@C"}},
        {"unknown tab refused", {"A"}, {"a1@A"}, "x@X", false, {"a1@A"}},
        {"empty list", {"A"}, {}, "a@A", true, {"a@A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto scenes = MakeScenes(c.order);
        Fill(*scenes, c.before);
        // The '@' separates title from tab, so neither may contain one.
        const QStringList added = QString::fromUtf8(c.added).split('@');
        EXPECT_EQ(scenes->AddByTab(MakeScene(added[0], added[1])), c.result);
        // Compared for the refused row too, where the list must be as it was.
        EXPECT_EQ(Layout(*scenes), L(c.after));
    }
}

// The index is relative to the tab: 1 in B means list position 2, because a1 lies ahead. Values
// outside the tab are clamped, so 5 ends up behind b2 and -3 before b1, without crossing into A or
// C.
TEST(ScenesByTab, InsertByTabCountsWithinTheTab)
{
    const struct
    {
        int index;
        std::initializer_list<const char*> after;
    } cases[] = {
        {0, {"a1@A", "s@B", "b1@B", "b2@B", "c1@C"}},
        {1, {"a1@A", "b1@B", "s@B", "b2@B", "c1@C"}},
        {2, {"a1@A", "b1@B", "b2@B", "s@B", "c1@C"}},
        {5, {"a1@A", "b1@B", "b2@B", "s@B", "c1@C"}},
        {-3, {"a1@A", "s@B", "b1@B", "b2@B", "c1@C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        auto scenes = MakeScenes({"A", "B", "C"});
        Fill(*scenes, {"a1@A", "b1@B", "b2@B", "c1@C"});
        EXPECT_TRUE(scenes->InsertByTab(c.index, MakeScene("s", "B")));
        EXPECT_EQ(Layout(*scenes), L(c.after));
    }
}

TEST(ScenesByTab, InsertByTabIntoEmptyTabAndUnknownTab)
{
    auto scenes = MakeScenes({"A", "B", "C"});
    Fill(*scenes, {"a1@A", "c1@C"});
    // B has no scenes, so index 3 has nothing to count, and the tab order alone puts b between A
    // and C.
    EXPECT_TRUE(scenes->InsertByTab(3, MakeScene("b", "B")));
    EXPECT_FALSE(scenes->InsertByTab(0, MakeScene("x", "X")));
    EXPECT_EQ(Layout(*scenes), L({"a1@A", "b@B", "c1@C"}));
}

TEST(ScenesByTab, AddRangeIsRefusedAsAWholeForAnUnknownTab)
{
    auto scenes = MakeScenes({"A", "B"});
    // The valid scene comes first on purpose: adding one by one until the first failure would
    // leave a count of 1.
    EXPECT_FALSE(scenes->AddRangeByTab({MakeScene("a", "A"), MakeScene("x", "X")}));
    EXPECT_EQ(scenes->Count(), 0);
    EXPECT_TRUE(scenes->AddRangeByTab({MakeScene("b", "B"), MakeScene("a", "A")}));
    // The scenes were passed as b, a. Each is placed by its tab, so the list still follows the tab
    // order.
    EXPECT_EQ(Layout(*scenes), L({"a@A", "b@B"}));
}

TEST(ScenesByTab, IndexOfAndReplaceByTab)
{
    auto scenes = MakeScenes({"A", "B"});
    Fill(*scenes, {"a1@A", "b1@B", "b2@B", "b3@B"});
    // Keeps a hold on b2, which is needed again after it has left the list.
    const auto b2 = (*scenes)[2];
    // List position 2 is position 1 within B, as a1 is not counted.
    EXPECT_EQ(scenes->IndexOfByTab(b2.get()), 1);
    EXPECT_EQ(scenes->IndexOfByTab(MakeScene("x", "B").get()), -1);

    // The new scene comes from elsewhere in the list and takes the old one's place and tab.
    const auto a1 = (*scenes)[0];
    EXPECT_TRUE(scenes->ReplaceByTab(b2, a1));
    // a1 is moved and not duplicated: its old place closes up and the list shrinks from four
    // scenes to three.
    EXPECT_EQ(Layout(*scenes), L({"b1@B", "a1@B", "b3@B"}));
    // b2 was replaced above, so there is no longer a place to put y.
    EXPECT_FALSE(scenes->ReplaceByTab(b2, MakeScene("y", "B")));
}

TEST(TabOrder, SwapRegroupsKeepingInnerOrder)
{
    auto scenes = MakeScenes({"A", "B", "C"});
    Fill(*scenes, {"a1@A", "a2@A", "b1@B", "b2@B", "c1@C"});
    EXPECT_TRUE(scenes->TabOrder().Swap("A", "B"));
    EXPECT_EQ(scenes->TabOrder().ToArray(), L({"B", "A", "C"}));
    // The groups change places as blocks, while a1 stays before a2 and b1 before b2.
    EXPECT_EQ(Layout(*scenes), L({"b1@B", "b2@B", "a1@A", "a2@A", "c1@C"}));
    EXPECT_FALSE(scenes->TabOrder().Swap("A", "X"));
}

TEST(TabOrder, SwapKeepsScenesOfATabMissingFromTheOrder)
{
    auto scenes = MakeScenes({"A", "B"});
    Fill(*scenes, {"a@A", "x@A", "b@B"});
    (*scenes)[1]->SetTabName("X"); // a tab the order does not know
    // Regrouping by the known tabs alone would lose x. It has to survive, behind the scenes whose
    // tabs are in the order.
    EXPECT_TRUE(scenes->TabOrder().Swap("A", "B"));
    EXPECT_EQ(Layout(*scenes), L({"b@B", "a@A", "x@X"}));
}

TEST(TabOrder, MovePrevAndNextStopAtTheEnds)
{
    auto scenes = MakeScenes({"A", "B", "C"});
    // B stays empty, so moving A past it changes the order but not the list. Only moving C before
    // A swaps the two scenes.
    Fill(*scenes, {"a@A", "c@C"});
    TabOrderInfo& order = scenes->TabOrder();
    EXPECT_FALSE(order.MovePrev("A"));
    EXPECT_FALSE(order.MoveNext("C"));
    EXPECT_TRUE(order.MoveNext("A"));
    EXPECT_EQ(order.ToArray(), L({"B", "A", "C"}));
    EXPECT_TRUE(order.MovePrev("C"));
    EXPECT_EQ(order.ToArray(), L({"B", "C", "A"}));
    EXPECT_EQ(Layout(*scenes), L({"c@C", "a@A"}));
}

TEST(TabOrder, AddAndInsertTrimAndRefuse)
{
    auto scenes = MakeScenes({"A"});
    TabOrderInfo& order = scenes->TabOrder();
    EXPECT_FALSE(order.Add("  "));
    // Names are trimmed before the duplicate check, so this is the existing "A".
    EXPECT_FALSE(order.Add(" A "));
    EXPECT_TRUE(order.Add(" B "));
    EXPECT_FALSE(order.Insert(0, ""));
    // Positions are clamped: 99 appends behind A and B, and -4 below puts D at the front.
    EXPECT_TRUE(order.Insert(99, "C"));
    EXPECT_TRUE(order.Insert(-4, "D"));
    EXPECT_EQ(order.ToArray(), L({"D", "A", "B", "C"}));
}

TEST(TabOrder, Replace)
{
    const struct
    {
        const char* title;
        const char* from;
        const char* to;
        bool result;
        std::initializer_list<const char*> order;
        std::initializer_list<const char*> layout;
    } cases[] = {
        {"same name with a trailing blank", "A", "A ", true, {"A", "B"}, {"a@A", "b@B"}},
        {"to another existing name", "A", "B", false, {"A", "B"}, {"a@A", "b@B"}},
        {"old name missing", "X", "Y", false, {"A", "B"}, {"a@A", "b@B"}},
        {"to a blank name", "A", "  ", false, {"A", "B"}, {"a@A", "b@B"}},
        {"rename moves the scenes", "A", " New ", true, {"New", "B"}, {"a@New", "b@B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto scenes = MakeScenes({"A", "B"});
        Fill(*scenes, {"a@A", "b@B"});
        EXPECT_EQ(scenes->TabOrder().Replace(c.from, c.to), c.result);
        EXPECT_EQ(scenes->TabOrder().ToArray(), L(c.order));
        EXPECT_EQ(Layout(*scenes), L(c.layout));
        // The save mark is expected only after a real rename. "A " succeeds but trims to the old
        // name, so nothing needs saving; " New " marks a, while b in the other tab stays unmarked.
        EXPECT_EQ((*scenes)[0]->NeedSaveByViewer, c.result && QString(c.from) != QString(c.to).trimmed());
        EXPECT_FALSE((*scenes)[1]->NeedSaveByViewer);
    }
}

TEST(TabOrder, RemoveTakesFilteredOutScenesToo)
{
    auto scenes = MakeScenes({"A", "B"});
    Fill(*scenes, {"a1@A", "a2@A", "b@B"});
    (*scenes)[1]->TopicStatus = "Closed";
    auto& status = scenes->FilterSetting().TopicStatus;
    status.Active = true;
    status.InactiveItems = SceneFilterItem::State::Indeterminate;
    status.SetInactiveSet(Tarnic::Tools::StringCollection({"Closed"}));
    // Makes sure that a2 really is hidden, since otherwise the removal below would prove nothing
    // about filtered-out scenes.
    ASSERT_EQ(scenes->Filter().size(), 2u);

    EXPECT_TRUE(scenes->TabOrder().Remove("A"));
    EXPECT_EQ(Layout(*scenes), L({"b@B"}));
    EXPECT_EQ(scenes->TabOrder().ToArray(), L({"B"}));
    EXPECT_FALSE(scenes->TabOrder().Remove(" "));
}

TEST(TabOrder, ClearEmptiesOrderAndScenes)
{
    auto scenes = MakeScenes({"A", "B"});
    Fill(*scenes, {"a@A", "b@B"});
    // Set to something other than 0, so that the reset by Clear can be seen.
    scenes->TabOrder().SelectedIndex = 1;
    scenes->TabOrder().Clear();
    EXPECT_EQ(scenes->TabOrder().Count(), 0);
    EXPECT_EQ(scenes->Count(), 0);
    EXPECT_EQ(scenes->TabOrder().SelectedIndex, 0);
}

TEST(ScenesLookup, FindIgnoresGuidCaseButNotTab)
{
    auto scenes = MakeScenes({"A", "B"});
    Fill(*scenes, {"a@A", "b@B"});
    const QString guid = "0f8fad5b-d9cb-469f-a165-70867728950e";
    (*scenes)[0]->SetGuid(guid);
    (*scenes)[1]->SetGuid(guid); // the same GUID may exist once in each tab
    // Both scenes share the GUID, so the tab decides which one is found. The tab must match in
    // letter case, and a null GUID or tab finds nothing.
    EXPECT_EQ(scenes->Find(guid.toUpper(), "A"), (*scenes)[0]);
    EXPECT_EQ(scenes->Find(guid, "B"), (*scenes)[1]);
    EXPECT_EQ(scenes->Find(guid, "b"), nullptr);
    EXPECT_EQ(scenes->Find(QString(), "A"), nullptr);
    EXPECT_EQ(scenes->Find(guid, QString()), nullptr);
}

TEST(ScenesLookup, FindByMarkupLayerIdentity)
{
    auto scenes = MakeScenes({"A"});
    Fill(*scenes, {"a@A", "b@A"});
    (*scenes)[1]->Viewpoints.Add(SceneViewpoint());
    // A start value that neither call returns, so both the hit (1) and the miss (-1) must have
    // been written by Find.
    int index = 7;
    // The added viewpoint is at index 1, as the scene already had one at 0.
    EXPECT_EQ(scenes->Find((*scenes)[1]->Viewpoints[1].MarkupItems.get(), index), (*scenes)[1]);
    EXPECT_EQ(index, 1);
    // An equal but other layer is not the one shown.
    const auto equal = (*scenes)[1]->Viewpoints[1].MarkupItems->Clone();
    EXPECT_EQ(scenes->Find(equal.get(), index), nullptr);
    EXPECT_EQ(index, -1);
}

TEST(ScenesLookup, TabNamesStatusesAndCounts)
{
    auto scenes = MakeScenes({"A", "B"});
    Fill(*scenes, {"a1@A", "a2@A", "b@B"});
    (*scenes)[0]->TopicStatus = "Open";
    (*scenes)[2]->TopicStatus = "Open";
    EXPECT_EQ(scenes->GetTabNames(), L({"A", "B"}));
    // "Open" occurs twice but is listed once, and the unset status of a2 counts as a value of its
    // own.
    EXPECT_EQ(scenes->GetAllTopicStatus(), QStringList({"Open", QString()}));
    EXPECT_EQ(scenes->GetCountInTab("A"), 2);
    EXPECT_EQ(scenes->GetCountInTab(""), 0);
    EXPECT_FALSE(scenes->IsNeedSaveByViewer());
    (*scenes)[2]->NeedSaveByViewer = true;
    EXPECT_TRUE(scenes->IsNeedSaveByViewer());
}

TEST(ScenesCopy, CopyIsDeepAndBindsTheTabOrderToTheCopy)
{
    auto source = MakeScenes({"A", "B"});
    Fill(*source, {"a@A", "b@B"});
    source->FilterSetting().TopicStatus.InactiveItems = SceneFilterItem::State::All;
    auto copy = source->Clone();
    // Stops here on a wrong count, because the lines below index into the copy.
    ASSERT_EQ(copy->Count(), 2);
    EXPECT_NE((*copy)[0], (*source)[0]);
    EXPECT_TRUE((*copy)[0]->Equals(*(*source)[0]));
    // The filter state set on the source is not carried over to the copy.
    EXPECT_EQ(copy->FilterSetting().TopicStatus.InactiveItems, SceneFilterItem::State::None);

    // If the copied order were still tied to the source list, this would take a out of the source
    // instead.
    copy->TabOrder().Remove("A");
    EXPECT_EQ(Layout(*copy), L({"b@B"}));
    EXPECT_EQ(Layout(*source), L({"a@A", "b@B"}));
    EXPECT_EQ(source->TabOrder().ToArray(), L({"A", "B"}));
}

TEST(ScenesOrder, SortByDateIsAscending)
{
    auto scenes = MakeScenes({"Tab"});
    Fill(*scenes, {"late@Tab", "early@Tab", "mid@Tab"});
    const QDateTime base(QDate(2024, 5, 1), QTime(9, 0));
    (*scenes)[0]->SetDate(base.addDays(2));
    (*scenes)[1]->SetDate(base);
    (*scenes)[2]->SetDate(base.addDays(1));
    scenes->SortByDate();
    EXPECT_EQ(Layout(*scenes), L({"early@Tab", "mid@Tab", "late@Tab"}));
}

// Both scenes have the same title and differ only in their tab, so the unknown tab X is what
// causes the refusal.
TEST(ScenesFlags, AddByTabForInterferenceMarksOnlyOnSuccess)
{
    auto scenes = MakeScenes({"A"});
    auto good = MakeScene("clash", "A");
    auto bad = MakeScene("clash", "X");
    EXPECT_TRUE(scenes->AddByTabForInterference(good));
    EXPECT_FALSE(scenes->AddByTabForInterference(bad));
    EXPECT_TRUE(good->IsAddByInterference);
    EXPECT_FALSE(bad->IsAddByInterference);
}

} // namespace

namespace {

using Tarnic::Drawing::NameToIdConverterDictionary;

// Key 0 holds the drawing's own layers, the other keys those of further models. ID 5 is used on
// purpose in both 0 (Duct) and 3 (Slab), to catch code that mixes up the models.
NameToIdConverterDictionary DrawingConverters()
{
    NameToIdConverterDictionary converters;
    auto& own = converters.GetOrAdd(0);
    own.Add("Duct", 5);
    own.Add("Pipe", 7);
    own.Add("Equipment", 9);
    own.Add("Wall", 12);
    converters.GetOrAdd(3).Add("Slab", 5);
    converters.GetOrAdd(3).Add("Column", 6);
    converters.GetOrAdd(8).Add("Roof", 1);
    return converters;
}

TEST(ScenesLayers, ConvertersReduceToTheLayersInUse)
{
    auto scenes = MakeScenes({"A"});
    Fill(*scenes, {"a@A", "b@A"});
    (*scenes)[0]->DefaultViewpoint().LayerOpacities.emplace().Set(5, 50);
    Tarnic::Shading::SceneViewpoint second;
    // An opacity of 0 still counts as use, so "Equipment" must be kept.
    second.LayerOpacities.emplace().Set(9, 0);
    second.ExternalLayerOpacities.emplace().GetOrAdd(3).Set(6, 20);
    (*scenes)[1]->Viewpoints.Add(second);

    // Use is gathered over the viewpoints of both scenes: 5 from the first and 9 from the second
    // keep Duct and Equipment, while Pipe and Wall drop out.
    const auto reduced = scenes->ReduceConverters(DrawingConverters());
    ASSERT_EQ(reduced.Count(), 2); // model 8 has no layer in use and is dropped
    const auto& own = *reduced.Find(0);
    ASSERT_EQ(own.Count(), 2);
    EXPECT_EQ(own.Find("Duct"), 5u);
    EXPECT_EQ(own.Find("Equipment"), 9u);
    EXPECT_EQ(reduced.Find(3)->Count(), 1);
    EXPECT_EQ(reduced.Find(3)->Find("Column"), 6u); // layer 5 of model 3 is not the drawing's 5
}

TEST(ScenesLayers, LoadedIDsFollowLayerNames)
{
    auto scenes = MakeScenes({"A"});
    Fill(*scenes, {"a@A"});
    // A reference into the scene, so the checks at the end see what ReplaceLayerIDs changed.
    auto& vp = (*scenes)[0]->DefaultViewpoint();
    vp.LayerOpacities.emplace().Set(5, 50);
    vp.LayerOpacities->Set(12, 30);
    vp.LayerOpacities->Set(40, 10); // no name in the file: stays
    vp.ExternalLayerOpacities.emplace().GetOrAdd(3).Set(6, 20);

    NameToIdConverterDictionary current;
    current.GetOrAdd(0).Add("Duct", 105);
    current.GetOrAdd(0).Add("Wall", 112);
    current.GetOrAdd(3).Add("Column", 60);
    // Each ID is looked up as a name in the first set, and that name gives the ID in the second: 5
    // is Duct and becomes 105, 12 is Wall and becomes 112, and 6 in model 3 is Column and becomes
    // 60. The opacities move along unchanged.
    scenes->ReplaceLayerIDs(DrawingConverters(), current);

    EXPECT_EQ(vp.LayerOpacities->Values(), (Tarnic::Drawing::Opacities::Map{{105, 50}, {112, 30}, {40, 10}}));
    EXPECT_EQ(
        vp.ExternalLayerOpacities->FindOpacities(3)->Values(), (Tarnic::Drawing::Opacities::Map{{60, 20}}));
}

} // namespace
