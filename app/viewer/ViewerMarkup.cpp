/*
 * Adds a toolbar button whose menu starts markup editing on a new or the shown scene, or switches
 * to another scene. The menu is rebuilt from the form and the scene list each time it opens, so it
 * keeps no state of its own between openings. While the form has a markup scene, every entry is
 * disabled. Form and scenes are held by reference and must outlive the menu.
 */
#include "app/viewer/ViewerMarkup.h"

#include "host/Host.h"
#include "markup/MarkupItems.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "view/ShadingForm.h"

#include <QCoreApplication>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace Tarnic::Viewer {

namespace {

// A new scene of the current view with an empty markup layer, placed after the scenes of its tab.
std::shared_ptr<Shading::Scene> AddNewScene(Shading::ShadingForm& form, Shading::Scenes& scenes)
{
    std::shared_ptr<Shading::Scene> scene = form.GetCurrentStatus();
    scene->Name = scenes.GetNewName();
    scene->DefaultViewpoint().MarkupItems = std::make_unique<Shading::MarkupItems>();
    scene->CreationAuthor
        = Shading::Host::Current().Parameters().GetString(QStringLiteral("ShadingMarkup.CreationAuthor"));
    scene->IsAddMode = true;
    scene->IsNew = true;
    scene->NeedSaveByViewer = true;
    // A tab not yet in the order is added before the scene is placed by its tab.
    if (!scenes.TabOrder().Contains(scene->TabName()))
        scenes.TabOrder().Add(scene->TabName());
    // Null tells the caller that the scene was not added, and markup mode is then not started.
    if (!scenes.AddByTab(scene))
        return nullptr;
    return scene;
}

} // namespace

void AddSceneMenu(Shading::ShadingForm& form, Shading::Scenes& scenes)
{
    auto* button = new QToolButton(form.ToolBar());
    button->setObjectName(QStringLiteral("viewerSceneMenuButton"));
    button->setText(QCoreApplication::translate("Viewer", "注記"));
    button->setToolTip(QCoreApplication::translate("Viewer", "シーンの注記"));
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("viewerSceneMenu"));
    // Clearing first keeps entries from piling up and drops the scenes captured at the last
    // opening.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &form, &scenes] {
        menu->clear();
        const bool editing = form.MarkupScene() != nullptr;
        QAction* add = menu->addAction(QCoreApplication::translate("Viewer", "New scene with markups"));
        add->setObjectName(QStringLiteral("newMarkupScene"));
        add->setEnabled(!editing);
        QObject::connect(add, &QAction::triggered, &form, [&form, &scenes] {
            int viewpoint = 0;
            // Read before the new scene is added, so that markup mode receives the scene shown
            // until then.
            const std::shared_ptr<Shading::Scene> last = form.GetCurrentScene(viewpoint);
            if (const std::shared_ptr<Shading::Scene> scene = AddNewScene(form, scenes))
                form.StartMarkupMode(scene, last);
        });
        int viewpoint = 0;
        const std::shared_ptr<Shading::Scene> shown = form.GetCurrentScene(viewpoint);
        QAction* edit
            = menu->addAction(QCoreApplication::translate("Viewer", "Edit markups of the scene shown"));
        edit->setObjectName(QStringLiteral("editMarkupScene"));
        // The null test also protects the handler below, which uses shown unchecked; a scene
        // outside the list cannot be edited here.
        edit->setEnabled(!editing && shown && scenes.IndexOf(shown.get()) >= 0);
        QObject::connect(edit, &QAction::triggered, &form, [&form, shown, viewpoint] {
            // Returns to the viewpoint found when the menu opened, since markup mode is given only
            // the scene.
            shown->Viewpoints.SetCurrentIndex(viewpoint);
            form.StartMarkupMode(shown, shown);
        });
        if (scenes.Count() == 0)
            return;
        menu->addSeparator();
        for (int i = 0; i < scenes.Count(); ++i) {
            const std::shared_ptr<Shading::Scene> scene = scenes[i];
            QAction* show = menu->addAction(scene->Name);
            show->setObjectName(QStringLiteral("showScene%1").arg(i));
            show->setEnabled(!editing);
            // The shared pointer is captured by value and keeps the scene alive; i is its index at
            // opening time.
            QObject::connect(
                show, &QAction::triggered, &form, [&form, scene, i] { form.ChangeScene(scene, i); });
        }
    });
    // Opened without a nested event loop, so recorded input plays through it.
    QObject::connect(button, &QToolButton::clicked, menu,
        [button, menu] { menu->popup(button->mapToGlobal(QPoint(0, button->height()))); });
    QToolBar* toolBar = form.ToolBar();
    // Goes before the toolbar's second action; with fewer than two, value(1) is null and the
    // button is appended.
    toolBar->insertWidget(toolBar->actions().value(1), button);
}

} // namespace Tarnic::Viewer
