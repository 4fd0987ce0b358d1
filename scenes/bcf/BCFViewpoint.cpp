/*
 * Converts a scene viewpoint to and from a BCF viewpoint document: selected components, camera and
 * section planes. Saving builds the document in the order components, camera, clipping planes and
 * writes it at the end; loading reads the parts in the same order into the viewpoint given.
 * Callbacks translate between entity IDs and IFC GUIDs, and lengths are scaled on the way, since
 * the document holds metres and the scene millimetres. The last functions serve the merging and
 * ordering of viewpoints: joining planes, keeping comment links unique and sorting by GUID.
 */
#include "scenes/bcf/BCFViewpoint.h"

#include "host/Guid.h"
#include "host/Math.h"
#include "host/Xml.h"
#include "measure/CutPlanes.h"
#include "scenes/SceneViewpoint.h"
#include "scenes/bcf/BCFCommon.h"
#include "scenes/bcf/BCFVersion.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <vector>

namespace Tarnic::Shading::BCF {

using Math::PointF;
namespace Xml = Tools::Xml;

namespace {

// Applies to positions only. Directions and normals are written and read without this factor.
constexpr float MetresToMillimetres = 1000.0f;

bool IsFinite(const PointF& p)
{
    return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z);
}

// Schema doubles have no form for a value that is not finite; such a value is written as 0.
PointF Writable(const PointF& p)
{
    const auto finite = [](float v) { return std::isfinite(v) ? v : 0.0f; };
    return PointF(finite(p.X), finite(p.Y), finite(p.Z));
}

// The finite check comes after the division, so it covers the value that is really written: X =
// 2500 becomes 2.5, and an infinite X becomes 0.
PointF ToMetres(const PointF& p)
{
    return Writable(PointF(p.X / MetresToMillimetres, p.Y / MetresToMillimetres, p.Z / MetresToMillimetres));
}

PointF ToMillimetres(const PointF& p)
{
    return PointF(p.X * MetresToMillimetres, p.Y * MetresToMillimetres, p.Z * MetresToMillimetres);
}

// The first child of that name whose X, Y and Z read.
bool FirstReadablePoint(pugi::xml_node parent, QStringView name, PointF& point)
{
    // A broken element does not end the search; a later one of the same name can still supply the
    // point.
    for (const pugi::xml_node child : Xml::FindChildren(parent, name)) {
        if (Xml::TryGetPointFFromXmlElement(child, point))
            return true;
    }
    return false;
}

bool IsXmlTrue(const QString& value)
{
    return value.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || value.trimmed() == QLatin1String("1");
}

// Not the opposite of IsXmlTrue: a text such as "yes" or an empty one is neither true nor false,
// and callers must choose which of the two to ask.
bool IsXmlFalse(const QString& value)
{
    return value.trimmed().compare(QLatin1String("false"), Qt::CaseInsensitive) == 0
        || value.trimmed() == QLatin1String("0");
}

CutPlanes PlanesOf(const SceneViewpoint& vp)
{
    // A viewpoint without settings passes null. The result is a working copy, so changes reach the
    // viewpoint only when its CutPlaneSettings are assigned again.
    CutPlanes planes;
    planes.SetCutPlaneSettings(vp.CutPlaneSettings ? &*vp.CutPlaneSettings : nullptr);
    return planes;
}

void SetAttribute(pugi::xml_node element, const char* name, const QString& value)
{
    element.append_attribute(name).set_value(value.toUtf8().constData());
}

} // namespace

bool BCFSave(const SceneViewpoint& vp, const BCFVersion& bcfVer, const QString& folder, const QString& path,
    const GetEntityGuidCallback& callback)
{
    pugi::xml_document document;
    pugi::xml_node root = Xml::CreateXMLSchemaInstanceDocument(
        document, QStringLiteral("VisualizationInfo"), QStringLiteral("visinfo.xsd"));
    // The viewpoint's own Guid and its clipping planes are written from 2.1 only; older versions
    // carry just components and camera.
    if (bcfVer.From21())
        SetAttribute(root, "Guid", SchemaGuid(vp.Guid));
    const QStringList guids = BCFComponentGuids(vp, callback);
    // The 2.1 form groups components under Selection and Coloring, while the older form is a flat
    // list with the state in attributes. BCFLoad makes the same choice by version, so the two must
    // change together.
    if (bcfVer.From21())
        BCFCreateComponentsXml(root, guids);
    else
        BCF20CreateComponentsXml(root, guids);
    BCFCreatePerspectiveCameraXml(root, vp.View);
    if (bcfVer.From21())
        BCFCreateClippingPlanesXml(root, vp);
    // An absolute path is used as it is, and folder matters only for a relative one.
    const QString file = QFileInfo(path).isAbsolute() ? path : QDir(folder).filePath(path);
    return SaveScratchXml(document, file);
}

