/*
 * Builds the Comment and Viewpoints elements of a topic's markup document, and folds a topic that
 * was read again into the scene already held. The element functions append to the node they are
 * given and return the new element, leaving out whatever the target version does not take. The
 * merge goes through the viewpoints first and the comments second, because each new comment is
 * linked to a viewpoint looked up by GUID in the scene.
 */
#include "scenes/bcf/BCFMarkup.h"

#include "host/Xml.h"
#include "scenes/Scene.h"
#include "scenes/bcf/BCFCommon.h"
#include "scenes/bcf/BCFVersion.h"
#include "scenes/bcf/BCFViewpoint.h"

#include <QDir>

namespace Tarnic::Shading::BCF {

namespace Xml = Tools::Xml;

namespace {

pugi::xml_node CreateGuidReference(pugi::xml_node parent, const QString& name, const QString& guid)
{
    // The empty text makes a bare element; its content is the Guid attribute, in the form
    // SchemaGuid gives.
    pugi::xml_node element = Xml::CreateTextXmlElement(parent, name, QString());
    element.append_attribute("Guid").set_value(SchemaGuid(guid).toUtf8().constData());
    return element;
}

} // namespace

pugi::xml_node CreateBCFMarkupCommentXmlElement(pugi::xml_node root, const SceneComment& comment,
    const QString& topicGuid, const QString& viewpointGuid, const BCFVersion& bcfVer)
{
    pugi::xml_node element = Xml::CreateTextXmlElement(root, QStringLiteral("Comment"), QString());
    element.append_attribute("Guid").set_value(SchemaGuid(comment.Guid).toUtf8().constData());
    // Child elements are appended in call order, so these two must stay ahead of Date. Up to 2.0 a
    // comment without text gets the VerbalStatus "Information" instead of its topic status.
    if (bcfVer.UpTo20()) {
        Xml::CreateTextXmlElement(element, QStringLiteral("VerbalStatus"),
            comment.Comment.isEmpty() ? QStringLiteral("Information") : comment.TopicStatus);
        Xml::CreateTextXmlElement(
            element, QStringLiteral("Status"), SceneComment::TopicTypeName(comment.TopicType));
    }
    Xml::CreateISO8601DateXmlElement(element, QStringLiteral("Date"), comment.Date);
    Xml::CreateTextXmlElement(element, QStringLiteral("Author"), comment.Author);
    Xml::CreateTextXmlElement(element, QStringLiteral("Comment"), ToXmlLines(comment.Comment));
    if (bcfVer.UpTo20())
        CreateGuidReference(element, QStringLiteral("Topic"), topicGuid);
    // A 2.0 comment passes both this test and the one above, so it carries Topic and Viewpoint;
    // 1.0 gets only Topic and 2.1 only Viewpoint.
    if (bcfVer.From20() && !viewpointGuid.isEmpty())
        CreateGuidReference(element, QStringLiteral("Viewpoint"), viewpointGuid);
    return element;
}

MarkupViewpoints CreateBCFMarkupViewpoints(const QString& folder, const QImage& image,
    const QString& imageFilename, const QString& viewpointFilename, const QString& viewpointGuid,
    int viewpointIndex, bool& imageSave)
{
    MarkupViewpoints viewpoints;
    viewpoints.Guid = viewpointGuid;
    viewpoints.Viewpoint = viewpointFilename;
    viewpoints.Index = viewpointIndex;
    // A null image is not saved at all. When saving fails, Snapshot stays empty, so the markup
    // never names an image that was not written.
    imageSave = !image.isNull() && image.save(QDir(folder).filePath(imageFilename), "PNG");
    if (imageSave)
        viewpoints.Snapshot = imageFilename;
    return viewpoints;
}

pugi::xml_node CreateBCFMarkupViewpointsXmlElement(
    pugi::xml_node root, const MarkupViewpoints& viewpoints, const BCFVersion& bcfVer)
{
    pugi::xml_node element = CreateGuidReference(root, QStringLiteral("Viewpoints"), viewpoints.Guid);
    Xml::CreateTextXmlElement(element, QStringLiteral("Viewpoint"), viewpoints.Viewpoint);
    if (!viewpoints.Snapshot.isEmpty())
        Xml::CreateTextXmlElement(element, QStringLiteral("Snapshot"), viewpoints.Snapshot);
    if (bcfVer.From21() && viewpoints.Index >= 0)
        Xml::CreateTextXmlElement(element, QStringLiteral("Index"), QString::number(viewpoints.Index));
    return element;
}

void BCFCommentSynthesize(Scene& scene, const Scene& source)
{
    for (const SceneComments::CommentPtr& comment : source.SceneComments()) {
        // A comment already known by GUID keeps the scene's text and link, and does not by itself
        // mark the scene as new.
        if (scene.SceneComments().Contains(comment->Guid))
            continue;
        scene.SceneComments().Add(comment);
        scene.IsNew = true;
        SceneViewpoint* target = nullptr;
        // The first source viewpoint listing the comment decides. If the scene has no viewpoint of
        // that GUID, for example because the limit kept it out, target stays null and the default
        // viewpoint takes the comment.
        for (const auto& vp : source.Viewpoints) {
            if (vp->ContainsCommentGuid(comment->Guid)) {
                target = scene.Viewpoints.Find(vp->Guid);
                break;
            }
        }
        (target ? *target : scene.DefaultViewpoint()).AddCommentGuid(comment->Guid);
    }
}

void BCFMergeScene(Scene& scene, const Scene& imported, const BCFVersion& bcfVer)
{
    bool planesChanged = false;
    for (const auto& vp : imported.Viewpoints) {
        if (SceneViewpoint* existing = scene.Viewpoints.Find(vp->Guid)) {
            // The call stands left of the || so that it runs for each known viewpoint; the other
            // way round, the first change would stop the merging of later ones.
            if (bcfVer.From21())
                planesChanged = BCFCutPlaneSynthesize(*existing, *vp) || planesChanged;
        } else if (scene.Viewpoints.Count() < SceneViewpoints::MaxViewpointCount) {
            // Unlinks the incoming viewpoint's comments from the scene's viewpoints before adding
            // it, so that a comment does not end up listed twice. After the Add, the lookup could
            // meet the new viewpoint itself.
            BCFNormalizeCommentGuid(scene.Viewpoints, *vp);
            scene.Viewpoints.Add(*vp);
        }
    }
    // The stored thumbnail no longer matches the changed planes, so it is dropped.
    if (planesChanged) {
        scene.Thumbnail = QImage();
        scene.IsNew = true;
    }
    BCFCommentSynthesize(scene, imported);
}

} // namespace Tarnic::Shading::BCF
