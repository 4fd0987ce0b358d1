/*
 * Fills, copies and compares viewpoints, each holding a camera, the display state shown with it,
 * its markups and its comment links, and keeps them in an ordered list with a current index. The
 * list owns its viewpoints: adding or copying goes through Clone, which carries the GUID along, so
 * two entries can bear the same one. It starts with one viewpoint and the removing methods stop at
 * one, which lets Default, Current and Last dereference without a check. Comment lookups on the
 * list go through each viewpoint's own link set.
 */
#include "scenes/SceneViewpoint.h"

#include "host/Guid.h"
#include "host/Host.h"
#include "view/ShadingDocument.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tarnic::Shading {

namespace {

// Gives the static comparison functions the nullable pointer they take. The result points into the
// optional, so it holds only while that optional lives and keeps its value.
template <class T> const T* Ptr(const std::optional<T>& value)
{
    return value ? &*value : nullptr;
}

} // namespace

ShadingView SceneViewpoint::ZeroView()
{
    ShadingView view;
    view.Elevation = 0;
    view.Direction = 0;
    view.Distance = 0;
    view.Position = Math::PointF();
    return view;
}

// Each new viewpoint gets its own GUID; Copy overwrites it with the source's.
SceneViewpoint::SceneViewpoint()
    : Guid(Tools::Guid::NewGuid())
{ }

SceneViewpoint::~SceneViewpoint() = default;

void SceneViewpoint::SetCurrentCGStatus(const Application::ShadingSettings& settings,
    std::optional<Drawing::Opacities> layerOpacities,
    std::optional<Drawing::ExternalOpacities> externalLayerOpacities,
    Application::SettingsProvider cutPlaneSettings)
{
    AlphaMode = settings.AlphaMode();
    AlphaOfResistCoverMode = settings.AlphaOfResistCoverMode();
    AlphaOfInsulationWrapMode = settings.AlphaOfInsulationWrapMode();
    AlphaOfCoverMode = settings.AlphaOfCoverMode();
    // A nullopt argument clears opacities stored earlier rather than leaving them in place.
    LayerOpacities = std::move(layerOpacities);
    ExternalLayerOpacities = std::move(externalLayerOpacities);
    CutPlaneSettings = std::move(cutPlaneSettings);
}

void SceneViewpoint::SetCurrentCGStatus(const ShadingDocument& shadingDocument,
    std::optional<Drawing::Opacities> layerOpacities,
    std::optional<Drawing::ExternalOpacities> externalLayerOpacities)
{
    SetCurrentCGStatus(Host::Current().ShadingSettings(), std::move(layerOpacities),
        std::move(externalLayerOpacities), shadingDocument.CutPlanes().GetCutPlaneSettings());
}

void SceneViewpoint::SetViewByInterferencePoint(const Math::Point& point)
{
    SetViewByInterferencePoint(point, Host::Current().ShadingSettings());
}

void SceneViewpoint::SetViewByInterferencePoint(
    const Math::Point& point, const Application::ShadingSettings& settings)
{
    const double angle = settings.InterferenceAngle();
    const double length = settings.InterferenceLength();
    // An angle of 90 looks level. For example, angle 60 and length 1000 give d = -30 and a = 30
    // degrees, so the camera stands about 866 back along Y and 500 above the point; angle 120 puts
    // it 500 below instead.
    const double d = angle - 90.0;
    const double a = std::abs(d) * std::numbers::pi / 180.0;
    // Back along -Y, and up when looking down (d < 0) or down when looking up.
    const double dz = d >= 0 ? -length * std::sin(a) : length * std::sin(a);
    View.Position = Math::PointF(Math::Point(point.X, point.Y - length * std::cos(a), point.Z + dz));
    View.Direction = 0;
    View.Elevation = float(angle);
}

void SceneViewpoint::AddCommentGuid(const QString& guid)
{
    if (guid.isEmpty())
        return;
    // The collection is created with the first link only, because HasCommentGuid tests merely
    // whether it exists.
    if (!commentGuids)
        commentGuids.emplace();
    if (!commentGuids->Contains(guid, Qt::CaseInsensitive))
        commentGuids->Add(guid);
}

void SceneViewpoint::RemoveCommentGuid(const QString& guid)
{
    if (!commentGuids)
        return;
    commentGuids->Remove(guid, Qt::CaseInsensitive);
    // Dropping the emptied collection keeps HasCommentGuid truthful; an empty one left here would
    // still count as having comments.
    if (commentGuids->IsEmpty())
        commentGuids.reset();
}

