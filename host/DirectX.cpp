/*
 * Finds a renderer component on disk, loads it as a shared library and keeps the one renderer
 * object it creates in process-wide state. Initialize runs the search, the entry point and version
 * checks, the creation and the renderer's own initialisation, and publishes the object only when
 * all of these succeed. The remaining calls forward to that object, or answer false or null when
 * there is none. SetComponentFolder affects later searches, so it has to come before Initialize.
 */
#include "host/DirectX.h"

#include "host/Host.h"
#include "host/IDevice.h"
#include "host/IDirect3D.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <algorithm>
#include <exception>

namespace Tarnic::Shading {

namespace {

struct RendererState
{
    std::unique_ptr<IDirect3D> direct3D;
    // Kept loaded for the life of the process: entities and devices made by the component carry
    // its code and may be released after the renderer itself.
    std::vector<std::unique_ptr<QLibrary>> libraries;
    QString componentFolder;
    QString lastError;
};

RendererState& state()
{
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static RendererState instance;
    return instance;
}

// Records the reason, reports it through the host if one is installed and through Qt's log
// otherwise, and returns false for the caller to pass on.
bool fail(const QString& reason)
{
    state().lastError = reason;
    const QString line = QStringLiteral("Renderer: ") + reason;
    if (Host::IsInstalled())
        Host::Current().Message().Error(line);
    else
        qWarning().noquote() << line;
    return false;
}

QString programFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without an application object Qt cannot supply the folder, so the running program's link is
    // resolved and the last path part dropped: /opt/app/bin/tool gives /opt/app/bin.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

QString configuredFolder()
{
    if (!state().componentFolder.isEmpty())
        return state().componentFolder;
    return qEnvironmentVariable(DirectX::ComponentFolderVariable);
}

QString findComponent(const QString& fileName)
{
    for (const QString& folder : DirectX::ComponentFolders()) {
        const QFileInfo candidate(QDir(folder).filePath(fileName));
        if (candidate.isFile())
            return candidate.canonicalFilePath();
    }
    return {};
}

bool load(DirectX::Version version)
{
    const QString component = DirectX::ComponentName(version);
    const QString fileName = component + QStringLiteral(".so");
    const QString path = findComponent(fileName);
    if (path.isEmpty())
        return fail(QStringLiteral("component %1 not found in %2")
                        .arg(fileName, DirectX::ComponentFolders().join(QStringLiteral(", "))));

    auto library = std::make_unique<QLibrary>(path);
    // Resolves every symbol now, so a missing one fails in load() and not in the middle of a later
    // call.
    library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library->load())
        return fail(QStringLiteral("cannot load %1: %2").arg(path, library->errorString()));

    auto versionOf = reinterpret_cast<TarnicShadingInterfaceVersionFunction>(
        library->resolve(TARNIC_SHADING_INTERFACE_VERSION_SYMBOL));
    auto create = reinterpret_cast<TarnicShadingCreateDirect3DFunction>(
        library->resolve(TARNIC_SHADING_CREATE_DIRECT3D_SYMBOL));
    if (!versionOf || !create) {
        library->unload();
        return fail(QStringLiteral("%1 is not a renderer component (missing entry points)").arg(path));
    }
    // Checked before create, because calling an object built for another interface version could
    // go through a different virtual table layout.
    const int componentVersion = versionOf();
    if (componentVersion != RendererInterfaceVersion) {
        library->unload();
        return fail(QStringLiteral("%1 implements renderer interface %2, this program needs %3")
                        .arg(path)
                        .arg(componentVersion)
                        .arg(RendererInterfaceVersion));
    }

