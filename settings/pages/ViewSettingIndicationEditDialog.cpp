/*
 * Runs the editor for a list of named presets, where the controls on the right show one preset and
 * write back to it as they change. A selection goes through SelectRow, which asks CanLeave, moves
 * the current index and loads that preset into the controls; a control change returns through
 * ControlsChanged into the same preset. Two flags break the loops this causes: one stops storing
 * while the controls are filled, the other mutes the row signal while code moves the list. List
 * rows and preset indexes must stay equal, so additions and removals change both.
 */
#include "settings/pages/ViewSettingIndicationEditDialog.h"

#include "host/Host.h"
#include "settings/SettingRules.h"
#include "settings/pages/SettingWidgets.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Tarnic::Shading {

ViewSettingIndicationEditDialog::ViewSettingIndicationEditDialog(QWidget* parent)
    : QDialog(parent)
    , enterKeys(new EnterKeyGroups(this))
{
    setObjectName(QStringLiteral("ViewSettingIndicationEditDialog"));
    setWindowTitle(tr("編集"));
    auto* layout = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    list = new QListWidget(this);
    list->setMinimumWidth(160);
    left->addWidget(list, 1);
    auto* listButtons = new QHBoxLayout;
    buttonAdd = new QPushButton(tr("追加"), this);
    buttonRemove = new QPushButton(tr("削除"), this);
    listButtons->addWidget(buttonAdd);
    listButtons->addWidget(buttonRemove);
    left->addLayout(listButtons);
    layout->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* lightRow = new QHBoxLayout;
    lineLight = new QRadioButton(tr("線光源"), this);
    pointLight = new QRadioButton(tr("点光源"), this);
    lightRow->addWidget(lineLight);
    lightRow->addWidget(pointLight);
    lightRow->addStretch();
    right->addLayout(lightRow);
    auto* lightGroup = new QGroupBox(tr("光の設定"), this);
    auto* grid = new QGridLayout(lightGroup);
    // The order must follow the Value enum, because i picks the label, slider and box together;
    // Load orders its values the same way.
    const QString names[ValueCount] = {tr("環境光"), tr("拡散光"), tr("鏡面光"), tr("鏡面光の強度"),
        tr("エッジの明るさ"), tr("模様線の明るさ")};
    for (int i = 0; i < ValueCount; ++i) {
        auto* slider = new QSlider(Qt::Horizontal, lightGroup);
        slider->setRange(0, 100);
        slider->setMinimumWidth(160);
        QSpinBox* box = SettingWidgets::PercentBox(lightGroup);
        sliders[std::size_t(i)] = slider;
        boxes[std::size_t(i)] = box;
        grid->addWidget(new QLabel(names[i], lightGroup), i, 0);
        grid->addWidget(slider, i, 1);
        grid->addWidget(box, i, 2);
        enterKeys->Add(0, box);
        // Slider and box drive each other, and the equality tests end the loop. Typing 40 in the
        // box moves the slider, whose handler finds the box already at 40 and stores the preset
        // through ControlsChanged. No slider value may change between here and the creation of
        // showEdge, since that path ends in UpdateEnabled, which reads the check box.
        connect(slider, &QSlider::valueChanged, this, [this, box](int v) {
            if (box->value() != v)
                box->setValue(v);
            ControlsChanged();
        });
        connect(box, &QSpinBox::valueChanged, this, [this, box, slider](int v) {
            const int p = SettingRules::ClampPercent(v);
            if (p != v) {
                // Writing the clamped value back runs this handler again with p, and that inner
                // call moves the slider, so the outer call stops here.
                box->setValue(p);
                return;
            }
            if (slider->value() != p)
                slider->setValue(p);
        });
    }
    right->addWidget(lightGroup);
    showEdge = new QCheckBox(tr("エッジ線の表示"), this);
    showEdgeByBlack = new QCheckBox(tr("エッジ線を黒で表示"), this);
    right->addWidget(showEdge);
    right->addWidget(showEdgeByBlack);
    right->addStretch();
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    buttonClose = new QPushButton(tr("閉じる"), this);
    closeRow->addWidget(buttonClose);
    right->addLayout(closeRow);
    layout->addLayout(right, 1);

    for (QRadioButton* b : {lineLight, pointLight})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            // A switch of lights toggles both buttons, one off and one on; reacting to the one
            // turned on stores the preset once.
            if (on)
                ControlsChanged();
        });
    for (QCheckBox* c : {showEdge, showEdgeByBlack})
        connect(c, &QCheckBox::toggled, this, &ViewSettingIndicationEditDialog::ControlsChanged);
    connect(list, &QListWidget::currentRowChanged, this, &ViewSettingIndicationEditDialog::SelectRow);
    connect(buttonAdd, &QPushButton::clicked, this, &ViewSettingIndicationEditDialog::Add);
    connect(buttonRemove, &QPushButton::clicked, this, &ViewSettingIndicationEditDialog::Remove);
    connect(buttonClose, &QPushButton::clicked, this, &QDialog::accept);
    AskName = [this](const QString& initial) { return AskNameDialog(this, initial); };
}

