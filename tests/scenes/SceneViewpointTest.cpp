/*
 * Checks SceneViewpoint as a value with deep copies and full equality, and SceneViewpoints as the
 * list that owns such values. The list starts with one viewpoint, holds one to nine, stores copies
 * of what it is given and keeps its current index in range. Comment links run through both types:
 * a viewpoint keeps the GUIDs, and the list finds a viewpoint by them. Further tests fill a
 * viewpoint from settings or from a document and aim its camera at an interference point.
 */
#include "scenes/SceneViewpoint.h"
#include "host/Host.h"
#include "view/ShadingDocument.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tarnic::Shading;
using Tarnic::Application::SettingsProvider;
using Tarnic::Application::ShadingSettings;
using Tarnic::Drawing::ExternalOpacities;
using Tarnic::Drawing::Opacities;

namespace {

// The list already holds one viewpoint, so two adds make three. Both added copies come from the
// same vp, so indexes 1 and 2 carry one GUID and are equal until a test changes one of them.
std::unique_ptr<SceneViewpoints> ThreeViewpoints()
{
    auto vps = std::make_unique<SceneViewpoints>();
    SceneViewpoint vp;
    vps->Add(vp);
    vps->Add(vp);
    return vps;
}

TEST(SceneViewpoints, StartsWithOneCurrentViewpoint)
{
    SceneViewpoints vps;
    EXPECT_EQ(vps.Count(), 1);
    EXPECT_EQ(vps.CurrentIndex(), 0);
    // Comparing addresses shows that both calls return a reference to the same stored element and
    // not a copy.
    EXPECT_EQ(&vps.Default(), &vps.Current());
}

TEST(SceneViewpoints, CurrentIndexClamping)
{
    // An index past the end moves to the last viewpoint, so 1 then 20 ends at 2. A negative index
    // is ignored and not clamped to 0, so 1 then -1 stays at 1.
    const struct
    {
        int first;
        int second;
        int expected;
    } cases[] = {{1, 20, 2}, {1, -1, 1}, {2, 0, 0}, {0, 3, 2}};
    for (const auto& c : cases) {
        auto holder = ThreeViewpoints();
        SceneViewpoints& vps = *holder;
        vps.SetCurrentIndex(c.first);
        vps.SetCurrentIndex(c.second);
        EXPECT_EQ(vps.CurrentIndex(), c.expected) << c.first << " then " << c.second;
    }
}

TEST(SceneViewpoints, AddStoresACopy)
{
    SceneViewpoints vps;
    SceneViewpoint vp;
    vp.LayerOpacities = Opacities();
    vp.LayerOpacities->Set(5, 40);
    vp.TargetEntityIDs().Add(0, 9);
    ASSERT_TRUE(vps.Add(vp, true));
    EXPECT_EQ(vps.CurrentIndex(), 1);
    EXPECT_NE(&vps[1], &vp);

    // Changes made to vp after the add must not reach the stored element: its layer 5 stays at 40
    // and it keeps one target, although vp now has 90 and two.
    vp.LayerOpacities->Set(5, 90);
    vp.TargetEntityIDs().Add(0, 10);
    vp.AddCommentGuid("x");
    EXPECT_EQ(vps[1].LayerOpacities->Get(5), 40);
    EXPECT_EQ(vps[1].TargetEntityIDs().Count(), 1);
    EXPECT_FALSE(vps[1].HasCommentGuid());
}

TEST(SceneViewpoints, AtMostNineAndNeverEmpty)
{
    SceneViewpoints vps;
    SceneViewpoint vp;
    // Counting starts at 1 because the list is born with one viewpoint; eight adds bring it to
    // nine, and then both Add and Insert refuse.
    for (int i = 1; i < SceneViewpoints::MaxViewpointCount; ++i)
        ASSERT_TRUE(vps.Add(vp));
    EXPECT_FALSE(vps.Add(vp));
    EXPECT_FALSE(vps.Insert(0, vp));
    EXPECT_EQ(vps.Count(), 9);

    SceneViewpoints single;
    // Removing the last viewpoint does nothing, by index or by GUID, so Default() and Current()
    // still have an element to refer to.
    single.RemoveAt(0);
    single.Remove(single.Default().Guid);
    EXPECT_EQ(single.Count(), 1);
}

TEST(SceneViewpoints, RemoveByGuidAndIndex)
{
    SceneViewpoints vps;
    SceneViewpoint a;
    vps.Add(a);
    vps.Add(a); // same GUID twice
    vps.SetCurrentIndex(2);
    // Remove ignores case and takes out both viewpoints with this GUID, so three become one. Index
    // 2 is gone by then, and the current index falls back to 0.
    vps.Remove(a.Guid.toUpper());
    EXPECT_EQ(vps.Count(), 1);
    EXPECT_EQ(vps.CurrentIndex(), 0);
    vps.RemoveAt(7);
    EXPECT_EQ(vps.Count(), 1);
}

TEST(SceneViewpoints, IndexOfComparesValues)
{
    auto holder = ThreeViewpoints();
    SceneViewpoints& vps = *holder;
    // Without this change the probe would equal index 1 as well, and the search could not be shown
    // to reach 2.
    vps[2].AlphaMode = ShadingSettings::AlphaModes::Hide;
    auto probe = vps[2].Clone();
    EXPECT_EQ(vps.IndexOf(*probe), 2);
    probe->AlphaMode = ShadingSettings::AlphaModes::Solid;
    EXPECT_EQ(vps.IndexOf(*probe), -1);
    // Indexes 1 and 2 share this GUID; Find returns the first match.
    EXPECT_EQ(vps.Find(vps[1].Guid.toUpper()), &vps[1]);
}

TEST(SceneViewpoint, CommentLinks)
{
    SceneViewpoint vp;
    EXPECT_FALSE(vp.HasCommentGuid());
    EXPECT_FALSE(vp.ContainsCommentGuid(""));
    vp.RemoveCommentGuid("nothing"); // no list: nothing happens
    // Links are unique without regard to case and the first spelling stays, so "ABC" after "abc"
    // changes nothing. An empty GUID is not stored.
    vp.AddCommentGuid("abc");
    vp.AddCommentGuid("ABC");
    vp.AddCommentGuid("");
    EXPECT_EQ(vp.GetCommentGuids(), QStringList({"abc"}));
    EXPECT_TRUE(vp.ContainsCommentGuid("Abc"));
    vp.RemoveCommentGuid("aBc");
    EXPECT_FALSE(vp.HasCommentGuid());
    EXPECT_TRUE(vp.GetCommentGuids().isEmpty());
}

TEST(SceneViewpoints, CommentLinksByIndex)
{
    auto holder = ThreeViewpoints();
    SceneViewpoints& vps = *holder;
    // With three viewpoints the valid indexes are 0 to 2, so 3 is refused.
    EXPECT_FALSE(vps.SetCommentGuid(3, "c1"));
    EXPECT_TRUE(vps.SetCommentGuid(1, "c1"));
    EXPECT_TRUE(vps.HasCommentGuid(1));
    EXPECT_FALSE(vps.HasCommentGuid(-1));
    EXPECT_EQ(vps.GetViewpointIndex("C1"), 1);
    EXPECT_EQ(vps.GetViewpoint("c1"), &vps[1]);
    EXPECT_TRUE(vps.ContainsCommentGuid("c1"));
    EXPECT_TRUE(vps.RemoveCommentGuid(1, "c1"));
    EXPECT_EQ(vps.GetViewpointIndex("c1"), -1);
}

TEST(SceneViewpoint, EqualityCoversEveryPart)
{
    using Change = void (*)(SceneViewpoint&);
    const struct
    {
        const char* what;
        Change change;
    } cases[] = {
        {"guid", [](SceneViewpoint& v) { v.Guid = "other"; }},
        {"camera", [](SceneViewpoint& v) { v.View.Direction = 1; }},
        {"alpha", [](SceneViewpoint& v) { v.AlphaOfCoverMode = ShadingSettings::AlphaModes::Solid; }},
        {"opacities", [](SceneViewpoint& v) { v.LayerOpacities->Set(1, 10); }},
        {"external", [](SceneViewpoint& v) { v.ExternalLayerOpacities.emplace().GetOrAdd(2).Set(3, 50); }},
        {"cut planes", [](SceneViewpoint& v) { v.CutPlaneSettings->SetValue("CutPlane.Count", 1); }},
        {"links", [](SceneViewpoint& v) { v.AddCommentGuid("g"); }},
        {"targets", [](SceneViewpoint& v) { v.TargetEntityIDs().Add(0, 4); }},
    };
    // Two of the changes dereference LayerOpacities and CutPlaneSettings, so the base has to hold
    // both; using an empty optional that way is undefined.
    SceneViewpoint base;
    base.LayerOpacities.emplace().Set(1, 100);
    base.CutPlaneSettings.emplace();
    for (const auto& c : cases) {
        auto copy = base.Clone();
        // The clone has to be equal before the change, or the inequality afterwards would prove
        // nothing.
        ASSERT_TRUE(copy->Equals(base));
        c.change(*copy);
        EXPECT_FALSE(copy->Equals(base)) << c.what;
    }
    auto upper = base.Clone();
    upper->Guid = upper->Guid.toUpper();
    EXPECT_TRUE(upper->Equals(base));
}

TEST(SceneViewpoint, SetCurrentCGStatusLeavesTargetsAndLinks)
{
    ShadingSettings settings;
    settings.SetAlphaMode(ShadingSettings::AlphaModes::Hide);
    settings.SetAlphaOfCoverMode(ShadingSettings::AlphaModes::Solid);
    Opacities layers;
    layers.Set(7, 25);
    SettingsProvider cut;
    cut.SetValue("CutPlane.Count", 2);

    SceneViewpoint vp;
    vp.TargetEntityIDs().Add(0, 1);
    vp.AddCommentGuid("c");
    // Target and link are set before the call and must outlive it. The nullopt leaves the external
    // opacities empty, and the resist cover mode, not set above, arrives as Alpha.
    vp.SetCurrentCGStatus(settings, layers, std::nullopt, cut);
    EXPECT_EQ(vp.AlphaMode, ShadingSettings::AlphaModes::Hide);
    EXPECT_EQ(vp.AlphaOfResistCoverMode, ShadingSettings::AlphaModes::Alpha);
    EXPECT_EQ(vp.AlphaOfCoverMode, ShadingSettings::AlphaModes::Solid);
    EXPECT_EQ(vp.LayerOpacities->Get(7), 25);
    EXPECT_FALSE(vp.ExternalLayerOpacities);
    EXPECT_EQ(vp.CutPlaneSettings->GetInt32("CutPlane.Count", 0), 2);
    EXPECT_EQ(vp.TargetEntityIDs().Count(), 1);
    EXPECT_TRUE(vp.ContainsCommentGuid("c"));
}

} // namespace