    const QByteArray entryClass = (component + QStringLiteral(".Direct3D")).toUtf8();
    std::unique_ptr<IDirect3D> direct3D(create(RendererInterfaceVersion, entryClass.constData()));
    // From here the library stays mapped even on failure: the object's code lives in it. One
    // handle per file is enough to keep it so.
    auto& libraries = state().libraries;
    // A handle that is not added here is destroyed without unloading, since QLibrary's destructor
    // leaves the library mapped.
    if (std::none_of(libraries.begin(), libraries.end(),
            [&](const auto& loaded) { return loaded->fileName() == library->fileName(); }))
        libraries.push_back(std::move(library));
    if (!direct3D)
        return fail(QStringLiteral("%1 has no entry class %2").arg(path, QString::fromUtf8(entryClass)));
    if (!direct3D->Initialize()) {
        direct3D->Release();
        return fail(QStringLiteral("%1 could not initialise its renderer").arg(path));
    }
    // Published last, so IsInitialized never reports a renderer whose Initialize failed.
    state().direct3D = std::move(direct3D);
    state().lastError.clear();
    return true;
}

} // namespace

bool DirectX::Initialize(Version version)
{
    // The previous renderer goes first and is not restored if loading the new one fails.
    Release();
    try {
        return load(version);
    } catch (const std::exception& e) {
        // Leaves no renderer behind after an exception, so the accessors answer as if none had
        // been loaded.
        state().direct3D.reset();
        return fail(
            QStringLiteral("loading %1 failed: %2").arg(ComponentName(version), QString::fromUtf8(e.what())));
    } catch (...) {
        state().direct3D.reset();
        return fail(QStringLiteral("loading %1 failed").arg(ComponentName(version)));
    }
}

// Calls the object's own Release before destroying it; without a renderer it does nothing.
void DirectX::Release()
{
    if (auto& direct3D = state().direct3D) {
        direct3D->Release();
        direct3D.reset();
    }
}

bool DirectX::EnabledPerforatedEntity()
{
    return state().direct3D && state().direct3D->EnabledPerforatedEntity();
}

bool DirectX::IsDirectX12()
{
    return state().direct3D && state().direct3D->IsDirectX12();
}

bool DirectX::IsInitialized()
{
    return state().direct3D != nullptr;
}

// The state keeps ownership; the pointer is invalid after Release or another Initialize.
IDirect3D* DirectX::Direct3D()
{
    return state().direct3D.get();
}

// The caller owns the device; null means there is no renderer or the renderer returned none.
std::unique_ptr<IDevice> DirectX::CreateDevise(IShadingPanel* panel)
{
    return state().direct3D ? state().direct3D->CreateDevise(panel) : nullptr;
}

std::unique_ptr<IDevice> DirectX::CreateEmptyDevise(IShadingPanel* panel)
{
    return state().direct3D ? state().direct3D->CreateEmptyDevise(panel) : nullptr;
}

QString DirectX::VersionName(Version version)
{
    return version == Version::DirectX12 ? QStringLiteral("DirectX12") : QStringLiteral("DirectX9");
}

QString DirectX::ComponentName(Version version)
{
    return QStringLiteral("Tarnic.Shading.") + VersionName(version);
}

void DirectX::SetComponentFolder(const QString& folder)
{
    state().componentFolder = folder;
}

QStringList DirectX::ComponentFolders()
{
    const QString configured = configuredFolder();
    if (!configured.isEmpty()) {
        // A configured folder replaces the program's own. A relative one would depend on the
        // working directory: not a place to load code from.
        if (QDir::isAbsolutePath(configured))
            return {QDir::cleanPath(configured)};
        // A relative setting is skipped, and the search goes on with the program's folders below.
        qWarning().noquote() << "Renderer: ignoring relative component folder" << configured;
    }
    const QString program = programFolder();
    if (program.isEmpty())
        return {};
    // For a program in /opt/app/bin the order is /opt/app/bin/plugins, /opt/app/bin,
    // /opt/app/plugins and /opt/app/lib/tarnic-shading/plugins; findComponent takes the first
    // folder that holds the file.
    QStringList folders{QDir::cleanPath(program + QStringLiteral("/plugins")), QDir::cleanPath(program),
        QDir::cleanPath(program + QStringLiteral("/../plugins")),
        QDir::cleanPath(program + QStringLiteral("/../lib/tarnic-shading/plugins"))};
    folders.removeDuplicates();
    return folders;
}

QString DirectX::LastError()
{
    return state().lastError;
}

} // namespace Tarnic::Shading
