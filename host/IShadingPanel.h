#pragma once

#include <QSize>

#include <memory>

class QWidget;

namespace Tarnic::Shading {

class InterruptRender;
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

    // The device hands in the interrupt of the frame it draws (null once the frame is over); input
    // that reaches the control meanwhile sets its Cancel and waits for the frame to return.
    virtual void SetRenderInterrupt(InterruptRender* interrupt) { }
};

} // namespace Tarnic::Shading
