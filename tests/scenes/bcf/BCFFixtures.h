/*
 * Builds the inputs for the BCF tests and the means to look at their results. RichScene and
 * RichScenes give scenes in memory, while MakeZip packs raw entries, filled by Visinfo,
 * VersionFile and PngBytes, into an archive. Import sends such an archive through Scenes::LoadBCF,
 * and Unpacked opens one on disk so that its files can be inspected. GuidCallback and IdCallback
 * use one numbering in opposite directions, so an entity of model 0 that is written through the
 * first comes back through the second under its own number.
 */
#pragma once

#include "host/Temporary.h"
#include "host/Zip.h"
#include "measure/CutPlanes.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "scenes/bcf/BCFValidator.h"
#include "scenes/bcf/BCFVersion.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include <pugixml.hpp>
#include <zip.h>

#include <list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <ostream>

// GoogleTest finds this printer by argument-dependent lookup, so it stands in the global namespace
// beside QString and not in BCFFixtures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace BCFFixtures {

using namespace Tarnic::Shading;

inline QString DataFile(const char* name)
{
    // The macro has to expand to a string literal, since it is joined with the rest of the path at
    // compile time.
    return QStringLiteral(TARNIC_TEST_DATA_DIR "/bcf/") + QString::fromUtf8(name);
}

inline QString SchemaFolder()
{
    return QStringLiteral(TARNIC_SOURCE_DIR "/data/bcf/schemas");
}

inline QImage Picture(QRgb colour = qRgb(40, 120, 200))
{
    QImage image(32, 24, QImage::Format_RGB32);
    // QImage leaves new pixels uninitialised; the fill makes the picture the same on each run.
    image.fill(colour);
    return image;
}

// Entity (0, n) bears the IFC GUID "Ifc" + n padded to 22 characters; entity (0, 99) answers
// a text that is no IFC GUID, and external model 7 has no GUIDs at all.
inline QString IfcGuidOf(std::uint32_t entity)
{
    // Three letters and 19 zero-padded digits make the 22 characters: entity 5 gives
    // Ifc0000000000000000005.
    return QStringLiteral("Ifc%1").arg(entity, 19, 10, QLatin1Char('0'));
}

inline GetEntityGuidCallback GuidCallback()
{
    return [](std::uint32_t externalID, std::uint32_t entityID, QString& guid) {
        // The model is tested first, so model 7 answers false for entity 99 too, and guid stays as
        // the caller passed it.
        if (externalID == 7)
            return false;
        guid = entityID == 99 ? QStringLiteral("not an IFC guid") : IfcGuidOf(entityID);
        return true;
    };
}

inline GetEntityIDCallback IdCallback()
{
    return [](const QString& guid) {
        SceneCommentTargetEntityIDsDictionary result;
        // This reverses IfcGuidOf: the prefix is cut off and the leading zeros vanish in toUInt,
        // so Ifc0000000000000000005 becomes entity 5 of model 0. A text without the prefix gives
        // an empty dictionary, which means no target.
        if (guid.startsWith(QLatin1String("Ifc")))
            result.Add(0, guid.mid(3).toUInt());
        return result;
    };
}

// Answers each GUID with an empty dictionary, for tests in which no component may find an entity.
inline GetEntityIDCallback NoModel()
{
    return [](const QString&) { return SceneCommentTargetEntityIDsDictionary(); };
}

inline std::shared_ptr<SceneComment> MakeComment(
    const QString& text, const QDateTime& date, const QImage& image = QImage())
{
    auto comment = std::make_shared<SceneComment>();
    comment->Comment = text;
    comment->Author = QStringLiteral("designer");
    comment->Date = date;
    comment->SetThumbnail(image);
    return comment;
}

// The planes go through CutPlanes, the class with which the settings are also read back, so no
// test has to know how the settings are laid out.
inline Tarnic::Application::SettingsProvider PlaneSettings(
    std::initializer_list<std::pair<Tarnic::Math::PointF, Tarnic::Math::PointF>> planes)
{
    CutPlanes list;
    for (const auto& [point, normal] : planes)
        list.Add(point, normal);
    return list.GetCutPlaneSettings();
}

