#pragma once

#include <QObject>
#include <QPushButton>

#include <cstdint>
#include <map>
#include <vector>

class QDoubleSpinBox;
class QSpinBox;
class QWidget;

namespace Tarnic::Shading {

// Edit boxes in numbered groups: Enter in a box moves the focus to the next box of its group,
// from the last back to the first.
class EnterKeyGroups : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    void Add(int group, QWidget* box);
    const std::vector<QWidget*>& Group(int group) const;
    int GroupCount() const { return int(groups.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::map<int, std::vector<QWidget*>> groups;
};

namespace SettingWidgets {
// Boxes wide enough for any value the rules accept, so that a rule (not the box) decides.
QDoubleSpinBox* LengthBox(QWidget* parent); // "{0} mm"
QDoubleSpinBox* AngleBox(QWidget* parent); // "{0} °"
QSpinBox* PercentBox(QWidget* parent); // "{0}％"
QString PercentSuffix();
} // namespace SettingWidgets

// A button showing an ARGB colour; a click opens the colour dialog.
class ColorBox : public QPushButton
{
    Q_OBJECT
public:
    explicit ColorBox(QWidget* parent = nullptr);
    std::uint32_t Color() const { return color; }
    void SetColor(std::uint32_t argb);

signals:
    void ColorChanged();

private:
    std::uint32_t color = 0xFF000000u;
};

} // namespace Tarnic::Shading