bool SceneViewpoint::ContainsCommentGuid(const QString& guid) const
{
    return !guid.isEmpty() && commentGuids && commentGuids->Contains(guid, Qt::CaseInsensitive);
}

QStringList SceneViewpoint::GetCommentGuids() const
{
    return commentGuids ? commentGuids->Items() : QStringList();
}

// The GUID and the comment links are taken over too, so afterwards both objects stand for the same
// viewpoint.
void SceneViewpoint::Copy(const SceneViewpoint& source)
{
    if (this == &source)
        return;
    Guid = source.Guid;
    View = source.View;
    AlphaMode = source.AlphaMode;
    AlphaOfResistCoverMode = source.AlphaOfResistCoverMode;
    AlphaOfInsulationWrapMode = source.AlphaOfInsulationWrapMode;
    AlphaOfCoverMode = source.AlphaOfCoverMode;
    CutPlaneSettings = source.CutPlaneSettings;
    // The markup layer has a single owner, so it is cloned rather than shared; a source without
    // markups leaves this one null.
    MarkupItems = source.MarkupItems ? source.MarkupItems->Clone() : nullptr;
    LayerOpacities = source.LayerOpacities;
    ExternalLayerOpacities = source.ExternalLayerOpacities;
    commentGuids = source.commentGuids;
    targetEntityIDs = source.targetEntityIDs.Clone();
}

std::unique_ptr<SceneViewpoint> SceneViewpoint::Clone() const
{
    auto copy = std::make_unique<SceneViewpoint>();
    copy->Copy(*this);
    return copy;
}

// Compares by value, the GUID included: two viewpoints with the same camera but different GUIDs
// are not equal.
bool SceneViewpoint::Equals(const SceneViewpoint& vp) const
{
    // Stands in for a missing link collection, so that "none" and "empty" compare as equal.
    const Tools::StringCollection noGuids;
    return Tools::Guid::Equals(Guid, vp.Guid) && View == vp.View && AlphaMode == vp.AlphaMode
        && AlphaOfResistCoverMode == vp.AlphaOfResistCoverMode
        && AlphaOfInsulationWrapMode == vp.AlphaOfInsulationWrapMode
        && AlphaOfCoverMode == vp.AlphaOfCoverMode
        && Application::SettingsProvider::Equal(Ptr(CutPlaneSettings), Ptr(vp.CutPlaneSettings))
        && (MarkupItems && vp.MarkupItems ? MarkupItems->Equals(*vp.MarkupItems)
                                          : !MarkupItems && !vp.MarkupItems)
        && Drawing::Opacities::Equals(Ptr(LayerOpacities), Ptr(vp.LayerOpacities))
        && Drawing::ExternalOpacities::Equals(Ptr(ExternalLayerOpacities), Ptr(vp.ExternalLayerOpacities))
        && Tools::StringCollection::IsEqual(
            commentGuids.value_or(noGuids), vp.commentGuids.value_or(noGuids), Qt::CaseInsensitive)
        && targetEntityIDs.Equals(vp.targetEntityIDs);
}

SceneViewpoints::SceneViewpoints()
{
    Initialize();
}

SceneViewpoints::~SceneViewpoints() = default;

// Destroys the viewpoints held so far, so pointers and references taken from the list end here.
void SceneViewpoints::Initialize()
{
    items.clear();
    items.push_back(std::make_unique<SceneViewpoint>());
    currentIndex = 0;
}

void SceneViewpoints::SetCurrentIndex(int index)
{
    if (index < 0)
        return;
    // With three viewpoints, an index of 7 selects 2.
    currentIndex = std::min(index, Count() - 1);
}

void SceneViewpoints::PurgeMarkupItems()
{
    for (const auto& vp : items) {
        // Copy can leave a viewpoint with no markup layer at all.
        if (vp->MarkupItems)
            vp->MarkupItems->Purge();
    }
}

bool SceneViewpoints::Add(const SceneViewpoint& vp, bool setCurrentIndex)
{
    if (!Insert(Count(), vp))
        return false;
    if (setCurrentIndex)
        currentIndex = Count() - 1;
    return true;
}

