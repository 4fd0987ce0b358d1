/*
 * Checks the link between help topics and the HTML user guide: topics are turned into section ids
 * that must occur in the guide's source, and opening a topic must hand a local file URL with the
 * right fragment to the opener. The opener is replaced through SetOpener, so the test sees the URL
 * itself. That replacement lives outside the test body and is therefore cleared at the end.
 */
#include "app/drawing/UserGuide.h"
#include "view/ShadingForm.h"
#include "view/controller/ShadingControllerDialog.h"
#include "view/menus/DropDownWindow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace UserGuide = Tarnic::Drawing::UserGuide;

TEST(UserGuideTest, EveryHelpTopicHasItsSectionInTheGuide)
{
    QFile file(QStringLiteral(TARNIC_SOURCE_DIR "/docs/user-guide.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    const QString window = QStringLiteral("Main.ShadingForm");
    for (const QString& topic : {window, Tarnic::Shading::DropDownWindow::GetHelpTopic(),
             Tarnic::Shading::ShadingControllerDialog::GetHelpTopic(), window + QStringLiteral("#CG_Scene"),
             window + QStringLiteral("#CG_Movie")}) {
        const QString section = UserGuide::Section(topic);
        // The match is on the literal attribute with double quotes, so an id written with single
        // quotes in the guide would not be found.
        EXPECT_TRUE(html.contains(QStringLiteral("id=\"%1\"").arg(section)))
            << topic.toStdString() << " -> " << section.toStdString();
    }
    EXPECT_EQ(UserGuide::Section(window), QStringLiteral("shading-window"));
    // Anything but a plain name goes to the window's section.
    EXPECT_EQ(UserGuide::Section(window + QStringLiteral("#a\"b")), QStringLiteral("shading-window"));
}

TEST(UserGuideTest, OpensTheGuideBesideTheProgramAtTheTopicsSection)
{
    QTemporaryDir program;
    QDir(program.path()).mkpath(QStringLiteral("doc"));
    QString error;
    QList<QUrl> opened;
    UserGuide::SetOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    // The doc folder exists but is still empty, so the failure comes from the missing file, and
    // the opener must not be called.
    EXPECT_FALSE(UserGuide::Open(program.path(), QStringLiteral("Main.ShadingForm"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(opened.isEmpty());

    QFile guide(program.filePath(QStringLiteral("doc/user-guide.html")));
    ASSERT_TRUE(guide.open(QIODevice::WriteOnly));
    // A file of zero bytes is enough for Open to succeed.
    guide.close();
    EXPECT_TRUE(UserGuide::Open(program.path(), QStringLiteral("Main.ShadingForm#CG_control"), error));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_EQ(opened[0].fragment(), QStringLiteral("CG_control"));
    EXPECT_TRUE(opened[0].toLocalFile().endsWith(QLatin1String("doc/user-guide.html")));

    UserGuide::SetOpener([](const QUrl&) { return false; });
    // The guide exists now; a false from the opener alone makes Open fail.
    EXPECT_FALSE(UserGuide::Open(program.path(), QStringLiteral("Main.ShadingForm"), error));
    EXPECT_TRUE(error.contains(QLatin1String("user-guide.html")));
    UserGuide::SetOpener(nullptr);
}

} // namespace
