/*
 * Hands out a NullDevice for either kind of device request, but only between Initialize and
 * Release; outside that span both requests return null.
 */
#include "render/core/RenderDirect3D.h"

#include "render/core/NullDevice.h"

namespace Tarnic::Shading::Render {

RenderDirect3D::RenderDirect3D(bool directX12)
    : directX12(directX12)
{ }

bool RenderDirect3D::Initialize()
{
    initialized = true;
    return true;
}

void RenderDirect3D::Release()
{
    // Only stops new devices; those already handed out belong to their callers.
    initialized = false;
}

// Until the GL device exists every device is the null device.
std::unique_ptr<IDevice> RenderDirect3D::CreateDevise(IShadingPanel* panel)
{
    if (!initialized)
        return nullptr;
    return std::make_unique<NullDevice>(panel);
}

std::unique_ptr<IDevice> RenderDirect3D::CreateEmptyDevise(IShadingPanel* panel)
{
    if (!initialized)
        return nullptr;
    return std::make_unique<NullDevice>(panel);
}

} // namespace Tarnic::Shading::Render
