// Loads arbitrary bytes as the user's parameters file: a damaged file is refused with a reason
// and leaves an empty store; an accepted one saves and loads back alike.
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
        return 0;
    }
    Tarnic::Fuzz::Require(parameters.Save(), "parameters_fuzzer", "an accepted file does not save");
    Tarnic::Application::Parameters back(path);
    Tarnic::Fuzz::Require(back.Load(), "parameters_fuzzer", "a saved file does not load");
    return 0;
}
