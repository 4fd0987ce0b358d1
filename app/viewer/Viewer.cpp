/*
 * Ties the drawing, its shading document, scenes and movies to one main window and acts as the
 * host the shading module calls back into. The constructor loads settings and wires callbacks,
 * Start creates the renderer and the form and opens the first content, and the Run methods then
 * drive the window unattended for a picture or a movie. OpenModel replaces everything belonging to
 * the current drawing, and OpenDrawing builds on it by laying a saved state over the model.
 * Messages that would wait for a user are held back in screenshot runs.
 */
#include "Viewer.h"

#include "InputReplay.h"
#include "OptionsDialog.h"
#include "SceneLayers.h"
#include "SceneListDefaults.h"

#include "app/drawing/DrawingCutPlanes.h"
#include "app/drawing/DrawingParts.h"
#include "app/drawing/DrawingScenes.h"
#include "app/drawing/DrawingState.h"
#include "app/drawing/LayerDialog.h"
#include "app/drawing/ModelImport.h"
#include "app/drawing/ModelLoading.h"
#include "app/drawing/PartsWindowLink.h"
#include "app/drawing/SampleDrawing.h"
#include "app/drawing/UserGuide.h"
#include "app/viewer/ViewerMarkup.h"
#include "host/DirectX.h"
#include "host/ValueLists.h"
#include "movie/MoviePlayer.h"
#include "movie/panel/ShadingMoviePanel.h"
#include "scenes/panel/ShadingFormScenePanelWindow.h"
#include "scenes/panel/ShadingScenePanel.h"
#include "settings/SettingsFile.h"
#include "settings/light/ShadingLightSettingDialog.h"
#include "view/ShadingForm.h"
#include "view/ShadingPanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QSaveFile>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace Tarnic::Viewer {

namespace {

const QString DrawingFilter = QStringLiteral("Tarnic drawing (*.tsdrawing)");
const QString ModelFilter
    = QStringLiteral("Models (*.gltf *.glb *.obj *.fbx *.stl *.ifc *.dae *.3ds *.ply);;All files (*)");

// Errors go to stderr, which keeps stdout for the result lines of the unattended runs.
void printError(const QString& text)
{
    QTextStream(stderr) << "tarnic-shading-viewer: " << text << "\n";
}

} // namespace

