/*
 * Declares an options page that presents shading settings as Qt controls and exchanges them with
 * an Application::ShadingSettings value. Through ISettingPage, ImportSettings receives that value
 * read-only, while ExportSettings gets it writable together with a status object. The page holds
 * its own ShadingIndicateSettings as a member, separate from the data passed in and out. The
 * accessors return the live controls, so a caller can read or operate them directly.
 */
#pragma once

#include "settings/SettingsPage.h"
#include "settings/ShadingIndicateSettings.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace Tarnic::Shading {

class ViewSettingBackgroundGradationPanel;
class ViewSettingBackgroundImagePanel;
class ViewSettingBackgroundSkyPanel;
class ViewSettingIndicationEditDialog;

// Options page "Shading": display presets, anti-aliasing, background, transparency and the
// colours of externally referenced drawings.
class ViewSettingPanel : public QWidget, public ISettingPage
{
    Q_OBJECT
public:
    // The values index presetBoxes, whose size is written as a plain 2, so a further kind also
    // needs a larger array.
    enum Kind
    {
        Other, // equipment and general
        Architecture
    };
    // The values index percents, and PercentCount gives that array its size, so it has to stay
    // last. They do not line up with Mode: ResistCover is 3 here, while ResistCoverMode is 1.
    enum Percent
    {
        Alpha1,
        Alpha2,
        Alpha3,
        ResistCover,
        InsulationWrap,
        Cover,
        PercentCount
    };
    enum Mode
    {
        NormalMode,
        ResistCoverMode,
        InsulationWrapMode,
        CoverMode,
        ModeCount
    };

    explicit ViewSettingPanel(QWidget* parent = nullptr);

    QString Title() const override { return tr("Shading"); }
    void ImportSettings(const Application::ShadingSettings& data) override;
    void ExportSettings(Application::ShadingSettings& data, SettingStatus& status) override;
    void MoveFocusByEnterKey(EnterKeyGroups& list) override;

    // Runs the preset dialog (replaceable in tests: it gets the dialog after InitDialog).
    std::function<void(ViewSettingIndicationEditDialog&)> RunPresetDialog;
    void EditPresets();

    const ShadingIndicateSettings& Presets() const { return presets; }
    QComboBox* PresetBox(Kind kind) const { return presetBoxes[kind]; }
    QSpinBox* PercentBox(Percent which) const { return percents[which]; }
    QComboBox* ModeBox(Mode which) const { return modes[which]; }
    // The type is a direct index into three buttons with no range check, so it has to be 0, 1 or
    // 2.
    QRadioButton* BackgroundButton(int type) const { return backgrounds[std::size_t(type)]; }
    ViewSettingBackgroundGradationPanel* GradationPanel() const { return gradation; }
    ViewSettingBackgroundSkyPanel* SkyPanel() const { return sky; }
    ViewSettingBackgroundImagePanel* ImagePanel() const { return image; }
    QCheckBox* AntiAliasingCheck() const { return antiAliasing; }
    QCheckBox* ExternalColorCheck() const { return externalColor; }

private:
    void FillPresetBoxes(const QString& other, const QString& architecture);
    void ShowBackground(int type);
    void ExportPreset(Kind kind, Application::ShadingSettings& data, SettingStatus& status);

    ShadingIndicateSettings presets;
    std::array<QComboBox*, 2> presetBoxes{};
    QPushButton* editButton;
    QCheckBox* antiAliasing;
    std::array<QRadioButton*, 3> backgrounds{};
    QStackedWidget* backgroundStack;
    ViewSettingBackgroundGradationPanel* gradation;
    ViewSettingBackgroundSkyPanel* sky;
    ViewSettingBackgroundImagePanel* image;
    std::array<QComboBox*, ModeCount> modes{};
    std::array<QSpinBox*, PercentCount> percents{};
    QCheckBox* alphaSpecular;
    QCheckBox* externalColor;
};

} // namespace Tarnic::Shading
