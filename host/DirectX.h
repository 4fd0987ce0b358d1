#pragma once

#include "host/IDevice.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace Tarnic::Shading {

class IDirect3D;
class IShadingPanel;

// Loads the renderer component once per process and hands out its devices.
//
// The component "Tarnic.Shading." + version name is a shared library
// ("Tarnic.Shading.DirectX12.so") loaded by absolute path only, never through the library search
// path. A configured folder (SetComponentFolder, else the environment variable named by
// ComponentFolderVariable) is the only place looked in; without one: the program's "plugins"
// folder, the program's folder, the "plugins" folder beside it (the build tree) and the install's
// library folder "../lib/tarnic-shading/plugins".
class DirectX
{
public:
    enum class Version
    {
        DirectX9 = 0,
        DirectX12 = 1
    };

    static constexpr const char* ComponentFolderVariable = "TARNIC_SHADING_RENDERER_DIR";

    // False, with the reason logged and kept in LastError, when no usable renderer was loaded.
    static bool Initialize(Version version);
    // Releases and forgets the renderer. The library stays mapped: objects it made may outlive it.
    static void Release();

    static bool EnabledPerforatedEntity();
    static bool IsDirectX12();
    static bool IsInitialized();
    static IDirect3D* Direct3D();

    static std::unique_ptr<IDevice> CreateDevise(IShadingPanel* panel);
    static std::unique_ptr<IDevice> CreateEmptyDevise(IShadingPanel* panel);

    // "DirectX9" / "DirectX12".
    static QString VersionName(Version version);
    // "Tarnic.Shading." + version name.
    static QString ComponentName(Version version);
    // An absolute folder that is searched first; empty to fall back on the environment.
    static void SetComponentFolder(const QString& folder);
    // The folders searched, in order (absolute paths only).
    static QStringList ComponentFolders();
    static QString LastError();
};

} // namespace Tarnic::Shading
