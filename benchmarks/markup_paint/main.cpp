// markup_paint_benchmark [--markups N] [--paints N] [--size WxH]: the time to paint a markup layer
// (a mix of every kind, one in twenty selected) over a frame, as the view does on every paint.
#include "markup/MarkupItems.h"
#include "markup/MarkupShapeItems.h"
#include "markup/MarkupTextItem.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Tarnic::Shading;
using Tarnic::Math::PointF;
using Tarnic::Math::RectangleF;

namespace {

// Fills a markup layer with generated items and times two ways of composing a view picture:
// drawing the whole layer over a frame, and drawing the frame, a kept transparent picture of the
// layer and one preview line. An item's index alone decides its kind and selection, while its
// place comes from a generator with a constant seed, so runs with the same options paint the same
// layer. One paint goes untimed before the measured loop, and both lists of times are sorted
// before a median is read from them.
MarkupItemPtr MakeItem(int kind, QRandomGenerator& random, float aspect)
{
    const auto coordinate = [&random](float range) { return float(random.bounded(2.0 * range) - range); };
    // x is spread over the frame's aspect and y over 1: at 1920 x 1080, x stays within about 1.69
    // of zero and y within 0.95.
    const PointF s(coordinate(aspect * 0.95f), coordinate(0.95f));
    const PointF e = s + PointF(float(random.bounded(0.3) - 0.15), float(random.bounded(0.3) - 0.15));
    // The smaller coordinate gives the corner because e may lie on either side of s; the added
    // 0.01 keeps both sides above zero. From 0.2 to 0.1 in x the box starts at 0.1 and is 0.11
    // wide.
    const RectangleF box(
        std::min(s.X, e.X), std::min(s.Y, e.Y), std::abs(e.X - s.X) + 0.01f, std::abs(e.Y - s.Y) + 0.01f);
    MarkupItemPtr item;
    switch (kind % 8) {
    case 0: {
        auto line = std::make_shared<MarkupLineItem>();
        line->SetStartPoint(s);
        line->SetEndPoint(e);
        item = line;
        break;
    }
    case 1: {
        auto arrow = std::make_shared<MarkupArrowItem>();
        arrow->SetStartPoint(s);
        arrow->SetEndPoint(e);
        arrow->SetStartArrowIndex(1);
        arrow->SetArrowLength(5);
        arrow->SetArrowWidth(4);
        item = arrow;
        break;
    }
    case 2: {
        auto large = std::make_shared<MarkupLargeArrowItem>();
        large->SetStartPoint(s);
        large->SetEndPoint(e);
        large->SetArrowLength(10);
        large->SetArrowWidth(10);
        large->SetLineWidth(5);
        item = large;
        break;
    }
    case 3:
        item = std::make_shared<MarkupEllipseItem>();
        break;
    case 4:
        item = std::make_shared<MarkupRectangleItem>();
        break;
    case 5: {
        auto rounded = std::make_shared<MarkupRoundedRectangleItem>();
        rounded->SetRadius(10);
        item = rounded;
        break;
    }
    case 6: {
        auto cloud = std::make_shared<MarkupCloudItem>();
        cloud->SetSize(10);
        item = cloud;
        break;
    }
    default: {
        auto text = std::make_shared<MarkupTextItem>();
        // The index makes every label different, so no two text items lay out the same string.
        text->SetText(QStringLiteral("干渉 %1").arg(kind));
        text->SetSize(12);
        text->SetRatio(80);
        text->SetStartPoint(s);
        text->SetEndPoint(s);
        // Text items have indices 7, 15, 23, 31, 39 and so on, which give decorations 2, 0, 3, 1,
        // 4: all five values occur.
        text->SetDecorationIndex(kind % 5);
        item = text;
        break;
    }
    }
    // For an item that is not rectangular the cast gives null, and the points set in the switch
    // stand.
    if (auto* rectangular = dynamic_cast<MarkupRectangularItem*>(item.get()))
        rectangular->SetRectangle(box);
    item->SetColor(0xFFFF0000);
    item->SetBackColor(0xFFFFFFFF);
    item->SetPenWidth(1.5f);
    // Indices 0, 20, 40, 60 fall on kinds 0, 4, 0, 4, so the selected items are lines and
    // rectangles.
    item->SetSelected(kind % 20 == 0);
    return item;
}

} // namespace

