#pragma once

#include "host/HyperLinks.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace Tarnic::Shading {

struct PartsProperty
{
    QString Key;
    QString Name;
    QString Value;
    QString ParameterName; // host parameter that stores the value when edited
};

// The properties of one selected part, delivered by the host.
class PartsProperties
{
public:
    explicit PartsProperties(bool readOnly = false)
        : readOnly(readOnly)
    { }

    std::vector<PartsProperty>& Properties() { return properties; }
    const std::vector<PartsProperty>& Properties() const { return properties; }
    int Count() const { return static_cast<int>(properties.size()); }
    bool ReadOnly() const { return readOnly; }

    const std::optional<Drawing::HyperLinks>& HyperLinks() const { return hyperLinks; }
    // Null clears the links; anything else is copied in.
    void SetHyperLinks(const Drawing::HyperLinks* links);

    std::map<QString, std::vector<uint32_t>>& EntitiesOfFloor() { return entitiesOfFloor; }
    const std::map<QString, std::vector<uint32_t>>& EntitiesOfFloor() const { return entitiesOfFloor; }

    PartsProperty* Item(const QString& key);
    const PartsProperty* Item(const QString& key) const;
    // The value of the first property with that key, or nothing.
    std::optional<QString> Value(const QString& key) const;
    // Changes an existing key's value; a missing key is ignored.
    void SetValue(const QString& key, const QString& value);
    bool ContainsKey(const QString& key) const { return Item(key) != nullptr; }
    // Removes the first property with that key.
    void Remove(const QString& key);

private:
    std::vector<PartsProperty> properties;
    bool readOnly;
    std::optional<Drawing::HyperLinks> hyperLinks;
    std::map<QString, std::vector<uint32_t>> entitiesOfFloor;
};

} // namespace Tarnic::Shading
