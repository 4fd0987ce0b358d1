#pragma once

#include <QComboBox>
#include <QToolButton>
#include <QWidget>

#include <cstdint>
#include <vector>

class QGridLayout;
class QPushButton;

namespace Tarnic::Shading {

// A small square of the colour (white for 0, no colour).
QIcon SwatchIcon(uint32_t color);

// Colours to choose from: the zero colour (the one inherited, offered with its own text), the
// standard colours and the recently chosen ones, which the host keeps under "CGColor".
class ColorPalette : public QWidget
{
    Q_OBJECT
public:
    explicit ColorPalette(QWidget* parent = nullptr);

    void SetZeroColor(const QString& text, uint32_t color);
    QString ZeroColorText() const { return zeroText; }
    uint32_t ZeroColor() const { return zeroColor; }
    void SetCurrentColor(uint32_t color);
    uint32_t CurrentColor() const { return currentColor; }
    // A choice as the user makes it: 0 for the zero colour. Other colours become recent.
    void Choose(uint32_t color);

    static constexpr int MaxRecent = 8;
    static std::vector<uint32_t> RecentColors();

signals:
    void ColorChosen(uint32_t color);

private:
    void Rebuild();
    QPushButton* Swatch(uint32_t color);

    QString zeroText;
    uint32_t zeroColor = 0;
    uint32_t currentColor = 0;
    QPushButton* zeroButton = nullptr;
    QGridLayout* grid = nullptr;
    QWidget* recent = nullptr;
};

// An opacity list of 100, 75, 50 and 25 percent. Values that no entry stands for show a picture
// in place of a selection: "Opacity0" for 0, "Opacity_Question" for layers that differ (< 0).
class OpacityList : public QComboBox
{
    Q_OBJECT
public:
    explicit OpacityList(QWidget* parent = nullptr);

    static int IndexOfOpacity(int opacity); // -1 for none
    static int OpacityOfIndex(int index);

    void SetOpacity(int opacity);
    QString NoSelectionImage() const { return noSelectionImage; }

signals:
    void OpacityChosen(int opacity);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString noSelectionImage;
};

// Shows and hides a layer or a layer group: "DisplayOn", "DisplayOff" or "DisplayOn_Question".
class DisplayButton : public QToolButton
{
    Q_OBJECT
public:
    explicit DisplayButton(QWidget* parent = nullptr);

    void SetOpacity(int opacity, bool group);
    QString ImageName() const { return imageName; }
    // The opacity a click asks for: hidden ones are shown, the rest hidden.
    int ToggledOpacity() const { return imageName == QLatin1String("DisplayOff") ? 100 : 0; }

private:
    QString imageName;
};

} // namespace Tarnic::Shading
