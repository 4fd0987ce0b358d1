// Feeds the dictionary stream reader, and the markup records read from it, arbitrary bytes; what
// reads must write and read back with the same markups.
#include "FuzzSupport.h"

#include "host/Dictionary.h"
#include "host/Host.h"
#include "markup/MarkupItems.h"

#include <QBuffer>

#include <cstdint>

using namespace Tarnic;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Shading::ScopedTestHost host;
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    Tools::DictionaryReader reader(&device);
    if (!reader.ReadValues())
        return 0;
    // A failed buffer read does not end the run: the markup reader still gets the values of the
    // record.
    reader.ReadBuffer();
    Shading::MarkupItems items;
    items.Read(reader, QStringLiteral("MarkupItems."));

    QByteArray again;
    QBuffer out(&again);
    out.open(QIODevice::ReadWrite);
    Tools::DictionaryWriter writer(&out);
    items.Write(writer, QStringLiteral("MarkupItems."));
    // The record goes out before the buffer, and the reader below takes them in the same order.
    Fuzz::Require(
        writer.WriteValues() && writer.WriteBuffer(), "dictionary_fuzzer", "read markups do not write");
    // Writing left the device at its end, so it has to be rewound before the same bytes can be
    // read.
    out.seek(0);
    Tools::DictionaryReader back(&out);
    Fuzz::Require(back.ReadValues() && back.ReadBuffer(), "dictionary_fuzzer", "written markups do not read");
    Shading::MarkupItems again2;
    again2.Read(back, QStringLiteral("MarkupItems."));
    // Compares with what the first read kept, not with what the input claimed, so a markup dropped
    // there would be no failure.
    Fuzz::Require(
        again2.Count() == items.Count(), "dictionary_fuzzer", "the markup count changed in a round trip");
    return 0;
}