bool BCFLoad(SceneViewpoint& vp, const BCFVersion& bcfVer, const QString& bcfvfile, const QString& vpGuid,
    const GetEntityIDCallback& callback)
{
    // Without the callback no component can be resolved, so loading refuses before it touches vp.
    if (!callback)
        return false;
    // Set ahead of the file checks, so a viewpoint whose file is missing still gets the GUID by
    // which its markup refers to it. An empty vpGuid keeps the present one.
    if (!vpGuid.isEmpty())
        vp.Guid = vpGuid;
    // A missing file counts as loaded, with a default camera, whereas a file that exists but
    // cannot be parsed makes the load fail.
    if (bcfvfile.isEmpty() || !QFileInfo(bcfvfile).isFile()) {
        BCFLoadMissing(vp, bcfvfile);
        return true;
    }
    pugi::xml_document document;
    QString error;
    if (!Xml::OpenXmlDocument(bcfvfile, document, &error)) {
        DebugString(error, LoadTitle);
        return false;
    }
    const pugi::xml_node visInfo = document.document_element();
    if (bcfVer.From21())
        SetBCFComponentsFromXmlElement(vp.TargetEntityIDs(), visInfo, callback);
    else
        SetBCFComponentsFromXmlElementBcf20(vp.TargetEntityIDs(), visInfo, callback);
    // A document without any camera fails here, after the component targets were already added to
    // vp, so a caller should not go on using vp after false.
    if (!BCFLoadPerspectiveCameraFromXML(vp.View, visInfo))
        return false;
    if (bcfVer.From21()) {
        // Imported planes are merged into those vp already has. A 2.1 document without a usable
        // plane resets the settings to those of an empty CutPlanes, while for older versions they
        // stay untouched.
        if (const std::optional<CutPlanes> imported = BCFLoadClippingPlanesFromXml(visInfo)) {
            CutPlanes planes = PlanesOf(vp);
            planes.BCFSynthesize(*imported);
            vp.CutPlaneSettings = planes.GetCutPlaneSettings();
        } else {
            vp.CutPlaneSettings = CutPlanes().GetCutPlaneSettings();
        }
    }
    // Revise comes last, once position and direction are both set; BCFLoadMissing keeps the same
    // order.
    vp.View.Revise();
    return true;
}

void BCFLoadMissing(SceneViewpoint& vp, const QString& bcfvfile)
{
    DebugString(bcfvfile.isEmpty()
            ? QStringLiteral("viewpoint.bcfvファイルが指定されていません。")
            : QStringLiteral("viewpoint.bcfvファイル") + bcfvfile + QStringLiteral("が存在しません。"),
        LoadTitle);
    vp.View.Position = PointF(0, 0, 0);
    vp.View.SetViewVector(PointF(0, 1, 0));
    vp.View.Revise();
}

bool BCFLoadPerspectiveCameraFromXML(ShadingView& view, pugi::xml_node visInfo)
{
    // A perspective camera is preferred. From an orthogonal one only the viewpoint and direction
    // are taken, so its scale is lost, which the debug message points out.
    pugi::xml_node camera = Xml::FindDescendant(visInfo, u"PerspectiveCamera");
    if (!camera) {
        camera = Xml::FindDescendant(visInfo, u"OrthogonalCamera");
        if (!camera) {
            DebugString(QStringLiteral("<PerspectiveCamera>/<OrthogonalCamera>がありません。"), LoadTitle);
            return false;
        }
        DebugString(QStringLiteral("<OrthogonalCamera>の視点と方向を使用します。"), LoadTitle);
    }
    PointF position(0, 0, 0);
    PointF direction(0, 1, 0);
    // Scaling happens only for a point that was read; otherwise the origin set above stands.
    if (FirstReadablePoint(camera, u"CameraViewPoint", position))
        position = ToMillimetres(position);
    // A direction that is unreadable, not finite or of zero length gives no line of sight, so +Y
    // replaces it.
    if (!FirstReadablePoint(camera, u"CameraDirection", direction) || !IsFinite(direction)
        || direction.Length() == 0)
        direction = PointF(0, 1, 0);
    // Tested again after scaling, because a large but finite number of metres can overflow a float
    // when multiplied by 1000.
    view.Position = IsFinite(position) ? position : PointF(0, 0, 0);
    view.SetViewVector(direction);
    return true;
}

