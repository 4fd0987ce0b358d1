#pragma once

#include "measure/MeasureInput.h"
#include "measure/SearchCrossPointInfo.h"
#include "view/panel/EntityKeys.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Tarnic::Shading {

class MeasureState;
class MoveEntityManager;

// A left press or completed click as a mode sees it.
struct PanelClick
{
    std::optional<SearchCrossPointInfo> Pick;
    QPoint Location;
    bool Touch = false;
    Qt::KeyboardModifiers Modifiers;

    bool OnEntity() const { return Pick && Pick->IsEntity(); }
    bool ShiftOnly() const { return Modifiers == Qt::ShiftModifier; }
};

// A mode that reuses the view's clicks and keys (entity move, measuring, entity selection). The
// view keeps navigation for itself and hands these the presses, completed clicks and command keys.
class PanelInputMode
{
public:
    virtual ~PanelInputMode() = default;

    virtual QString CursorName(Qt::KeyboardModifiers modifiers) const = 0;
    // A left press before the view's own handling; true when the mode consumed it.
    virtual bool Press(const PanelClick& click) { return false; }
    // A left click completed within the click time.
    virtual void Click(const PanelClick& click) { }
    virtual void Escape() { }
    virtual void Enter() { }
    virtual void Back() { }
    virtual void Space() { }
    // Whether Back would change anything (the menus enable it by this).
    virtual bool CanBack() const { return false; }

    // Set by the view: repaint after a change, and end this mode (true: cancelled).
    std::function<void()> Changed;
    std::function<void(bool cancel)> Finish;

protected:
    void NotifyChanged() const
    {
        if (Changed)
            Changed();
    }
    void Finished(bool cancel) const
    {
        if (Finish)
            Finish(cancel);
    }
};

// Picking entities into a key set; the callback gets the keys at the end, null when cancelled.
class SelectEntityInput final : public PanelInputMode
{
public:
    using Callback = std::function<void(const EntityKeys*)>;
    SelectEntityInput(EntityKeys keys, Callback callback);

    const EntityKeys& Keys() const { return keys; }
    // Shift removes the entity, otherwise it is added when absent.
    void Toggle(const EntityKey& key, bool remove);
    // Calls the callback once.
    void End(bool cancel);

    QString CursorName(Qt::KeyboardModifiers modifiers) const override;
    void Click(const PanelClick& click) override;
    void Escape() override { Finished(true); }
    void Enter() override { Finished(false); }
    void Back() override;
    bool CanBack() const override { return !keys.empty(); }

private:
    EntityKeys keys;
    Callback callback;
};

// Measuring between picked points: a click arms base points or measures from them; a press on
// the spot of the last click performs the pending key (MeasureInput).
class MeasuringInput final : public PanelInputMode
{
public:
    explicit MeasuringInput(MeasureState& state);

    // Asked at each click: measuring for a markup dimension, one-point measuring, markup entering.
    std::function<bool()> IsMarkupMeasure;
    std::function<bool()> IsOnePointMode;
    std::function<void()> EnterMarkup;

    MeasureState& State() const { return state; }
    MeasureInput::PendingKeys Pending() const { return clicks.PendingKey(); }
    void ClearPending() { clicks.Clear(); }

    QString CursorName(Qt::KeyboardModifiers modifiers) const override
    {
        return QStringLiteral("ShadingMeasure");
    }
    bool Press(const PanelClick& click) override;
    void Click(const PanelClick& click) override;
    void Escape() override { Finished(false); }
    void Back() override;
    void Space() override;
    bool CanBack() const override;

private:
    bool Ask(const std::function<bool()>& question) const { return question && question(); }

    MeasureState& state;
    MeasureInput clicks;
};

// Moving an entity in steps by its arrows; Enter confirms, Back takes a step back, Escape cancels.
class MoveEntityInput final : public PanelInputMode
{
public:
    // drawingCommand receives "Cmd.Operation.Enter" and "Cmd.Operation.Cancel".
    MoveEntityInput(
        std::unique_ptr<MoveEntityManager> manager, std::function<void(const QString&)> drawingCommand);
    ~MoveEntityInput() override;

    MoveEntityManager& Manager() const { return *manager; }

    QString CursorName(Qt::KeyboardModifiers modifiers) const override
    {
        return QStringLiteral("ShadingNormal");
    }
    // A press on an arrow moves along it.
    bool Press(const PanelClick& click) override;
    void Escape() override;
    void Enter() override;
    void Back() override;
    bool CanBack() const override;

private:
    std::unique_ptr<MoveEntityManager> manager;
    std::function<void(const QString&)> drawingCommand;
};

} // namespace Tarnic::Shading
