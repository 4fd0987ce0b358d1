/*
 * Walks through the viewer's windows unattended and writes down what they show: a picture of each,
 * a list of visible texts and a list of texts that do not fit. VisibleTexts and ClippedTexts
 * inspect the widget tree of one window, and RunUiCheck opens the windows in turn, lets each
 * settle and collects the results of both. The form must already exist, so Start has to come
 * first. Clipped texts are only listed and do not change the exit code.
 */
#include "UiCheck.h"

#include "OptionsDialog.h"
#include "Viewer.h"
#include "settings/light/ShadingLightSettingDialog.h"
#include "settings/pages/ViewSettingIndicationEditDialog.h"
#include "settings/pages/ViewSettingPanel.h"
#include "view/ShadingForm.h"
#include "view/controller/ShadingControllerDialog.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabBar>
#include <QTableWidget>
#include <QTextStream>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>

namespace Tarnic::Viewer {

namespace {

// Line breaks inside a text become spaces, so a record stays on one line of the output file.
QString line(const QString& window, const QObject* widget, const QString& text)
{
    QString flat = text;
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return window + QLatin1Char('\t') + QString::fromLatin1(widget->metaObject()->className())
        + QLatin1Char('\t') + flat;
}

// Alternates event handling with sleep so that layout, painting and timers get their turn. A call
// with 500 makes ten rounds and takes at least 500 ms, up to about twice that when events keep
// coming.
void settle(int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += 50) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
    }
}

bool writeLines(const QString& path, const QStringList& lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    for (const QString& l : lines)
        out << l << "\n";
    return true;
}

} // namespace

// Goes through the top widget and all its descendants, adding the tool tip first and then the text
// its kind of widget holds. Texts that are empty or only spaces are dropped.
QStringList VisibleTexts(const QString& window, QWidget* top)
{
    QStringList texts;
    auto add = [&](const QObject* w, const QString& text) {
        if (!text.trimmed().isEmpty())
            texts << line(window, w, text);
    };
    add(top, top->windowTitle());
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    widgets.prepend(top);
    for (QWidget* w : widgets) {
        // Visibility is judged relative to top, which leaves out the widgets on stack pages not in
        // front. That is why the options dialog is read once for each page.
        if (!w->isVisibleTo(top) && w != top)
            continue;
        add(w, w->toolTip());
        if (auto* label = qobject_cast<QLabel*>(w))
            add(w, label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // A tool button is a button too, so its menu is read in this branch. Only the menu's
            // own entries are taken; submenus are not entered.
            add(w, button->text());
            if (auto* tool = qobject_cast<QToolButton*>(w); tool && tool->menu())
                for (const QAction* action : tool->menu()->actions())
                    add(w, action->text());
        } else if (auto* group = qobject_cast<QGroupBox*>(w))
            add(w, group->title());
        else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // The whole list is read, not just the chosen item, since the others show as soon as
            // the box is opened.
            for (int i = 0; i < combo->count(); ++i)
                add(w, combo->itemText(i));
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < list->count(); ++i)
                add(w, list->item(i)->text());
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(w, tabs->tabText(i));
        } else if (auto* header = qobject_cast<QHeaderView*>(w)) {
            for (int i = 0; i < header->count(); ++i)
                add(w, header->model()->headerData(i, header->orientation()).toString());
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
            add(w, spin->text());
    }
    return texts;
}

// Compares the width a text needs with the width it has. A widget that is no label, button or
// group box keeps a need of 0 and so is never reported.
QStringList ClippedTexts(const QString& window, QWidget* top)
{
    QStringList clipped;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(top) || w->width() <= 0)
            continue;
        int need = 0, have = w->width();
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            text = label->text();
            // The length of rich text includes its markup and says nothing about the width on
            // screen.
            if (text.isEmpty() || label->textFormat() == Qt::RichText)
                continue;
            // Wrapped text adapts to the width, so its height is what can run out. One pixel is
            // tolerated: text needing 34 px in a label 33 px high passes, 35 px is reported.
            if (label->wordWrap()) {
                if (label->heightForWidth(label->width()) > label->height() + 1)
                    clipped << line(window, w, text)
                            + QStringLiteral("\t(wrapped text taller than its label)");
                continue;
            }
            need = label->fontMetrics().horizontalAdvance(text);
            have = label->contentsRect().width();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            text = button->text();
            if (text.isEmpty())
                continue;
            // The size hint covers icon, frame and padding as well as the text, so it is compared
            // with the full width of the button.
            need = button->sizeHint().width();
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            text = group->title();
            // The title does not have the whole width to itself, hence the allowance: a title 90
            // px long needs 106.
            need = group->fontMetrics().horizontalAdvance(text) + 16;
        }
        if (need > have)
            clipped << line(window, w, text) + QStringLiteral("\t(%1 px wide, needs %2)").arg(have).arg(need);
    }
    return clipped;
}

