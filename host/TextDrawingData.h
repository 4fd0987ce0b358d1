#pragma once

#include <QString>

namespace Tarnic::Drawing {

// What the host draws a text with: the text itself (lines split on "\n"), its font and the height
// of one line in model mm. The alignment places the text's box on its anchor point.
class TextDrawingData
{
public:
    enum class HorizontalAlignments
    {
        Left,
        Center,
        Right
    };
    enum class VerticalAlignments
    {
        Bottom,
        Middle,
        Top
    };

    QString Text;
    QString FontFamily = QStringLiteral("DejaVu Sans");
    double Height = 300.0;
    HorizontalAlignments HorizontalAlignment = HorizontalAlignments::Left;
    VerticalAlignments VerticalAlignment = VerticalAlignments::Bottom;
};

} // namespace Tarnic::Drawing
