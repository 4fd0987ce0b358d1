#pragma once

#include "host/Math.h"

#include <QPen>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <memory>

class QPainter;

namespace Tarnic::Tools {
class DictionaryReader;
class DictionaryWriter;
} // namespace Tarnic::Tools

namespace Tarnic::Shading {

// The surface one markup layer is painted on; Size is the frame of markup space.
struct MarkupGraphics
{
    QPainter* Graphics = nullptr;
    QSize Size;
    bool IsCaptureBitmap = false; // plain items: no selection effects, no trackers
    bool ShowTrackers = false; // trackers of the single selected item
    std::uint32_t FixColor = 0; // non-zero: every pen and brush uses this colour
};

// One step of a tracker drag (or a text command).
struct MarkupModifyInfo
{
    QString Command;
    QString Parameter;
    Math::PointF Point; // cursor in markup space
    QSize Size; // pixel size of the view
    bool Hold = false; // Shift: axis lock or kept aspect
    bool Free = false; // Ctrl: place the dragged point freely
};

// Base of every markup. Geometry lives in markup space: origin at the view centre, Y down,
// one unit = half the view height. Pen widths and other sizes are paper millimetres, the
// full view height standing for 2 * MarkupBaseValue.
class MarkupItem
{
public:
    enum class ArrowType
    {
        None = 0,
        Arrow = 1,
        Circle = 2,
        HalfArrow = 3,
        HalfTriangle = 4
    };

    static constexpr float MarkupBaseValue = 127.55f;
    static constexpr float MinPenWidth = 0.01f;
    static constexpr float MaxPenWidth = 100.0f;
    // Coordinates read from files beyond this many markup units are refused: nothing that far
    // can be seen, and pixel conversions of larger values lose all precision.
    static constexpr float MaxCoordinate = 10000.0f;

    MarkupItem() = default;
    virtual ~MarkupItem() = default;
    MarkupItem(const MarkupItem&) = delete;
    MarkupItem& operator=(const MarkupItem&) = delete;

    virtual QString ItemName() const = 0;
    virtual std::shared_ptr<MarkupItem> Clone() const = 0;
    virtual void Copy(const MarkupItem& source);
    virtual bool Equals(const MarkupItem& other) const;
    virtual bool GetParameter(const QString& name, QString& value) const;
    virtual bool SetParameter(const QString& name, const QString& value);
    virtual void Move(const QSizeF& vector) = 0;
    virtual bool Modify(const MarkupModifyInfo& info) = 0;
    virtual void Draw(const MarkupGraphics& graphics) = 0;
    virtual void DrawTrackers(const MarkupGraphics& graphics) = 0;
    virtual QString FindTracker(const QPoint& p, const QSize& size, bool largeRange) const = 0;
    virtual bool CheckParameters() const = 0;
    virtual bool Intersects(const Math::RectangleF& range) const = 0;
    // False when a value read is not finite or out of all sense; the caller then drops the item.
    virtual bool Read(const Tools::DictionaryReader& reader, const QString& key);
    virtual void Write(Tools::DictionaryWriter& writer, const QString& key) const;

    bool Selected() const { return selected; }
    void SetSelected(bool value) { selected = value; }
    bool Selecting() const { return selecting; }
    void SetSelecting(bool value) { selecting = value; }
    // The unedited item while this one is an edit copy; null otherwise.
    const std::shared_ptr<MarkupItem>& Backup() const { return backup; }
    void SetBackup(std::shared_ptr<MarkupItem> value) { backup = std::move(value); }

    std::uint32_t Color() const { return color; }
    void SetColor(std::uint32_t value) { color = value; }
    std::uint32_t BackColor() const { return backColor; }
    void SetBackColor(std::uint32_t value) { backColor = value; }
    float PenWidth() const { return penWidth; }
    void SetPenWidth(float value);

