#pragma once

#include "view/controller/ShadingControllerButton.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

namespace Tarnic::Shading {

class ControllerView;

// The controller pad: a tool window of the shading window for walking through the model with
// buttons. It moves the camera by assigning the view's camera on its own two 10 ms timers: the
// hold timer while a button is held (after a half-second start) and the click timer that runs the
// fixed steps of a click three times as fast. It is shown without taking the activation.
class ShadingControllerDialog : public QWidget
{
    Q_OBJECT
public:
    enum class ActionTypes
    {
        None = 0,
        MoveFront = 1,
        MoveBack = 2,
        MoveLeft = 3,
        MoveRight = 4,
        RouteLeft90 = 5,
        RouteRight90 = 6,
        MoveAnalog = 7,
        ElevationUp = 8,
        ElevationDown = 9,
        HeightUp = 10,
        HeightDown = 11,
        HeightEditUp = 12,
        HeightEditDown = 13
    };
    // Milliseconds of a monotonic clock.
    using Clock = std::function<int64_t()>;

    explicit ShadingControllerDialog(QWidget* owner = nullptr);
    ~ShadingControllerDialog() override;

    ControllerView* ShadingPanel() const { return shadingPanel; }
    void SetShadingPanel(ControllerView* view);
    void SetClock(Clock value);
    static QString GetHelpTopic() { return QStringLiteral("Main.ShadingForm#CG_control"); }

    // Takes the height lock and shows the view's direction and elevation.
    void SetShadingView();
    // Loads the floors, selects the document's and sets the lock base to the eye height.
    void SetFloorHeight();
    // Speed bar value, click length per speed unit, height pitch per speed unit.
    void SetValue(double speedBarValue, double length, double pitch);
    double GetSppedBarValue() const;
    double GetClickLength() const;
    double GetHeightPitch() const;
    void SetHeightHistory(const std::vector<double>& heights);
    std::vector<double> GetHeightHistory() const { return heightHistory; }
    void OptionSettingsChanged();

    bool IsHeightLock() const;
    void SetIsHeightLock(bool value);
    bool SweepChecked() const;
    void SetSweepChecked(bool value);
    bool MeasureChecked() const;
    void SetMeasureChecked(bool value);
    bool EnabledControls() const;
    void SetEnabledControls(bool value);
    bool WorkingAction() const { return actionType != ActionTypes::None; }
    ActionTypes ActionType() const { return actionType; }
    double LockBase() const { return lockBase; }

    // The window forwards the view's events.
    void OnViewElevationChanged();
    void OnViewPositionZChanged();
    void OnViewDirectionAngleChanged();
    void OnPanelMouseClick();

    // Press and hold, release, and the two timers' ticks.
    void TimerStart(ActionTypes type);
    void TimerStop();
    void ButtonUp();
    void TimerAction();
    void ClickTimerAction();
    bool HoldTimerActive() const { return timerAction.isActive(); }
    bool ClickTimerActive() const { return timerClick.isActive(); }
    // A compass point: turns the short way to that heading in click steps.
    void ButtonClickNews(double angle);
    // Back to a level view in click steps.
    void ElevationReset();
    void ChooseFloor(int index);

    // Position under "ShadingControllerDialog.Bounds.*", in resolution-independent pixels; the
    // fallback (the view's bottom right) when none is stored. Kept inside the working area.
    void RestoreBounds(const QPoint& fallback);
    void SaveBounds() const;

    // The controls, for the window and tests.
    ShadingControllerButton* Button() const { return button; }
    QSlider* ElevationSlider() const { return sliderElevation; }
    QSlider* SpeedBar() const { return speedBar; }
    QLabel* SpeedLabel() const { return labelSpeed; }
    QDoubleSpinBox* ClickLengthBox() const { return boxClickLength; }
    QDoubleSpinBox* HeightPitchBox() const { return boxHeightPitch; }
    QComboBox* FloorCombo() const { return comboFloor; }

signals:
    void ScreenClick();
    void PrintClick();
    void SweepCheckChanged();
    void MeasureCheckChanged();
    // The speed bar was moved here (the window's bar follows).
    void SpeedBarValueChanged(int value);
    void Closed();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    QToolButton* HoldButton(const QString& image, const QString& tip, ActionTypes type);
    QToolButton* ImageButton(const QString& image, const QString& tip, bool checkable);
    void Apply(ActionTypes type, double seconds, bool clickStep);
    void StartClickSteps(ActionTypes type);
    void ClearClickAmounts();
    void SpeedBarChanged(int value);
    // Level view, then click steps to the height.
    void MoveToHeight(double height);
    void SliderElevationChanged(int value);
    void AddHistory();
    void Deactivated();
    void RefocusHidden();
    double Speed() const;
    double Seconds(int64_t from) const { return double(clock() - from) / 1000.0; }
    void Trace(const char* what, double seconds) const;

    ControllerView* shadingPanel = nullptr;
    Clock clock;

    ActionTypes actionType = ActionTypes::None;
    bool actionStart = false;
    int64_t lastTime = 0;
    double moveLength = 0;
    double moveAngle = 0;
    double moveElevation = 0;
    double moveHeight = 0;
    QTimer timerAction;
    QTimer timerClick;
    bool eventElevation = false;
    bool eventPositionZ = false;
    bool eventDirection = false;
    bool eventSpeed = false;
    double boxSpeed = 1; // the speed the click length box is shown for
    double lockBase = 0;
    std::vector<double> heightHistory;
    std::vector<double> floorHeights;

    ShadingControllerButton* button = nullptr;
    QSlider* sliderElevation = nullptr;
    QSlider* speedBar = nullptr;
    QLabel* labelSpeed = nullptr;
    QDoubleSpinBox* boxClickLength = nullptr;
    QDoubleSpinBox* boxHeightPitch = nullptr;
    QComboBox* comboFloor = nullptr;
    QCheckBox* checkHeightLock = nullptr;
    QToolButton* buttonSweep = nullptr;
    QToolButton* buttonMeasure = nullptr;
    QWidget* lowerControls = nullptr;
    QPushButton* focusButton = nullptr;
};

} // namespace Tarnic::Shading
