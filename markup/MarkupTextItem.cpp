/*
 * Lays out, paints, edits and stores a text item that may carry a leader line with an arrow head
 * and a decoration around the text. Draw turns the paper size, font and anchor into one pixel
 * Layout, paints an optional back pass and then the front pass from it, and stores the resulting
 * box in textRange. Moving by handle, hit testing, the trackers and re-anchoring work from that
 * stored box, so they follow the last Draw and not later edits. Read clears the box, and until the
 * next Draw code that depends on it has to cope with an empty one.
 */
#include "markup/MarkupTextItem.h"

#include "host/Dictionary.h"
#include "host/Host.h"
#include "host/SettingsProvider.h"
#include "markup/MarkupShapeItems.h"
#include "markup/MarkupValues.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace Tarnic::Shading {

using Math::PointF;
using Math::RectangleF;

namespace {

constexpr int MaxPixels = 1 << 28;

// Rounds to whole pixels, so 2.5 gives 3 and 2.4 gives 2. Negative and non-finite values become 0,
// and the cap at MaxPixels keeps the cast to int within range.
int RoundHalfUp(double value)
{
    if (!std::isfinite(value))
        return 0;
    return int(std::clamp(std::floor(value + 0.5), 0.0, double(MaxPixels)));
}

// Compares with a default rectangle rather than testing for zero extent, so a box of no width at
// some other position still counts as laid out.
bool IsLaidOut(const RectangleF& range)
{
    return !(range == RectangleF());
}

} // namespace

// The pixel box of one draw.
struct MarkupTextItem::Layout
{
    QFont Font;
    // The natural extents are the text before horizontal scaling; Width and Height below are the
    // final box in pixels. DrawString needs the unscaled ones because it applies Scale through the
    // painter.
    double NaturalWidth = 0, NaturalHeight = 0, Scale = 1;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    // The point on the bottom edge of the box that stays fixed under horizontal scaling: its left
    // end, middle or right end, by alignment.
    QPointF Origin;
    QPoint Start, LineEnd;
    int CloudScale = 0;
};

QString MarkupTextItem::ItemName() const
{
    return HasLine() ? QStringLiteral("LineText") : QStringLiteral("Text");
}

// A capsule's ends are half circles that reach half the box height beyond the text. With a box
// height of 10, endPoint.X at 50 and anchor 3 (middle left), the line meets the tip at X 45.
// Before the first draw the height is 0 and endPoint comes back unchanged. LayOut repeats this
// offset in pixels, so the two have to stay in step.
PointF MarkupTextItem::LeaderPoint() const
{
    PointF p(endPoint.X, endPoint.Y);
    if (decoration == DecorationType::Capsule) {
        if (textPosition == 3)
            p.X -= textRange.Height / 2;
        else if (textPosition == 5)
            p.X += textRange.Height / 2;
    }
    return p;
}

void MarkupTextItem::SetSize(float value)
{
    size = std::clamp(value, MinSize, MaxSize);
}

// The ratio is a width percentage, and the lower bound means this setter cannot produce 0. A
// stored 0 can still come from the default or from Read, and LayOut treats it as 100.
void MarkupTextItem::SetRatio(float value)
{
    ratio = std::clamp(value, MinRatio, MaxRatio);
}

void MarkupTextItem::SetArrowLength(float value)
{
    arrowLength = std::clamp(value, MinArrowSize, MaxArrowSize);
}

void MarkupTextItem::SetArrowWidth(float value)
{
    arrowWidth = std::clamp(value, MinArrowSize, MaxArrowSize);
}

void MarkupTextItem::SetArrowDiameter(float value)
{
    arrowDiameter = std::clamp(value, MinArrowSize, MaxArrowSize);
}

void MarkupTextItem::SetDecorationIndex(int value)
{
    decoration = value >= 1 && value <= 4 ? DecorationType(value) : DecorationType::None;
}

// The raw textPosition is kept as given for Equals, Write and GetParameter; only the box geometry
// falls back to the bottom left anchor.
int MarkupTextItem::AnchorCode() const
{
    return textPosition >= 0 && textPosition <= 8 ? textPosition : 0;
}

