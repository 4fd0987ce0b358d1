/*
 * Checks how a picture of the shading view is encoded, saved, copied to the clipboard and handed
 * to a mail program. The first tests call the PanelCapture functions directly, mostly with a small
 * synthetic picture; the later ones go through panel.PrintScreen, which makes the picture on the
 * device and then delivers it. Callbacks on the panel stand in for the save dialog and, in one
 * test, for the process start, while the texts meant for the user are read back from the test
 * host's message box. Messages add up within a test, so later checks count those already there.
 */
#include "PanelFixture.h"

#include "view/panel/PanelCapture.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace PanelTest;

namespace {

// Returns at most the given number of bytes, so a limit above the file's size gives the whole
// file. A file that cannot be opened gives an empty array, which never equals a non-empty
// signature.
QByteArray Head(const QString& path, int bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

QImage Picture()
{
    // All 1200 pixels differ in colour, far more than the 256 a GIF palette holds, so encoding
    // this picture as GIF has to reduce them. The largest components are 39 * 6 = 234 and 29 * 8 =
    // 232, which stay within a byte.
    QImage image(40, 30, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 6, y * 8, 128));
    return image;
}

// The format follows the extension whatever its letter case, and ".jpeg" and ".tiff" count.
TEST(PanelCapture, SavesByExtensionIgnoringCase)
{
    QTemporaryDir dir;
    struct Case
    {
        const char* Name;
        // Built from a C string, so its size excludes the closing zero and Head reads exactly as
        // many bytes as are compared.
        QByteArray Signature;
    };
    // An extension that names no known format, as in "h.other", has to give a BMP.
    for (const Case& c : {Case{"a.PNG", "\x89PNG"}, Case{"b.jpeg", "\xFF\xD8"}, Case{"c.Jpg", "\xFF\xD8"},
             Case{"d.TIFF", "II*"}, Case{"e.tif", "II*"}, Case{"f.GIF", "GIF8"}, Case{"g.bmp", "BM"},
             Case{"h.other", "BM"}}) {
        SCOPED_TRACE(c.Name);
        const QString path = dir.filePath(QString::fromLatin1(c.Name));
        ASSERT_TRUE(PanelCapture::SaveImageFile(Picture(), path));
        EXPECT_EQ(Head(path, c.Signature.size()), c.Signature);
        // Decoding the file shows that the data behind the signature is usable too.
        const QImage back(path);
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(back.size(), QSize(40, 30));
    }
}

TEST(PanelCapture, GifKeepsTheColoursOfASmallPalette)
{
    // Two colours need no reduction, so exact equality can be asked. The lone pixel at (3, 2)
    // would turn up elsewhere if rows and columns were mixed up.
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(qRgb(200, 10, 10));
    image.setPixel(3, 2, qRgb(10, 200, 10));
    const QByteArray gif = PanelCapture::EncodeGif(image);
    const QImage back = QImage::fromData(gif, "GIF");
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.pixel(0, 0), qRgb(200, 10, 10));
    EXPECT_EQ(back.pixel(3, 2), qRgb(10, 200, 10));
    // Many colours are brought down to a palette of 256.
    EXPECT_FALSE(QImage::fromData(PanelCapture::EncodeGif(Picture()), "GIF").isNull());
}

TEST(PanelCapture, AFailedSaveKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.png"));
    ASSERT_TRUE(PanelCapture::SaveImageFile(Picture(), path));
    // The limit of 1048576 bytes is far above the 4800 that 40 x 30 pixels take uncompressed, so
    // the whole file is compared.
    const QByteArray before = Head(path, 1 << 20);
    EXPECT_FALSE(PanelCapture::SaveImageFile(QImage(), path));
    EXPECT_EQ(Head(path, 1 << 20), before);
    // A missing folder is not created on the way; the save fails.
    EXPECT_FALSE(PanelCapture::SaveImageFile(Picture(), dir.filePath(QStringLiteral("missing/x.png"))));
}

