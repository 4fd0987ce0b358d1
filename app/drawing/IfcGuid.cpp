/*
 * Finds an IFC GlobalId and class in a node name and unpacks the 22 characters into the usual
 * hexadecimal GUID. Both GUID functions check their text with isIfcGuid first, so the arithmetic
 * meets valid digits only; whatever fails a check gives an empty string.
 */
#include "IfcGuid.h"

#include <array>

namespace Tarnic::Drawing {

namespace {

constexpr char Alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";
constexpr int IfcGuidLength = 22;

int digit(QChar c)
{
    // The position is the digit's value: "A" is 10, "a" is 36, "$" is 63.
    for (int i = 0; i < 64; ++i)
        if (c == QLatin1Char(Alphabet[i]))
            return i;
    return -1;
}

bool isIfcGuid(QStringView text)
{
    // 22 digits of 6 bits make 132, four more than a GUID has, so the first may only use its low
    // two bits. The size test must come first, or text[0] could be out of range.
    if (text.size() != IfcGuidLength || digit(text[0]) < 0 || digit(text[0]) > 3)
        return false;
    for (QChar c : text)
        if (digit(c) < 0)
            return false;
    return true;
}

} // namespace

QString IfcGuidFromNodeName(const QString& nodeName)
{
    // The GUID may itself hold "_", so it is the last 22 characters after a separator.
    if (nodeName.size() < IfcGuidLength + 2)
        return {};
    const QStringView tail = QStringView(nodeName).right(IfcGuidLength);
    if (nodeName[nodeName.size() - IfcGuidLength - 1] != QLatin1Char('_') || !isIfcGuid(tail))
        return {};
    return tail.toString();
}

QString IfcClassFromNodeName(const QString& nodeName)
{
    if (!nodeName.startsWith(QLatin1String("Ifc")))
        return {};
    const int end = nodeName.indexOf(QLatin1Char('_'));
    return end < 0 ? nodeName : nodeName.left(end);
}

QString IfcGuidToGuid(const QString& ifcGuid)
{
    if (!isIfcGuid(ifcGuid))
        return {};
    // 2 + 20 digits: the first carries 2 bits, each group of four after it 24 bits.
    std::array<unsigned char, 16> bytes{};
    // At most 3 * 64 + 63 = 255, so it fits the byte.
    unsigned value = unsigned(digit(ifcGuid[0])) * 64 + unsigned(digit(ifcGuid[1]));
    bytes[0] = static_cast<unsigned char>(value);
    for (int group = 0; group < 5; ++group) {
        unsigned v = 0;
        for (int k = 0; k < 4; ++k)
            v = v * 64 + unsigned(digit(ifcGuid[2 + group * 4 + k]));
        bytes[1 + group * 3] = static_cast<unsigned char>(v >> 16);
        bytes[2 + group * 3] = static_cast<unsigned char>(v >> 8);
        bytes[3 + group * 3] = static_cast<unsigned char>(v);
    }
    QString text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Dashes after 4, 6, 8 and 10 bytes give the 8-4-4-4-12 form.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += QLatin1Char('-');
        text += QStringLiteral("%1").arg(bytes[i], 2, 16, QLatin1Char('0'));
    }
    return text;
}

} // namespace Tarnic::Drawing
