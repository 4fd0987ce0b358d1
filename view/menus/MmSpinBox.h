#pragma once

#include <QDoubleSpinBox>

namespace Tarnic::Shading {

// A length box showing "{0} mm" with the shortest text of its value (two decimals at most).
class MmSpinBox : public QDoubleSpinBox
{
public:
    explicit MmSpinBox(QWidget* parent = nullptr)
        : QDoubleSpinBox(parent)
    {
        setDecimals(2);
        setRange(0, 1.0e7);
        setSuffix(QStringLiteral(" mm"));
        setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
    QString textFromValue(double value) const override { return QString::number(value); }
};

} // namespace Tarnic::Shading
