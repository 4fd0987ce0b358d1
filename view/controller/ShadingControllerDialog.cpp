/*
 * Runs the controller window: it turns presses on the pad and buttons into timed camera moves and
 * keeps its controls in step with the view. A press starts the hold timer, which waits half a
 * second and then moves for as long as the press lasts; a shorter press becomes a fixed amount
 * that the click timer works off in steps. Compass turns, the elevation reset and flights to a
 * floor use that same click timer. Both timers end in one method that reads the camera from the
 * view, changes the copy and assigns it back. Guard flags keep changes coming from the view from
 * being written back to it.
 */
#include "view/controller/ShadingControllerDialog.h"

#include "host/Host.h"
#include "view/controller/ControllerImages.h"
#include "view/controller/ControllerView.h"
#include "view/menus/MmSpinBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace Tarnic::Shading {

namespace {

using Types = ShadingControllerDialog::ActionTypes;

const QString BoundsX = QStringLiteral("ShadingControllerDialog.Bounds.X");
const QString BoundsY = QStringLiteral("ShadingControllerDialog.Bounds.Y");

double Round2(double value)
{
    return std::round(value * 100.0) / 100.0;
}

// A range test, so it depends on the order in which ActionTypes declares the moves.
bool IsMove(Types type)
{
    return type >= Types::MoveFront && type <= Types::MoveRight;
}
bool IsTurn(Types type)
{
    return type == Types::RouteLeft90 || type == Types::RouteRight90;
}
bool IsElevation(Types type)
{
    return type == Types::ElevationUp || type == Types::ElevationDown;
}
// The range also takes in the flights to a chosen or typed height, which draw on the same
// remaining amount as the up and down buttons.
bool IsHeight(Types type)
{
    return type >= Types::HeightUp && type <= Types::HeightEditDown;
}

// Counts from the first call. Only differences between two readings mean anything.
int64_t SteadyMilliseconds()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

} // namespace

