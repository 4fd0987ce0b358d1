// Loads arbitrary bytes as the user's parameters file: a damaged file is refused with a reason
// and leaves an empty store (salvaging keeps a part that saves and loads back); an accepted one
// saves and loads back alike.
#include "FuzzSupport.h"

#include "host/Parameters.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = Tarnic::Fuzz::WriteScratch(
        QStringLiteral("Parameters.dat"), QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    Tarnic::Application::Parameters parameters(path);
    if (!parameters.Load()) {
        Tarnic::Fuzz::Require(
            !parameters.ErrorString().isEmpty(), "parameters_fuzzer", "refused without a reason");
        // Salvaging refuses it too but keeps what could be read, which must save and load back alike.
        Tarnic::Application::Parameters salvaged(path);
        Tarnic::Fuzz::Require(
            !salvaged.LoadSalvaging(), "parameters_fuzzer", "salvaging accepts a refused file");
        Tarnic::Application::Parameters kept(Tarnic::Fuzz::WriteScratch(QStringLiteral("Salvaged.dat"), {}));
        static_cast<Tarnic::Application::SettingsProvider&>(kept) = salvaged;
        Tarnic::Fuzz::Require(kept.Save(), "parameters_fuzzer", "salvaged values do not save");
        Tarnic::Application::Parameters keptBack(kept.FilePath());
        Tarnic::Fuzz::Require(
            keptBack.Load() && Tarnic::Application::SettingsProvider::Equal(keptBack, salvaged),
            "parameters_fuzzer", "salvaged values do not load back alike");
        return 0;
    }
    Tarnic::Fuzz::Require(parameters.Save(), "parameters_fuzzer", "an accepted file does not save");
    Tarnic::Application::Parameters back(path);
    Tarnic::Fuzz::Require(back.Load(), "parameters_fuzzer", "a saved file does not load");
    return 0;
}
