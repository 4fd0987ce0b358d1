/*
 * Orders texts such as part numbers so that the numbers inside them sort by value.
 * CompareDivideNumber walks both texts run by run and hands each pair of digit runs to
 * compareDigitRuns; the first unequal pair decides.
 */
#include "host/StringConvert.h"

namespace Tarnic::Tools {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Compares two runs of decimal digits by value without converting them, so
// part numbers longer than any integer type still order correctly.
int compareDigitRuns(QStringView a, QStringView b)
{
    auto stripZeros = [](QStringView s) {
        qsizetype i = 0;
        // Keeps the last digit, so "000" becomes "0" rather than an empty run.
        while (i + 1 < s.size() && s[i] == QLatin1Char('0'))
            ++i;
        return s.mid(i);
    };
    const QStringView x = stripZeros(a);
    const QStringView y = stripZeros(b);
    // Without leading zeros the longer run is the larger number: 10 beats 9 by length alone.
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

} // namespace

int StringConvert::CompareDivideNumber(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const bool da = isDigit(a[i]);
        const bool db = isDigit(b[j]);
        qsizetype ei = i;
        while (ei < a.size() && isDigit(a[ei]) == da)
            ++ei;
        qsizetype ej = j;
        while (ej < b.size() && isDigit(b[ej]) == db)
            ++ej;
        const QStringView ra = QStringView(a).mid(i, ei - i);
        const QStringView rb = QStringView(b).mid(j, ej - j);
        int c;
        if (da && db)
            c = compareDigitRuns(ra, rb);
        else
            c = ra.compare(rb, Qt::CaseInsensitive);
        if (c != 0)
            return c < 0 ? -1 : 1;
        i = ei;
        j = ej;
    }
    // The shared runs were all equal, so the text with runs left sorts later: "P2" before "P2A".
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace Tarnic::Tools
