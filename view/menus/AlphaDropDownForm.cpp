/*
 * Shows a row of pictures and turns left clicks on them into changes of the host's transparency
 * settings. The settings hold the mode; the form keeps only the name of the image on show. A click
 * reaches eventFilter, which calls Cycle; that stores the next mode, refreshes the picture through
 * Show and emits AlphaModeChanged. The constructor leaves the labels empty, so Initialize has to
 * run before the form is shown.
 */
#include "view/menus/AlphaDropDownForm.h"

#include "host/Host.h"
#include "host/Images.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace Tarnic::Shading {

namespace {

using Modes = AlphaDropDownForm::AlphaModes;
using Kinds = AlphaDropDownForm::Kinds;

// Indexed by the value of Kinds, as are pictures and shown, so the order here must follow the
// enum.
const char* const ImageStems[] = {"CG\\AlphaInsulationWrap", "CG\\AlphaResistCover", "CG\\AlphaCover"};

} // namespace

AlphaDropDownForm::AlphaDropDownForm(QWidget* parent)
    : DropDownWindow(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    // Ties the window's size to the layout's size hint, so it follows the size of the pictures.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (QLabel*& picture : pictures) {
        picture = new QLabel(this);
        picture->setFrameShape(QFrame::StyledPanel);
        picture->installEventFilter(this);
        layout->addWidget(picture);
    }
}

AlphaDropDownForm::AlphaModes AlphaDropDownForm::Mode(Kinds kind)
{
    const Application::ShadingSettings& settings = Host::Current().ShadingSettings();
    switch (kind) {
    case Kinds::InsulationWrap:
        return settings.AlphaOfInsulationWrapMode();
    case Kinds::ResistCover:
        return settings.AlphaOfResistCoverMode();
    case Kinds::Cover:
        break;
    }
    return settings.AlphaOfCoverMode();
}

QString AlphaDropDownForm::ImageName(Kinds kind, AlphaModes mode)
{
    // Cover with Solid, for instance, gives picture 3 and the name "CG\AlphaCover3".
    const int picture = mode == Modes::Hide ? 1 : mode == Modes::Solid ? 3 : 2;
    return QString::fromUtf8(ImageStems[int(kind)]) + QString::number(picture);
}

void AlphaDropDownForm::Initialize(const QRect& cellBounds)
{
    for (Kinds kind : {Kinds::InsulationWrap, Kinds::ResistCover, Kinds::Cover})
        Show(kind);
    adjustSize();
    // QRect's bottom is its last row inside: a cell with top 10 and height 20 has bottom 29, so
    // the extra 1 puts the form at 30, just below it.
    UpdateBounds(cellBounds.bottomLeft() + QPoint(0, 1));
}

void AlphaDropDownForm::Show(Kinds kind)
{
    shown[int(kind)] = ImageName(kind, Mode(kind));
    pictures[int(kind)]->setPixmap(QPixmap::fromImage(Tools::Images::GetOther(shown[int(kind)])));
}

QString AlphaDropDownForm::ShownImage(Kinds kind) const
{
    return shown[int(kind)];
}

void AlphaDropDownForm::Cycle(Kinds kind)
{
    const Modes next = [mode = Mode(kind)] {
        switch (mode) {
        case Modes::Alpha:
            return Modes::Hide;
        case Modes::Hide:
            return Modes::Solid;
        case Modes::Solid:
            break;
        }
        return Modes::Alpha;
    }();
    Application::ShadingSettings& settings = Host::Current().ShadingSettings();
    switch (kind) {
    case Kinds::InsulationWrap:
        settings.SetAlphaOfInsulationWrapMode(next);
        break;
    case Kinds::ResistCover:
        settings.SetAlphaOfResistCoverMode(next);
        break;
    case Kinds::Cover:
        settings.SetAlphaOfCoverMode(next);
        break;
    }
    // Must come after the setter, because Show reads the mode back from the settings.
    Show(kind);
    emit AlphaModeChanged();
}

bool AlphaDropDownForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        for (int i = 0; i < 3; ++i) {
            // The label's index doubles as its Kinds value in the cast below.
            if (watched == pictures[i] && mouse->button() == Qt::LeftButton) {
                Cycle(Kinds(i));
                return true;
            }
        }
        if (mouse->button() == Qt::RightButton) {
            close();
            return true;
        }
    }
    // Whatever is not handled above, context menu requests included, gets the base class's closing
    // rules.
    return DropDownWindow::eventFilter(watched, event);
}

} // namespace Tarnic::Shading
