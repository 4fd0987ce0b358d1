/*
 * Builds the movement page and carries its numbers, check box and drawing mode to and from
 * ShadingSettings. The constructor makes the numeric boxes in one pass by enum index and then
 * places them in group boxes. Import fills them from a table in the same order, and export sends
 * each value through a rule or a floor before writing it. The drawing mode is three radio buttons
 * on the page but two flags in the settings, so import and export translate between the two forms.
 */
#include "settings/pages/MoveSettingPanel.h"

#include "settings/SettingRules.h"
#include "settings/pages/SettingWidgets.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Tarnic::Shading {

namespace {
using S = Application::ShadingSettings;

// Keeps fields at their size hint, so the boxes do not stretch across the group box.
QFormLayout* form(QGroupBox* group)
{
    auto* f = new QFormLayout(group);
    f->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    f->setLabelAlignment(Qt::AlignLeft);
    return f;
}
} // namespace

MoveSettingPanel::MoveSettingPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MoveSettingPanel"));
    // One entry per Box value, in enum order: true makes a degree box, false a millimetre box.
    // Entry 2 is ClickAngle and therefore true. A new enumerator needs its entry at the same
    // position, or the later boxes get the wrong unit.
    const bool angles[BoxCount]
        = {false, false, true, true, false, true, false, true, false, true, false, false, true};
    // The boxes start as children of the page; adding them to a form below moves them to that
    // form's group box.
    for (int i = 0; i < BoxCount; ++i)
        boxes[std::size_t(i)] = angles[i] ? SettingWidgets::AngleBox(this) : SettingWidgets::LengthBox(this);

    auto* layout = new QGridLayout(this);
    auto* pad = new QGroupBox(tr("コンソールの動作"), this);
    auto* padForm = form(pad);
    padForm->addRow(tr("1クリックで移動する距離"), boxes[ClickLength]);
    padForm->addRow(tr("1クリックで移動する高さ"), boxes[ClickHeight]);
    padForm->addRow(tr("1クリックで回転する方位角"), boxes[ClickAngle]);
    padForm->addRow(tr("1クリックで回転する仰角"), boxes[ClickElevation]);
    padForm->addRow(tr("1秒間に移動する距離"), boxes[SecLength]);
    padForm->addRow(tr("1秒間に回転する方位角"), boxes[SecAngle]);
    // Spans two rows so that the movie and sweep groups stack beside it.
    layout->addWidget(pad, 0, 0, 2, 1);

    auto* movie = new QGroupBox(tr("ムービーの動作"), this);
    auto* movieForm = form(movie);
    movieForm->addRow(tr("1秒間に移動する距離"), boxes[MovieLength]);
    movieForm->addRow(tr("1秒間に回転する角度"), boxes[MovieAngle]);
    layout->addWidget(movie, 0, 1);

    auto* sweep = new QGroupBox(tr("スイープの動作"), this);
    auto* sweepForm = form(sweep);
    sweepForm->addRow(tr("目標との距離"), boxes[SweepDistance]);
    sweepForm->addRow(tr("目標との角度(0ﾟ～90ﾟ)"), boxes[SweepAngle]);
    sweepForm->addRow(tr("1秒間に移動する距離"), boxes[SweepLength]);
    layout->addWidget(sweep, 1, 1);

    auto* mouse = new QGroupBox(tr("マウスの動作"), this);
    auto* mouseForm = form(mouse);
    mouseForm->addRow(tr("1ホイールで移動する距離"), boxes[MouseWheel]);
    mouseForm->addRow(tr("1mmで回転する角度"), boxes[MouseAngle]);
    pointShow = new QCheckBox(tr("現在の座標をCG上に表示する"), mouse);
    mouseForm->addRow(pointShow);
    layout->addWidget(mouse, 2, 0);

    auto* drawing = new QGroupBox(tr("描画モード"), this);
    auto* drawingLayout = new QVBoxLayout(drawing);
    modes[0] = new QRadioButton(tr("クオリティモード"), drawing);
    modes[1] = new QRadioButton(tr("パフォーマンスモード"), drawing);
    modes[2] = new QRadioButton(tr("高速クオリティモード"), drawing);
    drawingLayout->addWidget(modes[0]);
    drawingLayout->addWidget(modes[1]);
    auto* rateRow = new QHBoxLayout;
    rateRow->addSpacing(20);
    rateRow->addWidget(new QLabel(tr("フレームレート"), drawing));
    frameTime = new QDoubleSpinBox(drawing);
    frameTime->setRange(0, 3600);
    // Three decimals of a second match the stored whole milliseconds: 0.125 s is 125 ms.
    frameTime->setDecimals(3);
    frameTime->setSingleStep(0.1);
    frameTime->setAlignment(Qt::AlignRight);
    rateRow->addWidget(frameTime);
    rateRow->addWidget(new QLabel(tr("秒"), drawing));
    rateRow->addStretch();
    drawingLayout->addLayout(rateRow);
    // Added after the rate row, so that the frame time sits directly under the performance mode it
    // belongs to.
    drawingLayout->addWidget(modes[2]);
    auto* note = new QLabel(tr("※") + QLatin1Char(' ')
            + tr("高速クオリティモードは、高速表示用のデータを作成し描画速度を向上します。"),
        drawing);
    note->setWordWrap(true);
    drawingLayout->addWidget(note);
    layout->addWidget(drawing, 2, 1);
    layout->setRowStretch(3, 1);
    // Connected last, because the slot reads both modes and frameTime. The buttons share one
    // parent and so exclude each other; a switch can run the slot twice, which does no harm as it
    // just reads the current state.
    for (QRadioButton* mode : modes)
        connect(mode, &QRadioButton::toggled, this, &MoveSettingPanel::UpdateFrameTime);
}

