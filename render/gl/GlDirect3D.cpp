/*
 * Entry point through which the host gets its devices: Initialize opens the shared context, and
 * until Release the two create methods hand out a drawing or a null device, otherwise null.
 */
#include "render/gl/GlDirect3D.h"

#include "render/core/NullDevice.h"
#include "render/gl/EglContext.h"
#include "render/gl/GlDevice.h"

#include <QDebug>

namespace Tarnic::Shading::Render {

GlDirect3D::GlDirect3D(bool directX12)
    : directX12(directX12)
{ }

bool GlDirect3D::Initialize()
{
    initialized = EglContext::Shared() != nullptr;
    if (!initialized)
        qWarning().noquote() << "OpenGL renderer unavailable:" << EglContext::LastError();
    return initialized;
}

void GlDirect3D::Release()
{
    // Only closes the factory; the shared context and devices already handed out live on.
    initialized = false;
}

std::unique_ptr<IDevice> GlDirect3D::CreateDevise(IShadingPanel* panel)
{
    if (!initialized)
        return nullptr;
    return GlDevice::Create(panel, directX12);
}

std::unique_ptr<IDevice> GlDirect3D::CreateEmptyDevise(IShadingPanel* panel)
{
    if (!initialized)
        return nullptr;
    return std::make_unique<NullDevice>(panel);
}

} // namespace Tarnic::Shading::Render
