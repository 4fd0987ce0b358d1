/*
 * Provides the editors for three kinds of view background: a gradation with a live preview, four
 * sky colours and an image file. In the gradation panel the colour, pattern and shade controls all
 * lead to UpdatePreview, which hands the preview button its colour, shade and angle to paint.
 * Pattern names and angles come from one value list, so a combo box index is also an index into
 * that list. The image panel keeps its path in a read-only line and remembers the last directory
 * through the host.
 */
#include "settings/pages/ViewSettingBackgroundPanels.h"

#include "host/Host.h"
#include "host/ValueLists.h"
#include "settings/SettingRules.h"
#include "settings/pages/SettingWidgets.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>
#include <QSpinBox>
#include <QtMath>

namespace Tarnic::Shading {

namespace {

// Falls back to the built-in lists when no host is installed or the host has none. Callers test
// the result for null before using it.
const Tools::ValueList* gradationList()
{
    if (!Host::IsInstalled())
        return Tools::ValueLists::BuiltIn()[QStringLiteral("ShadingGradation")];
    const Tools::ValueLists* lists = Host::Current().ValueLists();
    return (lists ? *lists : Tools::ValueLists::BuiltIn())[QStringLiteral("ShadingGradation")];
}

// The colour moved towards white by a positive fraction, towards black by a negative one.
QColor lighter(std::uint32_t argb, double fraction)
{
    // Alpha is forced to opaque, so the colour mixes the same whatever alpha was stored.
    const QColor c = QColor::fromRgb(argb | 0xFF000000u);
    const double f = qBound(-1.0, fraction, 1.0);
    // For a channel of 100, a fraction of 0.5 gives int(100 + 155 * 0.5) = 177, and -0.5 gives 50.
    // The bound on f keeps the result within 0 to 255.
    auto mix = [f](int v) { return f >= 0 ? int(v + (255 - v) * f) : int(v * (1 + f)); };
    return QColor(mix(c.red()), mix(c.green()), mix(c.blue()));
}

} // namespace

GradationPreviewButton::GradationPreviewButton(QWidget* parent)
    : QPushButton(parent)
{
    setMinimumSize(64, 48);
    setToolTip(tr("クリックで次の模様"));
}

// Only stores the values and schedules a repaint, so several calls in a row are cheap.
void GradationPreviewButton::SetGradation(std::uint32_t argb, int storedShade, double angleDegrees)
{
    color = argb;
    shade = storedShade;
    angle = angleDegrees;
    update();
}

void GradationPreviewButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRectF r = QRectF(rect());
    const QPointF c = r.center();
    // std::cos and std::sin take radians, while the pattern angle is in degrees.
    const double a = qDegreesToRadians(angle);
    // The gradient runs across the button along the pattern's angle (y up).
    const QPointF half(std::cos(a) * r.width() / 2, -std::sin(a) * r.height() / 2);
    // At 90 degrees half points straight up, so the plain colour starts at the bottom and the
    // shaded one ends at the top. At 0 degrees it runs from left to right.
    QLinearGradient gradient(c - half, c + half);
    gradient.setColorAt(0, QColor::fromRgb(color | 0xFF000000u));
    // The shade counts in hundredths: 50 gives 0.5. Dividing by the integer 100 would cut that to
    // 0.
    gradient.setColorAt(1, lighter(color, shade / 100.0));
    p.fillRect(r, gradient);
    p.setPen(QPen(Qt::black, 2));
    // Half of the 2 pixel pen lies on each side of its path, so an inset of 1 keeps the line
    // inside the button; the white line at 2.5 then sits just within it.
    p.drawRect(r.adjusted(1, 1, -1, -1));
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(r.adjusted(2.5, 2.5, -2.5, -2.5));
}

ViewSettingBackgroundGradationPanel::ViewSettingBackgroundGradationPanel(QWidget* parent)
    : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(tr("色合い"), this), 0, 0);
    colorBox = new ColorBox(this);
    grid->addWidget(colorBox, 0, 1);
    grid->addWidget(new QLabel(tr("建築"), this), 1, 0);
    pattern = new QComboBox(this);
    // Filled before the connections below: the first addItem changes the current index, and
    // UpdatePreview would run while preview is still missing.
    if (const Tools::ValueList* list = gradationList())
        for (const Tools::ValueListItem& item : list->Items())
            pattern->addItem(item.Name);
    grid->addWidget(pattern, 1, 1);
    preview = new GradationPreviewButton(this);
    grid->addWidget(preview, 0, 2, 2, 1);
    grid->addWidget(new QLabel(tr("濃淡"), this), 2, 0);
    auto* shadeRow = new QHBoxLayout;
    shadeSlider = new QSlider(Qt::Horizontal, this);
    shadeSlider->setRange(0, 100);
    shadeBox = SettingWidgets::PercentBox(this);
    shadeRow->addWidget(shadeSlider, 1);
    shadeRow->addWidget(shadeBox);
    grid->addLayout(shadeRow, 2, 1, 1, 2);
    grid->setColumnStretch(1, 1);

    connect(colorBox, &ColorBox::ColorChanged, this, &ViewSettingBackgroundGradationPanel::UpdatePreview);
    connect(
        pattern, &QComboBox::currentIndexChanged, this, &ViewSettingBackgroundGradationPanel::UpdatePreview);
    connect(preview, &QPushButton::clicked, this, [this] {
        // Steps to the next pattern and wraps round: with four patterns, 3 goes to 0. The count
        // test prevents a modulo by zero.
        if (pattern->count() > 0)
            pattern->setCurrentIndex((pattern->currentIndex() + 1) % pattern->count());
    });
    // Slider and box set each other, but only when the values differ, which ends the exchange.
    connect(shadeSlider, &QSlider::valueChanged, this, [this](int v) {
        if (shadeBox->value() != v)
            shadeBox->setValue(v);
        UpdatePreview();
    });
    // The box accepts more than the slider, so the value is clamped first. The preview is
    // refreshed through the slider's own handler.
    connect(shadeBox, &QSpinBox::valueChanged, this, [this](int v) {
        const int p = SettingRules::ClampPercent(v);
        if (shadeSlider->value() != p)
            shadeSlider->setValue(p);
    });
}

