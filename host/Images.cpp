/*
 * Paints the program's button, panel and controller pictures in code and hands them out by name.
 * Catalogue pairs each name with a function that paints one picture, and nothing is painted while
 * that list is built. Entries keeps the list for the life of the process and FindEntry indexes it
 * by normalised name. GetOther runs an entry's function on the first request and answers later
 * requests from its store. The painting functions share one palette and go through Draw, which
 * gives each picture its own canvas and painter.
 */
#include "host/Images.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace Tarnic::Tools {

namespace {

// The palette is shared, so changing one colour here changes each picture that uses it or a
// lighter or darker shade of it.
const QColor Ink(0x37, 0x47, 0x4F);
const QColor Accent(0x1E, 0x88, 0xE5);
const QColor AccentDark(0x15, 0x65, 0xC0);
const QColor Light(0xEC, 0xEF, 0xF1);
const QColor Border(0xB0, 0xBE, 0xC5);
const QColor Alarm(0xE5, 0x39, 0x35);

QImage Canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so without this fill the parts no shape covers would show
    // leftover memory.
    image.fill(Qt::transparent);
    return image;
}

// Runs draw on a fresh transparent canvas with antialiasing on.
QImage Draw(int width, int height, const std::function<void(QPainter&)>& draw)
{
    QImage image = Canvas(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The painter lives for this one picture, so draw may leave its pen, brush, clip and transform
    // changed.
    draw(painter);
    return image;
}

void DrawCentredText(
    QPainter& painter, const QRectF& box, const QString& text, int pixelSize, const QColor& color)
{
    // The size is set in pixels, not points, so the text keeps its proportion to the picture on
    // any screen resolution. Font and pen stay changed afterwards; the callers here draw their
    // text last.
    QFont font = painter.font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, text);
}

// ---- window toolbar ----

QImage Pin(bool pinned)
{
    return Draw(24, 24, [pinned](QPainter& p) {
        // Moving the origin to the centre first makes the 45 degree turn pivot there. The needle's
        // end at (0, 11) then swings to about (-7.8, 7.8), the lower left, and still fits the
        // canvas.
        p.translate(12, 12);
        if (!pinned)
            p.rotate(45);
        p.setPen(QPen(Ink, 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, 4), QPointF(0, 11));
        p.setPen(QPen(Ink, 1));
        p.setBrush(pinned ? Accent : Light);
        p.drawRoundedRect(QRectF(-5, -11, 10, 6), 1.5, 1.5);
        p.drawRect(QRectF(-3, -5, 6, 7));
        p.drawRoundedRect(QRectF(-7, 2, 14, 2.5), 1, 1);
    });
}

