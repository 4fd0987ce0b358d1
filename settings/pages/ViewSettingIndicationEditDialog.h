#pragma once

#include "settings/ShadingIndicateSettings.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;

namespace Tarnic::Shading {

class EnterKeyGroups;

// Edits the named display presets; every change goes into the selected preset at once. Two
// presets with the same contents cannot be left: the selection, an addition and closing wait
// until the current preset differs from every other one.
class ViewSettingIndicationEditDialog : public QDialog
{
    Q_OBJECT
public:
    enum Value
    {
        Ambient,
        Diffuse,
        Specular,
        SpecularSharpness,
        EdgeLineBrightness,
        StripedBrightness,
        ValueCount
    };

    explicit ViewSettingIndicationEditDialog(QWidget* parent = nullptr);

    // The presets, the names in use (they cannot be removed) and the one to select.
    void InitDialog(
        const ShadingIndicateSettings& presets, const QStringList& usedNames, const QString& selected);
    const ShadingIndicateSettings& Presets() const { return presets; }
    int CurrentIndex() const { return current; }

    // Asks for the name of a new preset; none when cancelled. Replaceable (tests).
    std::function<std::optional<QString>(const QString& initial)> AskName;

    QListWidget* List() const { return list; }
    QPushButton* AddButton() const { return buttonAdd; }
    QPushButton* RemoveButton() const { return buttonRemove; }
    QPushButton* CloseButton() const { return buttonClose; }
    QSlider* Slider(Value which) const { return sliders[which]; }
    QSpinBox* Box(Value which) const { return boxes[which]; }
    QRadioButton* LineLightButton() const { return lineLight; }
    QCheckBox* ShowEdgeCheck() const { return showEdge; }
    QCheckBox* ShowEdgeByBlackCheck() const { return showEdgeByBlack; }

    void done(int result) override;

private:
    void SelectRow(int row);
    bool CanLeave();
    void Load(const ShadingIndicateSetting& setting);
    ShadingIndicateSetting ReadControls() const;
    void ControlsChanged();
    void UpdateEnabled();
    void Add();
    void Remove();
    static std::optional<QString> AskNameDialog(QWidget* parent, const QString& initial);

    ShadingIndicateSettings presets;
    QStringList usedNames;
    int current = -1;
    bool loading = false;
    bool reselecting = false;

    QListWidget* list;
    QPushButton* buttonAdd;
    QPushButton* buttonRemove;
    QPushButton* buttonClose;
    QRadioButton* lineLight;
    QRadioButton* pointLight;
    std::array<QSlider*, ValueCount> sliders{};
    std::array<QSpinBox*, ValueCount> boxes{};
    QCheckBox* showEdge;
    QCheckBox* showEdgeByBlack;
    EnterKeyGroups* enterKeys;
};

} // namespace Tarnic::Shading
