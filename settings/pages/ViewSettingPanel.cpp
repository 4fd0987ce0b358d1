/*
 * Lets the user choose display presets, background, transparency modes and percentages, and moves
 * them between the widgets and the shading settings. ImportSettings loads the preset list first,
 * since the two preset boxes are filled from it, and then sets the other controls. ExportSettings
 * reads the controls back and raises flags that tell what has to be refreshed; nothing reaches the
 * settings before it runs. EditPresets hands a copy of the list to the edit dialog and takes the
 * result back. Many widgets are kept in arrays whose index doubles as the stored value, so the
 * order of creation matters.
 */
#include "settings/pages/ViewSettingPanel.h"

#include "settings/SettingRules.h"
#include "settings/pages/SettingWidgets.h"
#include "settings/pages/ViewSettingBackgroundPanels.h"
#include "settings/pages/ViewSettingIndicationEditDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Tarnic::Shading {

namespace {

using S = Application::ShadingSettings;

// A pie filled to the fraction: the level of a transparency percentage.
QPixmap pieIcon(double fraction)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(QColor(70, 110, 180));
    // Qt counts angles in sixteenths of a degree, from three o'clock and counterclockwise.
    // Starting at 90 * 16 puts the start at the top and the negative span runs clockwise: 0.75
    // gives -4320, which is 270 degrees.
    p.drawPie(QRectF(1.5, 1.5, 13, 13), 90 * 16, -int(360 * 16 * fraction));
    return pixmap;
}

} // namespace

ViewSettingPanel::ViewSettingPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ViewSettingPanel"));
    auto* layout = new QGridLayout(this);

    auto* presetGroup = new QGroupBox(tr("表示設定"), this);
    auto* presetGrid = new QGridLayout(presetGroup);
    const QString kinds[] = {tr("設備・汎用"), tr("建築")};
    for (int k = 0; k < 2; ++k) {
        presetBoxes[std::size_t(k)] = new QComboBox(presetGroup);
        presetBoxes[std::size_t(k)]->setMinimumWidth(160);
        presetGrid->addWidget(new QLabel(kinds[k], presetGroup), k, 0);
        presetGrid->addWidget(presetBoxes[std::size_t(k)], k, 1);
    }
    editButton = new QPushButton(tr("編集"), presetGroup);
    presetGrid->addWidget(editButton, 0, 2);
    antiAliasing = new QCheckBox(tr("アンチエイリアス"), presetGroup);
    presetGrid->addWidget(antiAliasing, 2, 0, 1, 3);
    presetGrid->setColumnStretch(1, 1);
    layout->addWidget(presetGroup, 0, 0);

    auto* backgroundGroup = new QGroupBox(tr("背景"), this);
    auto* backgroundLayout = new QVBoxLayout(backgroundGroup);
    auto* radioRow = new QHBoxLayout;
    const QString types[] = {tr("グラデーション"), tr("空と地面の色"), tr("画像ファイル")};
    // Page order, radio button order and the stored background type are the same number: 0
    // gradation, 1 sky and ground, 2 image. A new page has to keep all of them in step.
    backgroundStack = new QStackedWidget(backgroundGroup);
    gradation = new ViewSettingBackgroundGradationPanel(backgroundStack);
    sky = new ViewSettingBackgroundSkyPanel(backgroundStack);
    image = new ViewSettingBackgroundImagePanel(backgroundStack);
    backgroundStack->addWidget(gradation);
    backgroundStack->addWidget(sky);
    backgroundStack->addWidget(image);
    for (int t = 0; t < 3; ++t) {
        backgrounds[std::size_t(t)] = new QRadioButton(types[t], backgroundGroup);
        radioRow->addWidget(backgrounds[std::size_t(t)]);
        connect(backgrounds[std::size_t(t)], &QRadioButton::toggled, this, [this, t](bool on) {
            // The button being switched off also signals; ignoring it leaves the page change to
            // the button switched on.
            if (on)
                ShowBackground(t);
        });
    }
    radioRow->addStretch();
    backgroundLayout->addLayout(radioRow);
    backgroundLayout->addWidget(backgroundStack);
    layout->addWidget(backgroundGroup, 0, 1);

    auto* modeGroup = new QGroupBox(tr("透過モード"), this);
    auto* modeGrid = new QGridLayout(modeGroup);
    const QString modeNames[] = {tr("通常"), tr("被覆"), tr("保温"), tr("カバー")};
    for (int m = 0; m < ModeCount; ++m) {
        auto* box = new QComboBox(modeGroup);
        // The item index is converted straight to AlphaModes on export, so the items must stay in
        // the order of that enum's values.
        box->addItems({tr("半透明"), tr("非表示"), tr("通常表示")});
        modes[std::size_t(m)] = box;
        modeGrid->addWidget(new QLabel(modeNames[m], modeGroup), m, 0);
        modeGrid->addWidget(box, m, 1);
    }
    externalColor = new QCheckBox(tr("外部参照データを元の色で表示する"), modeGroup);
    modeGrid->addWidget(externalColor, ModeCount, 0, 1, 2);
    modeGrid->setColumnStretch(1, 1);
    layout->addWidget(modeGroup, 1, 0);

    auto* percentGroup = new QGroupBox(tr("透過率"), this);
    auto* percentGrid = new QGridLayout(percentGroup);
    const double levels[] = {0.75, 0.5, 0.25};
    for (int i = 0; i < PercentCount; ++i) {
        percents[std::size_t(i)] = SettingWidgets::PercentBox(percentGroup);
        auto* label = new QLabel(percentGroup);
        // The first three percentages are marked by pies, the others by mode names: i = 3 takes
        // modeNames[1] and i = 5 takes modeNames[3]. The first mode name has no box of its own
        // here.
        if (i < 3)
            label->setPixmap(pieIcon(levels[i]));
        else
            label->setText(modeNames[i - 2]);
        // Fills three rows downwards, then moves two columns right for the next label and box
        // pair: i = 4 lands in row 1, with its label in column 2 and its box in column 3.
        percentGrid->addWidget(label, i % 3, (i / 3) * 2);
        percentGrid->addWidget(percents[std::size_t(i)], i % 3, (i / 3) * 2 + 1);
    }
    alphaSpecular = new QCheckBox(tr("鏡面光を使用する"), percentGroup);
    percentGrid->addWidget(alphaSpecular, 3, 0, 1, 4);
    // Column 4 holds no widget; it takes the spare width so that the label and box pairs stay
    // together.
    percentGrid->setColumnStretch(4, 1);
    layout->addWidget(percentGroup, 1, 1);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(1, 1);

    connect(editButton, &QPushButton::clicked, this, &ViewSettingPanel::EditPresets);
}