TEST(PanelCapture, MailCommandIsAnArgumentList)
{
    // Each value has to stay one list element, so the space in the path and the semicolon in the
    // subject need no quoting. The empty third argument leaves nothing in the list, and of the
    // addresses both the blank one and the one that looks like an option are dropped.
    const auto command
        = PanelCapture::BuildMailCommand(QStringLiteral("/tmp/a b.png"), QStringLiteral("View; rm -rf"),
            QString(), {QStringLiteral("a@example.org"), QStringLiteral("--utf8"), QStringLiteral(" ")});
    EXPECT_EQ(command.Program, QStringLiteral("xdg-email"));
    EXPECT_EQ(command.Arguments,
        (QStringList{QStringLiteral("--subject"), QStringLiteral("View; rm -rf"), QStringLiteral("--attach"),
            QStringLiteral("/tmp/a b.png"), QStringLiteral("a@example.org")}));
}

class PanelPrintScreenTest : public PanelFixture
{
};

TEST_F(PanelPrintScreenTest, RatioZeroMakesNoImage)
{
    // The first argument picks the destination (0 a file, 1 the clipboard, 2 mail), the second
    // multiplies the window size. With 0 there is nothing to draw, and the failure is reported
    // before any file is asked for.
    panel.PrintScreen(0, 0);
    ASSERT_EQ(host.MessageBox.Messages().size(), 1u);
    EXPECT_EQ(host.MessageBox.Messages()[0].Text, QStringLiteral("Failed in making of image."));
    EXPECT_EQ(host.MessageBox.Messages()[0].Caption, QStringLiteral("Capture"));
}

// A picture too large for the device is made at a lower ratio, and the user is told.
TEST_F(PanelPrintScreenTest, LowersTheRatioUntilThePictureCanBeMade)
{
    auto device = std::make_unique<PumpingDevice>(&panel);
    device->MaxImageWidth = 1700; // 800 x 2 fits, 800 x 3 does not
    // Takes the place of the null device from SetUp. The width limit is set beforehand because the
    // device is moved into the panel here.
    ASSERT_TRUE(panel.InitializeDevice(std::move(device)));
    panel.PrintScreen(1, 3);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(1600, 1200));
    // The message multiplies the rounded value: at 96 dpi it would name 288 and 192.
    const long dpi = std::lround(panel.Dpi());
    EXPECT_EQ(host.MessageBox.Texts(),
        QStringList{
            QStringLiteral("Cannot make image of %1 dpi with current window size. Lower to %2 dpi, and make.")
                .arg(dpi * 3)
                .arg(dpi * 2)});
    // The ratio that worked is remembered, not the 3 that was asked for.
    EXPECT_EQ(host.Parameters.GetInt32(QStringLiteral("Shading.PrintScreenDialog.Ratio"), 0), 2);
}

TEST_F(PanelPrintScreenTest, SavesWhereTheDialogSaysAndRemembersIt)
{
    QTemporaryDir dir;
    int shownIndex = 0;
    // The index goes in as the preselected file type and comes back as the chosen one. It counts
    // from 1, so 5 is the last of the five filters.
    panel.SaveFileDialog = [&](const QString&, const QStringList& filters, int& index) {
        shownIndex = index;
        EXPECT_EQ(filters.size(), 5);
        index = 5;
        return dir.filePath(QStringLiteral("view.PNG"));
    };
    panel.PrintScreen(0, 2);
    EXPECT_TRUE(host.MessageBox.Messages().empty());
    EXPECT_EQ(shownIndex, 2);
    const QImage saved(dir.filePath(QStringLiteral("view.PNG")));
    EXPECT_EQ(saved.size(), QSize(1600, 1200));
    EXPECT_EQ(host.Parameters.GetInt32(QStringLiteral("Capture.FilterIndex"), 0), 5);
    EXPECT_EQ(host.Parameters.GetString(QStringLiteral("Capture.SaveFolder")), dir.path());

    // The folder does not exist, so the picture is made but cannot be written. This failure has
    // its own caption, unlike a failure to make the picture.
    panel.SaveFileDialog = [&](const QString&, const QStringList&, int&) {
        return dir.filePath(QStringLiteral("missing/view.png"));
    };
    panel.PrintScreen(0, 1);
    ASSERT_EQ(host.MessageBox.Messages().size(), 1u);
    EXPECT_EQ(host.MessageBox.Messages()[0].Text, QStringLiteral("Failed in save of picture file."));
    EXPECT_EQ(host.MessageBox.Messages()[0].Caption, QStringLiteral("Capture of CG"));
}