void ViewSettingIndicationEditDialog::InitDialog(
    const ShadingIndicateSettings& value, const QStringList& inUse, const QString& selected)
{
    presets = value;
    usedNames = inUse;
    // With no current preset CanLeave passes, so the first SelectRow cannot be refused because of
    // what the dialog held before.
    current = -1;
    reselecting = true;
    list->clear();
    list->addItems(presets.Names());
    reselecting = false;
    // Without presets the controls show the defaults and current stays -1, so edits are stored
    // nowhere until Add reads them from the controls.
    if (presets.IsEmpty()) {
        Load(ShadingIndicateSettings::DefaultSetting());
        UpdateEnabled();
        return;
    }
    const int index = presets.IndexOf(selected);
    SelectRow(index < 0 ? 0 : index);
}

void ViewSettingIndicationEditDialog::SelectRow(int row)
{
    if (reselecting || row == current)
        return;
    // The list has already moved when its signal arrives, so a refusal has to move it back; the
    // flag keeps that move from calling in here again.
    if (row < 0 || row >= presets.Count() || !CanLeave()) {
        reselecting = true;
        list->setCurrentRow(current);
        reselecting = false;
        return;
    }
    current = row;
    reselecting = true;
    list->setCurrentRow(row);
    reselecting = false;
    Load(presets[row].Setting);
    // Needed besides the signals from Load: controls that already hold the right value emit
    // nothing, and the Remove button depends on current.
    UpdateEnabled();
}

bool ViewSettingIndicationEditDialog::CanLeave()
{
    if (current < 0 || current >= presets.Count())
        return true;
    // Contents are compared, not names: if rows 0 and 1 hold equal settings and row 1 is current,
    // the message appears and the move is refused.
    for (int i = 0; i < presets.Count(); ++i)
        if (i != current && presets[i].Setting == presets[current].Setting) {
            Host::Current().MessageBox().ShowError(
                tr("It can not save with the same setting contents."), windowTitle());
            return false;
        }
    return true;
}

void ViewSettingIndicationEditDialog::Load(const ShadingIndicateSetting& s)
{
    // Each setter below can emit a change signal. Without the flag ControlsChanged would write a
    // mix of old and new control values into the preset being shown.
    loading = true;
    (s.LineLight ? lineLight : pointLight)->setChecked(true);
    const int values[ValueCount]
        = {s.Ambient, s.Diffuse, s.Specular, s.SpecularSharpness, s.EdgeLineBrightness, s.StripedBrightness};
    for (int i = 0; i < ValueCount; ++i) {
        sliders[std::size_t(i)]->setValue(values[i]);
        boxes[std::size_t(i)]->setValue(values[i]);
    }
    showEdge->setChecked(s.ShowEdge);
    showEdgeByBlack->setChecked(s.ShowEdgeByBlack);
    loading = false;
}

