#pragma once

#include "host/Dictionary.h"

#include <memory>

namespace Tarnic::Drawing {
class NameToIdConverterDictionary;
}

namespace Tarnic::Shading {

class Scenes;

// Reads what ScenesWriter wrote, from the device's current position (after the two
// version fields). Everything in the file is untrusted: a position outside the file, a
// count the file cannot hold or a malformed record fails the read, nothing more.
class ScenesReader : public Tools::DictionaryReader
{
public:
    explicit ScenesReader(QIODevice* device);

    // A new collection, or null with ErrorString. With a converter dictionary its content
    // is replaced by the file's converters; the device then ends after the shared buffer.
    std::unique_ptr<Scenes> Read(Drawing::NameToIdConverterDictionary* converter);
    std::unique_ptr<Scenes> Read() { return Read(nullptr); }

private:
    std::unique_ptr<Scenes> ReadRecords(Drawing::NameToIdConverterDictionary* converter);
};

} // namespace Tarnic::Shading
