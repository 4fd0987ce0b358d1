// Feeds the BCF XML readers one file each: the first byte chooses the markup, viewpoint or
// version reader and the BCF version the file is read as, the rest is the file.
#include "FuzzSupport.h"

#include "host/Host.h"
#include "scenes/Scene.h"
#include "scenes/SceneViewpoint.h"
#include "scenes/bcf/BCFArchive.h"
#include "scenes/bcf/BCFVersion.h"
#include "scenes/bcf/BCFViewpoint.h"

#include <cstdint>

using namespace Tarnic::Shading;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte chooses the reader and is used unconditionally below, so an empty input has
    // to end here.
    if (size < 1)
        return 0;
    ScopedTestHost host;
    const QByteArray file(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    static const char* const versions[] = {"1.0", "2.0", "2.1"};
    // The bits above the lowest two choose the version, wrapped to the three entries. A first byte
    // of 5 gives 5 >> 2 = 1, so "2.0", and 5 & 3 = 1, the viewpoint reader.
    const BCFVersion version{QString::fromLatin1(versions[(data[0] >> 2) % 3])};
    const GetEntityIDCallback noModel
        = [](const QString&) { return SceneCommentTargetEntityIDsDictionary(); };
    switch (data[0] & 3) {
    case 0:
    // Shares the markup reader, so that each value of the two bits reaches some reader.
    case 3: {
        const QString markup = Tarnic::Fuzz::WriteScratch(QStringLiteral("topic/markup.bcf"), file);
        std::optional<int> index;
        QString viewpointFile;
        const Scene sceneTemplate;
        Scene::CreateFromBCF(markup, QString(), version, &sceneTemplate, noModel, index, viewpointFile);
        break;
    }
    case 1: {
        const QString viewpoint = Tarnic::Fuzz::WriteScratch(QStringLiteral("topic/viewpoint.bcfv"), file);
        SceneViewpoint vp;
        BCF::BCFLoad(vp, version, viewpoint, QStringLiteral("0f7e2c1a-1b2c-4d3e-8f40-5a6b7c8d9e0f"), noModel);
        break;
    }
    case 2: {
        Tarnic::Fuzz::WriteScratch(QStringLiteral("bcf.version"), file);
        // This reader is given the scratch folder and not the path of the file, so the file has to
        // lie there under its fixed name.
        BCF::ArchiveVersion(Tarnic::Fuzz::Scratch().path(), {}, QStringLiteral("input.bcf"));
        break;
    }
    }
    return 0;
}
