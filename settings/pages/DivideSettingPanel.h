/*
 * Declares two pages of the same shape: an enum names the edit boxes, an array holds them, and the
 * ISettingPage overrides carry values between them and ShadingSettings.
 */
#pragma once

#include "settings/SettingsPage.h"

#include <QWidget>

#include <array>

class QDoubleSpinBox;

namespace Tarnic::Shading {

// Options page "Position of interference": the clash balloon's size and the movie viewpoint of
// a clash list.
class DivideSettingPanel : public QWidget, public ISettingPage
{
    Q_OBJECT
public:
    // The values are array indexes, and for the sizes also grid rows, so SizeW to SizeL must stay
    // first and in this order. BoxCount must stay last, since it gives the array its length.
    enum Box
    {
        SizeW,
        SizeH,
        SizeL,
        Angle,
        Length,
        BoxCount
    };
    explicit DivideSettingPanel(QWidget* parent = nullptr);

    QString Title() const override { return tr("Position of interference"); }
    void ImportSettings(const Application::ShadingSettings& data) override;
    void ExportSettings(Application::ShadingSettings& data, SettingStatus& status) override;
    void MoveFocusByEnterKey(EnterKeyGroups& list) override;

    // The enum keyword is needed because this method hides the type of the same name. BoxCount is
    // one past the end and must not be passed.
    QDoubleSpinBox* Box(enum Box which) const { return boxes[which]; }

private:
    // The Qt parents own the boxes; the array only points to them.
    std::array<QDoubleSpinBox*, BoxCount> boxes{};
};

// Options page "Drawing marker": the size of the pins.
class MarkerSettingPanel : public QWidget, public ISettingPage
{
    Q_OBJECT
public:
    enum Box
    {
        PinW,
        PinH,
        TextSize,
        BoxCount
    };
    explicit MarkerSettingPanel(QWidget* parent = nullptr);

    QString Title() const override { return tr("Drawing marker"); }
    void ImportSettings(const Application::ShadingSettings& data) override;
    void ExportSettings(Application::ShadingSettings& data, SettingStatus& status) override;
    void MoveFocusByEnterKey(EnterKeyGroups& list) override;

    QDoubleSpinBox* Box(enum Box which) const { return boxes[which]; }

private:
    std::array<QDoubleSpinBox*, BoxCount> boxes{};
};

} // namespace Tarnic::Shading
