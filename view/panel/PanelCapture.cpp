/*
 * Turns a captured image into file bytes in one of five formats, writes them to disk and hands a
 * file to the desktop's mail program. One format table feeds both dialog texts and the suffix
 * picked by filter index, and the suffix of the final path decides the encoder. Encoding is done
 * wholly in memory, so the target is opened only once there are bytes to write. Mailing takes two
 * steps: a command is built as a program with an argument list, then run as a child process whose
 * later failure comes back through a callback.
 */
#include "view/panel/PanelCapture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <gif_lib.h>

#include <cstring>
#include <iterator>

namespace Tarnic::Shading::PanelCapture {

namespace {

struct Format
{
    const char* Name; // shown in the dialog
    const char* Suffix;
};
// The order is the file type numbering: filter index n means entry n - 1, so 3 is "gif". Moving or
// inserting entries changes what an index selects.
constexpr Format formats[] = {
    {"BitMap file", "bmp"},
    {"JPEG file", "jpg"},
    {"GIF file", "gif"},
    {"TIFF file", "tif"},
    {"PNG file", "png"},
};

// giflib's output callback. UserData is the pointer given to EGifOpen, here the array being
// filled; returning anything but length would count as a write error.
int WriteToByteArray(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// The suffix must already be lower case, as the comparisons are case-sensitive; SaveImageFile
// lowers it. An empty result means failure.
QByteArray Encode(const QImage& image, const QString& suffix)
{
    if (suffix == QLatin1String("gif"))
        return EncodeGif(image);
    const char* format = "BMP";
    if (suffix == QLatin1String("png"))
        format = "PNG";
    else if (suffix == QLatin1String("tif") || suffix == QLatin1String("tiff"))
        format = "TIFF";
    else if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        format = "JPEG";
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG and BMP carry no alpha: flatten onto white so transparent parts do not turn black.
    QImage source = image;
    if (std::strcmp(format, "JPEG") == 0 || std::strcmp(format, "BMP") == 0) {
        source = QImage(image.size(), QImage::Format_RGB32);
        // A new QImage starts with a default resolution, so the source's is carried over to keep
        // the printed size.
        source.setDotsPerMeterX(image.dotsPerMeterX());
        source.setDotsPerMeterY(image.dotsPerMeterY());
        source.fill(Qt::white);
        QPainter painter(&source);
        painter.drawImage(0, 0, image);
    }
    if (!source.save(&buffer, format))
        return {};
    return bytes;
}

} // namespace

QString SuffixOfFilter(int filterIndex)
{
    // Tested before the subtraction below: 0 would read before the table and 6 past its end.
    if (filterIndex < 1 || filterIndex > int(std::size(formats)))
        return QStringLiteral("bmp");
    return QLatin1String(formats[filterIndex - 1].Suffix);
}

QString WithFilterSuffix(const QString& path, int filterIndex)
{
    // A typed suffix wins over the filter: "view.png" with index 2 stays as it is, while "view"
    // becomes "view.jpg". An empty path stays empty, which SaveImageFile refuses.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + SuffixOfFilter(filterIndex);
}

QString SaveFilter()
{
    QStringList parts;
    // Label and pattern alternate between bars: "BitMap file (*.bmp)|*.bmp|JPEG file
    // (*.jpg)|*.jpg" and so on.
    for (const Format& f : formats)
        parts << QStringLiteral("%1 (*.%2)|*.%2").arg(QLatin1String(f.Name), QLatin1String(f.Suffix));
    return parts.join(QLatin1Char('|'));
}

QStringList DialogFilters()
{
    QStringList filters;
    for (const Format& f : formats)
        filters << QStringLiteral("%1 (*.%2)").arg(QLatin1String(f.Name), QLatin1String(f.Suffix));
    return filters;
}

QByteArray EncodeGif(const QImage& image)
{
    if (image.isNull())
        return {};
    // Going through RGB32 drops the alpha first, so the palette gets no transparent entries.
    const QImage indexed = image.convertToFormat(QImage::Format_RGB32)
                               .convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither | Qt::ColorOnly);
    QVector<QRgb> table = indexed.colorTable();
    if (table.isEmpty() || table.size() > 256)
        return {};
    // giflib wants a power-of-two palette.
    int bits = 1;
    // Rounds up to the next power: 5 colours give 3 bits and 8 entries, 256 give 8 bits. The
    // entries added below are used by no pixel.
    while ((1 << bits) < table.size())
        ++bits;
    table.resize(1 << bits, qRgb(0, 0, 0));

