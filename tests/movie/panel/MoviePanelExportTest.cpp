/*
 * Drives the panel's save command and the two AVI dialogs without a person at the screen. The
 * panel's callbacks answer in place of the file and settings dialogs and record what they were
 * given, while the host's progress bar, message box and log show how the export ended. The dialog
 * tests further down use the plain panel fixture and check how sizes are corrected and kept in the
 * host's parameters.
 */
#include "MoviePanelFixture.h"

#include "host/ValueLists.h"
#include "movie/panel/SaveAVIDialogs.h"

#include <QComboBox>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace Tarnic::Shading;
using namespace MoviePanelFixture;

namespace {

// The save button's road over the null device (white pictures): the file dialog, the settings,
// the export with its progress, then the file shown or the error message.
class MoviePanelExportTest : public MoviePanelTest
{
protected:
    void SetUp() override
    {
        // The base creates the panel, so it has to run before the movie is filled and the
        // callbacks are set.
        MoviePanelTest::SetUp();
        Movie(2);
        // The lambda reads target when it is called, so a test can still change the path after
        // SetUp.
        panel->ChooseSaveFile = [this](const QString& folder) {
            folders << folder;
            return target;
        };
        panel->ChooseExportSettings = [] { return ShadingMoviePanel::ExportSettings{QSize(64, 48), 0}; };
        panel->ShowFile = [this](const QString& file) { shown << file; };
    }

    QTemporaryDir dir;
    QString target = dir.filePath(QStringLiteral("walk.avi"));
    QStringList folders, shown;
};

TEST_F(MoviePanelExportTest, AWrittenMovieIsShownInItsFolder)
{
    host.Parameters.SetValue(QStringLiteral("ShadingMovie.SaveFolder"), QStringLiteral("/somewhere"));
    panel->SaveMovie();
    EXPECT_EQ(folders, QStringList{QStringLiteral("/somewhere")});
    // The stored folder is what the dialog started with; afterwards it is the folder of the file
    // that was chosen.
    EXPECT_EQ(host.Parameters.GetString(QStringLiteral("ShadingMovie.SaveFolder")), dir.path());
    EXPECT_TRUE(QFileInfo(target).isFile());
    EXPECT_EQ(shown, QStringList{target});
    EXPECT_TRUE(host.MessageBox.Messages().empty());
    EXPECT_TRUE(panel->isEnabled()); // it takes no input only while the export runs
    ASSERT_EQ(host.ProgressBar.Runs().size(), 1u);
    EXPECT_EQ(host.ProgressBar.Runs()[0].Messages,
        std::vector<QString>{QStringLiteral("Be outputting it to AVI file...")});
    EXPECT_TRUE(host.ProgressBar.Runs()[0].Ended);
}

TEST_F(MoviePanelExportTest, AFailedWriteShowsTheMessageAndLeavesNoFile)
{
    target = QStringLiteral("/proc/tarnic-panel-test.avi");
    panel->SaveMovie();
    ASSERT_EQ(host.MessageBox.Messages().size(), 1u);
    EXPECT_EQ(host.MessageBox.Messages()[0].Text, QStringLiteral("Error occurred by the making of file."));
    EXPECT_EQ(host.MessageBox.Messages()[0].Caption, QStringLiteral("Preservation of the movie"));
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(shown.isEmpty());
    // The reason goes to the host log.
    EXPECT_FALSE(host.Log.Texts().isEmpty());
}

TEST_F(MoviePanelExportTest, ACancelledExportLeavesNoFileAndNoMessage)
{
    // A long flight so that there is something to cancel.
    MovieScene& movie = Movie(2);
    // Movie(2) puts the second frame at y = 1000; this is 10000 times as far, so more than two
    // pictures are due when the stop comes.
    movie[1]->View.Position.Y = 1.0e7f;
    host.ProgressBar.StopAfter(2);
    panel->SaveMovie();
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".part")));
    // Cancelling is the user's own choice, so unlike a failed write it brings up no message.
    EXPECT_TRUE(host.MessageBox.Messages().empty());
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(host.ProgressBar.Runs().back().Ended);
}

