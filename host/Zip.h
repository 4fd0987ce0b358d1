#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace Tarnic::Forms {
class ProgressBar;
}

namespace Tarnic::Tools {

// Outcome of a zip operation; no exception leaves Zip.
struct ZipResult
{
    bool Success = false;
    QString Error; // what went wrong, in words fit for the log; empty on success

    explicit operator bool() const { return Success; }
};

// Bounds on what an archive may unpack to, so that a hostile archive cannot fill the disk.
struct ZipLimits
{
    qint64 MaxTotalSize = qint64(2) * 1024 * 1024 * 1024; // sum of the unpacked entry sizes
    // Entries cost their directory record in the archive, so the size limits bound them too; this
    // only stops absurd counts (an archive of 100 000 topics has about 800 000 entries).
    qint64 MaxEntryCount = 2000000;
    // An entry larger than RatioCheckSize may unpack to at most MaxRatio times its packed size.
    qint64 RatioCheckSize = 1024 * 1024;
    double MaxRatio = 200.0;
};

// Reports work done out of a total; returning false stops the operation.
using ZipProgress = std::function<bool(qint64 done, qint64 total)>;

class Zip
{
public:
    // Packs the folder's content (paths relative to it, "/" separated, empty folders kept) into archive.
    // The archive is written beside its final place and renamed over it only when complete, so a
    // failure leaves any earlier archive as it was. Symbolic links inside the folder are skipped.
    static ZipResult Compress(
        const QString& folder, const QString& archive, const ZipProgress& progress = {});

    // Packs the given files, each stored under its file name.
    static ZipResult Compress(
        const QStringList& files, const QString& archive, const ZipProgress& progress = {});

    // Unpacks archive into targetFolder (created when missing). The whole archive is refused before
    // anything is written when an entry is absolute, climbs with "..", is a symbolic link, is encrypted
    // or breaks the limits; "\" in entry names separates folders. On failure the files and folders this
    // call created are removed again.
    static ZipResult Decompress(const QString& archive, const QString& targetFolder,
        const ZipProgress& progress = {}, const ZipLimits& limits = {});

    // The same with the host's progress window, shown under progressTitle for the run (none when
    // progress is null); its stop button cancels.
    static ZipResult Compress(const QString& folder, const QString& archive, Forms::ProgressBar* progress,
        const QString& progressTitle);
    static ZipResult Decompress(const QString& archive, const QString& targetFolder,
        Forms::ProgressBar* progress, const QString& progressTitle, const ZipLimits& limits = {});
};

} // namespace Tarnic::Tools
