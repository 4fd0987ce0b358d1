/*
 * Packs folders or lists of files into zip archives and unpacks archives within set limits, using
 * libzip. Both ways of packing turn their input into a list of entries for WriteArchive, which
 * builds a temporary file and renames it into place. Unpacking runs in two passes: PlanEntries
 * checks the whole directory of the archive without touching the disk, then an Extractor creates
 * folders and files from that plan. Unless Commit was called, the Extractor's destructor removes
 * what it created and moves kept-aside files back. The ProgressBar overloads wrap the callback
 * ones, and failures come back as a ZipResult with its text.
 */
#include "host/Zip.h"

#include "host/Progress.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace Tarnic::Tools {

namespace {

// Goes through QFile::encodeName so that std::filesystem, libzip and QFile all see the same bytes
// for one file name. FromPath is the reverse.
fs::path ToPath(const QString& text)
{
    return fs::path(QFile::encodeName(text).toStdString());
}

QString FromPath(const fs::path& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

ZipResult Failed(const QString& error)
{
    return ZipResult{false, error};
}

// zip_discard drops the archive without writing anything, where zip_close would carry out the
// pending changes. An early return therefore never finishes a half-built archive.
struct ZipCloser
{
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

QString LibzipError(zip_t* archive)
{
    return QString::fromUtf8(zip_strerror(archive));
}

// When zip_open fails there is no archive to ask for the message, only a code. The text is copied
// into the QString before zip_error_fini releases the error that owns it.
QString LibzipOpenError(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// ---- packing ----

struct SourceEntry
{
    QByteArray Name; // UTF-8 entry name, "/" separated; folders end with "/"
    fs::path Source; // empty for folders
};

// An archive without entries: libzip deletes the file instead of writing one.
bool WriteEmptyArchive(const fs::path& path)
{
    // Only the signature is spelled out. The remaining 18 bytes are zero-initialised, which reads
    // as no entries, an empty directory and no comment.
    static const char endOfCentralDirectory[22] = {'P', 'K', 5, 6};
    QFile file(FromPath(path));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(endOfCentralDirectory, sizeof endOfCentralDirectory) == sizeof endOfCentralDirectory;
}

// Shared by the two libzip callbacks in WriteArchive. The progress callback returns nothing and so
// cannot stop the work; it notes the refusal here and the cancel callback passes it on.
struct ProgressState
{
    const ZipProgress* Progress = nullptr;
    bool Cancelled = false;
};

ZipResult WriteArchive(
    const std::vector<SourceEntry>& entries, const QString& archive, const ZipProgress& progress)
{
    if (archive.isEmpty())
        return Failed(QStringLiteral("No archive file name was given."));
    // Made absolute so that a bare name such as "out.zip" still has a parent folder; the folder
    // test below would otherwise see an empty path.
    const fs::path finalPath = ToPath(QFileInfo(archive).absoluteFilePath());
    std::error_code error;
    if (fs::is_directory(finalPath, error))
        return Failed(QStringLiteral("The archive path \"%1\" is a folder.").arg(archive));
    const fs::path folder = finalPath.parent_path();
    if (!fs::is_directory(folder, error))
        return Failed(QStringLiteral("The folder of the archive \"%1\" does not exist.").arg(archive));

    // Written beside the final file so that the closing rename stays on one file system.
    const fs::path partPath = folder
        / ("." + finalPath.filename().string() + "."
            + QUuid::createUuid().toString(QUuid::Id128).left(12).toStdString() + ".part");
    // Deletes the part file on each return before Keep is set. It refers to partPath, so it must
    // be declared after it, and it outlives the zip handle below, which is let go before the file
    // is removed.
    struct PartRemover
    {
        const fs::path& Path;
        bool Keep = false;
        ~PartRemover()
        {
            if (!Keep) {
                // The part file may not exist yet when an early step fails; the error is dropped
                // because there is nothing to clean up then.
                std::error_code ignored;
                fs::remove(Path, ignored);
            }
        }
    } remover{partPath};

    if (entries.empty()) {
        if (!WriteEmptyArchive(partPath))
            return Failed(QStringLiteral("Cannot write the archive \"%1\".").arg(archive));
    } else {
        int openError = 0;
        // ZIP_EXCL makes the open fail if the name is already taken, so the part file is always
        // one this call made.
        ZipHandle zip(zip_open(partPath.c_str(), ZIP_CREATE | ZIP_EXCL, &openError));
        if (!zip)
            return Failed(QStringLiteral("Cannot create the archive \"%1\": %2")
                              .arg(archive, LibzipOpenError(openError)));
        for (const SourceEntry& entry : entries) {
            zip_int64_t index = -1;
            if (entry.Source.empty()) {
                index = zip_dir_add(zip.get(), entry.Name.constData(), ZIP_FL_ENC_UTF_8);
            } else {
                // Start 0 and length -1 mean the whole file. libzip reads it during zip_close, so
                // a file that disappears after this point shows up as a failure there.
                zip_source_t* source = zip_source_file(zip.get(), entry.Source.c_str(), 0, -1);
                if (source) {
                    index = zip_file_add(zip.get(), entry.Name.constData(), source, ZIP_FL_ENC_UTF_8);
                    // zip_file_add takes over the source only when it succeeds. After a failure it
                    // is still ours to free; freeing it after a success would release it twice.
                    if (index < 0)
                        zip_source_free(source);
                }
            }
            // Also catches a source that could not be created, because index then keeps its
            // initial -1.
            if (index < 0)
                return Failed(QStringLiteral("Cannot add \"%1\" to the archive: %2")
                                  .arg(QString::fromUtf8(entry.Name), LibzipError(zip.get())));
        }

        // Lives outside the block below because zip_close calls back into it and the failure text
        // reads Cancelled afterwards.
        ProgressState state{&progress};
        if (progress) {
            // libzip reports a fraction from 0 to 1, at steps of about 0.01. It is passed on in
            // thousandths, so 0.25 becomes 250 of 1000.
            zip_register_progress_callback_with_state(
                zip.get(), 0.01,
                [](zip_t*, double done, void* data) {
                    auto* state = static_cast<ProgressState*>(data);
                    if (!(*state->Progress)(qint64(done * 1000.0), 1000))
                        state->Cancelled = true;
                },
                nullptr, &state);
            // A non-zero result makes zip_close give up and return an error, which is how a
            // refusal from the progress callback ends the packing.
            zip_register_cancel_callback_with_state(
                zip.get(),
                [](zip_t*, void* data) { return static_cast<ProgressState*>(data)->Cancelled ? 1 : 0; },
                nullptr, &state);
        }
        // The reading, compressing and writing happen here. On failure the handle stays valid, so
        // its error text can still be read and ZipHandle then discards it.
        if (zip_close(zip.get()) < 0) {
            const QString reason = state.Cancelled ? QStringLiteral("cancelled") : LibzipError(zip.get());
            return Failed(QStringLiteral("Cannot write the archive \"%1\": %2").arg(archive, reason));
        }
        zip.release(); // zip_close freed it
    }

    // Keep the permissions of the archive being replaced; a new one gets the usual file mode.
    const fs::perms perms = fs::exists(finalPath, error)
        ? fs::status(finalPath, error).permissions()
        : fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    // Set while the file still has its temporary name, so the mode is in place before the archive
    // appears under its final one.
    fs::permissions(partPath, perms, error);
    fs::rename(partPath, finalPath, error);
    if (error)
        return Failed(QStringLiteral("Cannot replace the archive \"%1\": %2")
                          .arg(archive, QString::fromStdString(error.message())));
    // The part file has become the archive, so there is nothing left under the temporary name to
    // delete.
    remover.Keep = true;
    return ZipResult{true, {}};
}

// ---- unpacking ----

struct PlannedEntry
{
    // Position in the archive's directory, by which WriteFile opens the entry without looking its
    // name up again.
    zip_uint64_t Index = 0;
    std::vector<fs::path> Parts; // validated path components below the target
    bool IsFolder = false;
    // Recorded unpacked size, which WriteFile uses as the ceiling for the bytes it accepts. It
    // stays 0 for folders.
    zip_uint64_t Size = 0;
};

// The entry name as folder components, or the reason it is refused.
std::optional<QString> SplitEntryName(const QString& rawName, std::vector<fs::path>& parts)
{
    // Works on a copy so that the messages quote the name as the archive holds it. After the
    // replacement "a\b" and "a/b" give the same parts.
    QString name = rawName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Must come before the split, which skips empty parts: "/etc/x" would otherwise pass as
    // "etc/x". A drive prefix such as "C:" counts as absolute too.
    if (name.startsWith(QLatin1Char('/'))
        || (name.size() >= 2 && name[1] == QLatin1Char(':') && name[0].isLetter()))
        return QStringLiteral("the entry \"%1\" has an absolute path").arg(rawName);
    for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // Compares the whole part, so a name that merely begins with two dots, such as "..notes",
        // is accepted.
        if (part == QLatin1String(".."))
            return QStringLiteral("the entry \"%1\" climbs out of its folder").arg(rawName);
        if (part == QLatin1String("."))
            continue;
        // A NUL would cut the path short where it is handed to open as a C string.
        if (part.contains(QChar(0)))
            return QStringLiteral("the entry \"%1\" has an invalid name").arg(rawName);
        parts.push_back(ToPath(part));
    }
    return std::nullopt;
}

// Archives made on Unix keep the file mode in the upper 16 bits of the external attributes:
// 0xA1FF0000 gives mode 0xA1FF, whose type bits 0xA000 are those of a link. An entry without
// readable attributes counts as no link; WriteFile would store its content as an ordinary file.
bool IsLinkEntry(zip_t* zip, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) < 0)
        return false;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

std::optional<QString> PlanEntries(
    zip_t* zip, const ZipLimits& limits, std::vector<PlannedEntry>& plan, qint64& totalSize)
{
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    if (count < 0)
        return QStringLiteral("the entries cannot be listed");
    // Tested before the loop, so an absurd count costs no work per entry.
    if (count > limits.MaxEntryCount)
        return QStringLiteral("it holds %1 entries, more than the allowed %2")
            .arg(count)
            .arg(limits.MaxEntryCount);
    totalSize = 0;
    for (zip_uint64_t index = 0; index < zip_uint64_t(count); ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // libzip fills in only the fields it knows and flags them in valid, so each flag is tested
        // before its field is used.
        if (zip_stat_index(zip, index, 0, &stat) < 0 || !(stat.valid & ZIP_STAT_NAME))
            return QStringLiteral("entry %1 cannot be read: %2").arg(index).arg(LibzipError(zip));
        const QString name = QString::fromUtf8(stat.name);
        PlannedEntry entry;
        entry.Index = index;
        if (auto refused = SplitEntryName(name, entry.Parts))
            return refused;
        if (IsLinkEntry(zip, index))
            return QStringLiteral("the entry \"%1\" is a symbolic link").arg(name);
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            return QStringLiteral("the entry \"%1\" is encrypted").arg(name);
        // Taken from the raw name, because splitting drops the trailing separator that marks a
        // folder.
        entry.IsFolder = name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
        if (entry.Parts.empty())
            continue; // "./" and the like name the target itself
        if (!entry.IsFolder) {
            if (!(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE))
                return QStringLiteral("the size of the entry \"%1\" is unknown").arg(name);
            entry.Size = stat.size;
            // Compares with the room that is left instead of adding first, so a huge recorded size
            // cannot overflow the sum. With a limit of 100 and 70 already planned, 30 passes and
            // 31 is refused. It also keeps the conversion to qint64 below within range.
            if (stat.size > zip_uint64_t(limits.MaxTotalSize - totalSize))
                return QStringLiteral("it unpacks to more than %1 bytes").arg(limits.MaxTotalSize);
            totalSize += qint64(stat.size);
            // With the default limits, 10 MiB packed into 40 KiB is a ratio of 256 and is refused,
            // while an entry of 500 KiB is not tested at all. The zero test comes first to avoid
            // dividing by it.
            if (qint64(stat.size) > limits.RatioCheckSize
                && (stat.comp_size == 0 || double(stat.size) / double(stat.comp_size) > limits.MaxRatio))
                return QStringLiteral("the entry \"%1\" is compressed beyond the allowed ratio").arg(name);
        }
        plan.push_back(std::move(entry));
    }
    return std::nullopt;
}

// Creates and remembers what one unpacking made, so that a failure can take it back.
class Extractor
{
public:
    // Borrows the archive handle, which must outlive this object. The target should already have
    // its links resolved, because MakeFolders looks for links only below it.
    Extractor(zip_t* zip, fs::path target)
        : zip(zip)
        , target(std::move(target))
    { }

    // A failed unpacking takes back what it wrote and puts the files it replaced back in place.
    ~Extractor()
    {
        std::error_code ignored;
        // After a commit the new files stay and only the kept-aside copies are deleted.
        if (committed) {
            for (const auto& [original, backup] : replaced)
                fs::remove(backup, ignored);
            return;
        }
        // Runs backwards so that files go before the folders holding them, since fs::remove
        // deletes a folder only when it is empty. It must finish before the renames below: a
        // restored file has the same path as its replacement and would be deleted with it.
        for (auto it = created.rbegin(); it != created.rend(); ++it)
            fs::remove(*it, ignored);
        for (const auto& [original, backup] : replaced)
            fs::rename(backup, original, ignored);
    }

    void Commit() { committed = true; }

    // Walks down from the target, refusing any existing link and creating missing folders.
    std::optional<QString> MakeFolders(const std::vector<fs::path>& parts, size_t count, fs::path& folder)
    {
        // An output for the caller: the target joined with the first count parts, or the target
        // itself when count is 0.
        folder = target;
        for (size_t i = 0; i < count; ++i) {
            folder /= parts[i];
            std::error_code error;
            // symlink_status describes the link itself. Plain status would follow a link to a
            // folder and let the unpacking leave the target.
            const fs::file_status status = fs::symlink_status(folder, error);
            if (fs::is_symlink(status))
                return QStringLiteral("\"%1\" in the target folder is a symbolic link").arg(FromPath(folder));
            if (fs::is_directory(status))
                continue;
            if (fs::exists(status))
                return QStringLiteral("\"%1\" exists and is not a folder").arg(FromPath(folder));
            // Returns false as well when the folder has appeared since the status was read, so
            // that case is a failure too.
            if (!fs::create_directory(folder, error))
                return QStringLiteral("cannot create the folder \"%1\"").arg(FromPath(folder));
            // Folders that already existed are not recorded, so a rollback leaves them alone.
            created.push_back(folder);
        }
        return std::nullopt;
    }

    std::optional<QString> WriteFile(
        const PlannedEntry& entry, const fs::path& path, qint64& written, qint64 limit)
    {
        // This overload throws when the status cannot be read, though not for a missing file. The
        // exception destroys the Extractor, which rolls back, before Decompress turns it into a
        // ZipResult.
        const fs::file_status status = fs::symlink_status(path);
        if (fs::is_symlink(status))
            return QStringLiteral("\"%1\" in the target folder is a symbolic link").arg(FromPath(path));
        // An existing file is replaced, not written into: it may be a hard link to a file elsewhere.
        // It is kept aside until the whole archive is unpacked, so a failure can restore it.
        std::error_code error;
        // Anything else at this path, such as a folder, is left in place, and the exclusive open
        // below then fails.
        if (fs::is_regular_file(status)) {
            fs::path backup;
            // For "a.txt" the names tried are ".a.txt.unpack-backup-0", then "-1" and so on up to
            // 1001. The copy stays in the same folder, so the rename does not cross file systems.
            for (int i = 0;; ++i) {
                backup = path;
                backup.replace_filename(
                    "." + path.filename().string() + ".unpack-backup-" + std::to_string(i));
                // Looks at the link itself, so a dangling link also counts as a name in use and is
                // not overwritten.
                if (!fs::exists(fs::symlink_status(backup, error)))
                    break;
                if (i > 1000)
                    return QStringLiteral("cannot replace \"%1\"").arg(FromPath(path));
            }
            fs::rename(path, backup, error);
            if (error)
                return QStringLiteral("cannot replace \"%1\"").arg(FromPath(path));
            // Recorded as soon as the file has moved, so that a failure in any later step moves it
            // back.
            replaced.emplace_back(path, backup);
        }
        // O_EXCL with O_NOFOLLOW: nothing planted at the file's place in the meantime is followed.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0)
            return QStringLiteral("cannot write \"%1\": %2")
                .arg(FromPath(path), QString::fromLocal8Bit(std::strerror(errno)));
        // Recorded only after the open succeeded; otherwise a rollback could delete something this
        // run did not create.
        created.push_back(path);
        struct FdCloser
        {
            int Fd;
            ~FdCloser() { ::close(Fd); }
        } closer{fd};

        zip_file_t* file = zip_fopen_index(zip, entry.Index, 0);
        if (!file)
            return QStringLiteral("cannot read the entry \"%1\": %2").arg(FromPath(path), LibzipError(zip));
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> fileCloser(file, zip_fclose);

        std::vector<char> buffer(64 * 1024);
        zip_uint64_t entryBytes = 0;
        for (;;) {
            // A positive count is data, 0 is the end of the entry and a negative count is a read
            // or decompression error.
            const zip_int64_t count = zip_fread(file, buffer.data(), buffer.size());
            if (count < 0)
                return QStringLiteral("the entry \"%1\" is damaged: %2")
                    .arg(FromPath(path), QString::fromUtf8(zip_file_strerror(file)));
            if (count == 0)
                break;
            entryBytes += zip_uint64_t(count);
            // Counted before the chunk is written, so data beyond the limits is refused before it
            // reaches the disk. written runs on across all entries of one unpacking.
            written += count;
            // The sizes in the directory were checked already; these guard against an archive that lies.
            if (entryBytes > entry.Size || written > limit)
                return QStringLiteral("the entry \"%1\" unpacks to more than its recorded size")
                    .arg(FromPath(path));
            // write may take only part of the data. If it accepts 40000 of 65536 bytes, the next
            // pass sends the remaining 25536.
            for (zip_int64_t offset = 0; offset < count;) {
                const ssize_t n = ::write(fd, buffer.data() + offset, size_t(count - offset));
                if (n < 0) {
                    // A signal arrived before anything was written; the same bytes are tried
                    // again.
                    if (errno == EINTR)
                        continue;
                    return QStringLiteral("cannot write \"%1\": %2")
                        .arg(FromPath(path), QString::fromLocal8Bit(std::strerror(errno)));
                }
                offset += n;
            }
        }
        return std::nullopt;
    }

private:
    zip_t* zip;
    fs::path target;
    // Files and folders in the order they were made, so parents come before their content.
    std::vector<fs::path> created;
    std::vector<std::pair<fs::path, fs::path>> replaced; // original, kept-aside copy
    bool committed = false;
};

// Runs one operation with the progress window advanced in hundredths of the work.
ZipResult WithProgressWindow(
    Forms::ProgressBar* bar, const QString& title, const std::function<ZipResult(const ZipProgress&)>& run)
{
    // The empty function tells the callers below that there is nobody to report to; they test it
    // before each use.
    if (!bar)
        return run({});
    constexpr int steps = 100;
    bar->Start(title, steps, true);
    // Kept across reports through the capture by reference, so the bar only moves forward and a
    // repeated value adds no step.
    int performed = 0;
    const ZipResult result = run([&](qint64 done, qint64 total) {
        // 250 of 1000 becomes step 25. A total of 0, as with an archive holding only folders or
        // empty files, counts as finished.
        const int reached = total > 0 ? int(std::min<qint64>(steps, done * steps / total)) : steps;
        while (performed < reached) {
            ++performed;
            // A true result is taken as the request to stop and goes back as false, which ends the
            // operation.
            if (bar->PerformStep())
                return false;
        }
        return true;
    });
    // Reached after failures as well, because the operations run here catch standard exceptions
    // and return them as results.
    bar->End();
    return result;
}

} // namespace

ZipResult Zip::Compress(
    const QString& folder, const QString& archive, Forms::ProgressBar* progress, const QString& progressTitle)
{
    // report is a ZipProgress, so this picks the callback overload and does not call itself.
    return WithProgressWindow(progress, progressTitle,
        [&](const ZipProgress& report) { return Compress(folder, archive, report); });
}

ZipResult Zip::Decompress(const QString& archive, const QString& targetFolder, Forms::ProgressBar* progress,
    const QString& progressTitle, const ZipLimits& limits)
{
    return WithProgressWindow(progress, progressTitle,
        [&](const ZipProgress& report) { return Decompress(archive, targetFolder, report, limits); });
}

ZipResult Zip::Compress(const QString& folder, const QString& archive, const ZipProgress& progress)
{
    try {
        std::error_code error;
        const fs::path root = ToPath(folder);
        if (folder.isEmpty() || !fs::is_directory(root, error))
            return Failed(QStringLiteral("The folder \"%1\" does not exist.").arg(folder));
        const fs::path archivePath = ToPath(QFileInfo(archive).absoluteFilePath());

        std::vector<SourceEntry> entries;
        // A failure to open the folder or to advance ends the loop through error and is reported
        // after it, so a partial listing is never packed.
        for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
             it.increment(error)) {
            // Describes a link itself, so links match neither branch below and are left out. The
            // iterator does not descend into linked folders by default.
            const fs::file_status status = it->symlink_status();
            const std::string relative = it->path().lexically_relative(root).generic_string();
            if (fs::is_directory(status)) {
                entries.push_back({QByteArray::fromStdString(relative + "/"), {}});
            } else if (fs::is_regular_file(status)) {
                std::error_code ignored;
                // When the archive does not exist yet, the comparison fails and returns false, so
                // the file is packed. The part file cannot turn up here, as WriteArchive creates
                // it only after the listing.
                if (!fs::equivalent(
                        it->path(), archivePath, ignored)) // an archive packed into its own folder
                    entries.push_back({QByteArray::fromStdString(relative), it->path()});
            }
        }
        if (error)
            return Failed(QStringLiteral("Cannot list the folder \"%1\": %2")
                              .arg(folder, QString::fromStdString(error.message())));
        // The file system lists in no fixed order; sorting by bytes makes the entry order
        // repeatable. A folder comes before its content because "a/" is a prefix of "a/b".
        std::sort(entries.begin(), entries.end(),
            [](const SourceEntry& a, const SourceEntry& b) { return a.Name < b.Name; });
        return WriteArchive(entries, archive, progress);
    } catch (const std::exception& e) {
        return Failed(QStringLiteral("Cannot pack \"%1\": %2").arg(folder, QString::fromLocal8Bit(e.what())));
    }
}

