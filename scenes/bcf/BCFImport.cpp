// Reading BCF archives: topics become scenes of one tab, merged with the scenes of the same
// identity already there.

#include "host/Guid.h"
#include "host/Host.h"
#include "host/Temporary.h"
#include "host/Xml.h"
#include "host/Zip.h"
#include "scenes/FilteredScenesCollection.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "scenes/bcf/BCFArchive.h"
#include "scenes/bcf/BCFCommon.h"
#include "scenes/bcf/BCFMarkup.h"
#include "scenes/bcf/BCFVersion.h"
#include "scenes/bcf/BCFViewpoint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <vector>

namespace Tarnic::Shading {

namespace Xml = Tools::Xml;

namespace {

// Unpacks an archive into a temporary folder, reads each topic's markup into a scene and brings
// the scenes into one tab. A reader serves a single markup: the topic's identity comes first,
// since viewpoint GUIDs may be derived from it, then the list of viewpoint elements, then the
// comments, which load the viewpoints they refer to, and at last the viewpoints no comment asked
// for. The template's viewpoint holds index 0 until the topic's own replace it. The scenes are
// then sorted, merged by GUID and added to a copy of the collection, which replaces the live
// content only when all steps have succeeded.
QString SnapshotFileName()
{
    return QStringLiteral("snapshot.png");
}

// One Viewpoints element of the markup, with its file names resolved inside the topic folder.
struct ViewpointsElement
{
    // A handle into the XML document, which must therefore outlive the reader's work.
    pugi::xml_node Element;
    // As written or, without one, derived from the file name; empty when the element has neither.
    QString Guid;
    QString ViewpointName; // as written
    QString ViewpointFile; // resolved; empty when missing
    QString SnapshotFile;
    // Empty when the element has no index or its text isn't an integer.
    std::optional<int> Index;
};

// The whole text must be a number in int range: " 3 " gives 3, while "3a", an empty text or an
// overflowing value gives nothing.
std::optional<int> ParseInt(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Reads one markup file into a new scene.
class TopicReader
{
public:
    // Version and callback are held by reference and must outlive the reader. Use a new reader for
    // each markup, as its lists and flags aren't reset between reads.
    TopicReader(const QString& folder, const BCFVersion& bcfVer, const GetEntityIDCallback& callback)
        : folder(folder)
        , bcfVer(bcfVer)
        , callback(callback)
    { }

    // snapshotFile: the topic's "snapshot.png", counted as missing outside the topic folder.
    std::shared_ptr<Scene> Read(pugi::xml_node root, const Scene& sceneCGTemplate,
        const QString& snapshotFile, std::optional<int>& sceneIndex, QString& bcfvfile);
    // Viewpoints of the topic that did not fit in the scene.
    int LeftOut() const { return int(leftOut.size()); }

private:
    std::vector<ViewpointsElement> ViewpointsElements(pugi::xml_node root) const;
    const ViewpointsElement* FindViewpoints(const QString& guid) const;
    const ViewpointsElement* FirstViewpointsWithGuid() const;
    // Each snapshot file is decoded once per topic; the images are shared.
    QImage LoadSnapshot(const ViewpointsElement* element);
    // A copy of the seed read from the element's file, appended to the scene; null when the file
    // has no camera or the scene is full.
    SceneViewpoint* AppendViewpoint(const ViewpointsElement& element, QString& bcfvfile);
    void ReadComment(pugi::xml_node element, QString& bcfvfile);
    void ReadTopic(pugi::xml_node topic, std::optional<int>& sceneIndex);

    QString folder;
    const BCFVersion& bcfVer;
    const GetEntityIDCallback& callback;
    // Created by Read; the other methods rely on it being set.
    std::shared_ptr<Scene> scene;
    // The template's viewpoint as it was before reading. Each viewpoint of the topic starts as a
    // clone of it, so what a file doesn't set comes from the template.
    std::unique_ptr<SceneViewpoint> seed;
    // FindViewpoints and FirstViewpointsWithGuid hand out pointers into this vector, so it must
    // not change once Read has filled it.
    std::vector<ViewpointsElement> viewpointsElements;
    std::vector<std::pair<int, QString>> indexes; // noted viewpoint indexes (2.1)
    // Keyed by resolved path; a file that failed to decode is kept as a null image.
    std::map<QString, QImage> snapshots;
    std::set<QString> leftOut; // GUIDs of viewpoints beyond the limit
    bool templatePresent = true; // viewpoint 0 is still the template's
};

// Keeps document order and drops no element, even one whose file is missing. Needs the scene's
// GUID to be final, because derived identities build on it.
std::vector<ViewpointsElement> TopicReader::ViewpointsElements(pugi::xml_node root) const
{
    std::vector<ViewpointsElement> result;
    for (const pugi::xml_node element : Xml::FindChildren(root, u"Viewpoints")) {
        ViewpointsElement item;
        item.Element = element;
        if (Xml::FindAttribute(element, u"Guid"))
            item.Guid = BCF::CanonicalGuid(Xml::GetAttributeText(element, u"Guid"));
        QString text;
        if (Xml::TryGetText(Xml::FindChild(element, u"Viewpoint"), text)) {
            // The name is kept beside the resolved path, so a viewpoint whose file is missing can
            // still be told from one that names no file.
            item.ViewpointName = text.trimmed();
            item.ViewpointFile = BCF::ResolveTopicFile(folder, text);
        }
        if (item.Guid.isEmpty() && !item.ViewpointName.isEmpty())
            item.Guid = BCF::DerivedViewpointGuid(scene->Guid(), item.ViewpointName);
        if (Xml::TryGetText(Xml::FindChild(element, u"Snapshot"), text))
            item.SnapshotFile = BCF::ResolveTopicFile(folder, text);
        if (Xml::TryGetText(Xml::FindChild(element, u"Index"), text))
            item.Index = ParseInt(text);
        result.push_back(std::move(item));
    }
    return result;
}

// The first match wins when two elements share a GUID. Elements without identity are passed over,
// so an empty GUID finds nothing.
const ViewpointsElement* TopicReader::FindViewpoints(const QString& guid) const
{
    for (const ViewpointsElement& element : viewpointsElements) {
        if (!element.Guid.isEmpty() && Tools::Guid::Equals(element.Guid, guid))
            return &element;
    }
    return nullptr;
}

const ViewpointsElement* TopicReader::FirstViewpointsWithGuid() const
{
    for (const ViewpointsElement& element : viewpointsElements) {
        // Asks the XML rather than the Guid field, which may hold a derived value the archive
        // never wrote.
        if (Xml::FindAttribute(element.Element, u"Guid"))
            return &element;
    }
    return nullptr;
}

QImage TopicReader::LoadSnapshot(const ViewpointsElement* element)
{
    if (!element || element->SnapshotFile.isEmpty())
        return {};
    const auto known = snapshots.find(element->SnapshotFile);
    if (known != snapshots.end())
        return known->second;
    QImage image;
    if (!image.load(element->SnapshotFile))
        image = QImage(); // a broken snapshot leaves the comment without image
    // Failures are stored too, so a broken file is tried once and not again for each comment.
    snapshots.emplace(element->SnapshotFile, image);
    return image;
}

// Sets bcfvfile to the first viewpoint file that was found and loaded; later ones leave it alone.
SceneViewpoint* TopicReader::AppendViewpoint(const ViewpointsElement& element, QString& bcfvfile)
{
    // The template's viewpoint gives way to the topic's own, so a topic keeps up to the limit.
    const bool full = scene->Viewpoints.Count() >= SceneViewpoints::MaxViewpointCount;
    // With a limit of M, the template and M-1 viewpoints of the topic fill the list. The next one
    // takes the template's place, and the one after that is left out.
    if (full && !templatePresent) {
        // A viewpoint refused for a comment is tried again in Read's last pass; as a set of GUIDs
        // this counts it once.
        leftOut.insert(element.Guid);
        return nullptr;
    }
    auto vp = seed->Clone();
    // A viewpoint needs an identity of its own; the seed's belongs to the template.
    const QString guid = element.Guid.isEmpty() ? Tools::Guid::NewGuid() : element.Guid;
    // A named file that can't be found still yields a viewpoint, made from the seed and carrying
    // the element's identity, so comments can link to it.
    if (element.ViewpointFile.isEmpty()) {
        vp->Guid = guid;
        BCF::BCFLoadMissing(*vp, element.ViewpointName);
    } else if (!BCF::BCFLoad(*vp, bcfVer, element.ViewpointFile, guid, callback)) {
        return nullptr;
    }
    if (bcfvfile.isEmpty())
        bcfvfile = element.ViewpointFile;
    // Only now, after the file has loaded, does the template go; a file that fails to load must
    // not cost the scene a viewpoint.
    if (full) {
        scene->Viewpoints.RemoveAt(0);
        templatePresent = false;
    }
    if (!scene->Viewpoints.Add(*vp))
        return nullptr;
    // Noted by GUID, since positions in the list still change when the template is removed.
    if (bcfVer.From21() && element.Index)
        indexes.emplace_back(*element.Index, vp->Guid);
    return &scene->Viewpoints.Last();
}

void TopicReader::ReadTopic(pugi::xml_node topic, std::optional<int>& sceneIndex)
{
    QString guid = BCF::CanonicalGuid(Xml::GetAttributeText(topic, u"Guid"));
    // Scene GUIDs name the topic folders on export, so only the GUID form is kept.
    if (!Tools::Guid::IsValid(guid))
        guid = Tools::Guid::NewGuid();
    scene->SetGuid(guid);
    const QString type = Xml::GetAttributeText(topic, u"TopicType").trimmed();
    // Stays Unknown when the text matches no known type name; case doesn't matter in the
    // comparison.
    scene->TopicType = SceneComment::TopicTypes::Unknown;
    for (const SceneComment::TopicTypes known : SceneComment::AllTopicTypes) {
        if (SceneComment::TopicTypeName(known).compare(type, Qt::CaseInsensitive) == 0)
            scene->TopicType = known;
    }
    scene->TopicStatus = Xml::GetAttributeText(topic, u"TopicStatus");
    // Stands until a readable CreationDate replaces it. For version 1, Read later takes the date
    // of a comment instead.
    scene->SetDate(QDateTime::currentDateTime());
    QString text;
    if (Xml::TryGetText(Xml::FindChild(topic, u"Title"), text))
        scene->Name = text;
    if (bcfVer.Ver1())
        return;
    QDateTime date;
    if (Xml::TryGetText(Xml::FindChild(topic, u"CreationDate"), text) && Xml::TryParseDateTime(text, date))
        scene->SetDate(date);
    if (Xml::TryGetText(Xml::FindChild(topic, u"CreationAuthor"), text))
        scene->CreationAuthor = text;
    if (Xml::TryGetText(Xml::FindChild(topic, u"Description"), text))
        scene->Comment = BCF::ToSceneLines(text);
    // Handed out rather than stored in the scene: it only orders the topics of one archive against
    // each other.
    if (Xml::TryGetText(Xml::FindChild(topic, u"Index"), text))
        sceneIndex = ParseInt(text);
}

// Gathers the comment's data first and links it last. Viewpoints are loaded on demand here, so
// they enter the scene in the order the comments refer to them.
void TopicReader::ReadComment(pugi::xml_node element, QString& bcfvfile)
{
    if (bcfVer.UpTo20()) {
        const pugi::xml_node topic = Xml::FindChild(element, u"Topic");
        // A comment that names no topic is taken as belonging to this one.
        if (topic
            && !Tools::Guid::Equals(BCF::CanonicalGuid(Xml::GetAttributeText(topic, u"Guid")), scene->Guid()))
            return; // a comment of another topic
    }
    auto comment = std::make_shared<SceneComment>();
    const QString guid = BCF::CanonicalGuid(Xml::GetAttributeText(element, u"Guid"));
    if (!guid.isEmpty())
        comment->Guid = Tools::Guid::Normalize(guid);
    // The minimum date marks the comment as undated; the export recognises it and puts a usable
    // date on its copy.
    comment->Date = Scene::GetMinimumDateTime();
    // Remains when the text is missing or empty.
    comment->Comment = QStringLiteral("(no comment)");

    QImage image;
    QString imageFrom;
    SceneViewpoint* linked = nullptr;
    bool lostViewpoint = false;
    if (bcfVer.From20()) {
        if (const ViewpointsElement* first = FirstViewpointsWithGuid()) {
            image = LoadSnapshot(first);
            // Remembers whose snapshot was taken, so that a reference to this same viewpoint keeps
            // the image already in hand.
            imageFrom = first->Guid;
        }
        const pugi::xml_node reference = Xml::FindChild(element, u"Viewpoint");
        if (reference) {
            const QString g = BCF::CanonicalGuid(Xml::GetAttributeText(reference, u"Guid"));
            // An earlier comment has already loaded this viewpoint, so a link is enough and the
            // file isn't read twice.
            if (SceneViewpoint* existing = g.isEmpty() ? nullptr : scene->Viewpoints.Find(g)) {
                if (!Tools::Guid::Equals(imageFrom, g))
                    image = LoadSnapshot(FindViewpoints(g));
                linked = existing;
            } else {
                const ViewpointsElement* source = FindViewpoints(g);
                // A reference that matches no element falls back to the first one with a written
                // GUID.
                if (!source)
                    source = FirstViewpointsWithGuid();
                image = LoadSnapshot(source);
                // The fallback may point to a viewpoint that is already in the scene; it must not
                // be appended a second time.
                if (source && !scene->Viewpoints.Find(source->Guid) && (!source->ViewpointName.isEmpty()))
                    linked = AppendViewpoint(*source, bcfvfile);
                // A comment on a viewpoint beyond the limit keeps its snapshot as its own image.
                lostViewpoint = source && !linked && leftOut.count(source->Guid);
            }
        }
    }
    QString text;
    QDateTime date;
    if (Xml::TryGetText(Xml::FindChild(element, u"Date"), text) && Xml::TryParseDateTime(text, date))
        comment->Date = date;
    if (Xml::TryGetText(Xml::FindChild(element, u"Author"), text))
        comment->Author = text;
    if (Xml::TryGetText(Xml::FindChild(element, u"Comment"), text) && !text.isEmpty())
        comment->Comment = BCF::ToSceneLines(text);

    // Of two comments with one GUID the first stays. A viewpoint loaded for the second remains in
    // the scene.
    if (scene->SceneComments().Contains(comment->Guid))
        return;
    scene->SceneComments().Add(comment);
    // Version 1 has a single viewpoint per topic, so each comment belongs to it.
    if (bcfVer.Ver1())
        linked = &scene->DefaultViewpoint();
    if (linked)
        linked->AddCommentGuid(comment->Guid);
    if (lostViewpoint)
        scene->DefaultViewpoint().AddCommentGuid(comment->Guid);
    if (scene->Viewpoints.ContainsCommentGuid(comment->Guid))
        comment->SetThumbnail(image);
}

// Returns null when the markup has no topic. The order of the steps counts: identity, viewpoint
// list, comments, remaining viewpoints, then removal of the template and sorting.
std::shared_ptr<Scene> TopicReader::Read(pugi::xml_node root, const Scene& sceneCGTemplate,
    const QString& snapshotFile, std::optional<int>& sceneIndex, QString& bcfvfile)
{
    const pugi::xml_node topic = Xml::FindChild(root, u"Topic");
    if (!topic)
        return nullptr;
    scene = std::make_shared<Scene>();
    scene->IsNew = true;
    scene->NeedSaveByViewer = true;
    scene->ViewportID = sceneCGTemplate.ViewportID;
    // Gives the scene a viewpoint from the start; it stays if the topic brings none of its own.
    scene->DefaultViewpoint().Copy(sceneCGTemplate.DefaultViewpoint());
    // A separate clone, since viewpoint 0 may be overwritten, linked to comments or removed while
    // reading.
    seed = sceneCGTemplate.DefaultViewpoint().Clone();
    ReadTopic(topic, sceneIndex);
    viewpointsElements = ViewpointsElements(root); // derived viewpoint GUIDs need the topic's

    if (bcfVer.Ver1()) {
        // The topic's one viewpoint file, read once whether or not the topic has comments.
        const QString file = BCF::ResolveTopicFile(folder, QStringLiteral("viewpoint.bcfv"));
        if (!file.isEmpty()) {
            // Loaded into a clone, so a file that fails half-way leaves the default viewpoint as
            // it was.
            auto vp = scene->DefaultViewpoint().Clone();
            if (BCF::BCFLoad(*vp, bcfVer, file, QString(), callback)) {
                scene->DefaultViewpoint().Copy(*vp);
                bcfvfile = file;
            }
        }
    }
    for (const pugi::xml_node element : Xml::FindChildren(root, u"Comment"))
        ReadComment(element, bcfvfile);
    if (bcfVer.From20()) {
        // Picks up the viewpoints that no comment loaded.
        for (const ViewpointsElement& element : viewpointsElements) {
            if ((element.Guid.isEmpty() || !scene->Viewpoints.Find(element.Guid))
                && !element.ViewpointName.isEmpty())
                AppendViewpoint(element, bcfvfile);
        }
    }

    // A count of 2 means the template plus at least one viewpoint of the topic, so index 0 can go.
    if (templatePresent && scene->Viewpoints.Count() >= 2) {
        scene->Viewpoints.RemoveAt(0);
        templatePresent = false;
    }
    // Sorted after the template has left, as it has no index. Indexes 2, 0, 1 put the third
    // viewpoint read first, then the second's successor order follows the numbers; equal indexes
    // keep their reading order.
    if (!templatePresent && bcfVer.From21() && !indexes.empty()) {
        std::stable_sort(
            indexes.begin(), indexes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList guids;
        for (const auto& [index, guid] : indexes)
            guids.append(guid);
        BCF::BCFSort(scene->Viewpoints, guids);
    }
    scene->Viewpoints.SetCurrentIndex(0);
    scene->SceneComments().SortByDate(true);
    // Relies on the sort just above: the last comment in that order dates the scene, since version
    // 1 markup gave no creation date.
    if (bcfVer.Ver1() && !scene->SceneComments().IsEmpty())
        scene->SetDate(scene->SceneComments()[scene->SceneComments().Count() - 1]->Date);

    // Going through the relative path applies the same check as for names in the markup: a file
    // outside the folder, or none at all, gives an empty result.
    const QString snapshot = snapshotFile.isEmpty()
        ? QString()
        : BCF::ResolveTopicFile(folder, QDir(folder).relativeFilePath(snapshotFile));
    if (!snapshot.isEmpty()) {
        // The image needs a comment to carry it, so a topic without comments gets an empty one.
        if (scene->SceneComments().IsEmpty()) {
            auto empty = std::make_shared<SceneComment>();
            empty->Comment = QString();
            empty->Author = QString();
            scene->SceneComments().Add(empty);
        }
        // Images that came with the viewpoints take precedence over the topic's general snapshot.
        if (!scene->SceneComments().HasCaptureImages())
            scene->SceneComments().SetCaptureImage(snapshot);
    }
    return scene;
}

} // namespace

namespace {

// Clears the index and the count before any check, so a failed read leaves no values from an
// earlier topic. Pass null for leftOut when the count isn't wanted.
std::shared_ptr<Scene> ReadTopicFile(const QString& markupFilename, const QString& snapshotFileName,
    const BCFVersion& bcfVer, const Scene* sceneCGTemplate, const GetEntityIDCallback& callback,
    std::optional<int>& sceneIndex, QString& bcfvfile, int* leftOut)
{
    if (leftOut)
        *leftOut = 0;
    sceneIndex.reset();
    if (!QFileInfo(markupFilename).isFile() || !bcfVer.Valid() || !sceneCGTemplate)
        return nullptr;
    pugi::xml_document document;
    QString error;
    if (!Xml::OpenXmlDocument(markupFilename, document, &error)) {
        BCF::DebugString(error, BCF::LoadTitle);
        return nullptr;
    }
    // The markup's own folder is the one that all file names in it are resolved against.
    TopicReader reader(QFileInfo(markupFilename).path(), bcfVer, callback);
    auto scene
        = reader.Read(document.document_element(), *sceneCGTemplate, snapshotFileName, sceneIndex, bcfvfile);
    if (scene && leftOut)
        *leftOut = reader.LeftOut();
    return scene;
}

} // namespace

std::shared_ptr<Scene> Scene::CreateFromBCF(const QString& markupFilename, const QString& snapshotFileName,
    const BCFVersion& bcfVer, const Scene* sceneCGTemplate, const GetEntityIDCallback& callback,
    std::optional<int>& sceneIndex, QString& bcfvfile)
{
    return ReadTopicFile(
        markupFilename, snapshotFileName, bcfVer, sceneCGTemplate, callback, sceneIndex, bcfvfile, nullptr);
}

// Builds the result on a copy, so a false return leaves scenes, tabs and filter as they were.
// errmsg is filled when unpacking fails or the version is refused; on other failures it stays
// empty.
bool Scenes::LoadBCF(const QString& filename, const QString& tabName, const Scene* sceneCGTemplate,
    FilteredScenesCollection* filteredCollection, const GetEntityIDCallback& callback, QString& errmsg)
{
    errmsg.clear();
    const QString tab = tabName.trimmed();
    if (tab.isEmpty() || !QFileInfo(filename).isFile() || !sceneCGTemplate || !callback)
        return false;
    try {
        Tools::TemporaryFolder temporary;
        if (!temporary.IsValid())
            return false;
        Forms::ProgressBar* progress = Host::IsInstalled() ? &Host::Current().ProgressBar() : nullptr;
        const Tools::ZipResult unpacked = Tools::Zip::Decompress(
            filename, temporary.Path(), progress, QStringLiteral("Reading of the BCF file format"));
        if (!unpacked) {
            BCF::DebugString(unpacked.Error, BCF::LoadTitle);
            errmsg = unpacked.Error; // which entry or limit refused the archive
            return false;
        }
        const QStringList topics = BCF::FindTopicFolders(temporary.Path());
        const BCFVersion bcfVer = BCF::ArchiveVersion(temporary.Path(), topics, filename);
        BCF::DebugString(
            QStringLiteral("[%1] BCFVersion=%2").arg(QFileInfo(filename).fileName(), bcfVer.Version),
            BCF::LoadTitle);
        if (!bcfVer.Valid()) {
            errmsg = QStringLiteral("Unable to open it because it's a higher version. [Ver.%1]")
                         .arg(bcfVer.Version);
            return false;
        }

        // Keeps the topic's index beside its scene until the sort is done.
        struct Imported
        {
            ScenePtr Scene;
            std::optional<int> Index;
        };
        std::vector<Imported> imported;
        QStringList leftOut; // "<title> (<count>)" of topics with more viewpoints than a scene holds
        for (const QString& topic : topics) {
            std::optional<int> index;
            QString bcfvfile;
            int dropped = 0;
            ScenePtr scene = ReadTopicFile(QDir(topic).filePath(QStringLiteral("markup.bcf")),
                QDir(topic).filePath(SnapshotFileName()), bcfVer, sceneCGTemplate, callback, index, bcfvfile,
                &dropped);
            // An unreadable topic is skipped; the import fails only if no topic could be read.
            if (!scene)
                continue;
            if (dropped > 0)
                leftOut << QStringLiteral("%1 (%2)").arg(scene->Name, QString::number(dropped));
            scene->SetTabName(tab);
            imported.push_back({scene, index});
        }
        if (imported.empty())
            return false;
        // Indexed topics come first by index, the others after them by date. Topics with index 1,
        // no index and index 0 end up as 0, 1, none. Equal indexes fall back to the date, and
        // equal dates keep the reading order.
        std::stable_sort(imported.begin(), imported.end(), [](const Imported& a, const Imported& b) {
            if (a.Index.has_value() != b.Index.has_value())
                return a.Index.has_value();
            if (a.Index && *a.Index != *b.Index)
                return *a.Index < *b.Index;
            return a.Scene->Date() < b.Scene->Date();
        });
        // Two topics of one identity become one scene, as a topic read into a tab that has it.
        SceneList list;
        // Runs on the sorted list, so the scene that sorts first stays and takes in the later
        // ones.
        for (const Imported& item : imported) {
            const auto same = std::find_if(list.begin(), list.end(), [&](const ScenePtr& scene) {
                return Tools::Guid::Equals(scene->Guid(), item.Scene->Guid());
            });
            if (same != list.end())
                BCF::BCFMergeScene(**same, *item.Scene, bcfVer);
            else
                list.push_back(item.Scene);
        }

        std::unique_ptr<Scenes> copy = Clone();
        // Copies start unmarked; an edit made before the import must still count as unsaved.
        for (std::size_t i = 0; i < scenes.size() && i < copy->scenes.size(); ++i)
            copy->scenes[i]->NeedSaveByViewer = scenes[i]->NeedSaveByViewer;
        // The filter works on scene objects, so its copy is given both the live and the cloned
        // list to move from one to the other.
        FilteredScenesCollection filtered;
        if (filteredCollection) {
            filtered.Copy(*filteredCollection);
            filtered.Map(scenes, copy->scenes);
        }
        // Scenes new to the tab; those merged into existing ones aren't added to the filter again.
        SceneList added;
        if (copy->TabOrder().Contains(tab)) {
            for (const ScenePtr& scene : list) {
                // Looks in the target tab only: a scene with the same GUID on another tab is left
                // alone.
                if (const ScenePtr existing = copy->Find(scene->Guid(), tab)) {
                    BCF::BCFMergeScene(*existing, *scene, bcfVer);
                    continue;
                }
                if (!copy->AddByTab(scene))
                    return false;
                added.push_back(scene);
            }
        } else {
            // A new tab has nothing to merge with, so the whole list goes in.
            if (!copy->TabOrder().Add(tab) || !copy->AddRangeByTab(list))
                return false;
            added = list;
        }

        if (!leftOut.isEmpty() && Host::IsInstalled()) {
            // One line per archive: a scene holds a limited number of viewpoints.
            Host::Current().Message().Error(
                QCoreApplication::translate("BCF", "%1: viewpoints beyond %2 per topic were left out: %3")
                    .arg(QFileInfo(filename).fileName(), QString::number(SceneViewpoints::MaxViewpointCount),
                        leftOut.join(QStringLiteral(", "))));
        }
        copy->TabOrder().SelectedIndex = copy->TabOrder().IndexOf(tab);
        // From here the live collection changes, so each step that can refuse the import must come
        // before this line.
        scenes = std::move(copy->scenes);
        // Cloned for this collection, because the copy that owns the other tab order ends with
        // this call.
        tabOrder = copy->TabOrder().Clone(*this);
        if (filteredCollection) {
            // Added after the new scenes are in place, and handed to the caller's filter in one
            // go.
            filtered.AddRangeByTab(added);
            filteredCollection->Copy(filtered);
        }
        return true;
    } catch (const std::exception& e) {
        BCF::DebugString(QString::fromUtf8(e.what()), BCF::LoadTitle);
        return false;
    } catch (...) {
        return false;
    }
}

} // namespace Tarnic::Shading