// A scene with three viewpoints (targets, section planes), comments with and without images
// and links, a description on two lines and a thumbnail.
inline std::shared_ptr<Scene> RichScene(const QString& name, bool thumbnail = true)
{
    auto scene = std::make_shared<Scene>();
    scene->Name = name;
    scene->Comment = QStringLiteral("first line\r\nsecond line");
    scene->TopicStatus = QStringLiteral("Open");
    scene->TopicType = SceneComment::TopicTypes::Warning;
    scene->CreationAuthor = QStringLiteral("designer");
    scene->SetDate(QDateTime(QDate(2024, 5, 1), QTime(9, 30)));
    if (thumbnail)
        scene->Thumbnail = Picture();
    scene->DefaultViewpoint().View.Position = Tarnic::Math::PointF(2500, 0, 1000);
    scene->DefaultViewpoint().TargetEntityIDs().Add(0, 1);
    scene->DefaultViewpoint().TargetEntityIDs().Add(0, 1); // one GUID, written once
    scene->DefaultViewpoint().TargetEntityIDs().Add(0, 99); // no IFC GUID: left out
    scene->DefaultViewpoint().TargetEntityIDs().Add(7, 3); // the callback knows none
    // Round 1 gives position (1000, 500, 1500), direction 30 and entity 11; round 2 gives (2000,
    // 500, 1500), 60 and 12. Both carry the same two planes, while the default viewpoint has none
    // set here.
    for (int i = 1; i <= 2; ++i) {
        SceneViewpoint vp;
        vp.View.Position = Tarnic::Math::PointF(1000.0f * i, 500, 1500);
        vp.View.Direction = 30.0f * i;
        vp.TargetEntityIDs().Add(0, std::uint32_t(10 + i));
        vp.CutPlaneSettings = PlaneSettings({{{0, 0, 3000}, {0, 0, 1}}, {{1000, 0, 0}, {1, 0, 0}}});
        scene->Viewpoints.Add(vp);
    }
    const QDateTime base(QDate(2024, 5, 2), QTime(10, 0));
    auto first
        = MakeComment(QStringLiteral("Check the valve\r\nat the riser"), base, Picture(qRgb(200, 0, 0)));
    auto second = MakeComment(QStringLiteral("Moved"), base.addSecs(3600));
    auto third = MakeComment(QStringLiteral("Free comment"), base.addSecs(7200), Picture(qRgb(0, 200, 0)));
    for (const auto& comment : {first, second, third})
        scene->SceneComments().Add(comment);
    // Links go by comment GUID. The first two comments hang on the viewpoint of round 1, and the
    // third is left without a link on purpose of its text, "Free comment".
    scene->Viewpoints[1].AddCommentGuid(first->Guid);
    scene->Viewpoints[1].AddCommentGuid(second->Guid);
    return scene;
}

// Three scenes of one tab: rich, without comments, and without thumbnail or images.
inline std::unique_ptr<Scenes> RichScenes()
{
    auto scenes = std::make_unique<Scenes>();
    scenes->AddByTab(RichScene(QStringLiteral("Riser")));
    auto quiet = std::make_shared<Scene>();
    quiet->Name = QStringLiteral("Quiet");
    quiet->Thumbnail = Picture(qRgb(90, 90, 90));
    scenes->AddByTab(quiet);
    auto plain = std::make_shared<Scene>();
    plain->Name = QStringLiteral("Plain");
    // This comment has a null text and no image, the least that MakeComment can be given.
    plain->SceneComments().Add(MakeComment(QString(), QDateTime(QDate(2024, 1, 1), QTime(8, 0))));
    scenes->AddByTab(plain);
    return scenes;
}

