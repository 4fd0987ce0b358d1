#pragma once

#include "host/ShadingSettings.h"
#include "view/menus/DropDownWindow.h"

class QLabel;

namespace Tarnic::Shading {

// The transparency drop-down of the window's toolbar: one picture each for insulation wraps,
// resist covers and covers, showing and cycling that kind's host transparency mode.
class AlphaDropDownForm : public DropDownWindow
{
    Q_OBJECT
public:
    using AlphaModes = Application::ShadingSettings::AlphaModes;
    enum class Kinds
    {
        InsulationWrap = 0,
        ResistCover = 1,
        Cover = 2
    };

    explicit AlphaDropDownForm(QWidget* parent = nullptr);

    // Loads the pictures and places the drop-down under the screen rectangle.
    void Initialize(const QRect& cellBounds);

    static AlphaModes Mode(Kinds kind);
    // Picture 1 for hide, 2 for alpha, 3 for solid, e.g. "CG\AlphaCover2".
    static QString ImageName(Kinds kind, AlphaModes mode);
    // A left click on a picture: alpha, hide, solid, alpha again.
    void Cycle(Kinds kind);
    QString ShownImage(Kinds kind) const;

signals:
    void AlphaModeChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(Kinds kind);

    QLabel* pictures[3] = {};
    QString shown[3];
};

} // namespace Tarnic::Shading
