/*
 * Works out a building's grid lines and hands them to the shaded view. GridLines prefers lines
 * found on grid layers, then lines through clustered column centres, then the outline of the plan,
 * and labels whichever it got. Supply swaps these lines for the ones the view held before and
 * gives it a lookup from floor name to level, which reads the drawing's content later on.
 */
#include "DrawingBaseLines.h"

#include "DrawingCutPlanes.h"
#include "DrawingDocument.h"
#include "view/ShadingDocument.h"

#include <algorithm>
#include <cmath>

namespace Tarnic::Drawing::DrawingBaseLines {

namespace {

// Column centres closer than this share one grid line.
constexpr double SameLine = 300;

// The first test is on the ending, so a prefix before "GridLine" does no harm; the two IFC names
// must match whole. Case is ignored.
bool isGridLayer(const QString& name)
{
    return name.endsWith(QLatin1String("GridLine"), Qt::CaseInsensitive)
        || name.compare(QLatin1String("IfcGrid"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("IfcGridAxis"), Qt::CaseInsensitive) == 0;
}

bool isColumnLayer(const QString& name)
{
    return name.endsWith(QLatin1String("Column"), Qt::CaseInsensitive);
}

// Flattens both ends to height 0, so lines drawn at different heights end up in one plane; the
// circles sit exactly on the line's ends.
Shading::ArchiBaseLineItem line(const Math::PointF& s, const Math::PointF& e)
{
    Shading::ArchiBaseLineItem item;
    item.S = item.CircleS = Math::PointF(s.X, s.Y, 0);
    item.E = item.CircleE = Math::PointF(e.X, e.Y, 0);
    return item;
}

// Sorted values with neighbours closer than SameLine merged into their mean.
std::vector<double> cluster(std::vector<double> values)
{
    // Sorting first makes it enough to compare each value with the one before it.
    std::sort(values.begin(), values.end());
    std::vector<double> result;
    double sum = 0;
    int count = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        if (count > 0 && values[i] - values[i - 1] > SameLine) {
            result.push_back(sum / count);
            sum = 0;
            count = 0;
        }
        sum += values[i];
        ++count;
    }
    // Closes the last group, which no gap has ended; empty input gives an empty result.
    if (count > 0)
        result.push_back(sum / count);
    return result;
}

void label(std::vector<Shading::ArchiBaseLineItem>& items)
{
    // Lines running along Y (constant X) first, by X; then those along X, by Y.
    auto alongY = [](const Shading::ArchiBaseLineItem& i) {
        // An exact diagonal counts as running along Y.
        return std::abs(i.E.Y - i.S.Y) >= std::abs(i.E.X - i.S.X);
    };
    // Takes the middle of the line, so a slanted line is placed by its centre and not by one end.
    auto key = [&](const Shading::ArchiBaseLineItem& i) {
        return alongY(i) ? (i.S.X + i.E.X) / 2 : (i.S.Y + i.E.Y) / 2;
    };
    std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) {
        if (alongY(a) != alongY(b))
            return alongY(a);
        return key(a) < key(b);
    });
    // Two counters, one for each direction; the numbers rise with the position because the items
    // are sorted by now.
    int x = 0, y = 0;
    for (Shading::ArchiBaseLineItem& item : items)
        item.Text = alongY(item) ? QStringLiteral("X%1").arg(++x) : QStringLiteral("Y%1").arg(++y);
}

} // namespace

std::vector<Shading::ArchiBaseLineItem> GridLines(const DrawingModel& model)
{
    std::vector<Shading::ArchiBaseLineItem> items;
    std::vector<double> columnX, columnY;
    Math::RangeF building, all;
    for (const auto& entity : model.Entities) {
        const Layer* layer = model.FindLayer(entity->LayerID);
        const QString name = layer ? layer->Name : QString();
        const Math::RangeF range = entity->Range();
        if (!range.Enabled())
            continue;
        all.Update(range);
        if (isGridLayer(name)) {
            // Lines holds point indices in pairs, two for each segment; an odd one left at the end
            // is ignored.
            for (const MeshPart& part : entity->Parts)
                for (size_t i = 0; i + 1 < part.Lines.size(); i += 2) {
                    const uint32_t a = part.Lines[i], b = part.Lines[i + 1];
                    const Math::PointF offset(
                        float(entity->Offset.X), float(entity->Offset.Y), float(entity->Offset.Z));
                    // A pair that points past the positions is skipped. The entity's offset is
                    // added because the positions are stored without it.
                    if (a < part.Positions.size() && b < part.Positions.size())
                        items.push_back(line(part.Positions[a] + offset, part.Positions[b] + offset));
                }
            // Grid entities count towards the whole extent, but not towards the building's, nor as
            // columns.
            continue;
        }
        if (layer && DrawingCutPlanes::IsArchitectureLayer(model, *layer))
            building.Update(range);
        if (isColumnLayer(name)) {
            const Math::PointF c = range.Center();
            columnX.push_back(c.X);
            columnY.push_back(c.Y);
        }
    }
    // A model without floors is no building with a grid.
    if (items.empty() && !model.Floors.empty()) {
        // Without a single architecture layer the extent of the whole model stands in for the
        // building's.
        const Math::RangeF& extent = building.Enabled() ? building : all;
        if (!extent.Enabled())
            return items;
        std::vector<double> xs = cluster(columnX), ys = cluster(columnY);
        // Fewer than two lines in either direction make no grid, so both directions fall back to
        // the outline, which gives four lines.
        if (xs.size() < 2 || ys.size() < 2) {
            xs = {extent.Min().X, extent.Max().X};
            ys = {extent.Min().Y, extent.Max().Y};
        }
        // A plan without width or depth would give lines lying on each other or without length, so
        // there are none.
        if (xs.front() == xs.back() || ys.front() == ys.back())
            return {};
        // Each line crosses the full extent: three column rows in X and two in Y give five lines,
        // X1 to X3 and Y1, Y2.
        const float y0 = extent.Min().Y, y1 = extent.Max().Y, x0 = extent.Min().X, x1 = extent.Max().X;
        for (double x : xs)
            items.push_back(line(Math::PointF(float(x), y0, 0), Math::PointF(float(x), y1, 0)));
        for (double y : ys)
            items.push_back(line(Math::PointF(x0, float(y), 0), Math::PointF(x1, float(y), 0)));
    }
    label(items);
    return items;
}

void Supply(const Document& drawing, Shading::ShadingDocument& document, bool shown)
{
    // The ids are copied first, because removing an item while walking the same collection would
    // upset the loop.
    std::vector<uint32_t> old;
    for (const auto& [id, item] : document.ArchiBaseLineItems())
        old.push_back(id);
    for (uint32_t id : old)
        document.RemoveArchiBaseLineItem(id);
    const DrawingModel* model = &drawing.Content();
    // Holds a pointer to the drawing's content, so the drawing must live as long as the provider
    // is used. Floors are looked up at each call, the first of a given name wins, and an unknown
    // name gives no level. It is set even when no lines are shown.
    document.SetFloorLevelProvider([model](const QString& floorName) -> std::optional<double> {
        for (const Floor& floor : model->Floors)
            if (floor.Name == floorName)
                return floor.BaseHeight;
        return std::nullopt;
    });
    if (!shown)
        return;
    uint32_t id = 1;
    for (const Shading::ArchiBaseLineItem& item : GridLines(drawing.Content()))
        document.AddArchiBaseLineItem(id++, item);
}

} // namespace Tarnic::Drawing::DrawingBaseLines
