/*
 * Supplies the controls that the settings pages share: Enter key navigation, number boxes with
 * units and a colour button. A page hands its boxes to EnterKeyGroups::Add, which watches them
 * through an event filter. The box makers only build and format; checking a value is left to the
 * caller.
 */
#include "settings/pages/SettingWidgets.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QSpinBox>

#include <algorithm>

namespace Tarnic::Shading {

// The order of the calls is the focus order. The pointers are kept without ownership, so a box
// must outlive the use of its group.
void EnterKeyGroups::Add(int group, QWidget* box)
{
    groups[group].push_back(box);
    box->installEventFilter(this);
}

// An unknown group gives a shared empty list, so looking one up does not create it.
const std::vector<QWidget*>& EnterKeyGroups::Group(int group) const
{
    static const std::vector<QWidget*> none;
    const auto it = groups.find(group);
    return it == groups.end() ? none : it->second;
}

bool EnterKeyGroups::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return is the main key and Enter the one on the keypad.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            for (const auto& [id, boxes] : groups) {
                const auto it = std::find(boxes.begin(), boxes.end(), watched);
                if (it == boxes.end())
                    continue;
                // In a group of one box the next box is the same box.
                QWidget* next = std::next(it) == boxes.end() ? boxes.front() : *std::next(it);
                // Commits the typed text before the focus leaves, so that value() is current.
                if (auto* spin = qobject_cast<QAbstractSpinBox*>(watched))
                    spin->interpretText();
                next->setFocus(Qt::TabFocusReason);
                if (auto* spin = qobject_cast<QAbstractSpinBox*>(next))
                    spin->selectAll();
                // Swallows the key, so Enter does not also press a dialog's default button.
                return true;
            }
    }
    return QObject::eventFilter(watched, event);
}

namespace SettingWidgets {

QDoubleSpinBox* LengthBox(QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(-1e9, 1e9);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral(" mm"));
    box->setAlignment(Qt::AlignRight);
    box->setMinimumWidth(120);
    return box;
}

QDoubleSpinBox* AngleBox(QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(-100000, 100000);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral(" °"));
    box->setAlignment(Qt::AlignRight);
    box->setMinimumWidth(120);
    return box;
}

QString PercentSuffix()
{
    // A free function has no tr(), so the translation context is named here.
    return QCoreApplication::translate("SettingWidgets", "％");
}

QSpinBox* PercentBox(QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(-1000, 1000);
    box->setSuffix(PercentSuffix());
    box->setAlignment(Qt::AlignRight);
    box->setMinimumWidth(80);
    return box;
}

} // namespace SettingWidgets

ColorBox::ColorBox(QWidget* parent)
    : QPushButton(parent)
{
    setMinimumSize(64, 24);
    SetColor(color);
    // ColorChanged comes from the dialog alone; SetColor emits nothing, so code that calls it must
    // refresh what depends on the colour.
    connect(this, &QPushButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(QColor::fromRgba(color), this);
        if (chosen.isValid() && chosen.rgba() != color) {
            SetColor(chosen.rgba());
            emit ColorChanged();
        }
    });
}

void ColorBox::SetColor(std::uint32_t argb)
{
    color = argb;
    // The mask drops alpha and the padding keeps six digits: 0xFF0000FF gives #0000ff, where
    // unpadded digits would not form the same colour.
    setStyleSheet(QStringLiteral("background-color: #%1; border: 1px solid #606060;")
                      .arg(color & 0xFFFFFFu, 6, 16, QLatin1Char('0')));
}

} // namespace Tarnic::Shading