void ViewSettingPanel::ShowBackground(int type)
{
    // The bound keeps a type outside 0 to 2 on an existing page.
    backgroundStack->setCurrentIndex(qBound(0, type, 2));
}

void ViewSettingPanel::FillPresetBoxes(const QString& other, const QString& architecture)
{
    const QString selected[] = {other, architecture};
    for (int k = 0; k < 2; ++k) {
        QComboBox* box = presetBoxes[std::size_t(k)];
        box->clear();
        box->addItems(presets.Names());
        // Adding items to an empty combo box selects the first one by itself, so the index is set
        // even when the name is not found: -1 then leaves the box blank instead of showing a
        // preset that does not apply.
        box->setCurrentIndex(presets.IndexOf(selected[k]));
    }
}

void ViewSettingPanel::ImportSettings(const S& data)
{
    // Has to come first, because the name lookups and the preset boxes below both use this list.
    presets = ShadingIndicateSettings::Load(data.Values());
    const S::MaterialSetting other = data.OtherMaterial(), architecture = data.ArchitectureMaterial();
    // The settings hold material values, not the name of a preset, so the name is found by
    // comparing contents. If no entry of the list fits, the box stays blank and ExportPreset
    // leaves that material as it is stored.
    FillPresetBoxes(presets.FindName(ShadingIndicateSetting::CreateMaterialSetting(other, other.ShowEdge)),
        presets.FindName(ShadingIndicateSetting::CreateMaterialSetting(architecture, architecture.ShowEdge)));
    antiAliasing->setChecked(data.AntiAliasing());
    const int type = qBound(0, data.BackgroundType(), 2);
    backgrounds[std::size_t(type)]->setChecked(true);
    // Checking a button that is already checked emits no signal, so the page is set directly as
    // well.
    ShowBackground(type);
    gradation->Import(data.GradationColor(), data.GradationType(), data.GradationShade());
    sky->Box(ViewSettingBackgroundSkyPanel::SkyTop)->SetColor(data.SkyTopColor());
    sky->Box(ViewSettingBackgroundSkyPanel::SkyBottom)->SetColor(data.SkyBottomColor());
    sky->Box(ViewSettingBackgroundSkyPanel::EarthFar)->SetColor(data.EarthFarColor());
    sky->Box(ViewSettingBackgroundSkyPanel::EarthNear)->SetColor(data.EarthNearColor());
    image->SetFileName(data.ImageFileName());
    // Listed in the order of the Mode enum, which also indexes the combo boxes and their labels.
    const S::AlphaModes modeValues[] = {data.AlphaMode(), data.AlphaOfResistCoverMode(),
        data.AlphaOfInsulationWrapMode(), data.AlphaOfCoverMode()};
    for (int m = 0; m < ModeCount; ++m)
        modes[std::size_t(m)]->setCurrentIndex(qBound(0, int(modeValues[m]), 2));
    // The check box asks for the data's original colours, the opposite of the stored value;
    // ExportSettings negates it again.
    externalColor->setChecked(!data.UseExternalColor());
    // The order has to match the Percent enum, by which ExportSettings reads the boxes.
    const int values[] = {data.Alpha1(), data.Alpha2(), data.Alpha3(), data.AlphaOfResistCover(),
        data.AlphaOfInsulationWrap(), data.AlphaOfCover()};
    for (int i = 0; i < PercentCount; ++i)
        percents[std::size_t(i)]->setValue(values[i]);
    alphaSpecular->setChecked(data.AlphaSpecular());
}

