/*
 * Makes GUID text from a random QUuid, checks its form character by character, and rests equality
 * on one case-insensitive comparison, so two spellings of a GUID match.
 */
#include "host/Guid.h"

#include <QUuid>

namespace Tarnic::Tools::Guid {

namespace {
bool IsHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}
} // namespace

QString NewGuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

bool IsValid(const QString& text)
{
    if (text.size() != 36)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The hyphens follow 8, 4, 4 and 4 digits: 8, 8+1+4 = 13, then 18 and 23.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != u'-')
                return false;
        } else if (!IsHexDigit(c)) {
            return false;
        }
    }
    return true;
}

bool Equals(const QString& a, const QString& b)
{
    return Compare(a, b) == 0;
}

int Compare(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

} // namespace Tarnic::Tools::Guid
