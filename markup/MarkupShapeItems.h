/*
 * Declares markup shapes in two families, one placed by a start and an end point, the other by a
 * bounding rectangle. Each family's base class holds the geometry and overrides moving, resizing,
 * trackers, comparison and storage; the concrete kinds add Draw and Intersects, and those with
 * fields of their own extend the copying, comparison and parameter methods as well. In the
 * rectangle family, storage of an extra size goes through two hooks that the base calls, and a
 * change of rectangle is announced through RectangleChanged so that derived geometry can be
 * dropped.
 */
#pragma once

#include "markup/MarkupItem.h"

namespace Tarnic::Shading {

namespace MarkupValues {
// A forward declaration is enough here, since the size hooks below take the reader only by
// reference.
class FieldReader;
}

// Items defined by a start and an end point, moved and resized with the line trackers.
class MarkupTwoPointItem : public MarkupItem
{
public:
    Math::PointF StartPoint() const { return startPoint; }
    // The point setters store the value as given and notify nobody; this family has no counterpart
    // to RectangleChanged.
    void SetStartPoint(const Math::PointF& value) { startPoint = value; }
    Math::PointF EndPoint() const { return endPoint; }
    void SetEndPoint(const Math::PointF& value) { endPoint = value; }

    void Copy(const MarkupItem& source) override;
    bool Equals(const MarkupItem& other) const override;
    void Move(const QSizeF& vector) override;
    bool Modify(const MarkupModifyInfo& info) override;
    void DrawTrackers(const MarkupGraphics& graphics) override;
    QString FindTracker(const QPoint& p, const QSize& size, bool largeRange) const override;
    bool CheckParameters() const override;
    bool Read(const Tools::DictionaryReader& reader, const QString& key) override;
    void Write(Tools::DictionaryWriter& writer, const QString& key) const override;

protected:
    Math::PointF startPoint;
    Math::PointF endPoint;
};

// Has no fields of its own, so copying, comparison and storage are inherited unchanged from
// MarkupTwoPointItem.
class MarkupLineItem : public MarkupTwoPointItem
{
public:
    QString ItemName() const override { return QStringLiteral("Line"); }
    // Passes its own class to CloneAs, as the other concrete kinds do, so a subclass needs its own
    // override to be cloned as itself.
    std::shared_ptr<MarkupItem> Clone() const override { return CloneAs<MarkupLineItem>(); }
    void Draw(const MarkupGraphics& graphics) override;
    bool Intersects(const Math::RectangleF& range) const override;
};

// Adds five fields to the two points. A new field has to be carried through Copy, Equals, the
// parameter methods, Read and Write, or it gets lost on one of those paths.
class MarkupArrowItem : public MarkupTwoPointItem
{
public:
    static constexpr float MinSize = 0.01f;
    static constexpr float MaxSize = 100.0f;

    QString ItemName() const override { return QStringLiteral("Arrow"); }
    std::shared_ptr<MarkupItem> Clone() const override { return CloneAs<MarkupArrowItem>(); }

    ArrowType StartArrow() const { return startArrow; }
    ArrowType EndArrow() const { return endArrow; }
    int StartArrowIndex() const { return int(startArrow); }
    // The index goes through ArrowFromIndex, not a plain cast, whereas the getter simply casts the
    // enum to int.
    void SetStartArrowIndex(int value) { startArrow = ArrowFromIndex(value); }
    int EndArrowIndex() const { return int(endArrow); }
    void SetEndArrowIndex(int value) { endArrow = ArrowFromIndex(value); }
    float ArrowLength() const { return arrowLength; }
    void SetArrowLength(float value);
    float ArrowWidth() const { return arrowWidth; }
    void SetArrowWidth(float value);
    float ArrowDiameter() const { return arrowDiameter; }
    void SetArrowDiameter(float value);

