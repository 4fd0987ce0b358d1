#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace Tarnic::Shading {

// Saving, copying and mailing a captured view.
namespace PanelCapture {

// The save dialog's filter parts, joined into one filter text.
QString SaveFilter();
// The filter as the Qt dialog takes it ("BitMap file (*.bmp)" and so on).
QStringList DialogFilters();

// The extension of the dialog's file type at a 1-based filter index ("png" for 5); "bmp" outside.
QString SuffixOfFilter(int filterIndex);
// The path with the chosen type's extension added when none was typed.
QString WithFilterSuffix(const QString& path, int filterIndex);

// Saves by the file's extension, ignoring letter case: ".png", ".gif", ".tif"/".tiff",
// ".jpg"/".jpeg", anything else as a bitmap. The file is replaced only once the new one is
// complete, so a failed save keeps the previous file.
bool SaveImageFile(const QImage& image, const QString& filePath);
// GIF through giflib, quantised to at most 256 colours.
QByteArray EncodeGif(const QImage& image);

// The mail client's command: "xdg-email" with the subject, body and recipients of the
// "CaptureImage." parameters and the image file attached. Arguments are passed as a list and
// never through a shell; a recipient that would read as an option is left out.
struct MailCommand
{
    QString Program;
    QStringList Arguments;
};
MailCommand BuildMailCommand(
    const QString& attachment, const QString& subject, const QString& body, const QStringList& recipients);

// Starts the mail handler without waiting for it. False, with the reason, when it cannot start;
// when it starts but gives up (no mail program set up), failed is called later with the reason.
bool StartMailHandler(const MailCommand& command, QObject* context,
    std::function<void(const QString&)> failed, QString& reason);

} // namespace PanelCapture

} // namespace Tarnic::Shading