namespace {

TEST(SceneViewpoint, StartsWithAZeroCamera)
{
    SceneViewpoint vp;
    EXPECT_EQ(vp.View.Elevation, 0);
    EXPECT_EQ(vp.View.Distance, 0);
    EXPECT_EQ(vp.View.Position, Tarnic::Math::PointF());
}

TEST(SceneViewpoint, SetViewByInterferencePoint)
{
    // y and z are offsets from the point: y is -length * sin(angle) and z is length * cos(angle).
    // For 120 degrees and 1000 that gives about -866 and -500; for 90 and 500 it gives -500 and 0,
    // so the eye ends at y = -300, z = 300.
    const struct
    {
        double angle;
        double length;
        float y;
        float z;
    } cases[] = {
        {45, 1000, float(-1000 * std::cos(M_PI / 4)),
            float(1000 * std::sin(M_PI / 4))}, // looking down: eye above
        {90, 500, -500, 0}, // level
        {0, 200, 0, 200}, // straight down
        {120, 1000, float(-1000 * std::cos(M_PI / 6)), -500}, // looking up: eye below
    };
    for (const auto& c : cases) {
        ShadingSettings settings;
        settings.SetInterferenceAngle(c.angle);
        settings.SetInterferenceLength(c.length);
        SceneViewpoint vp;
        // Values other than the defaults show which fields the call touches: Direction is reset to
        // 0, while Distance keeps its 77.
        vp.View.Direction = 33;
        vp.View.Distance = 77;
        vp.SetViewByInterferencePoint(Tarnic::Math::Point(100, 200, 300), settings);
        EXPECT_FLOAT_EQ(vp.View.Elevation, float(c.angle));
        EXPECT_EQ(vp.View.Direction, 0);
        EXPECT_EQ(vp.View.Distance, 77);
        EXPECT_FLOAT_EQ(vp.View.Position.X, 100);
        // The comparison needs a tolerance because sine and cosine are rounded; at 90 degrees the
        // computed cosine is not exactly 0.
        EXPECT_NEAR(vp.View.Position.Y, 200 + c.y, 1e-3) << c.angle;
        EXPECT_NEAR(vp.View.Position.Z, 300 + c.z, 1e-3) << c.angle;
    }
}

} // namespace

