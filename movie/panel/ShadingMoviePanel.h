#pragma once

#include "movie/panel/MovieSceneDropDown.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QSlider;
class QTabBar;
class QTableView;
class QToolButton;

namespace Tarnic::Shading {

class MovieFrameTableModel;
class MovieScene;
class MovieScenes;
class Scene;
class Scenes;
class ShadingForm;
class ShadingPanel;
class ShadingPanelDrawing;

// The movie page of the shading window's side panel: one tab per movie, the grid of the selected
// movie's frames, frame and tab buttons, the play controls steering the view's movie player and
// the export of the selected movie to an AVI file. Every edit marks the drawing's movie data dirty.
class ShadingMoviePanel : public QWidget
{
    Q_OBJECT
public:
    ShadingMoviePanel(ShadingForm* form, ShadingPanelDrawing* drawing, QWidget* parent = nullptr);
    ~ShadingMoviePanel() override;

    Tarnic::Shading::MovieScenes* MovieScenes() const { return movieScenes; }
    // Rebuilds the tabs and the grid.
    void SetMovieScenes(Tarnic::Shading::MovieScenes* value);

    // 1, 5, 10 ... 100 (50 normal): the slider's value times 5, 1 at the slider's 0.
    int Speed() const;
    void SetSpeed(int value);
    QString SpeedLabelText() const;
    bool RepeatPlay() const;
    void SetRepeatPlay(bool value);
    bool NextTabPlay() const;
    void SetNextTabPlay(bool value);

    // The selected tab, -1 without tabs; the first selected row, -1 when none.
    int IndexScene() const;
    int IndexFrame() const;
    MovieScene* SelectedMovie() const;

    void InitializeMovieFrame();
    void UpdateInterferenceMovieFrame();
    void UpdateTab();
    void UpdateMoviePlay();
    // The player has stopped: play and pause spring back.
    void StopMovie();
    // Selections the player makes; they do not stop it.
    void SelectMovieTab(int index);
    void SelectFrameRow(int row);
    void SelectRow(int row);

    // Tabs.
    void AddTab();
    void DeleteTab();
    // The tab's text, tool tip and movie name; another tab's name is accepted.
    void RenameTab(int index, const QString& name);
    // Frames, from the view's current camera.
    void AddFrame();
    void OverwriteFrame();
    void DeleteFrame();
    void MoveFrame(int from, int to);
    void MoveFrameUp();
    void MoveFrameDown();
    // A new movie with one frame per viewpoint of every scene, in tab order.
    void AddMovieFromScenes();
    // The view flies to nothing: it takes the frame's camera and the scene state above it.
    void ShowFrame(int row);

    // Play controls.
    void Play();
    void Pause();
    void Stop();
    bool IsPlayPressed() const;
    bool IsPausePressed() const;

    // The scene drop-down's choice for a row.
    void ApplySceneChoice(
        int row, MovieSceneDropDown::Results result, const std::shared_ptr<Scene>& scene, int viewpointIndex);
    // Frame 0 takes the first lower frame's scene when it has none.
    void FirstRowSceneChangeToUnset();

    // Upkeep when the scene side renames a tab, deletes a scene or re-orders or deletes a
    // scene's viewpoints (vpIndexes[new position] = old index).
    void ReplaceTabName(const QString& prevTabName, const QString& newTabName);
    void RemoveReferencedScene(const Scene& removeScene);
    void ModifySceneViewpoint(const Scene& scene, const std::vector<int>& vpIndexes);

    // The save button: file, settings, export with progress, and the result shown.
    void SaveMovie();
    struct ExportSettings
    {
        QSize Size;
        int QualityIndex = 0;
    };
    // The dialogs of an export; the defaults show the real ones. Empty text / none: cancelled.
    std::function<QString(const QString& folder)> ChooseSaveFile;
    std::function<std::optional<ExportSettings>()> ChooseExportSettings;
    std::function<void(const QString& file)> ShowFile;
    std::function<std::optional<QString>(const QString& current)> EditTabName;

    QString GetHelpTopic() const { return QStringLiteral("Main.ShadingForm#CG_Movie"); }
    QTableView* Grid() const { return table; }
    MovieFrameTableModel* GridModel() const { return model; }
    QTabBar* Tabs() const { return tabBar; }
    QSlider* SpeedSlider() const { return trackBarSpeed; }
    // Where the scene cell of a row draws its drop-down button (viewport coordinates).
    QRect SceneButtonRect(int row) const;
    bool HasScenes() const;
    int HotRow() const { return hotRow; }
    int HotColumn() const { return hotColumn; }
    bool MouseDown() const { return mouseDown; }

signals:
    void SpeedChanged(int speed);
    void RepeatPlayChanged(bool value);
    void NextTabPlayChanged(bool value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildLayout();
    void SetDataGridViewFrame();
    void TabChanged(int index);
    void RowSelectionChanged();
    void StopPlayer();
    void MarkDirty();
    void OpenSceneDropDown(int row);
    ShadingPanel* View() const;
    const Tarnic::Shading::Scenes* SceneList() const;
    void UpdateSpeedLabel();

    ShadingForm* form;
    ShadingPanelDrawing* drawing;
    Tarnic::Shading::MovieScenes* movieScenes = nullptr;
    MovieFrameTableModel* model = nullptr;
    bool notTimerStop = false;
    bool paused = false;
    int hotRow = -1, hotColumn = -1;
    bool mouseDown = false;
    int pressedRow = -1;
    bool exporting = false;

    QGroupBox* groupPlay = nullptr;
    QToolButton* buttonPlay = nullptr;
    QToolButton* buttonPause = nullptr;
    QToolButton* buttonStop = nullptr;
    QSlider* trackBarSpeed = nullptr;
    QToolButton* buttonSpeedReset = nullptr;
    QLabel* labelSpeed = nullptr;
    QCheckBox* checkBoxRepeat = nullptr;
    QCheckBox* checkBoxNextTab = nullptr;
    QToolButton* buttonSave = nullptr;
    QTabBar* tabBar = nullptr;
    QToolButton* buttonTabAdd = nullptr;
    QToolButton* buttonTabDelete = nullptr;
    QToolButton* buttonTabRename = nullptr;
    QTableView* table = nullptr;
    QToolButton* buttonAdd = nullptr;
    QToolButton* buttonOverwrite = nullptr;
    QToolButton* buttonDelete = nullptr;
    QToolButton* buttonUp = nullptr;
    QToolButton* buttonDown = nullptr;
    QToolButton* buttonFromScenes = nullptr;
};

} // namespace Tarnic::Shading
