/*
 * Provides in-memory doubles for the drawing and view interfaces that the menus call, plus a
 * counter for signals. A test sets the public fields first, lets a menu read them through the
 * const overrides, and then compares the lines of text that the action overrides appended. The
 * drawing logs to calls and the view to actions, so order is kept within each list but not between
 * the two. The view holds a plain pointer to its drawing, which the test must keep alive.
 */
#pragma once

#include "host/Host.h"
#include "host/SettingsProvider.h"
#include "view/menus/ContextMenuDrawing.h"
#include "view/menus/ContextMenuView.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace Tarnic::Shading::Testing {

// A host drawing with set answers that records what the menus asked of it.
class FakeMenuDrawing : public ContextMenuDrawing
{
public:
    Drawing::HyperLinks GetHyperLinks(const MenuEntity&) const override { return links; }
    std::vector<DrawingLayoutGroup> GetDrawingRanges(const MenuEntity&) const override { return groups; }
    QString CurrentViewportID() const override { return currentViewport; }
    std::optional<EntityColorOpacity> GetColorAndOpacity(const MenuEntity&) const override { return colors; }
    void LookAt(const QString& id) override { calls << QStringLiteral("LookAt ") + id; }
    // Hands out this object's own store, so a test can preset values before a menu reads them and
    // look up afterwards what the menu wrote.
    Application::SettingsProvider* Parameters() override { return &parameters; }
    void Undo() override { calls << QStringLiteral("Undo"); }
    void Redo() override { calls << QStringLiteral("Redo"); }
    void OpenHyperLink(const QString& address) override { calls << QStringLiteral("Open ") + address; }

    Drawing::HyperLinks links;
    std::vector<DrawingLayoutGroup> groups;
    QString currentViewport;
    std::optional<EntityColorOpacity> colors;
    Application::SettingsProvider parameters;
    QStringList calls;
};

// A view whose state a test sets; every action is recorded as a line of text.
class FakeMenuView : public ContextMenuView
{
public:
    // The pointer leads into the optional, so it holds only until the test resets pick or the fake
    // goes away.
    const SearchCrossPointInfo* Pick() const override { return pick ? &*pick : nullptr; }
    int EditCutPlaneIndex() const override { return editCutPlane; }
    int CutPlaneCount() const override { return cutPlanes; }
    MenuMarkupTool MarkupTool() const override { return tool; }
    bool MeasureMode() const override { return measuring; }
    bool CanMenuBack() const override { return canBack; }
    bool CanEnterMarkup() const override { return canEnter; }
    ContextMenuDrawing* Drawing() const override { return drawing; }
    QWidget* MenuParent() const override { return parent.get(); }

    void MenuEnter() override { actions << QStringLiteral("Enter"); }
    void MenuBack() override { actions << QStringLiteral("Back"); }
    void MenuEnd() override { actions << QStringLiteral("End"); }
    void MenuMove() override { actions << QStringLiteral("Move"); }
    void MenuProperty() override { actions << QStringLiteral("Property"); }
    void MenuViewPreset(const QString& name, bool lookUp) override
    {
        actions << QStringLiteral("View %1 %2").arg(name).arg(lookUp);
    }
    void MenuHyperlinkSetting() override { actions << QStringLiteral("HyperlinkSetting"); }
    void MenuSection(MenuSectionKinds kind) override
    {
        actions << QStringLiteral("Section %1").arg(int(kind));
    }
    void MenuColor(bool layer, uint32_t color) override
    {
        // The colour is written in base 16 without padding: 0xFF00FF00 gives "ff00ff00", while
        // 0x0000FF00 would give just "ff00".
        actions << QStringLiteral("Color %1 %2").arg(layer).arg(color, 0, 16);
    }
    void MenuOpacity(bool group, int opacity) override
    {
        // A bool is written as 0 or 1, so MenuOpacity(true, 75) is recorded as "Opacity 1 75".
        actions << QStringLiteral("Opacity %1 %2").arg(group).arg(opacity);
    }
    void MenuClosed() override { actions << QStringLiteral("Closed"); }
    void SectionMenuLayer(int index) override { actions << QStringLiteral("Layer %1").arg(index); }
    void SectionMenuDelete(int index) override { actions << QStringLiteral("Delete %1").arg(index); }
    void SectionMenuDeleteAll() override { actions << QStringLiteral("DeleteAll"); }
    void ShowMarkupMenu(const QPoint&) override { actions << QStringLiteral("MarkupMenu"); }

    std::optional<SearchCrossPointInfo> pick;
    int editCutPlane = -1;
    int cutPlanes = 0;
    MenuMarkupTool tool = MenuMarkupTool::Non;
    bool measuring = false;
    bool canBack = false;
    bool canEnter = false;
    FakeMenuDrawing* drawing = nullptr;
    // Qt needs a QApplication before any widget is built, so one must exist before this fake is
    // created.
    std::unique_ptr<QWidget> parent = std::make_unique<QWidget>();
    QStringList actions;
};

// Counts every signal a pop-up class declares itself (not those of its bases).
class EventSpies
{
public:
    EventSpies(QObject* object, const QMetaObject& type)
    {
        // methodOffset() is the index of the first method that type adds to its bases, which is
        // how inherited signals such as Closed stay out. The object must be of this type or
        // derived from it for the indexes to fit.
        for (int i = type.methodOffset(); i < type.methodCount(); ++i) {
            const QMetaMethod method = type.method(i);
            if (method.methodType() == QMetaMethod::Signal)
                spies.push_back(std::make_unique<QSignalSpy>(object, method));
        }
    }
    int Total() const
    {
        int total = 0;
        for (const auto& spy : spies)
            total += int(spy->count());
        return total;
    }
    // Lets a test make sure there is something to count, because Total() is also zero when there
    // are no spies.
    size_t Size() const { return spies.size(); }

private:
    // Held by pointer because a QSignalSpy is a QObject, which can't be copied or moved when the
    // vector grows.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
};

} // namespace Tarnic::Shading::Testing
