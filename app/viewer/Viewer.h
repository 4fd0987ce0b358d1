#pragma once

#include "app/drawing/DrawingDocument.h"
#include "app/drawing/ModelImport.h"
#include "host/Host.h"
#include "movie/MovieScene.h"
#include "scenes/Scenes.h"
#include "view/ShadingDocument.h"
#include "view/form/ShadingFormHost.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QLabel;

namespace Tarnic::Shading {
class ShadingForm;
class ShadingScenePanel;
} // namespace Tarnic::Shading

namespace Tarnic::Viewer {

struct ViewerOptions
{
    QString Model; // empty: the generated sample
    QString Screenshot; // write the first complete frame there and quit
    QString State; // a saved drawing to reopen
    int PlayMovie = 0; // play that movie (1-based) of the drawing to its end and quit; 0: none
    QString Debug; // host debug switches, comma-separated ("cg" and "bcf" name the module's two)
    QString UiCheck; // write the visible texts and pictures of the windows and dialogs there and quit
    int SampleEntities = 3000;
    QSize Size{1440, 900};
    QString Record; // write the user's input events there
    QString Play; // play a recording of input events back once the first frame is drawn
    bool GrabView = false; // the screenshot is of the 3D view alone, not the whole window
};

class InputPlayer;
class InputRecorder;

// The sample host application: the host services, the drawing, one shading window on it, the
// drawing's file commands and the screenshot mode.
class Viewer final : public QObject, public Shading::ShadingFormHost, public Application::ICommandTarget
{
    Q_OBJECT
public:
    explicit Viewer(const ViewerOptions& options);
    ~Viewer() override;

    // Builds the window and loads the model; false (with the reason printed) when no renderer
    // device can be made, or in screenshot mode when the model or drawing cannot be read.
    bool Start();
    // The process exit code of screenshot mode; runs the event loop until the picture is written.
    int RunScreenshot();
    // The process exit code of movie mode: 0 once the movie has played to its last frame.
    int RunMovie();
    // The process exit code of the interface check (UiCheck.cpp).
    int RunUiCheck();

    // Replaces the drawing by the model (empty path: the sample); a model that cannot be read
    // leaves the drawing as it was and shows why.
    bool OpenModel(const QString& path);
    bool OpenDrawing(const QString& path);
    bool SaveDrawing(const QString& path);
    // Asks about unsaved changes; false when the user cancels.
    bool ConfirmDiscard();

    // ShadingFormHost.
    QString ProductDescription() const override { return QStringLiteral("Tarnic Shading Viewer"); }
    Shading::ShadingPanelDrawing* Drawing() const override
    {
        return const_cast<Drawing::Document*>(&drawing);
    }
    Shading::ContextMenuDrawing* MenuDrawing() const override
    {
        return const_cast<Drawing::Document*>(&drawing);
    }
    std::vector<FloorHeight> FloorHeights() const override;
    void ShowHelp(const QString& topic) override;
    void ShowOptions() override;
    void ShowLightSetting() override;
    bool ShowCaptureDialog(double dpi, int& mode, int& ratio) override;
    Properties EntityProperties(uint32_t externalID, uint32_t entityID) const override;
    Shading::PartsOutlineSettings* PartsSettings() override;
    QString ComponentsGuid(uint32_t externalID, uint32_t entityID) const override;
    std::optional<Drawing::Opacities> LayerOpacities() const override { return drawing.LayerOpacities(); }
    std::optional<Drawing::ExternalOpacities> ExternalLayerOpacities() const override
    {
        return drawing.ExternalLayerOpacities();
    }
    void SetLayerOpacities(const std::optional<Drawing::Opacities>& opacities,
        const std::optional<Drawing::ExternalOpacities>& externalOpacities) override
    {
        drawing.ApplyLayerOpacities(opacities, externalOpacities);
    }
    void SetScenesDirty() override
    {
        drawing.SetDirty(true);
        UpdateTitle();
    }
    // The drawing's scenes and movies, saved with it.
    Shading::Scenes& Scenes() { return scenes; }
    Shading::MovieScenes& MovieScenes() { return movies; }
    Shading::ShadingScenePanel* ScenePanel() const { return scenePanel; }

    // ICommandTarget: the host main form's commands go to the drawing.
    void OnCommand(const QString& text) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddFileMenu();
    // ViewerHost.cpp: the drawing's answers that need the window (moves, section layers, grid
    // lines, the user guide).
    void ConnectDrawingHost();
    void AddViewTools();
    void ModelShown();
    // The help topic of what has the focus: a menu, the pad, a side panel or the window.
    QString HelpTopicHere() const;
    bool gridLinesShown = true;
    std::unique_ptr<QObject> helpKeys;
    void ShowLayerDialog(int cutPlaneIndex);
    void UpdateTitle();
    // Import problems and counts: printed, in the status label and, with a window, a message.
    void ShowImportReport(const Tarnic::Drawing::ImportResult& result);
    void SetStatus(const QString& text);
    static void AddImportedRows(const Tarnic::Drawing::DrawingEntity& entity, Properties& rows);
    // Starts recording or loads the recording to play; false with the reason printed.
    bool StartInputReplay();
    // Waits until the picture has stopped changing; null after the timeout.
    QImage WaitForStillPicture(int timeoutMs);

    ViewerOptions options;
    Application::Parameters parameters;
    Application::ShadingSettings settings;
    Forms::QtMessageBox messageBox;
    Forms::QtMessageLog log;
    Forms::Message message{log};
    Forms::QtProgressBar progressBar;
    Shading::Host host;
    std::unique_ptr<Shading::ScopedHost> scope;
    Tarnic::Drawing::Document drawing;
    Shading::Scenes scenes;
    Shading::MovieScenes movies;
    Shading::ShadingDocument shadingDocument;
    std::unique_ptr<Shading::ShadingForm> form;
    Shading::ShadingScenePanel* scenePanel = nullptr; // the window's child
    QString drawingPath;
    QLabel* statusLabel = nullptr; // import counts, in the toolbar
    QPointer<QWidget> lightDialog;
    QString settingsProblem; // what loading the settings file found wrong
    std::unique_ptr<InputRecorder> recorder;
    std::unique_ptr<InputPlayer> player;
};

} // namespace Tarnic::Viewer
