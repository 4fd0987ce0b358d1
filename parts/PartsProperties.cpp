/*
 * Looks up, changes and removes a part's properties by key, with a linear search in which the
 * first match counts.
 */
#include "parts/PartsProperties.h"

#include <algorithm>

namespace Tarnic::Shading {

void PartsProperties::SetHyperLinks(const Drawing::HyperLinks* links)
{
    if (links)
        hyperLinks = *links;
    else
        hyperLinks.reset();
}

// The pointer leads into the vector, so adding or removing properties can invalidate it. Null
// means that the key is missing.
PartsProperty* PartsProperties::Item(const QString& key)
{
    const auto it = std::find_if(
        properties.begin(), properties.end(), [&](const PartsProperty& p) { return p.Key == key; });
    return it == properties.end() ? nullptr : &*it;
}

const PartsProperty* PartsProperties::Item(const QString& key) const
{
    // Casting const away only serves to share the search; the other overload changes nothing
    // itself.
    return const_cast<PartsProperties*>(this)->Item(key);
}

std::optional<QString> PartsProperties::Value(const QString& key) const
{
    if (const PartsProperty* p = Item(key))
        return p->Value;
    return std::nullopt;
}

void PartsProperties::SetValue(const QString& key, const QString& value)
{
    if (PartsProperty* p = Item(key))
        p->Value = value;
}

void PartsProperties::Remove(const QString& key)
{
    const auto it = std::find_if(
        properties.begin(), properties.end(), [&](const PartsProperty& p) { return p.Key == key; });
    if (it != properties.end())
        properties.erase(it);
}

} // namespace Tarnic::Shading
