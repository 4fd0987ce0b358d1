/*
 * Turns mouse input on the round pad into signals and paints the pad. Pointer positions are scaled
 * to the 160 x 160 grid and tested for a zone; a press on the zone emits its signal, and the
 * centre stick and the free part of the ring also start a drag. The stick's drag is not signalled:
 * it is stored as a value for the owner to poll, while a ring drag emits a new heading on each
 * move. The widget changes no camera itself, so the owner must hand the heading back for the ring
 * to turn.
 */
#include "view/controller/ShadingControllerButton.h"

#include "host/Host.h"
#include "host/math/Angle.h"
#include "view/controller/ControllerImages.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace Tarnic::Shading {

namespace {

constexpr double GridSize = 160;
constexpr double Centre = 80;

// Compass zones: snapped angle and type, every 45 degrees from north.
struct CompassZone
{
    double Angle;
    ShadingControllerButton::ButtonTypes Type;
};
using Types = ShadingControllerButton::ButtonTypes;
// North stands at both ends so that bearings such as 357 and 3 both lie within 4 degrees of an
// entry.
constexpr CompassZone CompassZones[]
    = {{0, Types::NewsN}, {45, Types::NewsNE}, {90, Types::NewsE}, {135, Types::NewsSE}, {180, Types::NewsS},
        {225, Types::NewsSW}, {270, Types::NewsW}, {315, Types::NewsNW}, {360, Types::NewsN}};

} // namespace

ShadingControllerButton::ShadingControllerButton(QWidget* parent)
    : QWidget(parent)
{
    // Without tracking, Qt sends moves only while a button is held, and no zone would light up
    // under a hovering pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(Qt::PanGesture);
}

double ShadingControllerButton::ScreenAngle(const QPointF& gridPoint)
{
    const double x = gridPoint.x() - Centre;
    const double y = gridPoint.y() - Centre;
    // Swapping the arguments and negating y makes 0 point up and angles grow clockwise. The grid
    // point (80, 20) gives 0 and (140, 80) gives 90.
    return Math::Angle::Revise360(Math::Angle::ToDegree(std::atan2(x, -y)));
}

ShadingControllerButton::Hit ShadingControllerButton::HitTest(const QPointF& gridPoint, int directionAngle)
{
    const double x = gridPoint.x() - Centre;
    const double y = gridPoint.y() - Centre;
    const double radius = std::hypot(x, y);
    // The stick's square is tested before the arrows, since it lies inside their disc. The
    // diagonals split the rest into quarters, and a point exactly on a diagonal goes to Left or
    // Right.
    if (radius < 60) {
        if (std::abs(x) <= 20 && std::abs(y) <= 20)
            return {Types::Analog};
        if (std::abs(x) < std::abs(y))
            return {y >= 0 ? Types::Bottom : Types::Top};
        return {x > 0 ? Types::Right : Types::Left};
    }
    if (radius > 63 && radius < 80) {
        // The ring is painted turned by -directionAngle, so adding the heading turns a screen
        // angle back into a compass bearing. With heading 90, a press at the top of the ring is
        // bearing 90, NewsE.
        const double angle = Math::Angle::Revise360(ScreenAngle(gridPoint) + directionAngle);
        for (const CompassZone& zone : CompassZones) {
            if (std::abs(angle - zone.Angle) <= 4)
                return {zone.Type, zone.Angle == 360 ? 0 : zone.Angle};
        }
        return {Types::NewsAnalog, angle};
    }
    // The corner squares overlap the ring a little, and the ring wins because it is tested first:
    // (56, 56) from the centre has radius 79.2 and counts as ring.
    if (x >= -80 && x <= -55 && y >= 55 && y <= 80)
        return {Types::MoveL};
    if (x >= 55 && x <= 80 && y >= 55 && y <= 80)
        return {Types::MoveR};
    return {Types::None};
}

