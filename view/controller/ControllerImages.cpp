/*
 * Supplies the controller pad's pictures by name: a table maps names to drawing functions, and a
 * name the table lacks is asked of the host's image store. A request goes from the cache to the
 * table to the host, and the picture found is kept in the cache under its normalised name. The
 * drawing functions share one helper, which prepares a transparent square and an antialiased
 * painter, and a few colours, so the drawn set looks uniform.
 */
#include "view/controller/ControllerImages.h"

#include "host/Images.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <map>

namespace Tarnic::Shading {

namespace {

const QColor Ink(0x37, 0x47, 0x4F);
const QColor Accent(0x1E, 0x88, 0xE5);
const QColor Light(0xEC, 0xEF, 0xF1);

// Hands the callback a painter that works in the pixels of a size x size image. QImage leaves new
// pixels uninitialised, so the transparent fill has to come before the drawing.
QImage Draw(int size, const std::function<void(QPainter&)>& draw)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return image;
}

QImage Stick()
{
    return Draw(160, [](QPainter& p) {
        // The focal point (75, 74) lies up and to the left of the centre, which puts the light
        // spot there and makes the knob look round.
        QRadialGradient knob(QPointF(80, 80), 16, QPointF(75, 74));
        knob.setColorAt(0, QColor(0xB0, 0xBE, 0xC5));
        knob.setColorAt(1, QColor(0x45, 0x5A, 0x64));
        p.setPen(QPen(Ink, 1));
        p.setBrush(knob);
        p.drawEllipse(QPointF(80, 80), 14, 14);
    });
}

// A curved side-step arrow in the bottom corner (left or right) of the pad.
QImage SideStep(bool left)
{
    return Draw(160, [left](QPainter& p) {
        if (left) {
            // Mirrors x about the middle, so one set of coordinates serves both arrows: the tip at
            // x 74 lands at 160 - 74 = 86.
            p.translate(160, 0);
            p.scale(-1, 1);
        }
        const QRectF corner(55, 55, 25, 25);
        p.setPen(QPen(Ink, 1));
        p.setBrush(Light);
        p.drawRoundedRect(corner.adjusted(1, 1, -1, -1), 5, 5);
        p.setBrush(Ink);
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({{62, 61}, {74, 67.5}, {62, 74}}));
    });
}

QPen IconPen()
{
    return QPen(Ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// An eye looking up or down: a chevron over a horizon line.
QImage Elevation(int way)
{
    return Draw(24, [way](QPainter& p) {
        p.setPen(IconPen());
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
        if (way == 0) { // reset: level arrows on both sides
            p.drawPolyline(QPolygonF({{7, 8}, {3, 12}, {7, 16}}));
            p.drawPolyline(QPolygonF({{17, 8}, {21, 12}, {17, 16}}));
            return;
        }
        // y grows downward, so the upward chevron has the smaller tip value. The two forms mirror
        // each other about the line at 12: 4 against 20 and 9 against 15.
        const double tip = way > 0 ? 4 : 20;
        const double base = way > 0 ? 9 : 15;
        p.setPen(QPen(Accent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({{7, base}, {12, tip}, {17, base}}));
    });
}

// A person-high bar with an arrow up or down.
QImage Height(bool up)
{
    return Draw(24, [up](QPainter& p) {
        p.setPen(IconPen());
        p.drawLine(QPointF(4, 21), QPointF(20, 21));
        p.setPen(QPen(Accent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(12, 4), QPointF(12, 17));
        if (up)
            p.drawPolyline(QPolygonF({{8, 8}, {12, 4}, {16, 8}}));
        else
            p.drawPolyline(QPolygonF({{8, 13}, {12, 17}, {16, 13}}));
    });
}

// A flight toward a target: a dashed arc ending in a ring.
QImage Sweep()
{
    return Draw(24, [](QPainter& p) {
        QPen dashed = IconPen();
        dashed.setStyle(Qt::DashLine);
        p.setPen(dashed);
        QPainterPath path(QPointF(3, 20));
        path.quadTo(QPointF(6, 6), QPointF(16, 8));
        p.drawPath(path);
        p.setPen(QPen(Accent, 2));
        p.drawEllipse(QPointF(18, 8), 3.5, 3.5);
    });
}

QString Normalised(const QString& name)
{
    QString key = name.toLower();
    key.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return key;
}

const std::map<QString, std::function<QImage()>>& Catalogue()
{
    // Built once, on the first call. It holds functions, not images, so a picture costs nothing
    // until it is asked for.
    static const std::map<QString, std::function<QImage()>> entries = {
        {QStringLiteral("CG\\btn-Analog-n"), Stick},
        {QStringLiteral("CG\\btn-MoveL-n"), [] { return SideStep(true); }},
        {QStringLiteral("CG\\btn-MoveR-n"), [] { return SideStep(false); }},
        {QStringLiteral("CG\\btn-ElevationUp"), [] { return Elevation(1); }},
        {QStringLiteral("CG\\btn-ElevationDown"), [] { return Elevation(-1); }},
        {QStringLiteral("CG\\btn-ElevationReset"), [] { return Elevation(0); }},
        {QStringLiteral("CG\\btn-HeightUp"), [] { return Height(true); }},
        {QStringLiteral("CG\\btn-HeightDown"), [] { return Height(false); }},
        {QStringLiteral("CG\\btn-Sweep"), Sweep},
    };
    return entries;
}

} // namespace

QImage ControllerImages::Get(const QString& name)
{
    static QHash<QString, QImage> drawn;
    const QString key = Normalised(name);
    const auto found = drawn.constFind(key);
    if (found != drawn.constEnd())
        return *found;
    QImage image;
    for (const auto& [entry, make] : Catalogue()) {
        // The table keeps its names in mixed case, so both sides have to be normalised and the
        // map's own lookup cannot be used.
        if (Normalised(entry) == key) {
            image = make();
            break;
        }
    }
    if (image.isNull())
        image = Tools::Images::GetOther(name);
    // A picture that neither source could supply is not cached, so a later call asks the host
    // again.
    if (!image.isNull())
        drawn.insert(key, image);
    return image;
}

QStringList ControllerImages::Names()
{
    QStringList names;
    // The map is sorted, so the names come in string order, not in the order of the table above.
    // Pictures from the host are not listed.
    for (const auto& entry : Catalogue())
        names << entry.first;
    return names;
}

} // namespace Tarnic::Shading
