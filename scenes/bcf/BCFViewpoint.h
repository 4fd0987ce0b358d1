#pragma once

#include "scenes/SceneCommentTarget.h"

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <optional>

namespace Tarnic::Shading {

class BCFVersion;
class CutPlanes;
class SceneViewpoint;
class SceneViewpoints;
class ShadingView;

// Viewpoint files (".bcfv"): camera, selected components and section planes.
namespace BCF {

// ---- viewpoint files ----

// Writes the viewpoint as a ".bcfv" file at path (relative paths lie in folder).
bool BCFSave(const SceneViewpoint& vp, const BCFVersion& bcfVer, const QString& folder, const QString& path,
    const GetEntityGuidCallback& callback);
// Reads a ".bcfv" file into vp. A non-empty vpGuid becomes the viewpoint's GUID. A missing file
// leaves a zero camera looking along +Y; a file without camera fails.
bool BCFLoad(SceneViewpoint& vp, const BCFVersion& bcfVer, const QString& bcfvfile, const QString& vpGuid,
    const GetEntityIDCallback& callback);
// What a named viewpoint file that cannot be found gives: a zero camera looking along +Y.
void BCFLoadMissing(SceneViewpoint& vp, const QString& bcfvfile);

// The first PerspectiveCamera, else the first OrthogonalCamera: position in mm and view vector.
bool BCFLoadPerspectiveCameraFromXML(ShadingView& view, pugi::xml_node visInfo);
// The planes of the first ClippingPlanes element, in mm, without near duplicates; none when empty.
std::optional<CutPlanes> BCFLoadClippingPlanesFromXml(pugi::xml_node visInfo);
// Merges the section planes of source into vp; true when vp's planes changed.
bool BCFCutPlaneSynthesize(SceneViewpoint& vp, const SceneViewpoint& source);

// ---- element builders ----

// The distinct IFC GUIDs of the targets in target order; GUIDs the callback gives that are
// not 22 characters of the IFC alphabet are left out.
QStringList BCFComponentGuids(const SceneViewpoint& vp, const GetEntityGuidCallback& callback);
// 2.1 form: hints, selection, visibility and colouring; empty parts are left out.
pugi::xml_node BCFCreateComponentsXml(pugi::xml_node parent, const QStringList& ifcGuids);
// 1.0 and 2.0 form: selected, visible, coloured components; nothing when there are none.
pugi::xml_node BCF20CreateComponentsXml(pugi::xml_node parent, const QStringList& ifcGuids);
pugi::xml_node BCFCreateComponentXml(pugi::xml_node parent, const QString& ifcGuid, bool bcf20);
pugi::xml_node BCFCreatePerspectiveCameraXml(pugi::xml_node parent, const ShadingView& view);
// Nothing when the viewpoint has no section planes.
pugi::xml_node BCFCreateClippingPlanesXml(pugi::xml_node parent, const SceneViewpoint& vp);

// ---- components to targets ----

// 2.1: every Component of every Selection of the first Components element.
void SetBCFComponentsFromXmlElement(
    SceneCommentTargets& targets, pugi::xml_node visInfo, const GetEntityIDCallback& callback);
// 1.0 and 2.0: the selected, visible Components of the first Components element.
void SetBCFComponentsFromXmlElementBcf20(
    SceneCommentTargets& targets, pugi::xml_node visInfo, const GetEntityIDCallback& callback);
// Appends every entity bearing the IfcGuid of the component.
void LoadCommentTargetsFromBCFXml(
    SceneCommentTargets& targets, pugi::xml_node component, const GetEntityIDCallback& callback);

// ---- viewpoint lists ----

// Removes each comment GUID vp lists from the first viewpoint of vps that lists it.
void BCFNormalizeCommentGuid(SceneViewpoints& vps, const SceneViewpoint& vp);
// The viewpoints with these GUIDs first, in this order, the rest after in their order; the
// current viewpoint stays current.
void BCFSort(SceneViewpoints& vps, const QStringList& guids);

} // namespace BCF
} // namespace Tarnic::Shading
