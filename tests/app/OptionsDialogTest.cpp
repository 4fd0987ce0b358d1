/*
 * Operates the options dialog as a user would and checks the stored settings, the settings file
 * and the view that is told of the change. Edits wait in the pages until Apply or OK; changed
 * values are then stored and saved, and a status with update flags goes to the Applied callback.
 * Two tests pass that status on to a real form and document, to see entities rebuilt or batches
 * dropped. The fixture gives each test its own host and temporary folder, so no settings carry
 * over from one to the next.
 */
#include "app/viewer/OptionsDialog.h"
#include "host/Host.h"
#include "render/core/NullDevice.h"
#include "settings/pages/DivideSettingPanel.h"
#include "settings/pages/MoveSettingPanel.h"
#include "settings/pages/SettingWidgets.h"
#include "settings/pages/ViewSettingPanel.h"
#include "view/ShadingDocument.h"
#include "view/ShadingForm.h"
#include "view/ShadingPanel.h"
#include "view/form/ShadingFormHost.h"
#include "view/panel/PanelDrawing.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Tarnic::Shading;
using Tarnic::Viewer::OptionsDialog;
using Settings = Tarnic::Application::ShadingSettings;

// Counts the rebuilds asked of the drawing and does no rebuilding, so a test can tell one request
// from two.
class CountingDrawing : public ShadingPanelDrawing
{
public:
    int Rebuilds = 0;
    void UpdateShadingEntity() override { ++Rebuilds; }
};

class DrawingHost : public ShadingFormHost
{
public:
    CountingDrawing drawing;
    // The override is const but has to hand out a mutable pointer, hence the cast. The drawing is
    // a direct member, so tests can read its counter.
    ShadingPanelDrawing* Drawing() const override { return const_cast<CountingDrawing*>(&drawing); }
};

class OptionsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { host.Parameters.SetDotsScale(1); }
    QString SettingsPath() const { return folder.filePath(QStringLiteral("ShadingSettings.dat")); }
    QPushButton* Button(OptionsDialog& dialog, QDialogButtonBox::StandardButton which)
    {
        return dialog.findChild<QDialogButtonBox*>()->button(which);
    }

    ScopedTestHost host;
    QTemporaryDir folder;
};

TEST_F(OptionsDialogTest, ListsTheFivePagesByTitle)
{
    OptionsDialog dialog(host.ShadingSettings, SettingsPath());
    ASSERT_EQ(dialog.PageCount(), 5);
    QStringList titles;
    for (int i = 0; i < dialog.PageList()->count(); ++i)
        titles << dialog.PageList()->item(i)->text();
    EXPECT_EQ(titles,
        (QStringList{QStringLiteral("Shading"), QStringLiteral("Movement"),
            QStringLiteral("Position of interference"), QStringLiteral("Drawing marker"),
            QStringLiteral("Others")}));
}

TEST_F(OptionsDialogTest, ThePageLastLookedAtComesUpAgain)
{
    {
        OptionsDialog dialog(host.ShadingSettings, SettingsPath());
        EXPECT_EQ(dialog.PageList()->currentRow(), 0);
        dialog.ShowPage(3);
        // The page is remembered although the dialog is rejected: it is not one of the settings
        // that Cancel discards.
        dialog.reject();
    }
    OptionsDialog again(host.ShadingSettings, SettingsPath());
    EXPECT_EQ(again.PageList()->currentRow(), 3);
    // 99 lies outside the five pages, so the dialog must fall back to the first one.
    host.Parameters.SetValue(QStringLiteral("OptionsDialog.Page"), 99); // a page that is gone
    OptionsDialog third(host.ShadingSettings, SettingsPath());
    EXPECT_EQ(third.PageList()->currentRow(), 0);
}

TEST_F(OptionsDialogTest, OkWithoutChangesWritesNoFileAndReportsNothing)
{
    OptionsDialog dialog(host.ShadingSettings, SettingsPath());
    int applied = 0;
    dialog.Applied = [&](const SettingStatus&) { ++applied; };
    // The presets are stored with the settings once, so the first apply may save them.
    dialog.Apply();
    // The file is removed and the counter reset after that first Apply, so whatever shows up
    // afterwards was caused by OK alone.
    QFile::remove(SettingsPath());
    applied = 0;
    Button(dialog, QDialogButtonBox::Ok)->click();
    EXPECT_EQ(applied, 0);
    EXPECT_FALSE(QFile::exists(SettingsPath()));
}

TEST_F(OptionsDialogTest, ApplyStoresChangedValuesSavesThemAndHandsOverTheFlags)
{
    OptionsDialog dialog(host.ShadingSettings, SettingsPath());
    std::vector<SettingStatus> applied;
    dialog.Applied = [&](const SettingStatus& status) { applied.push_back(status); };
    auto* divide = dialog.Find<DivideSettingPanel>();
    ASSERT_TRUE(divide);
    divide->Box(DivideSettingPanel::SizeW)->setValue(444);
    Button(dialog, QDialogButtonBox::Apply)->click();
    // One click gives one report, however many pages there are.
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_TRUE(applied[0].AllShadingUpdate);
    EXPECT_DOUBLE_EQ(host.ShadingSettings.InterferenceSizeW(), 444);
    // The file is read into a separate settings object, so the value is proved to be on disk and
    // not just in memory.
    Settings reloaded;
    ASSERT_TRUE(reloaded.Load(SettingsPath()));
    EXPECT_DOUBLE_EQ(reloaded.InterferenceSizeW(), 444);
    // Cancel afterwards keeps what Apply stored.
    divide->Box(DivideSettingPanel::SizeW)->setValue(555);
    Button(dialog, QDialogButtonBox::Cancel)->click();
    EXPECT_DOUBLE_EQ(host.ShadingSettings.InterferenceSizeW(), 444);
}

