/*
 * Shows the module's setting pages side by side, a title list on the left driving a stack on the
 * right, and carries the edits back to the host's settings. Pages are filled from the settings
 * once at construction; OK and Apply gather them into a copy, which replaces the settings only
 * when a value differs. The pages report in a shared status what their change calls for, and the
 * Applied callback passes that on. ApplySettingStatus is the viewer's answer to it, turning the
 * flags into document updates and a repaint.
 */
#include "OptionsDialog.h"

#include "host/Host.h"
#include "settings/pages/DivideSettingPanel.h"
#include "settings/pages/MoveSettingPanel.h"
#include "settings/pages/SettingWidgets.h"
#include "settings/pages/ShadingSettingPanel.h"
#include "settings/pages/ViewSettingPanel.h"
#include "view/ShadingDocument.h"
#include "view/ShadingForm.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Tarnic::Viewer {

OptionsDialog::OptionsDialog(
    Application::ShadingSettings& settings, const QString& settingsPath, QWidget* parent)
    : QDialog(parent)
    , settings(settings)
    , settingsPath(settingsPath)
    , list(new QListWidget(this))
    , stack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("OptionsDialog"));
    setWindowTitle(tr("オプション"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    list->setObjectName(QStringLiteral("pageList"));
    row->addWidget(list);
    row->addWidget(stack, 1);
    layout->addLayout(row, 1);
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    layout->addWidget(buttons);

    // The order of these calls is the page order: a list row and the stack index of its page are
    // the same number, and the remembered page number counts on it too.
    auto* view = new Shading::ViewSettingPanel;
    AddPage(view, view);
    auto* move = new Shading::MoveSettingPanel;
    AddPage(move, move);
    auto* divide = new Shading::DivideSettingPanel;
    AddPage(divide, divide);
    auto* marker = new Shading::MarkerSettingPanel;
    AddPage(marker, marker);
    auto* others = new Shading::ShadingSettingPanel;
    AddPage(others, others);
    // The list is as wide as its longest title.
    list->setFixedWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() + 16);

    // Connected before the first row is chosen below, so that choice already brings up its page in
    // the stack.
    connect(list, &QListWidget::currentRowChanged, stack, &QStackedWidget::setCurrentIndex);
    // The dialog closes even when Apply returns false, since the new settings are in use by then
    // and the message about the save has been shown.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] { Apply(); });
    Import();
    // The page last looked at comes up again.
    const int page = Shading::Host::IsInstalled()
        ? Shading::Host::Current().Parameters().GetInt32(QStringLiteral("OptionsDialog.Page"), 0)
        : 0;
    // A stored number may not fit the pages there are: with five pages, 7 or -1 falls back to row
    // 0.
    list->setCurrentRow(page >= 0 && page < PageCount() ? page : 0);
    connect(this, &QDialog::finished, this, [this] {
        if (Shading::Host::IsInstalled())
            Shading::Host::Current().Parameters().SetValue(
                QStringLiteral("OptionsDialog.Page"), list->currentRow());
    });
}

// widget and page are the same object seen through its two base types. The stack takes ownership
// of the widget, so the pointers kept in pages must not be deleted and are valid only while the
// dialog lives.
void OptionsDialog::AddPage(QWidget* widget, Shading::ISettingPage* page)
{
    pages.push_back(page);
    list->addItem(page->Title());
    stack->addWidget(widget);
    // Each page numbers its own groups.
    page->MoveFocusByEnterKey(*new Shading::EnterKeyGroups(widget));
}

QWidget* OptionsDialog::PageWidget(int index) const
{
    return stack->widget(index);
}

void OptionsDialog::ShowPage(int index)
{
    list->setCurrentRow(index);
}

void OptionsDialog::Import()
{
    for (Shading::ISettingPage* page : pages) {
        page->ImportSettings(settings);
        page->UpdatePanel();
    }
}

bool OptionsDialog::Apply()
{
    // Pages write into a copy, so settings keeps its old values for the comparison below and is
    // replaced in one step.
    Application::ShadingSettings local = settings;
    Shading::SettingStatus status;
    for (Shading::ISettingPage* page : pages)
        page->ExportSettings(local, status);
    // Pressing OK without an edit ends here: nothing is written to disk and Applied is not called,
    // whatever flags the pages have set.
    if (Application::SettingsProvider::Equal(local.Values(), settings.Values()))
        return true;
    settings = local;
    QString error;
    // An empty path counts as saved, which lets a caller run the dialog on settings that have no
    // file.
    const bool saved = settingsPath.isEmpty() || settings.Save(settingsPath, &error);
    if (!saved && Shading::Host::IsInstalled())
        Shading::Host::Current().MessageBox().ShowError(
            tr("The settings could not be saved: %1").arg(error), windowTitle());
    // Called after a failed save as well, because settings already holds the new values and the
    // view has to match them.
    if (Applied)
        Applied(status);
    return saved;
}

void ApplySettingStatus(
    Shading::ShadingForm& form, Shading::ShadingDocument& document, const Shading::SettingStatus& status)
{
    if (status.AllShadingUpdate)
        document.SetUpdateShadingEntity(true);
    if (status.AllShadingBufferUpdate)
        document.ClearShadingEntitiesBuffer(true);
    // The document draws with its own copy of the settings: give it the new one and repaint.
    form.OptionSettingsChanged();
    form.UpdateState(); // the transparency button shows the mode
    form.InvalidateAndRedraw();
}

} // namespace Tarnic::Viewer
