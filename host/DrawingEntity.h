#pragma once

namespace Tarnic::Drawing {

// The host drawing's entity, as far as the shaded view reads it.
class Entity
{
public:
    virtual ~Entity() = default;

    // Drawn in the host's fixed (highlight) colour.
    bool FixColor = false;
};

} // namespace Tarnic::Drawing
