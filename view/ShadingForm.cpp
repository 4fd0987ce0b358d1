/*
 * Runs the top-level shading window: it builds the toolbar, side panes and view, and turns clicks,
 * pad signals and host calls into changes of parameters, host settings and the view. Initialize
 * must succeed before use; it makes the widgets, reads the saved parameters, then writes them into
 * the widgets. Panel setters change the parameters and let ArrangePanels lay out the panes and set
 * the buttons. Settings are changed in the host and copied into the document, while a floor change
 * runs as a timed move. Closing ends running modes, stores the parameters and detaches the pad.
 */
#include "ShadingForm.h"

#include "host/Commands.h"
#include "host/Cursors.h"
#include "host/Host.h"
#include "host/Images.h"
#include "host/ValueLists.h"
#include "measure/MeasureState.h"
#include "parts/panel/ShadingPartsPanel.h"
#include "view/ShadingDocument.h"
#include "view/ShadingPanel.h"
#include "view/controller/ShadingControllerDialog.h"
#include "view/controller/ShadingPanelControllerView.h"
#include "view/form/PropertyForm.h"
#include "view/form/SeparatePanelForm.h"
#include "view/form/ShadingFormHost.h"
#include "view/form/ShadingFormParts.h"
#include "view/form/SpeedBar.h"
#include "view/form/ToolBarOverflow.h"
#include "view/menus/AlphaDropDownForm.h"
#include "view/menus/ShadingPanelMenuView.h"
#include "view/panel/PanelDrawing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QSessionManager>
#include <QSlider>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <chrono>
#include <cmath>

namespace Tarnic::Shading {

namespace {

using AlphaModes = Application::ShadingSettings::AlphaModes;

// A disabled control's tooltip: what it does, then why it cannot now.
QString DisabledTip(const QString& what, const QString& why)
{
    return what + QLatin1Char('\n') + why;
}

QString NoPrintingReason()
{
    // A free function has no tr() of its own, so the window's translation context is spelled out;
    // under another context the text would not be found with the window's translations.
    return QCoreApplication::translate(
        "Tarnic::Shading::ShadingForm", "Printing is not available in this program.");
}

QString DockingDisabledTip()
{
    return DisabledTip(QCoreApplication::translate("Tarnic::Shading::ShadingForm", "パネルのドッキング"),
        QCoreApplication::translate("Tarnic::Shading::ShadingForm", "Show a side panel first."));
}

// Marks the floor combo's entries that are heights of the history, not floors.
constexpr int HeightHistoryRole = Qt::UserRole + 1;

int64_t steadyMs()
{
    using namespace std::chrono;
    // The steady clock does not run backwards, so a change of the system time cannot make a floor
    // move jump.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A toolbar picture from the host image store, or a drawn stand-in when it has none.
QIcon toolIcon(const QString& name, const QString& fallbackText)
{
    // An unknown name gives a null image here, and a known name whose picture is null is treated
    // alike: both fall through to the drawn icon.
    const QImage image = Tools::Images::Contains(name) ? Tools::Images::GetOther(name) : QImage();
    if (!image.isNull())
        return QIcon(QPixmap::fromImage(image));
    QPixmap pixmap(24, 24);
    // A new pixmap holds undefined pixels, so it is cleared before the box is drawn. The box of 22
    // by 22 starts at 1, which leaves one pixel free on each side of the 24.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(60, 60, 60));
    painter.setBrush(QColor(235, 240, 248));
    painter.drawRoundedRect(QRectF(1, 1, 22, 22), 4, 4);
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, fallbackText);
    return QIcon(pixmap);
}

QToolButton* toolButton(QWidget* parent, const QString& text, const QString& tip, bool checkable)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(tip);
    button->setCheckable(checkable);
    button->setAutoRaise(true);
    return button;
}

Application::ShadingSettings& hostSettings()
{
    // This is the host's own object and not a copy, so a setter called on the result changes the
    // host's settings at once.
    return Host::Current().ShadingSettings();
}

// The first row of the preset combo.
QString fitName()
{
    return QString::fromLatin1(ShadingForm::FitToCurrentDirection);
}

const Tools::ValueList* viewPresets()
{
    const Tools::ValueLists* lists = Host::Current().ValueLists();
    // Null when the host has no value lists. BuildToolBar then leaves the preset combo with its
    // fit row alone, and SelectPreset does a plain fit.
    return lists ? lists->Find(QStringLiteral("View")) : nullptr;
}

} // namespace