bool SceneViewpoints::Insert(int index, const SceneViewpoint& vp)
{
    if (Count() >= MaxViewpointCount)
        return false;
    // Out-of-range positions are moved to the nearest end: in a list of three, -5 inserts at 0 and
    // 20 at 3.
    index = std::clamp(index, 0, Count());
    items.insert(items.begin() + index, vp.Clone());
    return true;
}

void SceneViewpoints::RemoveAt(int index)
{
    if (!IsValidIndex(index) || Count() == 1)
        return;
    items.erase(items.begin() + index);
    ClampCurrentIndex();
}

void SceneViewpoints::Remove(const QString& guid)
{
    // Runs backwards so that an erase does not shift entries still to be visited. The count is
    // tested again on each pass: if three viewpoints all bear the GUID, 2 and 1 go and 0 stays.
    for (int i = Count() - 1; i >= 0 && Count() > 1; --i) {
        if (Tools::Guid::Equals(items[std::size_t(i)]->Guid, guid))
            items.erase(items.begin() + i);
    }
    ClampCurrentIndex();
}

// Brings the index back into range after the list has shrunk. It needs at least one item, since
// std::clamp requires its lower bound not to exceed the upper one.
void SceneViewpoints::ClampCurrentIndex()
{
    currentIndex = std::clamp(currentIndex, 0, Count() - 1);
}

int SceneViewpoints::IndexOf(const SceneViewpoint& vp) const
{
    for (int i = 0; i < Count(); ++i) {
        if (items[std::size_t(i)]->Equals(vp))
            return i;
    }
    return -1;
}

// Returns the first match. The list keeps ownership, so the pointer ends with the removal of that
// viewpoint.
const SceneViewpoint* SceneViewpoints::Find(const QString& guid) const
{
    for (const auto& vp : items) {
        if (Tools::Guid::Equals(vp->Guid, guid))
            return vp.get();
    }
    return nullptr;
}

SceneViewpoint* SceneViewpoints::Find(const QString& guid)
{
    // as_const selects the const overload; without it this method would call itself forever.
    // Casting const away is allowed because this object is not const here.
    return const_cast<SceneViewpoint*>(std::as_const(*this).Find(guid));
}

// An empty comment GUID gives -1, as ContainsCommentGuid refuses it.
int SceneViewpoints::GetViewpointIndex(const QString& commentGuid) const
{
    for (int i = 0; i < Count(); ++i) {
        if (items[std::size_t(i)]->ContainsCommentGuid(commentGuid))
            return i;
    }
    return -1;
}

SceneViewpoint* SceneViewpoints::GetViewpoint(const QString& commentGuid)
{
    const int i = GetViewpointIndex(commentGuid);
    return i < 0 ? nullptr : items[std::size_t(i)].get();
}

// The result tells only whether the index was valid: it is true even if the GUID was empty or
// already linked.
bool SceneViewpoints::SetCommentGuid(int index, const QString& commentGuid)
{
    if (!IsValidIndex(index))
        return false;
    items[std::size_t(index)]->AddCommentGuid(commentGuid);
    return true;
}

bool SceneViewpoints::RemoveCommentGuid(int index, const QString& commentGuid)
{
    if (!IsValidIndex(index))
        return false;
    items[std::size_t(index)]->RemoveCommentGuid(commentGuid);
    return true;
}

bool SceneViewpoints::HasCommentGuid(int index) const
{
    return IsValidIndex(index) && items[std::size_t(index)]->HasCommentGuid();
}

void SceneViewpoints::Copy(const SceneViewpoints& source)
{
    // Needed because the list is cleared before the source is read; copying onto itself would lose
    // every viewpoint.
    if (this == &source)
        return;
    items.clear();
    for (const auto& vp : source.items)
        items.push_back(vp->Clone());
    // Keeps the rule of at least one viewpoint whatever the source holds.
    if (items.empty())
        items.push_back(std::make_unique<SceneViewpoint>());
    currentIndex = source.currentIndex;
    ClampCurrentIndex();
}

std::unique_ptr<SceneViewpoints> SceneViewpoints::Clone() const
{
    auto copy = std::make_unique<SceneViewpoints>();
    copy->Copy(*this);
    return copy;
}

// Order and number of viewpoints count, but the current index does not: lists differing only in
// the selected viewpoint are equal.
bool SceneViewpoints::Equals(const SceneViewpoints& other) const
{
    return std::equal(items.begin(), items.end(), other.items.begin(), other.items.end(),
        [](const auto& a, const auto& b) { return a->Equals(*b); });
}

} // namespace Tarnic::Shading
