#pragma once

#include <memory>

namespace Tarnic::Shading {

class IDevice;
class IShadingPanel;

// The renderer component's entry object. The component hands one out through its C entry
// point (see DirectX.h); everything else it makes comes from here.
class IDirect3D
{
public:
    virtual ~IDirect3D() = default;

    virtual bool EnabledPerforatedEntity() const = 0;
    virtual bool IsDirectX12() const = 0;
    // True when the renderer is usable.
    virtual bool Initialize() = 0;
    virtual void Release() = 0;
    // A device bound to that view control; null on failure.
    virtual std::unique_ptr<IDevice> CreateDevise(IShadingPanel* panel) = 0;
    virtual std::unique_ptr<IDevice> CreateEmptyDevise(IShadingPanel* panel) = 0;
};

// Bumped whenever IDirect3D, IDevice, ShadingEntity, ShadingEntityBuffer or the items they
// carry change layout; host and component must agree on it exactly.
constexpr int RendererInterfaceVersion = 1;

} // namespace Tarnic::Shading

// The component's exports. Both use C linkage so that they are found by plain names.
extern "C" {
// The interface version the component was built against.
using TarnicShadingInterfaceVersionFunction = int (*)();
// Creates the entry object named entryClass ("Tarnic.Shading.DirectX12.Direct3D") for a host
// that expects interfaceVersion; null when the component cannot serve it. The host owns the result.
using TarnicShadingCreateDirect3DFunction
    = Tarnic::Shading::IDirect3D* (*)(int interfaceVersion, const char* entryClass);
}
#define TARNIC_SHADING_INTERFACE_VERSION_SYMBOL "TarnicShadingInterfaceVersion"
#define TARNIC_SHADING_CREATE_DIRECT3D_SYMBOL "TarnicShadingCreateDirect3D"
