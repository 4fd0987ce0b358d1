// A component that answers to the right names but implements another interface version:
// the loader must refuse it before asking it for anything.
#include "host/IDirect3D.h"

extern "C" __attribute__((visibility("default"))) int TarnicShadingInterfaceVersion()
{
    return Tarnic::Shading::RendererInterfaceVersion + 1000;
}

extern "C" __attribute__((visibility("default"))) Tarnic::Shading::IDirect3D* TarnicShadingCreateDirect3D(
    int, const char*)
{
    // Never reached by a correct loader; crash loudly if it is.
    __builtin_trap();
}