void ViewSettingBackgroundGradationPanel::Import(std::uint32_t color, int gradationType, int storedShade)
{
    colorBox->SetColor(color);
    // A type beyond the list selects the last pattern: 9 with four patterns becomes 3. An empty
    // list needs its own case, since the upper bound would be -1, below the lower one.
    pattern->setCurrentIndex(pattern->count() > 0 ? qBound(0, gradationType, pattern->count() - 1) : -1);
    shadeBox->setValue(SettingRules::ShadePercent(storedShade));
    shadeSlider->setValue(SettingRules::ShadePercent(storedShade));
    // Needed even though the controls have handlers, because SetColor emits no signal and an
    // unchanged value emits none either.
    UpdatePreview();
}

std::uint32_t ViewSettingBackgroundGradationPanel::Color() const
{
    return colorBox->Color();
}

// With nothing selected the index is -1 and the type is reported as 0.
int ViewSettingBackgroundGradationPanel::GradationType() const
{
    return std::max(0, pattern->currentIndex());
}

// Reverses the ShadePercent conversion made in Import.
int ViewSettingBackgroundGradationPanel::StoredShade() const
{
    return SettingRules::StoredShade(shadeBox->value());
}

// The group has one box, so Enter commits the typed percentage and selects it again.
void ViewSettingBackgroundGradationPanel::MoveFocusByEnterKey(EnterKeyGroups& list)
{
    list.Add(0, shadeBox);
}

void ViewSettingBackgroundGradationPanel::UpdatePreview()
{
    // Stays at 90 when no list or no matching item is found.
    double angle = 90;
    const Tools::ValueList* list = gradationList();
    // The list is fetched again on each call, so the index is checked against this list and not
    // the one that filled the combo box.
    if (list && pattern->currentIndex() >= 0 && pattern->currentIndex() < list->Count())
        angle = list->Items()[std::size_t(pattern->currentIndex())].Value.toDouble();
    preview->SetGradation(colorBox->Color(), StoredShade(), angle);
}

ViewSettingBackgroundSkyPanel::ViewSettingBackgroundSkyPanel(QWidget* parent)
    : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    const QString names[] = {tr("空（真上）"), tr("空"), tr("地面"), tr("地面（真下）")};
    // Two label and button pairs per row: i = 3 lands in row 1, with the label in column 2 and the
    // button in column 3.
    for (int i = 0; i < 4; ++i) {
        boxes[i] = new ColorBox(this);
        grid->addWidget(new QLabel(names[i], this), i / 2, (i % 2) * 2);
        grid->addWidget(boxes[i], i / 2, (i % 2) * 2 + 1);
    }
    grid->setColumnStretch(4, 1);
}

ViewSettingBackgroundImagePanel::ViewSettingBackgroundImagePanel(QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    path = new QLineEdit(this);
    // The text can be changed by Choose and SetFileName but not by typing.
    path->setReadOnly(true);
    choose = new QPushButton(tr("選択"), this);
    row->addWidget(path, 1);
    row->addWidget(choose);
    connect(choose, &QPushButton::clicked, this, &ViewSettingBackgroundImagePanel::Choose);
}

// Choose reads and writes the directory under this one key; a different key would lose the
// remembered directory.
QString ViewSettingBackgroundImagePanel::DirectoryKey()
{
    return QStringLiteral("Shading.ViewSettingPanel.ViewSettingBackgroundImagePanel.Directory");
}

QString ViewSettingBackgroundImagePanel::FileName() const
{
    return path->text();
}

void ViewSettingBackgroundImagePanel::SetFileName(const QString& value)
{
    path->setText(value);
}

void ViewSettingBackgroundImagePanel::Choose()
{
    QString start = path->text();
    // Starts at the current file while it exists, otherwise in the remembered directory, or with
    // an empty start when no host is installed.
    if (start.isEmpty() || !QFileInfo::exists(start))
        start = Host::IsInstalled() ? Host::Current().Parameters().GetDirectory(DirectoryKey()) : QString();
    QString chosen;
    // When ChooseFile is set it replaces the dialog and gets the same start path.
    if (ChooseFile) {
        chosen = ChooseFile(start);
    } else {
        const QString patterns = QStringLiteral("*.bmp *.jpg *.png");
        chosen = QFileDialog::getOpenFileName(
            this, tr("Select image file"), start, tr("Image file (%1)").arg(patterns));
    }
    // An empty result means the choice was cancelled, so the path and the remembered directory
    // stay.
    if (chosen.isEmpty())
        return;
    path->setText(QDir::toNativeSeparators(chosen));
    // Stores the directory of the file, not the file itself, for the next start without a usable
    // path.
    if (Host::IsInstalled())
        Host::Current().Parameters().SetValue(DirectoryKey(), QFileInfo(chosen).absolutePath());
}

} // namespace Tarnic::Shading
