/*
 * Packs and unpacks real archives on disk, then checks the success flag, the error text and the
 * resulting folder tree. Archives with unusual entries come from MakeArchive, which calls libzip
 * directly, while the round-trip tests build theirs with Zip::Compress. The fixture supplies an
 * existing target folder inside an otherwise empty parent, and Tree turns a folder into a map that
 * can be compared in one step. Several loops reuse one archive path and one target, so a refused
 * archive has to leave the target untouched for the next pass to mean anything.
 */
#include "host/Zip.h"
#include "host/Progress.h"
#include "host/Temporary.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <zip.h>

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

using Tarnic::Tools::TemporaryFolder;
using Tarnic::Tools::Zip;
using Tarnic::Tools::ZipLimits;

namespace {

// The tests fill this by position, as in {"secret.txt", "x", false, true}, so the order of the
// fields matters.
struct RawEntry
{
    std::string Name; // written as is, so hostile names can be built
    std::string Data;
    // For a link, Data is the path the link points to, because a zip stores a symbolic link's
    // target as the entry's contents.
    bool IsLink = false;
    bool IsEncrypted = false;
};

// Builds an archive with libzip directly; returns false when libzip refuses.
bool MakeArchive(const QString& path, const std::vector<RawEntry>& entries)
{
    int error = 0;
    // ZIP_TRUNCATE drops the old contents, so a loop can build one archive after another at the
    // same path.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    for (const RawEntry& entry : entries) {
        // The last argument 0 leaves the buffer with the caller. libzip reads it only in
        // zip_close, so entries must stay alive until then.
        zip_source_t* source = zip_source_buffer(zip, entry.Data.data(), entry.Data.size(), 0);
        const zip_int64_t index = zip_file_add(zip, entry.Name.c_str(), source, 0);
        // A successful zip_file_add takes over the source. After a failure it is still ours to
        // free, and zip_discard drops the archive without writing it.
        if (index < 0) {
            zip_source_free(source);
            zip_discard(zip);
            return false;
        }
        if (entry.IsEncrypted)
            zip_file_set_encryption(zip, zip_uint64_t(index), ZIP_EM_AES_256, "password");
        // The upper 16 bits of the external attributes hold the Unix mode, and S_IFLNK there is
        // what marks the entry as a symbolic link.
        if (entry.IsLink)
            zip_file_set_external_attributes(
                zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    }
    // The file is compressed and written here, so most write errors only show up in this result.
    return zip_close(zip) == 0;
}

// Rewrites an existing file in place, so its hard links see the new data too;
// FailedUnpackingPutsBackTheFilesItReplaced depends on that. A failed ASSERT_TRUE leaves only this
// helper, and the calling test runs on, marked as failed.
void WriteFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// The marker text keeps a missing file distinct from an empty one when contents are compared.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every path below root (relative, folders with a trailing "/") with file contents.
std::map<QString, QByteArray> Tree(const QString& root)
{
    std::map<QString, QByteArray> tree;
    // Hidden brings in dot files and System brings in broken links, so leftovers of either kind
    // show up in a comparison. Without FollowSymlinks, linked folders are not entered.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        // isDir() looks through links, so a link to a folder is recorded with a trailing "/" and a
        // link to a file with the contents of its target.
        if (it.fileInfo().isDir())
            tree[relative + "/"] = {};
        else
            tree[relative] = ReadFile(path);
    }
    return tree;
}

class ZipTest : public ::testing::Test
{
protected:
    // A failed assertion here makes gtest skip the test body, so tests can rely on the target
    // folder being there.
    void SetUp() override
    {
        ASSERT_TRUE(work.IsValid());
        archive = work.Path() + "/in.zip";
        parent = work.Path() + "/parent";
        target = parent + "/target";
        ASSERT_TRUE(QDir().mkpath(target));
    }

    TemporaryFolder work;
    QString archive;
    QString parent; // holds only the target folder: anything else in it escaped
    QString target;
};

} // namespace

