/*
 * Checks the keyed binary stream by writing it to memory and reading it back, whole, cut short,
 * corrupted and built by hand. Values are collected under keys and written as one record; images
 * are kept apart in a shared buffer, to which the records refer by index. The buffer therefore has
 * to be read before an image is asked for, though the sample stores it last and finds it through a
 * position in its header. Each record read replaces the entries of the one before. Failures must
 * return false with an error text, not crash.
 */
#include "host/Dictionary.h"

#include <QBuffer>
#include <QDataStream>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using namespace Tarnic::Tools;

namespace {

enum class Colour
{
    Red = 1,
    // Negative, so that the round trip also shows that the sign of an enum value is kept.
    Green = -7
};

// One pixel differs from the fill in all channels, alpha included, so a picture that comes back
// flipped or without its transparency does not compare equal.
QImage MakeImage(int w, int h, QRgb rgb)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(rgb);
    image.setPixel(0, 0, qRgba(1, 2, 3, 4));
    return image;
}

// The layout a file format builds on the stream: a header whose buffer position is patched
// after the records, then the shared buffer.
QByteArray WriteSample(const QImage& shared, const QImage& other)
{
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::ReadWrite);
    DictionaryWriter writer(&device);
    EXPECT_TRUE(writer.WriteRawUInt32(0xFEEDBEEFu));
    const qint64 p0 = writer.Position();
    // Holds the place of the buffer position, which is unknown until both records are written.
    EXPECT_TRUE(writer.WriteRawInt64(0));

    writer.WriteBoolean("Bool", true);
    writer.WriteInt32("Int32", std::numeric_limits<std::int32_t>::min());
    writer.WriteUInt32("UInt32", 0xFFFFFFFFu);
    writer.WriteInt64("Int64", -1234567890123456789LL);
    writer.WriteDouble("Double", 0.1);
    writer.WriteString("String", QStringLiteral("層 | \"x\"\n"));
    writer.WriteString("Empty", QString());
    writer.WritePointF("PointF", Tarnic::Math::PointF(1.5f, -2.25f, 1e30f));
    writer.WriteEnum("Enum", Colour::Green);
    writer.WriteObject("Image", shared);
    writer.WriteObject("Null", QImage());
    writer.WriteInt32("Replaced", 1);
    // The later value wins under a repeated key, so the record holds 12 entries from 13 writes.
    writer.WriteInt32("Replaced", 2);
    EXPECT_TRUE(writer.WriteValues());
    // Writing a record empties the writer, so the next one starts without the old keys.
    EXPECT_EQ(writer.Count(), 0);

    // The same image as in the first record, to show that the buffer is shared across records.
    writer.WriteObject("Again", shared);
    writer.WriteObject("Other", other);
    EXPECT_TRUE(writer.WriteValues());

    const qint64 p1 = writer.Position();
    EXPECT_TRUE(writer.Seek(p0));
    EXPECT_TRUE(writer.WriteRawInt64(p1));
    // Back to the end of the records; without this the buffer would be written over the first of
    // them.
    EXPECT_TRUE(writer.Seek(p1));
    EXPECT_TRUE(writer.WriteBuffer());
    return bytes;
}

// Reads the sample as its format would; false on the first failure.
bool ReadSample(const QByteArray& bytes, QString& error, std::vector<QImage>* images = nullptr)
{
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    DictionaryReader reader(&device);
    std::uint32_t magic = 0;
    std::int64_t bufferPosition = 0;
    bool ok = reader.ReadRawUInt32(magic) && reader.ReadRawInt64(bufferPosition);
    const qint64 r0 = reader.Position();
    // The buffer is fetched from the end first, then the reader returns to the records, whose
    // image entries are indexes into it.
    ok = ok && reader.Seek(bufferPosition) && reader.ReadBuffer() && reader.Seek(r0) && reader.ReadValues();
    QImage image;
    // Has to be taken now, since the next ReadValues drops the entries of this record. An image
    // that does not read is left out of the list and is not a failure of the sample.
    if (ok && images && reader.ReadObject("Image", image))
        images->push_back(image);
    ok = ok && reader.ReadValues();
    if (ok && images) {
        for (const char* key : {"Again", "Other"})
            if (reader.ReadObject(key, image))
                images->push_back(image);
    }
    error = reader.ErrorString();
    return ok;
}

