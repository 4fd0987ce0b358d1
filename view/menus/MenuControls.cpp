/*
 * Implements the menu controls for choosing a colour, an opacity and visibility. In ColorPalette a
 * swatch click goes through Choose, which stores the colour in the host's parameters, rebuilds the
 * recent row from the stored list and emits ColorChosen. OpacityList maps percentages onto its
 * fixed entries and paints a picture when none applies. DisplayButton turns an opacity into an
 * image name, which is also the state its toggle reads.
 */
#include "view/menus/MenuControls.h"

#include "host/Host.h"
#include "host/Images.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStylePainter>
#include <QVBoxLayout>

namespace Tarnic::Shading {

namespace {

const QString RecentKey = QStringLiteral("CGColor");

constexpr uint32_t StandardColors[] = {0xFF000000, 0xFF7F7F7F, 0xFF880015, 0xFFED1C24, 0xFFFF7F27, 0xFFFFF200,
    0xFF22B14C, 0xFF00A2E8, 0xFF3F48CC, 0xFFA349A4, 0xFFFFFFFF, 0xFFC3C3C3, 0xFFB97A57, 0xFFFFAEC9,
    0xFFFFC90E, 0xFFEFE4B0, 0xFFB5E61D, 0xFF99D9EA, 0xFF7092BE, 0xFFC8BFE7, 0xFF404040, 0xFF5A3A1E,
    0xFF004000, 0xFF003366, 0xFF000080, 0xFF800080, 0xFF808000, 0xFF008080, 0xFFC0C0C0, 0xFFE0E0E0};

// Always eight digits with alpha first, padded with zeros: 0x00FF8000 becomes "00FF8000".
// RecentColors parses the same form back in base 16.
QString Hex(uint32_t color)
{
    return QStringLiteral("%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QIcon SwatchIcon(uint32_t color)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(color ? QColor::fromRgba(color) : QColor(Qt::white));
    QPainter p(&pixmap);
    p.setPen(QColor(0x60, 0x60, 0x60));
    // A one-pixel outline reaches one pixel past the given size, so 13 puts it on the last row and
    // column of the 14-pixel pixmap.
    p.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

// ---- ColorPalette ----

ColorPalette::ColorPalette(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    zeroButton = new QPushButton(this);
    connect(zeroButton, &QPushButton::clicked, this, [this] { Choose(0); });
    layout->addWidget(zeroButton);
    grid = new QGridLayout;
    grid->setSpacing(1);
    int i = 0;
    for (uint32_t color : StandardColors) {
        // Ten swatches to a row: index 23 lands in row 2, column 3.
        grid->addWidget(Swatch(color), i / 10, i % 10);
        ++i;
    }
    layout->addLayout(grid);
    recent = new QWidget(this);
    auto* row = new QHBoxLayout(recent);
    row->setContentsMargins(0, 2, 0, 0);
    row->setSpacing(1);
    layout->addWidget(recent);
    Rebuild();
}

QPushButton* ColorPalette::Swatch(uint32_t color)
{
    auto* b = new QPushButton(this);
    b->setFixedSize(18, 18);
    b->setIcon(SwatchIcon(color));
    b->setFlat(true);
    b->setCheckable(true);
    // SetCurrentColor finds the swatch to check by this property.
    b->setProperty("color", QVariant::fromValue(color));
    b->setToolTip(Hex(color));
    connect(b, &QPushButton::clicked, this, [this, color] { Choose(color); });
    return b;
}

void ColorPalette::SetZeroColor(const QString& text, uint32_t color)
{
    zeroText = text;
    zeroColor = color;
    zeroButton->setText(text);
    zeroButton->setIcon(SwatchIcon(color));
}

void ColorPalette::SetCurrentColor(uint32_t color)
{
    currentColor = color;
    // The search is recursive, so it covers the recent row as well; a colour present both there
    // and among the standard ones is checked in both places. The zero button carries no colour
    // property and is left out.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        if (b != zeroButton)
            b->setChecked(b->property("color").value<uint32_t>() == color);
    }
}

std::vector<uint32_t> ColorPalette::RecentColors()
{
    std::vector<uint32_t> colors;
    if (!Host::IsInstalled())
        return colors;
    for (const QString& part :
        Host::Current().Parameters().GetString(RecentKey).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const uint32_t color = part.trimmed().toUInt(&ok, 16);
        // Entries that are not hexadecimal are skipped, and those beyond MaxRecent are ignored, so
        // a damaged or overlong stored list still yields a usable one.
        if (ok && colors.size() < size_t(MaxRecent))
            colors.push_back(color);
    }
    return colors;
}

void ColorPalette::Choose(uint32_t color)
{
    // Zero stands for the inherited colour and is not remembered. Without a host there is nowhere
    // to store the list, but the signal below is still emitted.
    if (color != 0 && Host::IsInstalled()) {
        std::vector<uint32_t> colors = RecentColors();
        // Removing the colour first moves a repeated choice to the front instead of listing it
        // twice: choosing C from A, B, C gives C, A, B.
        std::erase(colors, color);
        colors.insert(colors.begin(), color);
        if (colors.size() > size_t(MaxRecent))
            colors.resize(MaxRecent);
        QStringList parts;
        for (uint32_t c : colors)
            parts << Hex(c);
        Host::Current().Parameters().SetValue(RecentKey, parts.join(QLatin1Char(',')));
        Rebuild();
    }
    emit ColorChosen(color);
}

void ColorPalette::Rebuild()
{
    auto* row = static_cast<QHBoxLayout*>(recent->layout());
    while (QLayoutItem* item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (uint32_t color : RecentColors()) {
        QPushButton* b = Swatch(color);
        b->setParent(recent);
        row->addWidget(b);
    }
    row->addStretch();
    // Hides the row when there are no recent colours, so it takes no space in the palette.
    recent->setVisible(!RecentColors().empty());
}

// ---- OpacityList ----

OpacityList::OpacityList(QWidget* parent)
    : QComboBox(parent)
{
    for (int index = 0; index < 4; ++index)
        addItem(QString::number(OpacityOfIndex(index)) + QLatin1Char('%'));
    // Qt emits activated for user choices only, so SetOpacity can change the index without raising
    // OpacityChosen.
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        if (index >= 0)
            emit OpacityChosen(OpacityOfIndex(index));
    });
}

// Rounds down to the nearest entry, except that anything from 1 to 49 takes the last one: 80 gives
// index 1 (75%), and 10 gives index 3 (25%). Zero and negative values match no entry.
int OpacityList::IndexOfOpacity(int opacity)
{
    if (opacity >= 100)
        return 0;
    if (opacity >= 75)
        return 1;
    if (opacity >= 50)
        return 2;
    if (opacity > 0)
        return 3;
    return -1;
}

int OpacityList::OpacityOfIndex(int index)
{
    constexpr int values[] = {100, 75, 50, 25};
    // An index outside the list counts as fully opaque.
    return index >= 0 && index < 4 ? values[index] : 100;
}

void OpacityList::SetOpacity(int opacity)
{
    const int index = IndexOfOpacity(opacity);
    setCurrentIndex(index);
    noSelectionImage = index >= 0 ? QString()
        : opacity < 0             ? QStringLiteral("Opacity_Question")
                                  : QStringLiteral("Opacity0");
    // Going from 0 to -2 leaves the index at -1, so the combo box itself may see no change; the
    // new picture needs its own repaint.
    update();
}

void OpacityList::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    if (currentIndex() >= 0 || noSelectionImage.isEmpty())
        return;
    const QImage image = Tools::Images::GetOther(noSelectionImage);
    if (image.isNull())
        return;
    QPainter p(this);
    // In a box 100 wide and 22 high the picture may fill 76 by 16; a 32 by 32 image shrinks to 16
    // by 16 and is drawn at y = 3, centred vertically.
    const QSize size = image.size().scaled(QSize(width() - 24, height() - 6), Qt::KeepAspectRatio);
    p.drawImage(QRect(QPoint(4, (height() - size.height()) / 2), size), image);
}

// ---- DisplayButton ----

DisplayButton::DisplayButton(QWidget* parent)
    : QToolButton(parent)
{
    setIconSize(QSize(16, 16));
    setAutoRaise(true);
}

void DisplayButton::SetOpacity(int opacity, bool group)
{
    // Only a group can have differing layers; -2 for a single layer falls through to "DisplayOn".
    if (group && opacity == -2)
        imageName = QStringLiteral("DisplayOn_Question");
    else if (opacity == 0)
        imageName = QStringLiteral("DisplayOff");
    else
        imageName = QStringLiteral("DisplayOn");
    setIcon(QIcon(QPixmap::fromImage(Tools::Images::GetOther(imageName))));
}

} // namespace Tarnic::Shading
