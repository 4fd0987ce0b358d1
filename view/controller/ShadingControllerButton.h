#pragma once

#include <QPointF>
#include <QWidget>

namespace Tarnic::Shading {

// The round pad of the controller: four arrows, two side steps, a centre stick and a compass ring
// drawn turned by the view's direction. Zones are found on a 160 x 160 grid scaled to the control.
class ShadingControllerButton : public QWidget
{
    Q_OBJECT
public:
    enum class ButtonTypes
    {
        Analog = 0,
        None = 1,
        Top = 2,
        Bottom = 3,
        Left = 4,
        Right = 5,
        NewsAnalog = 6,
        NewsN = 7,
        NewsE = 8,
        NewsS = 9,
        NewsW = 10,
        NewsNE = 11,
        NewsNW = 12,
        NewsSE = 13,
        NewsSW = 14,
        MoveL = 15,
        MoveR = 16
    };
    struct Hit
    {
        ButtonTypes Type = ButtonTypes::None;
        double Angle = 0; // compass types: the (snapped) compass angle, 0..360
    };

    explicit ShadingControllerButton(QWidget* parent = nullptr);

    // A point of the 160 x 160 grid, the view heading in degrees.
    static Hit HitTest(const QPointF& gridPoint, int directionAngle);
    static bool IsCompass(ButtonTypes type)
    {
        return type >= ButtonTypes::NewsAnalog && type <= ButtonTypes::NewsSW;
    }
    // One stick axis: the pointer offset in device pixels and one logical pixel in device pixels.
    static double AnalogAxis(double offset, double threshold, double unit);
    static QPointF AnalogValueOf(const QPointF& offset, double unit);
    // Clockwise degrees from screen-up of a grid point, 0..360.
    static double ScreenAngle(const QPointF& gridPoint);

    QPointF ToGrid(const QPointF& widgetPoint) const;
    int DirectionAngle() const { return directionAngle; }
    void SetDirectionAngle(int value);
    QPointF AnalogValue() const { return analogValue; }
    bool IsDown() const { return isDown; }
    bool IsDrag() const { return isDrag; }
    ButtonTypes PressedType() const { return pressedType; }
    // Clears hover, press and drag; a held press is released (ButtonUp) first.
    void ResetRefresh();

    QSize sizeHint() const override { return {160, 160}; }

signals:
    void ButtonClickNone();
    void ButtonClickFront();
    void ButtonClickBack();
    void ButtonClickLeft90();
    void ButtonClickRight90();
    void ButtonClickMoveLeft();
    void ButtonClickMoveRight();
    void ButtonClickAnalog();
    void ButtonClickNews(double angle);
    void ButtonClickAnalogNews(int direction);
    void ButtonUp();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    double Unit() const;
    void Clear();

    bool isHover = false;
    bool isDown = false;
    bool isDrag = false;
    ButtonTypes hoverType = ButtonTypes::None;
    ButtonTypes pressedType = ButtonTypes::None;
    QPointF dragPoint;
    int directionAngle = 0;
    double dragStartNewsAngle = 0;
    int dragStartNewsDirection = 0;
    QPointF analogValue;
};

} // namespace Tarnic::Shading