// Puts together streams byte by byte, so that tests can make records and buffers with wrong
// lengths, types or counts. Calls chain because each returns the builder; the comma operator
// discards the stream's own result.
class ByteBuilder
{
public:
    ByteBuilder()
        : stream(&bytes, QIODevice::WriteOnly)
    {
        stream.setByteOrder(QDataStream::LittleEndian);
    }
    ByteBuilder& U8(quint8 v) { return stream << v, *this; }
    ByteBuilder& U32(quint32 v) { return stream << v, *this; }
    // The prefix counts UTF-8 bytes and there is no terminator: Text("k") gives 01 00 00 00 6B.
    ByteBuilder& Text(const QByteArray& utf8) { return U32(quint32(utf8.size())).Raw(utf8); }
    ByteBuilder& Raw(const QByteArray& raw)
    {
        // Writes the bytes alone; streaming a QByteArray with << would put a length of its own
        // before them.
        return stream.writeRawData(raw.data(), int(raw.size())), *this;
    }
    // A record whose length prefix is right for the body.
    static QByteArray Record(const QByteArray& body)
    {
        return ByteBuilder().U32(quint32(body.size())).Raw(body).bytes;
    }
    // Has to be declared before the stream, which opens on it during construction and is destroyed
    // before it.
    QByteArray bytes;

private:
    QDataStream stream;
};

// A pipe-like device: no size, no seeking.
class SequentialDevice : public QIODevice
{
public:
    explicit SequentialDevice(QByteArray data)
        : data(std::move(data))
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }

protected:
    // Hands out no more than is left and 0 from the end on, so a request larger than the data
    // comes back short.
    qint64 readData(char* out, qint64 max) override
    {
        const qint64 n = std::min<qint64>(max, data.size() - offset);
        if (n > 0)
            std::memcpy(out, data.constData() + offset, size_t(n));
        offset += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray data;
    qint64 offset = 0;
};

} // namespace

TEST(Dictionary, RoundTripsEveryValueTypeAroundAPatchedHeader)
{
    const QImage shared = MakeImage(7, 5, qRgba(200, 100, 50, 128));
    const QImage other = MakeImage(3, 9, qRgb(0, 255, 0));
    const QByteArray bytes = WriteSample(shared, other);

    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    DictionaryReader reader(&device);
    std::uint32_t magic = 0;
    std::int64_t bufferPosition = 0;
    ASSERT_TRUE(reader.ReadRawUInt32(magic));
    EXPECT_EQ(magic, 0xFEEDBEEFu);
    ASSERT_TRUE(reader.ReadRawInt64(bufferPosition));
    const qint64 r0 = reader.Position();
    ASSERT_TRUE(reader.Seek(bufferPosition));
    ASSERT_TRUE(reader.ReadBuffer()) << reader.ErrorString().toStdString();
    // The buffer is the last part of the sample, so reading it must end exactly at the end of the
    // data.
    EXPECT_EQ(reader.Position(), bytes.size());
    ASSERT_TRUE(reader.Seek(r0));
    ASSERT_TRUE(reader.ReadValues()) << reader.ErrorString().toStdString();

    bool b = false;
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    std::int64_t i64 = 0;
    double d = 0;
    // Starts with text, so that a read that reports success without storing the empty string is
    // noticed.
    QString s, empty = "untouched";
    Tarnic::Math::PointF p;
    Colour colour = Colour::Red;
    QImage image, null;
    EXPECT_TRUE(reader.ReadBoolean("Bool", b) && b);
    EXPECT_TRUE(reader.ReadInt32("Int32", i32));
    EXPECT_EQ(i32, std::numeric_limits<std::int32_t>::min());
    EXPECT_TRUE(reader.ReadUInt32("UInt32", u32));
    EXPECT_EQ(u32, 0xFFFFFFFFu);
    EXPECT_TRUE(reader.ReadInt64("Int64", i64));
    EXPECT_EQ(i64, -1234567890123456789LL);
    EXPECT_TRUE(reader.ReadDouble("Double", d));
    // Compared exactly on purpose: 0.1 has no exact binary form, so a detour through rounded text
    // or float would show.
    EXPECT_EQ(d, 0.1);
    EXPECT_TRUE(reader.ReadString("String", s));
    EXPECT_EQ(s, QStringLiteral("層 | \"x\"\n"));
    EXPECT_TRUE(reader.ReadString("Empty", empty));
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(reader.ReadPointF("PointF", p));
    EXPECT_EQ(p, Tarnic::Math::PointF(1.5f, -2.25f, 1e30f));
    EXPECT_TRUE(reader.ReadEnum("Enum", colour));
    EXPECT_EQ(colour, Colour::Green);
    ASSERT_TRUE(reader.ReadObject("Image", image));
    // The picture may come back in another pixel format, so it is converted before the comparison.
    EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32), shared);
    // A null image keeps its key but has nothing to read, so ContainsKey tells it from a key that
    // was never written.
    EXPECT_FALSE(reader.ReadObject("Null", null));
    EXPECT_TRUE(reader.ContainsKey("Null"));
    EXPECT_TRUE(reader.ReadInt32("Replaced", i32));
    EXPECT_EQ(i32, 2);
    EXPECT_EQ(reader.Keys().size(), 12);

    // Absent keys and keys of another type leave the value untouched.
    i32 = 42;
    s = "keep";
    EXPECT_FALSE(reader.ReadInt32("Missing", i32));
    EXPECT_FALSE(reader.ReadInt32("UInt32", i32));
    EXPECT_FALSE(reader.ReadInt32("Enum", i32));
    EXPECT_FALSE(reader.ReadString("Int32", s));
    EXPECT_EQ(i32, 42);
    EXPECT_EQ(s, "keep");

    // The second record replaces the first; the shared image is stored once and read as one object.
    ASSERT_TRUE(reader.ReadValues());
    EXPECT_FALSE(reader.ContainsKey("Bool"));
    QImage again, second;
    ASSERT_TRUE(reader.ReadObject("Again", again));
    ASSERT_TRUE(reader.ReadObject("Other", second));
    // Copies of a QImage share the cache key until one is changed, so equal keys show one shared
    // object where equal pixels would not.
    EXPECT_EQ(again.cacheKey(), image.cacheKey());
    EXPECT_EQ(second.convertToFormat(QImage::Format_ARGB32), other);

    EXPECT_FALSE(reader.ReadValues()); // the next bytes are the buffer, not a record
    EXPECT_FALSE(reader.ErrorString().isEmpty());
}

