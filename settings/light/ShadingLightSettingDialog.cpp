/*
 * Builds the light and transparency controls and keeps them in step with the settings of one view
 * document. Fill copies the document's settings into the controls once, at the end of
 * construction; from then on a change in a control runs Apply, which reads the controls back into
 * a new settings object, hands it to the document and asks for a repaint. The numeric controls sit
 * in one array indexed by the Value enum, so loops reach them as a base plus an offset. The
 * loading flag keeps Apply quiet while Fill is setting controls.
 */
#include "settings/light/ShadingLightSettingDialog.h"

#include "view/ShadingDocument.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace Tarnic::Shading {

namespace {
using S = Tools::ShadingSettings;
} // namespace

// The document is held by reference and must outlive the dialog.
ShadingLightSettingDialog::ShadingLightSettingDialog(
    ShadingDocument& document, std::function<void()> redraw, QWidget* parent)
    : QDialog(parent)
    , document(document)
    , redraw(std::move(redraw))
{
    setObjectName(QStringLiteral("ShadingLightSettingDialog"));
    setWindowTitle(tr("ライトの設定"));
    setModal(false);
    auto* layout = new QGridLayout(this);

    auto* position = new QGroupBox(tr("光源の位置"), this);
    auto* positionGrid = new QGridLayout(position);
    relative = new QRadioButton(tr("相対"), position);
    absolute = new QRadioButton(tr("絶対"), position);
    positionGrid->addWidget(relative, 0, 0);
    positionGrid->addWidget(absolute, 0, 1);
    const QString positionNames[] = {tr("仰角"), tr("方位"), tr("距離")};
    // Ordered as LightElevation, LightDirection, LightDistance, whose enum values 0 to 2 serve as
    // the loop index below.
    const int lows[] = {-90, -180, 0}, highs[] = {90, 180, 1000000};
    for (int i = 0; i < 3; ++i) {
        positionGrid->addWidget(new QLabel(positionNames[i], position), 1 + i, 0);
        pairs[std::size_t(i)] = AddPair(position, lows[i], highs[i]);
        positionGrid->addWidget(pairs[std::size_t(i)].Slider, 1 + i, 1);
        positionGrid->addWidget(pairs[std::size_t(i)].Box, 1 + i, 2);
    }
    pairs[LightDistance].Slider->setSingleStep(100);
    pairs[LightDistance].Slider->setPageStep(10000);
    pairs[LightDistance].Box->setSingleStep(100);
    layout->addWidget(position, 1, 0);

    const QString kinds[] = {tr("設備、汎用"), tr("建築")};
    const QString names[] = {
        tr("環境光"), tr("拡散光"), tr("鏡面光"), tr("鏡面光の強度"), tr("エッジの明るさ"), tr("線の明るさ")};
    for (int k = 0; k < 2; ++k) {
        auto* group = new QGroupBox(kinds[k], this);
        auto* grid = new QGridLayout(group);
        // Radio buttons exclude each other among siblings of one parent. Making the group box the
        // parent lets each material kind have its own choice of light source.
        lineLight[std::size_t(k)] = new QRadioButton(tr("線光源"), group);
        pointLight[std::size_t(k)] = new QRadioButton(tr("点光源"), group);
        grid->addWidget(lineLight[std::size_t(k)], 0, 0);
        grid->addWidget(pointLight[std::size_t(k)], 0, 1);
        for (int i = 0; i < 6; ++i) {
            // The row order of names has to follow the enum: for k = 1 and i = 2 this is
            // ArchitectureAmbient + 2, the specular value of the architecture material.
            const int value = (k == 0 ? OtherAmbient : ArchitectureAmbient) + i;
            grid->addWidget(new QLabel(names[i], group), 1 + i, 0);
            pairs[std::size_t(value)] = AddPair(group, 0, 100);
            grid->addWidget(pairs[std::size_t(value)].Slider, 1 + i, 1);
            grid->addWidget(pairs[std::size_t(value)].Box, 1 + i, 2);
        }
        layout->addWidget(group, 0, k);
    }

    auto* alpha = new QGroupBox(tr("半透明の設定"), this);
    auto* alphaGrid = new QGridLayout(alpha);
    const QString alphaNames[]
        = {QStringLiteral("3/4"), QStringLiteral("1/2"), QStringLiteral("1/4"), tr("被覆"), tr("保温")};
    for (int i = 0; i < 5; ++i) {
        alphaGrid->addWidget(new QLabel(alphaNames[i], alpha), i, 0);
        // Relies on the five transparency values being consecutive in the enum, from Alpha1 to
        // AlphaOfInsulationWrap.
        pairs[std::size_t(Alpha1 + i)] = AddPair(alpha, 0, 100);
        alphaGrid->addWidget(pairs[std::size_t(Alpha1 + i)].Slider, i, 1);
        alphaGrid->addWidget(pairs[std::size_t(Alpha1 + i)].Box, i, 2);
    }
    alphaGrid->addWidget(new QLabel(tr("穴距離"), alpha), 5, 0);
    holeDistance = new QComboBox(alpha);
    holeDistance->setEditable(true);
    holeDistance->addItems(
        {QStringLiteral("0"), QStringLiteral("50000"), QStringLiteral("75000"), QStringLiteral("100000")});
    // Limits what can be typed, but an empty field still passes as unfinished input, so Apply has
    // to cope with text that is no number.
    holeDistance->setValidator(new QIntValidator(0, 100000000, holeDistance));
    alphaGrid->addWidget(holeDistance, 5, 1, 1, 2);
    layout->addWidget(alpha, 1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new QPushButton(tr("閉じる"), this);
    buttons->addWidget(close);
    layout->setRowStretch(2, 1);
    layout->addLayout(buttons, 3, 0, 1, 2);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    // Needs a pair for each entry of Value, since it dereferences their pointers. The radio
    // buttons and the hole distance are connected only afterwards; the sliders and boxes are
    // already connected by AddPair, and for them the loading flag prevents an Apply.
    Fill();
    for (QRadioButton* b : {relative, absolute, lineLight[0], pointLight[0], lineLight[1], pointLight[1]})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            // Switching emits toggled twice, once for the button going off and once for the one
            // going on. Reacting to the second kind alone gives one Apply per switch.
            if (on)
                Apply();
        });
    connect(holeDistance, &QComboBox::currentTextChanged, this, &ShadingLightSettingDialog::Apply);
}