    void Copy(const MarkupItem& source) override;
    bool Equals(const MarkupItem& other) const override;
    bool GetParameter(const QString& name, QString& value) const override;
    bool SetParameter(const QString& name, const QString& value) override;
    void Draw(const MarkupGraphics& graphics) override;
    bool Intersects(const Math::RectangleF& range) const override;
    bool Read(const Tools::DictionaryReader& reader, const QString& key) override;
    void Write(Tools::DictionaryWriter& writer, const QString& key) const override;

private:
    ArrowType startArrow = ArrowType::None;
    ArrowType endArrow = ArrowType::None;
    // The three sizes start at 0, below MinSize, so code that uses them has to cope with 0 until
    // they are set.
    float arrowLength = 0;
    float arrowWidth = 0;
    float arrowDiameter = 0;
};

// A block arrow: startPoint is the tip, endPoint the tail.
class MarkupLargeArrowItem : public MarkupTwoPointItem
{
public:
    static constexpr float MinSize = 0.01f;
    static constexpr float MaxSize = 1000.0f;

    QString ItemName() const override { return QStringLiteral("LargeArrow"); }
    std::shared_ptr<MarkupItem> Clone() const override { return CloneAs<MarkupLargeArrowItem>(); }

    bool Fill() const { return fill; }
    void SetFill(bool value) { fill = value; }
    float ArrowLength() const { return arrowLength; }
    void SetArrowLength(float value);
    float ArrowWidth() const { return arrowWidth; }
    void SetArrowWidth(float value);
    float LineWidth() const { return lineWidth; }
    void SetLineWidth(float value);

    // The seven corners of the outline in markup space, from the tip round.
    Math::PointFArray GetOutline() const;

    void Copy(const MarkupItem& source) override;
    bool Equals(const MarkupItem& other) const override;
    bool GetParameter(const QString& name, QString& value) const override;
    bool SetParameter(const QString& name, const QString& value) override;
    void Draw(const MarkupGraphics& graphics) override;
    bool Intersects(const Math::RectangleF& range) const override;
    bool Read(const Tools::DictionaryReader& reader, const QString& key) override;
    void Write(Tools::DictionaryWriter& writer, const QString& key) const override;

private:
    bool fill = false;
    // As in MarkupArrowItem, the sizes start at 0, outside the range from MinSize to MaxSize.
    float arrowLength = 0;
    float arrowWidth = 0;
    float lineWidth = 0;
};

// Items defined by a bounding rectangle, moved and resized with the rectangle trackers.
class MarkupRectangularItem : public MarkupItem
{
public:
    // Returns a copy, so a change takes effect only through SetRectangle, which also announces it.
    Math::RectangleF Rectangle() const { return rectangle; }
    void SetRectangle(const Math::RectangleF& value);
    bool Fill() const { return fill; }
    // Needs no RectangleChanged: fill only chooses between brush and wide pen when drawing and
    // leaves the outline as it is.
    void SetFill(bool value) { fill = value; }

    void Copy(const MarkupItem& source) override;
    bool Equals(const MarkupItem& other) const override;
    bool GetParameter(const QString& name, QString& value) const override;
    bool SetParameter(const QString& name, const QString& value) override;
    void Move(const QSizeF& vector) override;
    bool Modify(const MarkupModifyInfo& info) override;
    void DrawTrackers(const MarkupGraphics& graphics) override;
    QString FindTracker(const QPoint& p, const QSize& size, bool largeRange) const override;
    bool CheckParameters() const override;
    bool Read(const Tools::DictionaryReader& reader, const QString& key) override;
    void Write(Tools::DictionaryWriter& writer, const QString& key) const override;

protected:
    // Called whenever the rectangle may have changed.
    virtual void RectangleChanged() { }
    // The kind's own size field, stored between the rectangle and "Fill".
    virtual void ReadSizeField(MarkupValues::FieldReader& fields) { }
    // Must use the same key as ReadSizeField. Both do nothing by default, which suits the ellipse
    // and the plain rectangle, as they have no size field.
    virtual void WriteSizeField(Tools::DictionaryWriter& writer, const QString& key) const { }
    // The pixel rectangle, or an empty one when it is narrower than a pixel.
    QRectF PixelRectangle(const QSize& size) const;
    // True means no hit is possible. The caller passes a range already grown by ExpandRange.
    bool MissesRectangle(const Math::RectangleF& grownRange) const;