std::optional<CutPlanes> BCFLoadClippingPlanesFromXml(pugi::xml_node visInfo)
{
    const pugi::xml_node element = Xml::FindDescendant(visInfo, u"ClippingPlanes");
    CutPlanes planes;
    for (const pugi::xml_node plane : Xml::FindChildren(element, u"ClippingPlane")) {
        PointF location;
        PointF direction;
        // Both points are needed; a plane lacking either is skipped and the rest are still read.
        if (!FirstReadablePoint(plane, u"Location", location)
            || !FirstReadablePoint(plane, u"Direction", direction))
            continue;
        location = ToMillimetres(location);
        // The test precedes Normalize, which needs a direction with a length.
        if (!CutPlane::IsUsable(location, direction))
            continue;
        direction = direction.Normalize();
        // A negative index means that no plane close to this one has been collected yet, so
        // repeated planes are taken once. Location and direction must already be in millimetres
        // and normalized to compare with those stored.
        if (planes.GetNearPlane(location, direction) < 0)
            planes.Add(location, direction);
    }
    // An absent ClippingPlanes element and one with only unusable planes give the same answer, and
    // BCFLoad relies on nullopt to reset the settings.
    if (planes.Count() == 0)
        return std::nullopt;
    return planes;
}

bool BCFCutPlaneSynthesize(SceneViewpoint& vp, const SceneViewpoint& source)
{
    CutPlanes planes = PlanesOf(vp);
    // When the merge reports no change, vp is left as it was; BCFMergeScene uses the result to
    // decide whether the thumbnail must go.
    if (!planes.BCFSynthesize(PlanesOf(source)))
        return false;
    // The merged set may exceed the limit. Planes are removed from the highest index down, so
    // those at the front keep their places.
    while (planes.Count() > CutPlanes::MaxCount)
        planes.Remove(planes.Count() - 1);
    vp.CutPlaneSettings = planes.GetCutPlaneSettings();
    return true;
}

// Gives the GUIDs in the order of the targets, each once. Targets the callback cannot resolve, or
// whose text is not an IFC GUID, are left out, so the list can be shorter than the targets or
// empty.
QStringList BCFComponentGuids(const SceneViewpoint& vp, const GetEntityGuidCallback& callback)
{
    QStringList guids;
    if (!callback)
        return guids;
    for (const SceneCommentTarget& target : vp.TargetEntityIDs()) {
        QString guid;
        if (!callback(target.ExternalID, target.EntityID, guid))
            continue;
        guid = guid.trimmed();
        if (IsIfcGuid(guid) && !guids.contains(guid))
            guids.append(guid);
    }
    return guids;
}

pugi::xml_node BCFCreateComponentXml(pugi::xml_node parent, const QString& ifcGuid, bool bcf20)
{
    pugi::xml_node component = Xml::CreateTextXmlElement(parent, QStringLiteral("Component"), QString());
    SetAttribute(component, "IfcGuid", ifcGuid);
    // In the flat form each component carries its own state and colour. From 2.1 these are
    // expressed by the enclosing Selection and Coloring elements, so the component has only its
    // GUID.
    if (bcf20) {
        SetAttribute(component, "Selected", QStringLiteral("true"));
        SetAttribute(component, "Visible", QStringLiteral("true"));
        SetAttribute(component, "Color", ColorText(SelectedEntityColor()));
    }
    Xml::CreateTextXmlElement(component, QStringLiteral("OriginatingSystem"), ProductName());
    return component;
}

pugi::xml_node BCF20CreateComponentsXml(pugi::xml_node parent, const QStringList& ifcGuids)
{
    // Without GUIDs no element is created and a null node is returned, unlike the 2.1 form, which
    // writes Components in any case.
    if (ifcGuids.isEmpty())
        return {};
    pugi::xml_node components = Xml::CreateTextXmlElement(parent, QStringLiteral("Components"), QString());
    for (const QString& guid : ifcGuids)
        BCFCreateComponentXml(components, guid, true);
    return components;
}

