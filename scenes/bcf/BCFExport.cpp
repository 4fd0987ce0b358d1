// Writing scenes as BCF topics: one folder per scene with markup, viewpoint files and snapshots.

#include "host/Guid.h"
#include "host/Host.h"
#include "host/Temporary.h"
#include "host/Xml.h"
#include "host/Zip.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "scenes/bcf/BCFCommon.h"
#include "scenes/bcf/BCFMarkup.h"
#include "scenes/bcf/BCFVersion.h"
#include "scenes/bcf/BCFViewpoint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <map>
#include <set>
#include <vector>

namespace Tarnic::Shading {

namespace Xml = Tools::Xml;

namespace {

// Turns scenes into topic folders inside a temporary folder and packs that folder into one
// archive. The outer method picks a GUID for each topic that is unique in the archive, creates its
// folder and lets the scene fill it; one failing scene ends the export before anything is packed.
// Within a scene the comments come first, because they decide which viewpoints get files and in
// which order these are numbered. Markup entries and file paths gathered on the way are written
// afterwards, the viewpoint files last, paired with their viewpoints by GUID.
struct ViewpointFile
{
    QString Path;
    QString Guid;
};

void WriteHeader(pugi::xml_node root, const QString& docFilename, const QDateTime& docDate)
{
    pugi::xml_node header = Xml::CreateTextXmlElement(root, QStringLiteral("Header"), QString());
    pugi::xml_node file = Xml::CreateTextXmlElement(header, QStringLiteral("File"), QString());
    Xml::CreateTextXmlElement(file, QStringLiteral("Filename"), QFileInfo(docFilename).fileName());
    // A date at or below the scene minimum counts as unset, as an invalid one does; the time of
    // the export then stands in.
    const bool noDate = !docDate.isValid() || docDate <= Scene::GetMinimumDateTime();
    Xml::CreateISO8601DateXmlElement(
        file, QStringLiteral("Date"), noDate ? QDateTime::currentDateTime() : docDate);
}

// The topic's children in the order of the schema's sequence.
void WriteTopic(pugi::xml_node root, const Scene& scene, int order, const BCFVersion& bcfVer)
{
    pugi::xml_node topic = Xml::CreateTextXmlElement(root, QStringLiteral("Topic"), QString());
    // SaveBCF names the folder by this same form of the GUID, so folder and attribute agree.
    topic.append_attribute("Guid").set_value(BCF::SchemaGuid(scene.Guid()).toUtf8().constData());
    if (bcfVer.From20()) {
        topic.append_attribute("TopicType")
            .set_value(SceneComment::TopicTypeName(scene.TopicType).toUtf8().constData());
        // An empty status goes out as one space, so the attribute is never an empty string.
        const QString status = scene.TopicStatus.isEmpty() ? QStringLiteral(" ") : scene.TopicStatus;
        topic.append_attribute("TopicStatus").set_value(status.toUtf8().constData());
    }
    Xml::CreateTextXmlElement(topic, QStringLiteral("Title"), scene.Name);
    if (!bcfVer.From20())
        return;
    // Zero-based position in the export; LoadBCF sorts by it, which brings the scenes back in this
    // order.
    Xml::CreateTextXmlElement(topic, QStringLiteral("Index"), QString::number(order));
    Xml::CreateTextXmlElement(topic, QStringLiteral("Labels"), scene.TabName());
    Xml::CreateISO8601DateXmlElement(topic, QStringLiteral("CreationDate"), scene.Date());
    Xml::CreateTextXmlElement(topic, QStringLiteral("CreationAuthor"), scene.CreationAuthor);
    // A scene has one date and one author, so the modified pair repeats the creation pair.
    Xml::CreateISO8601DateXmlElement(topic, QStringLiteral("ModifiedDate"), scene.Date());
    Xml::CreateTextXmlElement(topic, QStringLiteral("ModifiedAuthor"), scene.CreationAuthor);
    Xml::CreateTextXmlElement(topic, QStringLiteral("Description"), BCF::ToXmlLines(scene.Comment));
}

// The image a viewpoint's snapshot shows: the comment's own, else that of another comment on
// the same viewpoint, else the scene's thumbnail.
QImage SnapshotImage(const SceneComment& comment, const SceneViewpoint& vp, const SceneComments& comments,
    const QImage& thumbnail)
{
    if (!comment.Thumbnail().isNull())
        return comment.Thumbnail();
    for (const SceneComments::CommentPtr& other : comments) {
        // The other comment must hang on this same viewpoint, else the snapshot would show a
        // different view.
        if (other.get() != &comment && !other->Thumbnail().isNull() && vp.ContainsCommentGuid(other->Guid))
            return other->Thumbnail().copy();
    }
    return thumbnail.isNull() ? QImage() : thumbnail.copy();
}

// An empty number gives the plain name: "snapshot%1.png" becomes "snapshot.png", and with "2" it
// becomes "snapshot2.png".
QString Numbered(const char* pattern, const QString& number)
{
    return QString::fromLatin1(pattern).arg(number);
}

} // namespace

// The folder must exist already. Returns false when the markup or a viewpoint file can't be saved,
// and also when no viewpoint file was written at all.
bool Scene::SaveBCFFiles(const QString& folder, const QString& docFilename, const QDateTime& docDate,
    int order, const BCFVersion& bcfVer, const GetEntityGuidCallback& callback)
{
    pugi::xml_document document;
    pugi::xml_node root = Xml::CreateXMLSchemaInstanceDocument(
        document, QStringLiteral("Markup"), QStringLiteral("markup.xsd"));
    WriteHeader(root, docFilename, docDate);
    WriteTopic(root, *this, order, bcfVer);

    // Viewpoints and comment links added below go to this copy, so exporting doesn't change the
    // scene.
    SceneViewpoints vps;
    vps.Copy(Viewpoints);
    // What only the archive needs (a date, the topic's status) goes on copies: the user's
    // comments stay as they are.
    const QDateTime fallbackDate
        = Date().isValid() && Date() > Scene::GetMinimumDateTime() ? Date() : QDateTime::currentDateTime();
    Shading::SceneComments comments;
    for (const Shading::SceneComments::CommentPtr& comment : SceneComments()) {
        const bool undated = !comment->Date.isValid() || comment->Date <= Scene::GetMinimumDateTime();
        if (undated || bcfVer.UpTo20()) { // up to 2.0 each comment carries the topic's status
            auto copy = comment->Clone();
            if (undated)
                copy->Date = fallbackDate;
            comments.Add(copy);
        } else {
            comments.Add(comment);
        }
    }
    // A scene without comments gets an empty one tied to the default viewpoint, so that the loop
    // below reaches that viewpoint and gives it the unnumbered file names.
    if (comments.IsEmpty()) {
        auto empty = std::make_shared<SceneComment>();
        empty->Comment = QString();
        empty->Author = QString();
        empty->Date = fallbackDate;
        comments.Add(empty);
        vps.Default().AddCommentGuid(empty->Guid);
    }
    // The order matters beyond the markup: the first comment with a viewpoint decides which one
    // gets the unnumbered files.
    comments.SortByDate(false);
    if (bcfVer.UpTo20())
        comments.SetAllStatus(TopicStatus, TopicType);

    // Keyed by viewpoint index, so the markup lists viewpoints in scene order even when comments
    // reach them in another.
    std::map<int, BCF::MarkupViewpoints> kept;
    std::vector<ViewpointFile> files;
    std::set<QString> handled; // lower-case viewpoint GUIDs
    bool imageSaved = false;
    int n = 1;
    // Registers one viewpoint for the markup and for the file pass at the end, and moves the
    // number on. The viewpoint file itself isn't written here.
    const auto keep = [&](int index, const QImage& image, const QString& number) {
        bool saved = false;
        const SceneViewpoint& vp = vps[index];
        kept[index] = BCF::CreateBCFMarkupViewpoints(folder, image, Numbered("snapshot%1.png", number),
            Numbered("viewpoint%1.bcfv", number), vp.Guid, index, saved);
        imageSaved = imageSaved || saved;
        files.push_back({QDir(folder).filePath(kept[index].Viewpoint), vp.Guid});
        handled.insert(vp.Guid.toLower());
        ++n;
    };

    for (const SceneComments::CommentPtr& comment : comments) {
        int index = vps.GetViewpointIndex(comment->Guid);
        // A comment with an image but no viewpoint gets its own copy of the default one, since an
        // image leaves the scene only as a viewpoint's snapshot. If the list refuses the copy,
        // index stays negative and the comment goes out without a viewpoint.
        if (index < 0 && !comment->Thumbnail().isNull()) {
            auto vp = vps.Default().Clone();
            vp->Guid = Tools::Guid::NewGuid();
            // The clone brings the default viewpoint's comment links along; left in, those
            // comments would belong to two viewpoints.
            vp->ClearCommentGuids();
            vp->AddCommentGuid(comment->Guid);
            if (vps.Add(*vp))
                index = vps.Count() - 1;
        }
        const QString vpGuid = index >= 0 ? vps[index].Guid : QString();
        BCF::CreateBCFMarkupCommentXmlElement(root, *comment, Guid(), vpGuid, bcfVer);
        // Several comments may share a viewpoint; its files are registered at the first of them.
        if (index < 0 || handled.count(vpGuid.toLower()))
            continue;
        // The first viewpoint gets "viewpoint.bcfv", the next "viewpoint2.bcfv", as n is 2 by
        // then.
        if (bcfVer.From20())
            keep(index, SnapshotImage(*comment, vps[index], comments, Thumbnail),
                n == 1 ? QString() : QString::number(n));
        handled.insert(vpGuid.toLower());
    }
    if (bcfVer.From20()) {
        // Viewpoints no comment led to. These are numbered even when n is still 1, so the first
        // may be "viewpoint1.bcfv".
        for (int i = 0; i < vps.Count(); ++i) {
            if (!handled.count(vps[i].Guid.toLower()))
                keep(i, Thumbnail.isNull() ? QImage() : Thumbnail.copy(), QString::number(n));
        }
    }

    // No viewpoint brought an image of its own, so the scene's thumbnail serves. Version 1 always
    // gets here with imageSaved false, because keep doesn't run for it, and its one viewpoint file
    // is registered here.
    if (!imageSaved && !Thumbnail.isNull()) {
        const QString snapshot = QStringLiteral("snapshot.png");
        if (Thumbnail.save(QDir(folder).filePath(snapshot), "PNG")) {
            if (bcfVer.Ver1()) {
                files.push_back(
                    {QDir(folder).filePath(QStringLiteral("viewpoint.bcfv")), vps.Default().Guid});
            } else {
                // One image file is shared by all entries.
                for (auto& [index, viewpoints] : kept)
                    viewpoints.Snapshot = snapshot;
            }
        }
    }
    // Must follow the fallback above, which may still change the snapshot names, and the comments,
    // which the schema places before the viewpoints.
    for (const auto& [index, viewpoints] : kept)
        BCF::CreateBCFMarkupViewpointsXmlElement(root, viewpoints, bcfVer);

    if (!BCF::SaveScratchXml(document, QDir(folder).filePath(QStringLiteral("markup.bcf"))))
        return false;
    int written = 0;
    for (const auto& vp : vps) {
        for (const ViewpointFile& file : files) {
            if (!Tools::Guid::Equals(file.Guid, vp->Guid))
                continue;
            if (!BCF::BCFSave(*vp, bcfVer, folder, file.Path, callback))
                return false;
            ++written;
        }
    }
    if (written == 0)
        BCF::DebugString(QStringLiteral("[%1] no viewpoint file written").arg(Name), BCF::SaveTitle);
    return written > 0;
}

// Nothing is written to filename until each scene has been saved to the temporary folder. An empty
// name, a missing callback or an invalid version is refused at once.
bool Scenes::SaveBCF(const QString& filename, const QString& docFilename, const QDateTime& docDate,
    const BCFVersion& bcfVer, const GetEntityGuidCallback& callback) const
{
    if (filename.isEmpty() || !callback || !bcfVer.Valid())
        return false;
    Tools::TemporaryFolder temporary;
    if (!temporary.IsValid())
        return false;
    try {
        if (bcfVer.From20() && !bcfVer.Save(temporary.Path()))
            return false;
        int order = 0;
        // Lower case, so that GUIDs differing only in case count as one, as their folders would on
        // a case-insensitive file system.
        std::set<QString> topicGuids; // lower case
        for (const ScenePtr& scene : scenes) {
            // The folder is named by the scene's GUID in the schema's form, which also keeps any
            // name read from elsewhere from reaching outside the folder.
            QString topicGuid = BCF::SchemaGuid(scene->Guid());
            // Scenes of different tabs may share a GUID; each needs a topic of its own, else one
            // folder would take the other's files. The derived GUID stays the same on each export.
            for (int n = 1; topicGuids.count(topicGuid.toLower()); ++n)
                topicGuid = BCF::SchemaGuid(
                    QStringLiteral("%1/%2/%3").arg(scene->Guid(), scene->TabName(), QString::number(n)));
            topicGuids.insert(topicGuid.toLower());
            ScenePtr written = scene;
            // With GUID G on tabs A and B, the first scene keeps G and the second gets one derived
            // from "G/B/1". The new GUID goes on a clone, so the user's scene keeps its own.
            if (!Tools::Guid::Equals(topicGuid, scene->Guid())) {
                written = scene->Clone();
                written->SetGuid(topicGuid);
            }
            const QString folder = QDir(temporary.Path()).filePath(topicGuid);
            if (!QDir().mkpath(folder)
                || !written->SaveBCFFiles(folder, docFilename, docDate, order, bcfVer, callback))
                return false;
            ++order;
        }
        // Without an installed host the packing runs with no progress bar.
        Forms::ProgressBar* progress = Host::IsInstalled() ? &Host::Current().ProgressBar() : nullptr;
        const Tools::ZipResult result = Tools::Zip::Compress(
            temporary.Path(), filename, progress, QStringLiteral("Save the BCF file format"));
        if (!result)
            BCF::DebugString(result.Error, BCF::SaveTitle);
        return result.Success;
    } catch (const std::exception& e) {
        BCF::DebugString(QString::fromUtf8(e.what()), BCF::SaveTitle);
        return false;
    } catch (...) {
        return false;
    }
}

} // namespace Tarnic::Shading
