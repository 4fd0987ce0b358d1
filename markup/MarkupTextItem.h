#pragma once

#include "markup/MarkupItem.h"

namespace Tarnic::Application {
class SettingsProvider;
}

namespace Tarnic::Shading {

// A text placed at endPoint ("Text"), or with a draw-out line from startPoint ("LineText").
class MarkupTextItem : public MarkupItem
{
public:
    enum class DecorationType
    {
        None = 0,
        Underline = 1,
        Box = 2,
        Cloud = 3,
        Capsule = 4
    };

    static constexpr float MinSize = 0.1f;
    static constexpr float MaxSize = 100.0f;
    static constexpr float MinRatio = 1.0f;
    static constexpr float MaxRatio = 1000.0f;
    static constexpr float MinArrowSize = 0.01f;
    static constexpr float MaxArrowSize = 100.0f;

    QString ItemName() const override;
    std::shared_ptr<MarkupItem> Clone() const override { return CloneAs<MarkupTextItem>(); }

    // The text box in markup space as the last Draw laid it out; empty before the first draw.
    Math::RectangleF TextRange() const { return textRange; }
    Math::PointF StartPoint() const { return startPoint; }
    void SetStartPoint(const Math::PointF& value) { startPoint = value; }
    Math::PointF EndPoint() const { return endPoint; }
    void SetEndPoint(const Math::PointF& value) { endPoint = value; }
    // Where the draw-out line meets the text: on the tip of a capsule's rounded end.
    Math::PointF LeaderPoint() const;
    bool HasLine() const { return !(startPoint == endPoint); }

    QString Text() const { return text; }
    void SetText(const QString& value) { text = value; }
    QString FontName() const { return fontName; }
    void SetFontName(const QString& value) { fontName = value; }
    float Size() const { return size; }
    void SetSize(float value);
    float Ratio() const { return ratio; }
    void SetRatio(float value);
    bool Bold() const { return bold; }
    void SetBold(bool value) { bold = value; }
    bool Italic() const { return italic; }
    void SetItalic(bool value) { italic = value; }
    int Alignment() const { return alignment; }
    void SetAlignment(int value) { alignment = value; }
    // Anchor code 0..8 = row * 3 + column, row 0 bottom .. 2 top, column 0 left .. 2 right.
    int TextPosition() const { return textPosition; }
    // Moves endPoint to the new anchor of the laid-out box, so the box stays where it is.
    void SetTextPosition(int value);
    // Sets the anchor code from the direction of the draw-out line, moving nothing.
    void UpdateTextPosition();
    bool Fill() const { return fill; }
    void SetFill(bool value) { fill = value; }
    DecorationType Decoration() const { return decoration; }
    int DecorationIndex() const { return int(decoration); }
    void SetDecorationIndex(int value);
    ArrowType Arrow() const { return arrow; }
    int ArrowIndex() const { return int(arrow); }
    void SetArrowIndex(int value) { arrow = ArrowFromIndex(value); }
    float ArrowLength() const { return arrowLength; }
    void SetArrowLength(float value);
    float ArrowWidth() const { return arrowWidth; }
    void SetArrowWidth(float value);
    float ArrowDiameter() const { return arrowDiameter; }
    void SetArrowDiameter(float value);

    // The head a new draw-out line gets, from the user's markup settings.
    void ApplyTextArrowSettings(const Application::SettingsProvider& parameters);

    void Copy(const MarkupItem& source) override;
    bool Equals(const MarkupItem& other) const override;
    bool GetParameter(const QString& name, QString& value) const override;
    bool SetParameter(const QString& name, const QString& value) override;
    void Move(const QSizeF& vector) override;
    bool Modify(const MarkupModifyInfo& info) override;
    void Draw(const MarkupGraphics& graphics) override;
    void DrawTrackers(const MarkupGraphics& graphics) override;
    QString FindTracker(const QPoint& p, const QSize& size, bool largeRange) const override;
    bool CheckParameters() const override;
    bool Intersects(const Math::RectangleF& range) const override;
    bool Read(const Tools::DictionaryReader& reader, const QString& key) override;
    void Write(Tools::DictionaryWriter& writer, const QString& key) const override;

private:
    struct Layout;
    Layout LayOut(const MarkupGraphics& graphics) const;
    void DrawPass(const MarkupGraphics& graphics, const Layout& layout, bool back) const;
    void DrawDecoration(const MarkupGraphics& graphics, const Layout& layout, bool back) const;
    void DrawString(const MarkupGraphics& graphics, const Layout& layout, bool back) const;
    // The anchor code used for geometry: codes outside 0..8 count as 0.
    int AnchorCode() const;

    Math::RectangleF textRange;
    Math::PointF startPoint;
    Math::PointF endPoint;
    QString text;
    QString fontName;
    float size = 0;
    float ratio = 0;
    bool bold = false;
    bool italic = false;
    int alignment = 0;
    int textPosition = 0;
    bool fill = false;
    DecorationType decoration = DecorationType::None;
    ArrowType arrow = ArrowType::None;
    float arrowLength = 0;
    float arrowWidth = 0;
    float arrowDiameter = 0;
};

} // namespace Tarnic::Shading