// Maps a pointer offset to one of four steps: 0, half a unit, one unit or two units, with the sign
// of the offset. The first 10 pixels are a dead zone and are taken off before the thresholds
// apply. An offset of 25 leaves 15, which gives one unit at threshold 10 (sideways) but half a
// unit at threshold 15 (up and down).
double ShadingControllerButton::AnalogAxis(double offset, double threshold, double unit)
{
    double magnitude = std::min(std::abs(offset), 60.0);
    if (magnitude < 10)
        return 0;
    magnitude -= 10;
    double value = 0;
    if (magnitude > 35)
        value = 2 * unit;
    else if (magnitude > threshold)
        value = unit;
    else if (magnitude > 0)
        value = 0.5 * unit;
    return offset < 0 ? -value : value;
}

QPointF ShadingControllerButton::AnalogValueOf(const QPointF& offset, double unit)
{
    return {AnalogAxis(offset.x(), 10, unit), AnalogAxis(offset.y(), 15, unit)};
}

QPointF ShadingControllerButton::ToGrid(const QPointF& widgetPoint) const
{
    // The lower bound of 1 avoids a division by zero for a widget without size. In a widget 240
    // wide, x 120 becomes 80.
    return {widgetPoint.x() * GridSize / std::max(1, width()),
        widgetPoint.y() * GridSize / std::max(1, height())};
}

double ShadingControllerButton::Unit() const
{
    return devicePixelRatioF();
}

void ShadingControllerButton::SetDirectionAngle(int value)
{
    if (directionAngle == value)
        return;
    directionAngle = value;
    update();
}

void ShadingControllerButton::Clear()
{
    isHover = false;
    isDown = false;
    isDrag = false;
    hoverType = Types::None;
    pressedType = Types::None;
    analogValue = QPointF();
    update();
}

void ShadingControllerButton::ResetRefresh()
{
    if (isDown)
        emit ButtonUp();
    Clear();
}

void ShadingControllerButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || isDown)
        return;
    const QPointF grid = ToGrid(event->position());
    const Hit hit = HitTest(grid, directionAngle);
    // Set before the signals go out, so a slot that asks for IsDown or PressedType already sees
    // this press.
    isDown = true;
    pressedType = hit.Type;
    update();
    switch (hit.Type) {
    case Types::None:
        emit ButtonClickNone();
        break;
    case Types::Top:
        emit ButtonClickFront();
        break;
    case Types::Bottom:
        emit ButtonClickBack();
        break;
    case Types::Left:
        emit ButtonClickLeft90();
        break;
    case Types::Right:
        emit ButtonClickRight90();
        break;
    case Types::MoveL:
        emit ButtonClickMoveLeft();
        break;
    case Types::MoveR:
        emit ButtonClickMoveRight();
        break;
    case Types::Analog:
        isDrag = true;
        dragPoint = event->position();
        analogValue = QPointF();
        emit ButtonClickAnalog();
        break;
    case Types::NewsAnalog:
        isDrag = true;
        // The drag is measured against these two starting values, not from move to move, so
        // rounding the emitted heading does not add up.
        dragStartNewsAngle = ScreenAngle(grid);
        dragStartNewsDirection = directionAngle;
        emit ButtonClickAnalogNews(directionAngle);
        break;
    default: // the eight compass points
        emit ButtonClickNews(hit.Angle);
        break;
    }
}

void ShadingControllerButton::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF point = event->position();
    if (isDown && isDrag && pressedType == Types::Analog) {
        const double scale = devicePixelRatioF();
        // y is reversed so that pushing the stick up the screen gives a positive value.
        const QPointF offset((point.x() - dragPoint.x()) * scale, (dragPoint.y() - point.y()) * scale);
        analogValue = AnalogValueOf(offset, Unit());
        if (Host::IsInstalled() && Host::Current().Message().IsDebug(Forms::Message::CGDebug))
            Host::Current().Message().Debug(Forms::Message::CGDebug,
                QStringLiteral("AnalogValue %1,%2").arg(analogValue.x()).arg(analogValue.y()));
        update();
        return;
    }
    if (isDown && isDrag && pressedType == Types::NewsAnalog) {
        const double angle = ScreenAngle(ToGrid(point));
        // Dragging the ring clockwise lowers the heading, so the grabbed spot stays under the
        // pointer. The wrap handles a drag across the top: from 350 to 10 at heading 0 gives 340,
        // which becomes -20.
        double direction = dragStartNewsAngle - angle + dragStartNewsDirection;
        if (direction > 180)
            direction -= 360;
        else if (direction < -180)
            direction += 360;
        emit ButtonClickAnalogNews(int(std::lround(direction)));
        return;
    }
    const Types type = HitTest(ToGrid(point), directionAngle).Type;
    if (!isHover || type != hoverType) {
        isHover = true;
        hoverType = type;
        update();
    }
}

void ShadingControllerButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isDown)
        return;
    const Types released = pressedType;
    isDown = false;
    isDrag = false;
    pressedType = Types::None;
    analogValue = QPointF();
    update();
    // Compass zones have done their work at the press or during the drag, so their release is not
    // announced.
    if (!IsCompass(released))
        emit ButtonUp();
}

void ShadingControllerButton::leaveEvent(QEvent* event)
{
    Clear();
    QWidget::leaveEvent(event);
}

void ShadingControllerButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // From here on everything is drawn in grid units, the same ones the hit test uses.
    p.scale(width() / GridSize, height() / GridSize);
    const QRectF grid(0, 0, GridSize, GridSize);
    p.drawImage(grid, ControllerImages::Get(QStringLiteral("CG\\btn-n")));
    p.drawImage(grid, ControllerImages::Get(QStringLiteral("CG\\btn-MoveL-n")));
    p.drawImage(grid, ControllerImages::Get(QStringLiteral("CG\\btn-MoveR-n")));

    // The ring shows north where the view's heading puts it.
    p.save();
    p.translate(Centre, Centre);
    p.rotate(-directionAngle);
    p.translate(-Centre, -Centre);
    p.drawImage(grid, ControllerImages::Get(QStringLiteral("CG\\btn-News-n")));
    p.restore();

    // The zone under the pointer or held down.
    const Types marked = isDown ? pressedType : (isHover ? hoverType : Types::None);
    if (marked != Types::None && marked != Types::Analog) {
        QPainterPath zone;
        if (IsCompass(marked)) {
            // Two ellipses in one path leave a ring, because a QPainterPath fills by the odd-even
            // rule unless told otherwise.
            zone.addEllipse(QPointF(Centre, Centre), 79, 79);
            zone.addEllipse(QPointF(Centre, Centre), 63, 63);
        } else if (marked == Types::MoveL) {
            zone.addRoundedRect(QRectF(1, 136, 24, 24), 5, 5);
        } else if (marked == Types::MoveR) {
            zone.addRoundedRect(QRectF(135, 135, 24, 24), 5, 5);
        } else {
            const int quarter = marked == Types::Top ? 0
                : marked == Types::Right             ? 1
                : marked == Types::Bottom            ? 2
                                                     : 3;
            QPainterPath disc;
            disc.addEllipse(QPointF(Centre, Centre), 59, 59);
            QPainterPath wedge(QPointF(Centre, Centre));
            // Qt counts arc angles counter-clockwise from three o'clock, so Top covers 45 to 135
            // and each further quarter starts 90 degrees clockwise of the last.
            wedge.arcTo(QRectF(Centre - 60, Centre - 60, 120, 120), 45 - 90 * quarter, 90);
            wedge.closeSubpath();
            zone = disc.intersected(wedge);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1E, 0x88, 0xE5, isDown ? 110 : 55));
        p.drawPath(zone);
    }

    // The stick leans the way it is pushed.
    const QPointF lean(
        analogValue.x() / std::max(0.01, Unit()) * 7, -analogValue.y() / std::max(0.01, Unit()) * 7);
    // Dividing by the unit takes the pixel ratio out again, so a full push of two units shifts the
    // stick 14 grid units on any screen.
    p.translate(lean);
    p.drawImage(grid, ControllerImages::Get(QStringLiteral("CG\\btn-Analog-n")));
}

} // namespace Tarnic::Shading
