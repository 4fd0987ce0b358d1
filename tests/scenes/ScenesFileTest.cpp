/*
 * Checks the scene file format from both ends: what Save writes, byte by byte and record by
 * record, and what Load makes of current, older, newer, hand-built and damaged files. Most tests
 * keep the file in a byte array: Records reads written records back, CraftedFile builds files from
 * chosen records, and Put overwrites single header fields. Failed loads are judged by the warnings
 * and message boxes that the fixture's host collects. The save tests use real files in a temporary
 * folder, and the last test writes seeds for the fuzz target.
 */
#include "scenes/ScenesFile.h"
#include "host/Dictionary.h"
#include "host/Host.h"
#include "host/NameToIdConverter.h"
#include "markup/MarkupItems.h"
#include "markup/MarkupShapeItems.h"
#include "markup/MarkupTextItem.h"
#include "measure/CutPlanes.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "scenes/ScenesFileRecords.h"
#include "scenes/ScenesReader.h"
#include "scenes/ScenesWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtEndian>

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <sys/resource.h>

using namespace Tarnic::Shading;
using Tarnic::Drawing::ExternalOpacities;
using Tarnic::Drawing::NameToIdConverterDictionary;
using Tarnic::Drawing::Opacities;
using Tarnic::Tools::DictionaryIO;
using Tarnic::Tools::DictionaryReader;
using Tarnic::Tools::DictionaryWriter;
using TopicTypes = SceneComment::TopicTypes;
using Record = std::map<QString, DictionaryIO::Value>;

namespace {

// The text inside the brackets differs from case to case, so checks compare this start and the
// closing bracket only.
const QString ReadErrorStart = QStringLiteral("An error occurred when reading the scene file. (");

QImage Solid(QRgb rgb, int width = 4, int height = 3)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(rgb);
    return image;
}

// A UTC time keeps the written date the same whatever time zone the machine is set to.
QDateTime Utc(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(10, 30), QTimeZone::utc());
}

std::shared_ptr<Scene> MakeScene(const QString& name, const QString& tab, int viewpoints = 1)
{
    auto scene = std::make_shared<Scene>();
    scene->Name = name;
    scene->SetTabName(tab);
    scene->SetDate(Utc(2024, 5, 6));
    // Viewpoints taken from a view always carry section settings; the file cannot tell none
    // from an empty bag.
    scene->DefaultViewpoint().CutPlaneSettings.emplace();
    // The default viewpoint counts as the first, so the loop adds one fewer than asked. Elevations
    // of 10 * i tell them apart: three viewpoints have 0, 10 and 20.
    for (int i = 1; i < viewpoints; ++i) {
        SceneViewpoint vp;
        vp.View.Elevation = 10.0f * float(i);
        vp.CutPlaneSettings.emplace();
        scene->Viewpoints.Add(vp);
    }
    return scene;
}

std::unique_ptr<Scenes> MakeScenes(const QStringList& tabs)
{
    auto scenes = std::make_unique<Scenes>();
    // A new collection already has a tab, which would otherwise stand ahead of the given ones.
    scenes->TabOrder().Clear();
    for (const QString& tab : tabs)
        scenes->TabOrder().Add(tab);
    return scenes;
}

// Saves into memory. A failed save is recorded with its error text but does not stop the test, so
// the caller then goes on with whatever was written.
QByteArray Save(Scenes& scenes, const NameToIdConverterDictionary& converters = {})
{
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::ReadWrite);
    QString error;
    EXPECT_TRUE(ScenesFile::Save(scenes, device, converters, error)) << error.toStdString();
    return bytes;
}

// The bytes come by value because QBuffer works on a pointer to a non-const array; the caller's
// array stays as it was.
bool Load(Scenes& scenes, QByteArray bytes, const NameToIdConverterDictionary& converters = {})
{
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    return ScenesFile::Load(scenes, device, converters);
}

