/*
 * Declares the movement page, whose numeric boxes sit in one array indexed by Box and whose radio
 * buttons sit in another indexed by DrawingMode.
 */
#pragma once

#include "settings/SettingsPage.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QDoubleSpinBox;
class QRadioButton;

namespace Tarnic::Shading {

// Options page "Movement": pad, movie, sweep and mouse speeds, the position read-out and the
// drawing mode.
class MoveSettingPanel : public QWidget, public ISettingPage
{
    Q_OBJECT
public:
    // The order is shared by the unit table in the constructor, the value table in ImportSettings
    // and the pad loop in MoveFocusByEnterKey; change them together.
    enum Box
    {
        ClickLength,
        ClickHeight,
        ClickAngle,
        ClickElevation,
        SecLength,
        SecAngle,
        MovieLength,
        MovieAngle,
        SweepDistance,
        SweepAngle,
        SweepLength,
        MouseWheel,
        MouseAngle,
        BoxCount
    };
    // The values index modes, so they must match the order in which the constructor creates the
    // buttons.
    enum class DrawingMode
    {
        Quality,
        Performance,
        FastQuality
    };

    explicit MoveSettingPanel(QWidget* parent = nullptr);

    QString Title() const override { return tr("Movement"); }
    void ImportSettings(const Application::ShadingSettings& data) override;
    void ExportSettings(Application::ShadingSettings& data, SettingStatus& status) override;
    void MoveFocusByEnterKey(EnterKeyGroups& list) override;

    QDoubleSpinBox* Box(enum Box which) const { return boxes[which]; }
    QRadioButton* ModeButton(DrawingMode mode) const { return modes[int(mode)]; }
    QDoubleSpinBox* FrameTimeBox() const { return frameTime; }
    QCheckBox* PointShowCheck() const { return pointShow; }

private:
    // Runs on every toggle of a mode button and at the end of an import.
    void UpdateFrameTime();

    std::array<QDoubleSpinBox*, BoxCount> boxes{};
    // Has no initializer, like frameTime; the constructor sets both.
    QCheckBox* pointShow;
    std::array<QRadioButton*, 3> modes{};
    QDoubleSpinBox* frameTime;
};

} // namespace Tarnic::Shading