int main(int argc, char** argv)
{
    // Must precede the application object, which chooses its platform plugin when constructed.
    qputenv(
        "QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    int markups = 2000, paints = 20;
    QSize size(1920, 1080);
    const QStringList args = app.arguments();
    // A flag is looked at only when a value follows it, and ++i then steps over that value.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--markups"))
            markups = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--paints"))
            paints = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--size")) {
            const QStringList wh = args[++i].split(QLatin1Char('x'));
            // value() returns an empty string for a missing part, which parses as 0 and is raised
            // to 64: "800" gives 800 x 64.
            size = QSize(std::max(64, wh.value(0).toInt()), std::max(64, wh.value(1).toInt()));
        }
    }
    QRandomGenerator random(2026);
    MarkupItems layer;
    MarkupItemList items;
    for (int i = 0; i < markups; ++i)
        items.push_back(MakeItem(i, random, float(size.width()) / float(size.height())));
    layer.Add(items);

    // The rendered frame the layer is painted over.
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(QColor(135, 170, 215));
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    // The opaque frame covers the previous picture, so the target needs no clearing between
    // paints. The painter ends with the lambda, inside the caller's timing.
    const auto paint = [&] {
        QPainter painter(&target);
        painter.drawImage(0, 0, frame);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        MarkupGraphics graphics;
        graphics.Graphics = &painter;
        graphics.Size = size;
        graphics.ShowTrackers = true;
        layer.Draw(graphics);
    };
    paint(); // text layout and cloud outlines are cached by the first paint
    std::vector<double> times;
    for (int i = 0; i < paints; ++i) {
        QElapsedTimer clock;
        clock.start();
        paint();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    // With 20 paints the median is element 10, the slower of the two middle times. At least one
    // paint is guaranteed, so the list is not empty.
    std::sort(times.begin(), times.end());
    // While a new item is drawn the view paints the layer from a kept picture (large layers).
    QImage kept(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; transparent ones let the frame show through between the
    // markups.
    kept.fill(Qt::transparent);
    {
        // The block destroys this painter before the loop below reads the picture.
        QPainter painter(&kept);
        painter.setRenderHint(QPainter::Antialiasing);
        MarkupGraphics graphics;
        graphics.Graphics = &painter;
        graphics.Size = size;
        layer.Draw(graphics);
    }
    MarkupLineItem preview;
    preview.SetColor(0xFFFF0000);
    preview.SetPenWidth(1.5f);
    preview.SetStartPoint(PointF(-0.5f, 0));
    preview.SetEndPoint(PointF(0.5f, 0.2f));
    std::vector<double> previews;
    for (int i = 0; i < paints; ++i) {
        QElapsedTimer clock;
        clock.start();
        QPainter painter(&target);
        painter.drawImage(0, 0, frame);
        painter.drawImage(0, 0, kept);
        painter.setRenderHint(QPainter::Antialiasing);
        MarkupGraphics graphics;
        graphics.Graphics = &painter;
        graphics.Size = size;
        preview.Draw(graphics);
        // Ended explicitly so that finishing the painter counts in the measured time.
        painter.end();
        previews.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(previews.begin(), previews.end());
    QTextStream out(stdout);
    out << "markup layer paint: " << markups << " markups over a " << size.width() << " x " << size.height()
        << " frame, " << paints << " paints\n";
    out << QStringLiteral("  median %1 ms, fastest %2 ms, slowest %3 ms\n")
               .arg(times[times.size() / 2], 0, 'f', 1)
               .arg(times.front(), 0, 'f', 1)
               .arg(times.back(), 0, 'f', 1);
    out << QStringLiteral("  repaint while drawing a new item over the kept layer picture: median %1 ms\n")
               .arg(previews[previews.size() / 2], 0, 'f', 1);
    return 0;
}