void MarkupTextItem::SetTextPosition(int value)
{
    textPosition = value;
    // Before the first draw there is no box to keep in place; moving the anchor to a box
    // that does not exist would throw the text to the view centre.
    if (!IsLaidOut(textRange))
        return;
    // Code 5 splits into row 1 and column 2, so endPoint goes to the right edge at half height.
    // LayOut applies the inverse, placing the box to the left of that point and centred on it
    // vertically, which is why the box does not jump.
    const int code = AnchorCode();
    const RectangleF& r = textRange;
    const int row = code / 3, column = code % 3;
    endPoint.X = column == 0 ? r.Left() : column == 1 ? r.X + r.Width / 2 : r.Right();
    endPoint.Y = row == 0 ? r.Bottom() : row == 1 ? r.Y + r.Height / 2 : r.Top();
}

// Picks the anchor on the side of the text that faces startPoint, so that the box extends away
// from the line. With startPoint (10, 0) and endPoint (0, 5) a boxed text gets code 8, its top
// right corner, and lies below and to the left of endPoint.
void MarkupTextItem::UpdateTextPosition()
{
    const bool sameX = Math::Calc::IsNearValue(startPoint.X, endPoint.X);
    const bool sameY = Math::Calc::IsNearValue(startPoint.Y, endPoint.Y);
    const bool above = startPoint.Y < endPoint.Y; // screen Y points down
    const bool right = startPoint.X > endPoint.X;
    // No direction can be taken from a line without length, so the alignment chooses the left,
    // centre or right anchor of the bottom row.
    if (sameX && sameY) {
        textPosition = alignment >= 0 && alignment <= 2 ? alignment : 0;
        return;
    }
    switch (decoration) {
    case DecorationType::Underline:
        // An underline runs along the bottom edge, so only the two bottom corners let the leader
        // line continue into it.
        textPosition = !sameX && right ? 2 : 0;
        return;
    case DecorationType::Box:
    case DecorationType::Cloud:
    case DecorationType::Capsule:
        if (sameX)
            textPosition = above ? 7 : 1;
        else if (sameY)
            textPosition = right ? 5 : 3;
        else if (above)
            textPosition = right ? 8 : 6;
        else
            textPosition = right ? 2 : 0;
        return;
    default:
        // Plain text is met at the middle of an edge: top or bottom for a vertical line, otherwise
        // left or right whatever the slope.
        if (sameX)
            textPosition = above ? 7 : 1;
        else
            textPosition = right ? 5 : 3;
        return;
    }
}

void MarkupTextItem::ApplyTextArrowSettings(const Application::SettingsProvider& parameters)
{
    // The second arguments are the fallbacks for absent settings. Going through the setters brings
    // configured values into the same limits as edited ones.
    SetArrowIndex(parameters.GetInt32(QStringLiteral("ShadingMarkup.TextArrow"), 1));
    SetArrowLength(parameters.GetSingle(QStringLiteral("ShadingMarkup.TextArrowLength"), 3.0f));
    SetArrowWidth(parameters.GetSingle(QStringLiteral("ShadingMarkup.TextArrowWidth"), 2.0f));
    SetArrowDiameter(parameters.GetSingle(QStringLiteral("ShadingMarkup.TextArrowDiameter"), 1.5f));
}

void MarkupTextItem::Copy(const MarkupItem& source)
{
    // The base part is copied for every source type. A source that is not a text item contributes
    // nothing more, and the text fields here keep their values.
    MarkupItem::Copy(source);
    const auto* s = dynamic_cast<const MarkupTextItem*>(&source);
    if (!s)
        return;
    // Taking the laid-out box along lets the copy be hit tested and re-anchored before it has been
    // drawn itself.
    textRange = s->textRange;
    startPoint = s->startPoint;
    endPoint = s->endPoint;
    text = s->text;
    fontName = s->fontName;
    size = s->size;
    ratio = s->ratio;
    bold = s->bold;
    italic = s->italic;
    alignment = s->alignment;
    textPosition = s->textPosition;
    fill = s->fill;
    decoration = s->decoration;
    arrow = s->arrow;
    arrowLength = s->arrowLength;
    arrowWidth = s->arrowWidth;
    arrowDiameter = s->arrowDiameter;
}

