#pragma once

#include <QFrame>

namespace Tarnic::Shading {

// A borderless drop-down under a button: Enter closes it, Escape closes it and marks it closed by
// escape (its result is then discarded), a click elsewhere closes it like Enter.
class ShadingSceneDropDown : public QFrame
{
    Q_OBJECT
public:
    explicit ShadingSceneDropDown(QWidget* parent = nullptr);

    bool ClosedByEscape() const { return closedByEscape; }
    void ShowBelow(QWidget* anchor);
    // Closes as Enter does.
    void Accept() { close(); }
    void Cancel();

signals:
    void Closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool closedByEscape = false;
    bool closedSignalled = false;
};

} // namespace Tarnic::Shading
