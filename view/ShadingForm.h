#pragma once

#include "host/IDevice.h"
#include "view/ShadingView.h"
#include "view/form/FloorMove.h"
#include "view/form/FormParameters.h"
#include "view/panel/PanelWindow.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QSplitter;
class QStackedWidget;
class QToolBar;
class QToolButton;

namespace Tarnic::Shading {

class MarkupEditTool;
class MarkupItems;
class MarkupPanelLink;
class MarkupToolStrip;
class MeasureState;
class Scene;
class SceneViewpoint;
class ShadingControllerDialog;
class ShadingPanelControllerView;
class ShadingPanelMenuView;
class ShadingDocument;
class ShadingFormHost;
class ShadingMoviePanel;
class ShadingFormPartsWindow;
class ShadingPanel;
class ShadingPartsPanel;
class PartsProperties;
class ShadingPropertyForm;
class ShadingSeparatePanelForm;

// The top-level window of the 3D view for one host viewport: the view control, a toolbar in four
// groups (panels, display, presets, controls), the side panels docked at the left or in a
// separate window, and a property window. It remembers its layout and toolbar values in the host
// parameters store and refuses to close while the renderer draws a frame.
class ShadingForm : public QWidget, public ShadingPanelWindow
{
    Q_OBJECT
public:
    static constexpr const char* FitToCurrentDirection = "Fit to current direction";
    static constexpr const char* CannotCloseWhileDrawing
        = QT_TR_NOOP("Cannot close while drawing. Please click the button again after drawing end.");
    static constexpr const char* CannotCaptureWhileDrawing
        = QT_TR_NOOP("Cannot capture while drawing. Please click the button again after drawing end.");

    explicit ShadingForm(ShadingFormHost* host = nullptr, QWidget* parent = nullptr);
    ~ShadingForm() override;

    // Builds the window; false when the renderer device cannot be made.
    bool Initialize();
    // With a device the caller made (off-screen users, tests).
    bool Initialize(std::unique_ptr<IDevice> device);

    Tarnic::Shading::ShadingDocument* ShadingDocument() const { return shadingDocument; }
    void SetShadingDocument(Tarnic::Shading::ShadingDocument* document);
    Tarnic::Shading::ShadingPanel* ShadingPanel() const { return shadingPanel; }
    // The side panels' containers; the panels of later issues are placed into them.
    QWidget* MoviePanel() const { return sidePanels[0]; }
    QWidget* ScenePanel() const { return sidePanels[1]; }
    QWidget* MarkupPanel() const { return sidePanels[2]; }
    QWidget* PartsPanel() const { return sidePanels[3]; }
    // The movie page in MoviePanel(); the scene side keeps its scene references up to date.
    ShadingMoviePanel* MovieFramePanel() const { return moviePanel; }
    bool RestoreMaximized() const { return restoreMaximized; }
    bool IsPin() const { return parameters.IsPin; }
    void SetIsPin(bool value);
    bool IsDocking() const { return parameters.IsDocking; }
    void SetIsDocking(bool value);
    bool IsRendering() const;
    bool WorkingAction() const;

    bool ShowMoviePanel() const { return parameters.ShowMoviePanel; }
    void SetShowMoviePanel(bool value) { SetShowPanel(SidePanelKind::Movie, value); }
    bool ShowScenePanel() const { return parameters.ShowScenePanel; }
    void SetShowScenePanel(bool value) { SetShowPanel(SidePanelKind::Scene, value); }
    bool ShowPartsPanel() const { return parameters.ShowPartsPanel; }
    void SetShowPartsPanel(bool value) { SetShowPanel(SidePanelKind::Parts, value); }
    bool MeasureMode() const override { return measureMode; }
    void SetMeasureMode(bool value);

    // View.
    void RefreshAndRedraw(bool notInterrupt = false);
    void InvalidateAndRedraw(bool notInterrupt = false);
    bool ShadingFit();
    bool ShadingFit(const ShadingView& view);
    // The host view's angles (its direction negated; with both 0 its plan rotation), fitted, then
    // the eye moved in its view plane so that point lies straight ahead.
    bool ShadingFit(float hostDirection, float hostElevation, float planRotation, const Math::PointF& point);
    void SetFloorHeight();
    void OptionSettingsChanged();
    void SetHeightHistory(const std::vector<double>& heights);
    std::vector<double> GetHeightHistory() const { return parameters.HeightHistory; }
    void UpdateAlphaButton();

    // Toolbar operations, as the controls call them.
    int SpeedBarValue() const;
    void SetSpeedBarValue(int value);
    QString SpeedLabelText() const;
    // hide -> solid -> alpha -> hide, repainted at once without interruption.
    void CycleAlphaMode();
    QString PresetName() const;
    void SelectPreset(const QString& name);
    void PresetPrevious();
    void PresetNext();
    // Chooses a floor of the combo by name: the eye moves to its base height in 50 ms steps.
    void SelectFloor(const QString& name);
    // A height typed or picked from the history: the eye moves there; the floor stays.
    void MoveToHeight(double height);
    const FloorMove& FloorMoveState() const { return floorMove; }
    // One tick of the floor timer at that time (milliseconds of a monotonic clock).
    void FloorMoveTick(int64_t nowMs);
    void Capture();
    void ShowLayerSetting();

