/*
 * Builds the page for shading targets, curve division, insert sizes and language, and carries its
 * values to and from ShadingSettings. The check boxes and the insert boxes live in arrays without
 * an enum, so the constructor, import and export must agree on the meaning of each position.
 * Import brings stored values into the range the controls can show. Export writes them back with
 * the Update flag, except for the language, and treats the scale separately because the page edits
 * its denominator.
 */
#include "settings/pages/ShadingSettingPanel.h"

#include "settings/SettingRules.h"
#include "settings/pages/SettingWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Tarnic::Shading {

namespace {
using S = Application::ShadingSettings;
// The language codes stored under "Shading.Language", in the order of the list.
const char* const LanguageCodes[] = {"", "ja", "en"};
} // namespace

// Creates the controls and their order but loads no settings; ImportSettings fills in the values.
ShadingSettingPanel::ShadingSettingPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ShadingSettingPanel"));
    auto* layout = new QVBoxLayout(this);

    auto* targetGroup = new QGroupBox(tr("シェーディング対象データ"), this);
    auto* targetLayout = new QGridLayout(targetGroup);
    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(new QLabel(tr("基準縮尺"), targetGroup));
    scale = new QSpinBox(targetGroup);
    // Zero and negative numbers can be entered on purpose of the range; ExportSettings deals with
    // them.
    scale->setRange(-1000000, 1000000);
    scale->setPrefix(QStringLiteral("1/"));
    scale->setAlignment(Qt::AlignRight);
    scale->setMinimumWidth(100);
    scaleRow->addWidget(scale);
    scaleRow->addStretch();
    targetLayout->addLayout(scaleRow, 0, 0, 1, 2);
    // This order is repeated by values in ImportSettings and by the target writes in
    // ExportSettings. A name moved here alone would tie a check box to the wrong setting.
    const QString names[] = {tr("線、円、円弧、楕円、楕円弧、正多角形、ポリライン"), tr("文字（通常）"),
        tr("文字（常に画面方向に向く）"), tr("寸法線"), tr("点"), tr("画像"), tr("通り芯"),
        tr("インサート・アンカーボルト(円柱表現)"), tr("スリーブの貫通表現")};
    // After the first row the boxes fill two columns: i = 1 goes to row 2, column 0, and i = 8 to
    // row 2 + 7 / 2 = 5, column 1.
    for (int i = 0; i < 9; ++i) {
        targets[std::size_t(i)] = new QCheckBox(names[i], targetGroup);
        // The long first label takes a row of its own.
        if (i == 0)
            targetLayout->addWidget(targets[0], 1, 0, 1, 2);
        else
            targetLayout->addWidget(targets[std::size_t(i)], 2 + (i - 1) / 2, (i - 1) % 2);
    }
    layout->addWidget(targetGroup);

    auto* divideGroup = new QGroupBox(tr("曲面部分の分割精度"), this);
    auto* divideLayout = new QGridLayout(divideGroup);
    divide = new QSlider(Qt::Horizontal, divideGroup);
    // Five steps, one for each label below; ImportSettings bounds the stored level to the same
    // range.
    divide->setRange(1, 5);
    divide->setPageStep(1);
    divide->setTickPosition(QSlider::TicksBelow);
    divide->setTickInterval(1);
    divideLayout->addWidget(divide, 0, 0, 1, 5);
    const QString levels[] = {tr("粗い"), tr("やや粗い"), tr("普通"), tr("やや綺麗"), tr("綺麗")};
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(levels[i], divideGroup);
        // The outer labels are pushed to the edges so that they stand under the ends of the
        // slider.
        label->setAlignment(i == 0 ? Qt::AlignLeft : i == 4 ? Qt::AlignRight : Qt::AlignHCenter);
        divideLayout->addWidget(label, 1, i);
    }
    const QString sizes[] = {tr("(小)"), tr("(中)"), tr("(大)")};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(sizes[i], divideGroup);
        label->setAlignment(i == 0 ? Qt::AlignLeft : i == 2 ? Qt::AlignRight : Qt::AlignHCenter);
        // Three captions over five columns: i * 2 puts them in columns 0, 2 and 4, under the
        // first, middle and last level.
        divideLayout->addWidget(label, 2, i * 2);
    }
    const char* const bolts[] = {"M8", "M10", "M12", "M16", "M20"};
    // Indexes 0 to 4 are the bolt diameters in the order of bolts, and index 5 is the depth.
    for (int i = 0; i < 6; ++i)
        inserts[std::size_t(i)] = SettingWidgets::LengthBox(divideGroup);
    // Two rows of bolt diameters, then the depth.
    auto* boltGrid = new QGridLayout;
    boltGrid->addWidget(new QLabel(tr("直径"), divideGroup), 0, 0);
    // Three label and box pairs fit in a row. For M16, i = 3 gives row 1 with the label in column
    // 1 and the box in column 2; M20 follows in columns 3 and 4.
    for (int i = 0; i < 5; ++i) {
        boltGrid->addWidget(
            new QLabel(QLatin1String(bolts[i]), divideGroup), i / 3, 1 + (i % 3) * 2, Qt::AlignRight);
        boltGrid->addWidget(inserts[std::size_t(i)], i / 3, 2 + (i % 3) * 2);
    }
    boltGrid->addWidget(new QLabel(tr("高さ"), divideGroup), 2, 0);
    // Row 2 comes after the two diameter rows, and column 2 lines the depth up with the first
    // column of boxes.
    boltGrid->addWidget(inserts[5], 2, 2);
    divideLayout->addLayout(boltGrid, 3, 0, 1, 5);
    layout->addWidget(divideGroup);

    auto* lowerRow = new QHBoxLayout;
    auto* directXGroup = new QGroupBox(QStringLiteral("DirectX"), this);
    auto* directXLayout = new QHBoxLayout(directXGroup);
    directXLayout->addWidget(new QLabel(tr("バージョン"), directXGroup));
    directX9 = new QRadioButton(QStringLiteral("DirectX9"), directXGroup);
    directX12 = new QRadioButton(QStringLiteral("DirectX12"), directXGroup);
    directX9->setChecked(true);
    directX12->setEnabled(false);
    directXLayout->addWidget(directX9);
    directXLayout->addWidget(directX12);
    directXLayout->addStretch();
    lowerRow->addWidget(directXGroup);

    auto* languageGroup = new QGroupBox(tr("言語"), this);
    auto* languageLayout = new QVBoxLayout(languageGroup);
    // The order of the items must match LanguageCodes, because export turns the chosen index
    // straight into a code.
    language = new QComboBox(languageGroup);
    // Each language is named in its own language, so it can be found in any.
    language->addItems({tr("System"), QStringLiteral("日本語"), QStringLiteral("English")});
    languageLayout->addWidget(language);
    auto* languageNote = new QLabel(tr("次回の起動から有効になります。"), languageGroup);
    languageNote->setWordWrap(true);
    languageLayout->addWidget(languageNote);
    lowerRow->addWidget(languageGroup);
    layout->addLayout(lowerRow);
    layout->addStretch();
}

