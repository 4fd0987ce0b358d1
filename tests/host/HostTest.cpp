/*
 * Checks that test hosts stack: constructing one makes it current with fresh state, and leaving
 * its scope brings back the previous one, or none. Both scopes write through Host::Current() and
 * the test then reads their members, so leakage between levels would show.
 */
#include "host/Host.h"

#include <gtest/gtest.h>

using namespace Tarnic::Shading;

TEST(Host, TestHostsNestAndLeaveNothingBehind)
{
    EXPECT_FALSE(Host::IsInstalled());
    {
        ScopedTestHost outer;
        EXPECT_EQ(&Host::Current(), &outer.Host);
        Host::Current().Parameters().SetValue("Key", 1);
        Host::Current().MessageBox().ShowError("outer");
        {
            ScopedTestHost inner;
            EXPECT_EQ(&Host::Current(), &inner.Host);
            EXPECT_FALSE(Host::Current().Parameters().Contains("Key"));
            Host::Current().MainForm().OnCommand("Cmd.Drawing.ShadingLayersSetting");
            // This must reach the inner settings only; the outer ones still read 75 below.
            Host::Current().ShadingSettings().SetAlpha1(10);
            EXPECT_EQ(inner.MainForm.Commands(), QStringList({"Cmd.Drawing.ShadingLayersSetting"}));
            EXPECT_TRUE(inner.MessageBox.Messages().empty());
        }
        EXPECT_EQ(&Host::Current(), &outer.Host);
        EXPECT_EQ(outer.ShadingSettings.Alpha1(), 75);
        EXPECT_EQ(outer.MessageBox.Texts(), QStringList({"outer"}));
        EXPECT_EQ(Host::Current().ValueLists(), nullptr);
    }
    EXPECT_FALSE(Host::IsInstalled());
}