    // Parts, entities and properties.
    // Repaints the parts tree (the view rebuilt its entities).
    void UpdatePartsOutline(bool force) override;
    // Takes the document's parts outline anew (the host calls it after rebuilding the outline).
    void UpdatePartsOutline();
    void UpdatePartsOutlineProperties(const PartsProperties& properties);
    ShadingPartsPanel* PartsOutlinePanel() const { return partsPanel; }
    void ShowPropertyForm(uint32_t externalID, uint32_t entityID) override;
    void SelectionChanged(uint32_t externalID, uint32_t entityID) override;
    QWidget* PropertyForm() const;
    void PartsSearch(const QString& key);
    void PartsSerchEntityID(uint32_t externalID, uint32_t entityID);
    bool StartMoveEntity();
    void EndMoveEntity();
    void SetMoveEntityIDs(const std::vector<uint32_t>& ids);
    bool GetComponentsGUID(uint32_t externalID, uint32_t entityID, QString& guid) const;

    // Scenes: switching the view to a saved scene and reading the view back into one.
    void ChangeScene(const std::shared_ptr<Scene>& scene, int index);
    void ChangeSceneForMovie(const std::shared_ptr<Scene>& scene, int sceneViewpointsIndex) override;
    void ChangeSceneViewpoint(const std::shared_ptr<Scene>& scene, int viewpointIndex);
    void ChangeSceneCurrentViewpoint(const std::shared_ptr<Scene>& scene);
    std::shared_ptr<Scene> GetCurrentStatus() const;
    void SetCurrentStatus(const std::shared_ptr<Scene>& scene, bool movie);
    void SetCurrentStatus(const std::shared_ptr<Scene>& scene, int viewpointIndex, bool movie);
    // The scene and viewpoint whose markups the view shows; null when none.
    std::shared_ptr<Scene> GetCurrentScene(int& viewpointIndex) const;
    void ShadingScenePanelUpdate(const QString& selectSceneGuid, const QString& tabName);
    void ShadingScenePanelUpdate() override { ShadingScenePanelUpdate(QString(), QString()); }
    // The markups the view shows (a scene viewpoint's layer); null when none.
    Tarnic::Shading::MarkupItems* ViewMarkupItems() const;
    bool HasMarkups() const override;

    // The movie panel (ShadingFormMovie.cpp): the document's movies, and what the player asks.
    void InitializeMovieFrame() override;
    void UpdateInterferenceMovieFrame() override;
    void StopMovie() override;
    int MovieSpeed() const override;
    bool MovieRepeatPlay() const override;
    bool MovieNextTabPlay() const override;
    void SelectMovieTab(int index) override;
    void SelectFrameRow(int row) override;

    // Markup editing of a scene on a copy of it (ShadingFormMarkup.cpp).
    void StartMarkupMode(const std::shared_ptr<Scene>& scene, const std::shared_ptr<Scene>& lastSelectScene);
    void EndMarkupMode(bool flushScene);
    void ChangeMarkupMode(MarkupMode mode, bool cancel);
    void SetMarkupPanelViewpointChange(bool isChecked);
    // The scene being marked up (the one in the drawing's list), its edit copy; null when none.
    std::shared_ptr<Scene> MarkupScene() const { return markupScene; }
    std::shared_ptr<Scene> MarkupEditScene() const { return markupEditScene; }
    Tarnic::Shading::MarkupEditTool& MarkupEdit() const { return *markupEdit; }
    // The markup panel's side of the editing; the tool strip until a panel is set.
    MarkupPanelLink& MarkupPanelLinked() const;
    void SetMarkupPanelLink(MarkupPanelLink* value);
    MarkupToolStrip* MarkupToolStripPanel() const { return markupToolStrip; }
    bool HasMarkupScene() const override { return markupScene != nullptr; }
    MarkupMode MarkupTool() const override;
    QString MarkupTracker() const override;
    bool IsMarkupChangingView() const override;
    bool IsMarkupChangingViewpoint() const override;
    bool IsMarkupEditingImage360() const override;
    bool CanEnterMarkup() const override;
    void EnterMarkup() override;
    void HideMarkupInProgress() override;
    void MarkupViewChanged(const ShadingView& view) override;
    void MarkupModifiersChanged() override;
    void MarkupMouseDown(QMouseEvent* event) override;
    void MarkupMouseMove(QMouseEvent* event) override;
    void MarkupMouseUp(QMouseEvent* event) override;
    bool MarkupProcessKey(int key) override;
    void MarkupRouteInformation(const QString& text, const QPointF& markupPoint) override;
    void DrawMarkupLayer(QPainter& painter, const QSize& size, bool capture) const override;

