// The window's floor combo, height history, pad sweep toggle and 360-degree background across
// document switches.
#include "view/ShadingForm.h"

#include "host/Host.h"
#include "host/SettingsProvider.h"
#include "render/core/NullDevice.h"
#include "scenes/CelestialSphereInfo.h"
#include "view/ShadingDocument.h"
#include "view/ShadingPanel.h"
#include "view/controller/ShadingControllerDialog.h"
#include "view/form/FormParameters.h"
#include "view/form/ShadingFormHost.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace Tarnic::Shading;
using Tarnic::Math::PointF;

// The null device that takes 360-degree pictures.
class PanoramaDevice final : public IDevice
{
public:
    bool IsRendering() const override { return false; }
    bool RedrawInPaint() const override { return true; }
    void Release() override { inner.Release(); }
    bool Check() override { return inner.Check(); }
    void SetRedraw(bool notInterrupt) override { }
    bool Redraw() override { return inner.Redraw(); }
    bool Present() override { return inner.Present(); }
    QImage GetThumbnail(QSize size) override { return inner.GetThumbnail(size); }
    QImage CreateEntitiesImage(QSize size, uint32_t backColor, bool aa) override
    {
        return inner.CreateEntitiesImage(size, backColor, aa);
    }
    QPoint ModelToScreen(const PointF& point) override { return inner.ModelToScreen(point); }
    PointF ModelToScreenF(const PointF& point) override { return inner.ModelToScreenF(point); }
    Tarnic::Math::PointFArray ModelToScreenF(const Tarnic::Math::PointFArray& points) override
    {
        return inner.ModelToScreenF(points);
    }
    void SetWindowSize(int width, int height) override { inner.SetWindowSize(width, height); }
    void SetImage360(float, float, float) override { }
    // Reports success without loading anything, so the panel can turn the background on with no
    // graphics behind it.
    bool SetupImage360Texture(const QString&) override { return true; }
    void ClearImage360Texture() override { }
    void StartCheckAntiAliasing() override { }
    void EndCheckAntiAliasing() override { }
    void StartMeasureMode() override { }
    std::unique_ptr<ShadingEntity> CreateShadingEntity() override { return inner.CreateShadingEntity(); }
    std::unique_ptr<ShadingEntityBuffer> CreateShadingEntityBuffer() override
    {
        return inner.CreateShadingEntityBuffer();
    }

private:
    // Serves the forwarded calls; the 360-degree, anti-aliasing and measuring calls end in the
    // empty bodies above.
    Render::NullDevice inner{nullptr};
};

// Neither floor lies at 1500, so the height typed in the tests cannot be mistaken for a floor.
class FloorsHost : public ShadingFormHost
{
public:
    std::vector<FloorHeight> FloorHeights() const override { return {{"1F", 0}, {"2F", 3000}}; }
};

// Forms are locals of the tests, so they are destroyed before the host objects and the document of
// the fixture that they point to.
class FormFloorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.Parameters.SetDotsScale(1);
        // The lock is static and outlives each test, so it is cleared here and again in TearDown.
        ShadingPanel::SetIsHeightLock(false);
    }
    void TearDown() override { ShadingPanel::SetIsHeightLock(false); }

    std::unique_ptr<ShadingForm> MakeForm()
    {
        auto form = std::make_unique<ShadingForm>(&floors);
        // EXPECT is used because ASSERT returns without a value and does not compile in a function
        // that returns one.
        EXPECT_TRUE(form->Initialize(std::make_unique<PanoramaDevice>()));
        form->resize(1000, 700);
        form->SetShadingDocument(&document);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }
    // Runs the floor timer to its end; the eye height reached.
    float RunFloorMove(ShadingForm& form, int64_t& now)
    {
        // Ticks are given by hand, 50 ms apart. The limit of 1000 ends the loop if the move never
        // finishes, and the height check then fails instead of the test hanging.
        for (int ticks = 0; form.FloorMoveState().IsRunning() && ticks < 1000; ++ticks) {
            now += 50;
            form.FloorMoveTick(now);
        }
        return form.ShadingPanel()->View().Position.Z;
    }

    ScopedTestHost host;
    FloorsHost floors;
    ShadingDocument document;
};