pugi::xml_node BCFCreateComponentsXml(pugi::xml_node parent, const QStringList& ifcGuids)
{
    // The children follow the sequence of the 2.1 schema: ViewSetupHints, Selection, Visibility,
    // Coloring. Moving a block would make the document invalid.
    pugi::xml_node components = Xml::CreateTextXmlElement(parent, QStringLiteral("Components"), QString());
    pugi::xml_node hints = Xml::CreateTextXmlElement(components, QStringLiteral("ViewSetupHints"), QString());
    SetAttribute(hints, "SpacesVisible", QStringLiteral("false"));
    SetAttribute(hints, "SpaceBoundariesVisible", QStringLiteral("false"));
    SetAttribute(hints, "OpeningsVisible", QStringLiteral("false"));
    // Selection and Coloring are written only with at least one component inside, so an empty list
    // leaves just the hints and the visibility.
    if (!ifcGuids.isEmpty()) {
        pugi::xml_node selection
            = Xml::CreateTextXmlElement(components, QStringLiteral("Selection"), QString());
        for (const QString& guid : ifcGuids)
            BCFCreateComponentXml(selection, guid, false);
    }
    pugi::xml_node visibility
        = Xml::CreateTextXmlElement(components, QStringLiteral("Visibility"), QString());
    // Default visibility is true and no exceptions are written, so the selection highlights
    // components without hiding the others.
    SetAttribute(visibility, "DefaultVisibility", QStringLiteral("true"));
    if (!ifcGuids.isEmpty()) {
        pugi::xml_node coloring
            = Xml::CreateTextXmlElement(components, QStringLiteral("Coloring"), QString());
        pugi::xml_node color = Xml::CreateTextXmlElement(coloring, QStringLiteral("Color"), QString());
        SetAttribute(color, "Color", ColorText(SelectedEntityColor()));
        // The same GUIDs appear a second time here, under the highlight colour; reading back uses
        // only the Selection.
        for (const QString& guid : ifcGuids)
            BCFCreateComponentXml(color, guid, false);
    }
    return components;
}

pugi::xml_node BCFCreatePerspectiveCameraXml(pugi::xml_node parent, const ShadingView& view)
{
    pugi::xml_node camera = Xml::CreateTextXmlElement(parent, QStringLiteral("PerspectiveCamera"), QString());
    Xml::CreatePointFXmlElement(camera, QStringLiteral("CameraViewPoint"), ToMetres(view.Position));
    Xml::CreatePointFXmlElement(camera, QStringLiteral("CameraDirection"), Writable(view.ViewVector()));
    Xml::CreatePointFXmlElement(camera, QStringLiteral("CameraUpVector"), Writable(view.ViewZVector()));
    // The field of view is a fixed text, not taken from the view, and the reader above ignores it.
    Xml::CreateTextXmlElement(camera, QStringLiteral("FieldOfView"), QStringLiteral("60.0"));
    return camera;
}

pugi::xml_node BCFCreateClippingPlanesXml(pugi::xml_node parent, const SceneViewpoint& vp)
{
    const CutPlanes planes = PlanesOf(vp);
    // No planes, no element: the caller gets a null node and the document stays without
    // ClippingPlanes.
    if (planes.Count() == 0)
        return {};
    pugi::xml_node element = Xml::CreateTextXmlElement(parent, QStringLiteral("ClippingPlanes"), QString());
    for (int i = 0; i < planes.Count(); ++i) {
        pugi::xml_node plane = Xml::CreateTextXmlElement(element, QStringLiteral("ClippingPlane"), QString());
        Xml::CreatePointFXmlElement(plane, QStringLiteral("Location"), ToMetres(planes[i].Point));
        Xml::CreatePointFXmlElement(plane, QStringLiteral("Direction"), Writable(planes[i].Normal));
    }
    return element;
}