TEST(Dictionary, EveryTruncationFailsWithAnError)
{
    const QByteArray bytes = WriteSample(MakeImage(4, 4, qRgb(9, 9, 9)), MakeImage(2, 2, qRgb(1, 1, 1)));
    QString error;
    // The whole sample has to read first, or the failures below would say nothing about the cuts.
    ASSERT_TRUE(ReadSample(bytes, error)) << error.toStdString();
    // Runs from no bytes at all up to one byte short of the end. Even the last cut has to fail,
    // because it takes a byte from the buffer.
    for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
        ASSERT_FALSE(ReadSample(bytes.left(cut), error)) << "cut at " << cut;
        ASSERT_FALSE(error.isEmpty()) << "cut at " << cut;
    }
}

TEST(Dictionary, FlippedBytesNeverCrash)
{
    const QByteArray bytes = WriteSample(MakeImage(3, 3, qRgb(9, 9, 9)), MakeImage(2, 2, qRgb(1, 1, 1)));
    int failures = 0;
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        // Inverts the whole byte, its top bit or its lowest bit. Some flips still give a valid
        // sample: a stored boolean 1 flipped by 0x01 is a valid 0. So only a refusal is required
        // to carry an error.
        for (char mask : {char(0xFF), char(0x80), char(0x01)}) {
            QByteArray corrupt = bytes;
            corrupt[at] = char(corrupt[at] ^ mask);
            QString error;
            std::vector<QImage> images;
            if (!ReadSample(corrupt, error, &images)) {
                ++failures;
                EXPECT_FALSE(error.isEmpty()) << "byte " << at;
            }
            // Also covers images collected before a later step failed: whatever was reported as
            // read has to be a real image.
            for (const QImage& image : images)
                EXPECT_FALSE(image.isNull());
        }
    }
    // If no flip were refused, the checks on the error text would never have run.
    EXPECT_GT(failures, 0);
}