    QByteArray bytes;
    int error = 0;
    // bytes must outlive gif, since the callback appends to it until the file is closed.
    GifFileType* gif = EGifOpen(&bytes, WriteToByteArray, &error);
    if (!gif)
        return {};
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    bool ok = map != nullptr;
    if (ok) {
        for (int i = 0; i < table.size(); ++i)
            map->Colors[i] = GifColorType{
                GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])), GifByteType(qBlue(table[i]))};
        ok = EGifPutScreenDesc(gif, indexed.width(), indexed.height(), bits, 0, map) == GIF_OK
            && EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
        // Written row by row because QImage pads its scan lines to four bytes; the first failed
        // row ends the loop.
        for (int y = 0; ok && y < indexed.height(); ++y)
            ok = EGifPutLine(gif, const_cast<GifPixelType*>(indexed.constScanLine(y)), indexed.width())
                == GIF_OK;
        // The screen descriptor holds its own copy of the map, so this one is freed on success and
        // failure alike.
        GifFreeMapObject(map);
    }
    // Needed after a failure too, as it releases the encoder. It also writes the GIF trailer, so
    // an error here voids the bytes.
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    return ok ? bytes : QByteArray();
}

bool SaveImageFile(const QImage& image, const QString& filePath)
{
    if (image.isNull() || filePath.isEmpty())
        return false;
    const QByteArray bytes = Encode(image, QFileInfo(filePath).suffix().toLower());
    if (bytes.isEmpty())
        return false;
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The data goes to a temporary file until commit() renames it, so a short write, as on a full
    // disk, is dropped whole.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

MailCommand BuildMailCommand(
    const QString& attachment, const QString& subject, const QString& body, const QStringList& recipients)
{
    MailCommand command{QStringLiteral("xdg-email"), {}};
    if (!subject.isEmpty())
        command.Arguments << QStringLiteral("--subject") << subject;
    if (!body.isEmpty())
        command.Arguments << QStringLiteral("--body") << body;
    command.Arguments << QStringLiteral("--attach") << attachment;
    for (const QString& recipient : recipients) {
        const QString to = recipient.trimmed();
        // Trimmed before the dash test, so leading blanks cannot hide an option; blank recipients
        // are dropped.
        if (!to.isEmpty() && !to.startsWith(QLatin1Char('-')))
            command.Arguments << to;
    }
    return command;
}

bool StartMailHandler(
    const MailCommand& command, QObject* context, std::function<void(const QString&)> failed, QString& reason)
{
    if (QStandardPaths::findExecutable(command.Program).isEmpty()) {
        reason = QCoreApplication::translate("PanelCapture", "the mail handler \"%1\" is not installed")
                     .arg(command.Program);
        return false;
    }
    // Owned by the context until it ends, so a handler that gives up is heard of.
    auto* process = new QProcess(context);
    // Everything is captured by value because this can run long after StartMailHandler has
    // returned.
    QObject::connect(process, &QProcess::finished, process,
        [process, failed, program = command.Program](int exitCode, QProcess::ExitStatus status) {
            // A crash counts as failure whatever the code, which has meaning only after a normal
            // exit.
            if ((status != QProcess::NormalExit || exitCode != 0) && failed)
                failed(
                    QCoreApplication::translate("PanelCapture", "the mail handler \"%1\" ended with code %2")
                        .arg(program)
                        .arg(exitCode));
            process->deleteLater();
        });
    process->setProgram(command.Program);
    process->setArguments(command.Arguments);
    // Nothing here reads the handler's output, so it is discarded rather than gathered in the
    // process's buffers.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    // Blocks the caller for five seconds at most, and only for the start, not for the handler's
    // run.
    if (!process->waitForStarted(5000)) {
        reason
            = QCoreApplication::translate("PanelCapture", "the mail handler \"%1\" could not be started: %2")
                  .arg(command.Program, process->errorString());
        // Disconnected so that this failure is reported through reason alone and not through
        // failed as well; the process must then be deleted here.
        process->disconnect();
        process->deleteLater();
        return false;
    }
    return true;
}

} // namespace Tarnic::Shading::PanelCapture
