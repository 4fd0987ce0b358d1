/*
 * Holds the pointer to the installed host. Each ScopedHost remembers the pointer it replaces and
 * writes it back at its end, so nested scopes must end in reverse order.
 */
#include "host/Host.h"

#include <QtGlobal>

namespace Tarnic::Shading {

namespace {
Host* installed = nullptr; // UI thread only, like everything the module does
}

Host& Host::Current()
{
    if (!installed)
        qFatal("No host is installed.");
    return *installed;
}

bool Host::IsInstalled()
{
    return installed != nullptr;
}

void Host::Missing(const char* name)
{
    qFatal("The host provides no %s.", name);
}

ScopedHost::ScopedHost(Host& host)
    : previous(installed)
{
    installed = &host;
}

ScopedHost::~ScopedHost()
{
    installed = previous;
}

// Value lists and document stay null here; a test that needs them sets them on its Host.
static Host& Filled(Host& host, ScopedTestHost& t)
{
    host.SetParameters(&t.Parameters);
    host.SetShadingSettings(&t.ShadingSettings);
    host.SetMessageBox(&t.MessageBox);
    host.SetMessage(&t.Message);
    host.SetProgressBar(&t.ProgressBar);
    host.SetMainForm(&t.MainForm);
    return host;
}

ScopedTestHost::ScopedTestHost()
    : scope(Filled(Host, *this))
{ }

} // namespace Tarnic::Shading