ShadingControllerDialog::ShadingControllerDialog(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , clock(SteadyMilliseconds)
{
    setWindowTitle(tr("ＣＧコンソール"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    timerAction.setInterval(10);
    timerClick.setInterval(10);
    connect(&timerAction, &QTimer::timeout, this, &ShadingControllerDialog::TimerAction);
    connect(&timerClick, &QTimer::timeout, this, &ShadingControllerDialog::ClickTimerAction);
    // The controls must exist before the settings are read, because OptionSettingsChanged writes
    // into the two boxes.
    BuildControls();
    if (Host::IsInstalled())
        OptionSettingsChanged();
}

ShadingControllerDialog::~ShadingControllerDialog() = default;

void ShadingControllerDialog::SetShadingPanel(ControllerView* view)
{
    // Stops first, so that a motion begun on the old view does not carry on in the new one. The
    // dialog does not own the view, and null is allowed: a missing view is tested for before it is
    // used.
    TimerStop();
    shadingPanel = view;
}

void ShadingControllerDialog::SetClock(Clock value)
{
    // An empty function brings back the built-in clock, so the timers have a clock to call in
    // either case.
    clock = value ? std::move(value) : Clock(SteadyMilliseconds);
}

QToolButton* ShadingControllerDialog::ImageButton(const QString& image, const QString& tip, bool checkable)
{
    auto* b = new QToolButton(this);
    b->setIcon(QIcon(QPixmap::fromImage(ControllerImages::Get(image))));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(tip);
    b->setCheckable(checkable);
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, &ShadingControllerDialog::RefocusHidden);
    return b;
}

// Pressed and released lead to the same two methods as the pad's arrows, so these buttons tell a
// short click from a hold in the same way.
QToolButton* ShadingControllerDialog::HoldButton(const QString& image, const QString& tip, ActionTypes type)
{
    QToolButton* b = ImageButton(image, tip, false);
    connect(b, &QToolButton::pressed, this, [this, type] { TimerStart(type); });
    connect(b, &QToolButton::released, this, &ShadingControllerDialog::ButtonUp);
    return b;
}

void ShadingControllerDialog::BuildControls()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->setSpacing(4);

    auto* top = new QGridLayout;
    button = new ShadingControllerButton(this);
    // Scales the pad with the logical resolution: 96 dpi gives 160 pixels, 144 dpi gives 240.
    const double scale = logicalDpiX() / 96.0;
    button->setFixedSize(int(std::lround(160 * scale)), int(std::lround(160 * scale)));
    button->setFocusPolicy(Qt::NoFocus);
    top->addWidget(button, 0, 0, 5, 1);
    top->addWidget(
        HoldButton(QStringLiteral("CG\\btn-ElevationUp"), tr("上を見る"), Types::ElevationUp), 0, 1);
    sliderElevation = new QSlider(Qt::Vertical, this);
    sliderElevation->setRange(0, 180);
    sliderElevation->setValue(90);
    sliderElevation->setInvertedAppearance(true);
    sliderElevation->setFocusPolicy(Qt::NoFocus);
    top->addWidget(sliderElevation, 1, 1);
    top->addWidget(
        HoldButton(QStringLiteral("CG\\btn-ElevationDown"), tr("下を見る"), Types::ElevationDown), 2, 1);
    QToolButton* reset = ImageButton(QStringLiteral("CG\\btn-ElevationReset"), tr("水平に戻す"), false);
    connect(reset, &QToolButton::clicked, this, &ShadingControllerDialog::ElevationReset);
    top->addWidget(reset, 3, 1);
    auto* heights = new QVBoxLayout;
    heights->addWidget(HoldButton(QStringLiteral("CG\\btn-HeightUp"), tr("上昇"), Types::HeightUp));
    heights->addWidget(HoldButton(QStringLiteral("CG\\btn-HeightDown"), tr("下降"), Types::HeightDown));
    top->addLayout(heights, 4, 1);
    root->addLayout(top);

    lowerControls = new QWidget(this);
    auto* lower = new QGridLayout(lowerControls);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->addWidget(new QLabel(tr("移動量"), lowerControls), 0, 0);
    boxClickLength = new MmSpinBox(lowerControls);
    lower->addWidget(boxClickLength, 0, 1, 1, 2);
    boxHeightPitch = new MmSpinBox(lowerControls);
    lower->addWidget(boxHeightPitch, 0, 3, 1, 2);
    labelSpeed = new QLabel(QStringLiteral("×0.1"), lowerControls);
    lower->addWidget(labelSpeed, 1, 0);
    speedBar = new QSlider(Qt::Horizontal, lowerControls);
    speedBar->setRange(-9, 9);
    speedBar->setFocusPolicy(Qt::NoFocus);
    lower->addWidget(speedBar, 1, 1, 1, 3);
    auto* speedReset = new QToolButton(lowerControls);
    speedReset->setText(QStringLiteral("×1"));
    speedReset->setFocusPolicy(Qt::NoFocus);
    lower->addWidget(speedReset, 1, 4);
    lower->addWidget(new QLabel(tr("高さ"), lowerControls), 2, 0);
    comboFloor = new QComboBox(lowerControls);
    comboFloor->setEditable(true);
    comboFloor->setInsertPolicy(QComboBox::NoInsert);
    lower->addWidget(comboFloor, 2, 1, 1, 2);
    checkHeightLock = new QCheckBox(tr("高さを固定する"), lowerControls);
    checkHeightLock->setFocusPolicy(Qt::NoFocus);
    lower->addWidget(checkHeightLock, 2, 3, 1, 2);
    // Created as children of the dialog, but adding them to the lower layout makes lowerControls
    // their parent, so SetEnabledControls disables them as well.
    buttonSweep = ImageButton(QStringLiteral("CG\\btn-Sweep"), tr("スイープ"), true);
    buttonMeasure = ImageButton(QStringLiteral("CG\\measure"), tr("計測"), true);
    QToolButton* capture = ImageButton(QStringLiteral("CG\\capture"), tr("キャプチャ"), false);
    QToolButton* print = ImageButton(QStringLiteral("CG\\print"), tr("印刷"), false);
    print->setObjectName(QStringLiteral("buttonPrint"));
    lower->addWidget(buttonSweep, 3, 1);
    lower->addWidget(buttonMeasure, 3, 2);
    lower->addWidget(capture, 3, 3);
    lower->addWidget(print, 3, 4);
    root->addWidget(lowerControls);

    // Takes the focus after every click, so keys never reach the controls.
    focusButton = new QPushButton(this);
    focusButton->setFlat(true);
    focusButton->setFixedSize(0, 0);
    root->addWidget(focusButton);

    connect(button, &ShadingControllerButton::ButtonClickNone, this, &ShadingControllerDialog::TimerStop);
    connect(
        button, &ShadingControllerButton::ButtonClickFront, this, [this] { TimerStart(Types::MoveFront); });
    connect(button, &ShadingControllerButton::ButtonClickBack, this, [this] { TimerStart(Types::MoveBack); });
    connect(button, &ShadingControllerButton::ButtonClickLeft90, this,
        [this] { TimerStart(Types::RouteLeft90); });
    connect(button, &ShadingControllerButton::ButtonClickRight90, this,
        [this] { TimerStart(Types::RouteRight90); });
    connect(
        button, &ShadingControllerButton::ButtonClickMoveLeft, this, [this] { TimerStart(Types::MoveLeft); });
    connect(button, &ShadingControllerButton::ButtonClickMoveRight, this,
        [this] { TimerStart(Types::MoveRight); });
    connect(
        button, &ShadingControllerButton::ButtonClickAnalog, this, [this] { TimerStart(Types::MoveAnalog); });
    connect(
        button, &ShadingControllerButton::ButtonClickNews, this, &ShadingControllerDialog::ButtonClickNews);
    connect(button, &ShadingControllerButton::ButtonClickAnalogNews, this, [this](int direction) {
        // Ends a running motion first, or its next tick would turn the view away from the heading
        // being dragged.
        TimerStop();
        if (!shadingPanel)
            return;
        ShadingView view = shadingPanel->View();
        view.Direction = float(direction);
        shadingPanel->SetView(view);
    });
    connect(button, &ShadingControllerButton::ButtonUp, this, &ShadingControllerDialog::ButtonUp);

    connect(sliderElevation, &QSlider::valueChanged, this, &ShadingControllerDialog::SliderElevationChanged);
    connect(speedBar, &QSlider::valueChanged, this, &ShadingControllerDialog::SpeedBarChanged);
    connect(speedReset, &QToolButton::clicked, this, [this] {
        speedBar->setValue(0);
        RefocusHidden();
    });
    // The activated signal comes only from the user's choice, so filling the list or setting its
    // index in SetFloorHeight starts no flight.
    connect(
        comboFloor, QOverload<int>::of(&QComboBox::activated), this, &ShadingControllerDialog::ChooseFloor);
    connect(comboFloor->lineEdit(), &QLineEdit::editingFinished, this, &ShadingControllerDialog::AddHistory);
    // Listens to clicked, not toggled, so setChecked calls that copy the view's state do not write
    // it back.
    connect(checkHeightLock, &QCheckBox::clicked, this, [this](bool on) {
        if (shadingPanel)
            shadingPanel->SetIsHeightLock(on);
        RefocusHidden();
    });
    connect(buttonSweep, &QToolButton::clicked, this, &ShadingControllerDialog::SweepCheckChanged);
    connect(buttonMeasure, &QToolButton::clicked, this, &ShadingControllerDialog::MeasureCheckChanged);
    connect(capture, &QToolButton::clicked, this, &ShadingControllerDialog::ScreenClick);
    connect(print, &QToolButton::clicked, this, [this] {
        // Frees a mouse grab before the signal, so that whatever the receiver opens can get mouse
        // input.
        if (QWidget* grabber = QWidget::mouseGrabber())
            grabber->releaseMouse();
        emit PrintClick();
    });
}

// ---- state the window sets ----

void ShadingControllerDialog::SetShadingView()
{
    if (!shadingPanel)
        return;
    checkHeightLock->setChecked(shadingPanel->IsHeightLock());
    OnViewDirectionAngleChanged();
    OnViewElevationChanged();
}

void ShadingControllerDialog::SetFloorHeight()
{
    if (!shadingPanel)
        return;
    // Marks the refill as not coming from the user; ChooseFloor and the flight in AddHistory do
    // nothing while it is set.
    eventPositionZ = true;
    comboFloor->clear();
    // floorHeights runs parallel to the list entries: ChooseFloor uses the list index to find the
    // height, so both are cleared and filled together.
    floorHeights.clear();
    for (const ControllerFloor& floor : shadingPanel->Floors()) {
        comboFloor->addItem(floor.Name);
        floorHeights.push_back(floor.BaseHeight);
    }
    // The typed heights follow the floors, as in the window's combo.
    for (double height : heightHistory) {
        comboFloor->addItem(QString::number(height));
        floorHeights.push_back(height);
    }
    // An unknown name gives -1, which leaves no entry selected.
    const int current = comboFloor->findText(shadingPanel->FloorName());
    comboFloor->setCurrentIndex(current);
    lockBase = std::round(double(shadingPanel->View().Position.Z));
    if (shadingPanel->FloorName().isEmpty() && comboFloor->currentIndex() >= 0)
        shadingPanel->SetFloorName(comboFloor->currentText());
    eventPositionZ = false;
}

// Takes length and pitch as for speed 1 and shows them multiplied by the speed. With the bar at 2
// the speed is 3, so a length of 500 appears as 1500, and GetClickLength divides it back to 500.
void ShadingControllerDialog::SetValue(double speedBarValue, double length, double pitch)
{
    eventSpeed = true;
    {
        const QSignalBlocker block(speedBar);
        speedBar->setValue(int(std::lround(speedBarValue)));
    }
    // Called by hand because the bar's signal is blocked, and would not come anyway if the value
    // were unchanged. It must run before Speed() is read, since it stores the new speed in the
    // settings.
    SpeedBarChanged(speedBar->value());
    const double speed = Speed();
    boxClickLength->setValue(Round2(length * speed));
    boxHeightPitch->setValue(Round2(pitch * speed));
    boxSpeed = speed;
    eventSpeed = false;
}

double ShadingControllerDialog::GetSppedBarValue() const
{
    return speedBar->value();
}
double ShadingControllerDialog::GetClickLength() const
{
    return boxClickLength->value() / Speed();
}
double ShadingControllerDialog::GetHeightPitch() const
{
    return boxHeightPitch->value() / Speed();
}

void ShadingControllerDialog::SetHeightHistory(const std::vector<double>& heights)
{
    // The list itself is not touched; the heights show up when SetFloorHeight next fills it.
    heightHistory = heights;
}

void ShadingControllerDialog::OptionSettingsChanged()
{
    const Application::ShadingSettings& settings = Host::Current().ShadingSettings();
    boxClickLength->setValue(Round2(settings.ControllerClickLength() * Speed()));
    boxHeightPitch->setValue(Round2(settings.ControllerClickHeight()));
    boxSpeed = Speed();
}

bool ShadingControllerDialog::IsHeightLock() const
{
    return checkHeightLock->isChecked();
}

void ShadingControllerDialog::SetIsHeightLock(bool value)
{
    checkHeightLock->setChecked(value);
    // setChecked does not raise clicked, so the view has to be told here.
    if (shadingPanel)
        shadingPanel->SetIsHeightLock(value);
}

bool ShadingControllerDialog::SweepChecked() const
{
    return buttonSweep->isChecked();
}

void ShadingControllerDialog::SetSweepChecked(bool value)
{
    // Setting the state from code raises no clicked signal, so SweepCheckChanged does not run and
    // the window gets no echo of its own call.
    if (buttonSweep->isChecked() != value)
        buttonSweep->setChecked(value);
}

bool ShadingControllerDialog::MeasureChecked() const
{
    return buttonMeasure->isChecked();
}

void ShadingControllerDialog::SetMeasureChecked(bool value)
{
    if (buttonMeasure->isChecked() != value)
        buttonMeasure->setChecked(value);
}

bool ShadingControllerDialog::EnabledControls() const
{
    return lowerControls->isEnabled();
}
void ShadingControllerDialog::SetEnabledControls(bool value)
{
    // Covers only the lower block; the pad, the elevation controls and the height buttons stay
    // usable.
    lowerControls->setEnabled(value);
}

// ---- view events ----

void ShadingControllerDialog::OnViewElevationChanged()
{
    if (!shadingPanel)
        return;
    // setValue raises valueChanged. Without the guard the slider would write its whole degrees
    // back, turning an elevation of 87.4 into 87.
    eventElevation = true;
    sliderElevation->setValue(int(std::lround(shadingPanel->View().Elevation)));
    eventElevation = false;
}

void ShadingControllerDialog::OnViewPositionZChanged()
{
    // A flight to a floor or typed height must not overwrite the chosen text with the heights it
    // passes. The type stays set after the last step, so the text also survives until another
    // action or TimerStop.
    if (!shadingPanel || actionType == Types::HeightEditUp || actionType == Types::HeightEditDown)
        return;
    lockBase = std::round(double(shadingPanel->View().Position.Z));
    eventPositionZ = true;
    comboFloor->setEditText(QString::number(lockBase));
    eventPositionZ = false;
}

void ShadingControllerDialog::OnViewDirectionAngleChanged()
{
    if (!shadingPanel)
        return;
    eventDirection = true;
    button->SetDirectionAngle(int(std::lround(shadingPanel->View().Direction)));
    eventDirection = false;
}

void ShadingControllerDialog::OnPanelMouseClick()
{
    eventElevation = false;
    eventPositionZ = false;
    eventDirection = false;
    TimerStop();
}

// ---- motion ----

double ShadingControllerDialog::Speed() const
{
    return Host::IsInstalled() ? double(Host::Current().ShadingSettings().Speed()) : 1.0;
}

void ShadingControllerDialog::Trace(const char* what, double seconds) const
{
    if (!Host::IsInstalled() || !Host::Current().Message().IsDebug(Forms::Message::CGDebug))
        return;
    Host::Current().Message().Debug(Forms::Message::CGDebug,
        QStringLiteral("ShadingControllerDialog::%1 %2")
            .arg(QLatin1String(what))
            .arg(std::lround(seconds * 1000)));
}

void ShadingControllerDialog::ClearClickAmounts()
{
    moveLength = 0;
    moveAngle = 0;
    moveElevation = 0;
    moveHeight = 0;
}

void ShadingControllerDialog::TimerStart(ActionTypes type)
{
    // Pressing the same control again keeps what is left of the earlier click and lets its timer
    // run on, so quick clicks add up: a second click of 500 with 200 still to go leaves 700.
    // Another control discards the rest.
    if (type != actionType) {
        ClearClickAmounts();
        timerClick.stop();
    }
    actionType = type;
    lastTime = clock();
    // Stays true until the press turns into a hold or a click; ButtonUp reads it to tell the two
    // apart.
    actionStart = true;
    timerAction.start();
}

void ShadingControllerDialog::TimerStop()
{
    timerAction.stop();
    timerClick.stop();
    actionType = Types::None;
    actionStart = false;
    ClearClickAmounts();
}

void ShadingControllerDialog::ButtonUp()
{
    // The stick has no click form, and a cleared actionStart means that the hold has already moved
    // the view or that a fixed flight is running. In those cases only the hold timer ends, and
    // click steps go on.
    if (actionType == Types::None || actionType == Types::MoveAnalog || !actionStart) {
        timerAction.stop();
        return;
    }
    // Released within the half second: a click of fixed size, run by the click timer.
    if (IsMove(actionType))
        moveLength += boxClickLength->value();
    else if (IsTurn(actionType))
        moveAngle += Host::Current().ShadingSettings().ControllerClickAngle();
    else if (IsElevation(actionType))
        moveElevation += Host::Current().ShadingSettings().ControllerClickElevation();
    else if (IsHeight(actionType))
        moveHeight += boxHeightPitch->value();
    // The hold timer would otherwise start moving half a second after the click steps began.
    timerAction.stop();
    actionStart = false;
    lastTime = clock();
    timerClick.start();
}

// One tick of a held control. Time is measured rather than assumed to be 10 ms, so a late tick
// moves further and the pace stays the same.
void ShadingControllerDialog::TimerAction()
{
    double seconds = Seconds(lastTime);
    Trace("TimerAction", seconds);
    if (actionType == Types::MoveAnalog) {
        // The stick reacts at once, with no half-second wait.
        actionStart = false;
    } else if (actionStart) {
        // Only the time beyond the wait counts as motion: a tick 0.52 s after the press moves for
        // 0.02 s, so the start has no jump. Returning early leaves lastTime alone, which lets the
        // wait go on growing.
        seconds -= 0.5;
        if (seconds < 0)
            return;
    }
    // The hold takes over from the steps of an earlier click, so that the two timers do not both
    // move the view.
    timerClick.stop();
    actionStart = false;
    lastTime = clock();
    Apply(actionType, seconds, false);
}

void ShadingControllerDialog::ClickTimerAction()
{
    // Click steps run at three times the hold pace: a tick after 10 ms moves as far as 30 ms of
    // holding.
    const double seconds = 3 * Seconds(lastTime);
    Trace("ClickTimerAction", seconds / 3);
    lastTime = clock();
    Apply(actionType, seconds, true);
}

// Moves the camera for the given time at the speeds from the settings. A click step also takes its
// share from the remaining amount and ends the timer when that is used up, so a click covers its
// set distance whatever the tick lengths were. With 40 left and steps of 15 it moves 15, 15 and
// 10.
void ShadingControllerDialog::Apply(ActionTypes type, double seconds, bool clickStep)
{
    const Application::ShadingSettings& settings = Host::Current().ShadingSettings();
    double len = settings.ControllerSecLength() * seconds * Speed();
    double ang = settings.ControllerSecAngle() * seconds;
    double elev = settings.ControllerSecElevation() * seconds;

    if (clickStep) {
        double* remaining = nullptr;
        // Points at the local length, angle or elevation, so shortening the step also shortens the
        // move made below.
        double* step = nullptr;
        if (IsMove(type)) {
            remaining = &moveLength;
            step = &len;
        } else if (IsTurn(type)) {
            remaining = &moveAngle;
            step = &ang;
        } else if (IsHeight(type)) {
            remaining = &moveHeight;
            step = &len;
        } else if (IsElevation(type)) {
            remaining = &moveElevation;
            step = &elev;
        }
        // No amount belongs to the stick or to None, so a click timer left running for them is
        // ended here.
        if (!remaining) {
            timerClick.stop();
            return;
        }
        *step = std::min(*step, *remaining);
        *remaining -= *step;
        if (*remaining <= 0) {
            *remaining = 0;
            timerClick.stop();
        }
    }
    // Tested only after the amount has been reduced, so the click timer still runs out when there
    // is no view.
    if (!shadingPanel)
        return;

    ShadingView view = shadingPanel->View();
    const auto l = float(len);
    const auto a = float(ang);
    const auto e = float(elev);
    switch (type) {
    case Types::MoveFront:
        view.Walk(0, l, 0);
        break;
    case Types::MoveBack:
        view.Walk(0, -l, 0);
        break;
    case Types::MoveLeft:
        view.Walk(-l, 0, 0);
        break;
    case Types::MoveRight:
        view.Walk(l, 0, 0);
        break;
    case Types::RouteLeft90:
        view.Rotate(-a, 0);
        break;
    case Types::RouteRight90:
        view.Rotate(a, 0);
        break;
    case Types::MoveAnalog: {
        const QPointF stick = button->AnalogValue();
        // The stick's steps of 0.5, 1 or 2 units scale the hold speed. The walk comes before the
        // turn and so still follows the old heading.
        view.Walk(0, float(stick.y()) * l, 0);
        view.Rotate(float(stick.x()) * a, 0);
        break;
    }
    case Types::ElevationUp:
        view.Rotate(0, -e);
        break;
    case Types::ElevationDown:
        view.Rotate(0, e);
        break;
    case Types::HeightUp:
    case Types::HeightEditUp:
        view.Walk(0, 0, l);
        break;
    case Types::HeightDown:
    case Types::HeightEditDown:
        view.Walk(0, 0, -l);
        break;
    case Types::None:
        return;
    }
    // One assignment for the whole tick, so the stick's walk and turn reach the view together.
    shadingPanel->SetView(view);
}

// Runs a fixed amount without a press. The caller must stop the hold timer and set the amount for
// this type beforehand. Clearing actionStart keeps a later ButtonUp from adding a click on top.
void ShadingControllerDialog::StartClickSteps(ActionTypes type)
{
    actionType = type;
    actionStart = false;
    lastTime = clock();
    timerClick.start();
}

void ShadingControllerDialog::ButtonClickNews(double angle)
{
    timerAction.stop();
    timerClick.stop();
    if (!shadingPanel)
        return;
    // Brings the difference into -180..180 to turn the short way: from heading 10 to 315 gives
    // 305, which becomes -55, a left turn of 55. An exact half turn keeps its sign.
    double turn = angle - shadingPanel->View().Direction;
    while (turn > 180)
        turn -= 360;
    while (turn < -180)
        turn += 360;
    ClearClickAmounts();
    moveAngle = std::abs(turn);
    // The types named for 90 degrees serve for any angle here, as the amount decides how far the
    // turn goes.
    StartClickSteps(turn < 0 ? Types::RouteLeft90 : Types::RouteRight90);
}

void ShadingControllerDialog::ElevationReset()
{
    if (!shadingPanel)
        return;
    timerAction.stop();
    const double up = 90.0 - shadingPanel->View().Elevation;
    // Already level, so nothing is started.
    if (up == 0)
        return;
    ClearClickAmounts();
    moveElevation = std::abs(up);
    StartClickSteps(up > 0 ? Types::ElevationUp : Types::ElevationDown);
}

void ShadingControllerDialog::ChooseFloor(int index)
{
    // The bounds test covers a list entry that has no height beside it.
    if (eventPositionZ || !shadingPanel || index < 0 || index >= int(floorHeights.size()))
        return;
    timerAction.stop();
    shadingPanel->SetFloorName(comboFloor->itemText(index));
    MoveToHeight(floorHeights[size_t(index)]);
}

void ShadingControllerDialog::MoveToHeight(double height)
{
    // On a floor one looks about it, level, not down from where the fit left the eye.
    ShadingView level = shadingPanel->View();
    if (level.Elevation != 90) {
        level.Elevation = 90;
        shadingPanel->SetView(level);
    }
    // Taken once at the start, so the flight covers this difference and does not aim again if
    // something else moves the eye. A difference of 0 ends with the first tick.
    const double rise = height - shadingPanel->View().Position.Z;
    ClearClickAmounts();
    moveHeight = std::abs(rise);
    StartClickSteps(rise > 0 ? Types::HeightEditUp : Types::HeightEditDown);
    // Takes the focus out of the combo, so that further keys do not edit the height.
    RefocusHidden();
}

// ---- other controls ----

void ShadingControllerDialog::SpeedBarChanged(int value)
{
    // Maps the bar to a speed: 0 is 1, 9 is 10, -1 is 0.9 and -9 is 0.1. The outer rounding
    // removes binary noise from the tenths. No position gives 0, so dividing by the speed is
    // possible.
    const double speed = value >= 0 ? std::round(value + 1.0) : std::round((0.1 * value + 1.0) * 10.0) / 10.0;
    labelSpeed->setText(QStringLiteral("×") + QString::number(speed));
    if (!Host::IsInstalled())
        return;
    Application::ShadingSettings& settings = Host::Current().ShadingSettings();
    // Rescaled from the speed the box was shown for, whichever bar changed the speed since, so
    // changes of the two bars never compound.
    if (!eventSpeed && boxSpeed > 0)
        boxClickLength->setValue(Round2(boxClickLength->value() * speed / boxSpeed));
    boxSpeed = speed;
    settings.SetSpeed(float(speed));
    if (!eventSpeed)
        emit SpeedBarValueChanged(value);
}

void ShadingControllerDialog::SliderElevationChanged(int value)
{
    if (eventElevation || !shadingPanel)
        return;
    ShadingView view = shadingPanel->View();
    view.Elevation = float(value);
    shadingPanel->SetView(view);
    // Paints during the drag, so the picture keeps up with the slider.
    shadingPanel->UpdateNow();
}

// Takes the combo's text as a height if it is a number, with or without "mm": "2500 mm" becomes
// 2500. Text already in the list is left to ChooseFloor, even if it reads as a number.
void ShadingControllerDialog::AddHistory()
{
    bool ok = false;
    QString text = comboFloor->currentText().trimmed();
    if (text.endsWith(QStringLiteral("mm")))
        text.chop(2);
    const double height = text.trimmed().toDouble(&ok);
    if (!ok || comboFloor->findText(comboFloor->currentText()) >= 0)
        return; // a floor name, not a typed height
    // Removing the height before inserting it keeps each value once, with the latest at the front.
    std::erase(heightHistory, height);
    heightHistory.insert(heightHistory.begin(), height);
    // A typed height is gone to, as in the window's combo.
    if (!eventPositionZ && shadingPanel) {
        timerAction.stop();
        shadingPanel->SetFloorName(QString::number(height));
        MoveToHeight(height);
    }
}

void ShadingControllerDialog::RefocusHidden()
{
    focusButton->setFocus();
}

void ShadingControllerDialog::Deactivated()
{
    if (comboFloor->lineEdit()->hasFocus())
        AddHistory();
    // Has to come before TimerStop: a held press is released here, and its ButtonUp may start
    // click steps, which TimerStop then cancels.
    button->ResetRefresh();
    eventElevation = false;
    eventPositionZ = false;
    eventDirection = false;
    TimerStop();
}

void ShadingControllerDialog::changeEvent(QEvent* event)
{
    // Qt sends this event both when the window becomes active and when it stops being active; only
    // the second ends the motion.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        Deactivated();
    QWidget::changeEvent(event);
}

void ShadingControllerDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Moving the focus away finishes an edit in the combo or the boxes. Accepting the event
        // keeps the key from reaching the parent widget.
        RefocusHidden();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ShadingControllerDialog::closeEvent(QCloseEvent* event)
{
    // A closed pad gets no release event, so a running motion has to end here.
    TimerStop();
    if (Host::IsInstalled())
        SaveBounds();
    QWidget::closeEvent(event);
    emit Closed();
}

// ---- position ----

void ShadingControllerDialog::RestoreBounds(const QPoint& fallback)
{
    // Needs an installed host, unlike closeEvent, which checks for one before saving.
    const Application::Parameters& parameters = Host::Current().Parameters();
    QPoint place = fallback;
    // Both values must be present, or the fallback is used whole; a stored x is not mixed with a
    // fallback y.
    if (parameters.Contains(BoundsX) && parameters.Contains(BoundsY))
        place = QPoint(parameters.GetDots(BoundsX, 0, true), parameters.GetDots(BoundsY, 0, true));
    const QScreen* screen = QGuiApplication::screenAt(place);
    // A stored place can lie on a screen that is no longer connected.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // Before the first show the frame may not have its final size yet, so the size hint sets a
        // lower bound.
        const QSize size = frameGeometry().size().expandedTo(sizeHint());
        // right() is the last column inside the area, hence the + 1: in an area from 0 to 1919 a
        // window 300 wide goes no further than 1620. The inner max keeps the upper bound from
        // falling below the lower one, which std::clamp does not allow, when the window is wider
        // than the area.
        place.setX(
            std::clamp(place.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
        place.setY(
            std::clamp(place.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    }
    move(place);
}

void ShadingControllerDialog::SaveBounds() const
{
    Application::Parameters& parameters = Host::Current().Parameters();
    // pos() includes the window frame, as does move(), so a saved place comes back without
    // drifting by the title bar.
    parameters.SetDots(BoundsX, pos().x(), true);
    parameters.SetDots(BoundsY, pos().y(), true);
}

} // namespace Tarnic::Shading