TEST_F(FormFloorsTest, ATypedHeightMovesTheEyeAndLeavesTheFloor)
{
    auto form = MakeForm();
    int64_t now = 0;
    // The form's clock and RunFloorMove share this variable, so the start of a move and its ticks
    // are on the same time line.
    form->SetClock([&] { return now; });
    ASSERT_EQ(document.FloorName(), QStringLiteral("1F"));
    auto* combo = form->findChild<QComboBox*>(QStringLiteral("comboBoxFloorHeight"));
    ASSERT_NE(combo, nullptr);
    combo->setFocus();
    combo->lineEdit()->setText(QStringLiteral("1500"));
    // setText does not raise editingFinished, so the signal that a user's Enter would cause is
    // raised by hand.
    emit combo->lineEdit()->editingFinished();
    EXPECT_EQ(document.FloorName(), QStringLiteral("1F"));
    EXPECT_NEAR(RunFloorMove(*form, now), 1500.0F, 0.01F);

    // Picking that height again from the history is a height as well.
    const int index = combo->findText(QStringLiteral("1500"));
    // findText gives -1 for an unknown text, so this also shows that the typed height went into
    // the list.
    ASSERT_GE(index, 0);
    ShadingView view = form->ShadingPanel()->View();
    // Puts the eye back on the ground; otherwise it would already be at 1500 and the second move
    // would prove nothing.
    view.Position = PointF(0, 0, 0);
    form->ShadingPanel()->SetView(view);
    // activated stands for a pick by the user; changing the index in code would not raise it.
    emit combo->activated(index);
    EXPECT_EQ(document.FloorName(), QStringLiteral("1F"));
    EXPECT_NEAR(RunFloorMove(*form, now), 1500.0F, 0.01F);
}

TEST(FormParametersHistoryTest, ADamagedHistoryCountIsBounded)
{
    Tarnic::Application::SettingsProvider store;
    // The count claims two billion entries while only entry 0 exists. Read has to cap it at
    // MaxHeightHistory and still keep the 2500 that is there.
    store.SetValue(QStringLiteral("ShadingForm.HeightHistory.Size"), 2000000000);
    store.SetValue(QStringLiteral("ShadingForm.HeightHistory.0"), 2500.0);
    const ShadingFormParameters parameters = ShadingFormParameters::Read(store);
    EXPECT_LE(int(parameters.HeightHistory.size()), ShadingFormParameters::MaxHeightHistory);
    ASSERT_FALSE(parameters.HeightHistory.empty());
    EXPECT_EQ(parameters.HeightHistory.front(), 2500.0);

    // A negative count gives a list with the single height 0, not an empty one.
    store.SetValue(QStringLiteral("ShadingForm.HeightHistory.Size"), -5);
    EXPECT_EQ(ShadingFormParameters::Read(store).HeightHistory, std::vector<double>{0.0});
}

TEST_F(FormFloorsTest, UntickingThePadsSweepDisarmsIt)
{
    auto form = MakeForm();
    ShadingControllerDialog* pad = form->ControllerDialog();
    ASSERT_NE(pad, nullptr);
    pad->SetSweepChecked(true);
    // Raised after the state is set, so the form's handler finds the new state when it looks. The
    // second round does the same with the box cleared, since a handler that only ever armed the
    // sweep would pass the first.
    emit pad->SweepCheckChanged();
    EXPECT_TRUE(form->ShadingPanel()->IsSweepBtnClick);
    pad->SetSweepChecked(false);
    emit pad->SweepCheckChanged();
    EXPECT_FALSE(form->ShadingPanel()->IsSweepBtnClick);
}

TEST_F(FormFloorsTest, ADocumentSwitchClearsThe360DegreeBackground)
{
    auto form = MakeForm();
    CelestialSphereInfo panorama;
    // A small picture in memory is enough, as the device never reads it.
    panorama.CelestialSphereImage = QImage(64, 32, QImage::Format_RGB32);
    panorama.CelestialSphereImage.fill(Qt::darkCyan);
    form->ShadingPanel()->SetCelestialSphereInfo(&panorama);
    // Makes sure the background is really on, or the checks after the switch would pass without
    // testing anything.
    ASSERT_TRUE(form->ShadingPanel()->ShowCelestialSphere());

    ShadingDocument other;
    form->SetShadingDocument(&other);
    EXPECT_FALSE(form->ShadingPanel()->ShowCelestialSphere());
    EXPECT_EQ(form->ShadingPanel()->CelestialSphereInfo(), nullptr);
    // The second document is declared after the form and is destroyed first, so the form has to
    // let go of it here.
    form->SetShadingDocument(nullptr);
}

} // namespace

namespace {

TEST_F(FormFloorsTest, ControlsThatCannotActAreGreyedOutWithTheReason)
{
    auto form = MakeForm();
    // What each does on the first line of its tooltip, why it cannot now on the next.
    for (const char* name : {"buttonPrint", "buttonPin", "buttonDocking_s"}) {
        auto* b = form->findChild<QToolButton*>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_FALSE(b->isEnabled()) << name;
        // A line break in the tooltip stands for the second line with the reason; its wording is
        // not checked.
        EXPECT_TRUE(b->toolTip().contains(QLatin1Char('\n'))) << name;
    }
    ShadingControllerDialog* pad = form->ControllerDialog();
    ASSERT_NE(pad, nullptr);
    // Searched from the pad, because the window has a button with the same object name.
    auto* print = pad->findChild<QToolButton*>(QStringLiteral("buttonPrint"));
    ASSERT_NE(print, nullptr);
    EXPECT_FALSE(print->isEnabled());
    EXPECT_TRUE(print->toolTip().contains(QLatin1Char('\n')));
}

} // namespace