    // Width and height may be negative, as the setter does not check them; CheckParameters rejects
    // such a rectangle. A method that writes this field must call RectangleChanged afterwards.
    Math::RectangleF rectangle;
    bool fill = false;
};

class MarkupEllipseItem : public MarkupRectangularItem
{
public:
    QString ItemName() const override { return QStringLiteral("Ellipse"); }
    std::shared_ptr<MarkupItem> Clone() const override { return CloneAs<MarkupEllipseItem>(); }
    void Draw(const MarkupGraphics& graphics) override;
    bool Intersects(const Math::RectangleF& range) const override;
};

class MarkupRectangleItem : public MarkupRectangularItem
{
public:
    QString ItemName() const override { return QStringLiteral("Rectangle"); }
    std::shared_ptr<MarkupItem> Clone() const override { return CloneAs<MarkupRectangleItem>(); }
    void Draw(const MarkupGraphics& graphics) override;
    bool Intersects(const Math::RectangleF& range) const override;
};

// Adds only a radius. Draw and Intersects work out the corners afresh on each call, so nothing is
// cached and RectangleChanged needs no override.
class MarkupRoundedRectangleItem : public MarkupRectangularItem
{
public:
    static constexpr float MinRadius = 0.01f;
    static constexpr float MaxRadius = 1000.0f;

    QString ItemName() const override { return QStringLiteral("RoundedRectangle"); }
    std::shared_ptr<MarkupItem> Clone() const override { return CloneAs<MarkupRoundedRectangleItem>(); }

    float Radius() const { return radius; }
    void SetRadius(float value);

    void Copy(const MarkupItem& source) override;
    bool Equals(const MarkupItem& other) const override;
    bool GetParameter(const QString& name, QString& value) const override;
    bool SetParameter(const QString& name, const QString& value) override;
    void Draw(const MarkupGraphics& graphics) override;
    bool Intersects(const Math::RectangleF& range) const override;

protected:
    void ReadSizeField(MarkupValues::FieldReader& fields) override;
    void WriteSizeField(Tools::DictionaryWriter& writer, const QString& key) const override;

private:
    // A new item has square corners, since 0 lies below MinRadius and stays until a radius is set,
    // read or copied.
    float radius = 0;
};

// Adds a scallop size and an outline cached from it and the rectangle. Draw and Intersects both
// take the outline from Points, so what is hit matches what is drawn.
class MarkupCloudItem : public MarkupRectangularItem
{
public:
    // Must stay above 0, because GetBeziersPoints builds no arcs for a scale of 0 or less.
    static constexpr float MinSize = 0.01f;
    static constexpr float MaxSize = 1000.0f;
    // Finer scallops than this many arcs round the outline are coarsened, so a huge or
    // needle-fine cloud stays drawable.
    static constexpr int MaxArcs = 100000;

    QString ItemName() const override { return QStringLiteral("Cloud"); }
    std::shared_ptr<MarkupItem> Clone() const override { return CloneAs<MarkupCloudItem>(); }

    float Size() const { return size; }
    void SetSize(float value);
    // The cached outline in markup space, built when missing.
    const Math::PointFArray& Points() const;

    // The scalloped outline of a rectangle with scallop scale s (same units as the rectangle):
    // the top-left corner followed by two control points and an end point per Bezier arc,
    // walking clockwise on screen from the top-left corner.
    static Math::PointFArray GetBeziersPoints(const Math::RectangleF& rect, float s);

    void Copy(const MarkupItem& source) override;
    bool Equals(const MarkupItem& other) const override;
    bool GetParameter(const QString& name, QString& value) const override;
    bool SetParameter(const QString& name, const QString& value) override;
    void Draw(const MarkupGraphics& graphics) override;
    bool Intersects(const Math::RectangleF& range) const override;

protected:
    // The base calls this from SetRectangle, Copy, Move, Modify and Read. It only drops the
    // outline, so several changes in a row cost one rebuild at the next Points call.
    void RectangleChanged() override { points.clear(); }
    void ReadSizeField(MarkupValues::FieldReader& fields) override;
    void WriteSizeField(Tools::DictionaryWriter& writer, const QString& key) const override;

private:
    float size = MinSize;
    // GetBeziersPoints returns at least the starting corner, so an empty array cannot be mistaken
    // for a finished outline.
    mutable Math::PointFArray points; // empty: not built
};

// Draws a cloud outline given in pixels (see MarkupCloudItem::GetBeziersPoints): filled as one
// closed path with the brush, or arc by arc with the pen.
void DrawCloudOutline(
    QPainter& painter, const Math::PointFArray& pixelPoints, const QPen* pen, const QBrush* brush);

} // namespace Tarnic::Shading