// Prepares only the host, the clock and the floor timer; the widgets are made by Initialize, which
// has to be called afterwards.
ShadingForm::ShadingForm(ShadingFormHost* formHost, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , host(formHost)
{
    // Without a host from the caller the window makes and owns one, so the rest of the class uses
    // the pointer without a null test. A host passed in is not owned and has to outlive the
    // window.
    if (!host) {
        ownHost = std::make_unique<ShadingFormHost>();
        host = ownHost.get();
    }
    setWindowTitle(host->ProductDescription() + QStringLiteral(" - CG"));
    floorTimer.setInterval(FloorMove::IntervalMs);
    // A null function installs steadyMs, so the clock can be called as soon as a floor move
    // starts.
    SetClock(nullptr);
    connect(&floorTimer, &QTimer::timeout, this, [this] { FloorMoveTick(clock()); });
    // closeEvent reads this flag to choose between refusing a close during a frame and repeating
    // it when the frame has ended. A plain QCoreApplication has no such signal, hence the cast.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { systemShuttingDown = true; });
}

ShadingForm::~ShadingForm()
{
    // The parts panel reaches the view through the window; it goes before either does.
    delete partsPanel;
    partsPanel = nullptr;
    floorTimer.stop();
    // The pad was given a pointer to controllerView, a member that dies with the window, so the
    // pad has to let go of it first.
    if (controllerDlg)
        controllerDlg->SetShadingPanel(nullptr);
    menuView.reset();
    // The panel is a child widget that Qt deletes only in the base class destructor, after the
    // members are gone. It is therefore cut off from the measuring state and the document here.
    // The pointer is null when Initialize failed.
    if (shadingPanel) {
        shadingPanel->SetShadingFormClosed(true);
        shadingPanel->SetMeasurement(nullptr);
        shadingPanel->SetShadingDocument(nullptr);
    }
}

bool ShadingForm::Initialize()
{
    // A null device makes the panel set one up by itself.
    return Initialize(nullptr);
}

// The order matters: the view must exist before the menu and controller views that refer to it,
// the toolbar before values are written into its widgets, and the parameters must be read before
// ArrangePanels uses them. Returns false when the view gets no device; the toolbar and the parts
// panel are then not made.
bool ShadingForm::Initialize(std::unique_ptr<IDevice> device)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Side panels: hidden containers filling the left pane (or the separate window).
    leftPane = new QStackedWidget;
    // The order fixes the page numbers of the stack: ArrangePanels selects 0 for movie, 1 for
    // scene and 3 for parts.
    const char* names[] = {"MoviePanel", "ScenePanel", "MarkupPanel", "PartsPanel"};
    for (int i = 0; i < 4; ++i) {
        sidePanels[i] = new QWidget;
        sidePanels[i]->setObjectName(QString::fromLatin1(names[i]));
        new QVBoxLayout(sidePanels[i]);
        leftPane->addWidget(sidePanels[i]);
    }

    shadingPanel = new Tarnic::Shading::ShadingPanel;
    const bool created
        = device ? shadingPanel->InitializeDevice(std::move(device)) : shadingPanel->InitializeDevice();
    // The pointer goes back to null, which is what the tests of shadingPanel in the other methods
    // look for after a failed start.
    if (!created) {
        delete shadingPanel;
        shadingPanel = nullptr;
        return false;
    }
    shadingPanel->SetWindow(this);
    shadingPanel->SetDrawing(host->Drawing());
    menuView = std::make_unique<ShadingPanelMenuView>(*shadingPanel, this, host->MenuDrawing());
    InitializeMarkup();
    controllerView = std::make_unique<ShadingPanelControllerView>(*shadingPanel);
    // The host is asked anew on each call, so the pad gets the floors as they are at that moment
    // and not a list kept from the start.
    controllerView->FloorList = [this] {
        std::vector<ControllerFloor> floors;
        for (const auto& floor : host->FloorHeights())
            floors.push_back({floor.Name, floor.BaseHeight});
        return floors;
    };
    // With the pad open the view's events are the pad's.
    connect(shadingPanel, &ShadingPanel::PanelMouseClick, this, [this] {
        if (controllerDlg)
            controllerDlg->OnPanelMouseClick();
    });
    connect(shadingPanel, &ShadingPanel::ViewElevationChanged, this, &ShadingForm::ChangeViewAngles);
    connect(shadingPanel, &ShadingPanel::ViewDirectionAngleChanged, this, &ShadingForm::ChangeViewAngles);
    connect(shadingPanel, &ShadingPanel::ViewPositionZChanged, this, &ShadingForm::ChangeEyeHeight);
    CreatePartsPanel();

    splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(leftPane);
    splitter->addWidget(shadingPanel);
    // Pane 1 is the view: it takes the extra width when the window grows, and the user cannot drag
    // it shut.
    splitter->setStretchFactor(1, 1);
    splitter->setCollapsible(1, false);

    BuildToolBar();
    InstallToolBarOverflow(toolBar);
    layout->addWidget(toolBar);
    layout->addWidget(splitter, 1);

    ReadParameters();
    partsPanel->AcquireParameters();
    // The normal bounds are set before the maximized state, so that leaving that state brings the
    // window back to them.
    setGeometry(parameters.Bounds);
    restoreMaximized = parameters.Maximized;
    if (parameters.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    ArrangePanels();

    // From here the saved values go into the toolbar, whose signals are already connected. A saved
    // pin, for instance, runs SetIsPin through the button's toggled signal.
    checkBoxHeightLock->setChecked(ShadingPanel::IsHeightLock());
    // The slider takes whole steps, so a stored 2.6 would become 3. ApplySpeed is called as well
    // because setValue emits nothing when the slider already stands at that value.
    trackBarSpeed->setValue(int(std::lround(parameters.BarValue)));
    ApplySpeed();
    UpdateAlphaButton();
    buttonPin->setChecked(parameters.IsPin);
    SetHeightHistory(parameters.HeightHistory);
    shadingPanel->setCursor(Tools::Cursors::Contains(QStringLiteral("ShadingNormal"))
            ? Tools::Cursors::Get(QStringLiteral("ShadingNormal"))
            : QCursor(Qt::ArrowCursor));
    // The pad comes late because OpenController reads the slider, the height history and the
    // controller view, which have to be ready by now.
    if (parameters.CtrlOpen)
        OpenController();
    CreateMoviePanel();
    return true;
}

// Creates the widgets and connects them, but leaves the saved values to Initialize. The order of
// the addWidget calls is the order on screen, and it also decides what a narrow window hides
// first.
void ShadingForm::BuildToolBar()
{
    toolBar = new QToolBar(this);
    toolBar->setStyleSheet(QStringLiteral("QToolBar { background: white; border: 1px solid #c8c8c8; }"));
    toolBar->setIconSize(QSize(24, 24));

    // panels
    buttonDocking_s = toolButton(toolBar, tr("ドック"), tr("パネルのドッキング"), true);
    buttonDocking_s->setObjectName(QStringLiteral("buttonDocking_s"));
    buttonParts = toolButton(toolBar, tr("部材"), tr("部材一覧"), true);
    buttonParts->setObjectName(QStringLiteral("buttonParts"));
    buttonScene = toolButton(toolBar, tr("シーン"), tr("シーン"), true);
    auto* buttonOption = toolButton(toolBar, tr("設定"), tr("オプション"), false);
    auto* buttonLayer = toolButton(toolBar, tr("レイヤー"), tr("レイヤー設定"), false);
    buttonMovie = toolButton(toolBar, tr("ムービー"), tr("ムービー"), true);
    for (QToolButton* b : {buttonDocking_s, buttonParts, buttonScene, buttonOption, buttonLayer, buttonMovie})
        toolBar->addWidget(b);
    connect(buttonDocking_s, &QToolButton::toggled, this, [this](bool on) { SetIsDocking(on); });
    connect(buttonParts, &QToolButton::toggled, this, [this](bool on) { SetShowPartsPanel(on); });
    connect(buttonScene, &QToolButton::toggled, this, [this](bool on) { SetShowScenePanel(on); });
    connect(buttonMovie, &QToolButton::toggled, this, [this](bool on) { SetShowMoviePanel(on); });
    connect(buttonOption, &QToolButton::clicked, this, [this] {
        // Ctrl opens the light settings only while the host's debug switch for CG is on; in the
        // other cases the button opens the options.
        const bool light = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier)
            && Host::Current().Message().IsDebug(QString::fromUtf8(Forms::Message::CGDebug));
        light ? host->ShowLightSetting() : host->ShowOptions();
    });
    connect(buttonLayer, &QToolButton::clicked, this, &ShadingForm::ShowLayerSetting);
    toolBar->addSeparator();

    // display
    buttonAlpha = toolButton(toolBar, QString(), tr("透過モード"), false);
    buttonAlpha->setObjectName(QStringLiteral("buttonAlpha"));
    buttonAlpha->setPopupMode(QToolButton::MenuButtonPopup);
    // The arrow opens the transparency drop-down under the picture.
    auto* alphaMenu = new QMenu(buttonAlpha);
    buttonAlpha->setMenu(alphaMenu);
    connect(alphaMenu, &QMenu::aboutToShow, this, [this, alphaMenu] {
        // The menu stays empty and exists to give the button its arrow and this signal. It is
        // still about to open here, so its closing is queued for the next turn of the event loop,
        // and the form below appears in its place.
        QTimer::singleShot(0, alphaMenu, &QMenu::close);
        ShowAlphaDropDown();
    });
    connect(buttonAlpha, &QToolButton::clicked, this, &ShadingForm::CycleAlphaMode);
    buttonPin = toolButton(toolBar, QString(), tr("ピン留め"), true);
    buttonPin->setIcon(toolIcon(QStringLiteral("CG\\form-pin-1"), QStringLiteral("Pin")));
    connect(buttonPin, &QToolButton::toggled, this, [this](bool on) { SetIsPin(on); });
    if (!host->MainWindow()) {
        buttonPin->setEnabled(false);
        buttonPin->setToolTip(
            DisabledTip(tr("ピン留め"), tr("There is no main window to pin this window to.")));
    }
    toolBar->addWidget(buttonAlpha);
    toolBar->addWidget(buttonPin);
    toolBar->addSeparator();

    // presets
    auto* buttonPrevious = toolButton(toolBar, QStringLiteral("◀"), tr("前の視点"), false);
    comboBoxPreset = new QComboBox(toolBar);
    comboBoxPreset->setObjectName(QStringLiteral("comboBoxPreset"));
    comboBoxPreset->setMaximumWidth(170);
    comboBoxPreset->addItem(fitName());
    // The names follow the fit row, so row 0 is the fit. PresetPrevious and PresetNext count on
    // this order.
    if (const Tools::ValueList* presets = viewPresets())
        comboBoxPreset->addItems(presets->Names());
    auto* buttonNext = toolButton(toolBar, QStringLiteral("▶"), tr("次の視点"), false);
    auto* buttonFit = toolButton(toolBar, tr("フィット"), tr("フィット"), false);
    toolBar->addWidget(buttonPrevious);
    toolBar->addWidget(comboBoxPreset);
    toolBar->addWidget(buttonNext);
    toolBar->addWidget(buttonFit);
    // This signal comes from choices made by the user and not from setCurrentIndex, so
    // SelectPreset can set the row itself without being called a second time.
    connect(comboBoxPreset, &QComboBox::activated, this,
        [this](int) { SelectPreset(comboBoxPreset->currentText()); });
    connect(buttonPrevious, &QToolButton::clicked, this, &ShadingForm::PresetPrevious);
    connect(buttonNext, &QToolButton::clicked, this, &ShadingForm::PresetNext);
    // Applying the current name again brings the view back to the preset's angles after the user
    // has orbited away from them.
    connect(buttonFit, &QToolButton::clicked, this, [this] { SelectPreset(PresetName()); });
    toolBar->addSeparator();

    // controls
    // Each control is its own toolbar item, so a narrow window hides only the last ones.
    QWidget* panelCtrl = toolBar;
    auto* buttonPrint = toolButton(panelCtrl, tr("印刷"), tr("印刷"), false);
    buttonPrint->setEnabled(false); // printing comes with its own window
    buttonPrint->setToolTip(DisabledTip(tr("印刷"), NoPrintingReason()));
    buttonMeasure = toolButton(panelCtrl, tr("計測"), tr("計測"), true);
    buttonMeasure->setObjectName(QStringLiteral("buttonMeasure"));
    labelSpeed = new QLabel(panelCtrl);
    labelSpeed->setObjectName(QStringLiteral("labelSpeed"));
    labelSpeed->setMinimumWidth(36);
    trackBarSpeed = new QSlider(Qt::Horizontal, panelCtrl);
    trackBarSpeed->setObjectName(QStringLiteral("trackBarSpeed"));
    trackBarSpeed->setRange(SpeedBar::Minimum, SpeedBar::Maximum);
    trackBarSpeed->setFixedWidth(80);
    trackBarSpeed->setToolTip(tr("速度"));
    auto* buttonSpeedReset = toolButton(panelCtrl, QStringLiteral("↺"), tr("速度を戻す"), false);
    auto* buttonCapture = toolButton(panelCtrl, tr("キャプチャ"), tr("キャプチャ"), false);
    comboBoxFloorHeight = new QComboBox(panelCtrl);
    comboBoxFloorHeight->setObjectName(QStringLiteral("comboBoxFloorHeight"));
    comboBoxFloorHeight->setEditable(true);
    comboBoxFloorHeight->setToolTip(tr("高さ"));
    // Wide enough for real storey names; the list opens as wide as its longest name.
    comboBoxFloorHeight->setMinimumContentsLength(14);
    comboBoxFloorHeight->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    comboBoxFloorHeight->view()->setTextElideMode(Qt::ElideNone);
    comboBoxFloorHeight->setStyleSheet(QStringLiteral("QComboBox QAbstractItemView { min-width: 16em; }"));
    checkBoxHeightLock = new QCheckBox(tr("高さを固定する"), panelCtrl);
    auto* labelHeight = new QLabel(tr("高さ"), panelCtrl);
    auto* buttonController = toolButton(panelCtrl, tr("パッド"), tr("コントローラを開く"), false);
    connect(buttonController, &QToolButton::clicked, this, &ShadingForm::OpenController);
    for (QWidget* w : std::initializer_list<QWidget*>{buttonPrint, buttonMeasure, labelSpeed, trackBarSpeed,
             buttonSpeedReset, buttonCapture, labelHeight, comboBoxFloorHeight, checkBoxHeightLock,
             buttonController})
        toolBar->addWidget(w);
    connect(buttonMeasure, &QToolButton::toggled, this, [this](bool on) { SetMeasureMode(on); });
    connect(trackBarSpeed, &QSlider::valueChanged, this, [this](int) { ApplySpeed(); });
    connect(buttonSpeedReset, &QToolButton::clicked, this, [this] { SetSpeedBarValue(0); });
    connect(buttonCapture, &QToolButton::clicked, this, &ShadingForm::Capture);
    connect(
        checkBoxHeightLock, &QCheckBox::toggled, this, [](bool on) { ShadingPanel::SetIsHeightLock(on); });
    // A history row is recognised by its role and not by its text. It moves the eye and leaves the
    // document's floor name alone, while a floor row goes through SelectFloor, which stores the
    // name.
    connect(comboBoxFloorHeight, &QComboBox::activated, this, [this](int index) {
        if (eventPositionZ)
            return;
        if (comboBoxFloorHeight->itemData(index, HeightHistoryRole).toBool())
            MoveToHeight(comboBoxFloorHeight->itemData(index).toDouble());
        else
            SelectFloor(comboBoxFloorHeight->itemText(index));
    });
    // Leaving the combo after typing a height keeps it in the history.
    connect(comboBoxFloorHeight->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        // Text that is not a number, such as the name of a floor, ends here without any effect.
        // The same holds while SetFloorHeight is refilling the combo.
        const double height = comboBoxFloorHeight->currentText().toDouble(&ok);
        if (!ok || eventPositionZ)
            return;
        auto& history = parameters.HeightHistory;
        // The comparison is exact, so entering 1500 twice keeps one entry. Past the limit the
        // oldest entry goes, and one removal is enough because one was added. With a limit of 3,
        // {0, 1000, 2000} plus 1500 becomes {1000, 2000, 1500}.
        if (std::find(history.begin(), history.end(), height) == history.end()) {
            history.push_back(height);
            if (int(history.size()) > ShadingFormParameters::MaxHeightHistory)
                history.erase(history.begin());
            SetHeightHistory(history);
        }
        MoveToHeight(height);
    });
    // Names that do not change with the language, for input recordings and tests.
    const std::pair<QWidget*, const char*> names[] = {{buttonParts, "buttonParts"},
        {buttonScene, "buttonScene"}, {buttonOption, "buttonOption"}, {buttonLayer, "buttonLayer"},
        {buttonMovie, "buttonMovie"}, {buttonPin, "buttonPin"}, {buttonPrevious, "buttonPrevious"},
        {buttonNext, "buttonNext"}, {buttonFit, "buttonFit"}, {buttonPrint, "buttonPrint"},
        {buttonSpeedReset, "buttonSpeedReset"}, {buttonCapture, "buttonCapture"},
        {checkBoxHeightLock, "checkBoxHeightLock"}, {buttonController, "buttonController"}};
    // The loop also covers the buttons held only in local variables, which can be reached later by
    // these names alone.
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));
}

