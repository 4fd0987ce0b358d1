#pragma once

#include <QSize>
#include <QTextEdit>

namespace Tarnic::Shading {

class MarkupTextItem;

// The in-place editor of a text markup: a frameless multi-line box over the view at the text's
// place, in the text's font, size and colour, so the text is typed (with the platform's input
// methods) where it will stand. Ctrl+Enter or leaving the box commits; Escape cancels. It
// deletes itself when it closes.
class MarkupTextEditor : public QTextEdit
{
    Q_OBJECT
public:
    MarkupTextEditor(QWidget* view, const MarkupTextItem& item, const QSize& viewSize);

    void Open();
    void Commit();
    void Cancel();

signals:
    void Committed(const QString& text);
    void Cancelled();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Fit();
    void Close();

    QPoint anchor;
    int alignment = 0;
    bool closed = false;
};

} // namespace Tarnic::Shading
