#pragma once

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace Tarnic::Viewer::Testing {

struct ViewerRun
{
    int exitCode = -1;
    QString output, errors;
};

// The viewer under its own X server with a fresh configuration folder in home, in the English
// interface whatever the machine's locale: recordings click controls where that layout has them.
inline ViewerRun RunViewer(const QStringList& arguments, const QTemporaryDir& home)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM")); // the X server's, not offscreen
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    QStringList all{QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1600x1000x24"),
        QStringLiteral(TARNIC_BINARY_DIR "/app/tarnic-shading-viewer")};
    all += arguments;
    process.start(QStringLiteral("xvfb-run"), all);
    ViewerRun run;
    if (!process.waitForFinished(240000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Share of pixels whose channels differ by more than tolerance; 1 for pictures of other sizes.
inline double differentShare(const QImage& a, const QImage& b, int tolerance)
{
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    const QImage p = a.convertToFormat(QImage::Format_RGB32), q = b.convertToFormat(QImage::Format_RGB32);
    long different = 0;
    for (int y = 0; y < p.height(); ++y) {
        const auto* u = reinterpret_cast<const QRgb*>(p.constScanLine(y));
        const auto* v = reinterpret_cast<const QRgb*>(q.constScanLine(y));
        for (int x = 0; x < p.width(); ++x)
            if (std::max({std::abs(qRed(u[x]) - qRed(v[x])), std::abs(qGreen(u[x]) - qGreen(v[x])),
                    std::abs(qBlue(u[x]) - qBlue(v[x]))})
                > tolerance)
                ++different;
    }
    return double(different) / (double(p.width()) * p.height());
}

} // namespace Tarnic::Viewer::Testing
