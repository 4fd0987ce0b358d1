#pragma once

#include <QString>

namespace Tarnic::Tools::Guid {

// A new random GUID as 36 lower-case characters, "8-4-4-4-12" hex digits.
QString NewGuid();
// True for exactly the 8-4-4-4-12 hex form, any letter case, no braces or blanks.
bool IsValid(const QString& text);
// GUIDs compare without regard to letter case.
bool Equals(const QString& a, const QString& b);
int Compare(const QString& a, const QString& b);
// The stored form: lower case.
inline QString Normalize(const QString& text)
{
    return text.toLower();
}

} // namespace Tarnic::Tools::Guid