// Only prepares data and callbacks. The form does not exist until Start, so nothing here may use
// it directly.
Viewer::Viewer(const ViewerOptions& options)
    : options(options)
{
    const QString parametersProblem = Shading::LoadParameters(parameters).Message();
    // A damaged settings file keeps what is usable and is reported once, after the window shows.
    settingsProblem
        = Shading::LoadShadingSettings(settings, Application::ShadingSettings::DefaultFilePath()).Message();
    if (!parametersProblem.isEmpty())
        settingsProblem = settingsProblem.isEmpty() ? parametersProblem
                                                    : settingsProblem + QLatin1Char('\n') + parametersProblem;
    // Runs after the parameters are loaded, so a stored scene list is recognised, and before the
    // host hands the parameters out.
    SeedSceneListDetail(parameters);
    host.SetParameters(&parameters);
    host.SetShadingSettings(&settings);
    host.SetMessageBox(&messageBox);
    host.SetMessage(&message);
    // Short names are translated and others pass through trimmed: "cg, other" gives the CGDebug
    // switch and "other". Empty entries are dropped.
    QStringList switches = options.Debug.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString& name : switches)
        name = name.trimmed() == QLatin1String("cg") ? QString::fromUtf8(Forms::Message::CGDebug)
            : name.trimmed() == QLatin1String("bcf") ? QString::fromLatin1(Forms::Message::BCFFileDebug)
                                                     : name.trimmed();
    message.SetDebugSwitches(switches.join(QLatin1Char(',')));
    host.SetProgressBar(&progressBar);
    host.SetMainForm(this);
    host.SetValueLists(&Tools::ValueLists::BuiltIn());
    host.SetDocument(&drawing);
    // Comes after the host's parts have been set, so whoever asks the installed host finds them in
    // place.
    scope = std::make_unique<Shading::ScopedHost>(host);

    // The callbacks from here on outlive the form at both ends: they are set before Start creates
    // it and remain while the destructor takes it down. That is why they test form when called.
    drawing.Host.ShowLayerDialog = [this](int index, bool) { ShowLayerDialog(index); };
    drawing.Host.ShowProperty = [this](uint32_t externalID, uint32_t entityID) {
        // Two zero IDs mean there is no entity to show.
        if (form && (externalID || entityID))
            form->ShowPropertyForm(externalID, entityID);
    };
    drawing.Host.FitBoxes = [this](const std::vector<Math::Box>& boxes) {
        if (form)
            form->ShadingPanel()->ShadingPanelEntityFit(boxes, 0);
    };
    drawing.Host.Redraw = [this] {
        if (form)
            form->InvalidateAndRedraw();
        // Redraw also refreshes the title, which carries the mark for unsaved changes.
        UpdateTitle();
    };
    drawing.Host.OpenLink = &Tarnic::Drawing::Document::OpenSafeLink;
    drawing.Host.SetView = [this](const Shading::ShadingView& view) {
        if (form)
            form->ShadingPanel()->SetView(view);
    };
    shadingDocument.SetScenes(&scenes);
    shadingDocument.SetMovieScenes(&movies);
    shadingDocument.SetPartsOutlines(&drawing.Parts().Outlines());
    // Passes a function rather than the pointer, since the form is still null here and is created
    // later.
    Tarnic::Drawing::AttachParts(drawing, [this] { return form.get(); });
    ConnectDrawingHost();
    drawing.Host.EditHyperLinks = [this](Tarnic::Drawing::HyperLinks& links) {
        // One link a line: name, a tab, then the address.
        QStringList lines;
        for (const Tarnic::Drawing::HyperLink& link : links)
            lines << link.Name + QLatin1Char('\t') + link.Address;
        bool ok = false;
        const QString text = QInputDialog::getMultiLineText(form.get(), tr("ハイパーリンクの設定"),
            tr("Name<Tab>address, one a line"), lines.join(QLatin1Char('\n')), &ok);
        if (!ok)
            return false;
        // The old links are dropped only after OK; cancelling returns above with the list as it
        // was.
        links.clear();
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            // "Plan<Tab>plan.pdf" has its tab at 4, giving the name "Plan" and the address
            // "plan.pdf". A line without a tab serves as both name and address, and a line whose
            // address is blank is left out.
            const int tab = int(line.indexOf(QLatin1Char('\t')));
            const QString address = (tab < 0 ? line : line.mid(tab + 1)).trimmed();
            if (!address.isEmpty())
                links.push_back({tab < 0 ? address : line.left(tab).trimmed(), address});
        }
        return true;
    };
}

// The order matters: form and drawing let go of the document and its entities are cleared while
// the form is still alive, and only then is the form destroyed. Parameters are saved last, so
// values changed during the session, such as the last options page, are kept.
Viewer::~Viewer()
{
    if (form)
        form->SetShadingDocument(nullptr);
    drawing.SetShadingDocument(nullptr);
    shadingDocument.ClearShadingEntities();
    form.reset();
    parameters.Save();
}

