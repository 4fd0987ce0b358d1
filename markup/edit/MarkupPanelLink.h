#pragma once

#include "markup/MarkupItems.h"
#include "markup/edit/MarkupStyle.h"
#include "view/ShadingView.h"

#include <QString>

#include <cstdint>

namespace Tarnic::Shading {

// What the markup interaction and the window ask of the markup panel shown while a scene is
// edited: the styles of its sub panels, its tool buttons, its undo and redo buttons, its view
// unlocking flags and the route-information pick. Every answer has a neutral default, so the
// interaction works with the minimal tool strip and in tests.
class MarkupPanelLink
{
public:
    virtual ~MarkupPanelLink() = default;

    // The style a new item of that tool gets (the tool's sub panel).
    virtual MarkupStyle Style(MarkupMode mode) const { return {}; }
    // The tool chosen in the panel (a text tool with the route pick on gives Spuit).
    virtual MarkupMode GetMarkupMode() const { return MarkupMode::Select; }
    // As a click on the tool button: "Select", "Text", "LineText", "Measure", "Line", ...
    virtual void ToSelectMode() { ToMarkupMode(QStringLiteral("Select")); }
    virtual void ToMarkupMode(const QString& name) { }
    // The sub panel for editing the selection of that layer; null hides it.
    virtual void SetSelectPage(MarkupItems* markupItems) { }
    virtual void UpdateUndoRedoButton() { }

    // View unlocking while editing.
    virtual bool ViewChange() const { return false; }
    virtual void SetViewChange(bool value) { }
    virtual bool ViewPointChange() const { return false; }
    virtual void SetViewPointChange(bool value) { }
    virtual bool ViewImage360Change() const { return false; }
    virtual void SetViewPointInfo(const ShadingView& view) { }

    // Route information for texts.
    virtual bool NextRouteInfoChecked() const { return false; }
    virtual void UpdateRouteInfoChecked() { }
    virtual void CancelSpuit() { }
    virtual void SetMarkupText(const QString& text) { }

    // Target elements of comments.
    virtual void ClearTargetEntity() { }
    virtual void AddTargetEntity(std::uint32_t externalID, std::uint32_t entityID) { }
    virtual void ExitSelectTarget() { }

    // Editing starts and ends.
    virtual void StartMarkup() { }
    virtual void EndMarkup() { }
};

} // namespace Tarnic::Shading