// textRange is left out because it is a result of drawing: the same item drawn at another view
// size must still compare equal. Floats are compared exactly, without tolerance.
bool MarkupTextItem::Equals(const MarkupItem& other) const
{
    const auto* o = dynamic_cast<const MarkupTextItem*>(&other);
    return o && MarkupItem::Equals(other) && startPoint == o->startPoint && endPoint == o->endPoint
        && text == o->text && fontName == o->fontName && size == o->size && ratio == o->ratio
        && bold == o->bold && italic == o->italic && alignment == o->alignment
        && textPosition == o->textPosition && fill == o->fill && decoration == o->decoration
        && arrow == o->arrow && arrowLength == o->arrowLength && arrowWidth == o->arrowWidth
        && arrowDiameter == o->arrowDiameter;
}

bool MarkupTextItem::GetParameter(const QString& name, QString& value) const
{
    using namespace MarkupValues;
    // The base class answers first, so a name it handles never reaches the comparisons below.
    if (MarkupItem::GetParameter(name, value))
        return true;
    if (name == QLatin1String("Text"))
        value = text;
    else if (name == QLatin1String("FontName"))
        value = fontName;
    else if (name == QLatin1String("Size"))
        value = FromSingle(size);
    else if (name == QLatin1String("Ratio"))
        value = FromSingle(ratio);
    else if (name == QLatin1String("Bold"))
        value = FromBoolean(bold);
    else if (name == QLatin1String("Italic"))
        value = FromBoolean(italic);
    else if (name == QLatin1String("Fill"))
        value = FromBoolean(fill);
    else if (name == QLatin1String("Alignment"))
        value = FromInt32(alignment);
    else if (name == QLatin1String("TextPosition"))
        value = FromInt32(textPosition);
    else if (name == QLatin1String("DecorationIndex"))
        value = FromInt32(DecorationIndex());
    else if (name == QLatin1String("ArrowIndex"))
        value = FromInt32(ArrowIndex());
    else if (name == QLatin1String("ArrowLength"))
        value = FromSingle(arrowLength);
    else if (name == QLatin1String("ArrowWidth"))
        value = FromSingle(arrowWidth);
    else if (name == QLatin1String("ArrowDiameter"))
        value = FromSingle(arrowDiameter);
    else
        return false;
    return true;
}

// Returns false for an unknown name or unparsable text, leaving the text fields unchanged. A
// number that parses but is out of range is still accepted and limited by its setter: Size "250"
// stores 100 and returns true.
bool MarkupTextItem::SetParameter(const QString& name, const QString& value)
{
    using namespace MarkupValues;
    if (MarkupItem::SetParameter(name, value))
        return true;
    if (name == QLatin1String("Text")) {
        text = value;
        return true;
    }
    if (name == QLatin1String("FontName")) {
        fontName = value;
        return true;
    }
    if (name == QLatin1String("Bold"))
        return ToBoolean(value, bold);
    if (name == QLatin1String("Italic"))
        return ToBoolean(value, italic);
    if (name == QLatin1String("Fill"))
        return ToBoolean(value, fill);

    // Integer parameters are dispatched through their setters because some do more than store the
    // value; TextPosition also moves endPoint when a box has been laid out.
    void (MarkupTextItem::*intSetter)(int) = nullptr;
    if (name == QLatin1String("Alignment"))
        intSetter = &MarkupTextItem::SetAlignment;
    else if (name == QLatin1String("TextPosition"))
        intSetter = &MarkupTextItem::SetTextPosition;
    else if (name == QLatin1String("DecorationIndex"))
        intSetter = &MarkupTextItem::SetDecorationIndex;
    else if (name == QLatin1String("ArrowIndex"))
        intSetter = &MarkupTextItem::SetArrowIndex;
    if (intSetter) {
        std::int32_t v = 0;
        if (!ToInt32(value, v))
            return false;
        (this->*intSetter)(v);
        return true;
    }

    void (MarkupTextItem::*floatSetter)(float) = nullptr;
    if (name == QLatin1String("Size"))
        floatSetter = &MarkupTextItem::SetSize;
    else if (name == QLatin1String("Ratio"))
        floatSetter = &MarkupTextItem::SetRatio;
    else if (name == QLatin1String("ArrowLength"))
        floatSetter = &MarkupTextItem::SetArrowLength;
    else if (name == QLatin1String("ArrowWidth"))
        floatSetter = &MarkupTextItem::SetArrowWidth;
    else if (name == QLatin1String("ArrowDiameter"))
        floatSetter = &MarkupTextItem::SetArrowDiameter;
    float v = 0;
    // The null test comes first and covers names that matched nothing above; it also protects the
    // member call below.
    if (!floatSetter || !ToSingle(value, v))
        return false;
    (this->*floatSetter)(v);
    return true;
}

