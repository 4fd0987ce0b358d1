#pragma once

#include <QWidget>

class QFrame;
class QPushButton;

namespace Tarnic::Shading {

// The small command form shown at the cursor on a right click in a markup tool other than
// selection: enter, back and end, each closing the form after its action.
class ShadingMarkupContextForm : public QWidget
{
    Q_OBJECT
public:
    explicit ShadingMarkupContextForm(QWidget* parent);

    void SetEnabledEnterButton(bool value);
    void SetEnabledBackButton(bool value);
    void HideEnterButton();
    void HideBackButton();
    void HideEndButton();
    // Places the top-left corner at the screen point, kept inside the screen's working area.
    void UpdateBounds(const QPoint& point);
    QPushButton* EnterButton() const { return buttonEnter; }
    QPushButton* BackButton() const { return buttonBack; }
    QPushButton* EndButton() const { return buttonEnd; }

signals:
    void EnterButtonClick();
    void BackButtonClick();
    void EndButtonClick();
    void Closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QFrame* separator = nullptr;
    QPushButton* buttonEnter = nullptr;
    QPushButton* buttonBack = nullptr;
    QPushButton* buttonEnd = nullptr;
};

} // namespace Tarnic::Shading
