/*
 * Fills a popup tree with scenes and their viewpoints and lets the caller wait for a choice. The
 * constructor writes a result kind, and for viewpoints also a scene index and a viewpoint index,
 * into the items' data roles, which Preselect and Choose read back. Run shows the popup and waits
 * in a local event loop; hiding the popup emits Closed, which ends that loop.
 */
#include "movie/panel/MovieSceneDropDown.h"

#include "host/Host.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"

#include <QApplication>
#include <QEventLoop>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Tarnic::Shading {

namespace {

const QString SizeKey = QStringLiteral("ShadingMovie.ShadingMovieSceneTreeDropDown.");
constexpr int KindRole = Qt::UserRole; // Results of a leaf
constexpr int SceneRole = Qt::UserRole + 1; // index into sceneOfItem
constexpr int ViewpointRole = Qt::UserRole + 2;

} // namespace

MovieSceneDropDown::MovieSceneDropDown(const Scenes& scenes, bool firstRow, QWidget* parent)
    : QFrame(parent, Qt::Popup)
{
    setFrameShape(QFrame::Box);
    tree = new QTreeWidget(this);
    tree->setHeaderHidden(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(tree);

    const QIcon file = style()->standardIcon(QStyle::SP_FileIcon);
    auto* extra = new QTreeWidgetItem(tree, {firstRow ? tr("Unset") : tr("Same as above")});
    extra->setIcon(0, file);
    extra->setData(0, KindRole, int(firstRow ? Results::Unset : Results::Above));
    // Scenes are kept grouped by tab in tab order.
    QTreeWidgetItem* tab = nullptr;
    for (const Scenes::ScenePtr& scene : scenes) {
        // Only the latest tab item is compared: tabs A, A, B give two items, while A, B, A would
        // give three.
        if (!tab || tab->text(0) != scene->TabName())
            tab = new QTreeWidgetItem(tree, {scene->TabName()});
        auto* sceneItem = new QTreeWidgetItem(tab, {scene->Name});
        const int sceneIndex = int(sceneOfItem.size());
        // Items store an index into this list, and its shared pointers keep the scenes alive as
        // long as the popup exists.
        sceneOfItem.push_back(scene);
        for (int i = 0; i < scene->Viewpoints.Count(); ++i) {
            auto* vp = new QTreeWidgetItem(sceneItem, {QString::number(i + 1)});
            vp->setData(0, KindRole, int(Results::Viewpoint));
            vp->setData(0, SceneRole, sceneIndex);
            vp->setData(0, ViewpointRole, i);
        }
    }
    connect(tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (QApplication::keyboardModifiers() == Qt::NoModifier)
            Choose(item);
    });
    const int w = Host::IsInstalled() ? Host::Current().Parameters().GetInt32(SizeKey + "Width", 260) : 260;
    const int h = Host::IsInstalled() ? Host::Current().Parameters().GetInt32(SizeKey + "Height", 300) : 300;
    resize(std::max(w, 120), std::max(h, 100));
}

void MovieSceneDropDown::Preselect(const Scene* scene, int viewpointIndex)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QTreeWidgetItem* item = *it;
        // Tab and scene items carry no kind; their missing value reads as 0, which is not
        // Viewpoint, so they are skipped before a scene index is read from them.
        if (item->data(0, KindRole).toInt() != int(Results::Viewpoint))
            continue;
        if (sceneOfItem[std::size_t(item->data(0, SceneRole).toInt())].get() == scene
            && item->data(0, ViewpointRole).toInt() == viewpointIndex) {
            // Making an item current does not count as a click, so nothing is chosen yet.
            tree->setCurrentItem(*it);
            tree->scrollToItem(*it);
            return;
        }
    }
}

void MovieSceneDropDown::Choose(QTreeWidgetItem* item)
{
    // A scene without viewpoints has no children either, so the kind is checked too, which keeps
    // such a scene from being chosen.
    if (!item || item->childCount() > 0 || !item->data(0, KindRole).isValid())
        return;
    result = Results(item->data(0, KindRole).toInt());
    if (result == Results::Viewpoint) {
        resultScene = sceneOfItem[std::size_t(item->data(0, SceneRole).toInt())];
        resultViewpoint = item->data(0, ViewpointRole).toInt();
    }
    // Hiding comes last because it ends the loop in Run, which then returns result.
    hide();
}

MovieSceneDropDown::Results MovieSceneDropDown::Run(const QRect& below)
{
    move(below.bottomLeft());
    resize(std::max(width(), below.width()), height());
    show();
    QEventLoop loop;
    connect(this, &MovieSceneDropDown::Closed, &loop, &QEventLoop::quit);
    // If the popup is already hidden again, Closed was emitted before the loop began and nothing
    // would end it.
    if (isVisible())
        loop.exec();
    return result;
}

void MovieSceneDropDown::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    if (Host::IsInstalled()) {
        Host::Current().Parameters().SetValue(SizeKey + "Width", width());
        Host::Current().Parameters().SetValue(SizeKey + "Height", height());
    }
    emit Closed();
}

} // namespace Tarnic::Shading
