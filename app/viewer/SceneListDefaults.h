#pragma once

namespace Tarnic::Application {
class SettingsProvider;
}

namespace Tarnic::Viewer {

// The viewer ships its own start for the scene list: under each thumbnail the date, the
// description and the newest comment; every grid column. Stored settings are left alone.
void SeedSceneListDetail(Application::SettingsProvider& parameters);

} // namespace Tarnic::Viewer
