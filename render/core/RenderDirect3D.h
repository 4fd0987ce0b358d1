#pragma once

#include "host/IDirect3D.h"

namespace Tarnic::Shading::Render {

// The renderer's entry object. Both component names share it; the DirectX12 one reports
// IsDirectX12 and draws perforated entities with their holes.
class RenderDirect3D final : public IDirect3D
{
public:
    explicit RenderDirect3D(bool directX12);

    bool EnabledPerforatedEntity() const override { return directX12; }
    bool IsDirectX12() const override { return directX12; }
    bool Initialize() override;
    void Release() override;
    std::unique_ptr<IDevice> CreateDevise(IShadingPanel* panel) override;
    std::unique_ptr<IDevice> CreateEmptyDevise(IShadingPanel* panel) override;

private:
    bool directX12;
    bool initialized = false;
};

} // namespace Tarnic::Shading::Render
