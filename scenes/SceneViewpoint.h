#pragma once

#include "host/Opacities.h"
#include "host/SettingsProvider.h"
#include "host/ShadingSettings.h"
#include "host/StringCollection.h"
#include "markup/MarkupItems.h"
#include "scenes/SceneCommentTarget.h"
#include "view/ShadingView.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace Tarnic::Shading {

class ShadingDocument;

// One camera position of a scene with the display state shown with it.
class SceneViewpoint
{
public:
    SceneViewpoint();
    ~SceneViewpoint();
    SceneViewpoint(const SceneViewpoint&) = delete;
    SceneViewpoint& operator=(const SceneViewpoint&) = delete;

    using AlphaModes = Application::ShadingSettings::AlphaModes;

    // A camera with every value zero, as a viewpoint starts.
    static ShadingView ZeroView();

    QString Guid;
    ShadingView View = ZeroView();
    AlphaModes AlphaMode = AlphaModes::Alpha;
    AlphaModes AlphaOfResistCoverMode = AlphaModes::Alpha;
    AlphaModes AlphaOfInsulationWrapMode = AlphaModes::Alpha;
    AlphaModes AlphaOfCoverMode = AlphaModes::Alpha;
    std::optional<Drawing::Opacities> LayerOpacities;
    std::optional<Drawing::ExternalOpacities> ExternalLayerOpacities;
    // Owned; a new empty layer unless none was stored.
    std::unique_ptr<Shading::MarkupItems> MarkupItems = std::make_unique<Shading::MarkupItems>();
    // Section planes as CutPlanes::GetCutPlaneSettings records them.
    std::optional<Application::SettingsProvider> CutPlaneSettings;

    SceneCommentTargets& TargetEntityIDs() { return targetEntityIDs; }
    const SceneCommentTargets& TargetEntityIDs() const { return targetEntityIDs; }
    void SetTargetEntityIDs(SceneCommentTargets targets) { targetEntityIDs = std::move(targets); }

    // Takes the transparency modes of the settings and the given display state of the
    // view; camera, markups and targets stay.
    void SetCurrentCGStatus(const Application::ShadingSettings& settings,
        std::optional<Drawing::Opacities> layerOpacities,
        std::optional<Drawing::ExternalOpacities> externalLayerOpacities,
        Application::SettingsProvider cutPlaneSettings);
    // The same with the host's settings and the document's section planes. The drawing's
    // opacities come from the caller, which holds the drawing.
    void SetCurrentCGStatus(const ShadingDocument& shadingDocument,
        std::optional<Drawing::Opacities> layerOpacities,
        std::optional<Drawing::ExternalOpacities> externalLayerOpacities);

    // Points the camera at a clash point from the settings' interference angle and
    // length (the host's settings unless given), looking along +Y. Distance stays.
    void SetViewByInterferencePoint(const Math::Point& point);
    void SetViewByInterferencePoint(const Math::Point& point, const Application::ShadingSettings& settings);

    // Links to the scene's comments written on this viewpoint; no duplicates.
    void AddCommentGuid(const QString& guid);
    void RemoveCommentGuid(const QString& guid);
    void ClearCommentGuids() { commentGuids.reset(); }
    bool ContainsCommentGuid(const QString& guid) const;
    bool HasCommentGuid() const { return commentGuids.has_value(); }
    QStringList GetCommentGuids() const;

    // Deep: opacities, markups, section settings, comment links and targets.
    void Copy(const SceneViewpoint& source);
    std::unique_ptr<SceneViewpoint> Clone() const;
    bool Equals(const SceneViewpoint& vp) const;

private:
    std::optional<Tools::StringCollection> commentGuids; // none whenever empty
    SceneCommentTargets targetEntityIDs;
};

// The viewpoints of a scene (at least one, at most MaxViewpointCount) and the current one.
class SceneViewpoints
{
public:
    static constexpr int MaxViewpointCount = 9;

    SceneViewpoints();
    ~SceneViewpoints();
    SceneViewpoints(const SceneViewpoints&) = delete;
    SceneViewpoints& operator=(const SceneViewpoints&) = delete;

    // One new viewpoint, current index 0.
    void Initialize();

    int Count() const { return int(items.size()); }
    SceneViewpoint& operator[](int index) { return *items[std::size_t(index)]; }
    const SceneViewpoint& operator[](int index) const { return *items[std::size_t(index)]; }
    SceneViewpoint& Default() { return *items.front(); }
    const SceneViewpoint& Default() const { return *items.front(); }
    SceneViewpoint& Current() { return *items[std::size_t(currentIndex)]; }
    const SceneViewpoint& Current() const { return *items[std::size_t(currentIndex)]; }
    SceneViewpoint& Last() { return *items.back(); }
    const SceneViewpoint& Last() const { return *items.back(); }

    int CurrentIndex() const { return currentIndex; }
    // A negative value is ignored; a value past the end selects the last viewpoint.
    void SetCurrentIndex(int index);

    // Purge on every viewpoint that has markups.
    void PurgeMarkupItems();

    // Both store a copy of vp; false once the list holds MaxViewpointCount viewpoints.
    bool Add(const SceneViewpoint& vp, bool setCurrentIndex = false);
    bool Insert(int index, const SceneViewpoint& vp);
    // Neither removes the last remaining viewpoint.
    void RemoveAt(int index);
    void Remove(const QString& guid);

    // First index whose viewpoint equals vp by value; -1 when none.
    int IndexOf(const SceneViewpoint& vp) const;
    SceneViewpoint* Find(const QString& guid);
    const SceneViewpoint* Find(const QString& guid) const;
    // The first viewpoint linked to the comment.
    SceneViewpoint* GetViewpoint(const QString& commentGuid);
    int GetViewpointIndex(const QString& commentGuid) const;
    bool ContainsCommentGuid(const QString& commentGuid) const { return GetViewpointIndex(commentGuid) >= 0; }

    // False for an index out of range.
    bool SetCommentGuid(int index, const QString& commentGuid);
    bool RemoveCommentGuid(int index, const QString& commentGuid);
    bool HasCommentGuid(int index) const;

    void Copy(const SceneViewpoints& source);
    std::unique_ptr<SceneViewpoints> Clone() const;
    bool Equals(const SceneViewpoints& other) const;

    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.cbegin(); }
    auto end() const { return items.cend(); }

private:
    bool IsValidIndex(int index) const { return index >= 0 && index < Count(); }
    void ClampCurrentIndex();

    std::vector<std::unique_ptr<SceneViewpoint>> items;
    int currentIndex = 0;
};

} // namespace Tarnic::Shading
