/*
 * Checks scene comments, the list that holds them and the list of entities a comment points to.
 * Much of it is about identity and ownership: Guids match regardless of case, a cloned comment
 * gets its own image, while a cloned list shares its comment objects. MakeComment and Solid supply
 * the data, and the SetCaptureImage fixture adds image files on disk to show that a capture
 * reaches all the comments or none.
 */
#include "scenes/SceneComment.h"
#include "host/Host.h"
#include "host/ValueLists.h"
#include "scenes/SceneCommentTarget.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tarnic::Shading;
using TopicTypes = SceneComment::TopicTypes;

namespace {

std::shared_ptr<SceneComment> MakeComment(
    const QString& text, const QDateTime& date, const QString& guid = {})
{
    auto comment = std::make_shared<SceneComment>();
    comment->Comment = text;
    comment->Date = date;
    // Without a guid the comment keeps the one it was constructed with. The list tests need these
    // to differ, as SceneComments drops a comment whose Guid it already holds.
    if (!guid.isEmpty())
        comment->Guid = guid;
    return comment;
}

// A small picture of one colour. qRgb sets alpha to 255, so a pixel read back equals the qRgb
// value it was filled with.
QImage Solid(QRgb rgb)
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(rgb);
    return image;
}

TEST(SceneComment, DefaultsAndEquality)
{
    SceneComment comment;
    // 32 hex digits and 4 hyphens, without braces, which would make it 38.
    EXPECT_EQ(comment.Guid.size(), 36);
    EXPECT_EQ(comment.TopicStatus, "Correction");
    EXPECT_EQ(comment.TopicType, TopicTypes::Unknown);
    EXPECT_TRUE(comment.Date.isValid());

    // Neither the case of the Guid nor the image affects equality; a different Author does.
    auto copy = comment.Clone();
    copy->Guid = copy->Guid.toUpper();
    copy->SetThumbnail(Solid(qRgb(1, 2, 3))); // the image does not count
    EXPECT_TRUE(comment.Equals(*copy));
    copy->Author = "Someone";
    EXPECT_FALSE(comment.Equals(*copy));
}

TEST(SceneComment, CloneOwnsItsImage)
{
    SceneComment comment;
    comment.SetThumbnail(Solid(qRgb(10, 20, 30)));
    auto copy = comment.Clone();
    // QImage shares its pixels between plain copies, so different addresses prove a deep copy.
    // constBits is needed here: bits() would detach the image and hide the sharing.
    EXPECT_NE(copy->Thumbnail().constBits(), comment.Thumbnail().constBits());
    EXPECT_EQ(copy->Thumbnail(), comment.Thumbnail());
}

TEST(SceneComment, OneLineText)
{
    // The date appears as month/day, so 5 March gives 03/05; year and time are left out.
    const QDateTime march5(QDate(2024, 3, 5), QTime(14, 30));
    const struct
    {
        const char* text;
        const char* author;
        // When true, a line break becomes one space, and \r\n counts as a single break:
        // "first\r\nsecond" gives "first second". When false the text keeps its breaks.
        bool crlfToSpace;
        const char* expected;
    } cases[] = {
        {"Check the valve", "Designer", true, "Check the valve(03/05 Designer)"},
        {"first\r\nsecond", "", true, "first second(03/05)"},
        {"a\rb\nc", "", true, "a b c(03/05)"},
        {"first\r\nsecond", "", false, "first\r\nsecond(03/05)"},
        {"", "X", true, "(03/05 X)"},
    };
    for (const auto& c : cases) {
        auto comment = MakeComment(c.text, march5);
        comment->Author = c.author;
        EXPECT_EQ(comment->GetShadingScenePanelText(c.crlfToSpace), QString(c.expected)) << c.text;
    }
}

