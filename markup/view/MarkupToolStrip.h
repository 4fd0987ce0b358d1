#pragma once

#include "markup/edit/MarkupPanelLink.h"

#include <QCoreApplication>
#include <QWidget>

#include <functional>
#include <map>

class QAbstractButton;
class QButtonGroup;
class QPushButton;

namespace Tarnic::Shading {

// The markup side panel in its smallest form: the tool buttons, undo and redo, OK and Cancel.
// Styles come from the user's markup settings. The full markup panel takes its place.
class MarkupToolStrip : public QWidget, public MarkupPanelLink
{
    Q_OBJECT
public:
    static constexpr const char* CannotFinishWhileDrawing = QT_TRANSLATE_NOOP("MarkupToolStrip",
        "Cannot finish the editing of the scene during drawing.\n Please click a button again after drawing "
        "was finished.");

    explicit MarkupToolStrip(QWidget* parent = nullptr);

    // Set by the window.
    std::function<void(MarkupMode mode, bool cancel)> ChangeMode; // the window's ChangeMarkupMode
    std::function<void()> CancelInProgress; // the view's CancelMarkupItem
    std::function<bool()> IsRendering;
    std::function<void(bool flush)> Finish; // OK: true, Cancel: false
    std::function<MarkupItems*()> Layer;
    std::function<void()> Undo;
    std::function<void()> Redo;

    QAbstractButton* ModeButton(MarkupMode mode) const;
    QPushButton* OkButton() const { return buttonOK; }
    QPushButton* CancelButton() const { return buttonCancel; }
    QPushButton* UndoButton() const { return buttonUndo; }
    QPushButton* RedoButton() const { return buttonRedo; }

    // MarkupPanelLink.
    MarkupStyle Style(MarkupMode mode) const override;
    MarkupMode GetMarkupMode() const override { return mode; }
    void ToMarkupMode(const QString& name) override;
    void SetSelectPage(MarkupItems* markupItems) override { }
    void UpdateUndoRedoButton() override;
    void StartMarkup() override;
    void EndMarkup() override;

private:
    void ButtonClicked(MarkupMode clicked);
    void FinishClicked(bool flush);

    MarkupMode mode = MarkupMode::Select;
    std::map<MarkupMode, QAbstractButton*> buttons;
    QButtonGroup* group = nullptr;
    QPushButton* buttonUndo = nullptr;
    QPushButton* buttonRedo = nullptr;
    QPushButton* buttonOK = nullptr;
    QPushButton* buttonCancel = nullptr;
};

} // namespace Tarnic::Shading