// ---- parameters and layout ----

void ShadingForm::ReadParameters()
{
    parameters = ShadingFormParameters::Read(Host::Current().Parameters());
    // Kept inside the working area.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        QRect& b = parameters.Bounds;
        // The size is cut down first, because clamp needs a lower bound that is not above the
        // upper one. QRect's right() is left plus width minus 1, hence the + 1: in an area from 0
        // to 1919 a width of 1100 allows x up to 1919 - 1100 + 1 = 820, which puts the right edge
        // on 1919.
        b.setWidth(std::min(b.width(), area.width()));
        b.setHeight(std::min(b.height(), area.height()));
        b.moveLeft(std::clamp(b.x(), area.left(), area.right() - b.width() + 1));
        b.moveTop(std::clamp(b.y(), area.top(), area.bottom() - b.height() + 1));
    }
}

void ShadingForm::StoreParameters()
{
    const bool maximized = isMaximized();
    parameters.Maximized = maximized;
    // While the window is maximized geometry() covers the screen, so the normal bounds are stored
    // instead, for the day the window is restored.
    parameters.Bounds = maximized ? normalGeometry() : geometry();
    SavePanelSize();
    parameters.BarValue = trackBarSpeed->value();
    parameters.Write(Host::Current().Parameters());
    // From now on the pad's Closed handler leaves CtrlOpen as it is, so a pad that closes together
    // with the window is opened again next time.
    parametersStored = true;
}