// Shifts both ends equally, so the line keeps its direction and length. textRange is not shifted
// and shows the new place after the next Draw.
void MarkupTextItem::Move(const QSizeF& vector)
{
    const PointF v(float(vector.width()), float(vector.height()));
    startPoint += v;
    endPoint += v;
}

bool MarkupTextItem::Modify(const MarkupModifyInfo& info)
{
    const QString& c = info.Command;
    const PointF p(info.Point.X, info.Point.Y);
    if (c == QLatin1String("Move")) {
        // Brings the centre of the box to the pointer: a centre at (10, 10) and a pointer at (15,
        // 10) shift both ends by (5, 0). The centre comes from the last Draw, so successive Move
        // steps need a Draw in between to be measured from the new place.
        PointF v = p - GetCenterPoint(textRange);
        if (info.Hold)
            v = LockAxis(v);
        startPoint += v;
        endPoint += v;
    } else if (c == QLatin1String("ModifyS")) {
        startPoint = info.Free ? p : ProjectPoint(startPoint, LeaderPoint(), p);
    } else if (c == QLatin1String("ModifyE")) {
        endPoint = info.Free ? p : ProjectPoint(startPoint, LeaderPoint(), p);
        // The pointer holds the capsule's tip, not the anchor, so the offset of LeaderPoint is
        // undone here. With height 10 and anchor 3, dropping the tip at X 45 stores 50, and
        // LeaderPoint then gives 45 again.
        if (decoration == DecorationType::Capsule) {
            if (textPosition == 3)
                endPoint.X += textRange.Height / 2;
            else if (textPosition == 5)
                endPoint.X -= textRange.Height / 2;
        }
    } else if (c == QLatin1String("AddLine")) {
        startPoint = p;
        // Anchors the text at its bottom left corner. Once a box exists this moves endPoint there,
        // so the new line runs to that corner while the text stays put.
        SetTextPosition(0);
        // Without a host (a tool reading scene files) every setting takes its default.
        static const Application::SettingsProvider defaults;
        ApplyTextArrowSettings(Host::IsInstalled() ? Host::Current().Parameters() : defaults);
    } else if (c == QLatin1String("DeleteLine")) {
        // Equal ends are the sole mark of an item without a line, so this also changes ItemName
        // and removes the two end handles.
        startPoint = endPoint;
    } else {
        return false;
    }
    return true;
}

