/*
 * Draws a fixed set of named cursors with vector strokes and hands them out by name. A catalogue
 * pairs each name with a hot spot and a drawing function. Get looks the name up, runs that
 * function on a transparent 32 by 32 image the first time, and keeps the resulting cursor for
 * later calls. The catalogue itself is built once and never changes, so the cache can use the
 * address of an entry as its key. Cursors and pixmaps need a running GUI application, so Get must
 * not be called before one exists.
 */
#include "host/Cursors.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <functional>
#include <vector>

namespace Tarnic::Tools {

namespace {

const QColor Accent(0x1E, 0x88, 0xE5);

// Black strokes on a white halo, so the cursor reads on dark and light views alike.
void Stroke(QPainter& p, const QPainterPath& path, double width = 1.5)
{
    p.setBrush(Qt::NoBrush);
    // The halo pen is 2 wider than the black one, so 1 unit of white shows on either side. It has
    // to be drawn first, or it would cover the black line.
    p.setPen(QPen(Qt::white, width + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

void Pointer(QPainter& p)
{
    // The first point is the arrow's tip. It must agree with the hot spot (1, 1) of the entries
    // that draw this pointer.
    const QPolygonF arrow({{1, 1}, {1, 18}, {5.5, 14}, {8.5, 21}, {11, 20}, {8, 13}, {13.5, 13}});
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::white);
    p.drawPolygon(arrow);
}

// A small round badge with a plus or minus at the lower right.
void Badge(QPainter& p, bool plus)
{
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(plus ? Accent : QColor(0xE5, 0x39, 0x35));
    // Covers 16 to 28 in both directions, clear of the pointer, which ends at x = 13.5.
    p.drawEllipse(QPointF(22, 22), 6, 6);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(18.5, 22), QPointF(25.5, 22));
    if (plus)
        p.drawLine(QPointF(22, 18.5), QPointF(22, 25.5));
}

// Returns an open V whose point is at the tip and faces the given angle, measured as in Rays. For
// a tip at (29, 16), angle 0 and size 4, the barbs end at (25, 20) and (25, 12).
QPainterPath ArrowHead(QPointF tip, double angleDegrees, double size = 4)
{
    const double a = angleDegrees * M_PI / 180;
    const QPointF back(std::cos(a), std::sin(a));
    const QPointF side(-back.y(), back.x());
    QPainterPath head(tip - back * size + side * size);
    head.lineTo(tip);
    head.lineTo(tip - back * size - side * size);
    return head;
}

// Arrows from the centre (16, 16) in the given directions (degrees, 0 = right, 90 = down).
void Rays(QPainter& p, std::initializer_list<double> angles, double inner, double outer)
{
    QPainterPath path;
    for (double angle : angles) {
        const double a = angle * M_PI / 180;
        const QPointF direction(std::cos(a), std::sin(a));
        // Each arm starts with its own moveTo, since the path otherwise continues from the arrow
        // head added last. With angle 90, inner 3 and outer 13, the arm runs from (16, 19) to (16,
        // 29).
        path.moveTo(QPointF(16, 16) + direction * inner);
        path.lineTo(QPointF(16, 16) + direction * outer);
        path.addPath(ArrowHead(QPointF(16, 16) + direction * outer, angle));
    }
    Stroke(p, path);
}

// Leaves the middle open so that the point aimed at stays visible: a gap of 4 ends the upper arm
// at y = 12 and starts the lower one at y = 20.
void Crosshair(QPainter& p, double gap)
{
    QPainterPath path;
    for (const auto& [from, to] :
        {std::pair{QPointF(16, 2), QPointF(16, 16 - gap)}, std::pair{QPointF(16, 16 + gap), QPointF(16, 30)},
            std::pair{QPointF(2, 16), QPointF(16 - gap, 16)},
            std::pair{QPointF(16 + gap, 16), QPointF(30, 16)}}) {
        path.moveTo(from);
        path.lineTo(to);
    }
    Stroke(p, path, 1);
}

// The hot spot is in pixels of the 32 by 32 image, and the drawing function uses the same
// coordinates. A shape moved in one must be moved in the other.
struct Entry
{
    QString Name;
    QPoint HotSpot;
    std::function<void(QPainter&)> Draw;
};

std::vector<Entry> Catalogue()
{
    const QPoint tip(1, 1), centre(16, 16);
    return {
        {QStringLiteral("ShadingNormal"), tip,
            [](QPainter& p) {
                Pointer(p);
                QPainterPath cube;
                cube.addRect(QRectF(16, 20, 8, 8));
                cube.moveTo(16, 20);
                cube.lineTo(19, 17);
                cube.lineTo(27, 17);
                cube.lineTo(27, 25);
                cube.lineTo(24, 28);
                cube.moveTo(24, 20);
                cube.lineTo(27, 17);
                Stroke(p, cube, 1);
            }},
        {QStringLiteral("SelectEntity"), tip,
            [](QPainter& p) {
                Pointer(p);
                p.setPen(QPen(Qt::black, 1, Qt::DashLine));
                p.setBrush(QColor(0x1E, 0x88, 0xE5, 90));
                p.drawRect(QRectF(16.5, 18.5, 11, 9));
            }},
        {QStringLiteral("SelectEntityAdd"), tip,
            [](QPainter& p) {
                Pointer(p);
                Badge(p, true);
            }},
        {QStringLiteral("SelectEntitySub"), tip,
            [](QPainter& p) {
                Pointer(p);
                Badge(p, false);
            }},
        // Looking around: a level arc with arrows at both ends.
        {QStringLiteral("ShadingAngle"), centre,
            [](QPainter& p) {
                QPainterPath arc(QPointF(4, 18));
                arc.quadTo(QPointF(16, 8), QPointF(28, 18));
                // The angles follow the ends of the curve: 140 degrees points down to the left and
                // 40 down to the right, close to the curve's direction there.
                arc.addPath(ArrowHead(QPointF(4, 18), 140));
                arc.addPath(ArrowHead(QPointF(28, 18), 40));
                arc.addEllipse(QPointF(16, 20), 2.5, 2.5);
                Stroke(p, arc);
            }},
        {QStringLiteral("ShadingMove"), centre,
            [](QPainter& p) {
                Rays(p, {0, 90, 180, 270}, 0, 13);
            }},
        {QStringLiteral("Move"), centre,
            [](QPainter& p) {
                // The arms start 3 from the centre, just outside the box drawn below, which
                // reaches 2.5 from it.
                Rays(p, {0, 90, 180, 270}, 3, 13);
                p.setPen(QPen(Qt::black, 1));
                p.setBrush(Qt::white);
                p.drawRect(QRectF(13.5, 13.5, 5, 5));
            }},
        // Orbiting: a ring with one arrow head.
        {QStringLiteral("ShadingRotate"), centre,
            [](QPainter& p) {
                QPainterPath ring;
                // Qt measures arc angles counter-clockwise, so 300 degrees from 120 end at 420,
                // that is 60 degrees at the upper right. With radius 11 about (16, 16) this is
                // about (21.5, 6.5), where the head sits. Its angle of 210 is clockwise, as in
                // ArrowHead, and points along the arc's last direction. Changing the arc means
                // working out both again.
                ring.arcMoveTo(QRectF(5, 5, 22, 22), 120);
                ring.arcTo(QRectF(5, 5, 22, 22), 120, 300);
                ring.addPath(ArrowHead(QPointF(21.5, 6.5), 210, 4.5));
                ring.addEllipse(QPointF(16, 16), 1.5, 1.5);
                Stroke(p, ring);
            }},
        // Flying to a point: a target.
        {QStringLiteral("ShadingSweep"), centre,
            [](QPainter& p) {
                Crosshair(p, 4);
                QPainterPath rings;
                rings.addEllipse(QPointF(16, 16), 9, 9);
                Stroke(p, rings, 1.2);
                p.setPen(Qt::NoPen);
                p.setBrush(Accent);
                p.drawEllipse(QPointF(16, 16), 2, 2);
            }},
        {QStringLiteral("ShadingMeasure"), centre,
            [](QPainter& p) {
                Crosshair(p, 2);
                QPainterPath ruler;
                ruler.addRect(QRectF(19, 23, 11, 5));
                // Puts ticks at 21.5, 24, 26.5 and 29, inside the ruler's right edge at 30.
                for (double x = 21.5; x < 30; x += 2.5) {
                    ruler.moveTo(x, 23);
                    ruler.lineTo(x, 25);
                }
                Stroke(p, ruler, 1);
            }},
        {QStringLiteral("ModifyOnAxis"), centre,
            [](QPainter& p) {
                Rays(p, {45, 225}, 0, 13);
                p.setPen(QPen(Qt::black, 1));
                p.setBrush(Accent);
                p.drawRect(QRectF(13.5, 13.5, 5, 5));
            }},
        // The dropper's tip is the hot spot.
        {QStringLiteral("Dropper"), QPoint(2, 29),
            [](QPainter& p) {
                QPainterPath tube(QPointF(2, 29));
                tube.lineTo(4, 23);
                tube.lineTo(17, 10);
                tube.lineTo(21, 14);
                tube.lineTo(8, 27);
                tube.closeSubpath();
                p.setPen(QPen(Qt::black, 1.2));
                p.setBrush(Qt::white);
                p.drawPath(tube);
                p.setBrush(Qt::black);
                p.drawEllipse(QPointF(23.5, 7.5), 5, 5);
                p.drawLine(QPointF(14.5, 8.5), QPointF(22.5, 16.5));
            }},
    };
}

const std::vector<Entry>& Entries()
{
    // Built on the first call and kept until the program ends. The vector is never modified, so
    // pointers to its elements stay valid.
    static const std::vector<Entry> entries = Catalogue();
    return entries;
}

// Returns a pointer into the shared catalogue, or null for an unknown name. The caller must not
// delete it.
const Entry* FindEntry(const QString& name)
{
    for (const Entry& entry : Entries())
        if (entry.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

} // namespace

QCursor Cursors::Get(const QString& name)
{
    // Keyed by entry and not by the text asked for, so "move" and "Move" share one cursor. Unknown
    // names return before the cache is touched and leave nothing in it.
    static QHash<const Entry*, QCursor> made;
    const Entry* entry = FindEntry(name);
    if (!entry)
        return QCursor(Qt::ArrowCursor);
    auto it = made.find(entry);
    if (it == made.end()) {
        QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so without this the area around the shape could
        // show noise.
        image.fill(Qt::transparent);
        {
            // The block ends the painter before the image is converted, so the drawing is complete
            // by then.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            entry->Draw(painter);
        }
        it = made.insert(entry, QCursor(QPixmap::fromImage(image), entry->HotSpot.x(), entry->HotSpot.y()));
    }
    return *it;
}

bool Cursors::Contains(const QString& name)
{
    return FindEntry(name) != nullptr;
}

// Gives the names in catalogue order and in their catalogue spelling.
QStringList Cursors::Names()
{
    QStringList names;
    for (const Entry& entry : Entries())
        names.append(entry.Name);
    return names;
}

} // namespace Tarnic::Tools
