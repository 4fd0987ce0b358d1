#pragma once

#include "host/IDirect3D.h"

namespace Tarnic::Shading::Render {

// The entry object of the OpenGL renderer. Both component names share it; the DirectX12 one
// reports IsDirectX12 and shows perforated entities with their holes open.
class GlDirect3D final : public IDirect3D
{
public:
    explicit GlDirect3D(bool directX12);

    bool EnabledPerforatedEntity() const override { return directX12; }
    bool IsDirectX12() const override { return directX12; }
    // False when no OpenGL context can be made here.
    bool Initialize() override;
    void Release() override;
    // The OpenGL device; null before Initialize or when it cannot be made.
    std::unique_ptr<IDevice> CreateDevise(IShadingPanel* panel) override;
    // A device that draws nothing (the null device).
    std::unique_ptr<IDevice> CreateEmptyDevise(IShadingPanel* panel) override;

private:
    bool directX12;
    bool initialized = false;
};

} // namespace Tarnic::Shading::Render
