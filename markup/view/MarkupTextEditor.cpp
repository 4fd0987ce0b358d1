/*
 * Edits the text of a markup item in a box laid over the view. The constructor copies font,
 * colour, alignment and place from the item; Open sizes the box, shows it and takes the focus, and
 * Fit resizes it on each change of the text. The edit ends once, in Commit or Cancel, which both
 * go through Close and then emit their signal. The closed flag keeps a second ending out, and the
 * item itself is not changed here.
 */
#include "markup/view/MarkupTextEditor.h"

#include "markup/MarkupTextItem.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>

namespace Tarnic::Shading {

MarkupTextEditor::MarkupTextEditor(QWidget* view, const MarkupTextItem& item, const QSize& viewSize)
    : QTextEdit(view)
{
    setObjectName(QStringLiteral("markupTextEditor"));
    setAcceptRichText(false);
    setFrameShape(QFrame::Box);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::NoWrap);
    setAttribute(Qt::WA_InputMethodEnabled);
    QFont font(item.FontName().isEmpty() ? QFont().family() : item.FontName());
    // A floor of 6 pixels keeps small text editable: a paper size that comes to 4 pixels in this
    // view is edited at 6.
    font.setPixelSize(std::max(6, MarkupItem::ValueFromPaper(item.Size(), viewSize)));
    font.setBold(item.Bold());
    font.setItalic(item.Italic());
    setFont(font);
    QPalette colours = palette();
    // A colour of 0 has zero alpha and would make the typed text invisible, so opaque black takes
    // its place.
    colours.setColor(QPalette::Text, QColor::fromRgba(item.Color() ? item.Color() : 0xFF000000));
    colours.setColor(QPalette::Base, QColor(255, 255, 255, 230));
    setPalette(colours);
    alignment = item.Alignment();
    setAlignment(alignment == 1 ? Qt::AlignHCenter : alignment == 2 ? Qt::AlignRight : Qt::AlignLeft);
    setPlainText(item.Text());
    const Math::RectangleF range = item.TextRange();
    if (!range.IsEmpty() && !item.Text().isEmpty()) {
        // Fit uses the anchor's y as the bottom edge of the box, hence the bottom corner here. An
        // item without text has no usable range and starts from its end point.
        anchor = MarkupItem::RectangleFromMarkup(range, viewSize).bottomLeft();
    } else {
        anchor = MarkupItem::PointFromMarkup(item.EndPoint(), viewSize);
        const int code = item.TextPosition();
        const QFontMetrics metrics(font);
        // The box grows from the anchor the way the text will sit on it.
        if (code >= 6)
            anchor.ry() += metrics.height();
        else if (code >= 3)
            anchor.ry() += metrics.height() / 2;
    }
    connect(this, &QTextEdit::textChanged, this, &MarkupTextEditor::Fit);
}

void MarkupTextEditor::Open()
{
    Fit();
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    moveCursor(QTextCursor::End);
}

// There are no scroll bars and no wrapping, so the box must hold the whole text. The two added
// spaces leave room for the next character. The bottom edge stays at the anchor, so new lines push
// the top up. With the anchor at x = 300 and a width of 120, the left edge is 300, 240 when
// centred and 180 when right-aligned.
void MarkupTextEditor::Fit()
{
    const QFontMetrics metrics(font());
    const QRect text
        = metrics.boundingRect(QRect(), Qt::TextExpandTabs, toPlainText() + QStringLiteral("  "));
    const int margin = 2 * (frameWidth() + int(document()->documentMargin())) + 4;
    const int width = std::max(text.width(), metrics.horizontalAdvance(QStringLiteral("MMMMMM"))) + margin;
    const int height = std::max(text.height(), metrics.height()) + margin;
    int left = anchor.x();
    if (alignment == 1)
        left -= width / 2;
    else if (alignment == 2)
        left -= width;
    setGeometry(left, anchor.y() - height, width, height);
}

void MarkupTextEditor::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Cancel();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & Qt::ControlModifier)) {
        Commit();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void MarkupTextEditor::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    // A pop-up of the input method takes the focus for a while: only a real leave commits.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        Commit();
}

void MarkupTextEditor::Commit()
{
    if (closed)
        return;
    const QString text = toPlainText();
    // The text is read before closing, and the signal follows it, so a receiver finds the box
    // hidden and the focus back in the view.
    Close();
    emit Committed(text);
}

void MarkupTextEditor::Cancel()
{
    if (closed)
        return;
    Close();
    emit Cancelled();
}

void MarkupTextEditor::Close()
{
    // Must come first: hide() takes the focus away, and the resulting focusOutEvent calls Commit
    // again. With the flag set that call returns, so a cancelled edit isn't committed on its way
    // out.
    closed = true;
    hide();
    if (QWidget* view = parentWidget())
        view->setFocus(Qt::OtherFocusReason);
    // Deferred, because Commit and Cancel still emit from this object after Close returns.
    deleteLater();
}

} // namespace Tarnic::Shading
