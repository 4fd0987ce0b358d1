#pragma once

#include "render/gl/EglContext.h"
#include "render/gl/GlModel.h"
#include "render/gl/GlRenderer.h"
#include "view/geometry/ShadingItem.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <vector>

namespace Tarnic::Shading::Render::Testing {

// An axis-aligned box as a lit solid with its twelve edges.
inline std::unique_ptr<ShadingItem> Box(const Math::Point& min, const Math::Point& max, uint32_t color)
{
    auto item = std::make_unique<ShadingItem>();
    item->Color = color;
    const Math::Point c[8]
        = {{min.X, min.Y, min.Z}, {max.X, min.Y, min.Z}, {max.X, max.Y, min.Z}, {min.X, max.Y, min.Z},
            {min.X, min.Y, max.Z}, {max.X, min.Y, max.Z}, {max.X, max.Y, max.Z}, {min.X, max.Y, max.Z}};
    const int faces[6][4]
        = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& f : faces)
        item->AddPrimitive(c[f[0]], c[f[1]], c[f[2]], c[f[3]], true, true, true, true, false);
    return item;
}

// A context, a renderer and a model made of boxes; skips the test where no EGL device exists.
class GlFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        context = EglContext::Shared();
        if (!context)
            GTEST_SKIP() << "no EGL device: " << EglContext::LastError().toStdString();
        QString error;
        renderer = std::make_unique<GlRenderer>();
        ASSERT_TRUE(renderer->Initialize(error)) << error.toStdString();
    }
    void TearDown() override
    {
        model.reset();
        renderer.reset();
    }

    // Adds an entity of one box; returns its number.
    size_t AddBox(const Math::Point& min, const Math::Point& max, uint32_t color)
    {
        items.push_back(Box(min, max, color));
        ModelEntity e;
        e.ID = static_cast<uint32_t>(entities.size() + 1);
        e.Solids.push_back(items.back().get());
        entities.push_back(e);
        input.States.emplace_back();
        return entities.size() - 1;
    }

    void Build()
    {
        model = std::make_unique<GlModel>();
        model->Build(entities);
    }

    QImage Render(QSize size = {64, 48}, bool antiAliasing = false)
    {
        if (!model)
            Build();
        return renderer->RenderImage(*model, {}, input, size, antiAliasing);
    }

    // A camera 10 m in front of the origin looking along +Y, white background, plain light.
    void SetUpCamera(QSize size = {64, 48})
    {
        input.Camera.Position = {0, -10000, 0};
        input.Camera.Elevation = 90;
        input.Camera.Direction = 0;
        input.Camera.FieldOfViewY = 45;
        input.Camera.ZNear = 100;
        input.Camera.ZFar = 100000;
        input.Camera.Size = size;
        input.BackColor = 0xFFFFFFFF;
    }

    EglContext* context = nullptr;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<GlModel> model;
    std::vector<std::unique_ptr<ShadingItem>> items;
    std::vector<ModelEntity> entities;
    FrameInput input;
};

// Largest difference of one colour channel between two pictures of the same size; 255 when the
// sizes differ.
int MaxChannelDifference(const QImage& a, const QImage& b);
// Share of pixels whose channels differ by more than tolerance.
double DifferentPixelShare(const QImage& a, const QImage& b, int tolerance);
// Compares with tests/data/render/<name>.png; writes the picture next to the build tree when the
// reference is missing or differs, so a reviewer can look at it.
::testing::AssertionResult MatchesReference(const QImage& picture, const char* name);

} // namespace Tarnic::Shading::Render::Testing