// Movie goes before scene, and scene before parts. With no panel shown the result is Parts with
// any set to false, so callers have to test any before they treat the kind as visible.
SidePanelKind ShadingForm::ShownKind(bool& any) const
{
    any = true;
    if (parameters.ShowMoviePanel)
        return SidePanelKind::Movie;
    if (parameters.ShowScenePanel)
        return SidePanelKind::Scene;
    any = parameters.ShowPartsPanel;
    return SidePanelKind::Parts;
}

// Files the current size under the kind shown now. It has to run before a show flag or IsDocking
// changes; afterwards the old panel's width would be stored for the new one.
void ShadingForm::SavePanelSize()
{
    bool any = false;
    const SidePanelKind kind = ShownKind(any);
    if (!any)
        return;
    if (parameters.IsDocking) {
        // A hidden or zero-width pane says nothing about the width the user chose, so the stored
        // value is kept.
        if (!leftPane->isHidden() && leftPane->width() > 0)
            parameters.SetDistance(kind, leftPane->width());
    } else if (separatePanelForm && separatePanelForm->isVisible()) {
        // The size is kept per kind, but the three kinds share one window position.
        parameters.SeparateSizes[kind] = separatePanelForm->size();
        parameters.SeparateLocation = separatePanelForm->pos();
    }
}

// Applies the parameters to the buttons, the pane and the separate window. Callers change the
// flags first and then call this; it works out the whole layout each time and does not need to
// know what changed.
void ShadingForm::ArrangePanels()
{
    bool any = false;
    const SidePanelKind kind = ShownKind(any);
    // Page 2, the markup page, is not chosen here. With no panel shown the parts page becomes
    // current, as ShownKind returns Parts in that case.
    const int index = kind == SidePanelKind::Movie ? 0 : kind == SidePanelKind::Scene ? 1 : 3;
    leftPane->setCurrentIndex(index);
    buttonDocking_s->setEnabled(any);
    buttonDocking_s->setToolTip(any ? tr("パネルのドッキング") : DockingDisabledTip());
    {
        // The toggled signals of these buttons run the setters, and those lead back here, so the
        // signals are held while the buttons are made to match the parameters.
        const QSignalBlocker blockers[] = {QSignalBlocker(buttonDocking_s), QSignalBlocker(buttonMovie),
            QSignalBlocker(buttonScene), QSignalBlocker(buttonParts)};
        buttonDocking_s->setChecked(parameters.IsDocking);
        buttonMovie->setChecked(parameters.ShowMoviePanel);
        buttonScene->setChecked(parameters.ShowScenePanel);
        buttonParts->setChecked(parameters.ShowPartsPanel);
    }
    // Painting is off while the pane changes its parent and the splitter its sizes, so that no
    // half-finished layout appears.
    setUpdatesEnabled(false);
    if (parameters.IsDocking) {
        if (separatePanelForm)
            separatePanelForm->hide();
        // Inserting gives the pane back to the splitter when it comes from the separate window.
        // Index 0 keeps it to the left of the view.
        if (leftPane->parent() != splitter)
            splitter->insertWidget(0, leftPane);
        leftPane->setVisible(any);
        if (any) {
            const int distance = parameters.Distance(kind);
            // A window 1100 wide with a distance of 250 is split into 250 and 850. If the distance
            // reaches the window's width, the view still asks for 1 and not for zero or a negative
            // size.
            splitter->setSizes({distance, std::max(1, width() - distance)});
        }
    } else {
        // The separate window is made when first needed and then kept and hidden. Without a stored
        // location it starts at this window's own position.
        if (!separatePanelForm) {
            separatePanelForm
                = new ShadingSeparatePanelForm(this, host->ProductDescription() + QStringLiteral(" - CG"));
            separatePanelForm->ClosedByUser = [this] { SeparatePanelFormClosedByUser(); };
            separatePanelForm->move(parameters.SeparateLocation.value_or(pos()));
        }
        if (leftPane->parent() != separatePanelForm)
            separatePanelForm->SetContent(leftPane);
        // The docked branch hides the pane when no panel is shown, and that state would stay with
        // it after the move to the other window.
        leftPane->setVisible(true);
        if (any) {
            separatePanelForm->resize(parameters.SeparateSize(kind, splitter->height()));
            // Before this window is shown the separate one is only sized; showEvent calls this
            // method again and opens it then.
            if (isVisible())
                separatePanelForm->show();
        } else {
            separatePanelForm->hide();
        }
    }
    if (markupScene)
        ShowMarkupChrome(true);
    setUpdatesEnabled(true);
}

void ShadingForm::SetShowPanel(SidePanelKind kind, bool value)
{
    // This refers to the flag inside the parameters. Clearing all three below clears it too, so
    // the new value is written after that.
    bool& flag = kind == SidePanelKind::Movie ? parameters.ShowMoviePanel
        : kind == SidePanelKind::Scene        ? parameters.ShowScenePanel
                                              : parameters.ShowPartsPanel;
    if (flag == value)
        return;
    SavePanelSize();
    // Asked before the layout changes. If the panel being hidden holds the focus, the view
    // receives it, so that keys do not go to a hidden widget.
    const bool panelHadFocus = leftPane->isAncestorOf(QApplication::focusWidget());
    if (value) {
        // The three toggles exclude one another.
        parameters.ShowMoviePanel = parameters.ShowScenePanel = parameters.ShowPartsPanel = false;
    } else if (panelHadFocus) {
        shadingPanel->setFocus();
    }
    flag = value;
    // Showing the list asks the host to update the outline; switching it off drops the targets the
    // view holds for it.
    if (kind == SidePanelKind::Parts) {
        if (value)
            Host::Current().MainForm().OnCommand(QStringLiteral("Doc.ShadingPartsOutlineUpdate"));
        else
            shadingPanel->ClearPartsOutlineTargets();
    }
    ArrangePanels();
}