// Returns the process exit code: 1 when the folder or the text files cannot be written, otherwise
// 0. An existing folder is reused and files of the same name are replaced.
int Viewer::RunUiCheck()
{
    const QString dir = options.UiCheck;
    if (!QDir().mkpath(dir)) {
        QTextStream(stderr) << "tarnic-shading-viewer: cannot create " << dir << "\n";
        return 1;
    }
    // Wide enough for every tool of the window to show.
    form->resize(1580, 900);
    // The first wait is the longest, as the window has just been resized and the renderer has to
    // catch up before the picture is taken.
    settle(1500);
    form->OpenController();
    settle(500);
    QStringList texts = VisibleTexts(QStringLiteral("window"), form.get());
    QStringList clipped = ClippedTexts(QStringLiteral("window"), form.get());
    form->grab().save(dir + QStringLiteral("/window.png"));
    if (QWidget* pad = form->ControllerDialog()) {
        texts += VisibleTexts(QStringLiteral("pad"), pad);
        clipped += ClippedTexts(QStringLiteral("pad"), pad);
        pad->grab().save(dir + QStringLiteral("/pad.png"));
    }

    // The options dialog over a copy of the settings, so nothing of the user's is changed.
    Application::ShadingSettings copy = settings;
    // The empty path keeps the dialog from writing a settings file even if something were applied.
    OptionsDialog dialog(copy, QString(), form.get());
    dialog.show();
    for (int i = 0; i < dialog.PageCount(); ++i) {
        dialog.ShowPage(i);
        settle(300);
        const QString name = QStringLiteral("options-%1").arg(i + 1);
        texts += VisibleTexts(name, &dialog);
        clipped += ClippedTexts(name, &dialog);
        dialog.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    if (auto* view = dialog.Find<Shading::ViewSettingPanel>()) {
        // Stands in for running the preset dialog with a user: it shows it, records it and hides
        // it again without waiting for input. It has to be set before EditPresets is called.
        view->RunPresetDialog = [&](Shading::ViewSettingIndicationEditDialog& presets) {
            presets.show();
            settle(300);
            texts += VisibleTexts(QStringLiteral("presets"), &presets);
            clipped += ClippedTexts(QStringLiteral("presets"), &presets);
            presets.grab().save(dir + QStringLiteral("/presets.png"));
            presets.hide();
        };
        view->EditPresets();
    }
    // Hiding does not emit finished, so the page last shown here does not replace the one
    // remembered for the user.
    dialog.hide();

    // This dialog works on the live document rather than a copy, but it is only shown and no value
    // is touched. The change callback can therefore be empty.
    Shading::ShadingLightSettingDialog light(
        shadingDocument, [] {}, form.get());
    light.show();
    settle(300);
    texts += VisibleTexts(QStringLiteral("light"), &light);
    clipped += ClippedTexts(QStringLiteral("light"), &light);
    light.grab().save(dir + QStringLiteral("/light.png"));
    light.hide();

    if (!writeLines(dir + QStringLiteral("/texts.txt"), texts)
        || !writeLines(dir + QStringLiteral("/clipped.txt"), clipped)) {
        QTextStream(stderr) << "tarnic-shading-viewer: cannot write into " << dir << "\n";
        return 1;
    }
    QTextStream(stdout) << dir << ": " << texts.size() << " texts, " << clipped.size() << " clipped\n";
    return 0;
}

} // namespace Tarnic::Viewer