// An unpacked archive for inspection.
class Unpacked
{
public:
    // The archive is unpacked once, here. Ask Ok() before relying on the other methods, which only
    // look into the folder and do not report a failed unpacking.
    explicit Unpacked(const QString& archive)
    {
        ok = Tarnic::Tools::Zip::Decompress(archive, folder.Path()).Success;
    }
    bool Ok() const { return ok; }
    QString Path(const QString& relative) const { return QDir(folder.Path()).filePath(relative); }
    bool Exists(const QString& relative) const { return QFile::exists(Path(relative)); }
    QStringList Files(const QString& topic) const
    {
        // Sorted by name, so a test can compare the list with a fixed one; subfolders are not
        // listed.
        return QDir(Path(topic)).entryList(QDir::Files, QDir::Name);
    }
    pugi::xml_document Xml(const QString& relative) const
    {
        pugi::xml_document document;
        // The load result is not passed on. A missing file yields an empty document, so use Exists
        // where that difference matters.
        document.load_file(QFile::encodeName(Path(relative)).constData());
        return document;
    }
    const QString& Root() const { return folder.Path(); }

private:
    Tarnic::Tools::TemporaryFolder folder;
    bool ok = false;
};

// Writes a zip archive with the entries exactly as named (no checks), for hostile and odd
// archives.
inline bool MakeZip(const QString& path, const std::vector<std::pair<QByteArray, QByteArray>>& entries)
{
    int error = 0;
    // ZIP_TRUNCATE drops what an existing file at this path holds, so the archive has just the
    // entries given here.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    for (const auto& [name, data] : entries) {
        // The final 0 leaves the buffer with the caller, and libzip reads it only in zip_close.
        // The entries must therefore stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(zip, data.constData(), zip_uint64_t(data.size()), 0);
        if (!source || zip_file_add(zip, name.constData(), source, ZIP_FL_OVERWRITE) < 0) {
            // A source belongs to the archive only once zip_file_add has succeeded; after a
            // failure it has to be freed here. Discarding the archive then leaves nothing written.
            zip_source_free(source);
            zip_discard(zip);
            return false;
        }
    }
    return zip_close(zip) == 0;
}

inline QByteArray PngBytes(const QImage& image = Picture())
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A viewpoint file with a perspective camera at (x, y, z) metres looking along +X, and the
// given extra elements inside the root.
inline QByteArray Visinfo(double x, double y, double z, const QByteArray& extra = QByteArray())
{
    // The extra elements are joined outside the arg() calls, so a percent sign in them is not
    // taken for a placeholder.
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?><VisualizationInfo>)") + extra
        + QStringLiteral("<PerspectiveCamera><CameraViewPoint><X>%1</X><Y>%2</Y><Z>%3</Z></CameraViewPoint>"
                         "<CameraDirection><X>1</X><Y>0</Y><Z>0</Z></CameraDirection>"
                         "<CameraUpVector><X>0</X><Y>0</Y><Z>1</Z></CameraUpVector>"
                         "<FieldOfView>60</FieldOfView></PerspectiveCamera>")
              .arg(x)
              .arg(y)
              .arg(z)
              .toUtf8()
        + "</VisualizationInfo>";
}

inline QByteArray VersionFile(const char* version)
{
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?><Version VersionId=")") + version
        + R"("><DetailedVersion>)" + version + "</DetailedVersion></Version>";
}

// Imports an archive into a fresh collection under the tab "Imported".
inline bool Import(Scenes& scenes, const QString& archive, QString* errmsg = nullptr,
    const GetEntityIDCallback& callback = IdCallback())
{
    Scene sceneTemplate;
    QString message;
    // The text is collected in a local string because errmsg may be null. It starts empty on each
    // call, so a caller never sees the message of an earlier import.
    const bool ok
        = scenes.LoadBCF(archive, QStringLiteral("Imported"), &sceneTemplate, nullptr, callback, message);
    if (errmsg)
        *errmsg = message;
    return ok;
}

inline int CommentCount(const Scenes& scenes)
{
    int count = 0;
    for (const auto& scene : scenes)
        count += scene->SceneComments().Count();
    return count;
}

} // namespace BCFFixtures
