#include "render/gl/RenderSettings.h"

#include <algorithm>

namespace Tarnic::Shading::Render {

float RenderSettings::EffectiveAlpha(int opacity, AlphaClass alphaClass) const
{
    if (opacity <= 0)
        return 0.0F;
    int percent = 100;
    if (alphaClass == AlphaClass::Normal) {
        if (opacity >= 100)
            return 1.0F;
        // The entity's opacity picks one of the three levels.
        percent = opacity >= 75 ? Alpha1 : opacity >= 50 ? Alpha2 : Alpha3;
    } else {
        percent = alphaClass == AlphaClass::ResistCover ? AlphaOfResistCover
            : alphaClass == AlphaClass::InsulationWrap  ? AlphaOfInsulationWrap
                                                        : AlphaOfCover;
        // A special kind inside a see-through entity is no more opaque than the entity.
        if (opacity < 100)
            percent = std::min(percent, opacity >= 75 ? Alpha1 : opacity >= 50 ? Alpha2 : Alpha3);
    }
    switch (AlphaModes[static_cast<int>(alphaClass)]) {
    case AlphaMode::Hide:
        return 0.0F;
    case AlphaMode::Solid:
        return 1.0F;
    case AlphaMode::Alpha:
        break;
    }
    return std::clamp(percent, 0, 100) / 100.0F;
}

} // namespace Tarnic::Shading::Render
