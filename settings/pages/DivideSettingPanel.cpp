/*
 * Builds two options pages of millimetre and degree boxes and moves their values to and from
 * ShadingSettings. The constructors fill the boxes arrays, which import, export and Enter handling
 * then index by enum, so the enum order ties all of them together. ImportSettings copies the
 * settings into the boxes; ExportSettings goes the other way and raises values that are too small.
 * Both pages share the note helper and the size floor.
 */
#include "settings/pages/DivideSettingPanel.h"

#include "settings/SettingRules.h"
#include "settings/pages/SettingWidgets.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace Tarnic::Shading {

namespace {
using S = Application::ShadingSettings;
// Applied on export, not by the boxes: 4 typed into a size box is stored as 10, while 25 stays 25.
// It is a double because std::max needs both arguments of one type and value() returns double.
constexpr double MinimumSize = 10; // mm: smaller balloons and pins cannot be seen

// Word wrap lets a long explanation break over lines instead of forcing the page to the width of
// its text.
QLabel* note(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}
} // namespace

DivideSettingPanel::DivideSettingPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DivideSettingPanel"));
    auto* layout = new QVBoxLayout(this);
    auto* sizeGroup = new QGroupBox(tr("干渉位置のサイズ設定"), this);
    auto* sizeLayout = new QGridLayout(sizeGroup);
    sizeLayout->addWidget(
        note(tr("ＣＧで表示される干渉位置のバルーンの大きさを設定します。"), sizeGroup), 0, 0, 1, 2);
    const QString sizeNames[] = {tr("・楕円の横半径"), tr("・楕円の縦半径"), tr("・引出し長さ")};
    // SizeW to SizeL are 0 to 2, so i picks the box, its name and its row at once; 1 + i leaves
    // row 0 to the note. A further size needs a place in this run of the enum and in sizeNames.
    for (int i = SizeW; i <= SizeL; ++i) {
        boxes[std::size_t(i)] = SettingWidgets::LengthBox(sizeGroup);
        sizeLayout->addWidget(new QLabel(sizeNames[i], sizeGroup), 1 + i, 0);
        sizeLayout->addWidget(boxes[std::size_t(i)], 1 + i, 1, Qt::AlignLeft);
    }
    sizeLayout->setColumnStretch(1, 1);
    layout->addWidget(sizeGroup);

    auto* viewGroup = new QGroupBox(tr("干渉検査リストの出力位置の設定"), this);
    auto* viewLayout = new QGridLayout(viewGroup);
    viewLayout->addWidget(
        note(tr("干渉検査リストをＣＧムービーに出力する際の視点位置を設定します。"), viewGroup), 0, 0, 1, 3);
    boxes[Angle] = SettingWidgets::AngleBox(viewGroup);
    boxes[Length] = SettingWidgets::LengthBox(viewGroup);
    viewLayout->addWidget(new QLabel(tr("・干渉位置からの視点角度"), viewGroup), 1, 0);
    viewLayout->addWidget(boxes[Angle], 1, 1, Qt::AlignLeft);
    viewLayout->addWidget(new QLabel(tr("（0°～180°)"), viewGroup), 1, 2);
    viewLayout->addWidget(note(tr("(0°で真上より見下げる視点になります。)"), viewGroup), 2, 0, 1, 3);
    viewLayout->addWidget(new QLabel(tr("・干渉位置からの視点距離"), viewGroup), 3, 0);
    viewLayout->addWidget(boxes[Length], 3, 1, Qt::AlignLeft);
    viewLayout->setColumnStretch(2, 1);
    layout->addWidget(viewGroup);
    layout->addStretch();
}

// The boxes keep one decimal, so a stored 12.34 shows as 12.3, and 12.3 is what a later export
// reads.
void DivideSettingPanel::ImportSettings(const S& data)
{
    boxes[SizeW]->setValue(data.InterferenceSizeW());
    boxes[SizeH]->setValue(data.InterferenceSizeH());
    boxes[SizeL]->setValue(data.InterferenceSizeL());
    boxes[Angle]->setValue(data.InterferenceAngle());
    boxes[Length]->setValue(data.InterferenceLength());
}

// Leaves the boxes as they are: a value raised here shows up in its box at the next import.
void DivideSettingPanel::ExportSettings(S& data, SettingStatus& status)
{
    SettingWriter w(data, status);
    const auto update = SettingFlag::Update;
    // The three sizes are passed with Update. The angle and the distance below go without it and
    // are floored at 0 instead, so -5 becomes 0.
    w.Write(TARNIC_SETTING(InterferenceSizeW), std::max(MinimumSize, boxes[SizeW]->value()), update);
    w.Write(TARNIC_SETTING(InterferenceSizeH), std::max(MinimumSize, boxes[SizeH]->value()), update);
    w.Write(TARNIC_SETTING(InterferenceSizeL), std::max(MinimumSize, boxes[SizeL]->value()), update);
    w.Write(TARNIC_SETTING(InterferenceAngle), std::max(0.0, boxes[Angle]->value()));
    w.Write(TARNIC_SETTING(InterferenceLength), std::max(0.0, boxes[Length]->value()));
}

// Group 0 holds the sizes and group 1 the two viewpoint boxes, so Enter stays within one group
// box. The order of the Add calls is the order of the focus.
void DivideSettingPanel::MoveFocusByEnterKey(EnterKeyGroups& list)
{
    list.Add(0, boxes[SizeW]);
    list.Add(0, boxes[SizeH]);
    list.Add(0, boxes[SizeL]);
    list.Add(1, boxes[Length]);
    list.Add(1, boxes[Angle]);
}

MarkerSettingPanel::MarkerSettingPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MarkerSettingPanel"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(tr("ピンのサイズ設定"), this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(note(tr("ＣＧで表示されるピンの大きさを設定します。"), group), 0, 0, 1, 2);
    const QString names[] = {tr("・ピンの幅"), tr("・ピンの高さ"), tr("・文字サイズ")};
    // The boxes on this page are all lengths, so one loop makes them; names must follow the order
    // PinW, PinH, TextSize.
    for (int i = 0; i < BoxCount; ++i) {
        boxes[std::size_t(i)] = SettingWidgets::LengthBox(group);
        grid->addWidget(new QLabel(names[i], group), 1 + i, 0);
        grid->addWidget(boxes[std::size_t(i)], 1 + i, 1, Qt::AlignLeft);
    }
    grid->setColumnStretch(1, 1);
    layout->addWidget(group);
    layout->addStretch();
}

void MarkerSettingPanel::ImportSettings(const S& data)
{
    boxes[PinW]->setValue(data.PinSizeW());
    boxes[PinH]->setValue(data.PinSizeH());
    boxes[TextSize]->setValue(data.PinTextSize());
}

// The balloon floor applies here too, to the text size as well: 3 goes out as 10.
void MarkerSettingPanel::ExportSettings(S& data, SettingStatus& status)
{
    SettingWriter w(data, status);
    const auto update = SettingFlag::Update;
    w.Write(TARNIC_SETTING(PinSizeW), std::max(MinimumSize, boxes[PinW]->value()), update);
    w.Write(TARNIC_SETTING(PinSizeH), std::max(MinimumSize, boxes[PinH]->value()), update);
    w.Write(TARNIC_SETTING(PinTextSize), std::max(MinimumSize, boxes[TextSize]->value()), update);
}

void MarkerSettingPanel::MoveFocusByEnterKey(EnterKeyGroups& list)
{
    // Array order is enum order, so Enter runs from width to height to text size and back to
    // width.
    for (QDoubleSpinBox* box : boxes)
        list.Add(0, box);
}

} // namespace Tarnic::Shading