    // Markup space and pixels.
    static Math::PointF PointToMarkup(const QPoint& point, const QSize& size);
    static QPoint PointFromMarkup(const Math::PointF& point, const QSize& size);
    static float ValueToMarkup(float value, const QSize& size);
    static float ValueToMarkup(int value, const QSize& size);
    static int ValueFromMarkup(float value, const QSize& size);
    static Math::RectangleF RectangleToMarkup(const QRect& rectangle, const QSize& size);
    static QRect RectangleFromMarkup(const Math::RectangleF& rectangle, const QSize& size);
    // Paper units to pixels.
    static int ValueFromPaper(float value, const QSize& size);
    // An integer index of the editing panels to an arrow head: 1..4 name a head, others none.
    static ArrowType ArrowFromIndex(int index);

    static Math::PointF GetMiddlePoint(const Math::PointF& s, const Math::PointF& e);
    static Math::PointF GetCenterPoint(const Math::RectangleF& rect);
    static Math::PointF GetLeftPoint(const Math::RectangleF& rect);
    static Math::PointF GetRightPoint(const Math::RectangleF& rect);
    static Math::PointF GetTopPoint(const Math::RectangleF& rect);
    static Math::PointF GetBottomPoint(const Math::RectangleF& rect);
    static Math::PointF GetLeftTopPoint(const Math::RectangleF& rect);
    static Math::PointF GetLeftBottomPoint(const Math::RectangleF& rect);
    static Math::PointF GetRightTopPoint(const Math::RectangleF& rect);
    static Math::PointF GetRightBottomPoint(const Math::RectangleF& rect);

    static QRect GetTrackerRectangle(const QPoint& p, bool large);
    static Math::PointF ProjectPoint(const Math::PointF& s, const Math::PointF& e, const Math::PointF& p);
    static Math::PointF MaxRevisePoint(const Math::PointF& s, const Math::PointF& e, const Math::PointF& p);
    static void NormalizeRectangle(Math::RectangleF& rect);
    // Shift's axis lock: the smaller component of a translation becomes 0 (a tie keeps X).
    static Math::PointF LockAxis(Math::PointF vector);

protected:
    QPen CreatePen(const MarkupGraphics& graphics, bool back) const;
    QBrush CreateBrush(const MarkupGraphics& graphics, bool back) const;
    QColor PassColor(const MarkupGraphics& graphics, bool back) const;
    Math::RectangleF ExpandRange(const Math::RectangleF& range) const;
    // s is the tip in pixels, e the other end of the line; sizes are paper units.
    void DrawArrow(const MarkupGraphics& graphics, const QPoint& s, const QPoint& e, ArrowType type,
        float length, float width, float diameter, bool back) const;
    static void DrawMoveTracker(const MarkupGraphics& graphics, const QPoint& p);
    static void DrawModifyTracker(const MarkupGraphics& graphics, const QPoint& p);

    static bool ModifyOfLine(const MarkupModifyInfo& info, Math::PointF& s, Math::PointF& e);
    static void DrawTrackersOfLine(
        const MarkupGraphics& graphics, const Math::PointF& s, const Math::PointF& e);
    static QString FindTrackerOfLine(
        const QPoint& p, const QSize& size, bool largeRange, const Math::PointF& s, const Math::PointF& e);
    static bool ModifyOfRectangle(const MarkupModifyInfo& info, Math::RectangleF& rect);
    static void DrawTrackersOfRectangle(const MarkupGraphics& graphics, const Math::RectangleF& rect);
    static QString FindTrackerOfRectangle(
        const QPoint& p, const QSize& size, bool largeRange, const Math::RectangleF& rect);

    // Segment tests after ExpandRange, for outlines given as points.
    bool IntersectsChain(const Math::RectangleF& range, const Math::PointFArray& points, bool closed) const;

    // Shared by every kind's Clone.
    template <class T> std::shared_ptr<MarkupItem> CloneAs() const
    {
        auto clone = std::make_shared<T>();
        clone->Copy(*this);
        return clone;
    }

private:
    bool selected = false;
    bool selecting = false;
    std::shared_ptr<MarkupItem> backup;
    std::uint32_t color = 0;
    std::uint32_t backColor = 0;
    float penWidth = 0;
};

using MarkupItemPtr = std::shared_ptr<MarkupItem>;

} // namespace Tarnic::Shading
