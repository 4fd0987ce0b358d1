/*
 * Shows a small frameless window with up to three command buttons and reports the choice through
 * signals. The owner first hides or disables the buttons that don't apply, then calls
 * UpdateBounds, which needs the final size, and then shows the form. Every close passes through
 * closeEvent, which emits Closed; for a button, Closed therefore arrives before the button's own
 * signal. The form deletes itself after closing, so the owner must drop its pointer on Closed.
 */
#include "markup/view/MarkupContextForm.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace Tarnic::Shading {

ShadingMarkupContextForm::ShadingMarkupContextForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("ShadingMarkupContextForm"));
    // The deletion is deferred to the event loop, which is why the button handlers below can still
    // emit a signal after close().
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    auto* title = new QLabel(QCoreApplication::translate("ShadingMarkupContextForm", "注記"), this);
    layout->addWidget(title);
    buttonEnter
        = new QPushButton(QCoreApplication::translate("ShadingMarkupContextForm", "確定 (Enter)"), this);
    buttonEnter->setObjectName(QStringLiteral("buttonEnter"));
    separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    buttonBack
        = new QPushButton(QCoreApplication::translate("ShadingMarkupContextForm", "戻る (BackSpace)"), this);
    buttonBack->setObjectName(QStringLiteral("buttonBack"));
    buttonEnd
        = new QPushButton(QCoreApplication::translate("ShadingMarkupContextForm", "キャンセル (ESC)"), this);
    buttonEnd->setObjectName(QStringLiteral("buttonEnd"));
    for (QWidget* w : std::initializer_list<QWidget*>{buttonEnter, separator, buttonBack, buttonEnd})
        layout->addWidget(w);
    // Each button closes the form first, so the action sees the cursor back in the view.
    connect(buttonEnter, &QPushButton::clicked, this, [this] {
        close();
        emit EnterButtonClick();
    });
    connect(buttonBack, &QPushButton::clicked, this, [this] {
        close();
        emit BackButtonClick();
    });
    connect(buttonEnd, &QPushButton::clicked, this, [this] {
        close();
        emit EndButtonClick();
    });
}

void ShadingMarkupContextForm::SetEnabledEnterButton(bool value)
{
    buttonEnter->setEnabled(value);
}

void ShadingMarkupContextForm::SetEnabledBackButton(bool value)
{
    buttonBack->setEnabled(value);
}

void ShadingMarkupContextForm::HideEnterButton()
{
    buttonEnter->hide();
    // The line only divides Enter from the buttons below it, so it goes as well. Hidden widgets
    // take no room in the layout, and adjustSize shrinks the window to what is left.
    separator->hide();
    adjustSize();
}

void ShadingMarkupContextForm::HideBackButton()
{
    buttonBack->hide();
    adjustSize();
}

void ShadingMarkupContextForm::HideEndButton()
{
    buttonEnd->hide();
    adjustSize();
}

void ShadingMarkupContextForm::UpdateBounds(const QPoint& point)
{
    // The limits below use width() and height(), so the size must be settled first.
    adjustSize();
    QPoint at = point;
    if (const QScreen* screen = QGuiApplication::screenAt(point)) {
        const QRect area = screen->availableGeometry();
        // The inner max keeps the upper limit from falling below the lower one when the form is
        // larger than the area, as clamp requires. With an area from 0 to 1919 and a form 200
        // wide, x = 1800 becomes 1719. A point on no screen is used as it is.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - height())));
    }
    move(at);
}

void ShadingMarkupContextForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ShadingMarkupContextForm::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit Closed();
}

void ShadingMarkupContextForm::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    close();
}

} // namespace Tarnic::Shading
