#include "scenes/ScenesWriter.h"

#include "host/NameToIdConverter.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "scenes/ScenesFileRecords.h"

namespace Tarnic::Shading {

ScenesWriter::ScenesWriter(QIODevice* device)
    : DictionaryWriter(device)
{ }

bool ScenesWriter::Write(Scenes& scenes, const Drawing::NameToIdConverterDictionary* converters)
{
    // The placeholder sits where the caller left the device (after the two version
    // fields); patching goes back to exactly there, not past it onto the layout version.
    const qint64 bufferPositionAt = Position();
    if (!WriteRawInt64(0) || !WriteRawInt32(LayoutVersion) || !WriteRawInt32(scenes.Count()))
        return false;
    for (const auto& scene : scenes) {
        ScenesFile::Write(*this, *scene);
        if (!WriteValues())
            return false;
    }
    ScenesFile::Write(*this, scenes);
    if (!WriteValues())
        return false;
    if (converters) {
        ScenesFile::WriteConverter(*this, *converters);
        if (!WriteValues())
            return false;
    }
    const qint64 bufferPosition = Position();
    return Seek(bufferPositionAt) && WriteRawInt64(bufferPosition) && Flush() && Seek(bufferPosition)
        && WriteBuffer();
}

} // namespace Tarnic::Shading