// The frame time can be edited in performance mode alone; in the other modes it keeps its value
// and is still exported.
void MoveSettingPanel::UpdateFrameTime()
{
    frameTime->setEnabled(modes[int(DrawingMode::Performance)]->isChecked());
}

void MoveSettingPanel::ImportSettings(const S& data)
{
    // Must list the values in Box order, since the loop below pairs them with the boxes by index.
    const double values[BoxCount] = {data.ControllerClickLength(), data.ControllerClickHeight(),
        data.ControllerClickAngle(), data.ControllerClickElevation(), data.ControllerSecLength(),
        data.ControllerSecAngle(), data.MovieLength(), data.MovieAngle(), data.SweepDistance(),
        data.SweepAngle(), data.SweepLength(), data.PanelMouseWheel(), data.PanelMouseAngle()};
    for (int i = 0; i < BoxCount; ++i)
        boxes[std::size_t(i)]->setValue(values[i]);
    pointShow->setChecked(data.PointShow());
    // The vertex buffer flag is tested first, so settings with both flags set show as FastQuality.
    // With neither set the mode is Quality.
    const DrawingMode mode = data.UseVertexBuffer() ? DrawingMode::FastQuality
        : data.InterruptRender()                    ? DrawingMode::Performance
                                                    : DrawingMode::Quality;
    modes[int(mode)]->setChecked(true);
    // Stored in milliseconds and shown in seconds: 1500 becomes 1.5. The divisor is a double so
    // that the fraction survives.
    frameTime->setValue(data.InterruptTime() / 1000.0);
    // Needed because setChecked emits toggled only on a change, so the enabled state does not
    // depend on what was checked before.
    UpdateFrameTime();
}

void MoveSettingPanel::ExportSettings(S& data, SettingStatus& status)
{
    SettingWriter w(data, status);
    // TARNIC_SETTING expands to two arguments, which arrive here as get and set. When the rule
    // yields no value nothing is written, and the setting keeps what it had.
    auto positive = [&](enum Box which, auto get, auto set) {
        if (const auto v = SettingRules::Positive(boxes[which]->value()))
            w.Write(get, set, *v);
    };
    positive(ClickLength, TARNIC_SETTING(ControllerClickLength));
    positive(ClickHeight, TARNIC_SETTING(ControllerClickHeight));
    positive(ClickAngle, TARNIC_SETTING(ControllerClickAngle));
    positive(ClickElevation, TARNIC_SETTING(ControllerClickElevation));
    positive(SecLength, TARNIC_SETTING(ControllerSecLength));
    positive(SecAngle, TARNIC_SETTING(ControllerSecAngle));
    // Unlike the boxes that go through positive, a negative movie speed is not skipped but stored
    // as 0: -3 becomes 0.
    w.Write(TARNIC_SETTING(MovieLength), std::max(0.0, boxes[MovieLength]->value()), SettingFlag::Redraw);
    w.Write(TARNIC_SETTING(MovieAngle), std::max(0.0, boxes[MovieAngle]->value()), SettingFlag::Redraw);
    positive(SweepDistance, TARNIC_SETTING(SweepDistance));
    // A sweep angle that the 0 to 90 rule refuses is dropped rather than clamped, and the stored
    // angle stays.
    if (const auto v = SettingRules::InRange(boxes[SweepAngle]->value(), 0, 90))
        w.Write(TARNIC_SETTING(SweepAngle), *v);
    positive(SweepLength, TARNIC_SETTING(SweepLength));
    positive(MouseWheel, TARNIC_SETTING(PanelMouseWheel));
    positive(MouseAngle, TARNIC_SETTING(PanelMouseAngle));
    w.Write(TARNIC_SETTING(PointShow), pointShow->isChecked(), SettingFlag::Redraw);

    const bool performance = modes[int(DrawingMode::Performance)]->isChecked();
    const bool fastQuality = modes[int(DrawingMode::FastQuality)]->isChecked();
    // Compared before the writes below, since UseVertexBuffer would afterwards equal fastQuality
    // and no change could be seen.
    const bool bufferChanged = data.UseVertexBuffer() != fastQuality;
    // Set after the writes above so that it covers the drawing mode values alone.
    w.AlwaysWrite = true;
    // Quality has no flag of its own: it is stored as both InterruptRender and UseVertexBuffer
    // being false.
    w.Write(TARNIC_SETTING(InterruptRender), performance);
    w.Write(TARNIC_SETTING(InterruptTime), SettingRules::InterruptTimeMilliseconds(frameTime->value()));
    w.Write(TARNIC_SETTING(UseVertexBuffer), fastQuality);
    // Raised only when fast quality was switched on or off; a change between the other two modes
    // leaves the buffer flag alone.
    if (bufferChanged)
        w.Raise(SettingFlag::BufferUpdate);
}

void MoveSettingPanel::MoveFocusByEnterKey(EnterKeyGroups& list)
{
    // Relies on the pad boxes being consecutive in the enum, from ClickLength to SecAngle. The
    // frame time box joins no group.
    for (int i = ClickLength; i <= SecAngle; ++i)
        list.Add(0, boxes[std::size_t(i)]);
    list.Add(1, boxes[MovieLength]);
    list.Add(1, boxes[MovieAngle]);
    list.Add(2, boxes[SweepDistance]);
    list.Add(2, boxes[SweepAngle]);
    list.Add(2, boxes[SweepLength]);
    list.Add(3, boxes[MouseWheel]);
    list.Add(3, boxes[MouseAngle]);
}

} // namespace Tarnic::Shading