// Both controls get the same range, so neither clamps a value coming from the other.
ShadingLightSettingDialog::Pair ShadingLightSettingDialog::AddPair(QWidget* parent, int low, int high)
{
    Pair pair{new QSlider(Qt::Horizontal, parent), new QSpinBox(parent)};
    pair.Slider->setRange(low, high);
    pair.Slider->setMinimumWidth(160);
    pair.Box->setRange(low, high);
    pair.Box->setAlignment(Qt::AlignRight);
    pair.Box->setMinimumWidth(90);
    // The pair is captured by value because the local variable is gone when the signal arrives.
    // The box is updated before Apply, which reads boxes and not sliders; blocking its signals
    // keeps one slider move from applying twice.
    connect(pair.Slider, &QSlider::valueChanged, this, [this, pair](int v) {
        if (pair.Box->value() != v) {
            const QSignalBlocker block(pair.Box);
            pair.Box->setValue(v);
        }
        Apply();
    });
    connect(pair.Box, &QSpinBox::valueChanged, this, [this, pair](int v) {
        if (pair.Slider->value() != v) {
            const QSignalBlocker block(pair.Slider);
            pair.Slider->setValue(v);
        }
        Apply();
    });
    return pair;
}

// Setting a slider or box runs its valueChanged handler, and an Apply at that point would write
// half-filled controls back to the document. The flag is therefore raised before the first control
// is touched and dropped after the last.
void ShadingLightSettingDialog::Fill()
{
    loading = true;
    const S& s = document.Settings();
    (s.AbsoluteLight() ? absolute : relative)->setChecked(true);
    auto set = [this](int value, double v) {
        // The controls hold whole numbers: an elevation of 22.6 shows as 23, and the next Apply
        // stores 23.
        const int rounded = int(std::lround(v));
        pairs[std::size_t(value)].Slider->setValue(rounded);
        pairs[std::size_t(value)].Box->setValue(rounded);
    };
    set(LightElevation, s.LightElevation());
    set(LightDirection, s.LightDirection());
    set(LightDistance, s.LightDistance());
    const S::MaterialSetting materials[] = {s.OtherMaterial(), s.ArchitectureMaterial()};
    for (int k = 0; k < 2; ++k) {
        // Checking one button is enough, as its sibling then clears itself.
        const S::MaterialSetting& m = materials[k];
        (m.LineLight ? lineLight : pointLight)[std::size_t(k)]->setChecked(true);
        const int base = k == 0 ? OtherAmbient : ArchitectureAmbient;
        const int values[]
            = {m.Ambient, m.Diffuse, m.Specular, m.SpecularSharpness, m.EdgeLineBrightness, m.LineBrightness};
        for (int i = 0; i < 6; ++i)
            set(base + i, values[i]);
    }
    set(Alpha1, s.Alpha1());
    set(Alpha2, s.Alpha2());
    set(Alpha3, s.Alpha3());
    set(AlphaOfResistCover, s.AlphaOfResistCover());
    set(AlphaOfInsulationWrap, s.AlphaOfInsulationWrap());
    holeDistance->setCurrentText(QString::number(std::lround(s.RenderPerforatedDistance())));
    loading = false;
}

