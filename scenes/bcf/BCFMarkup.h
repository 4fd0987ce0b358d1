#pragma once

#include <QImage>
#include <QString>

#include <pugixml.hpp>

namespace Tarnic::Shading {

class BCFVersion;
class Scene;
class SceneComment;

// Markup files ("markup.bcf"): the topic's comments and viewpoint references, and the merge of
// an imported topic into a scene of the same identity.
namespace BCF {

// One Viewpoints element of a markup file.
struct MarkupViewpoints
{
    QString Guid;
    QString Viewpoint; // file name of the viewpoint file
    QString Snapshot; // file name of the snapshot; empty for none
    int Index = -1; // written from 2.1 when not negative
};

// The Comment element in the order of the version's schema. viewpointGuid empty: no reference.
pugi::xml_node CreateBCFMarkupCommentXmlElement(pugi::xml_node root, const SceneComment& comment,
    const QString& topicGuid, const QString& viewpointGuid, const BCFVersion& bcfVer);
// Saves the image (when present) as imageFilename in folder and describes the element;
// imageSave tells whether the snapshot was written.
MarkupViewpoints CreateBCFMarkupViewpoints(const QString& folder, const QImage& image,
    const QString& imageFilename, const QString& viewpointFilename, const QString& viewpointGuid,
    int viewpointIndex, bool& imageSave);
pugi::xml_node CreateBCFMarkupViewpointsXmlElement(
    pugi::xml_node root, const MarkupViewpoints& viewpoints, const BCFVersion& bcfVer);

// Adds the comments of source that scene lacks, each linked to the scene's viewpoint of the
// GUID that listed it in source, else to the default viewpoint.
void BCFCommentSynthesize(Scene& scene, const Scene& source);
// Merges a topic read again into the scene of its identity: section planes of known
// viewpoints (from 2.1), new viewpoints up to the limit, then new comments.
void BCFMergeScene(Scene& scene, const Scene& imported, const BCFVersion& bcfVer);

} // namespace BCF
} // namespace Tarnic::Shading
