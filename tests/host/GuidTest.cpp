/*
 * Pins the text form of a GUID: 36 characters with hyphens and no braces, generated in lower case
 * and accepted in either case. Comparison disregards letter case and normalisation folds to lower
 * case.
 */
#include "host/Guid.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace Tarnic::Tools;

TEST(Guid, NewGuidsAreValidLowerCaseAndDistinct)
{
    QSet<QString> seen;
    for (int i = 0; i < 100; ++i) {
        const QString g = Guid::NewGuid();
        EXPECT_EQ(g.size(), 36);
        EXPECT_EQ(g, g.toLower());
        EXPECT_TRUE(Guid::IsValid(g)) << g.toStdString();
        seen.insert(g);
    }
    // The set drops duplicates, so it reaches 100 only if no two generated texts are equal.
    EXPECT_EQ(seen.size(), 100);
}

TEST(Guid, ValidityAndCaseInsensitiveComparison)
{
    // The text with a leading space is still 36 characters long, so a length check alone would
    // accept it.
    const struct
    {
        const char* text;
        bool valid;
    } cases[] = {
        {"0f6c2a4e-9b1d-4c3e-8a7f-1234567890ab", true},
        {"0F6C2A4E-9B1D-4C3E-8A7F-1234567890AB", true},
        {"{0f6c2a4e-9b1d-4c3e-8a7f-1234567890ab}", false},
        {"0f6c2a4e9b1d4c3e8a7f1234567890ab", false},
        {"0f6c2a4e-9b1d-4c3e-8a7f-1234567890a", false},
        {"0f6c2a4e-9b1d-4c3e-8a7f-1234567890abc", false},
        {"0f6c2a4e-9b1d-4c3e-8a7f_1234567890ab", false},
        {"0f6c2a4g-9b1d-4c3e-8a7f-1234567890ab", false},
        {" 0f6c2a4e-9b1d-4c3e-8a7f-1234567890a", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Guid::IsValid(QString::fromLatin1(c.text)), c.valid) << c.text;
    // A full-width digit is not a hex digit.
    EXPECT_FALSE(Guid::IsValid(QStringLiteral("０f6c2a4e-9b1d-4c3e-8a7f-1234567890ab")));

    EXPECT_TRUE(Guid::Equals("0F6C2A4E-9b1d-4c3e-8a7f-1234567890ab", "0f6c2a4e-9B1D-4c3e-8a7f-1234567890AB"));
    EXPECT_FALSE(
        Guid::Equals("0f6c2a4e-9b1d-4c3e-8a7f-1234567890ab", "0f6c2a4e-9b1d-4c3e-8a7f-1234567890ac"));
    EXPECT_LT(Guid::Compare("A", "b"), 0);
    // Normalize also lower-cases text that is not a valid GUID.
    EXPECT_EQ(Guid::Normalize("ABC-d"), "abc-d");
}