TEST_F(PanelPrintScreenTest, ClipboardAndMail)
{
    panel.PrintScreen(1, 1);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(800, 600));

    host.Parameters.SetValue(
        QStringLiteral("CaptureImage.To"), QStringLiteral("a@example.org;b@example.org"));
    host.Parameters.SetValue(QStringLiteral("CaptureImage.Subject"), QStringLiteral("View"));
    QString program;
    QStringList arguments;
    // Records the call and reports success without running anything.
    panel.StartProcess = [&](const QString& p, const QStringList& a) {
        program = p;
        arguments = a;
        return true;
    };
    panel.PrintScreen(2, 1);
    EXPECT_TRUE(host.MessageBox.Messages().empty());
    EXPECT_EQ(program, QStringLiteral("xdg-email"));
    // The attached path is the element after the option. Without the check below, an index of -1
    // would make the next lookup return the first argument.
    const qsizetype attach = arguments.indexOf(QStringLiteral("--attach"));
    ASSERT_GE(attach, 0);
    const QString file = arguments.value(attach + 1);
    // The picture must outlive PrintScreen, since a mail program would read it later. The test
    // therefore removes it, along with its folder.
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(arguments.endsWith(QStringLiteral("b@example.org")));
    QDir(QFileInfo(file).absolutePath()).removeRecursively();

    panel.StartProcess = [](const QString&, const QStringList&) { return false; };
    panel.PrintScreen(2, 1);
    ASSERT_EQ(host.MessageBox.Messages().size(), 1u);
    EXPECT_EQ(host.MessageBox.Messages()[0].Caption, QStringLiteral("Capture"));
}

// Without a typed extension the picture takes the chosen file type's.
TEST_F(PanelPrintScreenTest, AnUntypedExtensionComesFromTheChosenType)
{
    QTemporaryDir dir;
    struct Case
    {
        int Index;
        const char* Expected;
    };
    // Each case expects a different name, so a file left by an earlier one cannot satisfy the
    // check.
    for (const Case& c : {Case{5, "view.png"}, Case{2, "view.jpg"}, Case{1, "view.bmp"}}) {
        SCOPED_TRACE(c.Expected);
        panel.SaveFileDialog = [&](const QString&, const QStringList&, int& index) {
            index = c.Index;
            return dir.filePath(QStringLiteral("view"));
        };
        panel.PrintScreen(0, 1);
        EXPECT_TRUE(QFile::exists(dir.filePath(QString::fromLatin1(c.Expected))));
    }
    // A typed extension wins over the chosen type: 5 would otherwise mean ".png".
    EXPECT_EQ(PanelCapture::WithFilterSuffix(QStringLiteral("/a/b.tif"), 5), QStringLiteral("/a/b.tif"));
}

// A mail handler that is missing, or that starts and gives up, is reported with the reason.
TEST_F(PanelPrintScreenTest, AMailHandlerThatCannotStartIsReported)
{
    QTemporaryDir bin;
    const QByteArray path = qgetenv("PATH");
    // With an empty folder as the whole search path, xdg-email cannot be found. StartProcess is
    // not replaced in this test, so a real start is attempted.
    qputenv("PATH", bin.path().toLocal8Bit());
    panel.PrintScreen(2, 1);
    ASSERT_EQ(host.MessageBox.Messages().size(), 1u);
    EXPECT_TRUE(host.MessageBox.Messages()[0].Text.startsWith(
        QStringLiteral("Failed in sending of picture by mail.")));
    EXPECT_TRUE(host.MessageBox.Messages()[0].Text.contains(QStringLiteral("not installed")));

    // One that finds no mail program ends with a failure code.
    QFile script(bin.filePath(QStringLiteral("xdg-email")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexit 3\n");
    // Closing writes out the buffered text; Linux also refuses to execute a file still open for
    // writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    panel.PrintScreen(2, 1);
    // The exit code arrives through the event loop after PrintScreen has returned, so the test
    // keeps the loop running for up to 5 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.MessageBox.Messages().size() == 2; }, 5000));
    // Put back ahead of the ASSERT below, which would leave the test at once on failure.
    qputenv("PATH", path);
    ASSERT_EQ(host.MessageBox.Messages().size(), 2u);
    EXPECT_TRUE(host.MessageBox.Messages()[1].Text.contains(QStringLiteral("code 3")));
}

} // namespace
