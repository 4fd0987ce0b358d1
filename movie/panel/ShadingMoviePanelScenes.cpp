// The movie panel's scene references (the scene cell's drop-down and the upkeep when scenes
// change) and the AVI export of the selected movie.

#include "movie/panel/ShadingMoviePanel.h"

#include "host/Host.h"
#include "movie/MovieScene.h"
#include "movie/panel/FormMovieExport.h"
#include "movie/panel/MovieFrameTableModel.h"
#include "movie/panel/SaveAVIDialogs.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "view/ShadingDocument.h"
#include "view/ShadingForm.h"
#include "view/panel/PanelDrawing.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTableView>
#include <QUrl>

namespace Tarnic::Shading {

namespace {

using Col = MovieFrameTableModel::Columns;

// Both the tab name and the Guid have to agree, so a reference that still carries an old tab name
// no longer matches its scene here. ReplaceTabName brings the stored names along when a tab is
// renamed.
bool sameScene(const MovieFrame::Scene& reference, const Scene& scene)
{
    return reference.TabName == scene.TabName() && reference.Guid == scene.Guid();
}

} // namespace

// Writes the drop-down's answer into the frame at row and keeps frame 0 supplied with a scene
// where it can. Movie and row are checked here again, so the caller need not do it after the
// drop-down closes. A choice that does not apply returns early, before anything is refreshed or
// marked as changed.
void ShadingMoviePanel::ApplySceneChoice(
    int row, MovieSceneDropDown::Results result, const std::shared_ptr<Scene>& scene, int viewpointIndex)
{
    MovieScene* movie = SelectedMovie();
    if (!movie || row < 0 || row >= movie->Count() || result == MovieSceneDropDown::Results::Unknown)
        return;
    const Tarnic::Shading::Scenes* scenes = SceneList();
    // The row check above already proves that the movie has at least one frame, so index 0 exists.
    MovieFrame& first = *(*movie)[0];
    MovieFrame& frame = *(*movie)[row];
    // Taken before the switch writes to any frame. For example, choosing a scene on row 3 while
    // frame 0 resolves to none gives frame 0 the same scene and viewpoint.
    const bool firstResolves = first.GetScene(scenes) != nullptr;
    const MovieFrame* lower = movie->DownwardSearchScene(1);

    switch (result) {
    case MovieSceneDropDown::Results::Viewpoint:
        if (!scene)
            return;
        frame.SetRefScene(scene.get(), viewpointIndex);
        // The first frame never stays unset while a later one names a scene.
        if (!firstResolves && row > 0)
            first.SetRefScene(scene.get(), viewpointIndex);
        break;
    case MovieSceneDropDown::Results::Unset:
        // Only the first row can be unset in this way; later rows drop their own reference through
        // Above.
        if (row != 0)
            return;
        // As long as a later frame names a scene, frame 0 takes over that scene and viewpoint
        // instead of becoming empty. If that later reference does not resolve, frame 0 keeps what
        // it had.
        if (lower) {
            if (std::shared_ptr<Scene> lowerScene = lower->GetScene(scenes))
                first.SetRefScene(lowerScene.get(), lower->RefScene->ViewpointIndex);
        } else {
            first.RefScene.reset();
        }
        break;
    case MovieSceneDropDown::Results::Above:
        // Without a reference of its own the frame names no scene.
        frame.RefScene.reset();
        break;
    default:
        return;
    }
    model->RefreshSceneColumn();
    MarkDirty();
    ShowFrame(row);
}

// Fills an empty frame 0 with the reference found further down the movie. The reference is copied
// as it stands, without checking that it still resolves to a scene.
void ShadingMoviePanel::FirstRowSceneChangeToUnset()
{
    MovieScene* movie = SelectedMovie();
    if (!movie || movie->Count() == 0)
        return;
    MovieFrame& first = *(*movie)[0];
    if (!first.RefScene)
        if (const MovieFrame* lower = movie->DownwardSearchScene(1))
            first.RefScene = lower->RefScene;
    model->RefreshSceneColumn();
}

// Goes through the frames of every movie, not just the selected one. Only the tab name is
// compared, so each reference with the old name is rewritten whatever its Guid.
void ShadingMoviePanel::ReplaceTabName(const QString& prevTabName, const QString& newTabName)
{
    if (!movieScenes)
        return;
    bool changed = false;
    for (const auto& movie : *movieScenes)
        for (const auto& frame : *movie)
            if (frame->RefScene && frame->RefScene->TabName == prevTabName) {
                frame->RefScene->TabName = newTabName;
                changed = true;
            }
    model->RefreshSceneColumn();
    if (changed)
        MarkDirty();
}

// Clears the references to the scene in all movies. Later frames simply lose theirs, while frame 0
// looks for a replacement. With frames A, none, A, B and A removed, frame 2 is cleared first, then
// frame 0, which ends up with B and the viewpoint of frame 3.
void ShadingMoviePanel::RemoveReferencedScene(const Scene& removeScene)
{
    if (!movieScenes)
        return;
    const Tarnic::Shading::Scenes* scenes = SceneList();
    bool changed = false;
    for (const auto& movie : *movieScenes) {
        // Backwards, so later references to the scene are gone before frame 0 looks for a
        // replacement.
        for (int i = movie->Count() - 1; i >= 0; --i) {
            MovieFrame& frame = *(*movie)[i];
            if (!frame.RefScene || !sameScene(*frame.RefScene, removeScene))
                continue;
            changed = true;
            frame.RefScene.reset();
            if (i != 0)
                continue;
            // Takes the nearest later frame whose scene still resolves; references that lead
            // nowhere are passed over. If none is left, frame 0 stays without a scene.
            for (int k = 1; k < movie->Count(); ++k) {
                const MovieFrame& lower = *(*movie)[k];
                if (lower.RefScene && !sameScene(*lower.RefScene, removeScene))
                    if (std::shared_ptr<Scene> scene = lower.GetScene(scenes)) {
                        frame.SetRefScene(scene.get(), lower.RefScene->ViewpointIndex);
                        break;
                    }
            }
        }
    }
    model->RefreshSceneColumn();
    if (changed)
        MarkDirty();
}

// Moves stored viewpoint indexes to their new places. vpIndexes lists, for each new position, the
// index the viewpoint had before: with {2, 0, 1} a frame at viewpoint 2 goes to 0 and a frame at 0
// goes to 1.
void ShadingMoviePanel::ModifySceneViewpoint(const Scene& scene, const std::vector<int>& vpIndexes)
{
    if (!movieScenes)
        return;
    bool changed = false;
    for (const auto& movie : *movieScenes)
        for (const auto& frame : *movie) {
            if (!frame->RefScene || !sameScene(*frame->RefScene, scene))
                continue;
            int index = 0;
            if (!vpIndexes.empty()) {
                const auto found
                    = std::find(vpIndexes.begin(), vpIndexes.end(), frame->RefScene->ViewpointIndex);
                // A viewpoint missing from the list falls back to the last remaining one: with {0,
                // 2}, a frame at 1 gets index 1, the former viewpoint 2. An empty list leaves
                // index 0.
                index = found != vpIndexes.end() ? int(found - vpIndexes.begin()) : int(vpIndexes.size()) - 1;
            }
            // Compared before the assignment below, so a call that moves nothing does not mark the
            // document as changed.
            changed = changed || frame->RefScene->ViewpointIndex != index;
            frame->RefScene->ViewpointIndex = index;
        }
    model->RefreshSceneColumn();
    if (changed)
        MarkDirty();
}

// The square button at the right end of the scene cell, in viewport coordinates. The margin is 2
// pixels at 96 dpi and grows with the resolution, 3 at 144 dpi.
QRect ShadingMoviePanel::SceneButtonRect(int row) const
{
    const QRect cell = table->visualRect(model->index(row, Col::ColIdxScene));
    const int margin = std::max(1, int(std::lround(2 * logicalDpiX() / 96.0)));
    const int side = std::max(4, cell.height() - 2 * margin);
    // QRect::right() is the last pixel inside the rectangle, hence the + 1. A cell 100 wide and 20
    // high at x 0 gives margin 2, side 16 and x 82, so the button covers 82 to 97 and leaves 2
    // pixels free.
    return QRect(cell.right() - margin - side + 1, cell.top() + margin, side, side);
}

// Watches the table's viewport for the hover state of the scene button and for the click that
// opens the drop-down. Nearly everything is passed on, so the table still selects and scrolls as
// usual; only the release that opens the drop-down is consumed.
bool ShadingMoviePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != table->viewport())
        return QWidget::eventFilter(watched, event);
    auto sceneCell = [this](const QPoint& p) {
        const QModelIndex index = table->indexAt(p);
        return index.isValid() && index.column() == Col::ColIdxScene ? index.row() : -1;
    };
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QModelIndex index = table->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        const int row = index.isValid() && index.column() == Col::ColIdxScene
                && SceneButtonRect(index.row())
                       .contains(static_cast<QMouseEvent*>(event)->position().toPoint())
            ? index.row()
            : -1;
        // Mouse moves arrive in quick succession, so the viewport is repainted only when the
        // hovered row changes.
        if (row != hotRow) {
            hotRow = row;
            hotColumn = row >= 0 ? int(Col::ColIdxScene) : -1;
            table->viewport()->update();
        }
        break;
    }
    case QEvent::Leave:
        hotRow = hotColumn = -1;
        mouseDown = false;
        table->viewport()->update();
        break;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The filter sees the press before the table does, so a click on another row finds the old
        // selection here and merely selects that row; the next click opens the drop-down.
        const int row = sceneCell(mouse->position().toPoint());
        // Only the scene cell of a row already selected opens the drop-down.
        pressedRow = mouse->button() == Qt::LeftButton && row >= 0 && row == IndexFrame() ? row : -1;
        mouseDown = pressedRow >= 0;
        if (mouseDown)
            table->viewport()->update();
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int row = sceneCell(mouse->position().toPoint());
        // Press and release must hit the same scene cell; dragging away before releasing cancels
        // the click.
        const bool open = mouse->button() == Qt::LeftButton && pressedRow >= 0 && row == pressedRow;
        // The pressed state is reset before the drop-down runs, so events handled meanwhile do not
        // find a press still pending.
        mouseDown = false;
        pressedRow = -1;
        table->viewport()->update();
        if (open && HasScenes()) {
            OpenSceneDropDown(row);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Runs the drop-down over the scene cell and hands its answer to ApplySceneChoice. Nothing opens
// without scenes or with a row outside the movie.
void ShadingMoviePanel::OpenSceneDropDown(int row)
{
    MovieScene* movie = SelectedMovie();
    const Tarnic::Shading::Scenes* scenes = SceneList();
    if (!movie || !scenes || scenes->Count() == 0 || row < 0 || row >= movie->Count())
        return;
    StopPlayer();
    // The second argument tells the drop-down whether it serves the first row, the one row for
    // which ApplySceneChoice accepts Unset.
    MovieSceneDropDown dropDown(*scenes, row == 0, this);
    const MovieFrame& frame = *(*movie)[row];
    if (frame.RefScene)
        dropDown.Preselect(frame.GetScene(scenes).get(), frame.RefScene->ViewpointIndex);
    const QRect cell = table->visualRect(model->index(row, Col::ColIdxScene));
    // visualRect is relative to the viewport, so the viewport and not the table has to map it to
    // the screen.
    const QRect global(table->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    const MovieSceneDropDown::Results result = dropDown.Run(global);
    ApplySceneChoice(row, result, dropDown.ResultScene(), dropDown.ResultViewpointIndex());
}

// Asks for the file, then for picture size and quality, and then exports. Giving up at either
// question ends the method without an export. A set ChooseSaveFile, ChooseExportSettings or
// ShowFile takes the place of the matching dialog or of opening the folder.
void ShadingMoviePanel::SaveMovie()
{
    if (exporting)
        return;
    StopPlayer();
    MovieScene* movie = SelectedMovie();
    if (!movie || movie->Count() == 0 || !form)
        return;
    Application::Parameters& parameters = Host::Current().Parameters();
    const QString folderKey = QStringLiteral("ShadingMovie.SaveFolder");
    const QString folder = parameters.GetString(folderKey, QDir::homePath());
    QString file;
    if (ChooseSaveFile) {
        file = ChooseSaveFile(folder);
    } else {
        QFileDialog dialog(this, tr("ムービーの保存"), folder, tr("AVI file (*.avi)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("avi"));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            file = dialog.selectedFiles().constFirst();
    }
    if (file.isEmpty())
        return;
    // Remembered as soon as a file is chosen, so the next save starts in this folder even if the
    // settings dialog is cancelled.
    parameters.SetValue(folderKey, QFileInfo(file).absolutePath());

    std::optional<ExportSettings> settings;
    if (ChooseExportSettings) {
        settings = ChooseExportSettings();
    } else {
        SaveAVISettingDialog dialog(this);
        if (dialog.exec() == QDialog::Accepted)
            settings = ExportSettings{dialog.PictureSize(), dialog.QualityIndex()};
    }
    if (!settings)
        return;

    // The progress window keeps the event loop running: the page takes no input meanwhile.
    exporting = true;
    // The export works on a reference to the selected movie, so the page must not let the user
    // edit it until the call returns. The exporting flag also turns away a second SaveMovie call
    // in that time.
    setEnabled(false);
    const MovieExportResult result = ExportFormMovie(
        *form, drawing, *movie, file, settings->Size, settings->QualityIndex, Speed(), true);
    setEnabled(true);
    exporting = false;
    const QString caption = tr("Preservation of the movie");
    switch (result.State) {
    case MovieExportResult::States::Failed:
        // The detailed text goes to the host's messages when there is one; the message box appears
        // for every failure.
        if (!result.Error.isEmpty())
            Host::Current().Message().Error(result.Error);
        Host::Current().MessageBox().ShowError(tr("Error occurred by the making of file."), caption);
        break;
    case MovieExportResult::States::Written:
        if (ShowFile)
            ShowFile(file);
        else
            QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
        break;
    case MovieExportResult::States::Cancelled:
        break;
    }
}

} // namespace Tarnic::Shading
