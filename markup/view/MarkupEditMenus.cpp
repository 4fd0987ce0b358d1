// The markup tool's menus: the selection menu, the new-item menu and the command form.
#include "markup/edit/MarkupEditTool.h"

#include "host/Images.h"
#include "markup/edit/MarkupEditView.h"
#include "markup/edit/MarkupPanelLink.h"
#include "markup/view/MarkupContextForm.h"

#include <QCoreApplication>
#include <QMenu>
#include <QWidget>

namespace Tarnic::Shading {

namespace {

// The object name identifies the action whatever the language of its text. The image may be null,
// and an image the store doesn't contain leaves the action without an icon. The menu owns the
// returned action.
QAction* addItem(QMenu* menu, const char* name, const QString& text, const char* image)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    if (image && Tools::Images::Contains(QLatin1String(image)))
        action->setIcon(QIcon(QPixmap::fromImage(Tools::Images::GetOther(QLatin1String(image)))));
    return action;
}

// The menu lives on the heap and deletes itself on closing, because popup() returns at once and
// the menu outlasts the function that builds it.
QMenu* newMenu(QWidget* parent, const char* name)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QLatin1String(name));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    return menu;
}

} // namespace

// Builds the menu anew for each call, so its optional entries follow the selection at that moment.
// The location is in the view widget's coordinates and is mapped to the screen only for the popup.
// Without a widget or markup items nothing is shown.
void MarkupEditTool::ShowSelectMenu(const QPoint& location)
{
    QWidget* widget = view.ViewWidget();
    if (!widget || !MarkupItems())
        return;
    QMenu* menu = newMenu(widget, "markupSelectMenu");
    // With the tool as the context object, the connection ends when the tool is destroyed, so a
    // menu still open can't call into it.
    connect(addItem(menu, "Move", QCoreApplication::translate("MarkupEditTool", "Movement"),
                "Shading.Markup.Move"),
        &QAction::triggered, this, [this] { StartMoveMarkupItem(); });
    connect(addItem(menu, "MoveFront", QCoreApplication::translate("MarkupEditTool", "Bring to Front"),
                "Shading.Markup.ToFront"),
        &QAction::triggered, this, [this] { SortMarkupItem(true); });
    connect(addItem(menu, "MoveBack", QCoreApplication::translate("MarkupEditTool", "Send to Back"),
                "Shading.Markup.ToBack"),
        &QAction::triggered, this, [this] { SortMarkupItem(false); });
    menu->addSeparator();
    connect(addItem(menu, "Delete", QCoreApplication::translate("MarkupEditTool", "Deletion"),
                "Shading.Markup.Delete"),
        &QAction::triggered, this, [this] { DeleteMarkupItem(); });
    // Adding a line is offered only for a single selected text item, deleting one only for a
    // single selected item that already has a line. Both entries work on that one item, so other
    // selections don't get them.
    if (MarkupItems()->SingleSelectedTextItem()) {
        menu->addSeparator();
        connect(addItem(menu, "AddLine",
                    QCoreApplication::translate("MarkupEditTool", "Addition of drawout line"), nullptr),
            &QAction::triggered, this, [this] { StartModifyMarkupItem(QStringLiteral("AddLine")); });
    }
    if (MarkupItems()->SingleSelectedLineTextItem()) {
        menu->addSeparator();
        connect(addItem(menu, "DeleteLine",
                    QCoreApplication::translate("MarkupEditTool", "Deletion of drawout line"), nullptr),
            &QAction::triggered, this, [this] { DeleteLineOfMarkupLineTextItem(); });
    }
    menu->addSeparator();
    connect(addItem(menu, "End", QCoreApplication::translate("MarkupEditTool", "Cancellation of the select"),
                "Cmd.Operation.Cancel"),
        &QAction::triggered, this, [this] { EndMarkupItem(); });
    menu->popup(widget->mapToGlobal(location));
}

