/*
 * Checks which scenes a SceneFilterSetting lets through and how FilteredScenesCollection keeps
 * scenes apart by tab. The filters store what is unchecked: a status or type in an inactive set is
 * hidden, the rest is shown. StatusScenes builds six scenes, s0 to s5, and Names reduces a result
 * to its names, so that the expected lists can be written out. The collection tests compare the
 * order within a tab and cover renaming, removing and swapping in cloned scenes.
 */
#include "SceneFixtures.h"

#include "scenes/FilteredScenesCollection.h"
#include "scenes/SceneFilter.h"

#include <gtest/gtest.h>

using namespace Tarnic::Shading;
using namespace SceneFixtures;
using State = SceneFilterItem::State;
using TopicTypes = SceneComment::TopicTypes;
using Tarnic::Tools::StringCollection;

namespace {

// Scenes named after their status; types cycle through the four values.
Scenes::SceneList StatusScenes()
{
    Scenes::SceneList list;
    // The empty, the blank and the null text, s2 to s4, all count as having no status.
    const QString statuses[] = {"Open", "Closed", "", "  ", QString(), "New text"};
    int i = 0;
    for (const QString& status : statuses) {
        auto scene = MakeScene(QStringLiteral("s%1").arg(i));
        scene->TopicStatus = status;
        // Six scenes over four types: s4 gets the type of s0, and s5 that of s1.
        scene->TopicType = SceneComment::AllTopicTypes[i % 4];
        list.push_back(scene);
        ++i;
    }
    return list;
}

QStringList Names(const Scenes::SceneList& list)
{
    QStringList out;
    for (const auto& scene : list)
        out << scene->Name;
    return out;
}

TEST(SceneFilter, StatusFilterStates)
{
    // InactiveItems decides first: None shows every scene and All hides every scene, whatever the
    // set and the blank rule say. Only Indeterminate consults them.
    const struct
    {
        const char* title;
        State state;
        // Statuses to hide, compared with case: "open" does not hide s0, whose status is "Open".
        std::optional<StringCollection> set;
        // Hides the scenes without a status. With no set given, s2, s3 and s4 go and s0, s1 and s5
        // remain.
        bool space;
        QStringList shown;
    } cases[] = {
        {"none shows all", State::None, StringCollection({"Open"}), true,
            {"s0", "s1", "s2", "s3", "s4", "s5"}},
        {"all unchecked shows nothing", State::All, std::nullopt, false, {}},
        {"only Empty unchecked", State::Indeterminate, std::nullopt, true, {"s0", "s1", "s5"}},
        {"listed texts only", State::Indeterminate, StringCollection({"Open", "Closed"}), false,
            {"s2", "s3", "s4", "s5"}},
        {"texts compare exactly", State::Indeterminate, StringCollection({"open"}), false,
            {"s0", "s1", "s2", "s3", "s4", "s5"}},
    };
    const auto scenes = StatusScenes();
    for (const auto& c : cases) {
        SceneFilterSetting setting;
        setting.TopicStatus.Active = true;
        setting.TopicStatus.InactiveItems = c.state;
        setting.TopicStatus.SetInactiveSet(c.set);
        setting.TopicStatus.SetInactiveSpace(c.space);
        EXPECT_EQ(Names(setting.Filter(scenes)), c.shown) << c.title;
    }
}

TEST(SceneFilter, TypeFilterAndActiveFlags)
{
    const auto scenes = StatusScenes();
    SceneFilterSetting setting;
    setting.TopicType.InactiveItems = State::Indeterminate;
    setting.TopicType.InactiveTypeSet
        = SceneFilterBCFStatusItem::TopicTypeSet{TopicTypes::Unknown, TopicTypes::Info};
    // Would hide every scene, but has no effect until Active is set further down.
    setting.TopicStatus.InactiveItems = State::All;
    // Neither filter is active: every scene shows whatever the sets say.
    EXPECT_EQ(Names(setting.Filter(scenes)).size(), 6);

    setting.TopicType.Active = true;
    // The two unchecked types belong to s0, s3 and s4, so those disappear.
    EXPECT_EQ(Names(setting.Filter(scenes)), QStringList({"s1", "s2", "s5"}));
    setting.TopicStatus.Active = true;
    // A scene has to pass both active filters, and the status filter now hides them all.
    EXPECT_TRUE(setting.Filter(scenes).empty());
    setting.ResetAllActive();
    EXPECT_FALSE(setting.TopicStatus.Active || setting.TopicType.Active);
}

TEST(SceneFilter, TypeItemHasNoStatusSetOrBlankRule)
{
    SceneFilterBCFStatusItem item;
    // The type item ignores both setters; its getters keep answering null and false. Its choice is
    // held in InactiveTypeSet instead.
    item.SetInactiveSet(StringCollection({"Open"}));
    item.SetInactiveSpace(true);
    EXPECT_EQ(item.InactiveSet(), nullptr);
    EXPECT_FALSE(item.InactiveSpace());
}

TEST(SceneFilter, CopyCarriesTheSets)
{
    SceneFilterSetting source;
    source.TopicStatus.SetInactiveSet(StringCollection({"Open"}));
    source.TopicType.InactiveTypeSet = SceneFilterBCFStatusItem::TopicTypeSet{TopicTypes::Error};
    SceneFilterSetting copy;
    copy.Copy(source);
    // Cleared after the copy, to show that the copy has a set of its own. The ASSERT below guards
    // the dereference that follows it.
    source.TopicStatus.SetInactiveSet(std::nullopt);
    ASSERT_NE(copy.TopicStatus.InactiveSet(), nullptr);
    EXPECT_TRUE(copy.TopicStatus.InactiveSet()->Contains("Open"));
    EXPECT_EQ(copy.TopicType.InactiveTypeSet->count(TopicTypes::Error), 1u);
}

TEST(FilteredScenes, ListsPerTab)
{
    FilteredScenesCollection filtered;
    auto a1 = MakeScene("a1", "A");
    auto a2 = MakeScene("a2", "A");
    auto b1 = MakeScene("b1", "B");
    // Scenes are sorted into their tabs and keep their relative order: A gets a1, a2 although b1
    // stands between them.
    filtered.AddRangeByTab({a1, b1, a2});
    EXPECT_TRUE(filtered.IsEqualOrder({a1, a2}, "A"));
    EXPECT_FALSE(filtered.IsEqualOrder({a2, a1}, "A"));
    // Nothing was added under C, and even an empty order does not match it.
    EXPECT_FALSE(filtered.IsEqualOrder({}, "C"));
    EXPECT_EQ(filtered.GetScenesCount("B"), 1);
    EXPECT_TRUE(filtered.GetScenes("C").empty());
    // Asking for the scenes of C gave an empty list, and C counts as a tab from then on.
    EXPECT_TRUE(filtered.ContainsTab("C"));

    // B already exists, so the rename is refused and A stays, as the next rename shows.
    EXPECT_FALSE(filtered.RenameTab("A", "B"));
    EXPECT_TRUE(filtered.RenameTab("A", "D"));
    EXPECT_TRUE(filtered.IsEqualOrder({a1, a2}, "D"));
    EXPECT_TRUE(filtered.Remove(a1.get()));
    EXPECT_FALSE(filtered.Contains(a1.get()));
    // Empties the tabs but keeps them.
    filtered.RemoveScenes();
    EXPECT_TRUE(filtered.ContainsTab("D"));
    EXPECT_EQ(filtered.GetScenesCount("D"), 0);
}

TEST(FilteredScenes, MapReplacesByPosition)
{
    auto source = MakeScenes({"A", "B"});
    Fill(*source, {"a1@A", "a2@A", "b1@B"});
    FilteredScenesCollection filtered;
    // Only b1 and a1 are added, in reverse order, so position in the source and position in the
    // filtered lists differ.
    filtered.AddByTab((*source)[2]);
    filtered.AddByTab((*source)[0]);
    auto copy = source->Clone();
    // Each scene is replaced by the one at the same index of the second list: a1 by copy[0], b1 by
    // copy[2]. a2 was not filtered in and does not appear, so A still has one scene.
    filtered.Map(source->List(), copy->List());
    EXPECT_TRUE(filtered.IsEqualOrder({(*copy)[0]}, "A"));
    EXPECT_TRUE(filtered.IsEqualOrder({(*copy)[2]}, "B"));
}

} // namespace