TEST(Dictionary, HostileRecordsAreRefusedWithAClearError)
{
    using B = ByteBuilder;
    // An entry up to its type byte, 6 bytes long; the cases add the value themselves.
    const QByteArray boolKey = B().Text("k").U8(1).bytes;
    struct Case
    {
        const char* name;
        QByteArray bytes;
        // A fragment that the reader's message has to contain, so that a case cannot pass by
        // failing for another reason.
        const char* error;
    };
    // A record is its length, the entry count, then key, type byte and value for each entry. For
    // "repeated key" the body is 4 + 7 + 7 = 18 bytes and the prefix says 18, so the second "k" is
    // the only fault. A length of 1000 with 4 bytes behind it is reported as truncated, while
    // 0xFFFFFFFF is refused as a length.
    const Case cases[] = {
        {"empty stream", {}, "truncated"},
        {"huge record length", B().U32(0xFFFFFFFFu).bytes, "record length"},
        {"length beyond the data", B().U32(1000).U32(0).bytes, "truncated"},
        {"huge entry count", B::Record(B().U32(0xFFFFFFFFu).bytes), "entry key"},
        {"huge key length", B::Record(B().U32(1).U32(0xFFFFFFF0u).bytes), "entry key"},
        {"huge string length", B::Record(B().U32(1).Text("k").U8(6).U32(0x7FFFFFFF).bytes), "entry value"},
        {"unknown type", B::Record(B().U32(1).Text("k").U8(99).bytes), "entry value"},
        {"type zero", B::Record(B().U32(1).Text("k").U8(0).bytes), "entry value"},
        {"boolean neither 0 nor 1", B::Record(B().U32(1).Raw(boolKey).U8(2).bytes), "entry value"},
        {"object index below -1", B::Record(B().U32(1).Text("k").U8(9).U32(0xFFFFFFFEu).bytes),
            "entry value"},
        {"repeated key", B::Record(B().U32(2).Raw(boolKey).U8(1).Raw(boolKey).U8(0).bytes), "repeated key"},
        {"trailing bytes", B::Record(B().U32(1).Raw(boolKey).U8(1).U8(0).bytes), "trailing bytes"},
    };
    // The read method is passed in, so records and buffers go through the same checks.
    auto expectRefused = [](const Case& c, bool (DictionaryReader::*read)()) {
        QBuffer device;
        device.setData(c.bytes);
        device.open(QIODevice::ReadOnly);
        DictionaryReader reader(&device);
        EXPECT_FALSE((reader.*read)()) << c.name;
        EXPECT_TRUE(reader.ErrorString().contains(QLatin1String(c.error)))
            << c.name << ": " << reader.ErrorString().toStdString();
        // Nothing of a refused record may stay behind, not even entries that were valid before the
        // fault, such as the first "k" of the repeated key.
        EXPECT_TRUE(reader.Keys().isEmpty()) << c.name;
    };
    for (const Case& c : cases)
        expectRefused(c, &DictionaryReader::ReadValues);

    // A buffer is its signature and item count, then a kind byte, a length and the data for each
    // item. The last case promises 64 bytes and supplies none.
    const Case buffers[] = {
        {"bad signature", B().U32(0x12345678).U32(0).bytes, "signature"},
        {"huge item count", B().U32(0x31424454).U32(0xFFFFFFFFu).bytes, "truncated"},
        {"huge item length", B().U32(0x31424454).U32(1).U8(1).U32(0xFFFFFFFFu).bytes, "buffer item length"},
        {"item beyond the data", B().U32(0x31424454).U32(1).U8(1).U32(64).bytes, "truncated"},
    };
    for (const Case& c : buffers)
        expectRefused(c, &DictionaryReader::ReadBuffer);
}

TEST(Dictionary, SequentialStreamsReadRecordsAndRefuseLengthsBeyondTheirData)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    DictionaryWriter writer(&out);
    writer.WriteString("Name", "n");
    ASSERT_TRUE(writer.WriteValues());

    SequentialDevice good(bytes);
    DictionaryReader reader(&good);
    QString name;
    ASSERT_TRUE(reader.ReadValues());
    EXPECT_TRUE(reader.ReadString("Name", name));
    EXPECT_EQ(name, "n");

    // A record claiming 200 MB with ten bytes behind it: memory follows the data actually read.
    SequentialDevice lying(ByteBuilder().U32(200u << 20).Raw(QByteArray(10, 'x')).bytes);
    DictionaryReader liar(&lying);
    EXPECT_FALSE(liar.ReadValues());
    // 200u << 20 is 209715200. The error names the missing data and not the record length, so the
    // length itself was accepted and the refusal came from running out of bytes.
    EXPECT_TRUE(liar.ErrorString().contains("truncated"));
}

TEST(Dictionary, ObjectsThatAreNotImagesReadAsAbsent)
{
    using B = ByteBuilder;
    // Index 0 is a non-image kind, 1 is garbage claiming to be PNG, 2 does not exist.
    const QByteArray record = B::Record(
        B().U32(3).Text("kind").U8(9).U32(0).Text("garbage").U8(9).U32(1).Text("missing").U8(9).U32(2).bytes);
    // Both items have correct lengths, so the buffer itself is well formed and only their contents
    // are unusable as images.
    const QByteArray buffer = B().U32(0x31424454).U32(2).U8(7).Text("xyz").U8(1).Text("\x89PNG broken").bytes;
    QBuffer device;
    device.setData(buffer + record);
    device.open(QIODevice::ReadOnly);
    DictionaryReader reader(&device);
    // Has to succeed although neither item is a usable image: one bad object must not cost the
    // rest of the file.
    ASSERT_TRUE(reader.ReadBuffer());
    ASSERT_TRUE(reader.ReadValues());
    for (const char* key : {"kind", "garbage", "missing"}) {
        // A fresh image of width 1 for each key, so the width shows whether a failed read left the
        // caller's image alone.
        QImage image = MakeImage(1, 1, 0);
        EXPECT_FALSE(reader.ReadObject(key, image)) << key;
        EXPECT_EQ(image.width(), 1) << key;
    }
}