void ViewSettingPanel::ExportPreset(Kind kind, S& data, SettingStatus& status)
{
    const int index = presets.IndexOf(presetBoxes[kind]->currentText());
    // A blank box means that no preset was recognised or chosen; returning here keeps material
    // values that belong to no preset.
    if (presetBoxes[kind]->currentIndex() < 0 || index < 0)
        return;
    // A copy taken before anything is written, so the comparisons below see the old values
    // throughout.
    const S::MaterialSetting stored = kind == Other ? data.OtherMaterial() : data.ArchitectureMaterial();
    const ShadingIndicateSetting& chosen = presets[index].Setting;
    // Compares in preset form, so an unchanged choice writes nothing and raises no flag. A preset
    // edited under the same name does differ here and is written out.
    if (ShadingIndicateSetting::CreateMaterialSetting(stored, stored.ShowEdge) == chosen)
        return;
    SettingWriter w(data, status);
    w.Raise(SettingFlag::Redraw);
    // Showing or hiding edges raises Update on top of Redraw; a change of light or brightness
    // raises Redraw alone.
    if (stored.ShowEdge != chosen.ShowEdge)
        w.Raise(SettingFlag::Update);
    // Only the values that differ go under the kind's keys.
    const QString word = kind == Other ? QStringLiteral("Other") : QStringLiteral("Architecture");
    const S::MaterialSetting m = chosen.ToMaterial();
    // Builds the key from the kind and the field: with Ambient stored as 30 and chosen as 40 for
    // Other, "Shading.OtherAmbient" gets 40, while equal fields leave their keys alone. These
    // strings are the storage format, so renaming one cuts it off from saved values.
    auto put = [&](const char* field, auto value, auto old) {
        if (value != old)
            data.Values().SetValue(QStringLiteral("Shading.") + word + QLatin1String(field), value);
    };
    put("LineLight", m.LineLight, stored.LineLight);
    put("Ambient", m.Ambient, stored.Ambient);
    put("Diffuse", m.Diffuse, stored.Diffuse);
    put("Specular", m.Specular, stored.Specular);
    put("SpecularSharpness", m.SpecularSharpness, stored.SpecularSharpness);
    put("EdgeLineBrightness", m.EdgeLineBrightness, stored.EdgeLineBrightness);
    put("LineBrightness", m.LineBrightness, stored.LineBrightness);
    put("UseEdgeLineBrightness", m.UseEdgeLineBrightness, stored.UseEdgeLineBrightness);
    // Written apart from the rest because its key wraps the kind's word, as in
    // "Shading.CreateOtherEdgeLine", which put cannot build.
    if (m.ShowEdge != stored.ShowEdge)
        data.Values().SetValue(
            QStringLiteral("Shading.Create") + word + QStringLiteral("EdgeLine"), m.ShowEdge);
}

