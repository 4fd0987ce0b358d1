// The sample host's answers to the view that need its window: entity moves, the layers of a
// section plane, the grid lines and their toggle.
#include "Viewer.h"

#include "app/drawing/DrawingBaseLines.h"
#include "app/drawing/DrawingCutPlanes.h"
#include "app/drawing/LayerDialog.h"
#include "view/ShadingForm.h"
#include "view/ShadingPanel.h"
#include "view/controller/ShadingControllerDialog.h"
#include "view/form/PropertyForm.h"
#include "view/menus/DropDownWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolBar>
#include <QToolButton>

namespace Tarnic::Viewer {

namespace DrawingCutPlanes = Tarnic::Drawing::DrawingCutPlanes;
namespace DrawingBaseLines = Tarnic::Drawing::DrawingBaseLines;

namespace {

// F1 anywhere in the program opens the guide at the part in use.
class HelpKeys final : public QObject
{
public:
    explicit HelpKeys(std::function<void()> help)
        : help(std::move(help))
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1
            && watched->isWidgetType()) {
            help();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> help;
};

} // namespace

void Viewer::ConnectDrawingHost()
{
    drawing.Host.StartMove = [this] { return form && form->StartMoveEntity(); };
    drawing.Host.LookAtFloor = [this](const QString& floor) {
        if (!form)
            return;
        // The floor's plan: that floor, seen from straight above with the whole model fitted.
        shadingDocument.SetFloorName(floor);
        form->SetFloorHeight();
        Shading::ShadingView view = form->ShadingPanel()->View();
        view.Elevation = 0;
        form->ShadingFit(view);
    };
    helpKeys = std::make_unique<HelpKeys>([this] { ShowHelp(HelpTopicHere()); });
    qApp->installEventFilter(helpKeys.get());
    drawing.Host.CutLayers = [this](int index, const QString& mode) {
        // The choice works on a copy, so a cancelled dialog changes nothing; it does not block,
        // so the view keeps drawing (and recorded input keeps playing) while it is open.
        const DrawingCutPlanes::LayerChooser choose
            = [this](const Shading::CutPlane& plane, DrawingCutPlanes::LayerChoice done) {
                  auto copy = std::make_shared<Shading::CutPlane>(plane);
                  auto* dialog = new Tarnic::Drawing::LayerDialog(drawing, copy.get(), form.get());
                  dialog->setAttribute(Qt::WA_DeleteOnClose);
                  dialog->setWindowModality(Qt::WindowModal);
                  drawing.SetLayerDialogOpen(true);
                  connect(dialog, &QDialog::finished, this, [this, copy, done](int result) {
                      drawing.SetLayerDialogOpen(false);
                      done(result == QDialog::Accepted
                              ? std::optional<Shading::UInt32CollectionDictionary>(copy->GetLayerMask())
                              : std::nullopt);
                  });
                  dialog->open();
              };
        DrawingCutPlanes::ServeCutCommand(drawing, shadingDocument, index, mode, choose, [this](bool) {
            if (form)
                form->InvalidateAndRedraw();
        });
        if (form)
            form->InvalidateAndRedraw();
    };
}

QString Viewer::HelpTopicHere() const
{
    if (qobject_cast<Shading::DropDownWindow*>(QApplication::activePopupWidget()))
        return Shading::DropDownWindow::GetHelpTopic();
    if (qobject_cast<Shading::ShadingControllerDialog*>(QApplication::activeWindow()))
        return Shading::ShadingControllerDialog::GetHelpTopic();
    // The property window shares the context menus' section.
    if (qobject_cast<Shading::ShadingPropertyForm*>(QApplication::activeWindow()))
        return Shading::DropDownWindow::GetHelpTopic();
    if (!form)
        return {};
    const QWidget* focus = QApplication::focusWidget();
    auto within = [focus](const QWidget* panel) { return panel && focus && panel->isAncestorOf(focus); };
    if (within(form->ScenePanel()) || within(form->MarkupPanel()))
        return form->GetHelpTopic() + QStringLiteral("#CG_Scene");
    if (within(form->MoviePanel()))
        return form->GetHelpTopic() + QStringLiteral("#CG_Movie");
    return form->GetHelpTopic();
}

void Viewer::ModelShown()
{
    DrawingBaseLines::Supply(drawing, shadingDocument, gridLinesShown);
}

void Viewer::AddViewTools()
{
    auto* grid = new QToolButton(form->ToolBar());
    grid->setObjectName(QStringLiteral("buttonGridLines"));
    grid->setText(tr("通り芯"));
    grid->setToolTip(tr("Show or hide the grid lines at the level of the floor shown"));
    grid->setCheckable(true);
    // The option the document reads decides too: with it off the document drops the lines.
    gridLinesShown = settings.CreateGridLineMark();
    grid->setChecked(gridLinesShown);
    connect(grid, &QToolButton::toggled, this, [this](bool on) {
        gridLinesShown = on;
        settings.SetCreateGridLineMark(on);
        ModelShown();
        form->OptionSettingsChanged();
    });
    form->ToolBar()->addWidget(grid);
}

} // namespace Tarnic::Viewer