// Reads a number in the file's little-endian order on any machine. The header fields are the host
// version at 0, the format version at 4, the buffer position at 8, the layout version at 16 and
// the scene count at 20. The array must reach past the field that is read.
template <class T> T At(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

// Overwrites in place, so the length stays the same. T sets how many bytes are written: the
// position at 8 needs 64 bits, or half of the old value would remain. Taking data() detaches the
// array, so a copy can be altered while its source stays intact.
template <class T> void Put(QByteArray& bytes, int offset, T value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

// Every record of a file as written: the scene records, the collection record, the converter record.
std::vector<Record> Records(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    DictionaryReader reader(&device);
    std::vector<Record> records;
    const int count = At<std::int32_t>(bytes, 20);
    // The fields before the first record take 4 + 4 + 8 + 4 + 4 = 24 bytes.
    reader.Seek(24);
    // Two records follow the scenes, one for the collection and one for the converters, so a file
    // without scenes still has two.
    for (int i = 0; i < count + 2; ++i) {
        EXPECT_TRUE(reader.ReadValues()) << reader.ErrorString().toStdString();
        Record record;
        for (const QString& key : reader.Keys())
            record[key] = *reader.Find(key);
        records.push_back(std::move(record));
    }
    return records;
}

QStringList KeysWith(const Record& record, const QString& part)
{
    QStringList keys;
    // A std::map runs in key order, so the result is sorted and can be compared with a literal
    // list.
    for (const auto& [key, value] : record) {
        if (key.contains(part))
            keys << key;
    }
    return keys;
}

// A file put together by hand, for the cases the writer never produces.
struct CraftedFile
{
    // The defaults are the versions that Save writes, so a test names only the field it wants to
    // differ.
    std::int32_t FormatVersion = 4;
    std::uint32_t LayoutVersion = 2;
    std::vector<Record> Scenes;
    Record Collection;
    Record Converter;

    // Writes the header with 0 as buffer position, then the records, then the shared buffer. Where
    // the buffer starts is known only after the last record, so its position is put at offset 8 at
    // the end.
    QByteArray Bytes() const
    {
        QByteArray bytes;
        QBuffer device(&bytes);
        device.open(QIODevice::ReadWrite);
        DictionaryWriter writer(&device);
        writer.WriteRawUInt32(0);
        writer.WriteRawInt32(FormatVersion);
        writer.WriteRawInt64(0);
        writer.WriteRawUInt32(LayoutVersion);
        writer.WriteRawInt32(std::int32_t(Scenes.size()));
        const auto writeRecord = [&writer](const Record& record) {
            for (const auto& [key, value] : record)
                writer.WriteValue(key, value);
            // This call ends the record, and it is made for an empty one too: the reader expects
            // the collection and converter records even if they hold no values.
            writer.WriteValues();
        };
        for (const Record& scene : Scenes)
            writeRecord(scene);
        writeRecord(Collection);
        writeRecord(Converter);
        const qint64 bufferAt = writer.Position();
        writer.WriteBuffer();
        Put<std::int64_t>(bytes, 8, bufferAt);
        return bytes;
    }
};

// Each test gets its own host, whose log and message box record what a load or save reports.
class ScenesFileTest : public ::testing::Test
{
protected:
    QStringList Warnings() const { return host.Log.Texts(); }
    // Holds only for exactly one warning. A test that loads several times has to reset host.Log
    // before each load, or the second warning makes this false.
    bool WarnedReadError() const
    {
        const QStringList texts = Warnings();
        return texts.size() == 1 && texts[0].startsWith(ReadErrorStart)
            && texts[0].endsWith(QLatin1Char(')'));
    }

    ScopedTestHost host;
};

// ---------------------------------------------------------------- header and records

TEST_F(ScenesFileTest, EmptyCollectionWritesHeaderCollectionAndConverterRecords)
{
    auto scenes = MakeScenes({"A", "B"});
    scenes->TabOrder().SelectedIndex = 1;
    const QByteArray bytes = Save(*scenes);

    EXPECT_EQ(At<std::uint32_t>(bytes, 0), ScenesFile::HostVersion());
    EXPECT_EQ(At<std::int32_t>(bytes, 4), 4);
    EXPECT_EQ(At<std::uint32_t>(bytes, 16), 2u);
    EXPECT_EQ(At<std::int32_t>(bytes, 20), 0);
    const auto buffer = At<std::int64_t>(bytes, 8);
    ASSERT_GT(buffer, 24);
    // The position stored at offset 8 must lead to the four bytes that open the shared buffer.
    EXPECT_EQ(bytes.mid(int(buffer), 4), QByteArray("TDB1"));
    const std::vector<Record> records = Records(bytes);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[0].count("TabOrder.OrderCount"));
    EXPECT_TRUE(records[1].count("ExternalIDCount"));

    Scenes read;
    // The target starts with a scene of its own; a count of 0 after the load shows that contents
    // are replaced and not added to.
    read.AddByTab(MakeScene("old", "Tab"));
    ASSERT_TRUE(Load(read, bytes));
    EXPECT_EQ(read.Count(), 0);
    EXPECT_EQ(read.TabOrder().ToArray(), QStringList({"A", "B"}));
    EXPECT_EQ(read.TabOrder().SelectedIndex, 1);
    EXPECT_TRUE(Warnings().isEmpty());
}

// The buffer position is patched at offset 8; the layout version and scene count behind it stay.
TEST_F(ScenesFileTest, BufferPositionPatchKeepsLayoutVersionAndCount)
{
    auto scenes = MakeScenes({"Tab"});
    for (const char* name : {"a", "b", "c"})
        scenes->AddByTab(MakeScene(name, "Tab"));
    // The image gives the shared buffer something to hold, and reading it back through the patched
    // position shows that the position is right.
    scenes->operator[](1)->Thumbnail = Solid(qRgb(1, 2, 3));
    const QByteArray bytes = Save(*scenes);
    EXPECT_EQ(At<std::uint32_t>(bytes, 16), 2u);
    EXPECT_EQ(At<std::int32_t>(bytes, 20), 3);
    EXPECT_EQ(bytes.mid(int(At<std::int64_t>(bytes, 8)), 4), QByteArray("TDB1"));
    Scenes read;
    ASSERT_TRUE(Load(read, bytes));
    ASSERT_EQ(read.Count(), 3);
    EXPECT_EQ(read[1]->Thumbnail, scenes->operator[](1)->Thumbnail);
}

TEST_F(ScenesFileTest, ViewpointKeysByCount)
{
    struct Case
    {
        int Viewpoints;
        QStringList Present, Absent;
    };
    const Case cases[] = {
        {1, {"vpGUID", "Elevation", "Position"}, {"Viewpoints.vp"}},
        {3, {"vpGUID", "Viewpoints.vp0.vpGUID", "Viewpoints.vp1.vpGUID", "Viewpoints.vp1.Elevation"},
            {"Viewpoints.vp2."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Viewpoints);
        auto scenes = MakeScenes({"Tab"});
        scenes->AddByTab(MakeScene("s", "Tab", c.Viewpoints));
        const Record scene = Records(Save(*scenes))[0];
        // The default viewpoint is written without a prefix and is not counted; the others are
        // numbered from 0. Three viewpoints give a count of 2 and the prefixes vp0 and vp1, so vp0
        // is the viewpoint at index 1.
        EXPECT_EQ(std::get<std::int32_t>(scene.at("Viewpoints.vpCount")), c.Viewpoints - 1);
        for (const QString& key : c.Present)
            EXPECT_TRUE(scene.count(key)) << key.toStdString();
        for (const QString& part : c.Absent) {
            QStringList found = KeysWith(scene, part);
            // The count key itself contains "Viewpoints.vp", so it is taken out before the list is
            // expected to be empty.
            found.removeAll(QStringLiteral("Viewpoints.vpCount"));
            EXPECT_TRUE(found.isEmpty()) << found.join(' ').toStdString();
        }
        Scenes read;
        ASSERT_TRUE(Load(read, Save(*scenes)));
        ASSERT_EQ(read[0]->Viewpoints.Count(), c.Viewpoints);
        EXPECT_TRUE(read[0]->Viewpoints.Equals(scenes->operator[](0)->Viewpoints));
        EXPECT_EQ(read[0]->Viewpoints.CurrentIndex(), 0);
    }
}

TEST_F(ScenesFileTest, CommentLinksOnlyWhenPresent)
{
    auto scenes = MakeScenes({"Tab"});
    auto scene = MakeScene("s", "Tab", 2);
    // Only the viewpoint at index 1 gets links, and its keys appear under vp0. The default
    // viewpoint has none and gets no key, not even a count of 0.
    scene->Viewpoints[1].AddCommentGuid("aaaaaaaa-0000-0000-0000-000000000001");
    scene->Viewpoints[1].AddCommentGuid("aaaaaaaa-0000-0000-0000-000000000002");
    scenes->AddByTab(scene);
    const Record record = Records(Save(*scenes))[0];

    EXPECT_EQ(KeysWith(record, "CommengGuid"),
        QStringList({"Viewpoints.vp0.CommengGuid0", "Viewpoints.vp0.CommengGuid1",
            "Viewpoints.vp0.CommengGuidCount"}));
    Scenes read;
    ASSERT_TRUE(Load(read, Save(*scenes)));
    EXPECT_FALSE(read[0]->Viewpoints[0].HasCommentGuid());
    EXPECT_EQ(read[0]->Viewpoints[1].GetCommentGuids(), scene->Viewpoints[1].GetCommentGuids());

    // Empty values and repeats are skipped; a count of 0 or less gives no links.
    CraftedFile file;
    file.Scenes.push_back(
        {{"CommengGuid0", QString("x")}, {"CommengGuid1", QString()}, {"CommengGuid2", QString("X")},
            {"CommengGuidCount", std::int32_t(3)}, {"Viewpoints.vp0.CommengGuid0", QString("y")},
            {"Viewpoints.vp0.CommengGuidCount", std::int32_t(-1)}, {"Viewpoints.vpCount", std::int32_t(1)}});
    ASSERT_TRUE(Load(read, file.Bytes()));
    EXPECT_EQ(read[0]->Viewpoints[0].GetCommentGuids(), QStringList({"x"}));
    EXPECT_FALSE(read[0]->Viewpoints[1].HasCommentGuid());
}

TEST_F(ScenesFileTest, FormatVersions)
{
    auto scenes = MakeScenes({"Tab"});
    scenes->AddByTab(MakeScene("s", "Tab"));
    const QByteArray current = Save(*scenes);

    // 3 and 4 read alike.
    QByteArray three = current;
    Put<std::int32_t>(three, 4, 3);
    Scenes fromThree, fromFour;
    ASSERT_TRUE(Load(fromThree, three));
    ASSERT_TRUE(Load(fromFour, current));
    ASSERT_EQ(fromThree.Count(), 1);
    EXPECT_TRUE(fromThree[0]->Equals(*fromFour[0]));
    EXPECT_TRUE(host.MessageBox.Messages().empty());

    // Newer: the version box, nothing loaded.
    QByteArray five = current;
    Put<std::int32_t>(five, 4, 5);
    Scenes target;
    EXPECT_FALSE(Load(target, five));
    EXPECT_EQ(target.Count(), 0);
    // A newer version is reported by one message box and no warning; the legacy versions below do
    // the opposite.
    ASSERT_EQ(host.MessageBox.Messages().size(), 1u);
    EXPECT_EQ(host.MessageBox.Messages()[0].Text,
        "Because the scene file version is different, it can not be loaded.");
    EXPECT_EQ(host.MessageBox.Messages()[0].Caption, "Reading of the scene");
    EXPECT_TRUE(Warnings().isEmpty());

    // The legacy object graphs are refused with the read-error warning.
    for (const std::int32_t legacy : {1, 2}) {
        SCOPED_TRACE(legacy);
        host.Log = {};
        QByteArray old = current;
        Put<std::int32_t>(old, 4, legacy);
        EXPECT_FALSE(Load(target, old));
        EXPECT_TRUE(WarnedReadError()) << Warnings().join('\n').toStdString();
        EXPECT_EQ(target.Count(), 0);
    }
}

// Layout version 1: every comment belongs to the default viewpoint, and the converter's name keys
// are numbered from 1.
TEST_F(ScenesFileTest, LayoutVersionOneLinksCommentsAndShiftsConverterKeys)
{
    CraftedFile file;
    file.LayoutVersion = 1;
    file.Scenes.push_back({{"SceneComments.SceneCommentCount", std::int32_t(2)},
        {"SceneComments.comment.0.GUID", QString("c0")}, {"SceneComments.comment.1.GUID", QString("c1")},
        {"LayerOpacities.Count", std::int32_t(1)}, {"LayerOpacities.0.ID", std::uint32_t(5)},
        {"LayerOpacities.0.Opacity", std::int32_t(40)}, {"Viewpoints.vpCount", std::int32_t(1)}});
    file.Converter = {{"ExternalIDCount", std::int32_t(1)}, {"ExternalID0", std::uint32_t(0)},
        {"NameCount1", std::int32_t(1)}, {"SceneName1.0", QString("Pipe")},
        {"NameToIdConverter.1.0", std::uint32_t(5)}};
    NameToIdConverterDictionary current;
    // The file calls layer 5 "Pipe", while the current drawing has "Pipe" as 9. Load matches by
    // name, so the opacity of 40 moves from 5 to 9. That works only if NameCount1 is taken as
    // belonging to ExternalID0, which is what layout version 1 means.
    current.GetOrAdd(0).Add("Pipe", 9);

    Scenes read;
    ASSERT_TRUE(Load(read, file.Bytes(), current));
    const SceneViewpoints& vps = read[0]->Viewpoints;
    EXPECT_EQ(vps[0].GetCommentGuids(), QStringList({"c0", "c1"}));
    EXPECT_FALSE(vps[1].HasCommentGuid());
    ASSERT_TRUE(vps[0].LayerOpacities);
    EXPECT_EQ(vps[0].LayerOpacities->Get(9, 0), 40); // moved from layer 5 through the shifted keys
    EXPECT_FALSE(vps[0].LayerOpacities->Contains(5));

    // The same keys under layout version 2 name no converter for external ID 0.
    file.LayoutVersion = 2;
    ASSERT_TRUE(Load(read, file.Bytes(), current));
    EXPECT_TRUE(read[0]->Viewpoints[0].LayerOpacities->Contains(5));
    EXPECT_FALSE(read[0]->Viewpoints[0].HasCommentGuid());
}

TEST_F(ScenesFileTest, PanoramaKeys)
{
    auto scenes = MakeScenes({"Tab"});
    scenes->AddByTab(MakeScene("none", "Tab"));
    auto with = MakeScene("with", "Tab");
    CelestialSphereInfo info;
    info.CelestialSphereImage = Solid(qRgb(9, 8, 7), 8, 4);
    info.Azimuth = 12.5;
    info.SlopeFrontBack = -3;
    info.SlopeLeftRight = 4;
    info.Extension = ".jpg";
    info.RotatePitch = 0.5;
    with->CelestialSphereInfo = info;
    scenes->AddByTab(with);
    const std::vector<Record> records = Records(Save(*scenes));

    // A scene without a panorama still writes the image key, with object index -1 for no image.
    // The other five keys are left out, and reading -1 back gives an empty optional.
    EXPECT_EQ(KeysWith(records[0], "CelestialSphereInfo."),
        QStringList({"CelestialSphereInfo.CelestialSphereImage"}));
    EXPECT_EQ(
        std::get<DictionaryIO::ObjectValue>(records[0].at("CelestialSphereInfo.CelestialSphereImage")).Index,
        -1);
    // The image, the azimuth, two slopes, the extension and the pitch make six keys.
    EXPECT_EQ(KeysWith(records[1], "CelestialSphereInfo.").size(), 6);

    Scenes read;
    ASSERT_TRUE(Load(read, Save(*scenes)));
    EXPECT_FALSE(read[0]->CelestialSphereInfo);
    ASSERT_TRUE(read[1]->CelestialSphereInfo);
    const CelestialSphereInfo& back = *read[1]->CelestialSphereInfo;
    EXPECT_EQ(back.CelestialSphereImage, info.CelestialSphereImage);
    EXPECT_EQ(back.Azimuth, 12.5);
    EXPECT_EQ(back.SlopeFrontBack, -3);
    EXPECT_EQ(back.SlopeLeftRight, 4);
    EXPECT_EQ(back.Extension, ".jpg");
    EXPECT_EQ(back.RotatePitch, 0.5);
}

TEST_F(ScenesFileTest, AbsentKeysGiveDefaults)
{
    CraftedFile file;
    // A stored time of 0 counts as unset and a blank tab name as missing, so both take the same
    // defaults as absent keys.
    file.Scenes.push_back({{"DateTime", std::int64_t(0)}, {"TabName", QString("  ")},
        {"SceneComments.SceneCommentCount", std::int32_t(1)}});
    Scenes read;
    ASSERT_TRUE(Load(read, file.Bytes()));
    const Scene& scene = *read[0];
    // A missing GUID is replaced by a new one in lower case, 36 characters long: 32 digits and
    // four hyphens, without braces.
    EXPECT_EQ(scene.Guid().size(), 36);
    EXPECT_EQ(scene.Guid(), scene.Guid().toLower());
    EXPECT_EQ(scene.TabName(), "Tab");
    // The date is the time of the load, so it can only be compared with the clock within a margin.
    EXPECT_LE(qAbs(scene.Date().secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_EQ(scene.ViewpointPitch, 10.0);
    EXPECT_EQ(scene.TopicType, TopicTypes::Unknown);
    EXPECT_EQ(scene.Viewpoints.Count(), 1);
    EXPECT_FALSE(scene.DefaultViewpoint().LayerOpacities);
    EXPECT_TRUE(scene.DefaultViewpoint().CutPlaneSettings); // always a bag
    EXPECT_EQ(scene.DefaultViewpoint().View, SceneViewpoint::ZeroView());
    ASSERT_EQ(scene.SceneComments().Count(), 1);
    const SceneComment& comment = *scene.SceneComments()[0];
    EXPECT_EQ(comment.Guid.size(), 36);
    EXPECT_EQ(comment.TopicStatus, "Correction");
    EXPECT_FALSE(comment.Date.isValid()); // the minimum date-time
    // An empty collection record gives an empty order; the tab of the loaded scene is not added to
    // it.
    EXPECT_TRUE(read.TabOrder().ToArray().isEmpty());
    EXPECT_EQ(read.TabOrder().SelectedIndex, 0);
}

TEST(ScenesFileDateTime, PlatformBinaryForm)
{
    const QDateTime utc(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc());
    // The low 62 bits count steps of 100 ns since 1 January of year 1, and the top two bits give
    // the kind: 1 for UTC, 2 for local, 0 for unspecified. Here 738885 days of 864000000000 steps
    // make 638396640000000000, and 1 << 62 marks UTC.
    EXPECT_EQ(ScenesFile::ToBinary(utc), std::int64_t((std::uint64_t(1) << 62) | 638396640000000000ull));
    EXPECT_EQ(ScenesFile::FromBinary(ScenesFile::ToBinary(utc)), utc);
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::LocalTime);
    EXPECT_EQ(std::uint64_t(ScenesFile::ToBinary(local)) >> 62, 2u);
    EXPECT_EQ(ScenesFile::FromBinary(ScenesFile::ToBinary(local)), local);
    // QDateTime compares moments in time, so a result in UTC would pass the line above; the kind
    // needs a check of its own.
    EXPECT_EQ(ScenesFile::FromBinary(ScenesFile::ToBinary(local)).timeSpec(), Qt::LocalTime);
    // An invalid date and years outside 1 to 9999 are all written as 0, and 0 reads back as an
    // invalid date.
    EXPECT_EQ(ScenesFile::ToBinary(QDateTime()), 0);
    EXPECT_EQ(ScenesFile::ToBinary(QDateTime(QDate(10000, 1, 1), QTime(0, 0), QTimeZone::utc())), 0);
    EXPECT_EQ(ScenesFile::ToBinary(QDateTime(QDate(-5, 1, 1), QTime(0, 0), QTimeZone::utc())), 0);
    EXPECT_FALSE(ScenesFile::FromBinary(0).isValid());
    const QDateTime old = Scene::GetMinimumDateTime();
    EXPECT_EQ(ScenesFile::FromBinary(ScenesFile::ToBinary(old)), old);
    // Unspecified kind: the wall-clock time as written.
    EXPECT_EQ(ScenesFile::FromBinary(638396640000000000), QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
}

// ---------------------------------------------------------------- every feature

const QStringList MarkupKinds = {
    "Line", "Ellipse", "Rectangle", "RoundedRectangle", "Arrow", "LargeArrow", "Cloud", "Text", "LineText"};

// One markup of every kind, each with its own geometry.
void AddEveryMarkup(MarkupItems& markups)
{
    MarkupItemList items;
    for (int i = 0; i < MarkupKinds.size(); ++i) {
        MarkupItemPtr item = MarkupItems::CreateItem(MarkupKinds[i]);
        // Deriving the values from i makes each markup distinct, so swapped items would be
        // noticed. For i = 2 the color is 0xff204060 and the pen width 2.5.
        item->SetColor(0xff000000u | std::uint32_t(i * 0x102030));
        item->SetPenWidth(0.5f + float(i));
        const Tarnic::Math::PointF start(-0.5f + 0.1f * float(i), 0.25f, 0);
        const bool lineText = MarkupKinds[i] == "LineText";
        // For "Text" the start and end coincide; the other kinds that use an end point run to
        // (0.75, -0.5).
        const Tarnic::Math::PointF end
            = MarkupKinds[i] == "Text" ? start : Tarnic::Math::PointF(0.75f, -0.5f, 0);
        // Text items are tried first because only this branch sets the text. An item that also
        // matched a later branch would otherwise be left without it.
        if (auto* text = dynamic_cast<MarkupTextItem*>(item.get())) {
            text->SetText(lineText ? "Leader" : "Note");
            text->SetStartPoint(start);
            text->SetEndPoint(end);
        } else if (auto* twoPoint = dynamic_cast<MarkupTwoPointItem*>(item.get())) {
            twoPoint->SetStartPoint(start);
            twoPoint->SetEndPoint(end);
        } else if (auto* rectangular = dynamic_cast<MarkupRectangularItem*>(item.get())) {
            rectangular->SetRectangle({start.X, start.Y, 0.5f, 0.25f + 0.05f * float(i)});
            rectangular->SetFill(i % 2 == 0);
        }
        items.push_back(item);
    }
    markups.Add(items);
}

// Builds three scenes on three tabs, one tab staying empty. The first scene carries nearly all the
// content and has the full nine viewpoints; the others are plain. Tests rely on its positions and
// numbers, such as the markups at viewpoint 4 and the layer IDs named in DrawingConverters, so a
// change here has to be followed there.
std::unique_ptr<Scenes> EveryFeature()
{
    auto scenes = MakeScenes({"Ducts", "Pipes", "Empty"});
    scenes->TabOrder().SelectedIndex = 1;
    SceneFilterSetting& filter = scenes->FilterSetting();
    filter.TopicStatus.InactiveItems = SceneFilterItem::State::Indeterminate;
    filter.TopicStatus.SetInactiveSet(Tarnic::Tools::StringCollection({"Open", "Closed"}));
    filter.TopicStatus.SetInactiveSpace(true);
    filter.TopicType.InactiveItems = SceneFilterItem::State::All;
    filter.TopicType.InactiveTypeSet
        = SceneFilterBCFStatusItem::TopicTypeSet{TopicTypes::Error, TopicTypes::Info};

    auto first = MakeScene("Scene 1", "Ducts", SceneViewpoints::MaxViewpointCount);
    first->Comment = "Line one\r\nLine two";
    first->ViewportID = 77;
    first->Thumbnail = Solid(qRgb(200, 10, 10), 16, 12);
    first->TopicStatus = "Open";
    first->TopicType = TopicTypes::Warning;
    first->CreationAuthor = "Designer";
    first->IsNew = true;
    first->IsAddMode = true;
    first->ViewpointPitch = 2.5;
    CelestialSphereInfo info;
    info.CelestialSphereImage = Solid(qRgb(0, 0, 250), 8, 4);
    info.Azimuth = 30;
    info.Extension = ".png";
    first->CelestialSphereInfo = info;
    for (int i = 0; i < 2; ++i) {
        auto comment = std::make_shared<SceneComment>();
        comment->Comment = QStringLiteral("Check valve %1").arg(i);
        comment->Date = Utc(2024, 3, 5 + i);
        comment->Author = "Reviewer";
        comment->SetStatus("Open", TopicTypes::Error);
        // Only the first comment gets a thumbnail, so one file covers comments with and without an
        // image.
        if (i == 0)
            comment->SetThumbnail(Solid(qRgb(5, 5, 5), 8, 6));
        first->SceneComments().Add(comment);
        // Comment 0 is linked to viewpoint 1 and comment 1 to viewpoint 2, which leaves the
        // default viewpoint without links.
        first->Viewpoints[i + 1].AddCommentGuid(comment->Guid);
    }
    for (int i = 0; i < first->Viewpoints.Count(); ++i) {
        SceneViewpoint& vp = first->Viewpoints[i];
        vp.View.Position = {float(i) * 1000.5f, -250.25f, 1500};
        vp.View.Direction = 45.5f;
        vp.View.Distance = 3000;
        vp.AlphaMode = SceneViewpoint::AlphaModes::Solid;
        vp.AlphaOfCoverMode = SceneViewpoint::AlphaModes::Hide;
        Opacities layers;
        layers.Set(5, 40);
        layers.Set(9, 100);
        vp.LayerOpacities = layers;
        ExternalOpacities external;
        Opacities model;
        model.Set(3, 20);
        external.Set(7, model);
        vp.ExternalLayerOpacities = external;
        vp.TargetEntityIDs().Add(0, 1000 + std::uint32_t(i));
        vp.TargetEntityIDs().Add(7, 42);
        CutPlanes planes;
        planes.Add({0, 0, 1000}, {0, 0, 1});
        planes.Add({500, 0, 0}, {1, 0, 0});
        // The masks name the same layers as the opacities, 5 under ID 0 and 3 under ID 7, so they
        // add no further layer in use.
        planes[0].SetLayerMask({{0, {5}}, {7, {3}}});
        vp.CutPlaneSettings = planes.GetCutPlaneSettings();
        // Of the nine viewpoints, 0, 4 and 8 get markups and the rest keep empty lists.
        if (i % 4 == 0)
            AddEveryMarkup(*vp.MarkupItems);
    }
    scenes->AddByTab(first);
    scenes->AddByTab(MakeScene("Scene 2", "Ducts"));
    scenes->AddByTab(MakeScene("Scene 3", "Pipes", 3));
    return scenes;
}

// Names the layers that EveryFeature uses, 5 and 9 under ID 0 and 3 under ID 7. "Unused" and
// "Roof" belong to no layer in use, so they must not come back from a saved file.
NameToIdConverterDictionary DrawingConverters()
{
    NameToIdConverterDictionary converters;
    converters.GetOrAdd(0).Add("Duct", 5);
    converters.GetOrAdd(0).Add("Pipe", 9);
    converters.GetOrAdd(0).Add("Unused", 11);
    converters.GetOrAdd(7).Add("Wall", 3);
    converters.GetOrAdd(8).Add("Roof", 4);
    return converters;
}

TEST_F(ScenesFileTest, EveryFeatureRoundTrips)
{
    auto scenes = EveryFeature();
    QByteArray bytes = Save(*scenes, DrawingConverters());

    // Load: scenes and tab order; the filter is not taken over.
    Scenes loaded;
    ASSERT_TRUE(Load(loaded, bytes, DrawingConverters()));
    ASSERT_EQ(loaded.Count(), scenes->Count());
    // Panoramas compare by image identity: same pixels here, then the same object for Equals.
    QImage& panorama = loaded[0]->CelestialSphereInfo->CelestialSphereImage;
    EXPECT_EQ(panorama, scenes->operator[](0)->CelestialSphereInfo->CelestialSphereImage);
    panorama = scenes->operator[](0)->CelestialSphereInfo->CelestialSphereImage;
    for (int i = 0; i < loaded.Count(); ++i) {
        SCOPED_TRACE(i);
        const Scene& a = *scenes->operator[](i);
        const Scene& b = *loaded[i];
        EXPECT_TRUE(b.Equals(a));
        EXPECT_EQ(b.Thumbnail, a.Thumbnail);
        EXPECT_EQ(b.ViewpointPitch, a.ViewpointPitch);
        EXPECT_EQ(b.IsNew, a.IsNew);
        EXPECT_EQ(b.IsAddMode, a.IsAddMode);
        for (int c = 0; c < a.SceneComments().Count(); ++c)
            EXPECT_EQ(b.SceneComments()[c]->Thumbnail(), a.SceneComments()[c]->Thumbnail());
    }
    QStringList kinds;
    // Viewpoint 4 is one of those with markups; comparing the names in order shows that the
    // drawing order survives as well.
    for (const auto& item : loaded[0]->Viewpoints[4].MarkupItems->Items())
        kinds << item->ItemName();
    EXPECT_EQ(kinds, MarkupKinds);
    // Markups added while loading must not appear as steps the user could undo.
    EXPECT_EQ(loaded[0]->Viewpoints[4].MarkupItems->UndoCount(), 0);
    EXPECT_EQ(loaded.TabOrder().ToArray(), scenes->TabOrder().ToArray());
    EXPECT_EQ(loaded.TabOrder().SelectedIndex, 1);
    EXPECT_EQ(loaded.FilterSetting().TopicStatus.InactiveItems, SceneFilterItem::State::None);

    // The reader itself gives the filter and the converters reduced to the layers in use.
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    // Skips the host and format versions; the reader starts at the buffer position field.
    device.seek(8);
    ScenesReader reader(&device);
    NameToIdConverterDictionary converters;
    // This entry must be gone afterwards, which shows that Read replaces the dictionary's contents
    // instead of adding to them.
    converters.GetOrAdd(99).Add("stale", 1);
    const auto read = reader.Read(&converters);
    ASSERT_TRUE(read) << reader.ErrorString().toStdString();
    // The reader has to stop exactly at the end of the file, with no bytes left over.
    EXPECT_EQ(device.pos(), device.size());
    const SceneFilterSetting& filter = read->FilterSetting();
    EXPECT_EQ(filter.TopicStatus.InactiveItems, SceneFilterItem::State::Indeterminate);
    ASSERT_TRUE(filter.TopicStatus.InactiveSet());
    EXPECT_EQ(filter.TopicStatus.InactiveSet()->Items(), QStringList({"Open", "Closed"}));
    EXPECT_TRUE(filter.TopicStatus.InactiveSpace());
    EXPECT_FALSE(filter.TopicStatus.Active);
    EXPECT_EQ(filter.TopicType.InactiveItems, SceneFilterItem::State::All);
    EXPECT_EQ(filter.TopicType.InactiveTypeSet, scenes->FilterSetting().TopicType.InactiveTypeSet);
    NameToIdConverterDictionary expected;
    expected.GetOrAdd(0).Add("Duct", 5);
    expected.GetOrAdd(0).Add("Pipe", 9);
    expected.GetOrAdd(7).Add("Wall", 3);
    EXPECT_EQ(converters, expected);

    // Written again, the file is the same.
    EXPECT_EQ(Save(*read, DrawingConverters()), Save(*scenes, DrawingConverters()));
}

TEST_F(ScenesFileTest, ScenesKeepFileOrderWhateverTheirTabs)
{
    CraftedFile file;
    for (const char* tab : {"B", "A", "B", "Gone"})
        file.Scenes.push_back({{"TabName", QString(tab)}, {"Name", QString(tab).toLower()}});
    // Names are trimmed, empty ones dropped and repeats skipped, so the four entries become A and
    // B. "Gone" is not in the order, yet its scene keeps both its tab name and its place. An index
    // of 7 does not fit two tabs and becomes 0.
    file.Collection = {{"TabOrder.OrderCount", std::int32_t(4)}, {"TabOrder.TabNameOrder0", QString(" A ")},
        {"TabOrder.TabNameOrder1", QString("")}, {"TabOrder.TabNameOrder2", QString("B")},
        {"TabOrder.TabNameOrder3", QString("A")}, {"TabOrder.SelectedIndex", std::int32_t(7)}};
    Scenes read;
    ASSERT_TRUE(Load(read, file.Bytes()));
    QStringList layout;
    for (const auto& scene : read)
        layout << scene->Name + '@' + scene->TabName();
    EXPECT_EQ(layout, QStringList({"b@B", "a@A", "b@B", "gone@Gone"}));
    EXPECT_EQ(read.TabOrder().ToArray(), QStringList({"A", "B"}));
    EXPECT_EQ(read.TabOrder().SelectedIndex, 0); // out of range
}

// ---------------------------------------------------------------- untrusted files

TEST_F(ScenesFileTest, BufferPositionOutsideTheFileFails)
{
    auto scenes = MakeScenes({"Tab"});
    scenes->AddByTab(MakeScene("s", "Tab"));
    const QByteArray good = Save(*scenes);
    // Covers one byte past the end, far past it, a negative value, two places inside the header,
    // and the exact end, where no byte of the buffer would follow.
    for (const std::int64_t position : {std::int64_t(good.size()) + 1, std::int64_t(1) << 40,
             std::int64_t(-8), std::int64_t(0), std::int64_t(16), std::int64_t(good.size())}) {
        SCOPED_TRACE(position);
        host.Log = {};
        QByteArray bad = good;
        Put<std::int64_t>(bad, 8, position);
        Scenes target;
        EXPECT_FALSE(Load(target, bad));
        EXPECT_TRUE(WarnedReadError()) << Warnings().join('\n').toStdString();
        EXPECT_EQ(target.Count(), 0);
    }
}

// count comments, each with its own GUID.
Record ManyComments(int count)
{
    Record record{{"SceneComments.SceneCommentCount", std::int32_t(count)}};
    for (int i = 0; i < count; ++i)
        record[QStringLiteral("SceneComments.comment.%1.GUID").arg(i)] = QStringLiteral("c%1").arg(i);
    return record;
}

TEST_F(ScenesFileTest, MalformedCountsFail)
{
    // The largest comment list a scene may hold still reads.
    CraftedFile most;
    // A thousand comments load, and the table below refuses 1001. Both records have a key for each
    // comment, so only the limit itself can explain the difference.
    most.Scenes.push_back(ManyComments(1000));
    Scenes read;
    ASSERT_TRUE(Load(read, most.Bytes()));
    EXPECT_EQ(read[0]->SceneComments().Count(), 1000);

    struct Case
    {
        const char* Name;
        Record Scene;
        // Written over the header's count once the file is built, so it can contradict the single
        // scene record that is really there.
        std::int32_t SceneCount = 1;
    };
    // A count of 9 leaves out the default viewpoint and so means ten. The 900 comments are under
    // the limit of 1000, so the size of the record has to rule them out. The value 1e300 does not
    // fit a float, and 0x3fffffffffffffff lies beyond the year 9999.
    const Case cases[] = {
        {"negative scene count", {}, -1},
        {"scene count beyond the file", {}, 1 << 30},
        {"ten viewpoints", {{"Viewpoints.vpCount", std::int32_t(9)}}},
        {"negative viewpoint count", {{"Viewpoints.vpCount", std::int32_t(-1)}}},
        {"negative comment count", {{"SceneComments.SceneCommentCount", std::int32_t(-2)}}},
        {"comment count beyond the record", {{"SceneComments.SceneCommentCount", std::int32_t(900)}}},
        {"target count beyond the record", {{"SceneCommentTarget.TargetCount", std::int32_t(1 << 30)}}},
        {"link count beyond the record", {{"CommengGuidCount", std::int32_t(1 << 30)}}},
        {"negative markup count",
            {{"Viewpoints.vp0.MarkupItems.ItemCount", std::int32_t(-1)},
                {"Viewpoints.vpCount", std::int32_t(1)}}},
        {"camera beyond single precision", {{"Distance", 1e300}}},
        {"date-time out of range", {{"DateTime", std::int64_t(0x3fffffffffffffff)}}},
        {"more comments than a scene may hold", ManyComments(1001)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        host.Log = {};
        CraftedFile file;
        file.Scenes.push_back(c.Scene);
        QByteArray bytes = file.Bytes();
        Put<std::int32_t>(bytes, 20, c.SceneCount);
        Scenes target;
        EXPECT_FALSE(Load(target, bytes));
        EXPECT_TRUE(WarnedReadError()) << Warnings().join('\n').toStdString();
    }
}

TEST_F(ScenesFileTest, EveryTruncationFails)
{
    auto scenes = MakeScenes({"Tab"});
    auto scene = MakeScene("s", "Tab", 2);
    // With an image in the shared buffer, the cuts fall inside image data as well as in the header
    // and the records.
    scene->Thumbnail = Solid(qRgb(1, 1, 1));
    scenes->AddByTab(scene);
    const QByteArray bytes = Save(*scenes);
    // The collection loaded into keeps what it had.
    Scenes target;
    target.AddByTab(MakeScene("kept", "Tab"));
    // Tries each length from an empty file to one byte short of the whole. The assertions stop at
    // the first length that goes wrong and print it, instead of repeating the failure for those
    // after it.
    for (int size = 0; size < bytes.size(); ++size) {
        host.Log = {};
        ASSERT_FALSE(Load(target, bytes.left(size))) << size;
        ASSERT_TRUE(WarnedReadError()) << size;
    }
    ASSERT_EQ(target.Count(), 1);
    EXPECT_EQ(target[0]->Name, "kept");
}

// ---------------------------------------------------------------- files

class ScenesFileSaveTest : public ScenesFileTest
{
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    // Hidden and system files are listed too, so a leftover temporary file with a leading dot
    // would be seen.
    QStringList Entries() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    QTemporaryDir dir;
};

TEST_F(ScenesFileSaveTest, SaveAndLoadThroughFiles)
{
    auto scenes = EveryFeature();
    const QString file = Path("scenes.VelmoCGScene");
    ASSERT_TRUE(scenes->Save(file, DrawingConverters()));
    EXPECT_EQ(Entries(), QStringList({"scenes.VelmoCGScene"}));
    Scenes read;
    ASSERT_TRUE(read.Load(file, DrawingConverters()));
    ASSERT_EQ(read.Count(), 3);
    // The third scene has no panorama. The first could not be compared like this, since Equals
    // looks at the identity of the panorama image and a loaded image is a new one.
    EXPECT_TRUE(read[2]->Equals(*scenes->operator[](2)));

    EXPECT_FALSE(read.Load(Path("missing.VelmoCGScene"), {}));
    EXPECT_TRUE(WarnedReadError());
    // The failed load must leave the three scenes from the earlier load in place.
    EXPECT_EQ(read.Count(), 3);
}

TEST_F(ScenesFileSaveTest, FailedSaveKeepsThePreviousFile)
{
    auto small = MakeScenes({"Tab"});
    small->AddByTab(MakeScene("old", "Tab"));
    const QString file = Path("scenes.VelmoCGScene");
    ASSERT_TRUE(small->Save(file, {}));
    QFile original(file);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();

    // A large thumbnail makes the file far bigger than the process may write: the write fails
    // half-way, after the records, in the shared buffer.
    auto big = MakeScenes({"Tab"});
    auto scene = MakeScene("new", "Tab");
    // At 4 bytes a pixel the image takes 1 MiB. The varied colours keep the stored form above the
    // 64 KiB limit set below, even if it is compressed.
    QImage noise(512, 512, QImage::Format_ARGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgba(x * 7919 % 251, y * 104729 % 241, (x * y) % 239, 255));
    scene->Thumbnail = noise;
    big->AddByTab(scene);

    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    // Writing past the size limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored, the write returns an error that Save can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without special rights.
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool saved = big->Save(file, {});
    // The limit applies to the whole process, so it is lifted before the checks; otherwise it
    // could also cut off test output that goes to a file.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    ASSERT_EQ(Warnings().size(), 1);
    EXPECT_TRUE(Warnings()[0].startsWith("An error occurred when writing the scene file. ("));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The old file must be unchanged byte for byte, not merely loadable.
    EXPECT_EQ(original.readAll(), before);
    EXPECT_EQ(Entries(), QStringList({"scenes.VelmoCGScene"})); // no temporary file left
    Scenes read;
    ASSERT_TRUE(read.Load(file, {}));
    EXPECT_EQ(read[0]->Name, "old");

    // Save does not create missing folders; it returns false.
    EXPECT_FALSE(big->Save(Path("no/such/folder/x.VelmoCGScene"), {}));
}

// ---------------------------------------------------------------- fuzz seeds

// The files above, written as the fuzz target's seed corpus (scripts/fuzz.sh runs this first).
TEST_F(ScenesFileTest, WritesFuzzSeedCorpus)
{
    // The macro must expand to a string literal, because it is joined with the folder name at
    // compile time.
    const QString folder = QStringLiteral(TARNIC_BINARY_DIR "/fuzz-corpus/scenes_reader");
    ASSERT_TRUE(QDir().mkpath(folder));
    std::vector<std::pair<QString, QByteArray>> seeds;
    auto empty = MakeScenes({"A", "B"});
    seeds.emplace_back("empty", Save(*empty));
    auto every = EveryFeature();
    every->operator[](0)->Thumbnail = Solid(qRgb(1, 2, 3), 2, 2); // small seeds mutate faster
    seeds.emplace_back("every-feature", Save(*every, DrawingConverters()));
    CraftedFile legacyLayout;
    legacyLayout.LayoutVersion = 1;
    legacyLayout.Scenes.push_back({{"SceneComments.SceneCommentCount", std::int32_t(1)},
        {"SceneComments.comment.0.GUID", QString("c0")}});
    legacyLayout.Converter = {{"ExternalIDCount", std::int32_t(1)}, {"ExternalID0", std::uint32_t(0)},
        {"NameCount1", std::int32_t(1)}, {"SceneName1.0", QString("Pipe")},
        {"NameToIdConverter.1.0", std::uint32_t(5)}};
    seeds.emplace_back("layout-version-1", legacyLayout.Bytes());
    for (const auto& [name, bytes] : seeds) {
        QFile file(folder + '/' + name + '.' + ScenesFile::Extension);
        // WriteOnly empties an existing file first, so a repeated run replaces the seeds and
        // leaves no old bytes behind a shorter one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
}

} // namespace
