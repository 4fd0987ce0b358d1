#pragma once

#include <QDialog>
#include <QWidget>

#include <memory>

class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace Tarnic::Shading {

class Scene;

// The captured image of a comment at full size.
class SceneCommentZoomDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SceneCommentZoomDialog(const QImage& image, QWidget* parent = nullptr);
    void done(int result) override;
};

// A tool window beside the view showing the selected scene's comments, newest first, with the
// chosen comment's details and image and a viewpoint bar that shows the scene's viewpoints.
class ShadingSceneCommentDialog : public QWidget
{
    Q_OBJECT
public:
    explicit ShadingSceneCommentDialog(QWidget* parent = nullptr);

    void SetScene(const std::shared_ptr<Tarnic::Shading::Scene>& scene);
    std::shared_ptr<Tarnic::Shading::Scene> CurrentScene() const { return scene; }
    // Bounds in screen coordinates, the view's bounds giving the defaults.
    void LoadPanelBounds(const QRect& shadingPanelBounds);
    void SavePanelBounds();
    // Closed by the panel (the window stays "open" for the next start).
    void CloseByOwner();

    QTableWidget* Grid() const { return grid; }
    int ViewpointButtonCount() const;
    int CheckedViewpoint() const;
    // What a click on viewpoint button i does.
    void ClickViewpoint(int index);
    // What a double click on a comment row does: the bar follows the comment's viewpoint.
    void ActivateRow(int row);
    QPushButton* ZoomButton() const { return buttonZoom; }

signals:
    void ViewpointSelectChanged(int viewpointIndex);
    void ClosedByUser();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Comment, date and viewpoint columns about 51 : 33 : 16 of the width.
    void FitColumns();
    void ShowComment(int row);
    void RebuildViewpointBar();

    std::shared_ptr<Tarnic::Shading::Scene> scene;
    bool closingByOwner = false;
    QHBoxLayout* barLayout;
    QButtonGroup* barGroup;
    QTableWidget* grid;
    QPlainTextEdit* textComment;
    QLabel* labelDate;
    QLabel* labelAuthor;
    QLabel* labelGuid;
    QLabel* image;
    QPushButton* buttonZoom;
    bool userSorted = false;
};

} // namespace Tarnic::Shading