void ShadingSettingPanel::ImportSettings(const S& data)
{
    // The box shows the denominator behind its 1/ prefix, so the stored scale is converted first.
    scale->setValue(SettingRules::ScaleDenominator(data.Scale()));
    // Same order as the check box names in the constructor.
    const bool values[] = {data.CreateLine(), data.CreatePlaneText(), data.CreateBillboardText(),
        data.CreateMeasure(), data.CreatePoint(), data.CreateImage(), data.CreateGridLineMark(),
        data.CreateInsert(), data.CreatePerforateSleeve()};
    for (int i = 0; i < 9; ++i)
        targets[std::size_t(i)]->setChecked(values[i]);
    // A stored level outside the slider is pulled to the nearest end: 0 becomes 1 and 9 becomes 5.
    // Export then writes the bounded level.
    divide->setValue(qBound(1, data.DivideLevel(), 5));
    // Five diameters and then the depth, as the insert boxes were created.
    const double sizes[] = {data.InsertDiameterM8(), data.InsertDiameterM10(), data.InsertDiameterM12(),
        data.InsertDiameterM16(), data.InsertDiameterM20(), data.InsertDepth()};
    for (int i = 0; i < 6; ++i)
        inserts[std::size_t(i)]->setValue(sizes[i]);
    // A code other than ja or en selects entry 0, and an export then replaces it with the first
    // entry of LanguageCodes.
    const QString code = data.Language();
    language->setCurrentIndex(code == QLatin1String("ja") ? 1 : code == QLatin1String("en") ? 2 : 0);
}

// Reads the controls by position; each index below must keep the meaning it has in ImportSettings.
void ShadingSettingPanel::ExportSettings(S& data, SettingStatus& status)
{
    SettingWriter w(data, status);
    const auto update = SettingFlag::Update;
    // Compares denominators rather than raw scales, so that a rounding difference in the stored
    // scale does not count as an edit. Zero or less compares as 1: with a stored denominator of 1,
    // entering -5 changes nothing.
    if (SettingRules::ScaleDenominator(data.Scale()) != (scale->value() <= 0 ? 1 : scale->value())) {
        data.SetScale(SettingRules::ScaleFromDenominator(scale->value()));
        // SetScale bypasses the writer, so the flag has to be raised by hand.
        w.Raise(update);
    }
    w.Write(TARNIC_SETTING(CreateLine), targets[0]->isChecked(), update);
    w.Write(TARNIC_SETTING(CreatePlaneText), targets[1]->isChecked(), update);
    w.Write(TARNIC_SETTING(CreateBillboardText), targets[2]->isChecked(), update);
    w.Write(TARNIC_SETTING(CreateMeasure), targets[3]->isChecked(), update);
    w.Write(TARNIC_SETTING(CreatePoint), targets[4]->isChecked(), update);
    w.Write(TARNIC_SETTING(CreateImage), targets[5]->isChecked(), update);
    w.Write(TARNIC_SETTING(CreateGridLineMark), targets[6]->isChecked(), update);
    w.Write(TARNIC_SETTING(CreateInsert), targets[7]->isChecked(), update);
    w.Write(TARNIC_SETTING(CreatePerforateSleeve), targets[8]->isChecked(), update);
    // The slider already holds its value within 1 to 5, so no further bound is needed.
    w.Write(TARNIC_SETTING(DivideLevel), divide->value(), update);
    w.Write(TARNIC_SETTING(InsertDiameterM8), inserts[0]->value(), update);
    w.Write(TARNIC_SETTING(InsertDiameterM10), inserts[1]->value(), update);
    w.Write(TARNIC_SETTING(InsertDiameterM12), inserts[2]->value(), update);
    w.Write(TARNIC_SETTING(InsertDiameterM16), inserts[3]->value(), update);
    w.Write(TARNIC_SETTING(InsertDiameterM20), inserts[4]->value(), update);
    w.Write(TARNIC_SETTING(InsertDepth), inserts[5]->value(), update);
    // A combo box without a selection reports -1, which becomes 0, so the table is never read
    // outside its three entries.
    const int index = qBound(0, language->currentIndex(), 2);
    // Written without Update, as the note on the page says that a new language takes effect at the
    // next start.
    w.Write(TARNIC_SETTING(Language), QString::fromLatin1(LanguageCodes[index]));
}

} // namespace Tarnic::Shading