void ShadingForm::SetIsDocking(bool value)
{
    if (parameters.IsDocking == value)
        return;
    SavePanelSize();
    parameters.IsDocking = value;
    ArrangePanels();
}

// Closing the separate window counts as switching its panel off. IsDocking stays as it was, so the
// next panel shown opens in a separate window again.
void ShadingForm::SeparatePanelFormClosedByUser()
{
    SavePanelSize();
    parameters.ShowMoviePanel = parameters.ShowScenePanel = parameters.ShowPartsPanel = false;
    ArrangePanels();
    buttonDocking_s->setEnabled(false);
    buttonDocking_s->setToolTip(DockingDisabledTip());
}

QWidget* ShadingForm::SeparatePanelForm() const
{
    return separatePanelForm;
}

void ShadingForm::ResetFormPosition()
{
    setWindowState(Qt::WindowNoState);
    setGeometry(0, 0, 1100, 800);
    // Called while IsDocking still has its old value, so the size of an open separate window is
    // filed as such before docking is forced.
    SavePanelSize();
    parameters.IsDocking = true;
    ArrangePanels();
}

void ShadingForm::SetIsPin(bool value)
{
    // The choice is recorded before the test for an owner, so it is stored with the other
    // parameters even when there is no main window to apply it to.
    parameters.IsPin = value;
    QWidget* owner = host->MainWindow();
    if (!owner || owner == this)
        return;
    // Owned by the host main window it leaves the task bar; the window is shown again so the
    // change takes effect.
    const bool visible = isVisible();
    const QRect bounds = geometry();
    // setParent hides the widget and may move it, which is why the visibility and the bounds were
    // read before and are restored after.
    setParent(value ? owner : nullptr, Qt::Window | (value ? Qt::Tool : Qt::WindowFlags()));
    setGeometry(bounds);
    if (visible)
        show();
}

// ---- document ----

void ShadingForm::SetShadingDocument(Tarnic::Shading::ShadingDocument* document)
{
    if (!shadingPanel)
        return;
    // The modes end while the old document is still attached: ConfirmMoveEntity confirms the
    // pending move, and SetMeasureMode(false) resets the measuring state it reaches through
    // shadingDocument.
    ConfirmMoveEntity();
    if (shadingDocument && measureMode)
        SetMeasureMode(false);
    shadingPanel->SetCelestialSphereInfo(nullptr);
    // The measuring state belongs to the old document, so the view lets go of it before the
    // document is exchanged.
    shadingPanel->SetMeasurement(nullptr);
    if (shadingDocument)
        partsPanel->UpdateExpand();
    shadingDocument = document;
    UpdatePartsOutline();
    // The document owns the measuring state, so the renderer draws what the panel measures.
    shadingPanel->SetMeasurement(document ? &document->Measure() : nullptr);
    shadingPanel->SetShadingDocument(document);
    InitializeMovieFrame();
    // Without a document the panel flags are left alone, so the next document gets the same panels
    // back through ArrangePanels at the end.
    if (!document) {
        if (propertyForm)
            propertyForm->SetProperties({});
        if (separatePanelForm)
            separatePanelForm->hide();
        return;
    }
    if (parameters.ShowPartsPanel)
        if (ShadingPanelDrawing* drawing = host->Drawing())
            drawing->OnCommand(QStringLiteral("Doc.ShadingPartsOutlineUpdate"));
    // The new document receives its copy of the host's options here. SetFloorHeight follows and
    // gives it the first floor's name if it has none yet.
    OptionSettingsChanged();
    SetFloorHeight();
    ArrangePanels();
}

bool ShadingForm::IsRendering() const
{
    return shadingPanel && shadingPanel->IsRendering();
}

bool ShadingForm::WorkingAction() const
{
    return shadingPanel && shadingPanel->WorkingAction();
}

bool ShadingForm::IsActive() const
{
    // The separate panel window counts as part of this one, so working in it keeps the form
    // active.
    return isActiveWindow() || (separatePanelForm && separatePanelForm->isActiveWindow());
}

void ShadingForm::UpdateState()
{
    // If this changes the button, its signal calls SetMeasureMode with the value already held,
    // which returns early.
    buttonMeasure->setChecked(measureMode);
    UpdateAlphaButton();
}

// ---- view ----

void ShadingForm::RefreshAndRedraw(bool notInterrupt)
{
    if (shadingPanel)
        shadingPanel->RefreshAndRedraw(notInterrupt);
}

void ShadingForm::InvalidateAndRedraw(bool notInterrupt)
{
    if (shadingPanel)
        shadingPanel->InvalidateAndRedraw(notInterrupt);
}

bool ShadingForm::ShadingFit()
{
    return shadingPanel && ShadingFit(shadingPanel->View());
}

bool ShadingForm::ShadingFit(const ShadingView& view)
{
    return shadingPanel && shadingPanel->ShadingFit(view);
}

bool ShadingForm::ShadingFit(
    float hostDirection, float hostElevation, float planRotation, const Math::PointF& point)
{
    ShadingView view;
    view.Distance = 0;
    // The host counts directions the opposite way, so 45 becomes -45. When both angles are 0 the
    // plan's rotation is used in place of the direction, and without the change of sign.
    view.Direction = -hostDirection;
    view.Elevation = hostElevation;
    if (hostDirection == 0 && hostElevation == 0)
        view.Direction = planRotation;
    if (!ShadingFit(view))
        return false;
    // Moved within the view plane so that the point lies straight ahead.
    ShadingView fitted = shadingPanel->View();
    const Math::PointF forward = fitted.ViewVector();
    const Math::PointF toPoint = point - fitted.Position;
    // Removes the part of toPoint that lies along the line of sight and moves the eye by the rest.
    // With forward (0, 0, 1) and toPoint (3, 4, 10) the eye moves by (3, 4, 0) and the point is
    // then 10 straight ahead. This relies on forward having length 1.
    fitted.Position = fitted.Position + (toPoint - forward * toPoint.Dot(forward));
    // The point ahead is the pivot of orbiting.
    const float depth = toPoint.Dot(forward);
    // The sideways move leaves the depth as it was, so it can serve as the distance. A point
    // beside or behind the eye keeps the distance found by the fit.
    if (depth > 0)
        fitted.Distance = depth;
    shadingPanel->SetView(fitted);
    return true;
}

// To be called after a change of the host's settings. The document does not see later changes by
// itself, which is why CycleAlphaMode and ApplySpeed hand over a new copy as well.
void ShadingForm::OptionSettingsChanged()
{
    // The document draws with a copy of the host's options.
    if (shadingDocument && Host::IsInstalled())
        shadingDocument->SetSettings(std::make_shared<Tools::ShadingSettings>(hostSettings()));
    RefreshAndRedraw();
}

void ShadingForm::UpdateAlphaButton()
{
    if (!buttonAlpha)
        return;
    const AlphaModes mode = hostSettings().AlphaMode();
    const QString name = mode == AlphaModes::Hide ? QStringLiteral("CG\\Alpha1")
        : mode == AlphaModes::Alpha               ? QStringLiteral("CG\\Alpha2")
                                                  : QStringLiteral("CG\\Alpha3");
    const QString text = mode == AlphaModes::Hide ? tr("非表示")
        : mode == AlphaModes::Alpha               ? tr("透過")
                                                  : tr("不透過");
    // When the host has no such image, the first two characters of the mode's name are drawn as
    // the icon.
    buttonAlpha->setIcon(toolIcon(name, text.left(2)));
    buttonAlpha->setText(text);
    buttonAlpha->setProperty("imageName", name);
}

