#pragma once

#include "scenes/panel/ShadingSceneDropDown.h"

#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace Tarnic::Shading {

class Scene;
class Scenes;

// Tabs, their scenes and the scenes' viewpoint numbers as a tree; clicking a viewpoint number
// chooses it and closes the drop-down. Its size is remembered under the caller's key prefix.
class ShadingSceneTreeDropDown : public ShadingSceneDropDown
{
    Q_OBJECT
public:
    explicit ShadingSceneTreeDropDown(const QString& sizeKey, QWidget* parent = nullptr);
    ~ShadingSceneTreeDropDown() override;

    virtual void BuildSceneTree(Shading::Scenes& scenes);
    std::shared_ptr<Scene> ClickedScene() const { return clickedScene; }
    int ClickedViewpointIndex() const { return clickedViewpointIndex; }
    QTreeWidgetItem* FindViewpointNumber(
        const QString& tabName, const QString& sceneName, int viewpointNumber) const;
    QTreeWidget* Tree() const { return tree; }
    // What a left click without modifiers on that item does.
    void ClickItem(QTreeWidgetItem* item);

protected:
    // Folders for tabs and scenes, a file for viewpoints.
    virtual void SetImageToNode(QTreeWidgetItem* item, int depth);
    void closeEvent(QCloseEvent* event) override;

private:
    QString sizeKey;
    QTreeWidget* tree;
    std::vector<std::shared_ptr<Scene>> scenesList;
    std::shared_ptr<Scene> clickedScene;
    int clickedViewpointIndex = -1;
};

} // namespace Tarnic::Shading
