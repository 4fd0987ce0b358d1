#pragma once

#include <QString>

namespace Tarnic::Shading::SpeedBar {

constexpr int Minimum = -9;
constexpr int Maximum = 9;

// 1 .. 10 for values 0 .. 9, 0.1 .. 0.9 (one decimal) for -9 .. -1.
double Speed(int value);
// "×" followed by the speed ("×0.1", "×10").
QString Label(double speed);

} // namespace Tarnic::Shading::SpeedBar
