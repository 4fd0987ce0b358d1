#pragma once

#include <QString>
#include <vector>

namespace Tarnic::Drawing {

// A hyperlink the host keeps on an entity: shown text and target address.
struct HyperLink
{
    QString Name;
    QString Address;
    bool operator==(const HyperLink&) const = default;
};

using HyperLinks = std::vector<HyperLink>;

} // namespace Tarnic::Drawing