TEST_F(ZipTest, EntriesThatTryToEscapeAreRefusedAndNothingIsWritten)
{
    // Paths are judged after both kinds of separator are split: "a\b/..\..\..\x.txt" goes down two
    // folders and up three, which ends one level above the target. The last three entries are
    // refused for what they are, links and an encrypted file, not for their names.
    const std::vector<RawEntry> hostile = {
        {"/abs.txt", "x"},
        {"../up.txt", "x"},
        {"a/../../x.txt", "x"},
        {"..\\up.txt", "x"},
        {"a\\..\\..\\x.txt", "x"},
        {"a\\b/..\\..\\..\\x.txt", "x"},
        {"\\abs.txt", "x"},
        {"C:\\x.txt", "x"},
        {"c:/x.txt", "x"},
        {"link", "/etc/passwd", true},
        {"dir/link", "../../x", true},
        {"secret.txt", "x", false, true},
    };
    for (const RawEntry& entry : hostile) {
        SCOPED_TRACE(entry.Name);
        // The two harmless entries come first, so unpacking that wrote entries before checking the
        // rest would have something to clean up.
        ASSERT_TRUE(MakeArchive(archive, {{"good.txt", "fine"}, {"sub/good.txt", "fine"}, entry}));
        const auto result = Zip::Decompress(archive, target);
        EXPECT_FALSE(result.Success);
        EXPECT_TRUE(result.Error.contains(QString::fromStdString(entry.Name))) << result.Error.toStdString();
        // Looking at the parent rather than the target also catches a file that landed beside the
        // target.
        EXPECT_EQ(Tree(parent), (std::map<QString, QByteArray>{{"target/", {}}}));
    }
}

TEST_F(ZipTest, BackslashesInEntryNamesSeparateFolders)
{
    // No entry exists for "topic" or "dot", so those folders have to be made on demand. A "./"
    // part disappears, and "empty\" becomes a folder because its name ends in a separator.
    ASSERT_TRUE(MakeArchive(archive,
        {{"bcf.version", "v"}, {"topic\\markup.bcf", "m"}, {"topic\\sub\\snapshot.png", "s"},
            {"./dot/x.txt", "d"}, {"empty\\", ""}}));
    const auto result = Zip::Decompress(archive, target);
    ASSERT_TRUE(result.Success) << result.Error.toStdString();
    EXPECT_EQ(Tree(target),
        (std::map<QString, QByteArray>{{"bcf.version", "v"}, {"dot/", {}}, {"dot/x.txt", "d"}, {"empty/", {}},
            {"topic/", {}}, {"topic/markup.bcf", "m"}, {"topic/sub/", {}}, {"topic/sub/snapshot.png", "s"}}));
}