// Returns false when there is no renderer or device, when a screenshot's drawing or model cannot
// be opened, or when recording or playback cannot be set up. The Run methods use the form without
// testing it, so they need a successful Start.
bool Viewer::Start()
{
    if (!Shading::DirectX::Initialize(Shading::DirectX::Version::DirectX12)) {
        printError(QStringLiteral("no renderer: ") + Shading::DirectX::LastError());
        return false;
    }
    form = std::make_unique<Shading::ShadingForm>(this);
    if (!form->Initialize()) {
        printError(QStringLiteral("the renderer has no device here"));
        // Back to null, so the callbacks and the destructor do not use a form that failed to
        // initialise.
        form.reset();
        return false;
    }
    // Lets eventFilter see the window's close event before the window handles it.
    form->installEventFilter(this);
    AddFileMenu();
    Tarnic::Drawing::AddPartsShortcuts(*form, drawing);
    AddSceneMenu(*form, scenes);
    AddViewTools();
    form->SetShadingDocument(&shadingDocument);
    drawing.SetShadingDocument(&shadingDocument);
    // The first callback marks the drawing as changed, because scenes are saved with it; the
    // second puts the drawing's layer states back on the view.
    scenePanel = Shading::ShadingFormScenePanelWindow::Attach(*form,
        {[this] {
             drawing.SetDirty(true);
             UpdateTitle();
         },
            [this] { drawing.ApplyLayerStates(); }});
    if (!options.Screenshot.isEmpty())
        form->resize(options.Size);
    form->show();
    // Gives the window a chance to appear before a message or a long import.
    QApplication::processEvents();
    if (!settingsProblem.isEmpty()) {
        printError(settingsProblem);
        // A message box waits for a click, so it is left out of the screenshot, UI check and movie
        // runs; those have only the line on stderr.
        if (options.Screenshot.isEmpty() && options.UiCheck.isEmpty() && options.PlayMovie == 0)
            messageBox.ShowWarning(settingsProblem, tr("Settings"));
    }
    bool loaded = false;
    if (!options.State.isEmpty())
        loaded = OpenDrawing(options.State);
    // A picture of something else than what was asked for would pass for the model: no picture.
    if (!loaded && !options.State.isEmpty() && !options.Screenshot.isEmpty())
        return false;
    // With no model named, OpenModel gets an empty path and builds the sample, also after a
    // drawing that failed to open. A named model that fails or is cancelled ends a screenshot run,
    // while an interactive one goes on with the sample.
    if (!loaded && !OpenModel(options.Model) && !options.Model.isEmpty()) {
        if (!options.Screenshot.isEmpty())
            return false;
        OpenModel(QString()); // the sample, so the window shows something
    }
    return StartInputReplay();
}

// An empty path builds the sample. Loading finishes before anything is replaced, so a false return
// leaves the current drawing, scenes and view as they were. Callers ask about unsaved changes
// themselves.
bool Viewer::OpenModel(const QString& path)
{
    Tarnic::Drawing::DrawingModel model;
    if (path.isEmpty()) {
        model = Tarnic::Drawing::BuildSampleDrawing(options.SampleEntities);
    } else {
        // Without a parent no progress dialog appears, which suits a screenshot run.
        Tarnic::Drawing::ImportResult result = Tarnic::Drawing::LoadModelInBackground(
            path, options.Screenshot.isEmpty() ? form.get() : nullptr);
        // Cancelling was the user's choice, so no error is shown.
        if (result.Cancelled)
            return false;
        // Comes before the test for a model, so a failed import hands over its report as well.
        ShowImportReport(result);
        if (!result.Model) {
            printError(result.Error);
            if (options.Screenshot.isEmpty())
                messageBox.ShowError(result.Error, tr("Open"));
            return false;
        }
        model = std::move(*result.Model);
    }
    Tarnic::Drawing::DrawingCutPlanes::AddDefaultLayerGroups(model);
    drawing.SetContent(std::move(model), path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath());
    Tarnic::Drawing::RefreshParts(*form, drawing);
    scenes.Clear(); // the scenes, movies and section planes of the drawing that is replaced
    movies.Clear();
    shadingDocument.CutPlanes().Clear();
    form->ShadingPanel()->SetClickSelection(std::nullopt);
    // The scenes object is the same one with different content. Passing null first takes the panel
    // off the old list before it is given the object again.
    if (scenePanel) {
        scenePanel->SetScenes(nullptr);
        scenePanel->SetScenes(&scenes);
    }
    form->InitializeMovieFrame();
    drawing.BuildShadingEntities();
    ModelShown();
    shadingDocument.SetFloorName(QString());
    form->SetFloorHeight();
    // A new model starts from a fixed viewing angle, and the fit then chooses the rest of the view
    // for its size.
    Shading::ShadingView view = form->ShadingPanel()->View();
    view.Elevation = 60;
    view.Direction = 45;
    form->ShadingFit(view);
    // The content no longer belongs to a drawing file, so the next save asks for a name.
    // OpenDrawing sets the path again after this call.
    drawingPath.clear();
    UpdateTitle();
    if (path.isEmpty())
        SetStatus(QString());
    return true;
}

