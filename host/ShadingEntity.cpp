/*
 * Answers the highlight query from the linked host entity's flag; with no host entity the answer
 * is false.
 */
#include "host/ShadingEntity.h"

#include "host/DrawingEntity.h"

namespace Tarnic::Shading {

bool ShadingEntity::Highlight() const
{
    return Entity && Entity->FixColor;
}

} // namespace Tarnic::Shading