TEST_F(OptionsDialogTest, AfterOkTheViewRebuildsItsEntitiesAndDrawsWithTheNewSettings)
{
    DrawingHost formHost;
    ShadingDocument document;
    ShadingForm form(&formHost);
    ASSERT_TRUE(form.Initialize(std::make_unique<Render::NullDevice>(nullptr)));
    form.resize(800, 600);
    form.SetShadingDocument(&document);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QCoreApplication::processEvents();
    // The baseline is taken once the window is exposed and its pending events are handled, so that
    // rebuilds caused by showing it are not counted.
    const int rebuildsBefore = formHost.drawing.Rebuilds;

    OptionsDialog dialog(host.ShadingSettings, SettingsPath(), &form);
    dialog.Applied
        = [&](const SettingStatus& status) { Tarnic::Viewer::ApplySettingStatus(form, document, status); };
    auto* marker = dialog.Find<MarkerSettingPanel>();
    ASSERT_TRUE(marker);
    marker->Box(MarkerSettingPanel::PinW)->setValue(5);
    auto* view = dialog.Find<ViewSettingPanel>();
    // The mode box is set by index, with the enum's value used as the row.
    view->ModeBox(ViewSettingPanel::NormalMode)->setCurrentIndex(int(Settings::AlphaModes::Solid));
    Button(dialog, QDialogButtonBox::Ok)->click();
    // Lets any work the form has queued run before the results are read.
    QCoreApplication::processEvents();
    // The box was set to 5 and the setting reads 10: the stored size is twice the entry.
    EXPECT_DOUBLE_EQ(document.Settings().PinSizeW(), 10);
    EXPECT_EQ(document.Settings().AlphaMode(), Settings::AlphaModes::Solid);
    // Two pages were changed, yet the view must rebuild once and not once per page.
    EXPECT_EQ(formHost.drawing.Rebuilds, rebuildsBefore + 1);
    // Once the rebuild is done, the document must no longer ask for one.
    EXPECT_FALSE(document.UpdateShadingEntity());
}

TEST_F(OptionsDialogTest, SwitchingTheDrawingModeDropsTheBatches)
{
    // Batches have to be in use before the dialog opens, so that switching them off is a real
    // change.
    host.ShadingSettings.SetUseVertexBuffer(true);
    DrawingHost formHost;
    ShadingDocument document;
    ShadingForm form(&formHost);
    ASSERT_TRUE(form.Initialize(std::make_unique<Render::NullDevice>(nullptr)));
    form.SetShadingDocument(&document);
    auto entity = Render::NullDevice(nullptr).CreateShadingEntity();
    entity->ID = 1;
    document.Entities().Add(std::move(entity));
    document.CreateShadingEntitiesBuffer();
    // Without this check the final one could pass merely because no batch had ever been built.
    ASSERT_TRUE(document.EnableVertexBuffer());

    OptionsDialog dialog(host.ShadingSettings, SettingsPath(), &form);
    SettingStatus seen;
    dialog.Applied = [&](const SettingStatus& status) {
        // The status is copied out of the callback so that its flags can be checked after Apply
        // returns.
        seen = status;
        Tarnic::Viewer::ApplySettingStatus(form, document, status);
    };
    // Quality drawing works without vertex buffers, so choosing it must clear the setting as well
    // as the batches the document already holds.
    dialog.Find<MoveSettingPanel>()->ModeButton(MoveSettingPanel::DrawingMode::Quality)->setChecked(true);
    dialog.Apply();
    EXPECT_TRUE(seen.AllShadingBufferUpdate);
    EXPECT_FALSE(document.EnableVertexBuffer());
    EXPECT_FALSE(host.ShadingSettings.UseVertexBuffer());
}

} // namespace

namespace {

// Enter keeps to the groups of the page it is pressed on.
TEST(OptionsDialogEnterTest, EachPageHasItsOwnEnterKeyGroups)
{
    ScopedTestHost host;
    Settings settings;
    OptionsDialog dialog(settings, QString());
    for (int i = 0; i < dialog.PageCount(); ++i) {
        // Only direct children of the page count, so a group object nested deeper, or a page with
        // two, would fail here.
        const auto groups = dialog.PageWidget(i)->findChildren<EnterKeyGroups*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(groups.size(), 1) << i;
        // If a box from another page were in the group, Enter could move the focus to a page that
        // is not showing.
        for (QWidget* box : groups[0]->Group(0))
            EXPECT_TRUE(dialog.PageWidget(i)->isAncestorOf(box)) << i;
    }
    auto* move = dialog.Find<MoveSettingPanel>();
    // Pins the number of boxes in this page's first group, so a box left out of the Enter order is
    // noticed.
    EXPECT_EQ(move->findChild<EnterKeyGroups*>()->Group(0).size(), 6u);
}

} // namespace