void ShadingForm::CycleAlphaMode()
{
    // The clicks go round from Hide to Solid to Alpha and back to Hide, so three of them return to
    // the starting mode.
    const AlphaModes mode = hostSettings().AlphaMode();
    const AlphaModes next = mode == AlphaModes::Hide ? AlphaModes::Solid
        : mode == AlphaModes::Solid                  ? AlphaModes::Alpha
                                                     : AlphaModes::Hide;
    hostSettings().SetAlphaMode(next);
    UpdateAlphaButton();
    if (shadingDocument)
        shadingDocument->SetSettings(std::make_shared<Tools::ShadingSettings>(hostSettings()));
    RefreshAndRedraw(true);
}

int ShadingForm::SpeedBarValue() const
{
    return trackBarSpeed->value();
}

void ShadingForm::SetSpeedBarValue(int value)
{
    // setValue emits nothing when the value is unchanged, so ApplySpeed is called directly too.
    // After a real change it runs twice, with the same result.
    trackBarSpeed->setValue(value);
    ApplySpeed();
}

QString ShadingForm::SpeedLabelText() const
{
    return labelSpeed->text();
}

// Derives the speed from the slider and passes it to the label, the parameters, the host, the
// document and the pad. The pad's bar reports its change back, but its handler acts only on a
// value that differs from the slider's, so the two bars settle after one round.
void ShadingForm::ApplySpeed()
{
    const double speed = SpeedBar::Speed(trackBarSpeed->value());
    labelSpeed->setText(SpeedBar::Label(speed));
    parameters.BarValue = trackBarSpeed->value();
    hostSettings().SetSpeed(float(speed));
    if (shadingDocument)
        shadingDocument->SetSettings(std::make_shared<Tools::ShadingSettings>(hostSettings()));
    // One speed: the pad's bar follows (and rescales its click length from the speed it showed).
    if (controllerDlg && controllerDlg->SpeedBar()->value() != trackBarSpeed->value())
        controllerDlg->SpeedBar()->setValue(trackBarSpeed->value());
}

// ---- presets ----

QString ShadingForm::PresetName() const
{
    return comboBoxPreset->currentText();
}

void ShadingForm::SelectPreset(const QString& name)
{
    // A name that is not in the combo leaves the row as it is; the presets are still searched for
    // it below.
    const int index = comboBoxPreset->findText(name);
    if (index >= 0)
        comboBoxPreset->setCurrentIndex(index);
    if (!shadingPanel)
        return;
    double direction = 0, elevation = 0;
    const Tools::ValueList* presets = viewPresets();
    // The fit row, a missing preset list and a name without a pair of numbers are treated alike:
    // the view is fitted at its present angles.
    if (name == fitName() || !presets || !presets->TryGetNumberPair(name, direction, elevation)) {
        ShadingFit();
        return;
    }
    ShadingView view = shadingPanel->View();
    // The sign is changed as for the host's directions in ShadingFit, so a preset of 45 gives a
    // view direction of -45.
    view.Direction = float(-direction);
    view.Elevation = float(elevation);
    ShadingFit(view);
}

void ShadingForm::PresetPrevious()
{
    const int count = comboBoxPreset->count();
    if (count <= 1)
        return;
    // The fit row steps back to the last name.
    const int index = comboBoxPreset->currentIndex();
    // With 5 rows the steps from row 2 are 1, 0, 4 and 3, so going back wraps round through the
    // fit row.
    SelectPreset(comboBoxPreset->itemText(index <= 0 ? count - 1 : index - 1));
}

void ShadingForm::PresetNext()
{
    // With 5 rows, row 3 leads to 4, and 4 stays at 4. No selection, index -1, leads to row 0, the
    // fit.
    const int index = comboBoxPreset->currentIndex();
    // At the end of the list the name stays and the view is fitted again.
    SelectPreset(comboBoxPreset->itemText(std::min(index + 1, comboBoxPreset->count() - 1)));
}

// ---- floors ----

void ShadingForm::SetHeightHistory(const std::vector<double>& heights)
{
    // The history is never left empty: an empty list becomes the single height 0. The expression
    // builds a new vector in both cases, so passing parameters.HeightHistory itself, as Initialize
    // does, works.
    parameters.HeightHistory = heights.empty() ? std::vector<double>{0.0} : heights;
    if (controllerDlg)
        controllerDlg->SetHeightHistory(parameters.HeightHistory);
    SetFloorHeight();
}

void ShadingForm::SetFloorHeight()
{
    if (!comboBoxFloorHeight)
        return;
    // While this is set the combo's handlers return at once, so that refilling the list is not
    // taken for a choice and starts no floor move.
    eventPositionZ = true;
    comboBoxFloorHeight->clear();
    const auto floors = host->FloorHeights();
    for (const auto& floor : floors)
        comboBoxFloorHeight->addItem(floor.Name, floor.BaseHeight);
    for (double height : parameters.HeightHistory) {
        // The height is stored as the row's data, and the extra role tells the row from a floor,
        // whose data is a height as well.
        comboBoxFloorHeight->addItem(QString::number(height), height);
        comboBoxFloorHeight->setItemData(comboBoxFloorHeight->count() - 1, true, HeightHistoryRole);
    }
    if (shadingDocument) {
        // A document without a floor name takes that of the first floor; a name it already has is
        // kept and its row selected.
        if (shadingDocument->FloorName().isEmpty() && !floors.empty())
            shadingDocument->SetFloorName(floors.front().Name);
        const int index = comboBoxFloorHeight->findText(shadingDocument->FloorName());
        if (index >= 0)
            comboBoxFloorHeight->setCurrentIndex(index);
    }
    // The lock height is kept as a whole number, so an eye at 1499.6 gives 1500.
    if (shadingPanel)
        lockHeight = std::round(shadingPanel->View().Position.Z);
    eventPositionZ = false;
    // The pad follows last, when the combo is complete and its handlers are active again.
    if (controllerDlg) {
        controllerDlg->SetFloorHeight();
        controllerDlg->SetShadingView();
    }
}

void ShadingForm::SelectFloor(const QString& name)
{
    if (!shadingPanel || !shadingDocument)
        return;
    floorTimer.stop();
    const int index = comboBoxFloorHeight->findText(name);
    bool ok = false;
    // A row of the combo supplies the base height stored with it. Other text is read as a number,
    // so "1500" works without having a row; if neither gives a height, the document keeps its
    // floor name.
    double base = index >= 0 ? comboBoxFloorHeight->itemData(index).toDouble(&ok) : name.toDouble(&ok);
    if (!ok)
        return;
    shadingDocument->SetFloorName(name);
    LevelForFloor();
    // The move begins at the eye's present height. If it has nothing to do, IsRunning is false and
    // the timer stays off.
    floorMove.Start(shadingPanel->View().Position.Z, base, clock());
    if (floorMove.IsRunning())
        floorTimer.start();
}

void ShadingForm::MoveToHeight(double height)
{
    if (!shadingPanel || !shadingDocument)
        return;
    // The timer of an earlier move is stopped before a new one starts from wherever the eye is
    // now. Unlike SelectFloor this leaves the document's floor name unchanged.
    floorTimer.stop();
    LevelForFloor();
    floorMove.Start(shadingPanel->View().Position.Z, height, clock());
    if (floorMove.IsRunning())
        floorTimer.start();
}

