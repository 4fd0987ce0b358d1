#pragma once

#include <QString>

namespace Tarnic::Tools {

class StringConvert
{
public:
    // Compares two texts split into digit runs and other runs: digit runs by
    // numeric value ("P2" before "P10"), other runs as text. Equal numbers with
    // different zero padding fall back to the plain text order so the result
    // stays a strict weak ordering.
    static int CompareDivideNumber(const QString& a, const QString& b);
};

} // namespace Tarnic::Tools
