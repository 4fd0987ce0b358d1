#pragma once

#include "host/ShadingSettings.h"

#include <QDialog>

#include <array>
#include <functional>
#include <vector>

class QComboBox;
class QRadioButton;
class QSlider;
class QSpinBox;

namespace Tarnic::Shading {

class ShadingDocument;

// Tunes the light and transparency of one view: edits the view document's own settings in
// memory (nothing is stored) and repaints after every change. Modeless.
class ShadingLightSettingDialog : public QDialog
{
    Q_OBJECT
public:
    // A slider and its number box; they follow each other.
    struct Pair
    {
        QSlider* Slider = nullptr;
        QSpinBox* Box = nullptr;
    };
    enum Value
    {
        LightElevation,
        LightDirection,
        LightDistance,
        // per material kind, Other then Architecture: Ambient .. LineBrightness
        OtherAmbient,
        ArchitectureAmbient = OtherAmbient + 6,
        Alpha1 = ArchitectureAmbient + 6,
        Alpha2,
        Alpha3,
        AlphaOfResistCover,
        AlphaOfInsulationWrap,
        ValueCount
    };

    // redraw repaints the view (interruptible).
    ShadingLightSettingDialog(
        ShadingDocument& document, std::function<void()> redraw, QWidget* parent = nullptr);

    const Pair& Control(int value) const { return pairs[std::size_t(value)]; }
    QRadioButton* AbsoluteButton() const { return absolute; }
    QRadioButton* LineLightButton(bool architecture) const { return lineLight[architecture ? 1 : 0]; }
    QComboBox* HoleDistanceBox() const { return holeDistance; }

private:
    Pair AddPair(QWidget* parent, int low, int high);
    void Fill();
    void Apply();

    ShadingDocument& document;
    std::function<void()> redraw;
    bool loading = false;
    std::array<Pair, ValueCount> pairs{};
    QRadioButton* relative;
    QRadioButton* absolute;
    std::array<QRadioButton*, 2> lineLight{};
    std::array<QRadioButton*, 2> pointLight{};
    QComboBox* holeDistance;
};

} // namespace Tarnic::Shading