void ShadingForm::LevelForFloor()
{
    // On a floor one looks about it, level, not down from where a fit left the eye.
    ShadingView view = shadingPanel->View();
    // A view that is level already is not set again, which spares the panel a needless change.
    if (view.Elevation == 90)
        return;
    view.Elevation = 90;
    shadingPanel->SetView(view);
}

// The function has to count in milliseconds. It should be exchanged while no floor move runs,
// because Start and the ticks would otherwise take their times from different clocks.
void ShadingForm::SetClock(std::function<int64_t()> value)
{
    clock = value ? std::move(value) : std::function<int64_t()>(steadyMs);
}

void ShadingForm::FloorMoveTick(int64_t nowMs)
{
    // A tick without a view or a running move switches the timer off, so the timer needs no other
    // owner to end it.
    if (!shadingPanel || !floorMove.IsRunning()) {
        floorTimer.stop();
        return;
    }
    // The host's settings are read on each tick, so a change of speed takes effect in the middle
    // of a move.
    const double step = floorMove.Tick(nowMs, hostSettings().ControllerSecLength(), hostSettings().Speed());
    if (step != 0) {
        ShadingView view = shadingPanel->View();
        view.Walk(0, 0, float(step));
        shadingPanel->SetView(view);
        shadingPanel->InvalidateAndRedraw();
    }
    // The last step has been applied by now, so the lock height is taken from where the eye has
    // come to rest.
    if (!floorMove.IsRunning()) {
        floorTimer.stop();
        lockHeight = std::round(shadingPanel->View().Position.Z);
    }
}

void ShadingForm::ChangeEyeHeight()
{
    // An open pad handles the new height itself. Without one the lock height follows the eye,
    // except during a floor move: the heights passed on the way are skipped, and FloorMoveTick
    // sets the final one.
    if (controllerDlg) {
        controllerDlg->OnViewPositionZChanged();
        return;
    }
    if (!floorMove.IsRunning() && shadingPanel)
        lockHeight = std::round(shadingPanel->View().Position.Z);
}

void ShadingForm::ChangeViewAngles()
{
    if (!controllerDlg)
        return;
    controllerDlg->OnViewElevationChanged();
    controllerDlg->OnViewDirectionAngleChanged();
}

ShadingControllerDialog* ShadingForm::ControllerDialog() const
{
    return controllerDlg;
}

void ShadingForm::OpenController()
{
    if (!shadingPanel)
        return;
    // The pad is made again after each close, since closing deletes it. One that is already open
    // is just brought up to date and shown.
    if (!controllerDlg) {
        controllerDlg = new ShadingControllerDialog(this);
        controllerDlg->setAttribute(Qt::WA_DeleteOnClose);
        controllerDlg->SetShadingPanel(controllerView.get());
        const auto& settings = hostSettings();
        controllerDlg->SetValue(
            trackBarSpeed->value(), settings.ControllerClickLength(), settings.ControllerClickHeight());
        controllerDlg->SetHeightHistory(parameters.HeightHistory);
        connect(controllerDlg, &ShadingControllerDialog::MeasureCheckChanged, this,
            [this] { SetMeasureMode(controllerDlg->MeasureChecked()); });
        connect(controllerDlg, &ShadingControllerDialog::SweepCheckChanged, this, &ShadingForm::ArmSweep);
        connect(controllerDlg, &ShadingControllerDialog::ScreenClick, this, &ShadingForm::Capture);
        // The pad's print button is found by its object name and disabled for the same reason as
        // the one on the toolbar.
        if (auto* print = controllerDlg->findChild<QToolButton*>(QStringLiteral("buttonPrint"))) {
            print->setEnabled(false);
            print->setToolTip(DisabledTip(tr("印刷"), NoPrintingReason()));
        }
        connect(controllerDlg, &ShadingControllerDialog::SpeedBarValueChanged, this, [this](int value) {
            if (value != trackBarSpeed->value())
                SetSpeedBarValue(value);
        });
        connect(controllerDlg, &ShadingControllerDialog::Closed, this, [this] {
            if (!parametersStored)
                parameters.CtrlOpen = false;
        });
        const QPoint corner
            = shadingPanel->mapToGlobal(QPoint(shadingPanel->width(), shadingPanel->height()));
        // The suggested place is the view's lower right corner: with the corner at (1500, 900) and
        // a size hint of 300 by 400 the pad goes to (1200, 500).
        controllerDlg->RestoreBounds(
            corner - QPoint(controllerDlg->sizeHint().width(), controllerDlg->sizeHint().height()));
    }
    parameters.CtrlOpen = true;
    controllerDlg->SetShadingView();
    controllerDlg->SetFloorHeight();
    controllerDlg->SetMeasureChecked(measureMode);
    // Set before show(), so that the pad does not become the active window and the keys keep going
    // to the view.
    controllerDlg->setAttribute(Qt::WA_ShowWithoutActivating);
    controllerDlg->show();
}

// Runs when the pad's sweep check changes. A tick sets the view's flag and cursor and waits for
// the view's next action; removing the tick puts both back.
void ShadingForm::ArmSweep()
{
    if (!controllerDlg || !shadingPanel)
        return;
    if (!controllerDlg->SweepChecked()) {
        // Unticked before the next action: the sweep is off again.
        shadingPanel->IsSweepBtnClick = false;
        shadingPanel->setCursor(Tools::Cursors::Get(shadingPanel->CursorName()));
        return;
    }
    shadingPanel->TimerStop();
    shadingPanel->IsSweepBtnClick = true;
    if (Tools::Cursors::Contains(QStringLiteral("ShadingSweep")))
        shadingPanel->setCursor(Tools::Cursors::Get(QStringLiteral("ShadingSweep")));
    // The next action of the view clears the pad's sweep check, once.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(shadingPanel, &ShadingPanel::ActionTypeChanged, this, [this, connection] {
        // The handler needs its own connection to end it, but that is known only after connect has
        // returned. The shared holder is filled then and read here.
        disconnect(*connection);
        if (controllerDlg)
            controllerDlg->SetSweepChecked(false);
    });
}

void ShadingForm::ShowAlphaDropDown()
{
    auto* dropDown = new AlphaDropDownForm(this);
    dropDown->setAttribute(Qt::WA_DeleteOnClose);
    connect(dropDown, &AlphaDropDownForm::AlphaModeChanged, this, [this] {
        OptionSettingsChanged();
        RefreshAndRedraw();
    });
    // The button's rectangle is given in screen coordinates because the drop-down is placed on the
    // screen and not inside the toolbar.
    dropDown->Initialize(QRect(buttonAlpha->mapToGlobal(QPoint(0, 0)), buttonAlpha->size()));
    dropDown->show();
}

// ---- measuring, capture, commands ----

void ShadingForm::SetMeasureMode(bool value)
{
    if (measureMode == value) {
        // The mode may agree while the button does not, so the button is set even when there is
        // nothing else to do.
        buttonMeasure->setChecked(value);
        return;
    }
    // Stored before the buttons change. If the pad's check reports back here, the test above finds
    // equal values and ends the round.
    measureMode = value;
    {
        const QSignalBlocker blocker(buttonMeasure);
        buttonMeasure->setChecked(value);
    }
    if (controllerDlg && controllerDlg->MeasureChecked() != value)
        controllerDlg->SetMeasureChecked(value);
    if (!shadingPanel)
        return;
    // Leaving the mode redraws only if the document reports that its reset did something; without
    // a document there is nothing to reset.
    if (value)
        shadingPanel->StartMeasureMode();
    else if (shadingDocument && shadingDocument->ProcessResetOfMeasure())
        InvalidateAndRedraw();
}

