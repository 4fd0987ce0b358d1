/*
 * Runs the static DirectX loader through successful loads, failed loads and the choice of folders.
 * Its state is shared by the whole process, so the fixture releases the renderer and resets the
 * folder around each test. Within a test the folder is set first, then Initialize is called and
 * the state is read back. A failed Initialize leaves nothing loaded and gives its reason through
 * LastError.
 */
#include "host/DirectX.h"
#include "host/Host.h"
#include "host/IDevice.h"
#include "host/IDirect3D.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tarnic::Shading::DirectX;

namespace {

// Each test starts with no renderer and the build's component folder configured.
class DirectXTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DirectX::Release();
        DirectX::SetComponentFolder(QStringLiteral(TARNIC_RENDER_PLUGIN_DIR));
    }
    void TearDown() override
    {
        DirectX::Release();
        DirectX::SetComponentFolder({});
    }
};

} // namespace

TEST_F(DirectXTest, LoadsEachVersionByName)
{
    struct Case
    {
        DirectX::Version version;
        const char* component;
        bool directX12;
    };
    for (const Case& c : {Case{DirectX::Version::DirectX9, "Tarnic.Shading.DirectX9", false},
             Case{DirectX::Version::DirectX12, "Tarnic.Shading.DirectX12", true}}) {
        EXPECT_EQ(DirectX::ComponentName(c.version), QString::fromLatin1(c.component));
        ASSERT_TRUE(DirectX::Initialize(c.version)) << DirectX::LastError().toStdString();
        EXPECT_TRUE(DirectX::IsInitialized());
        EXPECT_EQ(DirectX::IsDirectX12(), c.directX12);
        EXPECT_EQ(DirectX::EnabledPerforatedEntity(), c.directX12);
        // Released inside the loop so that the second version starts with no renderer, and so that
        // both flags are seen to fall back to false.
        DirectX::Release();
        EXPECT_FALSE(DirectX::IsInitialized());
        EXPECT_FALSE(DirectX::IsDirectX12());
    }
}

TEST_F(DirectXTest, MissingComponentFailsWithReason)
{
    QTemporaryDir empty;
    DirectX::SetComponentFolder(empty.path());
    EXPECT_FALSE(DirectX::Initialize(DirectX::Version::DirectX12));
    EXPECT_FALSE(DirectX::IsInitialized());
    EXPECT_TRUE(DirectX::LastError().contains(QStringLiteral("Tarnic.Shading.DirectX12.so")))
        << DirectX::LastError().toStdString();
    // With no renderer loaded, device creation yields null instead of failing harder, so callers
    // have to check the result.
    EXPECT_EQ(DirectX::CreateDevise(nullptr), nullptr);

    // The reason goes to the host log.
    Tarnic::Shading::ScopedTestHost host;
    // The host is created after the first failure, so its log holds just this one. Asking for
    // DirectX9 also tells the new message apart from the earlier DirectX12 one.
    EXPECT_FALSE(DirectX::Initialize(DirectX::Version::DirectX9));
    ASSERT_EQ(host.Log.Entries().size(), 1u);
    EXPECT_TRUE(host.Log.Entries()[0].Text.contains(QStringLiteral("Tarnic.Shading.DirectX9.so")));
}

TEST_F(DirectXTest, BrokenComponentsFailWithoutCrashing)
{
    QTemporaryDir garbage;
    QFile file(QDir(garbage.path()).filePath(QStringLiteral("Tarnic.Shading.DirectX9.so")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a shared library");
    // Closing flushes the buffered bytes, so the loader meets a file with the right name and the
    // wrong content.
    file.close();

    struct Case
    {
        QString folder;
        const char* reason;
    };
    // The two cases fail at different stages: the text file cannot be loaded as a library at all,
    // while the other component is turned down with a message about its interface.
    for (const Case& c : {Case{garbage.path(), "cannot load"},
             Case{QStringLiteral(TARNIC_RENDER_TEST_PLUGIN_DIR "/wrong-version"), "interface"}}) {
        DirectX::SetComponentFolder(c.folder);
        EXPECT_FALSE(DirectX::Initialize(DirectX::Version::DirectX9)) << c.reason;
        EXPECT_FALSE(DirectX::IsInitialized());
        EXPECT_TRUE(DirectX::LastError().contains(QLatin1String(c.reason)))
            << DirectX::LastError().toStdString();
    }
}

TEST_F(DirectXTest, ConfiguredFolderReplacesTheProgramsOwnUnlessRelative)
{
    QTemporaryDir configured;
    DirectX::SetComponentFolder(configured.path());
    // An absolute folder becomes the only one searched, in its cleaned form.
    EXPECT_EQ(DirectX::ComponentFolders(), QStringList{QDir::cleanPath(configured.path())});

    DirectX::SetComponentFolder(QStringLiteral("relative/plugins"));
    const QStringList folders = DirectX::ComponentFolders();
    ASSERT_FALSE(folders.isEmpty());
    for (const QString& folder : folders)
        EXPECT_TRUE(QDir::isAbsolutePath(folder)) << folder.toStdString();
    // The test program lives in the build tree, whose plugin folder sits beside it.
    EXPECT_TRUE(folders.contains(QDir::cleanPath(QStringLiteral(TARNIC_RENDER_PLUGIN_DIR))));
    // The relative setting has not displaced the program's own folders, so the component is still
    // found.
    EXPECT_TRUE(DirectX::Initialize(DirectX::Version::DirectX12)) << DirectX::LastError().toStdString();
}
