/*
 * Offers the toolbar controls that are out of sight through a menu on the toolbar's extension
 * button. Installing replaces the button's click handling with a pop-up menu, which is refilled
 * each time it is about to show. Entries take their name and state from the control at that moment
 * and act on the control itself when triggered. They hold guarded pointers, so an entry whose
 * control has been deleted does nothing.
 */
#include "view/form/ToolBarOverflow.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

namespace Tarnic::Shading {

namespace {

// Takes the first that is not empty: the text, the tool tip, the accessible name. The result can
// still be empty, and callers handle that differently.
QString NameOf(const QWidget* widget, const QString& text)
{
    if (!text.isEmpty())
        return text;
    if (!widget->toolTip().isEmpty())
        return widget->toolTip();
    return widget->accessibleName();
}

void AddButton(QMenu* menu, QAbstractButton* button)
{
    const QString name = NameOf(button, button->text());
    if (name.isEmpty())
        return;
    QAction* action = menu->addAction(button->icon(), name);
    action->setEnabled(button->isEnabled());
    action->setToolTip(button->toolTip());
    action->setCheckable(button->isCheckable());
    action->setChecked(button->isChecked());
    QPointer<QAbstractButton> target(button);
    // Clicks the real button, so it toggles itself and emits its own signals as if pressed on the
    // toolbar.
    QObject::connect(action, &QAction::triggered, menu, [target] {
        if (target)
            target->click();
    });
}

void AddCombo(QMenu* menu, QComboBox* combo)
{
    QString name = NameOf(combo, QString());
    if (name.isEmpty())
        name = combo->currentText();
    QMenu* sub = menu->addMenu(name);
    sub->setEnabled(combo->isEnabled() && combo->count() > 0);
    QPointer<QComboBox> target(combo);
    for (int i = 0; i < combo->count(); ++i) {
        QAction* item = sub->addAction(combo->itemText(i));
        item->setCheckable(true);
        item->setChecked(i == combo->currentIndex());
        QObject::connect(item, &QAction::triggered, sub, [target, i] {
            if (!target)
                return;
            target->setCurrentIndex(i);
            // setCurrentIndex() does not emit activated(), which Qt keeps for choices by the user,
            // so it is emitted here for code that listens to that signal.
            emit target->activated(i);
        });
    }
}

void AddSlider(QMenu* menu, QAbstractSlider* slider)
{
    const QString name = NameOf(slider, QString());
    QPointer<QAbstractSlider> target(slider);
    for (const auto& [text, step] :
        {std::pair{QCoreApplication::translate("ToolBarOverflow", "%1: down"), -1},
            std::pair{QCoreApplication::translate("ToolBarOverflow", "%1: up"), 1}}) {
        QAction* action = menu->addAction(text.arg(name));
        action->setEnabled(slider->isEnabled());
        const int direction = step; // a structured binding cannot be captured by every compiler
        QObject::connect(action, &QAction::triggered, menu, [target, direction] {
            // Moves by at least 1, even for a single step of 0. setValue() keeps the result in the
            // slider's range: with a maximum of 9, stepping up from 9 stays at 9.
            if (target)
                target->setValue(target->value() + direction * std::max(1, target->singleStep()));
        });
    }
}

} // namespace

void FillToolBarOverflow(QToolBar* toolBar, QMenu* menu)
{
    menu->clear();
    for (QAction* action : toolBar->actions()) {
        auto* widgetAction = qobject_cast<QWidgetAction*>(action);
        // Only widget actions are looked up; a plain action also has a widget on the toolbar, but
        // it gets no entry here.
        QWidget* widget = widgetAction ? toolBar->widgetForAction(action) : nullptr;
        // Shown on the toolbar, or not a control.
        if (!widget || widget->isVisible() || !action->isVisible())
            continue;
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            AddCombo(menu, combo);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            AddButton(menu, button);
        else if (auto* slider = qobject_cast<QAbstractSlider*>(widget))
            AddSlider(menu, slider);
    }
}

QMenu* InstallToolBarOverflow(QToolBar* toolBar)
{
    // Found by the object name Qt gives its extension button; if that name is not there, nothing
    // is changed.
    auto* extension = toolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    if (!extension)
        return nullptr;
    // Outside a main window the toolbar's own expansion shows nothing; a menu instead.
    QObject::disconnect(extension, &QAbstractButton::clicked, nullptr, nullptr);
    extension->setCheckable(false);
    auto* menu = new QMenu(toolBar);
    QObject::connect(
        menu, &QMenu::aboutToShow, toolBar, [toolBar, menu] { FillToolBarOverflow(toolBar, menu); });
    extension->setMenu(menu);
    extension->setPopupMode(QToolButton::InstantPopup);
    extension->setToolTip(QCoreApplication::translate("ToolBarOverflow", "More controls"));
    return menu;
}

} // namespace Tarnic::Shading
