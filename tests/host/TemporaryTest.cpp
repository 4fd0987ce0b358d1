/*
 * Creates temporary folders on the real file system and checks that deleting them takes the whole
 * tree and nothing beyond it. Folders come either from the static functions, where the caller
 * deletes them, or from an object that deletes its folder when it goes out of scope.
 */
#include "host/Temporary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using Tarnic::Tools::Temporary;
using Tarnic::Tools::TemporaryFolder;

namespace {

void WriteFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    // A failed ASSERT returns from this helper only, not from the calling test, and it requires a
    // void function.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

} // namespace

TEST(Temporary, CreatesDistinctEmptyFoldersUnderTheSystemTemporaryFolder)
{
    const QString first = Temporary::CreateFolder();
    const QString second = Temporary::CreateFolder();
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(QFileInfo(first).isDir());
    EXPECT_TRUE(QDir(first).isEmpty());
    EXPECT_TRUE(first.startsWith(QDir::tempPath()));
    EXPECT_TRUE(Temporary::DeleteFolder(first));
    EXPECT_TRUE(Temporary::DeleteFolder(second));
    EXPECT_FALSE(QFileInfo::exists(first));
}

TEST(Temporary, DeleteRemovesTheTreeButNeverFollowsLinksOut)
{
    TemporaryFolder outside;
    ASSERT_TRUE(outside.IsValid());
    WriteFile(outside.Path() + "/keep.txt", "keep");

    const QString folder = Temporary::CreateFolder();
    ASSERT_TRUE(QDir(folder).mkpath("a/b"));
    WriteFile(folder + "/a/b/file.txt", "data");
    // One link to a folder and one to a file: deletion must remove the links themselves and leave
    // keep.txt behind them in place.
    ASSERT_TRUE(QFile::link(outside.Path(), folder + "/a/linkToFolder"));
    ASSERT_TRUE(QFile::link(outside.Path() + "/keep.txt", folder + "/linkToFile"));

    EXPECT_TRUE(Temporary::DeleteFolder(folder));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(QFileInfo::exists(outside.Path() + "/keep.txt"));
}

TEST(Temporary, DeleteRefusesEmptyAndRootPaths)
{
    EXPECT_FALSE(Temporary::DeleteFolder(""));
    EXPECT_FALSE(Temporary::DeleteFolder("/"));
    // Another spelling of the root, which a plain comparison with "/" would miss.
    EXPECT_FALSE(Temporary::DeleteFolder("//./"));
    EXPECT_TRUE(QFileInfo::exists("/"));
}

TEST(Temporary, ScopedFolderIsDeletedWhenItsScopeEnds)
{
    QString path;
    {
        TemporaryFolder folder;
        ASSERT_TRUE(folder.IsValid());
        // The path is copied out because the object is gone when the check runs.
        path = folder.Path();
        WriteFile(path + "/x.txt", "x");
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}
