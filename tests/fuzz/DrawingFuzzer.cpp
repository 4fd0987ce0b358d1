// Opens arbitrary bytes as a saved drawing, with the scenes and movies it carries.
#include "FuzzSupport.h"

#include "app/drawing/DrawingScenes.h"
#include "app/drawing/DrawingState.h"
#include "host/Host.h"
#include "movie/MovieScene.h"
#include "scenes/Scenes.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Tarnic::Shading::ScopedTestHost host;
    const QString path = Tarnic::Fuzz::WriteScratch(
        QStringLiteral("input.tsdrawing"), QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    QString error;
    const std::optional<Tarnic::Drawing::DrawingState> state
        = Tarnic::Drawing::DrawingState::Open(path, error);
    // Refusing the bytes is an expected outcome, but a refusal with an empty error text aborts the
    // run.
    if (!state) {
        Tarnic::Fuzz::Require(!error.isEmpty(), "drawing_fuzzer", "refused without a reason");
        return 0;
    }
    Tarnic::Shading::Scenes scenes;
    // An accepted drawing may carry no scenes, and the scene reader is then skipped; the movies go
    // to their reader without such a test.
    if (!state->Scenes.isEmpty())
        Tarnic::Drawing::DrawingScenes::ReadScenes(scenes, state->Scenes, {});
    Tarnic::Shading::MovieScenes movies;
    Tarnic::Drawing::DrawingScenes::ReadMovies(movies, state->Movies);
    return 0;
}
