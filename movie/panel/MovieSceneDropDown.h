#pragma once

#include <QFrame>

#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

namespace Tarnic::Shading {

class Scene;
class Scenes;

// The drop-down of a frame's scene cell: a tree of tab, scene and viewpoint number below an
// extra first entry ("Unset" for the first row, "Same as above" for the others). A left click
// without modifiers on a leaf closes it with that choice.
class MovieSceneDropDown : public QFrame
{
    Q_OBJECT
public:
    enum class Results
    {
        Unknown = 0,
        Unset = 1,
        Above = 2,
        Viewpoint = 3
    };

    MovieSceneDropDown(const Scenes& scenes, bool firstRow, QWidget* parent = nullptr);

    // Marks the viewpoint the frame shows now.
    void Preselect(const Scene* scene, int viewpointIndex);
    // Shows it below the rectangle (global coordinates) and waits until it closes.
    Results Run(const QRect& below);

    Results Result() const { return result; }
    std::shared_ptr<Scene> ResultScene() const { return resultScene; }
    int ResultViewpointIndex() const { return resultViewpoint; }
    QTreeWidget* Tree() const { return tree; }
    // As a click on that item does.
    void Choose(QTreeWidgetItem* item);

signals:
    void Closed();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QTreeWidget* tree = nullptr;
    std::vector<std::shared_ptr<Scene>> sceneOfItem;
    Results result = Results::Unknown;
    std::shared_ptr<Scene> resultScene;
    int resultViewpoint = 0;
};

} // namespace Tarnic::Shading
