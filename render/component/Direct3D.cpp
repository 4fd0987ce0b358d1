// The component's C entry points. Everything else is reached through the IDirect3D it returns.
#include "host/IDirect3D.h"
#include "render/gl/GlDirect3D.h"

#include <cstring>
#include <memory>

#define TARNIC_EXPORT extern "C" __attribute__((visibility("default")))

TARNIC_EXPORT int TarnicShadingInterfaceVersion()
{
    return Tarnic::Shading::RendererInterfaceVersion;
}

TARNIC_EXPORT Tarnic::Shading::IDirect3D* TarnicShadingCreateDirect3D(
    int interfaceVersion, const char* entryClass)
{
    constexpr const char* ownEntryClass = "Tarnic.Shading." TARNIC_RENDERER_VERSION_NAME ".Direct3D";
    if (interfaceVersion != Tarnic::Shading::RendererInterfaceVersion || !entryClass
        || std::strcmp(entryClass, ownEntryClass) != 0)
        return nullptr;
    try {
        const bool directX12 = std::strcmp(TARNIC_RENDERER_VERSION_NAME, "DirectX12") == 0;
        // Ownership passes to the host, which deletes it through the virtual destructor.
        return std::make_unique<Tarnic::Shading::Render::GlDirect3D>(directX12).release();
    } catch (...) {
        return nullptr;
    }
}