ShadingIndicateSetting ViewSettingIndicationEditDialog::ReadControls() const
{
    ShadingIndicateSetting s;
    s.LineLight = lineLight->isChecked();
    // The sliders are limited to 0 to 100, so narrowing to 16 bits loses nothing.
    s.Ambient = std::int16_t(sliders[Ambient]->value());
    s.Diffuse = std::int16_t(sliders[Diffuse]->value());
    s.Specular = std::int16_t(sliders[Specular]->value());
    s.SpecularSharpness = std::int16_t(sliders[SpecularSharpness]->value());
    s.EdgeLineBrightness = std::int16_t(sliders[EdgeLineBrightness]->value());
    s.StripedBrightness = std::int16_t(sliders[StripedBrightness]->value());
    s.ShowEdge = showEdge->isChecked();
    s.ShowEdgeByBlack = showEdgeByBlack->isChecked();
    return s;
}

void ViewSettingIndicationEditDialog::ControlsChanged()
{
    // Comes before the loading test, because the enabled states depend on the check boxes no
    // matter who changed them.
    UpdateEnabled();
    if (loading || current < 0 || current >= presets.Count())
        return;
    presets[current].Setting = ReadControls();
}

void ViewSettingIndicationEditDialog::UpdateEnabled()
{
    const bool edge = showEdge->isChecked();
    // Edge brightness has an effect on the controls' state in one case: edges shown and not forced
    // to black. The stored number is kept while its slider is disabled.
    const bool bright = edge && !showEdgeByBlack->isChecked();
    sliders[EdgeLineBrightness]->setEnabled(bright);
    boxes[EdgeLineBrightness]->setEnabled(bright);
    showEdgeByBlack->setEnabled(edge);
    buttonRemove->setEnabled(
        current >= 0 && current < presets.Count() && !usedNames.contains(presets[current].Name));
}

void ViewSettingIndicationEditDialog::Add()
{
    if (!CanLeave())
        return;
    const QString initial = current >= 0 ? presets[current].Name : QString();
    const std::optional<QString> asked = AskName ? AskName(initial) : std::nullopt;
    if (!asked || asked->trimmed().isEmpty())
        return;
    // The new preset starts as a copy of what the controls show, thus equal to the one just left.
    // Were current still the old index, SelectRow would see two equal presets and refuse; the same
    // check now holds the user on the copy until it is changed.
    const int index = presets.Add(asked->trimmed(), ReadControls());
    reselecting = true;
    list->addItem(presets[index].Name);
    reselecting = false;
    current = -1; // the preset just left was checked above
    SelectRow(index);
}

void ViewSettingIndicationEditDialog::Remove()
{
    if (current < 0 || current >= presets.Count())
        return;
    // CanLeave is not asked here, so deleting one of two equal presets is a way out of the
    // refusal.
    const QString name = presets[current].Name;
    if (!Host::Current().MessageBox().ShowYesNo(
            tr("Delete \"%1\" setting. Are you sure?").arg(name), tr("Delete")))
        return;
    const int removed = current;
    presets.RemoveAt(removed);
    reselecting = true;
    // takeItem hands the item over to the caller, which has to delete it.
    delete list->takeItem(removed);
    reselecting = false;
    // The next row often has the same number: removing row 0 of 3 selects min(0, 1) = 0, and
    // SelectRow would return at once if current were still 0. Removing row 2 of 3 selects 1.
    current = -1;
    if (presets.IsEmpty()) {
        Load(ShadingIndicateSettings::DefaultSetting());
        UpdateEnabled();
        return;
    }
    SelectRow(std::min(removed, presets.Count() - 1));
}

// Accept, reject, Escape and the title bar all end here, so no way of closing skips the check.
// Edits are already in the presets, and the result code undoes nothing.
void ViewSettingIndicationEditDialog::done(int result)
{
    if (!CanLeave())
        return;
    QDialog::done(result);
}

std::optional<QString> ViewSettingIndicationEditDialog::AskNameDialog(QWidget* parent, const QString& initial)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(tr("追加"));
    auto* form = new QFormLayout(&dialog);
    auto* edit = new QLineEdit(initial, &dialog);
    edit->setMinimumWidth(240);
    form->addRow(tr("名前"), edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    // Run once by hand for the initial text, then on each change, so OK stays disabled while the
    // name is blank.
    auto check = [edit, ok] { ok->setEnabled(!edit->text().trimmed().isEmpty()); };
    check();
    QObject::connect(edit, &QLineEdit::textChanged, &dialog, check);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return edit->text().trimmed();
}

} // namespace Tarnic::Shading
