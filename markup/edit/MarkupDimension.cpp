/*
 * Projects a 3D measurement through the caller's toScreen function and builds the flat markup
 * items that depict it. Build first rejects a measurement whose middle is out of view, then works
 * in float pixels: it finds the elbow of the extension lines, shortens arrow and lines with
 * CutMarkupMeasure where the measurement flags a hidden end, and converts to markup coordinates
 * last. The item list is cleared at the start and filled after the checks, so it stays empty
 * unless the result is Added.
 */
#include "markup/edit/MarkupDimension.h"

#include "markup/MarkupShapeItems.h"
#include "markup/MarkupTextItem.h"
#include "measure/MeasureItem.h"

#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace Tarnic::Shading::MarkupDimension {

using Math::PointF;
namespace Calc = Math::Calc;

namespace {

// Twice the signed area of the triangle. (0,0), (1,0), (0,1) gives +1, which runs clockwise on a
// screen whose y grows downwards; swapping two corners gives -1 and collinear corners give 0.
double crossZ(const PointF& a, const PointF& b, const PointF& c)
{
    return double(b.X - a.X) * double(c.Y - a.Y) - double(b.Y - a.Y) * double(c.X - a.X);
}

PointF lerp(const PointF& from, const PointF& to, double t)
{
    return PointF(float(from.X + (to.X - from.X) * t), float(from.Y + (to.Y - from.Y) * t), 0);
}

bool same(const PointF& a, const PointF& b)
{
    return a.X == b.X && a.Y == b.Y;
}

PointF flat(const PointF& p)
{
    return PointF(p.X, p.Y, 0);
}

} // namespace

bool FacesQualify(const Math::PointFArray& faces)
{
    return faces.size() >= 3 && crossZ(faces[0], faces[1], faces[2]) > 0;
}

double CutMarkupMeasure(const PointF& p, const PointF& q, const Math::PointFArray& faces)
{
    // Without a full triangle nothing is cut, so the whole segment counts as visible; this comes
    // before the zero-length test below.
    if (faces.size() < 3)
        return 1;
    const double length = std::hypot(double(q.X - p.X), double(q.Y - p.Y));
    if (Calc::IsNearZero(length))
        return 0;
    if (!(crossZ(faces[0], faces[1], faces[2]) > 0))
        return 1;
    // Each triangle is moved and turned so that p is the origin and q lies on the positive x axis.
    // A crossing with the segment's line is then a corner or edge at y = 0, and its x is the
    // distance from p.
    const double alpha = double(PointF(q.X - p.X, q.Y - p.Y, 0).AngleXY());
    double m = length;
    const size_t count = faces.size();
    // Points left over after the last full triangle are ignored: 7 points make two triangles.
    for (size_t i = 0; 3 * i + 2 < count; ++i) {
        PointF corner[3];
        for (size_t j = 0; j < 3; ++j)
            corner[j] = PointF(faces[3 * i + j].X - p.X, faces[3 * i + j].Y - p.Y, 0).RotateZ(-alpha);
        for (size_t j = 0; j < 3; ++j) {
            const PointF& u = corner[j];
            const PointF& w = corner[(j + 1) % 3];
            // A corner on the line counts by its own x. Otherwise the ends must have strictly
            // opposite signs, so the divisor cannot be zero: u = (2,-2), w = (6,2) gives 2 - 4 *
            // -2 / 4 = 4, and with length 10 the result is 0.4 if nothing is nearer.
            if (Calc::IsNearZero(u.Y))
                m = std::min(m, double(u.X));
            else if ((u.Y > 0 && w.Y < 0) || (u.Y < 0 && w.Y > 0))
                m = std::min(m, double(u.X) - double(w.X - u.X) * double(u.Y) / double(w.Y - u.Y));
            if (m <= 0)
                return 0;
        }
    }
    return m / length;
}

