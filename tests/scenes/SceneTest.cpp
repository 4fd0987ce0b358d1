/*
 * Exercises single scenes in memory: what Clone shares and what it duplicates, which parts Equals
 * compares, how an unset date is resolved, and how the panel text is put together from a scene's
 * fields. Scenes come from MakeScene or plain construction, and AddComment attaches a comment
 * object that the caller can still reach afterwards. The panel-text tests share a fixture that
 * fills one scene anew for each test and pins the default locale, because the expected dates are
 * spelled the US English way.
 */
#include "SceneFixtures.h"

#include "scenes/ShadingSceneListDetail.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Tarnic::Shading;
using namespace SceneFixtures;
using TopicTypes = SceneComment::TopicTypes;

namespace {

// Hands back the same shared object that the scene's list holds, so a test can read its Guid later
// and link it to a viewpoint.
std::shared_ptr<SceneComment> AddComment(Scene& scene, const QString& text, const QDateTime& date)
{
    auto comment = std::make_shared<SceneComment>();
    comment->Comment = text;
    comment->Date = date;
    scene.SceneComments().Add(comment);
    return comment;
}

TEST(SceneCopy, ViewpointsAreDeepWhileCommentsAreShared)
{
    auto source = MakeScene("Scene 1", "A");
    source->DefaultViewpoint().LayerOpacities.emplace().Set(5, 100);
    source->Thumbnail = QImage(8, 6, QImage::Format_ARGB32);
    source->Thumbnail.fill(Qt::red);
    auto comment = AddComment(*source, "Check the valve", QDateTime::currentDateTime());
    source->CelestialSphereInfo.emplace().CelestialSphereImage = QImage(4, 2, QImage::Format_RGB32);

    auto copy = source->Clone();
    ASSERT_TRUE(copy->Equals(*source));
    // A clone keeps the GUID, so the GUID alone cannot tell a copy from its source.
    EXPECT_EQ(copy->Guid(), source->Guid());

    // From here on only the copy is changed, and the source must still show its old values: layer
    // 5 goes to 20 in the copy and stays at 100 in the source.
    copy->DefaultViewpoint().LayerOpacities->Set(5, 20);
    copy->DefaultViewpoint().View.Direction = 45;
    copy->DefaultMarkupItems()->Add(MarkupItems::CreateItem("Arrow"));
    copy->DefaultViewpoint().AlphaMode = Scene::AlphaModes::Solid;
    copy->DefaultViewpoint().AddCommentGuid(comment->Guid);
    copy->Viewpoints.Add(SceneViewpoint());
    copy->Thumbnail.fill(Qt::blue);
    EXPECT_EQ(source->DefaultViewpoint().LayerOpacities->Get(5), 100);
    EXPECT_EQ(source->DefaultView().Direction, 0);
    EXPECT_EQ(source->DefaultMarkupItems()->Count(), 0);
    EXPECT_EQ(source->DefaultViewpoint().AlphaMode, Scene::AlphaModes::Alpha);
    EXPECT_FALSE(source->DefaultViewpoint().HasCommentGuid());
    EXPECT_EQ(source->Viewpoints.Count(), 1);
    EXPECT_EQ(source->Thumbnail.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_FALSE(copy->Equals(*source));

    // One comment object serves both scenes; the lists are their own.
    copy->SceneComments()[0]->Comment = "Valve replaced";
    EXPECT_EQ(source->SceneComments()[0]->Comment, "Valve replaced");
    AddComment(*copy, "second", QDateTime::currentDateTime());
    EXPECT_EQ(source->SceneComments().Count(), 1);
    // Equal cache keys mean both QImage objects still share one block of pixels, so cloning did
    // not duplicate the panorama.
    EXPECT_EQ(copy->CelestialSphereInfo->CelestialSphereImage.cacheKey(),
        source->CelestialSphereInfo->CelestialSphereImage.cacheKey());
}

TEST(SceneCopy, FlagsCopiedExceptNeedSave)
{
    Scene source;
    source.IsNew = true;
    source.IsAddMode = true;
    source.IsAddByInterference = true;
    source.NeedSaveByViewer = true;
    source.ViewpointPitch = 2.5;
    auto copy = source.Clone();
    EXPECT_TRUE(copy->IsNew && copy->IsAddMode && copy->IsAddByInterference);
    EXPECT_FALSE(copy->NeedSaveByViewer);
    EXPECT_EQ(copy->ViewpointPitch, 2.5);
}

TEST(SceneEquality, IgnoresThumbnailPitchAndFlags)
{
    Scene a;
    auto b = a.Clone();
    b->Thumbnail = QImage(2, 2, QImage::Format_RGB32);
    b->ViewpointPitch = 1;
    b->IsNew = true;
    // GUIDs compare without regard to case, so the upper-case form must still count as equal.
    b->SetGuid(a.Guid().toUpper());
    EXPECT_TRUE(b->Equals(a));

    using Change = void (*)(Scene&);
    // Captureless lambdas convert to a plain function pointer, which lets all changes sit in one
    // array. Each is applied to a fresh clone, so one difference cannot hide that another goes
    // unnoticed.
    const Change changes[] = {
        [](Scene& s) { s.SetTabName("Other"); },
        [](Scene& s) { s.Comment = "x"; },
        [](Scene& s) { s.TopicType = TopicTypes::Error; },
        [](Scene& s) { s.SetDate(s.Date().addSecs(1)); },
        [](Scene& s) { AddComment(s, "c", QDateTime::currentDateTime()); },
        [](Scene& s) { s.CelestialSphereInfo.emplace(); },
        [](Scene& s) { s.DefaultViewpoint().TargetEntityIDs().Add(0, 1); },
    };
    for (const Change change : changes) {
        auto c = a.Clone();
        change(*c);
        EXPECT_FALSE(c->Equals(a));
    }
}

TEST(SceneDate, MinimumDateBecomesTimeOfFirstAccess)
{
    // An invalid date and 1 January of year 1 both count as unset. The first Date() call settles
    // on the current time; the second must return that same value and not a later clock reading.
    for (const QDateTime& minimum : {QDateTime(), QDateTime(QDate(1, 1, 1), QTime(0, 0))}) {
        Scene scene;
        scene.SetDate(minimum);
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime first = scene.Date();
        EXPECT_GE(first, before);
        EXPECT_EQ(scene.Date(), first);
    }
    EXPECT_EQ(Scene::GetMinimumDateTime(), QDateTime(QDate(1753, 1, 1), QTime(0, 0)));
}

TEST(SceneText, CommentLines)
{
    // A trailing line break yields an empty last entry, so "one\r\ntwo\r\n" gives three lines.
    // excludeLast drops the last entry only if it is empty: "one\r\n\r\ntwo" keeps all three,
    // including the blank in the middle. Empty text gives no lines at all.
    const struct
    {
        const char* text;
        bool excludeLast;
        QStringList expected;
    } cases[] = {
        {"", false, {}},
        {"one", false, {"one"}},
        {"one\r\ntwo\r\n", false, {"one", "two", ""}},
        {"one\r\ntwo\r\n", true, {"one", "two"}},
        {"one\r\n\r\ntwo", true, {"one", "", "two"}},
    };
    for (const auto& c : cases) {
        Scene scene;
        scene.Comment = c.text;
        EXPECT_EQ(scene.GetCommentLines(c.excludeLast), c.expected) << c.text;
    }
}

class ThumbnailText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        scene.Comment = "Duct clash\r\nLevel 2";
        scene.TopicStatus = "Open";
        scene.TopicType = TopicTypes::Warning;
        scene.CreationAuthor = "Designer";
        scene.SetDate(QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
        const QDateTime base(QDate(2024, 3, 1), QTime(9, 0));
        // The comments go in out of date order, on 1, 4 and 2 March, so a newest-first result
        // cannot come from insertion order.
        AddComment(scene, "old", base);
        AddComment(scene, "newest", base.addDays(3));
        AddComment(scene, "middle", base.addDays(1));
    }
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    QString Text(std::initializer_list<ListDetail> keys, bool visible = true)
    {
        ShadingSceneListDetail detail;
        for (ListDetail key : keys)
            detail.ThumbnailOrder.push_back({key, detail.DisplayName(key), visible});
        return scene.GetShadingScenePanelText(detail);
    }

    Scene scene;
};

TEST_F(ThumbnailText, LinesPerItem)
{
    // Comment1 to Comment3 pick comments by rank, newest first. Status, SceneName, Thumbnail and
    // BCFStatus add nothing to this text, not even an empty line.
    const struct
    {
        std::initializer_list<ListDetail> keys;
        const char* expected;
    } cases[] = {
        {{ListDetail::Explanation}, "Duct clash\r\nLevel 2"},
        {{ListDetail::StatusBCFStatus}, "Open/Warning"},
        {{ListDetail::DateTime}, "3/5/24 2:30 PM"},
        {{ListDetail::Author}, "Designer"},
        {{ListDetail::Comment1, ListDetail::Comment2, ListDetail::Comment3},
            "newest(03/04)\r\nmiddle(03/02)\r\nold(03/01)"},
        {{ListDetail::Status, ListDetail::SceneName, ListDetail::Thumbnail, ListDetail::BCFStatus}, ""},
        {{ListDetail::Author, ListDetail::StatusBCFStatus}, "Designer\r\nOpen/Warning"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(c.keys), QString(c.expected));
    EXPECT_EQ(Text({ListDetail::Author}, false), "");
}

TEST_F(ThumbnailText, MissingPartsAddNothing)
{
    scene.TopicStatus.clear();
    scene.CreationAuthor.clear();
    scene.Comment.clear();
    // This takes out "old". Two comments remain, so Comment3 finds none, while Comment2 is still
    // "middle" because the ranks count from the newest.
    scene.SceneComments().RemoveAt(0);
    EXPECT_EQ(Text({ListDetail::StatusBCFStatus}), "Warning");
    EXPECT_EQ(Text({ListDetail::Author, ListDetail::Explanation, ListDetail::Comment3}), "");
    EXPECT_EQ(Text({ListDetail::Comment2}), "middle(03/02)");
}

} // namespace
