#pragma once

#include <QSize>

#include <memory>

class QWidget;

namespace Tarnic::Shading {

class ShadingDocument;
class ShadingEntity;
class ShadingEntityBuffer;

// What the renderer reads from the view control it draws for. The view control
// (ShadingPanel) implements it; tests and off-screen users give a small stand-in.
class IShadingPanel
{
public:
    virtual ~IShadingPanel() = default;

    // The document shown, or null while none is assigned.
    virtual Tarnic::Shading::ShadingDocument* ShadingDocument() const = 0;
    // Client area in pixels.
    virtual QSize ClientSize() const = 0;
    // The widget the device draws into; null when drawing off screen only.
    virtual QWidget* RenderWidget() const = 0;

    // New renderer-side objects from the panel's device (null without a device).
    virtual std::unique_ptr<ShadingEntity> CreateShadingEntity() = 0;
    virtual std::unique_ptr<ShadingEntityBuffer> CreateShadingEntityBuffer() = 0;
};

} // namespace Tarnic::Shading