MarkupTextItem::Layout MarkupTextItem::LayOut(const MarkupGraphics& graphics) const
{
    Layout l;
    const int pixelSize = ValueFromPaper(size, graphics.Size);
    l.Font = QFont(fontName);
    // Qt does not accept a pixel size of 0 or less, hence the floor of 1.
    l.Font.setPixelSize(std::max(1, pixelSize));
    l.Font.setBold(bold);
    l.Font.setItalic(italic);
    // Measuring against the painter's own device keeps the box in agreement with the text that is
    // later drawn there.
    const QFontMetricsF metrics(l.Font, graphics.Graphics->device());
    const QRectF measured = metrics.boundingRect(QRectF(), Qt::TextExpandTabs, text);
    l.NaturalWidth = measured.width();
    l.NaturalHeight = measured.height();
    // Only the width is stretched. A ratio of 200 doubles it, and 0 means no scaling.
    l.Scale = ratio != 0 ? ratio / 100.0 : 1.0;
    l.Width = RoundHalfUp(l.NaturalWidth * l.Scale);
    l.Height = RoundHalfUp(l.NaturalHeight);

    const QPoint anchor = PointFromMarkup(endPoint, graphics.Size);
    // Places the box around the anchor. For code 4, an anchor at (100, 50) and a box of 40 by 20,
    // Left is 80 and Top is 40.
    const int code = AnchorCode(), row = code / 3, column = code % 3;
    l.Top = row == 0 ? anchor.y() - l.Height : row == 1 ? anchor.y() - l.Height / 2 : anchor.y();
    l.Left = column == 2 ? anchor.x() - l.Width : column == 1 ? anchor.x() - l.Width / 2 : anchor.x();
    l.Origin = QPointF(l.Left
            + (alignment == 1        ? l.Width / 2.0
                    : alignment == 2 ? l.Width
                                     : 0),
        l.Top + l.Height);

    l.Start = PointFromMarkup(startPoint, graphics.Size);
    l.LineEnd = anchor;
    // Uses the height measured just now instead of calling LeaderPoint, whose textRange still
    // belongs to the previous draw.
    if (decoration == DecorationType::Capsule) {
        if (textPosition == 3)
            l.LineEnd.rx() -= l.Height / 2;
        else if (textPosition == 5)
            l.LineEnd.rx() += l.Height / 2;
    }
    l.CloudScale = pixelSize;
    return l;
}

void MarkupTextItem::Draw(const MarkupGraphics& graphics)
{
    // Returning here leaves textRange as the last successful draw set it.
    if (!graphics.Graphics || text.isEmpty() || ValueFromPaper(size, graphics.Size) <= 0)
        return;
    const Layout layout = LayOut(graphics);
    QPainter& painter = *graphics.Graphics;
    painter.save();
    // The back pass goes first so that the front pass covers it. It is also the pass that paints
    // the fill, so with a back colour of 0 the item has no fill even when fill is set.
    if (BackColor() != 0)
        DrawPass(graphics, layout, true);
    DrawPass(graphics, layout, false);
    painter.restore();
    textRange = RectangleToMarkup(QRect(layout.Left, layout.Top, layout.Width, layout.Height), graphics.Size);
}

// The text comes last in each pass, so neither the line nor a filled decoration can cover it.
void MarkupTextItem::DrawPass(const MarkupGraphics& graphics, const Layout& layout, bool back) const
{
    QPainter& painter = *graphics.Graphics;
    if (HasLine()) {
        QPen pen = CreatePen(graphics, back);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(layout.Start, layout.LineEnd);
        DrawArrow(
            graphics, layout.Start, layout.LineEnd, arrow, arrowLength, arrowWidth, arrowDiameter, back);
    }
    DrawDecoration(graphics, layout, back);
    DrawString(graphics, layout, back);
}

