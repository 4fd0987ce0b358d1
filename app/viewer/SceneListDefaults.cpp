/*
 * Fills in a first layout for the scene list when the parameters hold none. It has to run after
 * the stored parameters are loaded, or it could not tell a first start from a layout the user has
 * chosen.
 */
#include "SceneListDefaults.h"

#include "host/SettingsProvider.h"
#include "scenes/ShadingSceneListDetail.h"

namespace Tarnic::Viewer {

void SeedSceneListDetail(Application::SettingsProvider& parameters)
{
    using Shading::ListDetail;
    const QString key = QString::fromLatin1(Shading::ShadingSceneListDetail::ParameterKey);
    // The stored count stands for the whole layout: once it exists, even as zero, neither list is
    // seeded.
    if (parameters.Contains(key + QStringLiteral("ThumbnailOrder.Count")))
        return;
    Shading::ShadingSceneListDetail detail;
    for (ListDetail item : {ListDetail::DateTime, ListDetail::Explanation, ListDetail::Comment1})
        detail.ThumbnailOrder.push_back({item, detail.DisplayName(item), true});
    for (ListDetail item : {ListDetail::Thumbnail, ListDetail::SceneName, ListDetail::Explanation,
             ListDetail::Status, ListDetail::BCFStatus, ListDetail::DateTime, ListDetail::Author,
             ListDetail::Comment1, ListDetail::Comment2, ListDetail::Comment3})
        detail.ListOrder.push_back({item, detail.DisplayName(item), true});
    detail.UpdateParameters(key, parameters);
}

} // namespace Tarnic::Viewer
