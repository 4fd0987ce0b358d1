/*
 * Loads a scene collection from a random-access device whose shared buffer lies behind the
 * records. The public call is a thin shell that turns exceptions into a null result with an error
 * text; the private one does the work in a fixed order: buffer, layout version and count, scene
 * records, collection record, converter record. Each ReadValues call loads the next record, and
 * the ScenesFile functions then take their values from it, so the two must stay paired.
 */
#include "scenes/ScenesReader.h"

#include "host/NameToIdConverter.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "scenes/ScenesFileRecords.h"

#include <QIODevice>

#include <new>

namespace Tarnic::Shading {

namespace {

// The smallest record: its length and an entry count of zero.
constexpr qint64 MinRecordBytes = 8;

// Lets the bool-returning calls of the base reader fail by exception, so ReadRecords needs no
// error branch after each one.
void Check(bool ok, const Tools::DictionaryIO& io)
{
    if (!ok)
        throw ScenesFile::ScenesFileError(io.ErrorString());
}

} // namespace

ScenesReader::ScenesReader(QIODevice* device)
    : DictionaryReader(device)
{ }

std::unique_ptr<Scenes> ScenesReader::Read(Drawing::NameToIdConverterDictionary* converter)
{
    try {
        return ReadRecords(converter);
    } catch (const ScenesFile::ScenesFileError& error) {
        // Caught ahead of std::exception because what() gives only a fixed text, while Message()
        // holds the specific reason.
        Fail(error.Message());
    } catch (const std::bad_alloc&) {
        Fail(QStringLiteral("Out of memory"));
    } catch (const std::exception& error) {
        Fail(QString::fromLocal8Bit(error.what()));
    }
    return nullptr;
}

std::unique_ptr<Scenes> ScenesReader::ReadRecords(Drawing::NameToIdConverterDictionary* converter)
{
    if (!Device() || Device()->isSequential())
        throw ScenesFile::ScenesFileError(QStringLiteral("Seek error"));
    std::int64_t bufferPosition = 0;
    Check(ReadRawInt64(bufferPosition), *this);
    // Marks the layout version field, the point to return to once the buffer is loaded.
    const qint64 recordsAt = Position();
    // The buffer follows the layout version and the scene count, and lies within the file.
    if (bufferPosition < recordsAt + 8 || bufferPosition > Device()->size())
        throw ScenesFile::ScenesFileError(QStringLiteral("Seek error"));
    Check(Seek(bufferPosition), *this);
    Check(ReadBuffer(), *this);
    // Kept for the final seek, which leaves the device behind the buffer and not behind the last
    // record.
    const qint64 end = Position();
    Check(Seek(recordsAt), *this);

    std::uint32_t layoutVersion = 0;
    std::int32_t count = 0;
    Check(ReadRawUInt32(layoutVersion), *this);
    Check(ReadRawInt32(count), *this);
    SetVersion(layoutVersion);
    // Bounds the count before reserve allocates for it: with 100 bytes left before the buffer, at
    // most 12 records of 8 bytes fit, so 13 is refused.
    if (count < 0 || count > (bufferPosition - Position()) / MinRecordBytes)
        throw ScenesFile::ScenesFileError(QStringLiteral("The scene count is malformed."));

    Scenes::SceneList list;
    list.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        Check(ReadValues(), *this);
        auto scene = std::make_shared<Scene>();
        ScenesFile::Read(*this, *scene);
        // Before layout version 2 comments had no viewpoint of their own.
        if (layoutVersion < 2) {
            for (const auto& comment : scene->SceneComments())
                scene->Viewpoints.SetCommentGuid(0, comment->Guid);
        }
        list.push_back(std::move(scene));
    }

    Check(ReadValues(), *this);
    auto scenes = std::make_unique<Scenes>();
    ScenesFile::Read(*this, *scenes, list);

    // Without a dictionary to fill, a converter record stays unread; the closing seek skips it.
    if (converter) {
        Check(ReadValues(), *this);
        Drawing::NameToIdConverterDictionary decoded;
        if (layoutVersion >= 2)
            ScenesFile::ReadConverter(*this, decoded);
        else
            ScenesFile::ReadConverterVer1(*this, decoded);
        *converter = std::move(decoded);
    }
    // Ending exactly at the buffer position is valid, since the writer puts the buffer right
    // behind its last record.
    if (Position() > bufferPosition)
        throw ScenesFile::ScenesFileError(QStringLiteral("The records overrun the shared buffer."));
    Check(Seek(end), *this);
    return scenes;
}

} // namespace Tarnic::Shading
