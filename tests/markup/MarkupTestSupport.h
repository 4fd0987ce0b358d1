#pragma once

#include "host/Dictionary.h"
#include "markup/MarkupItem.h"

#include <QBuffer>

#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>

namespace Tarnic::Shading::Testing {

constexpr std::uint32_t White = 0xFFFFFFFF;
constexpr std::uint32_t Red = 0xFFFF0000;
constexpr std::uint32_t Blue = 0xFF0000FF;
constexpr std::uint32_t Green = 0xFF00FF00;

// A white off-screen surface that markup draws into, 200 x 200 pixels unless told: one
// markup unit is then 100 pixels and the markup origin lies at pixel (100, 100).
struct Canvas
{
    explicit Canvas(QSize size = QSize(200, 200))
        : Image(size, QImage::Format_ARGB32)
    {
        Image.fill(White);
    }

    // Paints with a fresh painter, as the view does once per frame.
    void Paint(const std::function<void(MarkupGraphics&)>& draw, std::uint32_t fixColor = 0)
    {
        QPainter painter(&Image);
        MarkupGraphics graphics;
        graphics.Graphics = &painter;
        graphics.Size = Image.size();
        graphics.FixColor = fixColor;
        draw(graphics);
    }

    std::uint32_t At(int x, int y) const { return Image.pixel(x, y); }
    // Rows of column x, top to bottom, whose pixel is not white.
    std::vector<int> InkRows(int x) const
    {
        std::vector<int> rows;
        for (int y = 0; y < Image.height(); ++y) {
            if (At(x, y) != White)
                rows.push_back(y);
        }
        return rows;
    }
    int CountInk(std::uint32_t color) const
    {
        int n = 0;
        for (int y = 0; y < Image.height(); ++y) {
            for (int x = 0; x < Image.width(); ++x)
                n += At(x, y) == color;
        }
        return n;
    }
    int CountNotWhite() const
    {
        int n = 0;
        for (int y = 0; y < Image.height(); ++y) {
            for (int x = 0; x < Image.width(); ++x)
                n += At(x, y) != White;
        }
        return n;
    }

    QImage Image;
};

// One dictionary record written by `write` and loaded back for reading.
class StoredRecord
{
public:
    explicit StoredRecord(const std::function<void(Tools::DictionaryWriter&)>& write)
    {
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        Tools::DictionaryWriter writer(&out);
        write(writer);
        writer.WriteValues();
        out.close();
        in.setData(bytes);
        in.open(QIODevice::ReadOnly);
        reader = std::make_unique<Tools::DictionaryReader>(&in);
        loaded = reader->ReadValues();
    }
    bool Loaded() const { return loaded; }
    const Tools::DictionaryReader& Reader() const { return *reader; }

private:
    QByteArray bytes;
    QBuffer in;
    std::unique_ptr<Tools::DictionaryReader> reader;
    bool loaded = false;
};

// Markup coordinates of a pixel on the default canvas.
inline Math::PointF M(int px, int py)
{
    return MarkupItem::PointToMarkup(QPoint(px, py), QSize(200, 200));
}

} // namespace Tarnic::Shading::Testing