// Opens the state file, loads the model it names and applies the state on top. The model must come
// first, since OpenModel clears scenes, movies and section planes. If the state or the model
// cannot be read, the previous drawing stays.
bool Viewer::OpenDrawing(const QString& path)
{
    QString error;
    const std::optional<Tarnic::Drawing::DrawingState> state
        = Tarnic::Drawing::DrawingState::Open(path, error);
    if (!state) {
        printError(error);
        if (options.Screenshot.isEmpty())
            messageBox.ShowError(error, tr("Open"));
        return false;
    }
    if (!OpenModel(state->ModelPath))
        return false;
    state->ApplyTo(drawing);
    Tarnic::Drawing::RefreshParts(*form, drawing);
    // Scenes are read once the model and its state are in place, because the converters that turn
    // layer names into IDs come from the drawing.
    if (!state->Scenes.isEmpty())
        Tarnic::Drawing::DrawingScenes::ReadScenes(scenes, state->Scenes, drawing.LayerNameToIdConverters());
    if (scenePanel) {
        scenePanel->SetScenes(nullptr);
        scenePanel->SetScenes(&scenes);
    }
    Tarnic::Drawing::DrawingScenes::ReadMovies(movies, state->Movies);
    form->InitializeMovieFrame();
    // OpenModel has already built the entities, but from the bare model; they are built again with
    // the saved state applied.
    drawing.BuildShadingEntities();
    if (!state->FloorName.isEmpty())
        shadingDocument.SetFloorName(state->FloorName);
    for (const Shading::CutPlane& plane : state->CutPlanes) {
        shadingDocument.CutPlanes().Add(plane.Point, plane.Normal);
        Shading::CutPlanes& planes = shadingDocument.CutPlanes();
        // The plane just added is the last one, so with three planes the mask goes to index 2.
        planes[planes.Count() - 1].SetLayerMask(plane.GetLayerMask());
    }
    shadingDocument.UpdateCutPlaneFlag();
    if (state->Camera) {
        Shading::ShadingView view;
        // The six numbers are stored by position: elevation, direction, distance, then X, Y and Z.
        // SaveDrawing writes them in the same order, and the two have to change together.
        const auto& c = *state->Camera;
        view.Elevation = c[0];
        view.Direction = c[1];
        view.Distance = c[2];
        view.Position = Math::PointF(c[3], c[4], c[5]);
        form->ShadingPanel()->SetView(view);
    }
    form->SetFloorHeight();
    // Restoring the state is not an edit; what is shown now equals the file.
    drawing.SetDirty(false);
    drawingPath = path;
    UpdateTitle();
    form->InvalidateAndRedraw();
    return true;
}

// Collects the drawing's state, section planes, camera, scenes and movies and writes them to one
// file. Scenes are skipped only if there are none and the tab order is exactly the single "Tab";
// one renamed tab is enough to store them. On failure the reason is shown, and the drawing stays
// dirty and keeps its former path.
bool Viewer::SaveDrawing(const QString& typedPath)
{
    const QString path = Tarnic::Drawing::DrawingState::WithSuffix(typedPath);
    Tarnic::Drawing::DrawingState state = Tarnic::Drawing::DrawingState::From(drawing);
    state.FloorName = shadingDocument.FloorName();
    const Shading::ShadingView view = form->ShadingPanel()->View();
    for (int i = 0; i < shadingDocument.CutPlanes().Count(); ++i)
        state.CutPlanes.push_back(shadingDocument.CutPlanes()[i]);
    state.Camera = std::array<float, 6>{
        view.Elevation, view.Direction, view.Distance, view.Position.X, view.Position.Y, view.Position.Z};
    QString error;
    // Tabs of their own are kept even without scenes.
    if ((scenes.Count() > 0 || scenes.TabOrder().ToArray() != QStringList{QStringLiteral("Tab")})
        && !Tarnic::Drawing::DrawingScenes::WriteScenes(
            scenes, drawing.LayerNameToIdConverters(), state.Scenes, error)) {
        messageBox.ShowError(error, tr("Save"));
        return false;
    }
    state.Movies = Tarnic::Drawing::DrawingScenes::WriteMovies(movies);
    if (!state.Save(path, error)) {
        messageBox.ShowError(error, tr("Save"));
        return false;
    }
    drawing.SetDirty(false);
    drawingPath = path;
    UpdateTitle();
    return true;
}

