// The viewer's side of model import: its report in the status label and messages, and the
// imported data in the property window.

#include "Viewer.h"

#include "app/drawing/ModelLoading.h"
#include "view/ShadingForm.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTextStream>
#include <QToolBar>

namespace Tarnic::Viewer {

namespace {

constexpr size_t MessagesShown = 12;

} // namespace

// Standard error gets the whole report first, model or not, so the early return below loses no
// message. The label and the message box need result.Model.
void Viewer::ShowImportReport(const Tarnic::Drawing::ImportResult& result)
{
    const Tarnic::Drawing::ImportReport& report = result.Report;
    QTextStream err(stderr);
    for (const QString& text : report.Messages)
        err << "tarnic-shading-viewer: " << text << "\n";
    if (!report.WithoutGeometry.empty())
        err << "tarnic-shading-viewer: " << tr("without geometry: ")
            << QStringList(report.WithoutGeometry.begin(), report.WithoutGeometry.end())
                   .join(QStringLiteral(" "))
            << "\n";
    if (result.Model)
        SetStatus(Tarnic::Drawing::ImportStatusText(report, *result.Model));
    // The box says that the model was read, so it needs one; a screenshot run gets no box, only
    // the label and standard error.
    if (!result.Model || report.Messages.empty() || !options.Screenshot.isEmpty())
        return;
    QStringList lines;
    for (size_t i = 0; i < report.Messages.size() && i < MessagesShown; ++i)
        lines << report.Messages[i];
    // With 15 messages the box lists 12 and this line counts 3 more; with exactly 12 it is left
    // out.
    if (report.Messages.size() > MessagesShown)
        lines
            << tr("... and %1 more (printed on standard error).").arg(report.Messages.size() - MessagesShown);
    messageBox.ShowWarning(
        tr("The model was read; some of it could not be shown:\n\n") + lines.join(QLatin1Char('\n')),
        tr("Open model"));
}

void Viewer::SetStatus(const QString& text)
{
    // An empty text creates no label but clears one that exists. Without a window nothing happens,
    // the title included.
    if (!form || (!statusLabel && text.isEmpty()))
        return;
    // Made on first use, then reused; the toolbar is its parent and deletes it.
    if (!statusLabel) {
        statusLabel = new QLabel(form->ToolBar());
        statusLabel->setObjectName(QStringLiteral("importStatus"));
        statusLabel->setContentsMargins(8, 0, 8, 0);
        form->ToolBar()->addWidget(statusLabel);
    }
    statusLabel->setText(text);
    UpdateTitle();
}

// Appends to the rows already there, in a fixed order; an empty field gives no row.
void Viewer::AddImportedRows(const Tarnic::Drawing::DrawingEntity& entity, Properties& rows)
{
    if (!entity.Name.isEmpty())
        rows.emplace_back(QStringLiteral("Name"), entity.Name);
    if (!entity.FloorName.isEmpty())
        rows.emplace_back(QStringLiteral("Floor"), entity.FloorName);
    if (!entity.IfcType.isEmpty())
        rows.emplace_back(QStringLiteral("Type"), entity.IfcType);
    if (!entity.SystemName.isEmpty())
        rows.emplace_back(QStringLiteral("System"), entity.SystemName);
}

} // namespace Tarnic::Viewer
