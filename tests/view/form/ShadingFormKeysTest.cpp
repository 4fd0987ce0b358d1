/*
 * Runs the shading window on a null render device and checks how the camera, the selection and an
 * open property window react to Qt key and mouse events and to a fit call. The setups share an
 * order: initialize the form with a device, size it, hand it the document, show it and wait until
 * it is exposed. Box entities then go into the document and its range is updated, so clicks and
 * fits have something to work on. The expected positions follow from the box coordinates and from
 * the step sizes in the host's settings.
 */
#include "host/Host.h"
#include "render/core/NullDevice.h"
#include "support/TestGeometry.h"
#include "view/ShadingDocument.h"
#include "view/ShadingForm.h"
#include "view/ShadingPanel.h"
#include "view/form/PropertyForm.h"
#include "view/form/ShadingFormHost.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Tarnic::Shading;
using Tarnic::Math::Point;
using Tarnic::Math::PointF;

class ShadingFormKeysTest : public ::testing::Test
{
protected:
    // The ASSERT lines end the setup at the first failure, and googletest then skips the test
    // body, so the body can rely on an initialized and exposed form.
    void SetUp() override
    {
        host.Parameters.SetDotsScale(1);
        ShadingPanel::SetIsHeightLock(false);
        form = std::make_unique<ShadingForm>(nullptr);
        ASSERT_TRUE(form->Initialize(std::make_unique<Render::NullDevice>(nullptr)));
        form->resize(1000, 700);
        form->SetShadingDocument(&document);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        auto entity = form->ShadingPanel()->CreateShadingEntity();
        entity->ID = 1;
        // The near face of the box lies at Y 20000, straight ahead of an eye at the origin. The
        // Home check further down depends on this distance.
        entity->Add(TestGeometry::BoxItem(Point(-2000, 20000, 0), Point(2000, 24000, 3000)));
        // The document takes ownership here, so the entity has to be filled before the move and
        // must not be touched after it.
        document.Entities().Add(std::move(entity));
        document.UpdateRange();
    }
    void TearDown() override
    {
        // The form holds a pointer to the document, so it goes while the document and the host
        // still exist.
        form.reset();
        // The height lock is static and would carry over into later tests in the same process.
        ShadingPanel::SetIsHeightLock(false);
    }
    ShadingPanel& Panel() { return *form->ShadingPanel(); }

    ScopedTestHost host;
    ShadingDocument document;
    // Declared last, so it is also destroyed first if TearDown has not already reset it.
    std::unique_ptr<ShadingForm> form;
};

// A click into the view gives it the focus (away from the floor combo's text, for instance); then
// the arrows walk and turn, Page Up/Down raise and lower the eye, +/- zoom and Home fits.
TEST_F(ShadingFormKeysTest, AClickGivesTheViewTheFocusAndKeysNavigate)
{
    form->activateWindow();
    auto* edit = form->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // Puts the focus somewhere else first; otherwise the check after the click would prove
    // nothing.
    edit->setFocus();
    ASSERT_FALSE(Panel().hasFocus());
    const QPoint middle = Panel().rect().center();
    QTest::mouseClick(&Panel(), Qt::LeftButton, {}, middle);
    EXPECT_TRUE(Panel().hasFocus());

    const double length = host.ShadingSettings.ControllerClickLength();
    const double angle = host.ShadingSettings.ControllerClickAngle();
    const double height = host.ShadingSettings.ControllerClickHeight();
    ShadingView start;
    // Starts at X 0 and Y 0 with the default direction, so the first steps can be compared with
    // the bare click length and angle.
    start.Position = PointF(0, 0, 1500);
    document.SetView(start);
    auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = {}) {
        // Keys go to whichever widget has the focus, not to the panel directly. A key that moved
        // the focus away would make the later checks fail.
        QTest::keyClick(QApplication::focusWidget(), k, m);
    };
    key(Qt::Key_Up);
    EXPECT_NEAR(Panel().Position().Y, length, 0.01);
    key(Qt::Key_Down);
    EXPECT_NEAR(Panel().Position().Y, 0, 0.01);
    key(Qt::Key_Right);
    EXPECT_NEAR(Panel().Direction(), angle, 0.01);
    key(Qt::Key_Left);
    EXPECT_NEAR(Panel().Direction(), 0, 0.01);
    // Shift turns the same arrow from a rotation into a sidestep. The direction is back at 0 by
    // now, so the step lands wholly on X.
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_NEAR(Panel().Position().X, length, 0.01);
    key(Qt::Key_PageUp);
    EXPECT_NEAR(Panel().Position().Z, 1500 + height, 0.01);
    key(Qt::Key_PageDown);
    EXPECT_NEAR(Panel().Position().Z, 1500, 0.01);
    // The zoom step has no fixed expected size: plus must move the eye forward by more than 1, and
    // minus must bring it back to within 1.
    const float y = Panel().Position().Y;
    key(Qt::Key_Plus);
    EXPECT_GT(Panel().Position().Y, y + 1);
    key(Qt::Key_Minus);
    EXPECT_NEAR(Panel().Position().Y, y, 1);
    key(Qt::Key_Home);
    EXPECT_LT(Panel().Position().Y, 20000 - 2000); // backed off to see the whole box
    EXPECT_EQ(QApplication::focusWidget(), &Panel());
}

} // namespace

