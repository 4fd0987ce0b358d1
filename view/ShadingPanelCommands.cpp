// The view control's commands: menu actions, scene and parts targets, and capture.
#include "view/ShadingPanel.h"

#include "host/Commands.h"
#include "host/Host.h"
#include "host/Temporary.h"
#include "view/ShadingDocument.h"
#include "view/panel/PanelCapture.h"
#include "view/panel/PanelDrawing.h"
#include "view/panel/PanelWindow.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>

#include <cmath>

namespace Tarnic::Shading {

using Application::CommandBuilder;

namespace {

// These keys mark who started the current parts search. The two Clear methods compare against them
// first, so that clearing scene targets does not wipe a parts outline search, and the reverse.
const QString sceneSearchKey = QStringLiteral("[CG Scene]");
const QString partsSearchKey = QStringLiteral("[CG Parts]");

// Flattens the targets into ID pairs behind the command name, ExternalID before EntityID, in the
// order of the collection. An empty collection adds no arguments.
template <class Targets> QString WithTargets(const QString& name, const Targets& targets)
{
    CommandBuilder builder(name);
    for (const auto& key : targets)
        builder.Arg(key.ExternalID).Arg(key.EntityID);
    return builder.ToString();
}

// Does nothing when no host is installed, so the menu methods can call it without a check of their
// own.
void SendMainForm(const QString& text)
{
    if (Host::IsInstalled())
        Host::Current().MainForm().OnCommand(text);
}

// Stands in when the SaveFileDialog hook is not set. The filterIndex counts from 1 both ways; a
// cancelled dialog returns an empty string and leaves it unchanged.
QString DefaultSaveFileDialog(const QString& folder, const QStringList& filters, int& filterIndex)
{
    QFileDialog dialog(nullptr, QString(), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    // An index of 2 picks filters[1]. A stored index outside the list is passed over and the
    // dialog keeps its own first choice.
    if (filterIndex >= 1 && filterIndex <= filters.size())
        dialog.selectNameFilter(filters[filterIndex - 1]);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return dialog.selectedFiles().constFirst();
}

} // namespace

// ---- menu actions ----

void ShadingPanel::MenuEnter()
{
    // moveEntity comes first: when both are set, it alone receives Enter.
    if (moveEntity)
        moveEntity->Enter();
    else if (selectEntity)
        selectEntity->Enter();
}

void ShadingPanel::MenuBack()
{
    if (PanelInputMode* mode = ActiveMode())
        mode->Back();
}

void ShadingPanel::MenuEnd()
{
    if (PanelInputMode* mode = ActiveMode())
        mode->Escape();
}

bool ShadingPanel::CanMenuBack() const
{
    const PanelInputMode* mode = ActiveMode();
    return mode && mode->CanBack();
}

void ShadingPanel::MenuMove()
{
    if (searchCrossPointInfo && searchCrossPointInfo->IsEntity())
        SendMainForm(
            CommandBuilder::Build(QStringLiteral("Cmd.Common.Move.CG"), searchCrossPointInfo->EntityID));
}

void ShadingPanel::MenuProperty()
{
    if (searchCrossPointInfo && searchCrossPointInfo->IsEntity())
        window->ShowPropertyForm(searchCrossPointInfo->ExternalID, searchCrossPointInfo->EntityID);
}

void ShadingPanel::MenuHyperlinkSetting()
{
    if (searchCrossPointInfo && searchCrossPointInfo->IsEntity())
        SendMainForm(CommandBuilder::Build(QStringLiteral("Cmd.Common.HyperLink"),
            searchCrossPointInfo->ExternalID, searchCrossPointInfo->EntityID));
}

void ShadingPanel::MenuSection(SectionKinds kind)
{
    // Without a document or a picked entity there is no face to cut along, so nothing is added.
    if (!shadingDocument || !searchCrossPointInfo || !searchCrossPointInfo->IsEntity())
        return;
    const Math::PointF normal = searchCrossPointInfo->CrossFaceNormal;
    // The plane goes 10 units off the picked point along the face normal: a point at Z 50 on a
    // face pointing up gives a plane through Z 60. If the plane is refused, the method must stop
    // here, because the index below would then name an older plane.
    if (!AddCutPlane(searchCrossPointInfo->CrossPoint + normal * 10.0f, normal))
        return;
    // Relies on the new plane being last in the list: with three planes after the add, its index
    // is 2.
    const int index = shadingDocument->CutPlanes().Count() - 1;
    const QString cut = QStringLiteral("Cmd.Drawing.ShadingLayersSetting.Cut");
    // For All the flags are refreshed directly on the document; the other kinds go to the drawing
    // as a command that carries the plane's index and how to set its layers.
    if (kind == SectionKinds::All)
        shadingDocument->UpdateCutPlaneFlag();
    else
        SendDrawing(CommandBuilder::Build(cut, index,
            kind == SectionKinds::Default ? QStringLiteral("DefaultSet") : QStringLiteral("Add")));
    InvalidateAndRedraw();
}

void ShadingPanel::MenuColor(bool layer, uint32_t color)
{
    // The color command carries the EntityID without an ExternalID, so a pick with a nonzero
    // ExternalID is turned away here. MenuOpacity sends both IDs and therefore accepts such picks.
    if (!searchCrossPointInfo || !searchCrossPointInfo->IsEntity() || searchCrossPointInfo->ExternalID != 0)
        return;
    SendDrawing(CommandBuilder::Build(QStringLiteral("Cmd.Drawing.ShadingColorChange"),
        layer ? QStringLiteral("Layer") : QStringLiteral("Entity"), searchCrossPointInfo->EntityID, color));
}

void ShadingPanel::MenuOpacity(bool layerGroup, int opacity)
{
    if (!searchCrossPointInfo || !searchCrossPointInfo->IsEntity())
        return;
    SendDrawing(CommandBuilder::Build(QStringLiteral("Cmd.Drawing.ShadingOpacityChange"),
        layerGroup ? QStringLiteral("LayerGroup") : QStringLiteral("Layer"), searchCrossPointInfo->ExternalID,
        searchCrossPointInfo->EntityID, opacity));
}

void ShadingPanel::MenuClosed()
{
    // The flag makes a repeated close harmless: once it is down, neither the selection call nor
    // the redraw is run again.
    if (!showSearchCrossPointInfo)
        return;
    showSearchCrossPointInfo = false;
    drawing->SelectEntity(0, 0);
    InvalidateAndRedraw();
}

void ShadingPanel::SectionMenuLayer(int index)
{
    SendDrawing(CommandBuilder::Build(QStringLiteral("Cmd.Drawing.ShadingLayersSetting.Cut"), index));
}

void ShadingPanel::SectionMenuDelete(int index)
{
    // A failed removal leaves the flags, the edit index and the picture as they were.
    if (!shadingDocument || !shadingDocument->CutPlanes().Remove(index))
        return;
    shadingDocument->UpdateCutPlaneFlag();
    // An index kept from before the removal could now name a different plane or none, so editing
    // is dropped.
    editCutPlaneIndex = -1;
    InvalidateAndRedraw();
}

void ShadingPanel::SectionMenuDeleteAll()
{
    if (!shadingDocument)
        return;
    shadingDocument->CutPlanes().Clear();
    shadingDocument->UpdateCutPlaneFlag();
    editCutPlaneIndex = -1;
    InvalidateAndRedraw();
}

// ---- targets ----

void ShadingPanel::AddSceneCommentTargets(
    const Tarnic::Shading::SceneCommentTargets* targets, bool partsSearch, bool highlight)
{
    if (!targets)
        return;
    // Targets pile up over several calls until ClearSceneCommentTargets empties them, whereas the
    // highlight setting below is replaced by the latest call.
    for (const SceneCommentTarget& target : *targets)
        sceneCommentTargets.Add(target);
    highlightSceneCommentTargets = highlight;
    if (partsSearch) {
        // The key is what lets ClearSceneCommentTargets recognize this search later as its own.
        drawing->SetPartsSearchKey(sceneSearchKey);
        // The search covers the targets passed in this call, not the whole collection gathered so
        // far.
        SendDrawing(WithTargets(QStringLiteral("Cmd.Drawing.PartsSearch.CG_SceneTarget"), *targets));
        drawing->CheckAllPartsSearchResults();
        SendMainForm(QStringLiteral("Main.PartsSearchBar|true"));
        // Focus is claimed after the search bar command, so that key input ends up in this view.
        setFocus();
    }
    InvalidateAndRedraw();
}

void ShadingPanel::ClearSceneCommentTargets()
{
    sceneCommentTargets.Clear();
    highlightSceneCommentTargets = false;
    isRenderOnlySceneCommentTargets = false;
    // The comment targets go in any case, but the parts search is cleared only if it still carries
    // the scene key.
    if (drawing->PartsSearchKey() == sceneSearchKey)
        drawing->ClearPartsSearch();
    InvalidateAndRedraw();
}

void ShadingPanel::AddPartsOutlineTargets(const EntityKeys& targets, bool entityFit)
{
    highlightPartsOutlineTargets = true;
    drawing->SetPartsSearchKey(partsSearchKey);
    if (entityFit) {
        // The fit command has an argument ahead of the ID pairs, so it is built here and not
        // through WithTargets.
        CommandBuilder fit(QStringLiteral("Cmd.Drawing.ShadingEntityBoxFit"));
        fit.Arg(QStringLiteral("False"));
        for (const Tarnic::Shading::EntityKey& key : targets)
            fit.Arg(key.ExternalID).Arg(key.EntityID);
        SendDrawing(fit.ToString());
    }
    SendDrawing(WithTargets(QStringLiteral("Cmd.Drawing.PartsSearch.CG_PartsOutlineTarget"), targets));
    drawing->CheckAllPartsSearchResults();
    SendMainForm(QStringLiteral("Main.PartsSearchBar.ActivateNotHoverOpen|true"));
    setFocus();
    InvalidateAndRedraw();
}

void ShadingPanel::ClearPartsOutlineTargets()
{
    // A search under another key is left untouched.
    if (drawing->PartsSearchKey() != partsSearchKey)
        return;
    drawing->ClearPartsSearch();
    highlightPartsOutlineTargets = false;
    InvalidateAndRedraw();
}

// ---- forwarders ----

void ShadingPanel::UpdateInterferenceMovieFrame()
{
    window->UpdateInterferenceMovieFrame();
}

void ShadingPanel::InitializeMovieFrame()
{
    window->InitializeMovieFrame();
}

void ShadingPanel::UpdatePartsOutline(bool force)
{
    window->UpdatePartsOutline(force);
}

void ShadingPanel::UpdatePartsOutlineProperties()
{
    window->UpdatePartsOutlineProperties();
}

void ShadingPanel::ShadingScenePanelUpdate()
{
    window->ShadingScenePanelUpdate();
}

void ShadingPanel::ShadingPanelSaveVelmoScene()
{
    window->ShadingPanelSaveVelmoScene();
}

// ---- capture ----

void ShadingPanel::PrintScreen(int mode, int ratio)
{
    if (!Host::IsInstalled())
        return;
    Host& host = Host::Current();
    const QString caption = tr("Capture");
    QImage image;
    int used = ratio;
    // Steps the scale down until an image can be made: if 4 and 3 fail, the result is made at 2. A
    // ratio below 1 skips the loop and ends in the error message below.
    for (; used >= 1; --used) {
        image = CreateEntitiesImage(size() * used, 0, false);
        if (!image.isNull())
            break;
    }
    if (image.isNull()) {
        host.MessageBox().ShowError(tr("Failed in making of image."), caption);
        return;
    }
    {
        // The markups shown go plainly onto the picture, scaled with it.
        QPainter painter(&image);
        // The enclosing block destroys the painter here, so painting has ended before the image is
        // changed or handed on.
        DrawMarkupItem(painter, image.size(), true);
    }
    // Converts dots per inch to dots per meter, one inch being 0.0254 m. With a dpi of 96 and a
    // scale of 2, 192 / 0.0254 rounds to 7559.
    const int dotsPerMeter = int(std::lround(dpi * used / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    if (used < ratio) {
        host.MessageBox().ShowInformation(
            tr("Cannot make image of %1 dpi with current window size. Lower to %2 dpi, and make.")
                .arg(std::lround(dpi * ratio))
                .arg(std::lround(dpi * used)),
            caption);
        // Stores the scale that worked, and only after a fallback; a capture at the requested
        // scale leaves the parameter alone.
        host.Parameters().SetValue(QStringLiteral("Shading.PrintScreenDialog.Ratio"), used);
    }

    // Mode 0 saves to a file, 1 copies to the clipboard, and any other value sends by mail.
    if (mode == 0) {
        Application::Parameters& parameters = host.Parameters();
        int filterIndex = parameters.GetInt32(QStringLiteral("Capture.FilterIndex"), 2);
        const QString folder = parameters.GetDirectory(QStringLiteral("Capture.SaveFolder"));
        const QString chosen = SaveFileDialog
            ? SaveFileDialog(folder, PanelCapture::DialogFilters(), filterIndex)
            : DefaultSaveFileDialog(folder, PanelCapture::DialogFilters(), filterIndex);
        // Cancelling leaves the remembered folder and filter as they were.
        if (chosen.isEmpty())
            return;
        // The chosen file type's extension when none was typed.
        const QString path = PanelCapture::WithFilterSuffix(chosen, filterIndex);
        // Folder and filter are remembered before the write, so they are kept even if saving
        // fails.
        parameters.SetValue(QStringLiteral("Capture.SaveFolder"), QFileInfo(path).absolutePath());
        parameters.SetValue(QStringLiteral("Capture.FilterIndex"), filterIndex);
        if (!PanelCapture::SaveImageFile(image, path))
            host.MessageBox().ShowError(tr("Failed in save of picture file."), tr("Capture of CG"));
        return;
    }
    if (mode == 1) {
        QGuiApplication::clipboard()->setImage(image);
        return;
    }

    // By mail: the picture goes to a folder of its own that outlives this call, for the mail client.
    const Application::Parameters& parameters = host.Parameters();
    // Taking the file name alone drops any folder in the setting, so that the picture lands in the
    // temporary folder: "a/b/shot.png" becomes "shot.png".
    QString name = QFileInfo(
        parameters.GetString(QStringLiteral("CaptureImage.FileName"), QStringLiteral("Capture.png")))
                       .fileName();
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".png");
    const QString folder = Tools::Temporary::CreateFolder();
    const QString attachment = QDir(folder).filePath(name);
    // Either separator works and empty parts vanish: "a;b,,c" gives three recipients.
    const QStringList recipients = parameters.GetString(QStringLiteral("CaptureImage.To"))
                                       .split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts);
    const PanelCapture::MailCommand command = PanelCapture::BuildMailCommand(attachment,
        parameters.GetString(QStringLiteral("CaptureImage.Subject")),
        parameters.GetString(QStringLiteral("CaptureImage.Body")), recipients);
    const QString failedText = tr("Failed in sending of picture by mail.");
    // The folder is tested first, because with an empty one the attachment path would be a bare
    // relative name and the picture would be written to the current directory.
    if (folder.isEmpty() || !PanelCapture::SaveImageFile(image, attachment)) {
        host.MessageBox().ShowError(failedText, caption);
        return;
    }
    // A set StartProcess hook takes the place of the mail handler below, and its failure is shown
    // without a reason.
    if (StartProcess) {
        if (!StartProcess(command.Program, command.Arguments))
            host.MessageBox().ShowError(failedText, caption);
        return;
    }
    // The reason goes with the message: a missing or failing mail handler is the user's to fix.
    QString reason;
    // Captures copies of the texts and looks up the host anew, so it stays usable if it is called
    // after PrintScreen has returned.
    const auto failed = [caption, failedText](const QString& why) {
        if (Host::IsInstalled())
            Host::Current().MessageBox().ShowError(failedText + QLatin1Char('\n') + why, caption);
    };
    if (!PanelCapture::StartMailHandler(command, this, failed, reason))
        failed(reason);
}

} // namespace Tarnic::Shading