void MarkupTextItem::DrawDecoration(const MarkupGraphics& graphics, const Layout& l, bool back) const
{
    QPainter& painter = *graphics.Graphics;
    const QPen pen = CreatePen(graphics, back);
    const QBrush brush = CreateBrush(graphics, true);
    // Filling is limited to the back pass; in the front pass it would hide the line and the halo
    // already painted.
    const bool filling = back && fill;
    const QRectF box(l.Left, l.Top, l.Width, l.Height);
    const double left = l.Left, top = l.Top, right = l.Left + l.Width, bottom = l.Top + l.Height,
                 h = l.Height;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen);
    switch (decoration) {
    case DecorationType::Underline: {
        // The back line sticks out one pixel at each end: for a box from 10 to 50 it runs from 9
        // to 51.
        const double extra = back ? 1 : 0;
        painter.drawLine(QPointF(left - extra, bottom), QPointF(right + extra, bottom));
        if (filling)
            painter.fillRect(box, brush);
        break;
    }
    case DecorationType::Box:
        painter.drawRect(box);
        if (filling)
            painter.fillRect(box, brush);
        break;
    case DecorationType::Cloud: {
        if (l.CloudScale <= 0)
            break;
        const Math::PointFArray points = MarkupCloudItem::GetBeziersPoints(
            RectangleF(float(left), float(top), float(l.Width), float(l.Height)), float(l.CloudScale));
        DrawCloudOutline(painter, points, &pen, nullptr);
        if (filling)
            DrawCloudOutline(painter, points, nullptr, &brush);
        break;
    }
    case DecorationType::Capsule: {
        QPainterPath path;
        // Each end is a circle as wide as the box is high, centred on the box's left or right
        // edge. A box from 10 to 50 with height 20 therefore spans 0 to 60, and the leader line
        // ends on one of those tips.
        const QRectF leftEnd(left - h / 2, top, h, h), rightEnd(right - h / 2, top, h, h);
        // Screen angles clockwise from 90 and 270 degrees, in Qt's counter-clockwise terms.
        path.arcMoveTo(leftEnd, -90);
        path.arcTo(leftEnd, -90, -180);
        path.lineTo(right, top);
        path.arcTo(rightEnd, -270, -180);
        path.lineTo(left, bottom);
        path.closeSubpath();
        painter.drawPath(path);
        if (filling)
            painter.fillPath(path, brush);
        break;
    }
    // Without a decoration there is no outline, but the plain box can still be filled.
    default:
        if (filling)
            painter.fillRect(box, brush);
        break;
    }
}

