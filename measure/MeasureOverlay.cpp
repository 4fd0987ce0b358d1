/*
 * Prepares what is drawn for grid lines and measurements: one line entity for all grid lines with
 * their bubbles, and overlay texts for names and values. Bubbles and names take their centres from
 * the same two points of an item, so a change to one placement needs the other. No state is kept
 * between calls, and the returned entity belongs to the caller.
 */
#include "measure/MeasureOverlay.h"

#include "host/ShadingEntity.h"
#include "measure/ArchiBaseLineItems.h"
#include "measure/MeasureItem.h"
#include "view/geometry/ShadingLineItem.h"

namespace Tarnic::Shading {

namespace {

// The host's colour table carries no colour for grid lines.
constexpr uint32_t ArchiBaseLineColor = 0xFF2050A0u;
constexpr int BubbleDivision = 48;
// Names fill most of the bubble's height.
constexpr float BubbleTextHeight = 500;

} // namespace

std::unique_ptr<ShadingEntity> CreateArchiBaseLinesEntity(
    const ArchiBaseLineItems& items, const Math::DivideSetting& divide, IShadingPanel* panel)
{
    std::unique_ptr<ShadingEntity> entity = panel ? panel->CreateShadingEntity() : nullptr;
    if (!entity)
        return nullptr;
    entity->Opacity = 100;
    entity->DefaultColor = ArchiBaseLineColor;
    auto lines = std::make_unique<ShadingLineItem>();
    lines->Color = ArchiBaseLineColor;
    for (const auto& [id, item] : items.Items()) {
        if (item.IsArc())
            lines->AddPrimitive(item.Arc(), divide);
        else
            lines->AddPrimitive(Math::Point(item.S), Math::Point(item.E));
        for (const Math::PointF& centre : {item.CircleSPoint(), item.CircleEPoint()}) {
            // Works on a copy of the item's circle in which just the centre changes, so both
            // bubbles are otherwise alike. Their division is fixed, while arcs follow the caller's
            // setting.
            Math::Circle bubble = item.Circle();
            bubble.Center = Math::Point(centre);
            lines->AddPrimitive(bubble, BubbleDivision);
        }
    }
    entity->Add(std::move(lines));
    return entity;
}

std::vector<IShadingPanel::OverlayText> ArchiBaseLineTexts(const ArchiBaseLineItems& items)
{
    std::vector<IShadingPanel::OverlayText> texts;
    for (const auto& [id, item] : items.Items()) {
        // An unnamed line gets no text but keeps its bubbles, since the entity is built without
        // looking at Text.
        if (item.Text.isEmpty())
            continue;
        for (const Math::PointF& centre : {item.CircleSPoint(), item.CircleEPoint()}) {
            // Anchored at the bottom centre: lowered so that the name sits in the bubble's middle.
            const Math::PointF anchor = centre - Math::PointF(0, 0, BubbleTextHeight / 2);
            texts.push_back({anchor, item.Text, ArchiBaseLineColor, BubbleTextHeight});
        }
    }
    return texts;
}

std::vector<IShadingPanel::OverlayText> MeasureItemTexts(
    const std::vector<std::unique_ptr<MeasureItem>>& items)
{
    std::vector<IShadingPanel::OverlayText> texts;
    // Null entries are skipped, so texts and items need not match by index. An item from (0, 0, 0)
    // to (1000, 0, 0) has its text at (500, 0, 0).
    for (const auto& item : items)
        if (item)
            texts.push_back({(item->S + item->E) * 0.5f, item->Text, 0xFF000000u, item->Size});
    return texts;
}

} // namespace Tarnic::Shading