// True means the caller may replace or close the drawing. Answering Yes gives true only if the
// save succeeded, so backing out of the file dialog or a failed write keeps the drawing open.
bool Viewer::ConfirmDiscard()
{
    if (!drawing.IsDirty())
        return true;
    switch (messageBox.ShowYesNoCancel(
        tr("The drawing has unsaved changes. Save them?"), tr("Tarnic Shading Viewer"))) {
    case Forms::DialogResult::Yes: {
        QString path = drawingPath;
        if (path.isEmpty())
            path = QFileDialog::getSaveFileName(form.get(), tr("Save drawing"), QString(), DrawingFilter);
        return !path.isEmpty() && SaveDrawing(path);
    }
    case Forms::DialogResult::No:
        return true;
    default:
        return false;
    }
}

void Viewer::AddFileMenu()
{
    auto* button = new QToolButton(form->ToolBar());
    button->setText(tr("ファイル"));
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    // The file is chosen before the question about unsaved changes, so backing out of the file
    // dialog never leads to that question.
    menu->addAction(tr("Open model..."), this, [this] {
        const QString path
            = QFileDialog::getOpenFileName(form.get(), tr("Open model"), QString(), ModelFilter);
        if (!path.isEmpty() && ConfirmDiscard())
            OpenModel(path);
    });
    menu->addAction(tr("Open sample"), this, [this] {
        if (ConfirmDiscard())
            OpenModel(QString());
    });
    menu->addAction(tr("Open drawing..."), this, [this] {
        const QString path
            = QFileDialog::getOpenFileName(form.get(), tr("Open drawing"), QString(), DrawingFilter);
        if (!path.isEmpty() && ConfirmDiscard())
            OpenDrawing(path);
    });
    menu->addAction(tr("Save drawing"), this, [this] {
        QString path = drawingPath;
        if (path.isEmpty())
            path = QFileDialog::getSaveFileName(form.get(), tr("Save drawing"), QString(), DrawingFilter);
        if (!path.isEmpty())
            SaveDrawing(path);
    });
    menu->addAction(tr("Save drawing as..."), this, [this] {
        const QString path
            = QFileDialog::getSaveFileName(form.get(), tr("Save drawing"), drawingPath, DrawingFilter);
        if (!path.isEmpty())
            SaveDrawing(path);
    });
    menu->addSeparator();
    // Closes the window rather than ending the application directly, which sends it through
    // eventFilter and its question about unsaved changes.
    menu->addAction(tr("Quit"), form.get(), &QWidget::close);
    button->setMenu(menu);
    // Puts the button in front of the first tool. On an empty tool bar value(0) is null, and the
    // button is then simply appended.
    form->ToolBar()->insertWidget(form->ToolBar()->actions().value(0), button);
}

void Viewer::UpdateTitle()
{
    if (!form)
        return;
    const QString name = !drawingPath.isEmpty() ? QFileInfo(drawingPath).fileName()
        : !drawing.ModelPath().isEmpty()        ? QFileInfo(drawing.ModelPath()).fileName()
                                                : tr("sample");
    const QString status = statusLabel && !statusLabel->text().isEmpty()
        ? QStringLiteral(" (%1)").arg(statusLabel->text())
        : QString();
    form->setWindowTitle(
        QStringLiteral("%1%2%3 - %4 - CG")
            .arg(name, drawing.IsDirty() ? QStringLiteral(" *") : QString(), status, ProductDescription()));
}

void Viewer::ShowLayerDialog(int cutPlaneIndex)
{
    // The view's layers; a section plane's are chosen in ConnectDrawingHost. The dialog does not
    // block, and its changes are one undo step.
    if (cutPlaneIndex >= 0 || !form)
        return;
    auto* dialog = new Tarnic::Drawing::LayerDialog(drawing, nullptr, form.get());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    // Captured before the dialog can change anything. The callback shares ownership, which keeps
    // the snapshot alive after this method returns, as open does not wait.
    auto before = std::make_shared<Tarnic::Drawing::DrawingSnapshot>(
        Tarnic::Drawing::DrawingUndo::Capture(drawing, {}));
    drawing.SetLayerDialogOpen(true);
    // Runs once, however the dialog is ended, so the snapshot can be moved out of the shared
    // pointer.
    connect(dialog, &QDialog::finished, this, [this, before](int) {
        drawing.SetLayerDialogOpen(false);
        drawing.RecordEdit(tr("Layers"), std::move(*before));
        if (form)
            form->InvalidateAndRedraw();
    });
    dialog->open();
}

