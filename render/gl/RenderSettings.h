#pragma once

#include <QImage>

#include <array>
#include <cstdint>

namespace Tarnic::Shading::Render {

// A display preset: light and edges of one kind of material, percentages 0..100.
struct RenderMaterial
{
    bool LineLight = true; // a parallel light; else a point light
    int Ambient = 35;
    int Diffuse = 70;
    int Specular = 20;
    int SpecularSharpness = 30;
    int EdgeLineBrightness = 40;
    int LineBrightness = 100;
    bool ShowEdge = true;
    bool ShowEdgeByBlack = false;
};

// How a frame looks: light, transparency, background, anti-aliasing. Filled from the host's shading
// settings and the document's light settings.
struct RenderSettings
{
    // Transparency modes.
    enum class AlphaMode
    {
        Alpha = 0, // see-through
        Hide = 1, // not drawn
        Solid = 2 // drawn opaque
    };
    // Transparency class of an item: the entity's level, or one of the three special kinds.
    enum class AlphaClass
    {
        Normal = 0,
        ResistCover = 1,
        InsulationWrap = 2,
        Cover = 3
    };
    enum class BackgroundType
    {
        Gradation = 0,
        SkyAndGround = 1,
        Image = 2
    };

    RenderMaterial OtherMaterial;
    RenderMaterial ArchitectureMaterial{true, 45, 60, 10, 20, 55, 100, true, false};

    bool AbsoluteLight = false;
    float LightElevation = 45.0F; // degrees above the horizon
    float LightDirection = 30.0F; // degrees, clockwise from the view (or from +Y when absolute)
    float LightDistance = 100000.0F;

    std::array<AlphaMode, 4> AlphaModes{
        AlphaMode::Alpha, AlphaMode::Alpha, AlphaMode::Alpha, AlphaMode::Alpha};
    int Alpha1 = 75, Alpha2 = 50, Alpha3 = 25;
    int AlphaOfResistCover = 50, AlphaOfInsulationWrap = 50, AlphaOfCover = 50;
    bool AlphaSpecular = false;

    BackgroundType Background = BackgroundType::Gradation;
    uint32_t GradationColor = 0xFF5A7896;
    int GradationShade = 60; // -100..100: how much lighter the far end is
    float GradationAngle = 90.0F; // degrees; 90 runs from the bottom to the top
    uint32_t SkyTopColor = 0xFF3C78C8, SkyButtomColor = 0xFFC8DCF0;
    uint32_t EarthFarColor = 0xFFB4AA96, EarthNearColor = 0xFF786E5A;
    QImage BackgroundImage;

    bool AntiAliasing = true;
    int RenderPerforatedDistance = 50000;

    uint32_t HighlightColor = 0xFFFF8C00;
    uint32_t SelectColor = 0xFF00C8FF;
    uint32_t TargetColor = 0xFFFF3278;

    // Opacity 0..1 an entity of that opacity (0..100) gets for items of that class; 0 hides it.
    float EffectiveAlpha(int opacity, AlphaClass alphaClass) const;
};

} // namespace Tarnic::Shading::Render
