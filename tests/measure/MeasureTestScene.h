#pragma once

#include "host/IShadingPanel.h"
#include "host/ShadingEntityBuffer.h"
#include "measure/ShadingMeasurePointInfo.h"
#include "render/core/RenderShadingEntity.h"
#include "support/TestGeometry.h"
#include "view/geometry/ShadingItem.h"

#include <memory>

// Renderer-side stand-ins for the measuring and moving tests: a panel whose device makes the
// renderer's real entities, and boxes built from outward-facing quads.
namespace Tarnic::Shading::Testing {

class EntityPanel final : public IShadingPanel
{
public:
    Tarnic::Shading::ShadingDocument* ShadingDocument() const override { return document; }
    QSize ClientSize() const override { return QSize(800, 600); }
    QWidget* RenderWidget() const override { return nullptr; }
    std::unique_ptr<ShadingEntity> CreateShadingEntity() override
    {
        ++created;
        return std::make_unique<Render::RenderShadingEntity>(this);
    }
    std::unique_ptr<ShadingEntityBuffer> CreateShadingEntityBuffer() override { return nullptr; }

    Tarnic::Shading::ShadingDocument* document = nullptr;
    int created = 0;
};

inline std::unique_ptr<ShadingItem> BoxItem(const Math::Point& min, const Math::Point& max)
{
    return TestGeometry::BoxItem(min, max);
}

inline std::unique_ptr<ShadingEntity> BoxEntity(
    uint32_t id, const Math::Point& min, const Math::Point& max, int16_t opacity = 100)
{
    auto entity = std::make_unique<Render::RenderShadingEntity>();
    entity->ID = id;
    entity->Opacity = opacity;
    entity->Add(BoxItem(min, max));
    return entity;
}

// A rectangular duct along +X from x0 to x1, its section width along Y and height along Z about
// the axis (y, z), carrying its section for measuring.
inline std::unique_ptr<ShadingEntity> DuctEntity(
    uint32_t id, double x0, double x1, double y, double z, double width, double height)
{
    using Math::Point;
    auto entity = std::make_unique<Render::RenderShadingEntity>();
    entity->ID = id;
    auto item = BoxItem(Point(x0, y - width / 2, z - height / 2), Point(x1, y + width / 2, z + height / 2));
    item->MeasurePointInfo = std::make_shared<ShadingMeasurePointInfo>(
        Math::Rectangle(Point(x0, y, z), Point(1, 0, 0), Point(0, 1, 0), width, height), x1 - x0);
    entity->Add(std::move(item));
    return entity;
}

} // namespace Tarnic::Shading::Testing
