#pragma once

// Text forms of markup parameters and guarded reading of markup fields from the dictionary
// stream. Only the markup item sources include this.

#include "host/Math.h"

#include <QString>

#include <cstdint>

namespace Tarnic::Tools {
class DictionaryReader;
}

namespace Tarnic::Shading::MarkupValues {

// Parameter text, as the editing panels exchange it. Parsing fails (false, value untouched)
// on anything but a complete number or "True"/"False"; floats must be finite.
QString FromUInt32(std::uint32_t value);
QString FromInt32(std::int32_t value);
QString FromSingle(float value); // shortest text that reads back to the same float
QString FromBoolean(bool value);
bool ToUInt32(const QString& text, std::uint32_t& value);
bool ToInt32(const QString& text, std::int32_t& value);
bool ToSingle(const QString& text, float& value);
bool ToBoolean(const QString& text, bool& value);

// Reads the fields of one item under a prefix. A value that is present but unusable (not
// finite, or far outside what the editors allow) marks the item as refused; defaults for
// missing keys follow the file format: points and booleans stay, doubles become 0.
class FieldReader
{
public:
    FieldReader(const Tools::DictionaryReader& reader, const QString& prefix);

    void Point(const char* name, Math::PointF& point);
    // A coordinate or extent in markup units.
    void Coordinate(const char* name, float& value);
    // A size in paper units, 0 .. max (values below the editors' minimum are kept as read).
    void Size(const char* name, float& value, float max);
    void Boolean(const char* name, bool& value);
    void String(const char* name, QString& value);
    void Int32(const char* name, std::int32_t& value);
    void UInt32(const char* name, std::uint32_t& value);
    // An enumeration stored as its integer; values outside 0 .. max read as 0.
    void Enum(const char* name, int& value, int max);
    // A double read without a range, for fields with their own clamp; false when missing.
    bool Double(const char* name, double& value);
    void Refuse() { ok = false; }

    bool Ok() const { return ok; }

private:
    QString Key(const char* name) const;

    const Tools::DictionaryReader& reader;
    QString prefix;
    bool ok = true;
};

} // namespace Tarnic::Shading::MarkupValues