// Writes the whole set of controls on each change, not just the one that moved.
void ShadingLightSettingDialog::Apply()
{
    if (loading)
        return;
    auto value = [this](int v) { return pairs[std::size_t(v)].Box->value(); };
    // Works on a copy, so the document sees the changes together at SetSettings. Settings that
    // have no control here keep their current values.
    auto settings = std::make_shared<S>(document.Settings());
    settings->SetAbsoluteLight(absolute->isChecked());
    settings->SetLightElevation(float(value(LightElevation)));
    settings->SetLightDirection(float(value(LightDirection)));
    settings->SetLightDistance(float(value(LightDistance)));
    for (int k = 0; k < 2; ++k) {
        // Starts from the current material, which preserves the fields this dialog does not show,
        // such as ShowEdge and UseEdgeLineBrightness.
        S::MaterialSetting m = k == 0 ? settings->OtherMaterial() : settings->ArchitectureMaterial();
        const int base = k == 0 ? OtherAmbient : ArchitectureAmbient;
        m.LineLight = lineLight[std::size_t(k)]->isChecked();
        // The boxes are limited to 0 .. 100, so narrowing to 16 bits loses nothing.
        m.Ambient = std::int16_t(value(base + 0));
        m.Diffuse = std::int16_t(value(base + 1));
        m.Specular = std::int16_t(value(base + 2));
        m.SpecularSharpness = std::int16_t(value(base + 3));
        m.EdgeLineBrightness = std::int16_t(value(base + 4));
        m.LineBrightness = std::int16_t(value(base + 5));
        k == 0 ? settings->SetOtherMaterial(m) : settings->SetArchitectureMaterial(m);
    }
    settings->SetAlpha1(value(Alpha1));
    settings->SetAlpha2(value(Alpha2));
    settings->SetAlpha3(value(Alpha3));
    settings->SetAlphaOfResistCover(value(AlphaOfResistCover));
    settings->SetAlphaOfInsulationWrap(value(AlphaOfInsulationWrap));
    // While the field is empty or holds no number, the previous hole distance stays and the other
    // values are still applied.
    bool ok = false;
    const double hole = holeDistance->currentText().toDouble(&ok);
    if (ok && hole >= 0)
        settings->SetRenderPerforatedDistance(float(hole));
    // The document must have the new settings before the repaint is requested, or the view would
    // be drawn with the old ones. An empty redraw function is allowed and skips the repaint.
    document.SetSettings(std::move(settings));
    if (redraw)
        redraw();
}

} // namespace Tarnic::Shading