TEST_F(ZipTest, ArchivesBeyondTheLimitsAreRefused)
{
    struct Case
    {
        const char* Name;
        std::vector<RawEntry> Entries;
        ZipLimits Limits;
    };
    // Each file of the first case has 600 bytes and fits alone; only the sum, 1200, passes 1000.
    // This shows that sizes are added up over the archive.
    ZipLimits smallTotal;
    smallTotal.MaxTotalSize = 1000;
    ZipLimits fewEntries;
    fewEntries.MaxEntryCount = 2;
    const std::vector<Case> cases = {
        {"total size", {{"a.txt", std::string(600, 'a')}, {"b.txt", std::string(600, 'b')}}, smallTotal},
        {"entry count", {{"a", "1"}, {"b", "2"}, {"c", "3"}}, fewEntries},
        {"compression ratio", {{"bomb.bin", std::string(8 * 1024 * 1024, '\0')}}, ZipLimits{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(MakeArchive(archive, c.Entries));
        const auto result = Zip::Decompress(archive, target, {}, c.Limits);
        EXPECT_FALSE(result.Success);
        EXPECT_FALSE(result.Error.isEmpty());
        EXPECT_TRUE(QDir(target).isEmpty());
    }
    // The counterpart: 600 bytes under the same limit of 1000 must still unpack.
    ASSERT_TRUE(MakeArchive(archive, {{"a.txt", std::string(600, 'a')}}));
    EXPECT_TRUE(Zip::Decompress(archive, target, {}, smallTotal).Success);
}

TEST_F(ZipTest, LinksAlreadyInTheTargetAreNotFollowed)
{
    const QString outside = work.Path() + "/outside";
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(QFile::link(outside, target + "/evil"));
    // This link dangles, since outside/planted.txt does not exist. Opening it for writing would
    // create that file in the outside folder.
    ASSERT_TRUE(QFile::link(outside + "/planted.txt", target + "/planted.txt"));

    for (const char* name : {"evil/x.txt", "planted.txt"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(MakeArchive(archive, {{name, "x"}}));
        EXPECT_FALSE(Zip::Decompress(archive, target).Success);
        EXPECT_TRUE(QDir(outside).isEmpty());
    }
}

TEST_F(ZipTest, HardLinksInTheTargetAreReplacedNotWrittenThrough)
{
    const QString outside = work.Path() + "/outside.txt";
    // Both names share one file on disk. Opening linked.txt and overwriting it would change
    // outside.txt as well, so unpacking has to put a new file under the name.
    WriteFile(outside, "outside");
    ASSERT_EQ(
        ::link(QFile::encodeName(outside).constData(), QFile::encodeName(target + "/linked.txt").constData()),
        0);
    ASSERT_TRUE(MakeArchive(archive, {{"linked.txt", "from the archive"}}));
    ASSERT_TRUE(Zip::Decompress(archive, target).Success);
    EXPECT_EQ(ReadFile(target + "/linked.txt"), "from the archive");
    EXPECT_EQ(ReadFile(outside), "outside");
}

TEST_F(ZipTest, FailedUnpackingRemovesWhatItWrote)
{
    WriteFile(target + "/existing.txt", "old");
    // The second entry fails because existing.txt is a file and cannot serve as a folder. By then
    // new/a.txt may be on disk, and both it and the folder "new" must go.
    ASSERT_TRUE(MakeArchive(archive, {{"new/a.txt", "a"}, {"existing.txt/b.txt", "b"}}));
    EXPECT_FALSE(Zip::Decompress(archive, target).Success);
    EXPECT_EQ(Tree(target), (std::map<QString, QByteArray>{{"existing.txt", "old"}}));
}

TEST_F(ZipTest, FailedUnpackingPutsBackTheFilesItReplaced)
{
    const QString outside = work.Path() + "/outside.txt";
    WriteFile(outside, "outside");
    WriteFile(target + "/kept.txt", "old kept");
    ASSERT_EQ(
        ::link(QFile::encodeName(outside).constData(), QFile::encodeName(target + "/linked.txt").constData()),
        0);
    WriteFile(target + "/blocker", "a file where the archive wants a folder");
    // Both files are replaced before the third entry fails.
    ASSERT_TRUE(
        MakeArchive(archive, {{"kept.txt", "new"}, {"linked.txt", "new link"}, {"blocker/c.txt", "c"}}));
    const auto result = Zip::Decompress(archive, target);
    EXPECT_FALSE(result.Success);
    EXPECT_FALSE(result.Error.isEmpty());
    EXPECT_EQ(Tree(target),
        (std::map<QString, QByteArray>{{"blocker", "a file where the archive wants a folder"},
            {"kept.txt", "old kept"}, {"linked.txt", "outside"}}));
    // The restored name is the same hard link again, not a copy.
    WriteFile(outside, "changed outside");
    EXPECT_EQ(ReadFile(target + "/linked.txt"), "changed outside");

    // A complete unpacking leaves no kept-aside copies behind.
    ASSERT_TRUE(MakeArchive(archive, {{"kept.txt", "new"}}));
    ASSERT_TRUE(Zip::Decompress(archive, target).Success);
    EXPECT_EQ(ReadFile(target + "/kept.txt"), "new");
    // The three are blocker, kept.txt and linked.txt. Hidden is included so that a leftover with a
    // dot name is counted too.
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST_F(ZipTest, CompressThenDecompressGivesTheSameTree)
{
    const QString source = work.Path() + "/source";
    WriteFile(source + "/bcf.version", "<Version/>");
    WriteFile(source + "/0f5a/markup.bcf", QByteArray(5000, 'm'));
    // The explicit length 11 is needed because the data contains a zero byte, where a plain
    // literal would end.
    WriteFile(source + "/0f5a/日本語.png", QByteArray("\x89PNG\r\n\x1a\n\0\1\2", 11));
    ASSERT_TRUE(QDir().mkpath(source + "/0f5a/empty"));
    ASSERT_TRUE(QFile::link("/etc/hostname", source + "/skipped-link"));

    const QString packed = work.Path() + "/out.bcf";
    const auto packedResult = Zip::Compress(source, packed);
    ASSERT_TRUE(packedResult.Success) << packedResult.Error.toStdString();
    // The packed file must be readable by other users; one left with owner-only permissions fails
    // here.
    EXPECT_EQ(QFileInfo(packed).permissions() & QFileDevice::ReadOther, QFileDevice::ReadOther);

    const auto result = Zip::Decompress(packed, target);
    ASSERT_TRUE(result.Success) << result.Error.toStdString();
    auto expected = Tree(source);
    // Compress leaves symbolic links out, while Tree lists them, so the link is removed from the
    // expectation.
    expected.erase("skipped-link");
    EXPECT_EQ(Tree(target), expected);
    // Two files and a folder under 0f5a, 0f5a itself and bcf.version make five. The count stops
    // two empty trees from passing as equal.
    EXPECT_EQ(Tree(target).size(), 5u);
}

TEST_F(ZipTest, CompressOfAListStoresFilesByName)
{
    WriteFile(work.Path() + "/x/one.txt", "1");
    WriteFile(work.Path() + "/y/two.txt", "2");
    WriteFile(work.Path() + "/y/one.txt", "other");
    const QString packed = work.Path() + "/list.zip";
    // Files from a list are stored under their bare names, so x/one.txt and y/two.txt end up side
    // by side.
    ASSERT_TRUE(
        Zip::Compress(QStringList{work.Path() + "/x/one.txt", work.Path() + "/y/two.txt"}, packed).Success);
    ASSERT_TRUE(Zip::Decompress(packed, target).Success);
    EXPECT_EQ(Tree(target), (std::map<QString, QByteArray>{{"one.txt", "1"}, {"two.txt", "2"}}));

    // Both paths reduce to "one.txt", and the clash must be reported instead of one file silently
    // winning.
    const auto clash
        = Zip::Compress(QStringList{work.Path() + "/x/one.txt", work.Path() + "/y/one.txt"}, packed);
    EXPECT_FALSE(clash.Success);
    EXPECT_FALSE(Zip::Compress(QStringList{work.Path() + "/missing.txt"}, packed).Success);
}

TEST_F(ZipTest, AFailedCompressKeepsTheEarlierArchive)
{
    const QString source = work.Path() + "/source";
    WriteFile(source + "/a.txt", QByteArray(100000, 'a'));
    const QString packed = work.Path() + "/keep.zip";
    WriteFile(packed, "earlier archive");

    EXPECT_FALSE(Zip::Compress(work.Path() + "/no-such-folder", packed).Success);
    // A callback that returns false cancels the run.
    const auto cancelled = Zip::Compress(source, packed, [](qint64, qint64) { return false; });
    EXPECT_FALSE(cancelled.Success);
    EXPECT_FALSE(cancelled.Error.isEmpty());
    EXPECT_EQ(ReadFile(packed), "earlier archive");
    // No half-written file is left beside it.
    EXPECT_EQ(QDir(work.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.zip"});

    // Starting at -1 shows whether the callback ran at all. Should done ever pass total, the
    // callback returns false and cancels, so the success check below also proves that progress
    // stays within its total.
    qint64 lastDone = -1;
    const auto replaced = Zip::Compress(source, packed, [&](qint64 done, qint64 total) {
        lastDone = done;
        return done <= total;
    });
    ASSERT_TRUE(replaced.Success) << replaced.Error.toStdString();
    EXPECT_GT(lastDone, 0);
    ASSERT_TRUE(Zip::Decompress(packed, target).Success);
    EXPECT_EQ(ReadFile(target + "/a.txt").size(), 100000);
}

TEST_F(ZipTest, EmptyFolderPacksToAnEmptyArchive)
{
    const QString source = work.Path() + "/empty";
    ASSERT_TRUE(QDir().mkpath(source));
    const QString packed = work.Path() + "/empty.zip";
    // A missing archive is an error for Decompress, so packing an empty folder still has to leave
    // a file that can be opened.
    ASSERT_TRUE(Zip::Compress(source, packed).Success);
    const auto result = Zip::Decompress(packed, target);
    EXPECT_TRUE(result.Success) << result.Error.toStdString();
    EXPECT_TRUE(QDir(target).isEmpty());
}

TEST_F(ZipTest, UnreadableArchivesGiveAnError)
{
    WriteFile(archive, "this is not a zip archive");
    const auto garbage = Zip::Decompress(archive, target);
    EXPECT_FALSE(garbage.Success);
    EXPECT_TRUE(garbage.Error.contains(archive));
    EXPECT_FALSE(Zip::Decompress(work.Path() + "/missing.zip", target).Success);
    EXPECT_TRUE(QDir(target).isEmpty());
}

TEST_F(ZipTest, MissingTargetFolderIsCreated)
{
    ASSERT_TRUE(MakeArchive(archive, {{"a.txt", "a"}}));
    // Neither "fresh" nor "deeper" exists yet, so more than one level has to be created.
    const QString fresh = work.Path() + "/fresh/deeper";
    ASSERT_TRUE(Zip::Decompress(archive, fresh).Success);
    EXPECT_EQ(ReadFile(fresh + "/a.txt"), "a");
}

TEST_F(ZipTest, TheProgressWindowShowsTheRunAndItsStopButtonCancels)
{
    const QString source = work.Path() + "/source";
    // Sizes run from 20000 to 20019 and the fill letters from 'a' to 't', so swapped contents
    // would show in the tree comparison.
    for (int i = 0; i < 20; ++i)
        WriteFile(source + QString("/topic/file%1.txt").arg(i), QByteArray(20000 + i, char('a' + i)));
    const QString packed = work.Path() + "/out.bcf";

    Tarnic::Forms::RecordingProgressBar progress;
    ASSERT_TRUE(Zip::Compress(source, packed, &progress, "Save the BCF file format").Success);
    ASSERT_TRUE(Zip::Decompress(packed, target, &progress, "Reading of the BCF file format").Success);
    ASSERT_EQ(progress.Runs().size(), 2u);
    for (const auto& run : progress.Runs()) {
        EXPECT_TRUE(run.Ended);
        // A finished run must have performed exactly the steps it announced, or the bar would stop
        // short or overshoot.
        EXPECT_EQ(run.Performed, run.Steps);
    }
    EXPECT_EQ(progress.Runs()[0].Title, "Save the BCF file format");
    EXPECT_EQ(progress.Runs()[1].Title, "Reading of the BCF file format");
    EXPECT_EQ(Tree(target), Tree(source));

    Tarnic::Forms::RecordingProgressBar stopping;
    stopping.StopAfter(1);
    const QString other = work.Path() + "/other";
    EXPECT_FALSE(Zip::Decompress(packed, other, &stopping, "Reading of the BCF file format").Success);
    // Holds whether the folder was never created or was created and emptied again.
    EXPECT_TRUE(QDir(other).isEmpty());
    EXPECT_FALSE(Zip::Compress(source, packed + "2", &stopping, "Save the BCF file format").Success);
    EXPECT_FALSE(QFileInfo::exists(packed + "2"));
    EXPECT_TRUE(stopping.Runs().back().Ended);
    // The window is optional: a null pointer packs without progress.
    EXPECT_TRUE(Zip::Compress(source, packed + "3", nullptr, "no window").Success);
}

TEST_F(ZipTest, DamagedArchivesFailCleanly)
{
    ASSERT_TRUE(MakeArchive(archive,
        {{"topic\\markup.bcf", std::string(3000, 'm')}, {"topic/snapshot.png", "png data"},
            {"bcf.version", "<Version/>"}}));
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();

    std::vector<QByteArray> damaged;
    // The end record of a zip takes at least its last 22 bytes, so cutting 1 byte damages it and
    // cutting 30 removes it and reaches into the directory before it.
    for (qsizetype length : {qsizetype(0), qsizetype(10), good.size() / 2, good.size() - 30, good.size() - 1})
        damaged.push_back(good.left(length));
    for (qsizetype at = 0; at < good.size(); at += 7) {
        QByteArray flipped = good;
        // XOR with a nonzero value always changes the byte, so no copy equals the good archive.
        flipped[at] = char(flipped[at] ^ 0x5A);
        damaged.push_back(flipped);
    }
    const QString broken = work.Path() + "/broken.zip";
    for (const QByteArray& bytes : damaged) {
        WriteFile(broken, bytes);
        const auto result = Zip::Decompress(broken, target);
        // A flipped byte may sit in a field that does not affect unpacking, so success is allowed.
        // A failure, however, needs an error text and an empty target.
        if (!result.Success) {
            EXPECT_FALSE(result.Error.isEmpty());
            EXPECT_TRUE(QDir(target).isEmpty());
        }
        EXPECT_EQ(QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"target"});
        // A damaged archive that did unpack leaves files behind, so the target is rebuilt for the
        // next one.
        QDir(target).removeRecursively();
        QDir().mkpath(target);
    }
}
