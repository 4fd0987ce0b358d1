#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace Tarnic::Fuzz {

// Aborts (so the fuzzer keeps the input) when a property that must hold does not.
inline void Require(bool condition, const char* target, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "%s: %s\n", target, what);
        std::abort();
    }
}

// One scratch folder for the whole run; each input is written into it, replacing the last.
inline const QTemporaryDir& Scratch()
{
    static QTemporaryDir dir;
    return dir;
}

inline QString WriteScratch(const QString& name, const QByteArray& bytes)
{
    const QString path = Scratch().filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Require(false, "fuzz", "cannot write the scratch file");
    return path;
}

} // namespace Tarnic::Fuzz
