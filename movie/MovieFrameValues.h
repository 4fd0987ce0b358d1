#pragma once

#include "view/ShadingView.h"

#include <QString>

#include <memory>
#include <optional>

namespace Tarnic::Shading {

class MovieScene;
class Scenes;

// How the movie grid turns typed text into frame values and a camera into the values a frame keeps.
// Numbers that are not finite ("nan", "inf", "Infinity") never reach a camera or a speed: a
// position or angle becomes 0, a speed becomes unset.
namespace MovieFrameValues {

// A number as the user types it (full-width digits and signs accepted); empty when the text is
// not a number. Non-finite values are returned as they are.
std::optional<double> ParseNumber(const QString& text);

// Clamped to the float range, rounded to 2 decimals; non-finite gives 0.
float SanitizePosition(double value);
// Into -180 .. 180 (3 decimals); non-finite gives 0.
float SanitizeDirection(double value);
// Folded into 0 .. 180 (3 decimals); non-finite gives 0.
float SanitizeElevation(double value);
// The camera as a frame keeps it: position and angles sanitised, distance finite.
ShadingView SanitizeView(const ShadingView& view);

// The frame speed a speed cell's text gives: no text is 1 (100%), otherwise the number before a
// trailing "%" or "％" divided by 100; empty when the text is not a number. Non-finite gives 0
// (unset).
std::optional<float> ParseFrameSpeed(const QString& text);
// The speed cell's text: the effective speed as a percentage, "45%".
QString FrameSpeedText(float frameSpeed);
// Position and angle texts as the grid shows them.
QString PositionText(float value);
QString AngleText(float value); // with "°"

// Strips the unit a cell shows before it is edited ("°", "%", "％").
QString WithoutUnit(const QString& text);

} // namespace MovieFrameValues

// A walkthrough of every viewpoint of every scene in tab order: one frame per viewpoint with
// its camera and a reference to it. Scenes without a tab or GUID are passed over.
std::unique_ptr<MovieScene> MovieFromScenes(const Scenes& scenes, const QString& name);

} // namespace Tarnic::Shading