    // Window.
    void ResetFormPosition();
    bool IsActive() const override;
    void Activate() override { activateWindow(); }
    void EndMeasureMode() override { SetMeasureMode(false); }
    void UpdateState();
    QString GetHelpTopic() const { return QStringLiteral("Main.ShadingForm"); }
    QWidget* SeparatePanelForm() const;
    // The controller pad, or null while it is closed.
    ShadingControllerDialog* ControllerDialog() const;
    void OpenController();
    QToolBar* ToolBar() const { return toolBar; }

    // Milliseconds of a monotonic clock, for the floor timer; tests set their own.
    void SetClock(std::function<int64_t()> value);

    // The desktop session is ending: closing no longer waits for the user.
    void SetSystemShuttingDown(bool value) { systemShuttingDown = value; }
    // The host parameters were written by the last close.
    bool ParametersStored() const { return parametersStored; }

signals:
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LevelForFloor();
    void BuildToolBar();
    void CreatePartsPanel();
    void ReadParameters();
    void StoreParameters();
    void SetShowPanel(SidePanelKind kind, bool value);
    void ArrangePanels();
    void SavePanelSize();
    void SeparatePanelFormClosedByUser();
    void ChangeViewAngles();
    void ChangeEyeHeight();
    void PrepareClose();
    void ConfirmMoveEntity();
    void ApplySpeed();
    void ShowAlphaDropDown();
    void ArmSweep();
    SidePanelKind ShownKind(bool& any) const;
    void CreateMoviePanel();
    // Scene switching (ShadingFormScenes.cpp).
    void SendSceneCommand(const Scene& scene, int viewpointIndex, bool noUpdateView);
    void SetViewMarkups(const std::shared_ptr<Scene>& scene, int viewpointIndex);
    void ApplySections(const SceneViewpoint& viewpoint);
    void ApplyTransparency(const SceneViewpoint& viewpoint);
    void ApplyBackground(const Scene& scene);
    // Markup editing (ShadingFormMarkup.cpp).
    class MarkupEditAdapter;
    void InitializeMarkup();
    // The markup panel lists the targets of the viewpoint shown while a scene is edited.
    void RefreshMarkupTargets(const SceneViewpoint& viewpoint);
    void ShowMarkupChrome(bool markup);

    ShadingFormHost* host;
    std::unique_ptr<ShadingFormHost> ownHost;
    Tarnic::Shading::ShadingDocument* shadingDocument = nullptr;
    std::unique_ptr<ShadingPanelMenuView> menuView;
    std::unique_ptr<ShadingPanelControllerView> controllerView;
    QPointer<ShadingControllerDialog> controllerDlg;
    Tarnic::Shading::ShadingPanel* shadingPanel = nullptr;
    ShadingMoviePanel* moviePanel = nullptr;
    ShadingFormParameters parameters;
    QPointer<ShadingPropertyForm> propertyForm;
    QPointer<ShadingSeparatePanelForm> separatePanelForm;
    bool restoreMaximized = false;
    bool measureMode = false;
    bool systemShuttingDown = false;
    bool closeAfterFrame = false;
    bool parametersStored = false;
    bool eventPositionZ = false; // the window sets the floor combo itself
    bool isFocusFloorHeight = false;
    double lockHeight = 0;
    FloorMove floorMove;
    // The scene viewpoint whose markups the view shows.
    std::shared_ptr<Scene> markupsScene;
    int markupsViewpointIndex = 0;
    std::shared_ptr<Scene> markupScene; // being marked up
    std::shared_ptr<Scene> markupEditScene; // its copy the editing works on
    std::shared_ptr<Scene> backupBeforeEditScene;
    std::shared_ptr<Scene> markupLastSelectScene;
    bool markupScenePanelShown = false; // the scene panel was shown when editing began
    std::shared_ptr<MarkupEditAdapter> markupEditView; // shared: the type is complete only in its source
    std::shared_ptr<Tarnic::Shading::MarkupEditTool> markupEdit;
    MarkupToolStrip* markupToolStrip = nullptr;
    MarkupPanelLink* markupPanelLink = nullptr;
    std::function<int64_t()> clock;
    QTimer floorTimer;

    QSplitter* splitter = nullptr;
    QStackedWidget* leftPane = nullptr;
    QWidget* sidePanels[4] = {}; // movie, scene, markup, parts
    std::unique_ptr<ShadingFormPartsWindow> partsWindow;
    ShadingPartsPanel* partsPanel = nullptr;
    QToolBar* toolBar = nullptr;
    QToolButton* buttonDocking_s = nullptr;
    QToolButton* buttonParts = nullptr;
    QToolButton* buttonScene = nullptr;
    QToolButton* buttonMovie = nullptr;
    QToolButton* buttonAlpha = nullptr;
    QToolButton* buttonPin = nullptr;
    QComboBox* comboBoxPreset = nullptr;
    QToolButton* buttonMeasure = nullptr;
    QLabel* labelSpeed = nullptr;
    QSlider* trackBarSpeed = nullptr;
    QComboBox* comboBoxFloorHeight = nullptr;
    QCheckBox* checkBoxHeightLock = nullptr;
};

} // namespace Tarnic::Shading
