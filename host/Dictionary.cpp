/*
 * Encodes keyed values into length-prefixed binary records and decodes them again, with images
 * kept apart in one buffer and referred to by index. Writing gathers entries in memory,
 * WriteValues sends them as one record, and WriteBuffer later sends the images gathered over all
 * records. Reading mirrors this: ReadValues replaces the current record, ReadBuffer loads the
 * image items, and ReadObject joins the two, so it finds images only after ReadBuffer has
 * succeeded. ByteSink and ByteCursor carry the byte format for the two directions and have to
 * change together. Stream failures go through Fail, which stores a message and returns false.
 */
#include "host/Dictionary.h"

#include <QBuffer>
#include <QFileDevice>
#include <QIODevice>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>

#include <bit>
#include <cstring>

namespace Tarnic::Tools {

namespace {

constexpr std::uint32_t BufferMagic = 0x31424454; // "TDB1" read as little-endian bytes
constexpr std::uint8_t PngImage = 1;
constexpr qint64 ReadChunk = 1 << 20;
// The side limit alone would admit 32768 x 32768, which takes 4 GiB at four bytes a pixel, so the
// allocation limit below is needed as well.
constexpr int MaxImageSide = 32768;
// Enough for an 8192 x 8192 RGBA panorama; a hostile size claim cannot reserve more.
constexpr int ImageAllocationLimitMiB = 256;

QString Truncated()
{
    return QStringLiteral("The dictionary stream is truncated.");
}
QString Corrupt(const char* what)
{
    return QStringLiteral("The dictionary stream is corrupt (%1).").arg(QLatin1String(what));
}

// Appends values to a byte array owned by the caller, which has to outlive the sink because the
// sink holds a reference.
class ByteSink
{
public:
    explicit ByteSink(QByteArray& out)
        : out(out)
    { }
    template <class T> void Put(T value)
    {
        // Floats travel as the integer with the same bits, so one byte-order conversion serves
        // both kinds: 1.0f becomes 0x3F800000 and is stored as 00 00 80 3F.
        if constexpr (std::is_floating_point_v<T>) {
            using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
            Put(std::bit_cast<Bits>(value));
        } else {
            const T le = qToLittleEndian(value);
            out.append(reinterpret_cast<const char*>(&le), sizeof le);
        }
    }
    void PutText(const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        // The prefix counts UTF-8 bytes, not characters; an empty text is just a zero length.
        Put(std::uint32_t(utf8.size()));
        out.append(utf8);
    }

private:
    QByteArray& out;
};

// Bounds-checked reading from one loaded record.
class ByteCursor
{
public:
    // The view does not own its bytes, so the array passed in has to live as long as the cursor.
    explicit ByteCursor(QByteArrayView data)
        : data(data)
    { }
    qsizetype Remaining() const { return data.size() - offset; }
    template <class T> bool Get(T& value)
    {
        if constexpr (std::is_floating_point_v<T>) {
            using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
            Bits bits;
            if (!Get(bits))
                return false;
            value = std::bit_cast<T>(bits);
            return true;
        } else {
            // The offset moves only once this check has passed, so a failed integer read consumes
            // nothing.
            if (Remaining() < qsizetype(sizeof(T)))
                return false;
            T raw;
            // Copied with memcpy because values follow texts and single type bytes, so they may
            // sit at unaligned addresses.
            std::memcpy(&raw, data.data() + offset, sizeof raw);
            offset += sizeof raw;
            value = qFromLittleEndian(raw);
            return true;
        }
    }
    bool GetText(QString& text)
    {
        std::uint32_t size = 0;
        // By now the four length bytes are consumed: a length of 10 with 6 bytes left fails with
        // the cursor past the prefix, and the caller stops decoding the record there.
        if (!Get(size) || qsizetype(size) > Remaining())
            return false;
        text = QString::fromUtf8(data.data() + offset, qsizetype(size));
        offset += size;
        return true;
    }

private:
    QByteArrayView data;
    qsizetype offset = 0;
};

// Writes the payload alone; WriteValues puts the type byte before it. Each branch has to match the
// width DecodeAs reads, because a value has no length of its own by which a reader could skip it.
void EncodeValue(ByteSink& sink, const DictionaryIO::Value& value)
{
    std::visit(
        [&sink](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                sink.Put(std::uint8_t(v ? 1 : 0));
            else if constexpr (std::is_same_v<T, QString>)
                sink.PutText(v);
            else if constexpr (std::is_same_v<T, Math::PointF>) {
                sink.Put(v.X);
                sink.Put(v.Y);
                sink.Put(v.Z);
            } else if constexpr (std::is_same_v<T, DictionaryIO::EnumValue>)
                sink.Put(v.Value);
            else if constexpr (std::is_same_v<T, DictionaryIO::ObjectValue>)
                sink.Put(v.Index);
            else
                sink.Put(v);
        },
        value);
}

// Decodes into a local and assigns on success, so out keeps its old content on failure. Assigning
// a T also selects the variant alternative that the typed lookups test later.
template <class T> bool DecodeAs(ByteCursor& cursor, DictionaryIO::Value& out)
{
    T v{};
    bool ok;
    if constexpr (std::is_same_v<T, bool>) {
        std::uint8_t b = 0;
        // A byte other than 0 or 1 counts as damage, not as true.
        ok = cursor.Get(b) && b <= 1;
        v = b == 1;
    } else if constexpr (std::is_same_v<T, QString>)
        ok = cursor.GetText(v);
    else if constexpr (std::is_same_v<T, Math::PointF>)
        ok = cursor.Get(v.X) && cursor.Get(v.Y) && cursor.Get(v.Z);
    else if constexpr (std::is_same_v<T, DictionaryIO::EnumValue>)
        ok = cursor.Get(v.Value);
    else if constexpr (std::is_same_v<T, DictionaryIO::ObjectValue>)
        ok = cursor.Get(v.Index) && v.Index >= -1;
    else
        ok = cursor.Get(v);
    if (ok)
        out = std::move(v);
    return ok;
}

bool DecodeValue(ByteCursor& cursor, std::uint8_t type, DictionaryIO::Value& out)
{
    using VT = DictionaryIO::ValueType;
    // ValueType has a fixed underlying type, so casting any byte is defined; 0 or 10 matches no
    // case and ends in the return below.
    switch (VT(type)) {
    case VT::Boolean:
        return DecodeAs<bool>(cursor, out);
    case VT::Int32:
        return DecodeAs<std::int32_t>(cursor, out);
    case VT::UInt32:
        return DecodeAs<std::uint32_t>(cursor, out);
    case VT::Int64:
        return DecodeAs<std::int64_t>(cursor, out);
    case VT::Double:
        return DecodeAs<double>(cursor, out);
    case VT::String:
        return DecodeAs<QString>(cursor, out);
    case VT::PointF:
        return DecodeAs<Math::PointF>(cursor, out);
    case VT::Enum:
        return DecodeAs<DictionaryIO::EnumValue>(cursor, out);
    case VT::Object:
        return DecodeAs<DictionaryIO::ObjectValue>(cursor, out);
    }
    return false;
}

template <class T> QByteArray RawBytes(T value)
{
    QByteArray bytes;
    ByteSink(bytes).Put(value);
    return bytes;
}

} // namespace

// ---------------------------------------------------------------- DictionaryIO

DictionaryIO::DictionaryIO(QIODevice* device)
    : device(device)
{ }

DictionaryIO::~DictionaryIO() = default;

qint64 DictionaryIO::Position() const
{
    return device ? device->pos() : -1;
}

bool DictionaryIO::Seek(qint64 position)
{
    // Success needs the device to report the requested position afterwards, not merely to accept
    // the seek.
    if (!device || !device->seek(position) || device->pos() != position)
        return Fail(QStringLiteral("Seek error"));
    return true;
}

bool DictionaryIO::Flush()
{
    // For a null device, or one that is not a QFileDevice such as a QBuffer, the cast gives null
    // and the call succeeds without doing anything.
    if (auto* file = qobject_cast<QFileDevice*>(device); file && !file->flush())
        return Fail(file->errorString());
    return true;
}

// Returns false so that callers can fail in one statement. The message stays until the next
// failure; success does not clear it.
bool DictionaryIO::Fail(const QString& message)
{
    errorString = message;
    return false;
}

// ---------------------------------------------------------------- DictionaryWriter

DictionaryWriter::DictionaryWriter(QIODevice* device)
    : DictionaryIO(device)
{ }

// Keeps entries in order of first write, with index mapping a key to its place. Writing a, b and
// then a again leaves the order a, b with the new value for a, which also keeps keys unique as the
// reader demands.
void DictionaryWriter::Put(const QString& key, Value value)
{
    if (auto it = index.constFind(key); it != index.constEnd()) {
        entries[*it].second = std::move(value);
        return;
    }
    // The size before the append is the new entry's position, so the index is filled first.
    index.insert(key, entries.size());
    entries.emplace_back(key, std::move(value));
}

void DictionaryWriter::WriteBoolean(const QString& key, bool value)
{
    Put(key, value);
}
void DictionaryWriter::WriteInt32(const QString& key, std::int32_t value)
{
    Put(key, value);
}
void DictionaryWriter::WriteUInt32(const QString& key, std::uint32_t value)
{
    Put(key, value);
}
void DictionaryWriter::WriteInt64(const QString& key, std::int64_t value)
{
    Put(key, value);
}
void DictionaryWriter::WriteDouble(const QString& key, double value)
{
    Put(key, value);
}
void DictionaryWriter::WriteString(const QString& key, const QString& value)
{
    Put(key, value);
}
void DictionaryWriter::WritePointF(const QString& key, const Math::PointF& value)
{
    Put(key, value);
}

// Stores the image once per cacheKey and puts its buffer index under the key. Writing image P,
// then Q, then P again gives the indices 0, 1 and 0. The images stay across records until
// WriteBuffer needs them.
void DictionaryWriter::WriteObject(const QString& key, const QImage& image)
{
    if (image.isNull()) {
        Put(key, ObjectValue{-1});
        return;
    }
    auto it = imageIndex.constFind(image.cacheKey());
    if (it == imageIndex.constEnd()) {
        it = imageIndex.insert(image.cacheKey(), std::int32_t(images.size()));
        // The stored copy shares its pixels with the caller's image; if the caller edits that
        // image later, QImage detaches it and gives it a new cacheKey, so the entry here stays as
        // written.
        images.push_back(image);
    }
    Put(key, ObjectValue{*it});
}

void DictionaryWriter::WriteValue(const QString& key, const Value& value)
{
    // An index taken from a reader counts images in that reader's buffer and would name an
    // unrelated image in this one.
    if (std::holds_alternative<ObjectValue>(value))
        Put(key, ObjectValue{-1});
    else
        Put(key, value);
}

bool DictionaryWriter::WriteBytes(const QByteArray& bytes)
{
    // A short write counts as failure too, though part of the bytes may then be on the device.
    if (!Device() || Device()->write(bytes) != bytes.size())
        return Fail(Device() ? Device()->errorString() : QStringLiteral("No stream"));
    return true;
}

// Builds the body in memory first because its length goes in front of it. One Int32 under the key
// "a" takes 4 + 1 bytes of key, 1 of type and 4 of value; with the 4-byte count the body is 14
// bytes and the record 18.
bool DictionaryWriter::WriteValues()
{
    QByteArray body;
    ByteSink sink(body);
    sink.Put(std::uint32_t(entries.size()));
    for (const auto& [key, value] : entries) {
        sink.PutText(key);
        // Variant index plus one is the ValueType: bool at index 0 gives 1, ObjectValue at index 8
        // gives 9. Reordering the alternatives would change the stored format.
        sink.Put(std::uint8_t(value.index() + 1));
        EncodeValue(sink, value);
    }
    // Cleared before the size check and the write, so the next record starts empty even when this
    // one fails.
    entries.clear();
    index.clear();
    if (std::uint64_t(body.size()) > MaxRecordBytes)
        return Fail(QStringLiteral("The dictionary record is too large."));
    return WriteBytes(RawBytes(std::uint32_t(body.size())) + body);
}

// Assembles the whole buffer before touching the device, so an image that cannot be encoded leaves
// nothing written. The images are not cleared; a second call would write them again.
bool DictionaryWriter::WriteBuffer()
{
    QByteArray out;
    ByteSink sink(out);
    sink.Put(BufferMagic);
    sink.Put(std::uint32_t(images.size()));
    for (const QImage& image : images) {
        QByteArray png;
        QBuffer device(&png);
        device.open(QIODevice::WriteOnly);
        QImageWriter writer(&device, "png");
        if (!writer.write(image))
            return Fail(QStringLiteral("An image could not be encoded: %1").arg(writer.errorString()));
        if (std::uint64_t(png.size()) > MaxBufferItemBytes)
            return Fail(QStringLiteral("An image is too large for the dictionary stream."));
        sink.Put(PngImage);
        sink.Put(std::uint32_t(png.size()));
        out.append(png);
    }
    return WriteBytes(out);
}

bool DictionaryWriter::WriteRawInt32(std::int32_t value)
{
    return WriteBytes(RawBytes(value));
}
bool DictionaryWriter::WriteRawUInt32(std::uint32_t value)
{
    return WriteBytes(RawBytes(value));
}
bool DictionaryWriter::WriteRawInt64(std::int64_t value)
{
    return WriteBytes(RawBytes(value));
}

// ---------------------------------------------------------------- DictionaryReader

DictionaryReader::DictionaryReader(QIODevice* device)
    : DictionaryIO(device)
{ }

// Fills out with exactly size bytes or fails. After a failure midway out may hold a partial read,
// which callers must not use.
bool DictionaryReader::ReadExactly(qint64 size, QByteArray& out)
{
    out.clear();
    QIODevice* d = Device();
    if (!d)
        return Fail(QStringLiteral("No stream"));
    // On a seekable device a length beyond the end is refused before anything is allocated;
    // elsewhere memory only grows with data actually read.
    if (!d->isSequential() && size > d->size() - d->pos())
        return Fail(Truncated());
    // Reads in pieces of at most ReadChunk: 2.5 MiB arrives as 1, 1 and 0.5 MiB, or in more pieces
    // if the device returns less.
    while (out.size() < size) {
        const QByteArray chunk = d->read(std::min(ReadChunk, size - out.size()));
        if (chunk.isEmpty())
            return Fail(Truncated());
        out.append(chunk);
    }
    return true;
}

bool DictionaryReader::ReadValues()
{
    return ReadValues(false);
}

bool DictionaryReader::ReadValuesSalvaging()
{
    return ReadValues(true);
}

// Shared by both public variants. Strict mode publishes a record only when all of it decodes;
// salvage mode also publishes the entries decoded before the damage, still returning false.
bool DictionaryReader::ReadValues(bool salvage)
{
    // Emptied first, so an early return, even when salvaging, leaves no values from the previous
    // record.
    values.clear();
    QByteArray header;
    if (!ReadExactly(4, header))
        return false;
    std::uint32_t size = 0;
    ByteCursor(header).Get(size);
    if (size > MaxRecordBytes && !salvage)
        return Fail(Corrupt("record length"));
    QByteArray body;
    bool cutOff = false;
    if (salvage) {
        // Whatever is there, up to the stated length; a damaged length allocates no more than the file holds.
        QIODevice* d = Device();
        qint64 wanted = std::min<qint64>(size, MaxRecordBytes);
        if (d && !d->isSequential())
            wanted = std::min(wanted, std::max<qint64>(0, d->size() - d->pos()));
        body = d ? d->read(wanted) : QByteArray();
        // Compared with the stated length, not the clamped one, so a length above MaxRecordBytes
        // is reported even if the entries decode.
        cutOff = body.size() < qint64(size);
    } else if (!ReadExactly(size, body)) {
        return false;
    }

    ByteCursor cursor(body);
    std::uint32_t count = 0;
    if (!cursor.Get(count))
        return Fail(Corrupt("entry count"));
    QHash<QString, Value> loaded;
    // The entry being decoded is not yet in loaded when this runs, so a salvaged record holds
    // complete entries. For a repeated key the first value is the one kept.
    auto damaged = [&](const char* what) {
        if (salvage)
            values = std::move(loaded);
        return Fail(Corrupt(what));
    };
    for (std::uint32_t i = 0; i < count; ++i) {
        QString key;
        std::uint8_t type = 0;
        Value value;
        if (!cursor.GetText(key) || !cursor.Get(type))
            return damaged("entry key");
        if (!DecodeValue(cursor, type, value))
            return damaged("entry value");
        if (loaded.contains(key))
            return damaged("repeated key");
        loaded.insert(key, std::move(value));
    }
    // Entries may decode fully and still leave bytes over, or the body may be shorter than stated;
    // both mean the record does not match its own lengths.
    if (cursor.Remaining() != 0 || cutOff)
        return damaged(cutOff ? "record length" : "trailing bytes");
    values = std::move(loaded);
    return true;
}

bool DictionaryReader::ReadBuffer()
{
    buffer.clear();
    QByteArray header;
    // Eight bytes are the signature and the count, so the two Get calls below cannot run short.
    if (!ReadExactly(8, header))
        return false;
    ByteCursor cursor(header);
    std::uint32_t magic = 0, count = 0;
    cursor.Get(magic);
    cursor.Get(count);
    if (magic != BufferMagic)
        return Fail(Corrupt("buffer signature"));
    std::vector<BufferItem> loaded;
    // The count is not used to reserve memory; one that is too high fails at the first item that
    // is not there.
    for (std::uint32_t i = 0; i < count; ++i) {
        QByteArray itemHeader;
        if (!ReadExactly(5, itemHeader))
            return false;
        ByteCursor c(itemHeader);
        BufferItem item;
        std::uint32_t size = 0;
        c.Get(item.Kind);
        c.Get(size);
        if (size > MaxBufferItemBytes)
            return Fail(Corrupt("buffer item length"));
        if (!ReadExactly(size, item.Data))
            return false;
        loaded.push_back(std::move(item));
    }
    // Swapped in after the last item, so a failed load leaves the buffer empty instead of partly
    // filled.
    buffer = std::move(loaded);
    return true;
}

// Gives null for an absent key. The pointer refers into the current record and must not be kept
// across the next ReadValues.
const DictionaryIO::Value* DictionaryReader::Find(const QString& key) const
{
    auto it = values.constFind(key);
    return it == values.constEnd() ? nullptr : &*it;
}

namespace {
// Needs the exact stored type, without numeric conversion: an Int32 entry read as Int64 fails and
// leaves out untouched.
template <class T> bool Take(const DictionaryIO::Value* v, T& out)
{
    const T* p = v ? std::get_if<T>(v) : nullptr;
    if (!p)
        return false;
    out = *p;
    return true;
}
} // namespace

bool DictionaryReader::ReadBoolean(const QString& key, bool& value) const
{
    return Take(Find(key), value);
}
bool DictionaryReader::ReadInt32(const QString& key, std::int32_t& value) const
{
    return Take(Find(key), value);
}
bool DictionaryReader::ReadUInt32(const QString& key, std::uint32_t& value) const
{
    return Take(Find(key), value);
}
bool DictionaryReader::ReadInt64(const QString& key, std::int64_t& value) const
{
    return Take(Find(key), value);
}
bool DictionaryReader::ReadDouble(const QString& key, double& value) const
{
    return Take(Find(key), value);
}
bool DictionaryReader::ReadString(const QString& key, QString& value) const
{
    return Take(Find(key), value);
}

bool DictionaryReader::ReadPointF(const QString& key, Math::PointF& value) const
{
    return Take(Find(key), value);
}

bool DictionaryReader::ReadObject(const QString& key, QImage& image) const
{
    const auto* object = Find<ObjectValue>(key);
    // Decoding a record checks just the lower bound of an index, since the buffer is loaded
    // separately; the upper bound is checked here.
    if (!object || object->Index < 0 || std::size_t(object->Index) >= buffer.size())
        return false;
    const BufferItem& item = buffer[std::size_t(object->Index)];
    if (item.Kind != PngImage)
        return false;
    // Decoded is mutable, so this const method fills it on first use and later calls for the same
    // item reuse the image.
    if (!item.Decoded) {
        QBuffer device;
        device.setData(item.Data);
        device.open(QIODevice::ReadOnly);
        QImageReader reader(&device, "png");
        // The limit is a static setting in Qt, so it holds for other QImageReader objects in the
        // process too.
        reader.setAllocationLimit(ImageAllocationLimitMiB);
        // Takes the size from the image header, so oversized sides are refused before any pixels
        // are decoded.
        const QSize size = reader.size();
        QImage decoded;
        if (size.isValid() && size.width() <= MaxImageSide && size.height() <= MaxImageSide)
            decoded = reader.read();
        item.Decoded = decoded; // a failed decode is remembered as a null image
    }
    if (item.Decoded->isNull())
        return false;
    image = *item.Decoded;
    return true;
}

// Reads straight from the device, outside any record, and leaves value untouched when the bytes
// run short.
template <class T> bool DictionaryReader::ReadRaw(T& value)
{
    QByteArray bytes;
    return ReadExactly(sizeof value, bytes) && ByteCursor(bytes).Get(value);
}

bool DictionaryReader::ReadRawInt32(std::int32_t& value)
{
    return ReadRaw(value);
}
bool DictionaryReader::ReadRawUInt32(std::uint32_t& value)
{
    return ReadRaw(value);
}
bool DictionaryReader::ReadRawInt64(std::int64_t& value)
{
    return ReadRaw(value);
}

} // namespace Tarnic::Tools
