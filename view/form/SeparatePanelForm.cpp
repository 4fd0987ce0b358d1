#include "SeparatePanelForm.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace Tarnic::Shading {

ShadingSeparatePanelForm::ShadingSeparatePanelForm(QWidget* owner, const QString& title)
    : QWidget(owner, Qt::Tool)
{
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void ShadingSeparatePanelForm::SetContent(QWidget* content)
{
    layout()->addWidget(content);
    content->show();
}

void ShadingSeparatePanelForm::closeEvent(QCloseEvent* event)
{
    // Only hidden: the panels live on in it until they are docked again.
    event->ignore();
    hide();
    if (ClosedByUser)
        ClosedByUser();
}

} // namespace Tarnic::Shading
