/*
 * Holds one process-wide pointer to the settings store; Parameters looks it up on each call, so a
 * newly installed store takes effect from the next call.
 */
#include "markup/MarkupHost.h"

#include "host/SettingsProvider.h"

namespace Tarnic::Shading::MarkupHost {

namespace {

// Returns the static pointer by reference so that SetParameters can assign through it.
const Application::SettingsProvider*& Installed()
{
    static const Application::SettingsProvider* installed = nullptr;
    return installed;
}

} // namespace

const Application::SettingsProvider& Parameters()
{
    static const Application::SettingsProvider empty;
    const Application::SettingsProvider* p = Installed();
    return p ? *p : empty;
}

void SetParameters(const Application::SettingsProvider* parameters)
{
    Installed() = parameters;
}

} // namespace Tarnic::Shading::MarkupHost