TEST_F(MoviePanelExportTest, CancelledDialogsExportNothing)
{
    // An empty file name stands for a cancelled file dialog, and the empty optional below for a
    // cancelled settings dialog. Neither may get as far as a progress run.
    target.clear();
    panel->SaveMovie();
    target = dir.filePath(QStringLiteral("walk.avi"));
    panel->ChooseExportSettings = [] { return std::optional<ShadingMoviePanel::ExportSettings>(); };
    panel->SaveMovie();
    EXPECT_TRUE(host.ProgressBar.Runs().empty());
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(MoviePanelTest, SettingsDialogSizesAndQualities)
{
    // The size list is filled from the host's value lists, so they must be set before the dialog
    // is built.
    host.Host.SetValueLists(&Tarnic::Tools::ValueLists::BuiltIn());
    SaveAVISettingDialog dialog;
    // The host's sizes and "Custom".
    QComboBox* list = dialog.SizeList();
    ASSERT_GT(list->count(), 1);
    EXPECT_EQ(list->itemText(list->count() - 1), QStringLiteral("Custom"));
    EXPECT_EQ(dialog.SizeIndex(), 0);
    EXPECT_EQ(dialog.QualityIndex(), 0);
    EXPECT_EQ(dialog.PictureSize(), QSize(320, 240));
    list->setCurrentIndex(4);
    EXPECT_EQ(dialog.PictureSize(), QSize(1280, 720));

    // Custom: a typed size is bounded and made even, and shown as the list's text.
    dialog.AskCustomSize = [](QSize) { return std::optional<QSize>(QSize(641, 9999)); };
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the test emits it by
    // hand.
    list->setCurrentIndex(list->count() - 1);
    emit list->activated(list->count() - 1);
    // 641 is rounded up to 642 and 9999 is cut to 8192. Index -1 means no list entry is current,
    // and a combo box then shows its placeholder text, which carries the custom size.
    EXPECT_EQ(dialog.SizeIndex(), -1);
    EXPECT_EQ(dialog.PictureSize(), QSize(642, 8192));
    EXPECT_EQ(list->placeholderText(), QStringLiteral("642×8192 (Custom）"));
    // Cancelling the custom size goes back to the entry before.
    list->setCurrentIndex(2);
    emit list->activated(2);
    dialog.AskCustomSize = [](QSize) { return std::optional<QSize>(); };
    list->setCurrentIndex(list->count() - 1);
    emit list->activated(list->count() - 1);
    EXPECT_EQ(dialog.SizeIndex(), 2);

    dialog.SetQualityIndex(2);
    dialog.accept();
    EXPECT_EQ(host.Parameters.GetInt32(QStringLiteral("SaveAVISettingDialog.Quality"), 0), 2);
    EXPECT_EQ(host.Parameters.GetInt32(QStringLiteral("SaveAVISettingDialog.Size.Index"), 0), 2);
    EXPECT_EQ(host.Parameters.GetInt32(QStringLiteral("SaveAVISettingDialog.CustomSize.Width"), 0), 642);
    // A new dialog reads back what accept stored. The custom size is kept although entry 2 is the
    // one in use.
    SaveAVISettingDialog again;
    EXPECT_EQ(again.QualityIndex(), 2);
    EXPECT_EQ(again.SizeIndex(), 2);
    EXPECT_EQ(again.CustomSize(), QSize(642, 8192));
}

TEST_F(MoviePanelTest, CustomSizeDialogKeepsItsValues)
{
    SaveAVICustomSizeDialog dialog;
    EXPECT_EQ(dialog.CustomSize(), QSize(640, 480));
    dialog.SetCustomSize(QSize(1921, 3));
    // 1921 is odd and becomes 1922; 3 lies under the lower bound and becomes 16.
    EXPECT_EQ(dialog.CustomSize(), QSize(1922, 16));
    dialog.accept();
    EXPECT_EQ(host.Parameters.GetInt32(QStringLiteral("SaveAVICustomSizeDialog.CustomWidth"), 0), 1922);
    EXPECT_EQ(SaveAVICustomSizeDialog().CustomSize(), QSize(1922, 16));
}

} // namespace