namespace {

// Returns as many rows as the entity's ID, so the row count alone tells which entity the window
// shows: 2 rows for entity 2, 5 for entity 5.
class PropertiesHost : public ShadingFormHost
{
public:
    Properties EntityProperties(uint32_t, uint32_t entityID) const override
    {
        Properties rows;
        for (uint32_t i = 0; i < entityID; ++i)
            rows.emplace_back(QStringLiteral("row"), QString::number(i));
        return rows;
    }
};

// An open property window follows the entity a left click selects.
TEST(ShadingFormSelectionTest, PropertyWindowFollowsTheSelection)
{
    ScopedTestHost host;
    host.Parameters.SetDotsScale(1);
    PropertiesHost properties;
    ShadingDocument document;
    ShadingForm form(&properties);
    ASSERT_TRUE(form.Initialize(std::make_unique<Render::NullDevice>(nullptr)));
    form.resize(1000, 700);
    form.SetShadingDocument(&document);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ShadingPanel& panel = *form.ShadingPanel();
    for (uint32_t id : {2u, 5u}) {
        auto entity = panel.CreateShadingEntity();
        entity->ID = id;
        // Entity 2 spans X -3000 to -1000 and entity 5 spans 1000 to 3000, which leaves a gap
        // around the middle of the view.
        const double x = id == 2 ? -3000 : 1000;
        entity->Add(TestGeometry::BoxItem(Point(x, 10000, -1000), Point(x + 2000, 11000, 1000)));
        document.Entities().Add(std::move(entity));
    }
    document.UpdateRange();
    form.ShowPropertyForm(0, 2);
    auto* window = qobject_cast<ShadingPropertyForm*>(form.PropertyForm());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->RowCount(), 2);
    // Right of the middle: the second box.
    const QPoint onFive = panel.rect().center() + QPoint(panel.height() / 6, 0);
    QTest::mouseClick(&panel, Qt::LeftButton, {}, onFive);
    // Expiring the click timer by hand completes the single click without waiting for real time to
    // pass.
    panel.LeftButtonClickedTimer().Expire();
    ASSERT_TRUE(panel.ClickSelection().has_value());
    EXPECT_EQ(panel.ClickSelection()->EntityID, 5u);
    // The window opened for entity 2 is still the one being asked; its rows went from 2 to 5
    // without a second ShowPropertyForm call.
    EXPECT_EQ(window->RowCount(), 5);
}

} // namespace

namespace {

// The host's fit about a point: the whole model in view, the point straight ahead, and the view's
// target at that point (no distance left over from an earlier camera).
TEST(ShadingFormFitTest, FitAboutAPointTargetsThePoint)
{
    ScopedTestHost host;
    host.Parameters.SetDotsScale(1);
    ShadingDocument document;
    ShadingForm form(nullptr);
    ASSERT_TRUE(form.Initialize(std::make_unique<Render::NullDevice>(nullptr)));
    form.resize(1000, 700);
    form.SetShadingDocument(&document);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto entity = form.ShadingPanel()->CreateShadingEntity();
    entity->ID = 1;
    entity->Add(TestGeometry::BoxItem(Point(0, 0, 0), Point(20000, 10000, 3000)));
    document.Entities().Add(std::move(entity));
    document.UpdateRange();
    const PointF point(12000, 4000, 1000);
    // The first angle comes back negated as the view's direction, -45 becoming 45, while the
    // second comes back unchanged as the elevation.
    ASSERT_TRUE(form.ShadingFit(-45, 60, 0, point));
    const ShadingView view = form.ShadingPanel()->View();
    EXPECT_EQ(view.Elevation, 60);
    EXPECT_EQ(view.Direction, 45);
    // The dot product of two unit vectors is 1 only when they point the same way, so the point
    // lies on the line of sight.
    EXPECT_NEAR((point - view.Position).Normalize().Dot(view.ViewVector()), 1.0, 1e-5);
    EXPECT_NEAR(view.TargetPoint().Distance(point), 0, 1);
}

} // namespace