namespace {

Tarnic::Shading::MarkupItemPtr LineItem()
{
    return MarkupItems::CreateItem("Line");
}

TEST(SceneViewpoint, MarkupsAreCopiedDeepAndCompared)
{
    SceneViewpoint vp;
    ASSERT_NE(vp.MarkupItems, nullptr);
    vp.MarkupItems->Add(LineItem());
    auto copy = vp.Clone();
    ASSERT_NE(copy->MarkupItems.get(), vp.MarkupItems.get());
    EXPECT_TRUE(copy->Equals(vp));
    copy->MarkupItems->Add(LineItem());
    EXPECT_EQ(vp.MarkupItems->Count(), 1);
    EXPECT_FALSE(copy->Equals(vp));

    // A null list is a state of its own: it differs from a list with an item, a clone keeps it
    // null, and two nulls are equal.
    copy->MarkupItems.reset();
    EXPECT_FALSE(copy->Equals(vp));
    auto none = copy->Clone();
    EXPECT_EQ(none->MarkupItems, nullptr);
    EXPECT_TRUE(none->Equals(*copy));
}

TEST(SceneViewpoint, SetCurrentCGStatusFromTheDocument)
{
    ScopedTestHost host;
    // The mode is set only in the host's settings, so finding it in the viewpoint shows that the
    // document overload reads them there.
    host.ShadingSettings.SetAlphaOfInsulationWrapMode(ShadingSettings::AlphaModes::Hide);
    ShadingDocument document;
    document.CutPlanes().Add(Tarnic::Math::PointF(0, 0, 1000), Tarnic::Math::PointF(0, 0, 1));

    SceneViewpoint vp;
    // The camera is not part of what the call takes over, so this distance must still be there at
    // the end.
    vp.View.Distance = 123;
    vp.SetCurrentCGStatus(document, std::nullopt, std::nullopt);
    EXPECT_EQ(vp.AlphaOfInsulationWrapMode, ShadingSettings::AlphaModes::Hide);
    ASSERT_TRUE(vp.CutPlaneSettings);
    EXPECT_TRUE(SettingsProvider::Equal(*vp.CutPlaneSettings, document.CutPlanes().GetCutPlaneSettings()));
    EXPECT_EQ(vp.View.Distance, 123);
}

} // namespace
