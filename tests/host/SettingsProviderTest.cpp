/*
 * Exercises a store of typed values under text keys: conversion on reading, sizes scaled by screen
 * resolution, removal by prefix, comparison, and writing to a dictionary. A getter takes a
 * fallback and returns it when the key is missing or the stored value does not fit the wanted
 * type. Most checks pass a fallback that differs from the stored value, so the result shows which
 * of the two came back.
 */
#include "host/SettingsProvider.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tarnic::Application::SettingsProvider;
using namespace Tarnic::Tools;

namespace {
enum class Mode
{
    A = 0,
    B = 3
};
}

TEST(SettingsProvider, TypedReadsConvertNumbersThatFitAndOtherwiseGiveTheDefault)
{
    SettingsProvider s;
    s.SetValue("bool", true);
    s.SetValue("int", -5);
    s.SetValue("uint", 4000000000u);
    s.SetValue("int64", qint64(1) << 40);
    s.SetValue("double", 2.5);
    s.SetValue("single", 0.1f);
    // A double converts to an integer only when it has no fraction: 7.0 reads as 7, while 2.5
    // gives the fallback.
    s.SetValue("whole", 7.0);
    s.SetValue("text", "abc");
    s.SetValue("enum", Mode::B);

    EXPECT_TRUE(s.GetBoolean("bool", false));
    EXPECT_TRUE(s.GetBoolean("int", true)) << "an int is not a boolean";
    EXPECT_EQ(s.GetInt32("int", 0), -5);
    EXPECT_EQ(s.GetUInt32("int", 9), 9u) << "negative does not fit";
    EXPECT_EQ(s.GetUInt32("uint", 0), 4000000000u);
    EXPECT_EQ(s.GetInt32("uint", 1), 1) << "too large for int32";
    EXPECT_EQ(s.GetInt64("int64", 0), qint64(1) << 40);
    EXPECT_EQ(s.GetInt32("whole", 0), 7);
    EXPECT_EQ(s.GetInt32("double", 1), 1) << "2.5 is not an integer";
    EXPECT_EQ(s.GetDouble("int", 0), -5.0);
    EXPECT_EQ(s.GetSingle("single", 0), 0.1f);
    EXPECT_EQ(s.GetString("text"), "abc");
    EXPECT_EQ(s.GetString("int", "d"), "d");
    EXPECT_EQ(s.GetEnum("enum", Mode::A), Mode::B);
    EXPECT_EQ(s.GetEnum("missing", Mode::B), Mode::B);
    EXPECT_EQ(s.GetDouble("text", 3.0), 3.0);
    EXPECT_EQ(s.GetDouble("enum", 3.0), 3.0);

    QTemporaryDir dir;
    s.SetValue("folder", dir.path());
    // A stored folder is returned only if it exists on disk; otherwise the fallback is used.
    s.SetValue("gone", dir.path() + "/none");
    EXPECT_EQ(s.GetDirectory("folder", "x"), dir.path());
    EXPECT_EQ(s.GetDirectory("gone", "x"), "x");
}

TEST(SettingsProvider, DotsKeepTheirPhysicalSize)
{
    SettingsProvider s;
    s.SetDotsScale(1.5); // a 144-dpi screen
    // With true the number is in screen dots and is divided by the scale before storing: 300 / 1.5
    // = 200. Reading with true multiplies again, and this also applies to the fallback: 40 * 1.5 =
    // 60.
    s.SetDots("w", 300, true);
    EXPECT_EQ(s.GetDots("w", 0, false), 200);
    EXPECT_EQ(s.GetDots("w", 0, true), 300);
    EXPECT_EQ(s.GetDots("none", 40, true), 60);
    s.SetWindowSize("Drop.", QSize(150, 90));
    EXPECT_EQ(s.GetInt32("Drop.Width", 0), 100);
    EXPECT_EQ(s.GetWindowSize("Drop.", QSize(1, 1)), QSize(150, 90));
    // Unlike the fallback of GetDots, this one comes back unscaled.
    EXPECT_EQ(s.GetWindowSize("Other.", QSize(30, 60)), QSize(30, 60));
}

TEST(SettingsProvider, RemoveCloneAndEqual)
{
    SettingsProvider s;
    for (const char* key : {"A.1", "A.2", "A", "AB", "B"})
        s.SetValue(key, 1);
    // The dot is part of the prefix, so A.1 and A.2 go while A and AB stay.
    EXPECT_EQ(s.RemoveStartsWith("A."), 2);
    EXPECT_EQ(s.Keys(), QStringList({"A", "AB", "B"}));
    EXPECT_TRUE(s.Remove("B"));
    EXPECT_FALSE(s.Remove("B"));

    SettingsProvider copy = s.Clone();
    EXPECT_TRUE(SettingsProvider::Equal(s, copy));
    copy.SetValue("A", 1u);
    EXPECT_FALSE(SettingsProvider::Equal(s, copy)) << "same number, other type";
    copy.SetValue("A", 1);
    s.SetValue("A", 2);
    EXPECT_EQ(copy.GetInt32("A", 0), 1) << "clones are independent";
    // The cast gives the compiler a typed pointer to choose the overload that accepts null.
    EXPECT_TRUE(SettingsProvider::Equal(static_cast<SettingsProvider*>(nullptr), nullptr));
    EXPECT_FALSE(SettingsProvider::Equal(&s, nullptr));
}

TEST(SettingsProvider, WritesAndReadsUnderAPrefix)
{
    SettingsProvider s;
    s.SetValue("CutPlaneCount", 1);
    s.SetValue("CutPlane0.Point", Tarnic::Math::PointF(1, 2, 3));
    s.SetValue("CutPlane0.LM.0.EID", 7u);
    s.SetValue("Name", "層");
    s.SetValue("Mode", Mode::B);
    s.SetValue("Ratio", 0.25);
    s.SetValue("On", false);
    s.SetValue("Big", qint64(-1) << 50);

    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::ReadWrite);
    DictionaryWriter writer(&device);
    // A key outside the prefix must not show up in what is read back, or the comparison below
    // would fail.
    writer.WriteInt32("Outside", 5);
    s.Write(writer, "Viewpoints.vp0.CutPlaneSettings.");
    SettingsProvider().Write(writer, "Empty.");
    ASSERT_TRUE(writer.WriteValues());

    device.seek(0);
    DictionaryReader reader(&device);
    ASSERT_TRUE(reader.ReadValues());
    SettingsProvider back;
    // Reading replaces the content, so this value has to disappear for the two stores to be equal.
    back.SetValue("Stale", 1);
    back.Read(reader, "Viewpoints.vp0.CutPlaneSettings.");
    EXPECT_TRUE(SettingsProvider::Equal(s, back));
    EXPECT_EQ(back.GetPointF("CutPlane0.Point", {}), Tarnic::Math::PointF(1, 2, 3));
    // The key exists but holds an int, which does not convert to a point, so the fallback is
    // returned.
    EXPECT_EQ(back.GetPointF("CutPlaneCount", {9, 9, 9}), Tarnic::Math::PointF(9, 9, 9));

    SettingsProvider empty;
    empty.Read(reader, "Empty.");
    EXPECT_EQ(empty.Count(), 0);
}
