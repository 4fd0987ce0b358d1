// Feeds a BCF archive import either the bytes as the archive itself (a real archive as it is, or
// any bytes after an even first byte), or a zip built from them after an odd first byte (entries
// of fuzzed names and contents, so the XML readers behind the unpacking are reached without the
// fuzzer having to learn the zip format).
#include "FuzzSupport.h"

#include "host/Host.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"

#include <zip.h>

#include <cstdint>

using namespace Tarnic::Shading;

namespace {

// [name length][name][content length, 2 bytes][content], repeated.
QByteArray ZipFrom(const std::uint8_t* data, std::size_t size)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_TRUNCATE, &error) : nullptr;
    if (!archive) {
        if (source)
            zip_source_free(source);
        return {};
    }
    zip_source_keep(source);
    std::size_t at = 0;
    while (at < size) {
        const std::size_t nameLength = data[at++];
        if (at + nameLength + 2 > size)
            break;
        const std::string name(reinterpret_cast<const char*>(data + at), nameLength);
        at += nameLength;
        std::size_t length = std::size_t(data[at]) | std::size_t(data[at + 1]) << 8;
        at += 2;
        length = std::min(length, size - at);
        zip_source_t* content = zip_source_buffer(archive, data + at, length, 0);
        if (content && zip_file_add(archive, name.c_str(), content, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0)
            zip_source_free(content);
        at += length;
    }
    QByteArray bytes;
    // A failed close leaves the archive to be discarded; a successful one has freed it.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        zip_source_free(source);
        return bytes;
    }
    if (zip_source_open(source) == 0) {
        zip_source_seek(source, 0, SEEK_END);
        const zip_int64_t length = zip_source_tell(source);
        zip_source_seek(source, 0, SEEK_SET);
        if (length > 0) {
            bytes.resize(qsizetype(length));
            zip_source_read(source, bytes.data(), zip_uint64_t(length));
        }
        zip_source_close(source);
    }
    zip_source_free(source);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    ScopedTestHost host;
    const bool whole = size >= 2 && data[0] == 'P' && data[1] == 'K';
    const QByteArray archive = whole ? QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))
        : data[0] & 1                ? ZipFrom(data + 1, size - 1)
                      : QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QString path = Tarnic::Fuzz::WriteScratch(QStringLiteral("input.bcfzip"), archive);
    Scenes scenes;
    Scene sceneTemplate;
    QString error;
    const GetEntityIDCallback noModel
        = [](const QString&) { return SceneCommentTargetEntityIDsDictionary(); };
    // A refusal may come without a text: the load command then says the archive cannot be read.
    scenes.LoadBCF(path, QStringLiteral("Tab"), &sceneTemplate, nullptr, noModel, error);
    return 0;
}