// A cube: mode 1 hidden (dashed outline), 2 see-through, 3 solid.
QImage Cube(int mode)
{
    return Draw(32, 24, [mode](QPainter& p) {
        // The three visible faces share corners, with depth drawn as a shift of (6, -6): front
        // corner (6, 9) has its back corner at (12, 3).
        const QPolygonF front({{6, 9}, {20, 9}, {20, 22}, {6, 22}});
        const QPolygonF top({{6, 9}, {12, 3}, {26, 3}, {20, 9}});
        const QPolygonF side({{20, 9}, {26, 3}, {26, 16}, {20, 22}});
        if (mode == 1) {
            p.setPen(QPen(Border.darker(130), 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
        } else if (mode == 2) {
            p.setPen(QPen(Accent, 0.8, Qt::DotLine)); // back edges show through
            // The hidden back corner is (6, 22) + (6, -6) = (12, 16). Its three edges are drawn
            // before the faces, so the translucent fill tints them.
            p.drawPolyline(QPolygonF({{6, 22}, {12, 16}, {26, 16}}));
            p.drawLine(QPointF(12, 16), QPointF(12, 3));
            p.setPen(QPen(AccentDark, 1));
            p.setBrush(QColor(0x1E, 0x88, 0xE5, 70));
        } else {
            p.setPen(QPen(AccentDark, 1));
        }
        const QColor shades[] = {Accent, Accent.lighter(130), Accent.darker(130)};
        const QPolygonF* faces[] = {&front, &top, &side};
        for (int i = 0; i < 3; ++i) {
            // Solid mode gives each face its own shade. The other modes keep the one brush set
            // above for all three faces.
            if (mode == 3)
                p.setBrush(shades[i]);
            p.drawPolygon(*faces[i]);
        }
    });
}

// A pipe with its outer layer (wrap, resist cover or cover) hidden, see-through or solid.
QImage LayeredPipe(const QColor& layer, bool wrapped, int mode)
{
    return Draw(48, 24, [=](QPainter& p) {
        QLinearGradient pipe(0, 8, 0, 16);
        pipe.setColorAt(0, QColor(0x90, 0xA4, 0xAE));
        pipe.setColorAt(0.5, QColor(0xCF, 0xD8, 0xDC));
        pipe.setColorAt(1, QColor(0x54, 0x6E, 0x7A));
        p.setPen(QPen(Ink, 0.8));
        p.setBrush(pipe);
        p.drawRect(QRectF(3, 8.5, 42, 7));

        const QRectF outer(10, 4, 28, 16);
        if (mode == 1) {
            p.setPen(QPen(layer.darker(150), 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(outer, 3, 3);
            // The hidden mode ends with the dashed outline, so the pipe shows through and no wrap
            // or seam lines are drawn.
            return;
        }
        QColor fill = layer;
        if (mode == 2)
            fill.setAlpha(110);
        p.setPen(QPen(layer.darker(160), 1));
        p.setBrush(fill);
        p.drawRoundedRect(outer, 3, 3);
        // The clip lies one pixel inside the layer, so the lines below may overshoot at both ends
        // without crossing its outline.
        p.setClipRect(outer.adjusted(1, 1, -1, -1));
        p.setPen(QPen(layer.darker(mode == 2 ? 140 : 125), 1));
        // Each slanted line runs 16 to the right over the layer's height of 16, so the first
        // starts at 10 - 16 = -6 to cover the left corner too. Seams use x + 16, which gives 10,
        // 17, 24, 31, 38 and on; the clip leaves those at 17, 24 and 31.
        for (double x = outer.left() - 16; x < outer.right(); x += wrapped ? 4 : 7) {
            if (wrapped)
                p.drawLine(QPointF(x, outer.bottom()), QPointF(x + 16, outer.top())); // spiral wrap
            else
                p.drawLine(QPointF(x + 16, outer.top()), QPointF(x + 16, outer.bottom())); // seams
        }
    });
}

// ---- controller pad ----

QImage PadBase()
{
    return Draw(160, 160, [](QPainter& p) {
        const QPointF centre(80, 80);
        // The third argument is the focal point. Placing it up and left of the centre moves the
        // white highlight there, so the disc looks domed and lit from the upper left.
        QRadialGradient face(centre, 78, QPointF(64, 56));
        face.setColorAt(0, Qt::white);
        face.setColorAt(1, QColor(0xCF, 0xD8, 0xDC));
        p.setPen(QPen(Border.darker(120), 1.5));
        p.setBrush(face);
        p.drawEllipse(centre, 60, 60);
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        for (int quarter = 0; quarter < 4; ++quarter) {
            p.save();
            p.translate(centre);
            // The arrow is defined once, pointing up, and turned clockwise to right, down and
            // left. Save and restore keep the turns from adding up.
            p.rotate(90 * quarter);
            p.drawPolygon(QPolygonF({{0, -52}, {-11, -36}, {11, -36}}));
            p.restore();
        }
        QRadialGradient socket(centre, 20, QPointF(74, 74));
        socket.setColorAt(0, QColor(0x78, 0x90, 0x9C));
        socket.setColorAt(1, Ink);
        p.setBrush(socket);
        p.drawEllipse(centre, 18, 18);
    });
}

QImage CompassRing()
{
    return Draw(160, 160, [](QPainter& p) {
        const QPointF centre(80, 80);
        QPainterPath ring;
        ring.addEllipse(centre, 79, 79);
        // A painter path fills by the odd-even rule by default, so the second circle cuts a hole
        // and leaves a band from radius 62 to 79. The hole clears the disc of PadBase, which has
        // the same canvas size and centre and a radius of 60.
        ring.addEllipse(centre, 62, 62);
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        p.drawPath(ring);
        p.setPen(QPen(Light, 1.2));
        for (int angle = 0; angle < 360; angle += 30) {
            // The quarter points are left free for the letters.
            if (angle % 90 == 0)
                continue;
            // Angles run clockwise from north and y grows downwards, hence sine for x and minus
            // cosine for y: 90 gives (1, 0), east, and 30 gives (0.5, -0.87), up and to the right.
            const double a = angle * M_PI / 180;
            p.drawLine(centre + QPointF(std::sin(a), -std::cos(a)) * 64,
                centre + QPointF(std::sin(a), -std::cos(a)) * 70);
        }
        const struct
        {
            const char* Letter;
            QPointF Offset;
        } marks[] = {{"N", {0, -70.5}}, {"E", {70.5, 0}}, {"S", {0, 70.5}}, {"W", {-70.5, 0}}};
        // The offset 70.5 is the middle of the band, (62 + 79) / 2, so each 16 by 16 letter box is
        // centred on it.
        for (const auto& mark : marks)
            DrawCentredText(p, QRectF(centre + mark.Offset - QPointF(8, 8), QSizeF(16, 16)), mark.Letter, 13,
                mark.Letter[0] == 'N' ? QColor(0xFF, 0x70, 0x60) : Qt::white);
    });
}

// ---- movie buttons ----

enum class ButtonState
{
    Normal,
    Hover,
    Down,
    Checked,
    CheckedHover,
    CheckedDown
};

QImage MovieButton(int glyph, ButtonState state)
{
    return Draw(50, 50, [=](QPainter& p) {
        struct Look
        {
            QColor Fill, Edge, Glyph;
        };
        // Each ButtonState needs a row here, because at() throws for a missing key.
        const std::map<ButtonState, Look> looks = {
            {ButtonState::Normal, {Light, Border, Ink}},
            {ButtonState::Hover, {QColor(0xE3, 0xF2, 0xFD), Accent, Accent}},
            {ButtonState::Down, {QColor(0xBB, 0xDE, 0xFB), AccentDark, AccentDark}},
            {ButtonState::Checked, {Accent, AccentDark, Qt::white}},
            {ButtonState::CheckedHover, {QColor(0x42, 0xA5, 0xF5), AccentDark, Qt::white}},
            {ButtonState::CheckedDown, {AccentDark, AccentDark.darker(130), Qt::white}},
        };
        const Look& look = looks.at(state);
        p.setPen(QPen(look.Edge, 1.5));
        p.setBrush(look.Fill);
        p.drawRoundedRect(QRectF(1.5, 1.5, 47, 47), 8, 8);
        // The shift comes after the frame is drawn, so only the glyph moves by a pixel and looks
        // pushed in.
        if (state == ButtonState::Down || state == ButtonState::CheckedDown)
            p.translate(1, 1);
        p.setPen(Qt::NoPen);
        p.setBrush(look.Glyph);
        if (glyph == 1) {
            p.drawPolygon(QPolygonF({{19, 14}, {19, 36}, {37, 25}}));
        } else if (glyph == 2) {
            p.drawRoundedRect(QRectF(16, 14, 6.5, 22), 1.5, 1.5);
            p.drawRoundedRect(QRectF(27.5, 14, 6.5, 22), 1.5, 1.5);
        } else {
            p.drawRoundedRect(QRectF(15, 15, 20, 20), 2, 2);
        }
    });
}

// ---- section handle ----

QImage CutHandle()
{
    return Draw(24, 24, [](QPainter& p) {
        p.setPen(QPen(QColor(0xBF, 0x36, 0x0C), 1));
        p.setBrush(QColor(0xFF, 0x98, 0x00, 170));
        p.drawPolygon(QPolygonF({{1.5, 15}, {9, 9}, {22.5, 12}, {15, 19}}));
        p.setPen(QPen(Ink, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 14), QPointF(12, 4));
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        // The arrowhead's base at y = 6 lies below the shaft's end at y = 4, so the head covers
        // the round cap.
        p.drawPolygon(QPolygonF({{12, 0.5}, {8.5, 6}, {15.5, 6}}));
    });
}

// ---- window toolbar buttons (24 × 24) ----

QPen InkPen(double width = 1.5)
{
    return QPen(Ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Gives the toolbar painters a common start, an ink pen 1.5 wide and no fill, so they set only
// what differs. Capturing draw by reference is enough because Draw calls the lambda before it
// returns.
QImage Toolbar(const std::function<void(QPainter&)>& draw)
{
    return Draw(24, 24, [&draw](QPainter& p) {
        p.setPen(InkPen());
        p.setBrush(Qt::NoBrush);
        draw(p);
    });
}

// Docked side panels: a window with its left pane filled.
void DockingIcon(QPainter& p)
{
    p.drawRoundedRect(QRectF(2.5, 4.5, 19, 15), 1.5, 1.5);
    p.fillRect(QRectF(3.5, 5.5, 6, 13), Accent);
    p.drawLine(QPointF(9.5, 5), QPointF(9.5, 19));
}

void PartsIcon(QPainter& p)
{
    // The connecting lines come first, so the filled top box covers the upper end of the trunk.
    p.drawLine(QPointF(6, 7), QPointF(6, 19));
    p.drawLine(QPointF(6, 13), QPointF(11, 13));
    p.drawLine(QPointF(6, 19), QPointF(11, 19));
    p.setBrush(Accent);
    p.drawRect(QRectF(3, 3, 6, 5));
    p.drawRect(QRectF(12, 10.5, 9, 5));
    p.drawRect(QRectF(12, 16.5, 9, 5));
}

// Scenes: two stacked view frames with a mountain.
void SceneIcon(QPainter& p)
{
    p.drawRect(QRectF(6.5, 3.5, 15, 11));
    // The white fill hides the part of the rear frame that lies behind the front one.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 8.5, 15, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(Accent);
    p.drawPolygon(QPolygonF({{4, 18.5}, {9, 12}, {12, 15.5}, {13.5, 14}, {16.5, 18.5}}));
}

void OptionIcon(QPainter& p)
{
    QPainterPath gear;
    for (int tooth = 0; tooth < 8; ++tooth) {
        const double a = tooth * M_PI / 4;
        const QPointF direction(std::cos(a), std::sin(a));
        // Each moveTo starts a separate stroke, so the eight teeth, 45 degrees apart, are not
        // joined to each other. The disc drawn afterwards covers their inner ends.
        gear.moveTo(QPointF(12, 12) + direction * 7);
        gear.lineTo(QPointF(12, 12) + direction * 10);
    }
    p.setPen(InkPen(3));
    p.drawPath(gear);
    p.setPen(InkPen(1.5));
    p.setBrush(Light);
    p.drawEllipse(QPointF(12, 12), 6.5, 6.5);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 12), 2.5, 2.5);
}

void LayerIcon(QPainter& p)
{
    const QColor fills[] = {Border, Accent.lighter(140), Accent};
    for (int i = 0; i < 3; ++i) {
        // The sheets are drawn from the bottom up at y = 16, 11 and 6. Each reaches 4.5 above and
        // below its middle, so a higher sheet overlaps the one beneath it.
        const double y = 16 - 5 * i;
        p.setBrush(fills[i]);
        p.drawPolygon(QPolygonF({{2, y}, {12, y - 4.5}, {22, y}, {12, y + 4.5}}));
    }
}

void MovieIcon(QPainter& p)
{
    p.setBrush(Ink);
    p.drawRect(QRectF(2.5, 5.5, 19, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (double x = 4; x < 21; x += 4) {
        p.drawRect(QRectF(x, 6.5, 2, 2));
        p.drawRect(QRectF(x, 15.5, 2, 2));
    }
    p.setBrush(Accent);
    p.drawPolygon(QPolygonF({{10, 9.5}, {10, 14.5}, {14.5, 12}}));
}

// Fit: a box inside four frame corners.
void FitIcon(QPainter& p)
{
    for (const QPointF& corner : {QPointF(3, 3), QPointF(21, 3), QPointF(21, 21), QPointF(3, 21)}) {
        // The signs turn both arms inwards: corner (21, 3) gets dx = -5 and dy = 5.
        const double dx = corner.x() < 12 ? 5 : -5, dy = corner.y() < 12 ? 5 : -5;
        p.drawPolyline(QPolygonF({corner + QPointF(0, dy), corner, corner + QPointF(dx, 0)}));
    }
    p.setBrush(Accent);
    p.drawRect(QRectF(8, 8, 8, 8));
}

void PrintIcon(QPainter& p)
{
    // Order gives the depth: the printer body covers the lower edge of the paper going in, and the
    // sheet coming out is drawn over the body.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 3, 10, 6));
    p.setBrush(Light);
    p.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 14, 10, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(Accent);
    p.drawEllipse(QPointF(18, 11.5), 1.2, 1.2);
}

void MeasureIcon(QPainter& p)
{
    p.save();
    p.translate(12, 12);
    p.rotate(-45);
    p.setBrush(QColor(0xFF, 0xCA, 0x28));
    p.drawRect(QRectF(-11, -4, 22, 8));
    // Ticks fall at -8, -4, 0, 4 and 8. The remainder is 0 for -8, 0 and 8, which get the long
    // tick, and nonzero for -4 and 4.
    for (int i = -8; i <= 8; i += 4)
        p.drawLine(QPointF(i, -4), QPointF(i, i % 8 == 0 ? 0.5 : -1.5));
    p.restore();
}

void CaptureIcon(QPainter& p)
{
    p.setBrush(Light);
    p.drawRoundedRect(QRectF(2.5, 7.5, 19, 13), 2, 2);
    p.drawRect(QRectF(8, 4.5, 8, 3));
    p.setBrush(Accent);
    p.drawEllipse(QPointF(12, 14), 4, 4);
}

void ControllerIcon(QPainter& p)
{
    p.setBrush(Light);
    p.drawEllipse(QPointF(12, 12), 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    for (int quarter = 0; quarter < 4; ++quarter) {
        p.save();
        p.translate(12, 12);
        p.rotate(90 * quarter);
        p.drawPolygon(QPolygonF({{0, -8.5}, {-2.5, -5}, {2.5, -5}}));
        p.restore();
    }
    p.setBrush(Accent);
    p.drawEllipse(QPointF(12, 12), 3, 3);
}

void ResetIcon(QPainter& p)
{
    QPainterPath arc;
    arc.arcMoveTo(QRectF(4, 4, 16, 16), 90);
    // Qt measures arc angles anticlockwise from three o'clock. The arc starts at the top, runs
    // through left and bottom and ends at the right, leaving the upper right quarter open for the
    // arrowhead at its start.
    arc.arcTo(QRectF(4, 4, 16, 16), 90, 270);
    p.drawPath(arc);
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawPolygon(QPolygonF({{12, 0.5}, {16.5, 4}, {12, 7.5}}));
}

void StepIcon(QPainter& p, bool next)
{
    if (!next) {
        // Together these map x to 24 - x, so the tip at 17 lands on 7 and the triangle points left
        // inside the same canvas.
        p.translate(24, 0);
        p.scale(-1, 1);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawPolygon(QPolygonF({{8, 5}, {8, 19}, {17, 12}}));
}

// ---- layer and panel icons ----

enum class EyeKind
{
    On,
    Off,
    Question
};

QImage Eye(EyeKind kind)
{
    return Draw(16, 16, [kind](QPainter& p) {
        const QColor color = kind == EyeKind::Off ? Border.darker(130) : Ink;
        QPainterPath outline(QPointF(1, 8));
        // A quadratic curve goes only halfway to its control point, so the lid peaks at y = 4.5,
        // not 1, and the lower one at 11.5. The pupil, from 5.4 to 10.6, fits between them.
        outline.quadTo(QPointF(8, 1), QPointF(15, 8));
        outline.quadTo(QPointF(8, 15), QPointF(1, 8));
        p.setPen(QPen(color, 1.2));
        p.setBrush(Qt::white);
        p.drawPath(outline);
        p.setPen(Qt::NoPen);
        p.setBrush(kind == EyeKind::Off ? color : Accent);
        p.drawEllipse(QPointF(8, 8), 2.6, 2.6);
        if (kind == EyeKind::Off) {
            p.setPen(QPen(Alarm, 1.8, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(2.5, 13.5), QPointF(13.5, 2.5));
        } else if (kind == EyeKind::Question) {
            // The badge goes over the finished eye and has no outline, since the pen is still off
            // from the pupil.
            p.setBrush(QColor(0xFB, 0x8C, 0x00));
            p.drawEllipse(QRectF(8.5, 8.5, 7.5, 7.5));
            DrawCentredText(p, QRectF(8.5, 8.5, 7.5, 7.5), QStringLiteral("?"), 7, Qt::white);
        }
    });
}

QImage OpacityBox(const QString& text)
{
    return Draw(48, 16, [text](QPainter& p) {
        const QRectF box(0.5, 0.5, 47, 15);
        // The usual chequered sign for transparency in 4 pixel cells: (4, 0) gives 1 and is grey,
        // (4, 4) gives 2 and is white.
        for (int y = 0; y < 16; y += 4)
            for (int x = 0; x < 48; x += 4)
                p.fillRect(x, y, 4, 4, ((x + y) / 4) % 2 ? QColor(0xDD, 0xDD, 0xDD) : Qt::white);
        p.setPen(QPen(Border.darker(120), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        DrawCentredText(p, box, text, 10, Ink);
    });
}

QImage Chevron(bool up)
{
    return Draw(16, 16, [up](QPainter& p) {
        p.setPen(QPen(Ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Because y grows downwards, the upward chevron has the smaller y at its tip.
        const double tip = up ? 5.5 : 10.5, base = up ? 10.5 : 5.5;
        p.drawPolyline(QPolygonF({{3.5, base}, {8, tip}, {12.5, base}}));
    });
}

// A 3 × 3 grid of anchor points with one (column, row) highlighted; -1 for none.
QImage Alignment(int column, int row)
{
    return Draw(16, 16, [=](QPainter& p) {
        p.setPen(QPen(Border, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        p.setPen(Qt::NoPen);
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                // The centres fall on 3, 8 and 13. The chosen mark is 5 pixels wide, the others 2.
                const QPointF centre(3 + 5 * c, 3 + 5 * r);
                const bool selected = c == column && r == row;
                p.setBrush(selected ? Accent : Ink);
                const double half = selected ? 2.5 : 1;
                p.drawRect(QRectF(centre - QPointF(half, half), QSizeF(2 * half, 2 * half)));
            }
        }
    });
}

// The index and the lookups both use this form, so "cg/Fit" finds the entry "CG\fit". Changing it
// for one side only would make names unfindable.
QString NormalisedName(const QString& name)
{
    QString key = name.toLower();
    key.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return key;
}

// Make paints the picture when called; storing it costs no drawing.
struct Entry
{
    QString Name;
    std::function<QImage()> Make;
};

// The order of the add calls is the order Names reports. Names must differ after normalising, or
// the later entry replaces the earlier one in the index.
std::vector<Entry> Catalogue()
{
    std::vector<Entry> entries;
    auto add = [&entries](const QString& name, std::function<QImage()> make) {
        entries.push_back({name, std::move(make)});
    };
    const QString cg = QStringLiteral("CG\\");
    add(cg + "form-pin-1", [] { return Pin(false); });
    add(cg + "form-pin-2", [] { return Pin(true); });
    // Pictures 1, 2, 3 show the modes hide, see-through and solid.
    for (int mode = 1; mode <= 3; ++mode) {
        add(cg + "Alpha" + QString::number(mode), [mode] { return Cube(mode); });
        add(cg + "AlphaInsulationWrap" + QString::number(mode),
            [mode] { return LayeredPipe(QColor(0xFD, 0xD8, 0x35), true, mode); });
        add(cg + "AlphaResistCover" + QString::number(mode),
            [mode] { return LayeredPipe(QColor(0xEF, 0x6C, 0x00), false, mode); });
        add(cg + "AlphaCover" + QString::number(mode),
            [mode] { return LayeredPipe(QColor(0xB0, 0xBE, 0xC5), false, mode); });
    }
    add(cg + "btn-n", PadBase);
    add(cg + "btn-News-n", CompassRing);
    const std::pair<const char*, ButtonState> states[] = {{"", ButtonState::Normal},
        {"-h", ButtonState::Hover}, {"-d", ButtonState::Down}, {"c", ButtonState::Checked},
        {"c-h", ButtonState::CheckedHover}, {"c-d", ButtonState::CheckedDown}};
    for (int glyph = 1; glyph <= 3; ++glyph) {
        // Number and suffix together form the name: glyph 2 in the checked and hovered state is
        // "CG\btn-movie-2c-h".
        for (const auto& [suffix, state] : states) {
            if (glyph == 3 && suffix[0] == 'c')
                continue; // stop has no pressed-in state
            // Both values are copied into the closure because it runs long after this loop has
            // ended.
            add(cg + "btn-movie-" + QString::number(glyph) + suffix,
                [glyph, state = state] { return MovieButton(glyph, state); });
        }
    }
    add(cg + "cut", CutHandle);
    const std::pair<const char*, void (*)(QPainter&)> toolbar[] = {{"docking", DockingIcon},
        {"parts", PartsIcon}, {"scene", SceneIcon}, {"option", OptionIcon}, {"layer", LayerIcon},
        {"movie", MovieIcon}, {"fit", FitIcon}, {"print", PrintIcon}, {"measure", MeasureIcon},
        {"capture", CaptureIcon}, {"controller", ControllerIcon}, {"reset", ResetIcon}};
    // The function pointer is copied, as the closure outlives this local table.
    for (const auto& [name, draw] : toolbar)
        add(cg + name, [draw = draw] { return Toolbar(draw); });
    add(cg + "previous", [] { return Toolbar([](QPainter& p) { StepIcon(p, false); }); });
    add(cg + "next", [] { return Toolbar([](QPainter& p) { StepIcon(p, true); }); });
    add(QStringLiteral("DisplayOn"), [] { return Eye(EyeKind::On); });
    add(QStringLiteral("DisplayOff"), [] { return Eye(EyeKind::Off); });
    add(QStringLiteral("DisplayOn_Question"), [] { return Eye(EyeKind::Question); });
    add(QStringLiteral("Opacity0"), [] { return OpacityBox(QStringLiteral("0%")); });
    add(QStringLiteral("Opacity_Question"), [] { return OpacityBox(QStringLiteral("?")); });
    add(QStringLiteral("CollapsePanel"), [] { return Chevron(true); });
    add(QStringLiteral("ExpandPanel"), [] { return Chevron(false); });
    // Text position codes 0 … 8, bottom row first.
    const char* alignments[]
        = {"LeftBottom", "Bottom", "RightBottom", "Left", "Center", "Right", "LeftTop", "Top", "RightTop"};
    // Codes count from the bottom left while rows count from the top, hence 2 - code / 3: code 0
    // is column 0, row 2 (LeftBottom), and code 7 is column 1, row 0 (Top).
    for (int code = 0; code < 9; ++code)
        add(QStringLiteral("SteelAlignV") + alignments[code],
            [code] { return Alignment(code % 3, 2 - code / 3); });
    add(QStringLiteral("SteelAlignVNone"), [] { return Alignment(-1, -1); });
    return entries;
}

const std::vector<Entry>& Entries()
{
    // Built on the first call and not changed afterwards. FindEntry and GetOther keep pointers to
    // the elements, which growing the vector could leave dangling.
    static const std::vector<Entry> entries = Catalogue();
    return entries;
}

// Returns null for a name that is not in the catalogue.
const Entry* FindEntry(const QString& name)
{
    static const QHash<QString, const Entry*> index = [] {
        QHash<QString, const Entry*> byName;
        for (const Entry& entry : Entries())
            byName.insert(NormalisedName(entry.Name), &entry);
        return byName;
    }();
    return index.value(NormalisedName(name), nullptr);
}

} // namespace

QImage Images::GetOther(const QString& name)
{
    // Keyed by entry rather than by the requested text, so different spellings of a name share one
    // picture. The map is filled without a lock, so calls must not overlap on several threads.
    static QHash<const Entry*, QImage> drawn;
    const Entry* entry = FindEntry(name);
    if (!entry)
        return {};
    auto it = drawn.find(entry);
    if (it == drawn.end())
        it = drawn.insert(entry, entry->Make());
    // QImage shares its pixels until written to, so the copy is cheap and a caller painting on it
    // does not alter the stored picture.
    return *it;
}

// Looks the name up without painting the picture.
bool Images::Contains(const QString& name)
{
    return FindEntry(name) != nullptr;
}

// Gives the names in catalogue order and spelling, not in the normalised form.
QStringList Images::Names()
{
    QStringList names;
    for (const Entry& entry : Entries())
        names.append(entry.Name);
    return names;
}

} // namespace Tarnic::Tools