Shading::PartsOutlineSettings* Viewer::PartsSettings()
{
    return &drawing.Parts().Settings();
}

std::vector<Shading::ShadingFormHost::FloorHeight> Viewer::FloorHeights() const
{
    std::vector<FloorHeight> floors;
    for (const Tarnic::Drawing::Floor& floor : drawing.Content().Floors)
        floors.push_back({floor.Name, floor.BaseHeight});
    return floors;
}

// The guide is looked up from the program's folder, not the current directory.
void Viewer::ShowHelp(const QString& topic)
{
    QString error;
    if (!Tarnic::Drawing::UserGuide::Open(QCoreApplication::applicationDirPath(), topic, error))
        messageBox.ShowInformation(error, tr("Help"));
}

// The dialog changes settings in place. Applied may run several times while it is open, once for
// each Apply that changed something, so the view follows before the dialog is closed.
void Viewer::ShowOptions()
{
    OptionsDialog dialog(settings, Application::ShadingSettings::DefaultFilePath(), form.get());
    dialog.Applied = [this](const Shading::SettingStatus& status) {
        ApplySettingStatus(*form, shadingDocument, status);
    };
    dialog.exec();
}

// Does not block. A dialog that is already open is brought to the front instead of being created a
// second time.
void Viewer::ShowLightSetting()
{
    if (!lightDialog) {
        lightDialog = new Shading::ShadingLightSettingDialog(
            shadingDocument, [this] { form->InvalidateAndRedraw(); }, form.get());
        lightDialog->setAttribute(Qt::WA_DeleteOnClose);
    }
    lightDialog->show();
    lightDialog->raise();
}

// Sets mode to the position in the list, so "File" is 0, "Clipboard" 1 and "Mail" 2, and ratio to
// a value from 1 to 8. The caller may use them only on true, as cancelling the second question
// leaves mode already set.
bool Viewer::ShowCaptureDialog(double, int& mode, int& ratio)
{
    const QStringList modes{tr("File"), tr("Clipboard"), tr("Mail")};
    bool ok = false;
    const QString chosen
        = QInputDialog::getItem(form.get(), tr("Capture"), tr("Capture to"), modes, 0, false, &ok);
    if (!ok)
        return false;
    mode = int(modes.indexOf(chosen));
    ratio = QInputDialog::getInt(form.get(), tr("Capture"), tr("Size ratio"), 1, 1, 8, 1, &ok);
    return ok;
}

// Rows come out in display order: identity first, then imported data, properties and links. An
// unknown entity gives an empty list, while one whose layer is not found still gets a layer row
// with a blank value.
Shading::ShadingFormHost::Properties Viewer::EntityProperties(uint32_t externalID, uint32_t entityID) const
{
    Properties rows;
    const Tarnic::Drawing::DrawingEntity* entity = drawing.FindEntity(externalID, entityID);
    if (!entity)
        return rows;
    const Tarnic::Drawing::DrawingModel* model = drawing.Model(externalID);
    const Tarnic::Drawing::Layer* layer = model ? model->FindLayer(entity->LayerID) : nullptr;
    rows.emplace_back(QStringLiteral("ID"), QString::number(entity->ID));
    rows.emplace_back(tr("Layer"), layer ? layer->Name : QString());
    rows.emplace_back(QStringLiteral("GUID"), entity->Guid);
    if (!entity->IfcGuid.isEmpty())
        rows.emplace_back(QStringLiteral("IFC GUID"), entity->IfcGuid);
    AddImportedRows(*entity, rows);
    for (const Tarnic::Drawing::Property& p : entity->Properties)
        rows.emplace_back(p.Key, p.Value);
    for (const Tarnic::Drawing::HyperLink& link : entity->HyperLinks)
        rows.emplace_back(link.Name, link.Address);
    return rows;
}

QString Viewer::ComponentsGuid(uint32_t externalID, uint32_t entityID) const
{
    const Tarnic::Drawing::DrawingEntity* entity = drawing.FindEntity(externalID, entityID);
    return entity ? entity->Guid : QString();
}