void MarkupTextItem::DrawString(const MarkupGraphics& graphics, const Layout& l, bool back) const
{
    QPainter& painter = *graphics.Graphics;
    painter.setFont(l.Font);
    painter.setPen(PassColor(graphics, back));
    const int flags = Qt::TextExpandTabs | Qt::AlignBottom
        | (alignment == 1        ? Qt::AlignHCenter
                : alignment == 2 ? Qt::AlignRight
                                 : Qt::AlignLeft);
    // The rectangle is placed so that local x 0 is the alignment point, which scaling leaves in
    // place. Right-aligned text 40 wide at scale 2 covers -40 to 0 locally and -80 to 0 after
    // scaling, ending exactly at Origin.
    const double x = alignment == 1 ? -l.NaturalWidth / 2 : alignment == 2 ? -l.NaturalWidth : 0;
    const QRectF rect(x, -l.NaturalHeight, l.NaturalWidth, l.NaturalHeight);
    // The back pass draws the text four times, one pixel off in each direction, which leaves a
    // halo around the front text.
    static const QPointF haloOffsets[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const auto draw = [&](const QPointF& offset) {
        painter.save();
        // Translating before scaling keeps the offset out of the stretch, so the halo stays one
        // pixel wide at any ratio. The save and restore around it stop the transforms from adding
        // up over the four draws.
        painter.translate(l.Origin + offset);
        painter.scale(l.Scale, 1);
        painter.drawText(rect, flags, text);
        painter.restore();
    };
    if (!back) {
        draw(QPointF());
        return;
    }
    for (const QPointF& o : haloOffsets)
        draw(o);
}

void MarkupTextItem::DrawTrackers(const MarkupGraphics& graphics)
{
    DrawMoveTracker(graphics, PointFromMarkup(GetCenterPoint(textRange), graphics.Size));
    if (HasLine()) {
        DrawModifyTracker(graphics, PointFromMarkup(startPoint, graphics.Size));
        DrawModifyTracker(graphics, PointFromMarkup(LeaderPoint(), graphics.Size));
    }
}

// Returns the command name that Modify expects, or a null string for a miss. The line's ends are
// tested before the centre, so where handles overlap the end handle wins.
QString MarkupTextItem::FindTracker(const QPoint& p, const QSize& size, bool largeRange) const
{
    const auto hit = [&](const PointF& at) {
        return GetTrackerRectangle(PointFromMarkup(at, size), largeRange).contains(p);
    };
    if (HasLine()) {
        if (hit(LeaderPoint()))
            return QStringLiteral("ModifyE");
        if (hit(startPoint))
            return QStringLiteral("ModifyS");
    }
    if (hit(GetCenterPoint(textRange)))
        return QStringLiteral("Move");
    return QString();
}

bool MarkupTextItem::CheckParameters() const
{
    return !text.isEmpty();
}

// Before the first draw the box is empty and just the line between the two points can match.
bool MarkupTextItem::Intersects(const RectangleF& range) const
{
    if (IntersectsChain(range, {startPoint, LeaderPoint()}, false))
        return true;
    return !textRange.IsEmpty() && range.IntersectsWith(textRange);
}

// A refused field keeps its earlier value and reading goes on, so after false the item may be
// partly updated. Fields are filled directly and not through the setters: TextPosition must not
// move the endPoint just read, and sizes below the editing minimum survive.
bool MarkupTextItem::Read(const Tools::DictionaryReader& reader, const QString& key)
{
    const bool ok = MarkupItem::Read(reader, key);
    MarkupValues::FieldReader fields(reader, key);
    fields.Point("StartPoint", startPoint);
    fields.Point("EndPoint", endPoint);
    fields.String("Text", text);
    fields.String("FontName", fontName);
    fields.Size("Size", size, MaxSize);
    fields.Size("Ratio", ratio, MaxRatio);
    fields.Boolean("Bold", bold);
    fields.Boolean("Italic", italic);
    fields.Int32("Alignment", alignment);
    fields.Int32("TextPosition", textPosition);
    fields.Boolean("Fill", fill);
    // The integers start from the current values, so a missing key leaves the decoration or arrow
    // as it was.
    int decorationValue = int(decoration), arrowValue = int(arrow);
    fields.Enum("Decoration", decorationValue, int(DecorationType::Capsule));
    fields.Enum("Arrow", arrowValue, int(ArrowType::HalfTriangle));
    decoration = DecorationType(decorationValue);
    arrow = ArrowType(arrowValue);
    fields.Size("ArrowLength", arrowLength, MaxArrowSize);
    fields.Size("ArrowWidth", arrowWidth, MaxArrowSize);
    fields.Size("ArrowDiameter", arrowDiameter, MaxArrowSize);
    // The old box belonged to the earlier content; clearing it keeps SetTextPosition from
    // anchoring to it before the next Draw.
    textRange = RectangleF();
    return ok && fields.Ok();
}

// The key names must match those in Read. textRange is not stored because Draw works it out again.
void MarkupTextItem::Write(Tools::DictionaryWriter& writer, const QString& key) const
{
    MarkupItem::Write(writer, key);
    const auto k = [&](const char* name) { return key + QLatin1String(name); };
    writer.WritePointF(k("StartPoint"), PointF(startPoint.X, startPoint.Y));
    writer.WritePointF(k("EndPoint"), PointF(endPoint.X, endPoint.Y));
    writer.WriteString(k("Text"), text);
    writer.WriteString(k("FontName"), fontName);
    writer.WriteDouble(k("Size"), size);
    writer.WriteDouble(k("Ratio"), ratio);
    writer.WriteBoolean(k("Bold"), bold);
    writer.WriteBoolean(k("Italic"), italic);
    writer.WriteInt32(k("Alignment"), alignment);
    writer.WriteInt32(k("TextPosition"), textPosition);
    writer.WriteBoolean(k("Fill"), fill);
    writer.WriteEnum(k("Decoration"), decoration);
    writer.WriteEnum(k("Arrow"), arrow);
    writer.WriteDouble(k("ArrowLength"), arrowLength);
    writer.WriteDouble(k("ArrowWidth"), arrowWidth);
    writer.WriteDouble(k("ArrowDiameter"), arrowDiameter);
}

} // namespace Tarnic::Shading