ZipResult Zip::Compress(const QStringList& files, const QString& archive, const ZipProgress& progress)
{
    try {
        std::vector<SourceEntry> entries;
        std::set<QByteArray> names;
        for (const QString& file : files) {
            std::error_code error;
            const fs::path path = ToPath(file);
            // Follows links, so unlike in the folder walk a link to a regular file is accepted and
            // its content packed.
            if (!fs::is_regular_file(path, error))
                return Failed(QStringLiteral("The file \"%1\" does not exist.").arg(file));
            const QByteArray name = QFileInfo(file).fileName().toUtf8();
            // Folders are dropped from the names, so "x/a.txt" and "y/a.txt" would both become
            // "a.txt"; the second is refused.
            if (!names.insert(name).second)
                return Failed(QStringLiteral("Two files are named \"%1\".").arg(QString::fromUtf8(name)));
            entries.push_back({name, path});
        }
        return WriteArchive(entries, archive, progress);
    } catch (const std::exception& e) {
        return Failed(QStringLiteral("Cannot pack the files: %1").arg(QString::fromLocal8Bit(e.what())));
    }
}

ZipResult Zip::Decompress(
    const QString& archive, const QString& targetFolder, const ZipProgress& progress, const ZipLimits& limits)
{
    try {
        if (targetFolder.isEmpty())
            return Failed(QStringLiteral("No target folder was given."));
        int openError = 0;
        ZipHandle zip(zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &openError));
        if (!zip)
            return Failed(QStringLiteral("Cannot open the archive \"%1\": %2")
                              .arg(archive, LibzipOpenError(openError)));

        std::vector<PlannedEntry> plan;
        qint64 totalSize = 0;
        // Comes before the target folder is created, so a refused archive leaves nothing behind,
        // not even an empty folder.
        if (auto refused = PlanEntries(zip.get(), limits, plan, totalSize))
            return Failed(QStringLiteral("The archive \"%1\" was refused: %2.").arg(archive, *refused));

        std::error_code error;
        const fs::path requested = ToPath(targetFolder);
        // create_directories also returns false when the folder is already there, hence the test
        // before it.
        if (!fs::is_directory(requested, error) && !fs::create_directories(requested, error))
            return Failed(QStringLiteral("Cannot create the folder \"%1\".").arg(targetFolder));
        // Links in the path the caller chose are resolved and accepted here; those found below it
        // are refused by the Extractor.
        const fs::path target = fs::canonical(requested, error);
        if (error)
            return Failed(QStringLiteral("Cannot use the folder \"%1\".").arg(targetFolder));

        // Declared after zip so that it is destroyed first, while the handle it borrows is still
        // open.
        Extractor extractor(zip.get(), target);
        qint64 written = 0;
        for (const PlannedEntry& entry : plan) {
            fs::path folder;
            // The last part of a file entry is the file itself: "a/b/c.txt" and "a/b/" both need
            // two folders. PlanEntries drops entries without parts, so the subtraction cannot
            // wrap.
            const size_t folderDepth = entry.IsFolder ? entry.Parts.size() : entry.Parts.size() - 1;
            std::optional<QString> failure = extractor.MakeFolders(entry.Parts, folderDepth, folder);
            if (!failure && !entry.IsFolder)
                failure
                    = extractor.WriteFile(entry, folder / entry.Parts.back(), written, limits.MaxTotalSize);
            if (failure)
                return Failed(QStringLiteral("Cannot unpack the archive \"%1\": %2.").arg(archive, *failure));
            // Asked once per entry, so a stop takes effect between entries and the return rolls
            // back what was unpacked so far.
            if (progress && !progress(written, totalSize))
                return Failed(QStringLiteral("Unpacking the archive \"%1\" was cancelled.").arg(archive));
        }
        // Must follow the last entry, since from here on the destructor deletes the kept-aside
        // originals.
        extractor.Commit();
        return ZipResult{true, {}};
    } catch (const std::exception& e) {
        return Failed(QStringLiteral("Cannot unpack the archive \"%1\": %2")
                          .arg(archive, QString::fromLocal8Bit(e.what())));
    }
}

} // namespace Tarnic::Tools
