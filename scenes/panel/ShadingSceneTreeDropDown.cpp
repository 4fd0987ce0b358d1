/*
 * Shows tabs, scenes and viewpoint numbers as a three-level tree and records which viewpoint was
 * clicked. BuildSceneTree fills the tree and keeps shared pointers to the scenes; ClickItem finds
 * the scene of a clicked number among them, stores scene and index, and closes the drop-down. The
 * owner reads the result after closing, and a null scene means nothing was chosen. The window size
 * is loaded in the constructor and saved on each close.
 */
#include "scenes/panel/ShadingSceneTreeDropDown.h"

#include "host/Host.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"

#include <QApplication>
#include <QHeaderView>
#include <QSizeGrip>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Tarnic::Shading {

namespace {

constexpr int SceneRole = Qt::UserRole + 1;

} // namespace

ShadingSceneTreeDropDown::ShadingSceneTreeDropDown(const QString& sizeKey, QWidget* parent)
    : ShadingSceneDropDown(parent)
    , sizeKey(sizeKey)
    , tree(new QTreeWidget(this))
{
    tree->setHeaderHidden(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(tree);
    layout->addWidget(new QSizeGrip(this), 0, Qt::AlignRight | Qt::AlignBottom);
    setMinimumSize(100, 60);
    QSize size(260, 320);
    if (Host::IsInstalled())
        size = Host::Current().Parameters().GetWindowSize(sizeKey, size);
    // A remembered size below the minimum is raised to it.
    resize(size.expandedTo(minimumSize()));
    connect(tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (QApplication::keyboardModifiers() == Qt::NoModifier)
            ClickItem(item);
    });
}

ShadingSceneTreeDropDown::~ShadingSceneTreeDropDown() = default;

void ShadingSceneTreeDropDown::SetImageToNode(QTreeWidgetItem* item, int depth)
{
    item->setIcon(0, style()->standardIcon(depth < 2 ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
}

void ShadingSceneTreeDropDown::BuildSceneTree(Shading::Scenes& scenes)
{
    tree->clear();
    const TabOrderInfo& order = scenes.TabOrder();
    // Going by the tab order first keeps tabs without scenes in the tree; within a tab the scenes
    // keep the order of the collection.
    for (const QString& tab : order) {
        auto* tabItem = new QTreeWidgetItem(tree, {tab});
        SetImageToNode(tabItem, 0);
        for (const auto& scene : scenes) {
            if (scene->TabName() != tab)
                continue;
            auto* sceneItem = new QTreeWidgetItem(tabItem, {scene->Name});
            // The raw pointer serves only as a key to compare with scenesList and is not
            // dereferenced.
            sceneItem->setData(0, SceneRole, QVariant::fromValue(static_cast<void*>(scene.get())));
            SetImageToNode(sceneItem, 1);
            for (int i = 0; i < scene->Viewpoints.Count(); ++i) {
                auto* viewpoint = new QTreeWidgetItem(sceneItem, {QString::number(i + 1)});
                SetImageToNode(viewpoint, 2);
            }
        }
    }
    tree->expandAll();
    if (tree->topLevelItemCount() > 0)
        tree->scrollToItem(tree->topLevelItem(0), QAbstractItemView::PositionAtTop);
    // The scenes are looked up again by pointer when a viewpoint is clicked.
    scenesList = scenes.List();
}

void ShadingSceneTreeDropDown::ClickItem(QTreeWidgetItem* item)
{
    // Only a viewpoint node has both a parent and a grandparent, so clicks on tabs and scenes end
    // here and leave the drop-down open.
    QTreeWidgetItem* sceneItem = item ? item->parent() : nullptr;
    if (!sceneItem || !sceneItem->parent())
        return; // not a viewpoint node
    const void* key = sceneItem->data(0, SceneRole).value<void*>();
    for (const auto& scene : scenesList) {
        if (scene.get() != key)
            continue;
        bool ok = false;
        const int number = item->text(0).toInt(&ok);
        // The count is checked again because the scene may have lost viewpoints since the tree was
        // built. Labels start at 1 and indices at 0, so label "3" gives index 2.
        if (!ok || number < 1 || number > scene->Viewpoints.Count())
            return;
        clickedScene = scene;
        clickedViewpointIndex = number - 1;
        close();
        return;
    }
}

// Looks nodes up by their text. If scenes in a tab share a name, the first one that has the number
// wins; null when none has it.
QTreeWidgetItem* ShadingSceneTreeDropDown::FindViewpointNumber(
    const QString& tabName, const QString& sceneName, int viewpointNumber) const
{
    for (int t = 0; t < tree->topLevelItemCount(); ++t) {
        QTreeWidgetItem* tab = tree->topLevelItem(t);
        if (tab->text(0) != tabName)
            continue;
        for (int s = 0; s < tab->childCount(); ++s) {
            QTreeWidgetItem* scene = tab->child(s);
            if (scene->text(0) != sceneName)
                continue;
            for (int v = 0; v < scene->childCount(); ++v)
                if (scene->child(v)->text(0) == QString::number(viewpointNumber))
                    return scene->child(v);
        }
    }
    return nullptr;
}

void ShadingSceneTreeDropDown::closeEvent(QCloseEvent* event)
{
    if (Host::IsInstalled())
        Host::Current().Parameters().SetWindowSize(sizeKey, size());
    ShadingSceneDropDown::closeEvent(event);
}

} // namespace Tarnic::Shading
