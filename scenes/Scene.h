#pragma once

#include "scenes/CelestialSphereInfo.h"
#include "scenes/SceneComment.h"
#include "scenes/SceneViewpoint.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace Tarnic::Shading {

class BCFVersion;
class ShadingSceneListDetail;

// A named, saved state of the 3D view in a tab. Scenes are held by shared
// pointer: views, panels and movie frames keep them across collection swaps.
class Scene
{
public:
    static inline const QString DefaultTabName = QStringLiteral("Tab");

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Trimmed; blank becomes "Tab".
    QString TabName() const;
    void SetTabName(const QString& value);
    // Never empty: an empty or null value is replaced by a new GUID.
    QString Guid() const;
    void SetGuid(const QString& value);
    // The minimum date-time (a null QDateTime or 0001-01-01 00:00) turns into the time of
    // first access.
    QDateTime Date() const;
    void SetDate(const QDateTime& value) { date = value; }

    // Shared comment objects; the list itself is the scene's own.
    Shading::SceneComments& SceneComments() { return sceneComments; }
    const Shading::SceneComments& SceneComments() const { return sceneComments; }
    void SetSceneComments(const Shading::SceneComments& comments) { sceneComments = comments; }

    QString Name;
    QString Comment; // lines separated by CR LF
    std::uint32_t ViewportID = 0;
    SceneViewpoints Viewpoints;
    QImage Thumbnail;
    QString TopicStatus;
    SceneComment::TopicTypes TopicType = SceneComment::TopicTypes::Unknown;
    QString CreationAuthor;
    bool IsNew = false;
    bool IsAddMode = false;
    bool IsAddByInterference = false; // never stored
    double ViewpointPitch = 10.0;
    std::optional<Shading::CelestialSphereInfo> CelestialSphereInfo;
    bool NeedSaveByViewer = false; // never stored, never copied

    SceneViewpoint& DefaultViewpoint() { return Viewpoints.Default(); }
    const SceneViewpoint& DefaultViewpoint() const { return Viewpoints.Default(); }
    SceneViewpoint& CurrentViewpoint() { return Viewpoints.Current(); }
    const SceneViewpoint& CurrentViewpoint() const { return Viewpoints.Current(); }
    const ShadingView& DefaultView() const { return DefaultViewpoint().View; }
    void SetDefaultView(const ShadingView& view) { DefaultViewpoint().View = view; }
    using AlphaModes = SceneViewpoint::AlphaModes;
    AlphaModes DefaultAlphaMode() const { return DefaultViewpoint().AlphaMode; }
    void SetDefaultAlphaMode(AlphaModes mode) { DefaultViewpoint().AlphaMode = mode; }
    AlphaModes DefaultAlphaOfResistCoverMode() const { return DefaultViewpoint().AlphaOfResistCoverMode; }
    void SetDefaultAlphaOfResistCoverMode(AlphaModes mode)
    {
        DefaultViewpoint().AlphaOfResistCoverMode = mode;
    }
    AlphaModes DefaultAlphaOfInsulationWrapMode() const
    {
        return DefaultViewpoint().AlphaOfInsulationWrapMode;
    }
    void SetDefaultAlphaOfInsulationWrapMode(AlphaModes mode)
    {
        DefaultViewpoint().AlphaOfInsulationWrapMode = mode;
    }
    AlphaModes DefaultAlphaOfCoverMode() const { return DefaultViewpoint().AlphaOfCoverMode; }
    void SetDefaultAlphaOfCoverMode(AlphaModes mode) { DefaultViewpoint().AlphaOfCoverMode = mode; }
    Shading::MarkupItems* DefaultMarkupItems() const { return DefaultViewpoint().MarkupItems.get(); }
    const std::optional<Application::SettingsProvider>& DefaultCutPlaneSettings() const
    {
        return DefaultViewpoint().CutPlaneSettings;
    }
    const std::optional<Drawing::Opacities>& DefaultLayerOpacities() const
    {
        return DefaultViewpoint().LayerOpacities;
    }
    const std::optional<Drawing::ExternalOpacities>& DefaultExternalLayerOpacities() const
    {
        return DefaultViewpoint().ExternalLayerOpacities;
    }
    const SceneCommentTargets& DefaultTargetEntityIDs() const { return DefaultViewpoint().TargetEntityIDs(); }
    void SetDefaultTargetEntityIDs(SceneCommentTargets targets)
    {
        DefaultViewpoint().SetTargetEntityIDs(std::move(targets));
    }

    // Deep copy except the comment objects and the celestial sphere image, which are shared.
    void Copy(const Scene& source);
    std::shared_ptr<Scene> Clone() const;
    // Thumbnail, ViewpointPitch and the flags are ignored.
    bool Equals(const Scene& scene) const;

    // The description split at LF with CR removed; optionally without a last empty line.
    QStringList GetCommentLines(bool isExcludeLastEmptyLine) const;
    // The lines under the scene's thumbnail, joined with CR LF.
    // Topic type texts come from the host's value lists, or the one given.
    QString GetShadingScenePanelText(const ShadingSceneListDetail& listDetail) const;
    QString GetShadingScenePanelText(
        const ShadingSceneListDetail& listDetail, const Tools::ValueLists* valueLists) const;

    // The user's short date and short time pattern, "{date} {time}".
    static QString GetDisplayDateFormat();
    static QString ToDisplayText(const QDateTime& date);
    // 1753-01-01 00:00:00, the empty date of comments.
    static QDateTime GetMinimumDateTime();

    // BCF exchange (scenes/bcf/): the topic folder of this scene, and a scene from a topic.
    bool SaveBCFFiles(const QString& folder, const QString& docFilename, const QDateTime& docDate, int order,
        const BCFVersion& bcfVer, const GetEntityGuidCallback& callback);
    static std::shared_ptr<Scene> CreateFromBCF(const QString& markupFilename,
        const QString& snapshotFileName, const BCFVersion& bcfVer, const Scene* sceneCGTemplate,
        const GetEntityIDCallback& callback, std::optional<int>& sceneIndex, QString& bcfvfile);

private:
    QString tabName = DefaultTabName;
    mutable QString guid;
    mutable QDateTime date;
    Shading::SceneComments sceneComments;
};

} // namespace Tarnic::Shading
