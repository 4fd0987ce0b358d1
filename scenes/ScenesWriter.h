#pragma once

#include "host/Dictionary.h"

namespace Tarnic::Drawing {
class NameToIdConverterDictionary;
}

namespace Tarnic::Shading {

class Scenes;

// Writes the records of a scene file after its two version fields: the buffer position,
// the layout version, the scene count, one record per scene, the collection record, the
// converter record, then the shared buffer. The device must be seekable: the buffer
// position is patched once the records are out.
class ScenesWriter : public Tools::DictionaryWriter
{
public:
    static constexpr std::int32_t LayoutVersion = 2;

    explicit ScenesWriter(QIODevice* device);

    // False with ErrorString when the device refused a write or a seek.
    bool Write(Scenes& scenes, const Drawing::NameToIdConverterDictionary* converters);
    bool Write(Scenes& scenes) { return Write(scenes, nullptr); }
};

} // namespace Tarnic::Shading
