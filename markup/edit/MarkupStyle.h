#pragma once

#include "markup/MarkupItems.h"

#include <QString>

#include <cstdint>

namespace Tarnic::Application {
class SettingsProvider;
}

namespace Tarnic::Shading {

// The style a new item of one tool gets: the values of that tool's style sub panel. Kinds read
// only the fields they use; the defaults are those of a fresh parameters store.
struct MarkupStyle
{
    // Shapes.
    std::uint32_t PenColor = 0xFFFF0000;
    std::uint32_t PenBackColor = 0xFFFFFFFF;
    float PenWidth = 1.5f;
    bool Revise = true;
    int ReviseMode = 0; // 1: 3D, anything else 2D
    float ReviseAngle = 15;
    int StartArrow = 1;
    int EndArrow = 0;
    float ArrowLength = 5;
    float ArrowWidth = 4;
    float ArrowDiameter = 3;
    bool FillMode = false;
    float LargeArrowLength = 10;
    float LargeArrowWidth = 10;
    float LargeArrowLineWidth = 5;
    float RoundedRadius = 10;
    float CloudSize = 10;

    // Texts (and the dimension's text and arrow).
    QString MarkupText;
    QString FontName = QStringLiteral("Microsoft Sans Serif");
    bool FontBold = false;
    bool FontItalic = false;
    float FontSize = 12;
    float FontRatio = 80;
    int TextAlignment = 0;
    std::uint32_t TextColor = 0xFFFF0000;
    std::uint32_t TextBackColor = 0xFFFFFFFF;
    bool TextFillMode = false;
    int TextDecoration = 0;
    float TextPenWidth = 1.5f;
    int TextArrow = 1;
    float TextArrowLength = 5;
    float TextArrowWidth = 4;
    float TextArrowDiameter = 3;

    // The style of a tool as its sub panel keeps it under "ShadingMarkup." keys.
    static MarkupStyle Read(const Application::SettingsProvider& store, MarkupMode mode);
    void Write(Application::SettingsProvider& store, MarkupMode mode) const;
};

} // namespace Tarnic::Shading
