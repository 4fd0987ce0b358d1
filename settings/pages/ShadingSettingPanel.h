#pragma once

#include "settings/SettingsPage.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QRadioButton;
class QSlider;
class QSpinBox;

namespace Tarnic::Shading {

// Options page "Others": what becomes shading data, curve division, insert sizes, the renderer
// version and the interface language.
class ShadingSettingPanel : public QWidget, public ISettingPage
{
    Q_OBJECT
public:
    explicit ShadingSettingPanel(QWidget* parent = nullptr);

    QString Title() const override { return tr("Others"); }
    void ImportSettings(const Application::ShadingSettings& data) override;
    void ExportSettings(Application::ShadingSettings& data, SettingStatus& status) override;

    QSpinBox* ScaleBox() const { return scale; }
    QSlider* DivideSlider() const { return divide; }
    QComboBox* LanguageBox() const { return language; }
    const std::array<QCheckBox*, 9>& TargetChecks() const { return targets; }

private:
    QSpinBox* scale;
    std::array<QCheckBox*, 9> targets{};
    QSlider* divide;
    std::array<QDoubleSpinBox*, 6> inserts{}; // M8, M10, M12, M16, M20, depth
    QRadioButton* directX9;
    QRadioButton* directX12;
    QComboBox* language;
};

} // namespace Tarnic::Shading