void MarkupEditTool::ShowNewItemMenu(const QPoint& location)
{
    QWidget* widget = view.ViewWidget();
    if (!widget)
        return;
    QMenu* menu = newMenu(widget, "markupNewItemMenu");
    // An entry with a null name stands for a separator. Name serves both as the action's object
    // name and as the argument of ToMarkupMode, so it has to match a name in the tool table of
    // MarkupToolStrip and must not be translated.
    struct Entry
    {
        const char* Name;
        const char* Text;
        const char* Image;
    };
    // QT_TRANSLATE_NOOP only marks the texts for the translation files; the lookup happens in the
    // loop below, so a static table still follows the language in use when the menu opens.
    static const Entry entries[]
        = {{"Text", QT_TRANSLATE_NOOP("MarkupEditTool", "Text"), "Shading.Markup.Text"},
            {"LineText", QT_TRANSLATE_NOOP("MarkupEditTool", "Text with drawout line"),
                "Shading.Markup.LineText"},
            {"Measure", QT_TRANSLATE_NOOP("MarkupEditTool", "Dimension"), "Shading.Markup.Measure"},
            {nullptr, nullptr, nullptr},
            {"Line", QT_TRANSLATE_NOOP("MarkupEditTool", "Line"), "Shading.Markup.Line"},
            {"Arrow", QT_TRANSLATE_NOOP("MarkupEditTool", "Arrow"), "Shading.Markup.Arrow"},
            {"LargeArrow", QT_TRANSLATE_NOOP("MarkupEditTool", "Block arrow"), "Shading.Markup.LargeArrow"},
            {nullptr, nullptr, nullptr},
            {"Ellipse", QT_TRANSLATE_NOOP("MarkupEditTool", "Oval"), "Shading.Markup.Ellipse"},
            {"Rectangle", QT_TRANSLATE_NOOP("MarkupEditTool", "Rectangle"), "Shading.Markup.Rectangle"},
            {"RoundedRectangle", QT_TRANSLATE_NOOP("MarkupEditTool", "Corner-round rectangle"),
                "Shading.Markup.RoundedRectangle"},
            {"Cloud", QT_TRANSLATE_NOOP("MarkupEditTool", "Cloud mark"), "Shading.Markup.Cloud"}};
    for (const Entry& entry : entries) {
        if (!entry.Name) {
            menu->addSeparator();
            continue;
        }
        // The lambda captures its own copy of the name, since it runs long after this loop has
        // ended.
        const QString name = QLatin1String(entry.Name);
        connect(
            addItem(menu, entry.Name, QCoreApplication::translate("MarkupEditTool", entry.Text), entry.Image),
            &QAction::triggered, this, [this, name] { Panel().ToMarkupMode(name); });
    }
    menu->popup(widget->mapToGlobal(location));
}

// Opens the command form at a point of the view and wires it to the tool. While one form is open,
// further calls do nothing; markupContextForm is the marker for that and is cleared by the Closed
// handler. Hiding buttons has to come before UpdateBounds, which fits the form to the screen by
// its size.
void MarkupEditTool::ShowContextForm(const QPoint& location)
{
    QWidget* widget = view.ViewWidget();
    if (!widget || markupContextForm)
        return;
    auto* form = new ShadingMarkupContextForm(widget);
    markupContextForm = form;
    using Mode = Tarnic::Shading::MarkupMode;
    // Enter has three cases. Measure and SelectEntities finish the item, if it is far enough along
    // to be finished; a viewpoint change is confirmed instead and has no step back; any other
    // state has nothing to enter, so the button goes. The mode is tested first, so during Measure
    // Enter finishes the item even while a viewpoint change is on.
    if (markupMode == Mode::Measure || markupMode == Mode::SelectEntities) {
        form->SetEnabledEnterButton(IsEnableEnterMarkupItem());
        connect(form, &ShadingMarkupContextForm::EnterButtonClick, this, [this] { EnterMarkupItem(); });
    } else if (Panel().ViewPointChange()) {
        connect(form, &ShadingMarkupContextForm::EnterButtonClick, this, [this] { EnterViewChangeItem(); });
        form->HideBackButton();
    } else {
        form->HideEnterButton();
    }
    form->SetEnabledBackButton(IsEnableBackMarkupItem());
    connect(form, &ShadingMarkupContextForm::BackButtonClick, this, [this] { ContextFormBack(); });
    connect(form, &ShadingMarkupContextForm::EndButtonClick, this, [this] { ContextFormEnd(); });
    // Closing the form counts as the cursor leaving the view.
    connect(form, &ShadingMarkupContextForm::Closed, this, [this] {
        // This runs inside close(), before the signal of the clicked button. The action that
        // follows therefore finds no form registered and may open a new one.
        markupContextForm = nullptr;
        MouseLeave();
    });
    form->UpdateBounds(widget->mapToGlobal(location));
    form->show();
}

void MarkupEditTool::ContextFormBack()
{
    BackMarkupItem();
}

// Ends the innermost thing under way. During a viewpoint change that is the change alone: the view
// returns, the flag is cleared and the markup item stays in progress. In the other states, a plain
// ViewChange included, the item itself is ended.
void MarkupEditTool::ContextFormEnd()
{
    // Read once and kept, so that both tests below decide on the same state even if returning the
    // view alters the flag.
    const bool viewpointChange = Panel().ViewPointChange();
    if (!viewpointChange && !Panel().ViewChange()) {
        EndMarkupItem();
        return;
    }
    if (viewpointChange)
        view.ReturnToViewpoint();
    if (viewpointChange)
        Panel().SetViewPointChange(false);
    else
        EndMarkupItem();
}

} // namespace Tarnic::Shading
