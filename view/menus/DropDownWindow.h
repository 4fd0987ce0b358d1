#pragma once

#include <QWidget>

namespace Tarnic::Shading {

// A pop-up of the 3D view: it closes on Enter, on Escape and on a right click (its own context
// menu is not shown), and when the user clicks elsewhere. Closed is raised once per showing.
class DropDownWindow : public QWidget
{
    Q_OBJECT
public:
    explicit DropDownWindow(QWidget* parent = nullptr);

    static QString GetHelpTopic() { return QStringLiteral("Main.ShadingForm#object_around"); }
    // Places the top-left corner at the screen point, kept inside that screen's working area.
    void UpdateBounds(const QPoint& point);

signals:
    void Closed();

protected:
    // Runs before Closed, while the controls still hold their values.
    virtual void OnClosing() { }
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Right presses on every child close the window too.
    void WatchRightClicks(QWidget* child);

private:
    bool closedRaised = false;
};

} // namespace Tarnic::Shading
