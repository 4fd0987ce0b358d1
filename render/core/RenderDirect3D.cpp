#include "render/core/RenderDirect3D.h"

#include "host/IDevice.h"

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
    initialized = false;
}

std::unique_ptr<IDevice> RenderDirect3D::CreateDevise(IShadingPanel* panel)
{
    return nullptr;
}

std::unique_ptr<IDevice> RenderDirect3D::CreateEmptyDevise(IShadingPanel* panel)
{
    return nullptr;
}

} // namespace Tarnic::Shading::Render