void LoadCommentTargetsFromBCFXml(
    SceneCommentTargets& targets, pugi::xml_node component, const GetEntityIDCallback& callback)
{
    if (!callback)
        return;
    for (const pugi::xml_attribute attribute : component.attributes()) {
        if (!Xml::NameEquals(attribute.name(), u"IfcGuid"))
            continue;
        const SceneCommentTargetEntityIDsDictionary found = callback(Xml::ToQString(attribute.value()));
        // One IFC GUID can stand for several entities, for instance when the callback finds it in
        // more than one model, so every pair returned becomes a target.
        for (const auto& pair : found.ToEnternalEntityPairs().List)
            targets.Add(pair.Key, pair.Value);
    }
}

// Reads the 2.1 form. Only components under Selection become targets; those under Coloring or
// Visibility are not looked at.
void SetBCFComponentsFromXmlElement(
    SceneCommentTargets& targets, pugi::xml_node visInfo, const GetEntityIDCallback& callback)
{
    const pugi::xml_node components = Xml::FindDescendant(visInfo, u"Components");
    for (const pugi::xml_node selection : Xml::FindChildren(components, u"Selection")) {
        for (const pugi::xml_node component : Xml::FindChildren(selection, u"Component"))
            LoadCommentTargetsFromBCFXml(targets, component, callback);
    }
}

void SetBCFComponentsFromXmlElementBcf20(
    SceneCommentTargets& targets, pugi::xml_node visInfo, const GetEntityIDCallback& callback)
{
    const pugi::xml_node components = Xml::FindDescendant(visInfo, u"Components");
    for (const pugi::xml_node component : Xml::FindChildren(components, u"Component")) {
        // A component without Visible and Selected attributes is taken. With Visible="true" and
        // Selected="false" it is not, since being visible alone does not select it. A Visible text
        // that is not clearly false leaves the decision open.
        bool taken = true;
        for (const pugi::xml_attribute attribute : component.attributes()) {
            const QString value = Xml::ToQString(attribute.value());
            if (Xml::NameEquals(attribute.name(), u"Visible") && IsXmlFalse(value)) {
                taken = false;
                break;
            }
            if (Xml::NameEquals(attribute.name(), u"Selected")) {
                taken = IsXmlTrue(value);
                break;
            }
        }
        if (taken)
            LoadCommentTargetsFromBCFXml(targets, component, callback);
    }
}

// Takes away from vps the links to the comments that vp lists, so that vp can be added as their
// only holder. vp itself is not changed, and comments no viewpoint lists are passed over.
void BCFNormalizeCommentGuid(SceneViewpoints& vps, const SceneViewpoint& vp)
{
    for (const QString& guid : vp.GetCommentGuids()) {
        if (SceneViewpoint* listing = vps.GetViewpoint(guid))
            listing->RemoveCommentGuid(guid);
    }
}

// Puts the viewpoints named by guids first, in that order, and the others after them in their old
// order. With viewpoints A, B, C and guids C, A the result is C, A, B. GUIDs without a viewpoint
// are ignored.
void BCFSort(SceneViewpoints& vps, const QStringList& guids)
{
    // The current viewpoint is remembered by address, as its index changes. This and the pointers
    // in order hold only while vps stays unmodified.
    const SceneViewpoint* currentVp = &vps.Current();
    std::vector<const SceneViewpoint*> order;
    std::vector<bool> placed(std::size_t(vps.Count()), false);
    for (const QString& guid : guids) {
        for (int i = 0; i < vps.Count(); ++i) {
            // The placed flags keep a viewpoint from being taken twice when guids repeats an
            // entry, and let viewpoints sharing a GUID be matched one after the other.
            if (!placed[std::size_t(i)] && Tools::Guid::Equals(vps[i].Guid, guid)) {
                placed[std::size_t(i)] = true;
                order.push_back(&vps[i]);
                break;
            }
        }
    }
    for (int i = 0; i < vps.Count(); ++i) {
        if (!placed[std::size_t(i)])
            order.push_back(&vps[i]);
    }
    SceneViewpoints sorted;
    // A new SceneViewpoints already has its default entry, so the first viewpoint is copied into
    // that one and only the rest are added. Positions in sorted then match those in order.
    sorted.Default().Copy(*order.front());
    for (std::size_t i = 1; i < order.size(); ++i)
        sorted.Add(*order[i]);
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == currentVp)
            sorted.SetCurrentIndex(int(i));
    }
    // Done last, because order and currentVp point into vps until here.
    vps.Copy(sorted);
}

} // namespace Tarnic::Shading::BCF
