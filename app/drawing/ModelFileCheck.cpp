#include "ModelFileCheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace Tarnic::Drawing {

namespace {

// The file's last bytes, trailing white space removed.
QByteArray Tail(QFile& file, qint64 length)
{
    const qint64 size = file.size();
    file.seek(std::max<qint64>(0, size - length));
    return file.read(length).trimmed();
}

QString CutShort()
{
    return QCoreApplication::translate(
        "ModelImport", "the file is cut short (damaged or incompletely copied)");
}

// Enough values for the statement an OBJ line starts with.
bool CompleteObjLine(const QByteArray& line)
{
    const QList<QByteArray> words = line.simplified().split(' ');
    const QByteArray& keyword = words.front();
    const qsizetype values = words.size() - 1;
    if (keyword == "v" || keyword == "vn")
        return values >= 3;
    if (keyword == "f")
        return values >= 3;
    if (keyword == "l" || keyword == "vt")
        return values >= (keyword == "l" ? 2 : 1);
    return true;
}

} // namespace

QString TruncationProblem(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("obj")) {
        const QByteArray tail = Tail(file, 512);
        const qsizetype newline = tail.lastIndexOf('\n');
        const QByteArray last = tail.mid(newline + 1).trimmed();
        // A statement continued on the next line ends in a backslash.
        if (!last.isEmpty() && (last.endsWith('\\') || !CompleteObjLine(last)))
            return CutShort();
        return {};
    }
    if (suffix == QLatin1String("stl")) {
        const QByteArray head = file.read(6);
        // Binary files declare their triangle count; the reader checks it.
        if (!head.startsWith("solid"))
            return {};
        const QByteArray tail = Tail(file, 512);
        const qsizetype newline = tail.lastIndexOf('\n');
        if (!tail.mid(newline + 1).trimmed().startsWith("endsolid"))
            return CutShort();
        return {};
    }
    return {};
}

} // namespace Tarnic::Drawing
