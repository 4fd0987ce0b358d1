#pragma once

#include <QPushButton>
#include <QWidget>

#include <cstdint>
#include <functional>

class QComboBox;
class QLineEdit;
class QSlider;
class QSpinBox;

namespace Tarnic::Shading {

class ColorBox;
class EnterKeyGroups;

// The preview of a background gradation; a click asks for the next pattern.
class GradationPreviewButton : public QPushButton
{
    Q_OBJECT
public:
    explicit GradationPreviewButton(QWidget* parent = nullptr);
    void SetGradation(std::uint32_t color, int storedShade, double angleDegrees);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint32_t color = 0xFF87A9D6u;
    int shade = 0;
    double angle = 90;
};

// Background by gradation: colour, pattern and shade.
class ViewSettingBackgroundGradationPanel : public QWidget
{
    Q_OBJECT
public:
    explicit ViewSettingBackgroundGradationPanel(QWidget* parent = nullptr);

    void Import(std::uint32_t color, int gradationType, int storedShade);
    std::uint32_t Color() const;
    int GradationType() const;
    int StoredShade() const; // -100 .. 100
    void MoveFocusByEnterKey(EnterKeyGroups& list);

    QSpinBox* ShadeBox() const { return shadeBox; }
    QSlider* ShadeSlider() const { return shadeSlider; }
    QComboBox* PatternBox() const { return pattern; }
    GradationPreviewButton* Preview() const { return preview; }

private:
    void UpdatePreview();

    ColorBox* colorBox;
    QComboBox* pattern;
    GradationPreviewButton* preview;
    QSlider* shadeSlider;
    QSpinBox* shadeBox;
};

// Background by sky and ground colours.
class ViewSettingBackgroundSkyPanel : public QWidget
{
    Q_OBJECT
public:
    enum Color
    {
        SkyTop,
        SkyBottom,
        EarthFar,
        EarthNear
    };
    explicit ViewSettingBackgroundSkyPanel(QWidget* parent = nullptr);
    ColorBox* Box(Color which) const { return boxes[which]; }

private:
    ColorBox* boxes[4];
};

// Background by an image file.
class ViewSettingBackgroundImagePanel : public QWidget
{
    Q_OBJECT
public:
    explicit ViewSettingBackgroundImagePanel(QWidget* parent = nullptr);

    QString FileName() const;
    void SetFileName(const QString& path);
    // Replaces the file dialog (tests): gets the folder or file to start at, gives the chosen path.
    std::function<QString(const QString& start)> ChooseFile;
    static QString DirectoryKey();

private:
    void Choose();

    QLineEdit* path;
    QPushButton* choose;
};

} // namespace Tarnic::Shading
