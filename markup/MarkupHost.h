#pragma once

namespace Tarnic::Application {
class SettingsProvider;
}

// The host services markup items reach on their own (the user's markup settings read when a
// draw-out line is added). The window installs the host's store; until then an empty store
// gives every setting its default.
namespace Tarnic::Shading::MarkupHost {

const Application::SettingsProvider& Parameters();
// Null restores the empty store. The store must outlive its use here.
void SetParameters(const Application::SettingsProvider* parameters);

} // namespace Tarnic::Shading::MarkupHost