// True from EditSceneLayers means the command was dealt with, even if the user cancelled or no
// scene was found, so it must not reach the drawing as well.
void Viewer::OnCommand(const QString& text)
{
    // The scene panel's layer command edits those scenes' layers, not the drawing's.
    bool changed = false;
    if (EditSceneLayers(text, drawing, scenes, form.get(), changed)) {
        if (changed)
            UpdateTitle();
        if (form)
            form->InvalidateAndRedraw();
        return;
    }
    drawing.OnCommand(text);
}

// The question comes last in the condition, so it appears only for a close of the main window
// outside screenshot runs and while nothing is rendering. Ignoring the event and returning true
// keeps the window open.
bool Viewer::eventFilter(QObject* watched, QEvent* event)
{
    // Unsaved drawing changes are asked about before the window decides on closing.
    if (watched == form.get() && event->type() == QEvent::Close && options.Screenshot.isEmpty()
        && !form->IsRendering() && !ConfirmDiscard()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Returns a null image when the time runs out. Rounds in which the window is hidden or rendering
// are skipped without forgetting the previous grab. Events are handled around each 200 ms pause,
// since the renderer needs them to make progress.
QImage Viewer::WaitForStillPicture(int timeoutMs)
{
    // Complete once the renderer has refined it and nothing moves: two grabs alike in a row.
    QElapsedTimer timer;
    timer.start();
    QImage previous;
    while (timer.elapsed() < timeoutMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 100);
        QThread::msleep(200);
        QApplication::processEvents(QEventLoop::AllEvents, 100);
        if (!form->isVisible() || form->IsRendering())
            continue;
        // The view alone or the whole window, depending on the option.
        QWidget* source = options.GrabView ? static_cast<QWidget*>(form->ShadingPanel()) : form.get();
        const QImage picture = source->grab().toImage();
        if (!previous.isNull() && picture == previous)
            return picture;
        previous = picture;
    }
    return {};
}

// Returns the process exit code. With a recording, the view is first allowed to come to rest, then
// the input is played, and a second picture taken afterwards is the one saved.
int Viewer::RunScreenshot()
{
    QApplication::processEvents();
    // With a recording the camera is left alone, as recorded clicks hit different things once the
    // view has moved.
    if (!player)
        form->ShadingFit(); // again, now that the window has its final size
    QImage picture = WaitForStillPicture(120000);
    if (!picture.isNull() && player) {
        form->activateWindow();
        player->Start();
        QElapsedTimer timer;
        timer.start();
        // Events have to keep running here because the player delivers its input from a timer. The
        // limit of 600000 ms is ten minutes.
        while (!player->IsFinished() && timer.elapsed() < 600000)
            QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        if (!player->IsFinished() || !player->Error().isEmpty()) {
            printError(
                QStringLiteral("playing %1 failed: %2")
                    .arg(options.Play, player->IsFinished() ? player->Error() : QStringLiteral("timed out")));
            return 1;
        }
        picture = WaitForStillPicture(120000);
    }
    if (picture.isNull()) {
        printError(QStringLiteral("no complete frame was drawn"));
        return 1;
    }
    QSaveFile file(options.Screenshot);
    // The image format follows the file's suffix in lower case, so "Out.PNG" is written as png.
    QImageWriter writer(&file, QFileInfo(options.Screenshot).suffix().toLower().toLatin1());
    // The steps run from left to right and stop at the first failure. QSaveFile puts the new file
    // in place only on commit, so a failed write leaves an earlier picture intact.
    if (!file.open(QIODevice::WriteOnly) || !writer.write(picture) || !file.commit()) {
        printError(QStringLiteral("cannot write %1: %2").arg(options.Screenshot, writer.errorString()));
        return 1;
    }
    QTextStream(stdout) << options.Screenshot << ": " << picture.width() << "x" << picture.height() << ", "
                        << shadingDocument.Entities().Count() << " entities, "
                        << drawing.Content().TriangleCount() << " triangles\n";
    return 0;
}

// Sets up recording, playback, both or neither; neither counts as success. It runs at the end of
// Start, so what is recorded or played begins with the content loaded.
bool Viewer::StartInputReplay()
{
    const InputTargets targets(form.get(), form->ShadingPanel());
    if (!options.Record.isEmpty()) {
        recorder = std::make_unique<InputRecorder>(targets, form.get());
        QString error;
        if (!recorder->Start(options.Record, error)) {
            printError(QStringLiteral("cannot record to %1: %2").arg(options.Record, error));
            // Dropped so that no recorder without a file stays behind.
            recorder.reset();
            return false;
        }
    }
    if (!options.Play.isEmpty()) {
        QFile file(options.Play);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            printError(QStringLiteral("cannot read %1: %2").arg(options.Play, file.errorString()));
            return false;
        }
        // A recording is a few thousand lines; anything far larger is not one.
        const QByteArray text = file.read(64 << 20);
        InputRecording recording;
        QString error;
        if (!InputRecording::FromText(QString::fromUtf8(text), recording, error)) {
            printError(QStringLiteral("%1: %2").arg(options.Play, error));
            return false;
        }
        // Recorded positions fit the layout of a window of that size. The size is read here
        // because the recording is moved into the player next. A recording without a valid size
        // leaves the window as it is.
        if (recording.WindowSize.isValid())
            form->resize(recording.WindowSize);
        player = std::make_unique<InputPlayer>(targets, std::move(recording));
        // In a screenshot run RunScreenshot starts the player once the picture is still, and
        // reports its errors itself. Otherwise playback begins after 1.5 seconds; with the player
        // as the timer's receiver, the call lapses if the player is gone by then.
        if (options.Screenshot.isEmpty()) {
            connect(player.get(), &InputPlayer::Finished, this, [this] {
                if (!player->Error().isEmpty())
                    printError(QStringLiteral("playing %1 stopped: %2").arg(options.Play, player->Error()));
            });
            QTimer::singleShot(1500, player.get(), &InputPlayer::Start);
        }
    }
    return true;
}

