/*
 * Lays out two small dialogs, one for typing a new tab name and one for picking an existing tab,
 * with the same pair of buttons. The typed name is checked whenever the dialog is accepted, and
 * the dialog stays open until the name passes or the user cancels. Neither dialog changes a tab
 * itself; the result is read through TabName().
 */
#include "scenes/panel/ShadingSceneTabDialogs.h"

#include "host/Host.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Tarnic::Shading {

namespace {

QDialogButtonBox* okCancel(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(QDialog::tr("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialog::tr("キャンセル"), QDialogButtonBox::RejectRole);
    // accept() is virtual, so this connection reaches the override in ShadingSceneAddTabDialog and
    // its check.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace

ShadingSceneAddTabDialog::ShadingSceneAddTabDialog(const QStringList& tabNames, QWidget* parent)
    : QDialog(parent)
    , tabNames(tabNames)
    , textBox(new QLineEdit(this))
{
    setWindowTitle(tr("タブの追加"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(tr("タブ名"), textBox);
    layout->addLayout(form);
    layout->addWidget(okCancel(this));
    setMinimumWidth(280);
}

QString ShadingSceneAddTabDialog::TabName() const
{
    return textBox->text().trimmed();
}

void ShadingSceneAddTabDialog::SetTabName(const QString& value)
{
    textBox->setText(value.trimmed());
    textBox->selectAll();
}

// The comparison is case-sensitive and uses the trimmed text: with "A1" taken, " A1 " is refused
// and "a1" passes.
QString ShadingSceneAddTabDialog::Check() const
{
    const QString name = TabName();
    if (name.isEmpty())
        return tr("Please input tab name.");
    if (tabNames.contains(name))
        return tr("The same name already exists.");
    return {};
}

void ShadingSceneAddTabDialog::accept()
{
    const QString problem = Check();
    if (!problem.isEmpty()) {
        // Without a host there is no message, but the dialog still refuses to close.
        if (Host::IsInstalled())
            Host::Current().MessageBox().ShowError(problem, windowTitle());
        textBox->setFocus();
        return;
    }
    QDialog::accept();
}

ShadingSceneMoveTabDialog::ShadingSceneMoveTabDialog(
    const QStringList& tabNames, const QString& currentTab, QWidget* parent)
    : QDialog(parent)
    , comboBox(new QComboBox(this))
{
    setWindowTitle(tr("タブの移動"));
    comboBox->addItems(tabNames);
    // A current tab that is not in the list gives -1, which becomes 0 and so selects the first
    // entry.
    comboBox->setCurrentIndex(std::max(0, int(tabNames.indexOf(currentTab))));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("移動先を選択してください"), this));
    auto* form = new QFormLayout;
    form->addRow(tr("タブ名"), comboBox);
    layout->addLayout(form);
    layout->addWidget(okCancel(this));
    setMinimumWidth(280);
}

QString ShadingSceneMoveTabDialog::TabName() const
{
    return comboBox->currentText();
}

} // namespace Tarnic::Shading
