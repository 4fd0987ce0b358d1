/*
 * Saves what a user changed in a drawing to a file, reads it back and checks how damaged, foreign
 * or oversized files are treated. A state is taken from a Document with From, written with Save,
 * read with Open and laid over another Document with ApplyTo. Save and Open tell of failure by
 * their return value and put the reason into the error string passed in, which the tests print or
 * search.
 */
#include "app/drawing/DrawingState.h"
#include "app/drawing/DrawingDocument.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

using namespace Tarnic::Drawing;

// Two calls give separate models with equal layer names and entity GUID, so a state saved from one
// finds its targets in the other.
DrawingModel twoLayers()
{
    DrawingModel model;
    model.Layers
        = {{1, QStringLiteral("Duct"), 0xFF3366CC, 100}, {2, QStringLiteral("Pipe"), 0xFFCC6633, 100}};
    auto entity = std::make_unique<DrawingEntity>();
    entity->ID = 1;
    entity->LayerID = 1;
    entity->Guid = QStringLiteral("0b6a4c1e-0000-4000-8000-000000000001");
    model.Entities.push_back(std::move(entity));
    return model;
}

// A file that cannot be opened reads as empty, the same as a file without bytes.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(DrawingStateTest, SaveAndReopenGiveTheSameState)
{
    QTemporaryDir folder;
    Document document;
    document.SetContent(twoLayers(), QStringLiteral("/models/plant.ifc"));
    // Opacity and colour are changed on different layers, so a value put back on the wrong layer
    // would show.
    document.Content().Layers[1].Opacity = 40;
    document.Content().Layers[0].CGColor = 0xFF112233;
    document.Content().Entities[0]->Offset = {100, 0, -50};
    DrawingState state = DrawingState::From(document);
    state.FloorName = QStringLiteral("2F");
    // Whole numbers this small are exact in a float and in decimal text, so the camera can be
    // compared for equality after the round trip.
    state.Camera = std::array<float, 6>{60, 45, 1000, 1, 2, 3};

    const QString path = folder.filePath(QStringLiteral("plant.tsdrawing"));
    QString error;
    ASSERT_TRUE(state.Save(path, error)) << error.toStdString();
    const std::optional<DrawingState> back = DrawingState::Open(path, error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(back->ModelPath, QStringLiteral("/models/plant.ifc"));
    EXPECT_EQ(back->FloorName, QStringLiteral("2F"));
    EXPECT_EQ(back->Camera, state.Camera);

    // Applied by layer name and entity GUID to a freshly loaded model.
    Document reopened;
    // This copy starts with the unchanged colour, opacity and offset, so the values checked below
    // can only come from ApplyTo.
    reopened.SetContent(twoLayers(), back->ModelPath);
    back->ApplyTo(reopened);
    EXPECT_EQ(reopened.Content().Layers[0].CGColor, 0xFF112233u);
    EXPECT_EQ(reopened.Content().Layers[1].Opacity, 40);
    EXPECT_EQ(reopened.Content().Entities[0]->Offset, (Tarnic::Math::Point{100, 0, -50}));
}

// Section planes are saved with the drawing, with the layers each spares; a damaged plane in the
// file is dropped, not taken as a plane with an unusable normal.
TEST(DrawingStateTest, SectionPlanesAreSavedAndRestored)
{
    QTemporaryDir folder;
    DrawingState state;
    Tarnic::Shading::CutPlane plane(Tarnic::Math::PointF(100, 200, 300), Tarnic::Math::PointF(0, 0, 1));
    // Under key 0 the plane spares layers 2 and 5, so Cut(0, 5) must be false and Cut(0, 3) true
    // after reading.
    plane.SetLayerMask({{0, {2, 5}}});
    state.CutPlanes = {plane, Tarnic::Shading::CutPlane({0, 0, 0}, {1, 0, 0})};
    const QString path = folder.filePath(QStringLiteral("cut.tsdrawing"));
    QString error;
    ASSERT_TRUE(state.Save(path, error)) << error.toStdString();
    std::optional<DrawingState> back = DrawingState::Open(path, error);
    ASSERT_TRUE(back) << error.toStdString();
    ASSERT_EQ(back->CutPlanes.size(), 2u);
    EXPECT_TRUE(back->CutPlanes[0].Equals(plane));
    EXPECT_FALSE(back->CutPlanes[0].Cut(0, 5));
    EXPECT_TRUE(back->CutPlanes[0].Cut(0, 3));

    QByteArray text = readAll(path);
    // Turns the second plane's normal (1, 0, 0) into (0, 0, 0), which has no direction. The first
    // plane's normal starts with 0 and does not match. The pattern depends on the line break and
    // indentation that Save writes; if those change, nothing is replaced and the final count of 1
    // fails.
    text.replace("\"Normal\": [\n                1,", "\"Normal\": [\n                0,");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    back = DrawingState::Open(path, error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(back->CutPlanes.size(), 1u);
}

TEST(DrawingStateTest, AnUntypedExtensionBecomesTsdrawing)
{
    EXPECT_EQ(DrawingState::WithSuffix(QStringLiteral("/d/plant")), QStringLiteral("/d/plant.tsdrawing"));
    // The dot belongs to a folder name, so it must not pass for an extension of the file.
    EXPECT_EQ(
        DrawingState::WithSuffix(QStringLiteral("/d.v2/plant")), QStringLiteral("/d.v2/plant.tsdrawing"));
    EXPECT_EQ(
        DrawingState::WithSuffix(QStringLiteral("/d/plant.tsdrawing")), QStringLiteral("/d/plant.tsdrawing"));
    EXPECT_EQ(DrawingState::WithSuffix(QStringLiteral("/d/plant.json")), QStringLiteral("/d/plant.json"));
}

TEST(DrawingStateTest, AFailedSaveKeepsThePreviousFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plant.tsdrawing"));
    Document document;
    document.SetContent(twoLayers(), QString());
    QString error;
    ASSERT_TRUE(DrawingState::From(document).Save(path, error));
    const QByteArray before = readAll(path);

    // Writes beyond a few bytes fail from here on, as on a full disk.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // A write past the size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write call fails instead, and Save can return false.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered; the hard limit stays, so the old value can be set again
    // without privileges.
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
    DrawingState bigger = DrawingState::From(document);
    bigger.FloorName = QString(2000, QLatin1Char('x'));
    const bool saved = bigger.Save(path, error);
    // The limit holds for the whole process, so it is lifted before the checks, whose output may
    // itself go to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.contains(path));
    EXPECT_EQ(readAll(path), before);
}

TEST(DrawingStateTest, OpeningSomethingElseFailsWithTheReason)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("other.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // This is valid JSON, so the refusal must come from the Format value and not from a syntax
    // error.
    file.write("{\"Format\": \"something else\"}");
    file.close();
    QString error;
    EXPECT_FALSE(DrawingState::Open(path, error));
    EXPECT_TRUE(error.contains(QStringLiteral("not a drawing")));
    EXPECT_FALSE(DrawingState::Open(folder.filePath(QStringLiteral("missing")), error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing")));
}

TEST(DrawingStateTest, HandEditedNumbersOutOfRangeFallBackAndHugeFilesAreRefused)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("edited.tsdrawing"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 1e30 is too large for a 32-bit colour and -5 is negative. 4281558579 is 0xFF336633, which
    // fits 32 unsigned bits but not a signed int. 1e300 is beyond the range of a float.
    file.write(R"({"Format": "tarnic-shading-viewer drawing", "Version": 1,
        "Layers": [{"Name": "Duct", "CGColor": 1e30, "Opacity": 50}, {"Name": "Pipe", "CGColor": -5},
                   {"Name": "Wall", "CGColor": 4281558579}],
        "Camera": [30, 45, 1e300, 0, 0, 1500]})");
    file.close();
    QString error;
    const auto state = DrawingState::Open(path, error);
    ASSERT_TRUE(state) << error.toStdString();
    EXPECT_EQ(state->Layers.at(QStringLiteral("Duct")).CGColor, 0u);
    EXPECT_EQ(state->Layers.at(QStringLiteral("Pipe")).CGColor, 0u);
    EXPECT_EQ(state->Layers.at(QStringLiteral("Wall")).CGColor, 0xFF336633u);
    ASSERT_TRUE(state->Camera);
    // Only the number out of range becomes 0; its neighbours keep their values and the camera as a
    // whole is not dropped.
    EXPECT_EQ((*state->Camera)[2], 0.0f);
    EXPECT_EQ((*state->Camera)[5], 1500.0f);

    // A sparse file far larger than any drawing is refused at once, without being read.
    const QString huge = folder.filePath(QStringLiteral("huge.tsdrawing"));
    QFile big(huge);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte over the limit is the smallest size that must be refused.
    ASSERT_TRUE(big.resize(DrawingState::MaxFileBytes + 1));
    big.close();
    EXPECT_FALSE(DrawingState::Open(huge, error));
    EXPECT_TRUE(error.contains(QStringLiteral("too large"))) << error.toStdString();
}

} // namespace