TEST(SceneComment, TopicTypeTexts)
{
    using Tarnic::Tools::ValueLists;
    EXPECT_EQ(SceneComment::TopicTypeName(TopicTypes::Info), "Info");
    EXPECT_EQ(SceneComment::TopicTypeDisplayText(TopicTypes::Info, &ValueLists::BuiltIn()), "Information");
    // An empty list and a null pointer both fall back to the type's own name.
    const ValueLists none;
    EXPECT_EQ(SceneComment::TopicTypeDisplayText(TopicTypes::Error, &none), "Error");
    EXPECT_EQ(SceneComment::TopicTypeDisplayText(TopicTypes::Error, nullptr), "Error");

    // Called without lists, TopicTypeDisplayText takes those of the installed host, hence
    // "Information" and not "Info".
    Host host;
    host.SetValueLists(&ValueLists::BuiltIn());
    const ScopedHost installed(host);
    EXPECT_EQ(SceneComment::TopicTypeDisplayText(TopicTypes::Info), "Information");

    // The comparer has two call forms: with two types it tells whether they are equal, with one it
    // returns a number for the type, as a hash container needs.
    SceneComment::TopicTypesComparer comparer;
    EXPECT_TRUE(comparer(TopicTypes::Warning, TopicTypes::Warning));
    EXPECT_EQ(comparer(TopicTypes::Warning), 2u);
}

TEST(SceneComments, AddIgnoresNullAndGuidsDifferingInCase)
{
    SceneComments comments;
    const QString guid = "6f9619ff-8b86-d011-b42d-00c04fc964ff";
    comments.Add(MakeComment("one", QDateTime::currentDateTime(), guid));
    // The same Guid in capitals is a duplicate for Add and Insert alike. The first comment stays,
    // even though Insert aims at the place before it.
    comments.Add(MakeComment("again", QDateTime::currentDateTime(), guid.toUpper()));
    comments.Insert(0, MakeComment("again", QDateTime::currentDateTime(), guid.toUpper()));
    comments.Add(nullptr);
    ASSERT_EQ(comments.Count(), 1);
    EXPECT_EQ(comments[0]->Comment, "one");
    EXPECT_EQ(comments.Find(guid.toUpper()), comments[0]);
    EXPECT_TRUE(comments.Contains(guid));
    // An index past the end leaves the list as it is.
    comments.RemoveAt(5);
    EXPECT_EQ(comments.Count(), 1);
}

TEST(SceneComments, SortByDateBothWays)
{
    const QDateTime base(QDate(2024, 1, 1), QTime(8, 0));
    SceneComments comments;
    // Added in neither order, so both sorts have to move something.
    comments.Add(MakeComment("mid", base.addDays(1)));
    comments.Add(MakeComment("old", base));
    comments.Add(MakeComment("new", base.addDays(2)));
    // Reads the list anew at each call, so it shows the order after the latest sort.
    auto texts = [&] {
        QStringList out;
        for (const auto& c : comments)
            out << c->Comment;
        return out;
    };
    comments.SortByDate(true);
    EXPECT_EQ(texts(), QStringList({"new", "mid", "old"}));
    EXPECT_TRUE(comments.IsNewToOld());
    comments.SortByDate(false);
    EXPECT_EQ(texts(), QStringList({"old", "mid", "new"}));
    EXPECT_FALSE(comments.IsNewToOld());
}

TEST(SceneComments, SetAllStatusTurnsEmptyIntoOneSpace)
{
    SceneComments comments;
    comments.Add(MakeComment("a", QDateTime::currentDateTime()));
    comments.Add(MakeComment("b", QDateTime::currentDateTime()));
    // A null status is stored as one space, not as an empty text.
    comments.SetAllStatus(QString(), TopicTypes::Error);
    for (const auto& c : comments) {
        EXPECT_EQ(c->TopicStatus, " ");
        EXPECT_EQ(c->TopicType, TopicTypes::Error);
    }
}

TEST(SceneComments, CloneSharesTheCommentObjects)
{
    SceneComments comments;
    comments.Add(MakeComment("a", QDateTime::currentDateTime()));
    // The clone has a list of its own, so adding to it leaves the original at one comment. The
    // comments themselves are the same objects: an edit made through the clone shows in both.
    auto copy = comments.Clone();
    copy->Add(MakeComment("b", QDateTime::currentDateTime()));
    EXPECT_EQ(comments.Count(), 1);
    EXPECT_EQ((*copy)[0], comments[0]);
    (*copy)[0]->Comment = "edited";
    EXPECT_EQ(comments[0]->Comment, "edited");
}