Result Build(const MeasureItem& measure, const ToScreen& toScreen, const QSize& size,
    const MarkupStyle& style, MarkupItemList& items)
{
    items.clear();
    // The middle is taken in model space and then projected, since under perspective it differs
    // from the middle of the projected ends.
    const PointF middle = toScreen((measure.S + measure.E) * 0.5f);
    const QPoint middlePixel(int(std::lround(middle.X)), int(std::lround(middle.Y)));
    // A middle behind the eye projects to a meaningless pixel: it counts as outside too.
    if (!QRect(QPoint(0, 0), size).contains(middlePixel) || !(middle.Z > 0 && middle.Z < 1))
        return Result::Outside;

    // The elbow the 3D dimension draws between the end and its leader.
    PointF elbow = measure.Leader;
    // With different heights the last leg is vertical. Otherwise the first leg follows the longer
    // axis: from (0,0,0) to a leader at (5,2,0) the elbow is (5,0,0).
    if (!(measure.E == measure.Leader)) {
        if (!Calc::IsNearValue(measure.E.Z, measure.Leader.Z))
            elbow.Z = measure.E.Z;
        else if (std::abs(measure.Leader.X - measure.E.X) > std::abs(measure.Leader.Y - measure.E.Y))
            elbow.Y = measure.E.Y;
        else
            elbow.X = measure.E.X;
    }
    const PointF s = flat(toScreen(measure.S)), e = flat(toScreen(measure.E));
    const PointF l = flat(toScreen(measure.Leader)), k = flat(toScreen(elbow));
    PointF a = s, b = e, c1 = k, c2 = l;

    if (measure.HiddenS) {
        const Math::PointFArray faces = [&] {
            Math::PointFArray f;
            for (const PointF& p : measure.SFaces)
                f.push_back(flat(toScreen(p)));
            return f;
        }();
        if (FacesQualify(faces)) {
            // Measured from the far end e, so the part kept is the one before the face.
            const double t = CutMarkupMeasure(e, s, faces);
            if (t > 0 && t < 1)
                a = lerp(e, s, t);
        }
    }
    // The cut works back from the leader: first the line k to l, then e to k if that one vanished,
    // and the arrow itself if both did.
    if (measure.HiddenE) {
        Math::PointFArray faces;
        for (const PointF& p : measure.EFaces)
            faces.push_back(flat(toScreen(p)));
        if (FacesQualify(faces)) {
            if (!same(k, l)) {
                const double t = CutMarkupMeasure(k, l, faces);
                if (t <= 0)
                    c2 = k;
                else if (t < 1)
                    c2 = lerp(k, l, t);
            }
            if (same(c2, k)) {
                if (!same(e, k)) {
                    const double t = CutMarkupMeasure(e, k, faces);
                    if (t <= 0)
                        c1 = e;
                    else if (t < 1)
                        c1 = lerp(e, k, t);
                }
                if (same(c1, e)) {
                    const double t = CutMarkupMeasure(s, e, faces);
                    if (t > 0 && t < 1)
                        b = lerp(s, e, t);
                }
            }
        }
    }

    // Fractions are dropped here, after the clipping, so the cuts themselves are computed on
    // unrounded positions.
    const auto toMarkup
        = [&size](const PointF& p) { return MarkupItem::PointToMarkup(QPoint(int(p.X), int(p.Y)), size); };
    const auto pen = [&style](MarkupItem& item) {
        item.SetColor(style.TextColor);
        item.SetBackColor(style.TextBackColor);
        item.SetPenWidth(style.TextPenWidth);
    };

    auto arrow = std::make_shared<MarkupArrowItem>();
    pen(*arrow);
    arrow->SetStartPoint(toMarkup(a));
    arrow->SetEndPoint(toMarkup(b));
    arrow->SetStartArrowIndex(style.StartArrow);
    arrow->SetEndArrowIndex(style.StartArrow);
    arrow->SetArrowLength(style.ArrowLength);
    arrow->SetArrowWidth(style.ArrowWidth);
    arrow->SetArrowDiameter(style.ArrowDiameter);

    auto text = std::make_shared<MarkupTextItem>();
    pen(*text);
    text->SetFill(style.TextFillMode);
    text->SetSize(style.FontSize);
    text->SetRatio(style.FontRatio);
    text->SetBold(style.FontBold);
    text->SetItalic(style.FontItalic);
    text->SetFontName(style.FontName);
    text->SetDecorationIndex(style.TextDecoration);
    text->SetAlignment(1);
    text->SetText(measure.Text);
    const PointF centre = MarkupItem::GetMiddlePoint(arrow->StartPoint(), arrow->EndPoint());
    text->SetStartPoint(centre);
    text->SetEndPoint(centre);
    text->SetTextPosition(4);
    if (!arrow->CheckParameters() || !text->CheckParameters())
        return Result::Degenerate;

    // A line that has collapsed to a point or fails its check is left out silently; the arrow and
    // text are required, the extension lines are not.
    const auto line = [&](const PointF& from, const PointF& to) {
        if (same(from, to))
            return;
        auto item = std::make_shared<MarkupLineItem>();
        pen(*item);
        item->SetStartPoint(toMarkup(from));
        item->SetEndPoint(toMarkup(to));
        if (item->CheckParameters())
            items.push_back(item);
    };
    line(e, c1);
    line(k, c2);
    items.push_back(arrow);
    items.push_back(text);
    return Result::Added;
}

} // namespace Tarnic::Shading::MarkupDimension