void ViewSettingPanel::ExportSettings(S& data, SettingStatus& status)
{
    ExportPreset(Other, data, status);
    ExportPreset(Architecture, data, status);
    SettingWriter w(data, status);
    const auto redraw = SettingFlag::Redraw;
    w.Write(TARNIC_SETTING(AntiAliasing), antiAliasing->isChecked(), redraw);
    // Gradation is the fallback if no button is checked.
    int type = 0;
    for (int t = 0; t < 3; ++t)
        if (backgrounds[std::size_t(t)]->isChecked())
            type = t;
    w.Write(TARNIC_SETTING(BackgroundType), type, redraw);
    w.Write(TARNIC_SETTING(GradationColor), gradation->Color(), redraw);
    w.Write(TARNIC_SETTING(GradationShade), gradation->StoredShade(), redraw);
    w.Write(TARNIC_SETTING(GradationType), gradation->GradationType(), redraw);
    w.Write(TARNIC_SETTING(SkyTopColor), sky->Box(ViewSettingBackgroundSkyPanel::SkyTop)->Color(), redraw);
    w.Write(
        TARNIC_SETTING(SkyBottomColor), sky->Box(ViewSettingBackgroundSkyPanel::SkyBottom)->Color(), redraw);
    w.Write(
        TARNIC_SETTING(EarthFarColor), sky->Box(ViewSettingBackgroundSkyPanel::EarthFar)->Color(), redraw);
    w.Write(
        TARNIC_SETTING(EarthNearColor), sky->Box(ViewSettingBackgroundSkyPanel::EarthNear)->Color(), redraw);
    // Paths that differ just in letter case count as the same file: changing "Sky.PNG" to
    // "sky.png" keeps the stored spelling and asks for no redraw.
    if (image->FileName().compare(data.ImageFileName(), Qt::CaseInsensitive) != 0) {
        data.SetImageFileName(image->FileName());
        w.Raise(redraw);
    }
    // The bound also covers a combo box without a selection, whose index of -1 becomes 0, the
    // first item.
    auto mode = [&](Mode m) { return S::AlphaModes(qBound(0, modes[m]->currentIndex(), 2)); };
    w.Write(TARNIC_SETTING(AlphaMode), mode(NormalMode), redraw);
    w.Write(TARNIC_SETTING(AlphaOfResistCoverMode), mode(ResistCoverMode), redraw);
    w.Write(TARNIC_SETTING(AlphaOfInsulationWrapMode), mode(InsulationWrapMode), redraw);
    w.Write(TARNIC_SETTING(AlphaOfCoverMode), mode(CoverMode), redraw);
    w.Write(TARNIC_SETTING(UseExternalColor), !externalColor->isChecked(), redraw);
    // Clamped again on the way out, so the stored percentage does not depend on the limits set on
    // the spin box.
    auto percent = [&](Percent p) { return SettingRules::ClampPercent(percents[p]->value()); };
    w.Write(TARNIC_SETTING(Alpha1), percent(Alpha1), redraw);
    w.Write(TARNIC_SETTING(Alpha2), percent(Alpha2), redraw);
    w.Write(TARNIC_SETTING(Alpha3), percent(Alpha3), redraw);
    w.Write(TARNIC_SETTING(AlphaOfResistCover), percent(ResistCover), redraw);
    w.Write(TARNIC_SETTING(AlphaOfInsulationWrap), percent(InsulationWrap), redraw);
    w.Write(TARNIC_SETTING(AlphaOfCover), percent(Cover), redraw);
    w.Write(TARNIC_SETTING(AlphaSpecular), alphaSpecular->isChecked(), redraw);
    // The whole preset list goes with the settings, edited or not.
    presets.Save(data.Values());
}

void ViewSettingPanel::MoveFocusByEnterKey(EnterKeyGroups& list)
{
    // The gradation panel registers first, then the percentage boxes join group 1 in array order.
    // Whoever owns the list calls this, as the panel keeps no groups itself.
    gradation->MoveFocusByEnterKey(list);
    for (QSpinBox* box : percents)
        list.Add(1, box);
}

void ViewSettingPanel::EditPresets()
{
    // The names are noted before the dialog runs, since refilling the boxes afterwards clears
    // their selection.
    const QString other = presetBoxes[Other]->currentText();
    const QString architecture = presetBoxes[Architecture]->currentText();
    QStringList inUse;
    // Names shown in the boxes are passed as in use, which disables Remove for them in the dialog,
    // so both can be found again afterwards. A blank box protects nothing.
    for (const QString& name : {other, architecture})
        if (!name.isEmpty())
            inUse << name;
    ViewSettingIndicationEditDialog dialog(this);
    // If the name for the first kind is blank or not in the list, the dialog starts at its first
    // preset.
    dialog.InitDialog(presets, inUse, other);
    if (RunPresetDialog)
        RunPresetDialog(dialog);
    else
        dialog.exec();
    // Taken whatever the dialog returned, because it has no cancel that undoes edits. The changes
    // stay in this panel until ExportSettings saves the list.
    presets = dialog.Presets();
    FillPresetBoxes(other, architecture);
}

} // namespace Tarnic::Shading