void ShadingForm::Capture()
{
    if (IsRendering()) {
        Host::Current().MessageBox().ShowWarning(tr(CannotCaptureWhileDrawing), tr("Capture"));
        return;
    }
    int mode = 0, ratio = 1;
    // The dialog receives the view's resolution and supplies the mode and ratio. If it returns
    // false, nothing is captured.
    if (shadingPanel && host->ShowCaptureDialog(shadingPanel->Dpi(), mode, ratio))
        shadingPanel->PrintScreen(mode, ratio);
}

void ShadingForm::ShowLayerSetting()
{
    if (ShadingPanelDrawing* drawing = host->Drawing())
        drawing->OnCommand(QStringLiteral("Cmd.Drawing.ShadingLayersSetting"));
}

void ShadingForm::ShowPropertyForm(uint32_t externalID, uint32_t entityID)
{
    // There is one property window at a time; while it is open SelectionChanged keeps it up to
    // date. Opening sends the ids to the host, and its end sends two zeros.
    if (propertyForm)
        return;
    propertyForm = new ShadingPropertyForm(this);
    propertyForm->SetProperties(host->EntityProperties(externalID, entityID));
    connect(propertyForm, &QObject::destroyed, this, [] {
        // The window can be destroyed while the program ends, when the host may be gone already,
        // so its presence is tested before the command is sent.
        if (Host::IsInstalled())
            Host::Current().MainForm().OnCommand(QStringLiteral("Cmd.Property.Shading|0|0"));
    });
    propertyForm->show();
    Host::Current().MainForm().OnCommand(
        Application::CommandBuilder::Build(QStringLiteral("Cmd.Property.Shading"), externalID, entityID));
}

void ShadingForm::SelectionChanged(uint32_t externalID, uint32_t entityID)
{
    // An open property window shows the selected entity.
    if (!propertyForm || (externalID == 0 && entityID == 0))
        return;
    propertyForm->SetProperties(host->EntityProperties(externalID, entityID));
    Host::Current().MainForm().OnCommand(
        Application::CommandBuilder::Build(QStringLiteral("Cmd.Property.Shading"), externalID, entityID));
}

QWidget* ShadingForm::PropertyForm() const
{
    return propertyForm;
}

void ShadingForm::PartsSerchEntityID(uint32_t externalID, uint32_t entityID)
{
    Host::Current().MainForm().OnCommand(
        Application::CommandBuilder::Build(QStringLiteral("Doc.PartsSerchEntity"), externalID, entityID));
}

bool ShadingForm::StartMoveEntity()
{
    return shadingPanel && shadingPanel->StartMoveEntity();
}

void ShadingForm::EndMoveEntity()
{
    if (shadingPanel && shadingPanel->MoveEntityMode())
        shadingPanel->EndMoveEntity();
}

void ShadingForm::ConfirmMoveEntity()
{
    // Enter confirms the move with the host and ends the mode.
    if (shadingPanel && shadingPanel->MoveEntityMode()) {
        shadingPanel->MenuEnter();
        // EndMoveEntity tests the mode again, so nothing is ended twice if MenuEnter has left it
        // already.
        EndMoveEntity();
    }
}

void ShadingForm::SetMoveEntityIDs(const std::vector<uint32_t>& ids)
{
    if (shadingPanel)
        shadingPanel->SetMoveEntityIDs(ids);
}

bool ShadingForm::GetComponentsGUID(uint32_t externalID, uint32_t entityID, QString& guid) const
{
    // The output is overwritten even when the result is false; it is then empty.
    guid = host->ComponentsGuid(externalID, entityID);
    return !guid.isEmpty();
}

// ---- window events ----

void ShadingForm::wheelEvent(QWheelEvent* event)
{
    // Turning the wheel gives the view the focus, so the keys pressed next go to it.
    if (shadingPanel)
        shadingPanel->setFocus();
    QWidget::wheelEvent(event);
}

void ShadingForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        host->ShowHelp(GetHelpTopic());
        return;
    }
    // Enter takes the focus back to the view, for instance from the toolbar's height field. Inside
    // a side panel the key is passed on, so that the panel's own widgets can use it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && shadingPanel
        && !leftPane->isAncestorOf(QApplication::focusWidget())) {
        shadingPanel->setFocus();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Ends selecting, markup and moving while the view and the document are still connected, since
// confirming a move needs both. closeEvent calls this before it stores the parameters.
void ShadingForm::PrepareClose()
{
    if (!shadingPanel)
        return;
    shadingPanel->EndSelectEntity(true);
    EndMarkupMode(true);
    ConfirmMoveEntity();
    shadingPanel->ClearPartsOutlineTargets();
}

void ShadingForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The separate panel window comes and goes with the window.
    if (!parameters.IsDocking && separatePanelForm && leftPane)
        ArrangePanels();
}

void ShadingForm::closeEvent(QCloseEvent* event)
{
    // Written before the tests below, so the pad's state is kept even if this close is refused.
    Host::Current().Parameters().SetValue(QStringLiteral("ShadingForm.CtrlOpen"), parameters.CtrlOpen);
    if (IsRendering()) {
        // A close by the user during a frame is refused with a message. Only the end of the
        // session leads to the delayed close below.
        if (!systemShuttingDown) {
            event->ignore();
            Host::Current().MessageBox().ShowWarning(tr(CannotCloseWhileDrawing), tr("Close"));
            return;
        }
        // The session ends: the frame is cut short and the close repeated once it has returned,
        // so the view is never torn down under it.
        event->ignore();
        // Further close requests that arrive during the same frame find the flag set and do not
        // start a second timer.
        if (!closeAfterFrame) {
            closeAfterFrame = true;
            shadingPanel->InvalidateAndRedraw();
            auto* retry = new QTimer(this); // owned by the window; gone once the close is repeated
            retry->setInterval(10);
            // Looks every 10 ms whether the frame has returned. Then close() enters closeEvent
            // once more, and with IsRendering now false it takes the normal way out.
            connect(retry, &QTimer::timeout, this, [this, retry] {
                if (IsRendering())
                    return;
                retry->stop();
                retry->deleteLater();
                close();
            });
            retry->start();
        }
        return;
    }
    PrepareClose();
    floorTimer.stop();
    shadingPanel->SetShadingFormClosed(true);
    // The parameters are stored before the windows below are closed or hidden: SavePanelSize reads
    // the separate window only while it is visible, and the pad's close must find parametersStored
    // set.
    StoreParameters();
    partsPanel->UpdateParameters();
    if (propertyForm)
        propertyForm->close();
    if (controllerDlg) {
        // The pad is detached before it closes, so that its closing no longer reaches the
        // controller view.
        controllerDlg->SetShadingPanel(nullptr);
        controllerDlg->close();
    }
    if (separatePanelForm)
        separatePanelForm->hide();
    event->accept();
    // Sent last, when the parameters are stored and the close has been accepted.
    emit Closed();
}

} // namespace Tarnic::Shading
