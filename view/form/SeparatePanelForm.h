#pragma once

#include <QWidget>

#include <functional>

namespace Tarnic::Shading {

// The window the side panels move into when they are not docked. Closing it by the user only
// hides it and tells the owner.
class ShadingSeparatePanelForm : public QWidget
{
    Q_OBJECT
public:
    explicit ShadingSeparatePanelForm(QWidget* owner, const QString& title);
    // Takes the panels' container in as its content.
    void SetContent(QWidget* content);
    std::function<void()> ClosedByUser;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace Tarnic::Shading
