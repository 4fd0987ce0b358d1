/*
 * Clicks the toolbar's option button with and without Ctrl, before and after the debug switch is
 * turned on, and compares which dialogs the form asked its host for. RecordingHost notes each
 * request in order instead of opening a dialog, so a single list comparison covers both the choice
 * and the number of calls.
 */
#include "host/Host.h"
#include "render/core/NullDevice.h"
#include "view/ShadingDocument.h"
#include "view/ShadingForm.h"
#include "view/form/ShadingFormHost.h"

#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace Tarnic::Shading;

class RecordingHost : public ShadingFormHost
{
public:
    QStringList Shown;
    void ShowOptions() override { Shown << QStringLiteral("options"); }
    void ShowLightSetting() override { Shown << QStringLiteral("light"); }
};

// Finds the button by its visible text and gives null when none matches.
QToolButton* optionButton(ShadingForm& form)
{
    for (QToolButton* button : form.ToolBar()->findChildren<QToolButton*>())
        if (button->text() == QStringLiteral("設定"))
            return button;
    return nullptr;
}

// The option button opens the options; with the debug switch on, Ctrl opens the light dialog.
TEST(OptionButtonTest, CtrlWithTheDebugSwitchOpensTheLightDialogElseTheOptions)
{
    ScopedTestHost host;
    host.Parameters.SetDotsScale(1);
    RecordingHost formHost;
    ShadingDocument document;
    ShadingForm form(&formHost);
    ASSERT_TRUE(form.Initialize(std::make_unique<Render::NullDevice>(nullptr)));
    form.resize(1600, 600);
    form.SetShadingDocument(&document);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QToolButton* button = optionButton(form);
    ASSERT_TRUE(button);

    // Before the switch, Ctrl makes no difference. Afterwards Ctrl alone changes the outcome, and
    // the last plain click shows that the switch by itself does not.
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton, Qt::ControlModifier);
    host.Message.SetDebug(QString::fromUtf8(Tarnic::Forms::Message::CGDebug), true);
    QTest::mouseClick(button, Qt::LeftButton, Qt::ControlModifier);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(formHost.Shown,
        (QStringList{QStringLiteral("options"), QStringLiteral("options"), QStringLiteral("light"),
            QStringLiteral("options")}));
}

} // namespace
