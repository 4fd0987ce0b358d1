/*
 * Steps a recording progress bar and a real Qt one through start, steps, stop and end. PerformStep
 * returns true once the user has asked to stop, so callers can use it as their loop condition.
 */
#include "host/Progress.h"

#include <QApplication>
#include <QProgressDialog>

#include <gtest/gtest.h>

using namespace Tarnic::Forms;

TEST(Progress, RecordingBarStopsWhereTheUserPressedStop)
{
    RecordingProgressBar bar;
    bar.StopAfter(3);
    bar.Start("Update of thumbnail", 5);
    EXPECT_TRUE(bar.IsRunning());
    int steps = 0;
    // Steps one and two return false and are counted; the third returns true and ends the loop.
    // Performed is therefore 3 while steps is 2.
    while (!bar.PerformStep())
        ++steps;
    bar.End();
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(bar.IsRunning());

    bar.Start("Save it into PDF file", 2, false); // no stop button: never stops
    bar.SetMessage("Save it into PDF file (1/2)");
    EXPECT_FALSE(bar.PerformStep());
    EXPECT_FALSE(bar.PerformStep());
    // A step beyond the announced total of 2 still does not report a stop.
    EXPECT_FALSE(bar.PerformStep());
    bar.End();
    ASSERT_EQ(bar.Runs().size(), 2u);
    EXPECT_EQ(bar.Runs()[0].Performed, 3);
    EXPECT_EQ(bar.Runs()[1].Messages, std::vector<QString>({"Save it into PDF file (1/2)"}));
    EXPECT_TRUE(bar.Runs()[1].Ended);
    EXPECT_FALSE(bar.PerformStep()) << "after End";
}

TEST(Progress, QtBarReportsTheStopButton)
{
    QtProgressBar bar;
    bar.Start("Update of thumbnail", 3);
    EXPECT_FALSE(bar.PerformStep());
    QProgressDialog* dialog = nullptr;
    // The dialog is reached through the application's top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QProgressDialog*>(w))
            dialog = d;
    ASSERT_NE(dialog, nullptr);
    dialog->cancel();
    EXPECT_TRUE(bar.PerformStep());
    bar.End();
    EXPECT_FALSE(bar.IsRunning());
}
