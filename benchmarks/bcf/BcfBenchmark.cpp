// Export and import of a generated BCF archive: 1000 topics, 3 viewpoints and 5 comments each,
// small snapshots. Prints the median of several runs per version.

#include "host/Temporary.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "scenes/bcf/BCFVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Tarnic::Shading;

namespace {

// Not constant because main may replace it from the command line; it is set before Generate reads
// it.
int TopicCount = 1000;
constexpr int ViewpointsPerTopic = 3;
constexpr int CommentsPerTopic = 5;
int Runs = 5;

// The seed shifts the three colour ramps, so neighbouring topics get different pictures. Values
// wrap at 256: with seed 10 the pixel (63, 0) has red 262 % 256 = 6. Seeds 256 apart give the same
// picture.
QImage Snapshot(int seed)
{
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 4 + seed) % 256, (y * 5 + seed * 3) % 256, (x + y + seed) % 256));
    }
    return image;
}

std::unique_ptr<Scenes> Generate()
{
    auto scenes = std::make_unique<Scenes>();
    const QDateTime base(QDate(2024, 1, 1), QTime(8, 0));
    for (int t = 0; t < TopicCount; ++t) {
        auto scene = std::make_shared<Scene>();
        scene->Name = QStringLiteral("Topic %1").arg(t);
        scene->Comment = QStringLiteral("Clash between duct and beam\r\non floor %1").arg(t % 10);
        scene->TopicStatus = QStringLiteral("Open");
        scene->CreationAuthor = QStringLiteral("designer");
        scene->Thumbnail = Snapshot(t);
        scene->DefaultViewpoint().View.Position = Tarnic::Math::PointF(1000.0f * t, 500, 1500);
        // Starts at 1 because the default viewpoint set above counts as the first; the comments
        // below index all three.
        for (int v = 1; v < ViewpointsPerTopic; ++v) {
            SceneViewpoint vp;
            vp.View.Position = Tarnic::Math::PointF(1000.0f * t, 500.0f * v, 1500);
            vp.View.Direction = 40.0f * v;
            // Topic 7 targets entities 71 and 72. The numbers stay unique while a topic has at
            // most ten viewpoints.
            vp.TargetEntityIDs().Add(0, std::uint32_t(t * 10 + v));
            scene->Viewpoints.Add(vp);
        }
        for (int c = 0; c < CommentsPerTopic; ++c) {
            auto comment = std::make_shared<SceneComment>();
            comment->Comment = QStringLiteral("Comment %1 on topic %2").arg(c).arg(t);
            comment->Author = QStringLiteral("reviewer");
            // One minute per topic and one second per comment: comment 3 of topic 2 lies 123
            // seconds after the base. Dates stay distinct up to 60 comments per topic.
            comment->Date = base.addSecs(t * 60 + c);
            // Comments 0 to 2 carry a picture, 3 and 4 do not, so both kinds are in the archive.
            if (c < ViewpointsPerTopic)
                comment->SetThumbnail(Snapshot(t + c));
            scene->SceneComments().Add(comment);
            // Spreads the comments over the viewpoints in turn: 0 and 3 go to the first, 1 and 4
            // to the second, 2 to the third.
            scene->Viewpoints[c % ViewpointsPerTopic].AddCommentGuid(comment->Guid);
        }
        scenes->AddByTab(scene);
    }
    return scenes;
}

// Takes a copy, so sorting leaves the caller's order alone. Needs at least one value; for an even
// count it gives the upper of the two middle ones, index 2 of 4.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Optional: topic count and number of runs, for quick looks.
    if (argc > 1)
        TopicCount = std::max(1, QString::fromLocal8Bit(argv[1]).toInt());
    // Text that is not a number converts to 0 and becomes one run, so Median gets no empty list.
    if (argc > 2)
        Runs = std::max(1, QString::fromLocal8Bit(argv[2]).toInt());
    const std::unique_ptr<Scenes> scenes = Generate();
    // Makes a 22-character GUID, the IFC length: "Ifc" and the entity number filled with zeros to
    // 19 digits. Entity 71 ends in 71 after 17 zeros.
    const GetEntityGuidCallback guids = [](std::uint32_t, std::uint32_t entity, QString& guid) {
        guid = QStringLiteral("Ifc%1").arg(entity, 19, 10, QLatin1Char('0'));
        return true;
    };
    // Resolves no GUID to an entity, so the import times contain no lookup in a model.
    const GetEntityIDCallback entities
        = [](const QString&) { return SceneCommentTargetEntityIDsDictionary(); };
    Tarnic::Tools::TemporaryFolder folder;
    std::printf("BCF archive of %d topics, %d viewpoints and %d comments each; median of %d runs\n",
        TopicCount, ViewpointsPerTopic, CommentsPerTopic, Runs);
    for (const char* text : {"2.1", "2.0", "1.0"}) {
        const BCFVersion version{QString::fromLatin1(text)};
        // Each version has its own file, and the runs of one version write to the same path. The
        // import reads what the export of the same run has just written.
        const QString archive = QDir(folder.Path()).filePath(QStringLiteral("bench-%1.bcf").arg(text));
        std::vector<double> exportTimes, importTimes;
        int imported = 0;
        for (int run = 0; run < Runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            if (!scenes->SaveBCF(
                    archive, QStringLiteral("Plant.dwg"), QDateTime::currentDateTime(), version, guids)) {
                std::fprintf(stderr, "export %s failed\n", text);
                return 1;
            }
            exportTimes.push_back(double(timer.nsecsElapsed()) / 1e6);
            // A fresh target for each run keeps topics from piling up, so the count printed is
            // that of a single import. It is built before the timer restarts and stays out of the
            // measured time.
            Scenes target;
            Scene sceneTemplate;
            QString errmsg;
            timer.restart();
            if (!target.LoadBCF(
                    archive, QStringLiteral("Imported"), &sceneTemplate, nullptr, entities, errmsg)) {
                std::fprintf(stderr, "import %s failed\n", text);
                return 1;
            }
            importTimes.push_back(double(timer.nsecsElapsed()) / 1e6);
            imported = target.Count();
        }
        // The topic count comes from the last run and can be compared with the number generated;
        // megabytes are millions of bytes here.
        std::printf("BCF %s: export %8.1f ms, import %8.1f ms (%d topics read back, archive %.1f MB)\n", text,
            Median(exportTimes), Median(importTimes), imported, double(QFileInfo(archive).size()) / 1e6);
    }
    return 0;
}
