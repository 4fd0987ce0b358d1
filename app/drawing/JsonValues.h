#pragma once

#include <QJsonValue>

#include <cmath>
#include <cstdint>
#include <limits>

namespace Tarnic::Drawing {

// Numbers of a drawing file as the types they are kept in. The file may have been edited by
// hand: a value that is no number, not finite or out of the type's range gives the fallback
// instead of an undefined conversion.
inline float JsonFloat(const QJsonValue& value, float fallback = 0)
{
    const double v = value.toDouble(fallback);
    return std::isfinite(v) && std::abs(v) <= double(std::numeric_limits<float>::max()) ? float(v) : fallback;
}

inline uint32_t JsonUInt32(const QJsonValue& value, uint32_t fallback = 0)
{
    const double v = value.toDouble(fallback);
    return std::isfinite(v) && v >= 0 && v <= double(std::numeric_limits<uint32_t>::max()) ? uint32_t(v)
                                                                                           : fallback;
}

} // namespace Tarnic::Drawing