// Prepares a readable red image, a file that is no image, and two comments with blue thumbnails.
// Red afterwards means the capture was taken, blue that it was not.
class SetCaptureImage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        imagePath = dir.filePath("capture.png");
        ASSERT_TRUE(Solid(qRgb(200, 0, 0)).save(imagePath));
        // Named .png but holding plain text, so the file exists and fails only when it is decoded.
        notImagePath = dir.filePath("notes.png");
        QFile file(notImagePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not an image");
        for (int i = 0; i < 2; ++i) {
            auto c = MakeComment("c", QDateTime::currentDateTime());
            c->SetThumbnail(Solid(qRgb(0, 0, 200)));
            comments.Add(c);
        }
    }

    QTemporaryDir dir;
    QString imagePath;
    QString notImagePath;
    SceneComments comments;
};

TEST_F(SetCaptureImage, GivesEveryCommentItsOwnCopy)
{
    EXPECT_TRUE(comments.SetCaptureImage(imagePath));
    EXPECT_EQ(comments[0]->Thumbnail().pixel(0, 0), qRgb(200, 0, 0));
    EXPECT_EQ(comments[1]->Thumbnail().pixel(0, 0), qRgb(200, 0, 0));
    // Separate pixel buffers: the comments must not share the one loaded image.
    EXPECT_NE(comments[0]->Thumbnail().constBits(), comments[1]->Thumbnail().constBits());
}

TEST_F(SetCaptureImage, FailureChangesNothing)
{
    // A file that cannot be decoded, a missing file and an empty path. The comments are not reset
    // between rounds, so a change made by one path would still show in the next.
    for (const QString& path : {notImagePath, dir.filePath("missing.png"), QString()}) {
        EXPECT_FALSE(comments.SetCaptureImage(path)) << qPrintable(path);
        EXPECT_EQ(comments[0]->Thumbnail().pixel(0, 0), qRgb(0, 0, 200));
        EXPECT_EQ(comments[1]->Thumbnail().pixel(0, 0), qRgb(0, 0, 200));
    }
    EXPECT_TRUE(comments.HasCaptureImages());
}

TEST_F(SetCaptureImage, EmptyListSucceedsAtOnce)
{
    // With no comment to change the call still reports success, and there is no capture to be
    // found afterwards.
    SceneComments empty;
    EXPECT_TRUE(empty.SetCaptureImage(imagePath));
    EXPECT_FALSE(empty.HasCaptureImages());
}

TEST(SceneCommentTargets, EqualityIgnoresOrderButNotLength)
{
    SceneCommentTargets a;
    a.Add(0, 1);
    a.Add(2, 7);
    SceneCommentTargets b;
    b.Add(2, 7);
    b.Add(0, 1);
    EXPECT_TRUE(a.Equals(b));
    // b now holds (0, 1) twice. Each pair of one list still occurs in the other, so only the
    // length tells them apart; both directions are checked.
    b.Add(0, 1);
    EXPECT_FALSE(a.Equals(b));
    EXPECT_FALSE(b.Equals(a));
}

TEST(SceneCommentTargets, RemoveTakesTheFirstMatchOnly)
{
    // Equal pairs may be stored more than once, and Remove takes out one of them per call.
    SceneCommentTargets targets;
    targets.Add(1, 5);
    targets.Add(1, 5);
    EXPECT_TRUE(targets.Remove(1, 5));
    EXPECT_EQ(targets.Count(), 1);
    EXPECT_TRUE(targets.Contains(1, 5));
    // Both numbers have to match: 5 is still there, but under 1.
    EXPECT_FALSE(targets.Remove(0, 5));
}

TEST(SceneCommentTargets, EntityDictionaryListsEveryPair)
{
    // One GUID matching three entities in two models.
    SceneCommentTargetEntityIDsDictionary found;
    // Key 0 gets two values, and the second must not replace the first. Flattened, the pairs are
    // (0, 11), (0, 12) and (3, 21).
    found.Add(0, 11);
    found.Add(3, 21);
    found.Add(0, 12);
    SceneCommentTargets targets;
    for (const auto& pair : found.ToEnternalEntityPairs().List)
        targets.Add(pair.Key, pair.Value);
    EXPECT_EQ(targets.Count(), 3);
    EXPECT_TRUE(targets.Contains(0, 11));
    EXPECT_TRUE(targets.Contains(0, 12));
    EXPECT_TRUE(targets.Contains(3, 21));
}

} // namespace
