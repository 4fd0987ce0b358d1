#pragma once

#include <QDir>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <cstdlib>

// What an independent reader (FFmpeg's own command-line tools) finds in a video file.
namespace VideoProbe {

inline bool Available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty();
}

// The first video stream's codec_name, codec_tag_string, width, height, r_frame_rate and the
// counted nb_read_frames; empty when the file does not read.
inline QMap<QString, QString> Stream(const QString& file)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
            QStringLiteral("-select_streams"), QStringLiteral("v:0"), QStringLiteral("-show_entries"),
            QStringLiteral("stream=codec_name,codec_tag_string,width,height,r_frame_rate,nb_read_frames"),
            QStringLiteral("-of"), QStringLiteral("default=nw=1"), file});
    QMap<QString, QString> values;
    if (!probe.waitForFinished(60000) || probe.exitCode() != 0)
        return values;
    for (const QString& line : QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const int eq = int(line.indexOf(QLatin1Char('=')));
        if (eq > 0)
            values[line.left(eq)] = line.mid(eq + 1).trimmed();
    }
    return values;
}

// Picture n (0-based) of the file as decoded by ffmpeg; null when it cannot be.
inline QImage Frame(const QString& file, int n, const QString& scratchFolder)
{
    const QString png = QDir(scratchFolder).filePath(QStringLiteral("frame%1.png").arg(n));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-i"), file,
            QStringLiteral("-vf"), QStringLiteral("select=eq(n\\,%1)").arg(n), QStringLiteral("-frames:v"),
            QStringLiteral("1"), png});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return {};
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

// Mean absolute difference per channel (0..255) of two pictures of one size; 255 when the sizes differ.
inline double MeanDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 255;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            sum += std::abs(qRed(p[col]) - qRed(q[col])) + std::abs(qGreen(p[col]) - qGreen(q[col]))
                + std::abs(qBlue(p[col]) - qBlue(q[col]));
    }
    return sum / (3.0 * x.width() * x.height());
}

} // namespace VideoProbe
