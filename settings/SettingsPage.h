#pragma once

#include "host/ShadingSettings.h"

#include <QString>

namespace Tarnic::Shading {

class EnterKeyGroups;

// What the host rebuilds once an options page has written its values.
struct SettingStatus
{
    bool AllShadingUpdate = false; // rebuild the shading entities
    bool AllShadingRedraw = false; // repaint
    bool AllShadingBufferUpdate = false; // rebuild the draw batches
    bool Any() const { return AllShadingUpdate || AllShadingRedraw || AllShadingBufferUpdate; }
};

// An options page of the host's options dialog. Import fills the controls from the dialog's local
// settings; export writes each value that differs from the one in data (and only those) and
// raises the flags of what has to be rebuilt.
class ISettingPage
{
public:
    virtual ~ISettingPage() = default;
    virtual QString Title() const = 0;
    virtual void ImportSettings(const Application::ShadingSettings& data) = 0;
    virtual void ExportSettings(Application::ShadingSettings& data, SettingStatus& status) = 0;
    virtual void UpdatePanel() { }
    virtual void OnActionMessage(const QString& message) { }
    // Registers the page's edit boxes in groups that Enter walks through.
    virtual void MoveFocusByEnterKey(EnterKeyGroups& list) { }
};

} // namespace Tarnic::Shading
