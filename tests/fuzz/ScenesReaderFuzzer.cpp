// Feeds arbitrary bytes to the scene file reader as a file loaded by the user. Besides the
// sanitizers it checks that a refused file always told the user, and that whatever was
// accepted writes out and reads back.

#include "host/Host.h"
#include "host/NameToIdConverter.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "scenes/ScenesFile.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Tarnic::Shading;

namespace {

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "scenes_reader_fuzzer: %s\n", what);
        std::abort();
    }
}

bool LoadBytes(
    Scenes& scenes, QByteArray bytes, const Tarnic::Drawing::NameToIdConverterDictionary& converters)
{
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    return ScenesFile::Load(scenes, device, converters);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ScopedTestHost host;
    Tarnic::Drawing::NameToIdConverterDictionary current;
    current.GetOrAdd(0).Add(QStringLiteral("Pipe"), 9);
    current.GetOrAdd(7).Add(QStringLiteral("Wall"), 4);

    Scenes scenes;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!LoadBytes(scenes, bytes, current)) {
        Require(
            !host.Log.Texts().isEmpty() || !host.MessageBox.Messages().empty(), "refused without a message");
        return 0;
    }

    QByteArray again;
    QBuffer out(&again);
    out.open(QIODevice::ReadWrite);
    QString error;
    Require(ScenesFile::Save(scenes, out, current, error), "an accepted file does not write");
    Scenes back;
    Require(LoadBytes(back, again, current), "a written file does not read");
    Require(back.Count() == scenes.Count(), "the scene count changed in a round trip");
    for (int i = 0; i < scenes.Count(); ++i)
        Require(back[i]->Viewpoints.Count() == scenes[i]->Viewpoints.Count(),
            "viewpoints changed in a round trip");
    return 0;
}