int Viewer::RunMovie()
{
    // The option counts movies from 1 and the list from 0, so movie 1 is item 0.
    const Shading::MovieScene* movie = movies.Item(options.PlayMovie - 1);
    if (!movie || movie->Count() == 0) {
        printError(QStringLiteral("the drawing has no movie %1 with frames").arg(options.PlayMovie));
        return 1;
    }
    // The player stops when the window loses the focus, as it does for the user.
    form->activateWindow();
    QApplication::processEvents();
    Shading::ShadingPanel& panel = *form->ShadingPanel();
    // This one movie once, whatever the movie page's repeat options are; they are kept.
    auto* moviePanel = form->MoviePanel()->findChild<Shading::ShadingMoviePanel*>();
    const bool repeat = moviePanel && moviePanel->RepeatPlay(),
               nextTab = moviePanel && moviePanel->NextTabPlay();
    // With either option on, playback would go on past this movie and the wait below would not end
    // with it.
    if (moviePanel) {
        moviePanel->SetRepeatPlay(false);
        moviePanel->SetNextTabPlay(false);
    }
    if (!panel.PlayMovie(options.PlayMovie - 1, -1)) {
        printError(QStringLiteral("movie %1 cannot be played").arg(options.PlayMovie));
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    // Ends when the player stops for whatever reason or after ten minutes; the checks below tell a
    // complete run from the others.
    while (panel.MoviePlayer().IsPlaying() && timer.elapsed() < 600000)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    if (moviePanel) {
        moviePanel->SetRepeatPlay(repeat);
        moviePanel->SetNextTabPlay(nextTab);
    }
    // A finished movie leaves the camera at its last frame. A player still running has hit the
    // time limit, and a camera 1.0 or more away from that frame's position was stopped on the way.
    const Shading::ShadingView end = (*movie)[movie->Count() - 1]->View;
    if (panel.MoviePlayer().IsPlaying() || !panel.View().Position.IsNear(end.Position, 1.0f)) {
        printError(QStringLiteral("movie %1 stopped before its end").arg(options.PlayMovie));
        return 1;
    }
    QTextStream(stdout) << "movie " << options.PlayMovie << ": " << movie->Count() << " frames played in "
                        << timer.elapsed() << " ms\n";
    return 0;
}

} // namespace Tarnic::Viewer
