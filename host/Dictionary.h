#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include "host/math/Point.h"

#include <cstdint>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

class QIODevice;

namespace Tarnic::Tools {

// A stream of key-value records followed by one shared buffer that holds the
// records' images, so a bitmap used by many records is stored once.
//
// Encoding (all integers little-endian):
//   record := u32 n, n bytes of body                 (n <= MaxRecordBytes)
//   body   := u32 count, count x entry               (nothing may follow)
//   entry  := text key, u8 type, value               (keys unique in a record)
//   text   := u32 n, n bytes of UTF-8
//   value  := Boolean u8 0|1 | Int32 i32 | UInt32 u32 | Int64 i64 | Double f64
//           | String text | PointF 3 x f32 | Enum i64 | Object i32 buffer index (-1 = null)
//   buffer := u32 "TDB1", u32 count, count x (u8 kind, u32 n, n bytes)   kind 1 = PNG image
//
// The raw integer calls let a file format put a fixed header around the
// records and seek back to patch it (for example the buffer position).
class DictionaryIO
{
public:
    enum class ValueType : std::uint8_t
    {
        Boolean = 1,
        Int32,
        UInt32,
        Int64,
        Double,
        String,
        PointF,
        Enum,
        Object
    };

    struct EnumValue
    {
        std::int64_t Value = 0;
        bool operator==(const EnumValue&) const = default;
    };
    struct ObjectValue
    {
        std::int32_t Index = -1; // into the shared buffer; -1 is a null object
        bool operator==(const ObjectValue&) const = default;
    };
    // Alternative order matches ValueType - 1.
    using Value = std::variant<bool, std::int32_t, std::uint32_t, std::int64_t, double, QString, Math::PointF,
        EnumValue, ObjectValue>;

    static constexpr std::uint32_t MaxRecordBytes = 256u << 20;
    static constexpr std::uint32_t MaxBufferItemBytes = 512u << 20;

    explicit DictionaryIO(QIODevice* device);
    virtual ~DictionaryIO();
    DictionaryIO(const DictionaryIO&) = delete;
    DictionaryIO& operator=(const DictionaryIO&) = delete;

    QIODevice* Device() const { return device; }
    // Layout version of the enclosing format; the encoding above does not depend on it.
    std::uint32_t Version() const { return version; }
    void SetVersion(std::uint32_t value) { version = value; }
    // Text of the last failure, suitable for a user message.
    QString ErrorString() const { return errorString; }

    qint64 Position() const;
    // False (with ErrorString "Seek error") unless the device ends up exactly at the position.
    bool Seek(qint64 position);
    // Pushes buffered file data to the operating system; true for devices without a buffer.
    bool Flush();

protected:
    bool Fail(const QString& message);

private:
    QIODevice* device;
    std::uint32_t version = 0;
    QString errorString;
};

class DictionaryWriter : public DictionaryIO
{
public:
    explicit DictionaryWriter(QIODevice* device);

    // Record values; writing a key twice replaces the earlier value in place.
    void WriteBoolean(const QString& key, bool value);
    void WriteInt32(const QString& key, std::int32_t value);
    void WriteUInt32(const QString& key, std::uint32_t value);
    void WriteInt64(const QString& key, std::int64_t value);
    void WriteDouble(const QString& key, double value);
    void WriteString(const QString& key, const QString& value);
    void WritePointF(const QString& key, const Math::PointF& value);
    template <class E> void WriteEnum(const QString& key, E value)
    {
        static_assert(std::is_enum_v<E>);
        Put(key, EnumValue{static_cast<std::int64_t>(value)});
    }
    // A null image is written as a null object.
    void WriteObject(const QString& key, const QImage& image);
    // Any value but an object, which only WriteObject can give a buffer entry (it becomes null here).
    void WriteValue(const QString& key, const Value& value);

    int Count() const { return int(entries.size()); }
    // Emits the current record and clears it.
    bool WriteValues();
    // Emits the shared buffer of every image written so far, at the current position.
    bool WriteBuffer();

    bool WriteRawInt32(std::int32_t value);
    bool WriteRawUInt32(std::uint32_t value);
    bool WriteRawInt64(std::int64_t value);

private:
    void Put(const QString& key, Value value);
    bool WriteBytes(const QByteArray& bytes);

    std::vector<std::pair<QString, Value>> entries;
    QHash<QString, std::size_t> index;
    std::vector<QImage> images;
    QHash<qint64, std::int32_t> imageIndex; // QImage::cacheKey -> buffer index
};

class DictionaryReader : public DictionaryIO
{
public:
    explicit DictionaryReader(QIODevice* device);

    // Loads the next record, replacing the current one. False with ErrorString
    // on a truncated or corrupt record; the current record is then empty.
    bool ReadValues();
    // As ReadValues, but a damaged or cut-off record keeps the entries decoded before the damage
    // (still returning false with ErrorString). For stores where every entry stands alone.
    bool ReadValuesSalvaging();
    // Loads the shared buffer at the current position. Images decode on first use.
    bool ReadBuffer();

    // Each returns false and leaves value untouched when the key is absent or of another type.
    bool ReadBoolean(const QString& key, bool& value) const;
    bool ReadInt32(const QString& key, std::int32_t& value) const;
    bool ReadUInt32(const QString& key, std::uint32_t& value) const;
    bool ReadInt64(const QString& key, std::int64_t& value) const;
    bool ReadDouble(const QString& key, double& value) const;
    bool ReadString(const QString& key, QString& value) const;
    bool ReadPointF(const QString& key, Math::PointF& value) const;
    template <class E> bool ReadEnum(const QString& key, E& value) const
    {
        static_assert(std::is_enum_v<E>);
        const auto* v = Find<EnumValue>(key);
        if (!v)
            return false;
        value = static_cast<E>(static_cast<std::underlying_type_t<E>>(v->Value));
        return true;
    }
    // False for a null object, a missing or undecodable image.
    bool ReadObject(const QString& key, QImage& image) const;

    bool ContainsKey(const QString& key) const { return values.contains(key); }
    QStringList Keys() const { return values.keys(); }
    const Value* Find(const QString& key) const;

    bool ReadRawInt32(std::int32_t& value);
    bool ReadRawUInt32(std::uint32_t& value);
    bool ReadRawInt64(std::int64_t& value);

private:
    template <class T> const T* Find(const QString& key) const
    {
        const Value* v = Find(key);
        return v ? std::get_if<T>(v) : nullptr;
    }
    bool ReadExactly(qint64 size, QByteArray& out);
    bool ReadValues(bool salvage);
    template <class T> bool ReadRaw(T& value);

    struct BufferItem
    {
        std::uint8_t Kind = 0;
        QByteArray Data;
        mutable std::optional<QImage> Decoded;
    };
    QHash<QString, Value> values;
    std::vector<BufferItem> buffer;
};

} // namespace Tarnic::Tools
