#pragma once

#include "render/gl/RenderCamera.h"
#include "render/gl/RenderSettings.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace Tarnic::Shading {
class ShadingItem;
class ShadingFaceItem;
class ShadingLineItem;
class ShadingTextureItem;
class ShadingTextItem;
} // namespace Tarnic::Shading

namespace Tarnic::Shading::Render {

// The geometry of one entity as the GPU model takes it. The items stay owned by the entity.
struct ModelEntity
{
    uint32_t ExternalID = 0;
    uint32_t ID = 0;
    std::vector<const ShadingItem*> Solids;
    std::vector<const ShadingFaceItem*> Faces;
    std::vector<const ShadingLineItem*> Lines;
    std::vector<const ShadingTextureItem*> Textures;
    std::vector<const ShadingTextItem*> Texts;
    // Holes through the entity (sleeves through a wall or slab).
    std::vector<const ShadingItem*> Drills;
    bool Architecture = false; // drawn with the architecture preset
    uint32_t DefaultColor = 0xFFC0C0C0; // for items without a colour of their own
    Math::PointF Offset; // added to every vertex (an external drawing's base point)
};

// What may change from frame to frame without rebuilding the GPU model.
struct EntityState
{
    bool Hide = false;
    int16_t Opacity = 100;
    int32_t CutPlaneFlag = 0;
    bool Highlight = false; // highlight colour
    bool Selected = false; // selection colour
    bool Target = false; // scene-comment target colour
    bool Perforated = false; // its drills are shown open
    bool EnabledLineBrightness = false;
};

struct RenderCutPlane
{
    Math::PointF Point;
    Math::PointF Normal;
};

// A billboard text: a picture in a frame that turns to face the camera about its anchor.
struct RenderText
{
    Math::PointF Anchor;
    QString Text;
    uint32_t Color = 0xFF000000;
    float Height = 300.0F; // model units
};

// Lines and faces drawn over the model (measure items, base lines, picked point, move arrows,
// section handles). Model coordinates; colours ARGB.
struct OverlayLine
{
    Math::PointF A, B;
    uint32_t Color = 0xFF000000;
};

struct RenderOverlay
{
    std::vector<OverlayLine> Lines;
    std::vector<RenderText> Texts;
    // Screen-space pictures centred on model points (section plane handles).
    struct Marker
    {
        Math::PointF Point;
        QImage Picture;
        float Scale = 1.0F;
    };
    std::vector<Marker> Markers;
};

// The 360-degree background: an equirectangular picture turned by azimuth and two slopes.
struct RenderPanorama
{
    bool Enabled = false;
    float Azimuth = 0, SlopeFrontBack = 0, SlopeLeftRight = 0;
};

// Everything a frame reads besides the GPU model.
struct FrameInput
{
    RenderCamera Camera;
    RenderSettings Settings;
    std::vector<RenderCutPlane> CutPlanes; // at most six are used
    std::vector<EntityState> States; // one per model entity, in model order
    RenderOverlay Overlay;
    RenderPanorama Panorama;
    uint32_t BackColor = 0; // non-zero replaces the background
    // Only entities with the Target flag are drawn.
    bool OnlyTargets = false;
    // A moving camera: small entities may be skipped to keep the frame budget.
    bool Moving = false;
};

} // namespace Tarnic::Shading::Render
