/*
 * Turns scenes, their comments and viewpoints, the tab order, the filter and the layer converters
 * into named values of a dictionary record, and back. Write and Read overloads form pairs that
 * must agree on each key, and nested parts receive a prefix that keeps their keys apart from those
 * of their owner. The scene overloads call those for comments, viewpoints and celestial sphere,
 * while the collection overloads cover just the tab order and filter and take the finished scenes
 * as a list. A missing key mostly leaves a value as it was or gives a default. A bad count or date
 * throws ScenesFileError, which can leave the target partly filled.
 */
#include "scenes/ScenesFileRecords.h"

#include "host/Dictionary.h"
#include "host/NameToIdConverter.h"
#include "markup/MarkupItems.h"
#include "scenes/Scene.h"
#include "scenes/SceneFilter.h"
#include "scenes/Scenes.h"
#include "scenes/TabOrderInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QSet>
#include <QTimeZone>

namespace Tarnic::Shading::ScenesFile {

using Tools::DictionaryReader;
using Tools::DictionaryWriter;

namespace {

// A tick is 100 nanoseconds.
constexpr std::int64_t TicksPerMillisecond = 10000;
constexpr std::int64_t UnixEpochTicks = 621355968000000000; // 1970-01-01 in ticks since 0001-01-01
constexpr std::int64_t MaxTicks = 3155378975999999999; // 9999-12-31 23:59:59.9999999
// The low 62 bits of a stored date hold the ticks and the top two the kind. MaxTicks is about
// 3.16e18 and 2^62 about 4.61e18, so every valid tick count fits.
constexpr std::uint64_t TicksMask = (std::uint64_t(1) << 62) - 1;
// Kind 0 is a time with no zone given; ToBinary does not produce it, but FromBinary accepts it.
constexpr std::uint64_t KindUtc = 1;
constexpr std::uint64_t KindLocal = 2;

// Being noreturn, this lets callers go straight on after a failed check as if the value were good.
[[noreturn]] void Malformed(const QString& key)
{
    throw ScenesFileError(QStringLiteral("The record value \"%1\" is malformed.").arg(key));
}

// The prefix "TabOrder.", the name "TabNameOrder" and 3 give "TabOrder.TabNameOrder3". Readers and
// writers both build their numbered keys here, so a change alters the file format.
QString Indexed(const QString& prefix, const char* name, qint64 i)
{
    return prefix + QLatin1String(name) + QString::number(i);
}

// Counted items are looped over and added to lists whose additions check for repeats
// one by one; these caps keep a hostile count from making the read quadratic in the record.
constexpr int MaxCommentsPerScene = 1000;
constexpr int MaxTabs = 10000;

// A count read from the record, absent 0, whose items the caller will loop over: a negative
// count, or one above limit, is malformed. The caller guarantees limit is what the record
// can hold.
int ReadCountWithin(const DictionaryReader& reader, const QString& key, int limit)
{
    std::int32_t count = 0;
    // The result is not looked at: if the key is absent, count stays 0 and passes the check.
    reader.ReadInt32(key, count);
    if (count < 0 || count > limit)
        Malformed(key);
    return count;
}

// The same against the record itself: every counted item needs at least one key.
int ReadCount(const DictionaryReader& reader, const QString& key, int limit = std::numeric_limits<int>::max())
{
    // The fixed limit is tested first, then the number of keys. In a record of 40 keys a count of
    // 65 is malformed, while 64 passes and the items without keys read as missing.
    const int count = ReadCountWithin(reader, key, limit);
    // Small counts are common and cheap to loop over; only larger ones need the key total.
    if (count > 64 && count > reader.Keys().size())
        Malformed(key);
    return count;
}

// Camera values are single precision; a double beyond float's range would not narrow.
float ReadSingle(const DictionaryReader& reader, const QString& key, float value)
{
    // The value passed in is the fallback for an absent key. 1e39 is malformed, as float ends near
    // 3.4e38, but infinity and NaN pass because float can hold them.
    double wide = value;
    if (!reader.ReadDouble(key, wide))
        return value;
    if (std::isfinite(wide) && std::abs(wide) > double(std::numeric_limits<float>::max()))
        Malformed(key);
    return float(wide);
}

// An absent date is the minimum date-time.
QDateTime ReadDateTime(const DictionaryReader& reader, const QString& key)
{
    std::int64_t binary = 0;
    // A stored 0 also comes back as an invalid QDateTime, so absent and empty dates look alike to
    // the caller.
    return reader.ReadInt64(key, binary) ? FromBinary(binary) : QDateTime();
}

// The tab rules of a collection drop or regroup scenes when tab names change. While a
// HoldingTab lives, every scene sits in one temporary tab at the end of the order, so names
// can be removed and scenes appended in any order; the scenes get their own tabs back after.
class HoldingTab
{
public:
    // incoming: the scenes Append will get.
    explicit HoldingTab(Scenes& scenes, const Scenes::SceneList& incoming = {})
        : scenes(scenes)
    {
        // The name must be borne by no tab, no present scene and no incoming one, because the
        // destructor removes it as a tab that belongs to nobody. If "\x01" is taken, "\x01\x01" is
        // tried, and so on.
        TabOrderInfo& order = scenes.TabOrder();
        const auto bears = [this](const auto& s) { return s->TabName() == name; };
        while (order.Contains(name) || std::any_of(scenes.begin(), scenes.end(), bears)
            || std::any_of(incoming.begin(), incoming.end(), bears))
            name += QLatin1Char('\x01');
        // From here on, each scene present bears the temporary name, and its own is kept in held.
        for (const auto& scene : scenes)
            Hold(scene);
        order.Insert(order.Count(), name);
    }
    ~HoldingTab()
    {
        // Own names go back before the tab is removed. This also runs when an exception leaves the
        // block, so a failed read does not leave scenes under the temporary name.
        for (const auto& [scene, tabName] : held)
            scene->SetTabName(tabName);
        scenes.TabOrder().Remove(name); // no scene bears it any more: only the name goes
    }
    // A copy would give the names back and remove the tab a second time.
    HoldingTab(const HoldingTab&) = delete;
    HoldingTab& operator=(const HoldingTab&) = delete;

    // Lets ReadTabOrder spare this tab while it removes the others.
    const QString& Name() const { return name; }
    // Appends at the end of the list, whatever the scene's own tab.
    void Append(const std::shared_ptr<Scene>& scene)
    {
        // Hold comes first so that AddByTab sees the temporary name. That tab is the last in the
        // order, which puts the scene at the end of the list.
        Hold(scene);
        scenes.AddByTab(scene);
    }

private:
    // Hold a scene only once: a second call would record the temporary name as the scene's own,
    // and the destructor would then give it that name back.
    void Hold(const std::shared_ptr<Scene>& scene)
    {
        held.emplace_back(scene, scene->TabName());
        scene->SetTabName(name);
    }

    // A reference, so the collection must outlive this object.
    Scenes& scenes;
    QString name = QStringLiteral("\x01");
    // Each scene with the tab name it had before. The shared pointer keeps the scene alive until
    // the name is back.
    std::vector<std::pair<std::shared_ptr<Scene>, QString>> held;
};

// Replaces the whole tab order with the one in the record, without losing or regrouping the scenes
// already in the collection.
void ReadTabOrder(const DictionaryReader& reader, Scenes& scenes, const QString& prefix)
{
    TabOrderInfo& order = scenes.TabOrder();
    {
        // The inner block matters: when it ends, the temporary tab goes as well and the scenes
        // have their own names again, so the order is empty before the recorded names are added.
        HoldingTab holding(scenes);
        for (const QString& name : order.ToArray()) {
            if (name != holding.Name())
                order.Remove(name);
        }
    }
    // The old index may point past the emptied order. 0 holds until the recorded one has been
    // checked, even if the count below turns out malformed.
    order.SelectedIndex = 0;
    const int count = ReadCount(reader, prefix + QStringLiteral("OrderCount"), MaxTabs);
    // What Add does (trimmed, no blanks, no repeats) without its linear repeat check.
    QSet<QString> seen;
    // A missing key leaves the name empty and is skipped like a blank one, so the order can end up
    // shorter than count.
    for (int i = 0; i < count; ++i) {
        QString name;
        reader.ReadString(Indexed(prefix, "TabNameOrder", i), name);
        name = name.trimmed();
        if (!name.isEmpty() && !seen.contains(name)) {
            seen.insert(name);
            order.Insert(order.Count(), name);
        }
    }
    // The index is checked against the names really kept, not against count. With three tabs, -1
    // to 2 stand and 3 falls back to 0.
    std::int32_t selected = 0;
    reader.ReadInt32(prefix + QStringLiteral("SelectedIndex"), selected);
    // -1 is none; anything else must name a tab (an empty order keeps 0).
    order.SelectedIndex = selected >= -1 && selected < std::max(order.Count(), 1) ? selected : 0;
}

} // namespace

// ---------------------------------------------------------------- date-time

std::int64_t ToBinary(const QDateTime& value)
{
    if (!value.isValid())
        return 0;
    // Outside 0001..9999 the platform form has no value; checked before the multiplication overflows.
    const std::int64_t ms = value.toMSecsSinceEpoch();
    // The lower bound is exclusive, so 0001-01-01 00:00 UTC itself also gives 0, the same as an
    // invalid date. The upper bound is 253402300799999 ms, the last millisecond of 9999.
    if (ms <= -UnixEpochTicks / TicksPerMillisecond || ms > (MaxTicks - UnixEpochTicks) / TicksPerMillisecond)
        return 0;
    // The ticks count from the UTC instant for both kinds; the kind only says how the time is to
    // be shown again.
    const std::int64_t ticks = ms * TicksPerMillisecond + UnixEpochTicks;
    // A time zone object equal to UTC counts as UTC too. Other zones and fixed offsets are stored
    // as local, which keeps the instant but not the zone.
    const bool utc = value.timeSpec() == Qt::UTC
        || (value.timeSpec() == Qt::TimeZone && value.timeZone() == QTimeZone::utc());
    const std::uint64_t kind = utc ? KindUtc : KindLocal;
    // The start of 1970 in UTC gives 2^62 + 621355968000000000 = 5233041986427387904. A local time
    // sets the top bit, so its stored number is negative, which is normal.
    return std::int64_t((kind << 62) | std::uint64_t(ticks));
}

QDateTime FromBinary(std::int64_t value)
{
    // The counterpart of the 0 that ToBinary gives for an invalid or unstorable date.
    if (value == 0)
        return QDateTime();
    // Unsigned, so the shift brings in zeros and a local time yields kind 2 rather than a negative
    // number.
    const std::uint64_t bits = std::uint64_t(value);
    const std::uint64_t kind = bits >> 62;
    const std::int64_t ticks = std::int64_t(bits & TicksMask);
    // The mask leaves room for values above the last tick of 9999, so the range has to be checked.
    // A negative count cannot occur, as the top bits are masked off.
    if (ticks > MaxTicks)
        throw ScenesFileError(QStringLiteral("A date-time value is out of range."));
    // Floor division: ticks before 1970 give a negative offset.
    const std::int64_t offset = ticks - UnixEpochTicks;
    // An offset of -1 tick divides to 0 with remainder -1 and becomes -1 ms, while -10000 divides
    // evenly and stays -1 ms. Ticks finer than a millisecond are lost.
    const std::int64_t ms = offset / TicksPerMillisecond - (offset % TicksPerMillisecond < 0 ? 1 : 0);
    if (kind == KindUtc)
        return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    if (kind == 0) {
        // Unspecified: the wall-clock time as written, taken as local.
        const QDateTime wall = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
        return QDateTime(wall.date(), wall.time(), Qt::LocalTime);
    }
    // Kind 2 ends here, and so does kind 3. The milliseconds are an instant, and only the display
    // is local.
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
}

// ---------------------------------------------------------------- scene

void Write(DictionaryWriter& writer, const Scene& scene)
{
    // The keys of the scene itself carry no prefix. Comments have a key named "Comment" as well,
    // but theirs becomes "SceneComments.comment.0.Comment" and so does not clash.
    writer.WriteString(QStringLiteral("TabName"), scene.TabName());
    writer.WriteString(QStringLiteral("GUID"), scene.Guid());
    writer.WriteInt64(QStringLiteral("DateTime"), ToBinary(scene.Date()));
    Write(writer, scene.SceneComments(), QStringLiteral("SceneComments."));
    writer.WriteString(QStringLiteral("Name"), scene.Name);
    writer.WriteString(QStringLiteral("Comment"), scene.Comment);
    writer.WriteUInt32(QStringLiteral("ViewportID"), scene.ViewportID);
    Write(writer, scene.Viewpoints, QStringLiteral("Viewpoints."));
    writer.WriteObject(QStringLiteral("Thumbnail"), scene.Thumbnail);
    writer.WriteString(QStringLiteral("TopicStatus"), scene.TopicStatus);
    writer.WriteEnum(QStringLiteral("TopicType"), scene.TopicType);
    writer.WriteString(QStringLiteral("CreationAuthor"), scene.CreationAuthor);
    writer.WriteBoolean(QStringLiteral("IsNew"), scene.IsNew);
    writer.WriteBoolean(QStringLiteral("IsAddMode"), scene.IsAddMode);
    writer.WriteDouble(QStringLiteral("ViewpointPitch"), scene.ViewpointPitch);
    // A scene without a sphere passes null, which the callee writes as an empty image.
    Write(writer, scene.CelestialSphereInfo ? &*scene.CelestialSphereInfo : nullptr,
        QStringLiteral("CelestialSphereInfo."));
}

void Read(const DictionaryReader& reader, Scene& scene)
{
    // Reused for both texts; each setter runs only if its key was found, so a missing one leaves
    // the scene's value alone.
    QString text;
    if (reader.ReadString(QStringLiteral("TabName"), text))
        scene.SetTabName(text);
    if (reader.ReadString(QStringLiteral("GUID"), text))
        scene.SetGuid(text);
    // Unlike the texts, the date is set in either case: a record without one clears it.
    scene.SetDate(ReadDateTime(reader, QStringLiteral("DateTime")));
    Read(reader, scene.SceneComments(), QStringLiteral("SceneComments."));
    reader.ReadString(QStringLiteral("Name"), scene.Name);
    reader.ReadString(QStringLiteral("Comment"), scene.Comment);
    reader.ReadUInt32(QStringLiteral("ViewportID"), scene.ViewportID);
    Read(reader, scene.Viewpoints, QStringLiteral("Viewpoints."));
    reader.ReadObject(QStringLiteral("Thumbnail"), scene.Thumbnail);
    reader.ReadString(QStringLiteral("TopicStatus"), scene.TopicStatus);
    reader.ReadEnum(QStringLiteral("TopicType"), scene.TopicType);
    reader.ReadString(QStringLiteral("CreationAuthor"), scene.CreationAuthor);
    reader.ReadBoolean(QStringLiteral("IsNew"), scene.IsNew);
    reader.ReadBoolean(QStringLiteral("IsAddMode"), scene.IsAddMode);
    reader.ReadDouble(QStringLiteral("ViewpointPitch"), scene.ViewpointPitch);
    // Read into a local first, so a scene loaded over an older state loses its previous sphere
    // when the record has no image.
    CelestialSphereInfo info;
    if (Read(reader, info, QStringLiteral("CelestialSphereInfo.")))
        scene.CelestialSphereInfo = info;
    else
        scene.CelestialSphereInfo.reset();
    // Write does not store this flag, so it is put back to false rather than left over from an
    // earlier state.
    scene.IsAddByInterference = false;
}

// ---------------------------------------------------------------- comments

void Write(DictionaryWriter& writer, const SceneComments& comments, const QString& prefix)
{
    // The first comment's GUID ends up under "SceneComments.comment.0.GUID", with the count beside
    // it in "SceneComments.SceneCommentCount".
    writer.WriteInt32(prefix + QStringLiteral("SceneCommentCount"), comments.Count());
    for (int i = 0; i < comments.Count(); ++i)
        Write(writer, *comments[i], Indexed(prefix, "comment.", i) + QLatin1Char('.'));
}

void Read(const DictionaryReader& reader, SceneComments& comments, const QString& prefix)
{
    // A read replaces the list rather than adding to it. The clearing comes before the count
    // check, so a malformed count leaves the list empty.
    comments.Clear();
    const int count = ReadCount(reader, prefix + QStringLiteral("SceneCommentCount"), MaxCommentsPerScene);
    for (int i = 0; i < count; ++i) {
        // A new object for each round, since the list keeps shared pointers; one reused object
        // would make all entries the same comment.
        auto comment = std::make_shared<SceneComment>();
        Read(reader, *comment, Indexed(prefix, "comment.", i) + QLatin1Char('.'));
        comments.Add(comment);
    }
}

void Write(DictionaryWriter& writer, const SceneComment& comment, const QString& prefix)
{
    writer.WriteObject(prefix + QStringLiteral("Thumbnail"), comment.Thumbnail());
    writer.WriteString(prefix + QStringLiteral("GUID"), comment.Guid);
    writer.WriteString(prefix + QStringLiteral("Comment"), comment.Comment);
    writer.WriteInt64(prefix + QStringLiteral("DateTime"), ToBinary(comment.Date));
    writer.WriteString(prefix + QStringLiteral("Author"), comment.Author);
    writer.WriteString(prefix + QStringLiteral("TopicStatus"), comment.TopicStatus);
    writer.WriteEnum(prefix + QStringLiteral("TopicType"), comment.TopicType);
}

void Read(const DictionaryReader& reader, SceneComment& comment, const QString& prefix)
{
    QImage image;
    // Without an image in the record SetThumbnail is not called, and the comment keeps what it
    // has.
    if (reader.ReadObject(prefix + QStringLiteral("Thumbnail"), image))
        comment.SetThumbnail(image);
    QString guid;
    // An absent or empty GUID leaves the one the comment already has. Viewpoints link to comments
    // by GUID, so an empty one could not be linked to.
    if (reader.ReadString(prefix + QStringLiteral("GUID"), guid) && !guid.isEmpty())
        comment.Guid = guid;
    reader.ReadString(prefix + QStringLiteral("Comment"), comment.Comment);
    comment.Date = ReadDateTime(reader, prefix + QStringLiteral("DateTime"));
    reader.ReadString(prefix + QStringLiteral("Author"), comment.Author);
    reader.ReadString(prefix + QStringLiteral("TopicStatus"), comment.TopicStatus);
    reader.ReadEnum(prefix + QStringLiteral("TopicType"), comment.TopicType);
}

// ---------------------------------------------------------------- viewpoints

void Write(DictionaryWriter& writer, const SceneViewpoints& viewpoints, const QString& prefix)
{
    // The default viewpoint is written without a prefix, so its keys, such as "Elevation", lie
    // among the scene's own. A new scene key must therefore not share a name with a viewpoint key.
    if (viewpoints.Count() > 0)
        Write(writer, viewpoints.Default(), QString());
    // Numbering starts after the default: of three viewpoints, the second becomes "vp0", the third
    // "vp1", and vpCount is 2. An empty collection would give -1, which max raises to 0.
    for (int k = 0; k + 1 < viewpoints.Count(); ++k)
        Write(writer, viewpoints[k + 1], Indexed(prefix, "vp", k) + QLatin1Char('.'));
    writer.WriteInt32(prefix + QStringLiteral("vpCount"), std::max(viewpoints.Count() - 1, 0));
}

void Read(const DictionaryReader& reader, SceneViewpoints& viewpoints, const QString& prefix)
{
    // Initialize comes first because Default() is filled straight afterwards, and so that
    // viewpoints from an earlier state do not remain.
    viewpoints.Initialize();
    Read(reader, viewpoints.Default(), QString());
    // One less than the maximum, as the default viewpoint already takes a place.
    const int count
        = ReadCount(reader, prefix + QStringLiteral("vpCount"), SceneViewpoints::MaxViewpointCount - 1);
    for (int k = 0; k < count; ++k) {
        SceneViewpoint vp;
        Read(reader, vp, Indexed(prefix, "vp", k) + QLatin1Char('.'));
        viewpoints.Add(vp);
    }
    // The position is not stored; after a read the default viewpoint is the current one.
    viewpoints.SetCurrentIndex(0);
}

void Write(DictionaryWriter& writer, const SceneViewpoint& viewpoint, const QString& prefix)
{
    writer.WriteString(prefix + QStringLiteral("vpGUID"), viewpoint.Guid);
    writer.WriteDouble(prefix + QStringLiteral("Elevation"), viewpoint.View.Elevation);
    writer.WriteDouble(prefix + QStringLiteral("Direction"), viewpoint.View.Direction);
    writer.WriteDouble(prefix + QStringLiteral("Distance"), viewpoint.View.Distance);
    writer.WritePointF(prefix + QStringLiteral("Position"), viewpoint.View.Position);
    writer.WriteEnum(prefix + QStringLiteral("AlphaMode"), viewpoint.AlphaMode);
    writer.WriteEnum(prefix + QStringLiteral("AlphaOfResistCoverMode"), viewpoint.AlphaOfResistCoverMode);
    writer.WriteEnum(
        prefix + QStringLiteral("AlphaOfInsulationWrapMode"), viewpoint.AlphaOfInsulationWrapMode);
    writer.WriteEnum(prefix + QStringLiteral("AlphaOfCoverMode"), viewpoint.AlphaOfCoverMode);
    // Unset opacities are written as empty ones, and Read turns empty ones back into unset. Unset
    // and empty are therefore the same thing in the file.
    viewpoint.LayerOpacities.value_or(Drawing::Opacities())
        .Write(writer, prefix + QStringLiteral("LayerOpacities."));
    viewpoint.ExternalLayerOpacities.value_or(Drawing::ExternalOpacities())
        .Write(writer, prefix + QStringLiteral("ExternalLayerOpacities."));
    // A viewpoint without markup still gets its item count of 0, and comes back with an empty
    // MarkupItems object instead of null.
    if (viewpoint.MarkupItems)
        viewpoint.MarkupItems->Write(writer, prefix + QStringLiteral("MarkupItems."));
    else
        writer.WriteInt32(prefix + QStringLiteral("MarkupItems.ItemCount"), 0);
    if (viewpoint.CutPlaneSettings)
        viewpoint.CutPlaneSettings->Write(writer, prefix + QStringLiteral("CutPlaneSettings."));
    // With no links, neither the links nor their count are written, and the reader takes the
    // absent count as 0. The spelling "CommengGuid" is part of the format and has to match in
    // Read.
    const QStringList links = viewpoint.GetCommentGuids();
    if (!links.isEmpty()) {
        for (int i = 0; i < links.size(); ++i)
            writer.WriteString(Indexed(prefix, "CommengGuid", i), links[i]);
        writer.WriteInt32(prefix + QStringLiteral("CommengGuidCount"), int(links.size()));
    }
    Write(writer, viewpoint.TargetEntityIDs(), prefix + QStringLiteral("SceneCommentTarget."));
}

void Read(const DictionaryReader& reader, SceneViewpoint& viewpoint, const QString& prefix)
{
    QString guid;
    if (reader.ReadString(prefix + QStringLiteral("vpGUID"), guid) && !guid.isEmpty())
        viewpoint.Guid = guid;
    // The present value goes in as the fallback, so a missing key leaves the camera as it was.
    viewpoint.View.Elevation
        = ReadSingle(reader, prefix + QStringLiteral("Elevation"), viewpoint.View.Elevation);
    viewpoint.View.Direction
        = ReadSingle(reader, prefix + QStringLiteral("Direction"), viewpoint.View.Direction);
    viewpoint.View.Distance
        = ReadSingle(reader, prefix + QStringLiteral("Distance"), viewpoint.View.Distance);
    reader.ReadPointF(prefix + QStringLiteral("Position"), viewpoint.View.Position);
    reader.ReadEnum(prefix + QStringLiteral("AlphaMode"), viewpoint.AlphaMode);
    reader.ReadEnum(prefix + QStringLiteral("AlphaOfResistCoverMode"), viewpoint.AlphaOfResistCoverMode);
    reader.ReadEnum(
        prefix + QStringLiteral("AlphaOfInsulationWrapMode"), viewpoint.AlphaOfInsulationWrapMode);
    reader.ReadEnum(prefix + QStringLiteral("AlphaOfCoverMode"), viewpoint.AlphaOfCoverMode);

    Drawing::Opacities opacities;
    opacities.Read(reader, prefix + QStringLiteral("LayerOpacities."));
    // The emptiness test is evaluated before the move, so opacities is still intact when it is
    // asked.
    viewpoint.LayerOpacities = opacities.IsEmpty() ? std::nullopt : std::optional(std::move(opacities));
    Drawing::ExternalOpacities external;
    external.Read(reader, prefix + QStringLiteral("ExternalLayerOpacities."));
    viewpoint.ExternalLayerOpacities = external.IsEmpty() ? std::nullopt : std::optional(std::move(external));

    // Called only for its check; the result is dropped. An impossible count throws here, before
    // MarkupItems reads its own keys.
    ReadCount(reader, prefix + QStringLiteral("MarkupItems.ItemCount"));
    viewpoint.MarkupItems = std::make_unique<MarkupItems>();
    viewpoint.MarkupItems->Read(reader, prefix + QStringLiteral("MarkupItems."));

    // Set even when the record has no cut plane keys, so after a read CutPlaneSettings holds a
    // value, where it may have been unset when written.
    Application::SettingsProvider cutPlanes;
    cutPlanes.Read(reader, prefix + QStringLiteral("CutPlaneSettings."));
    viewpoint.CutPlaneSettings = std::move(cutPlanes);

    viewpoint.ClearCommentGuids();
    // Read plainly first because ReadCount rejects negative numbers, while here they stand for no
    // links. A count of 5 is then read again through ReadCount for the upper checks.
    std::int32_t linkCount = 0;
    reader.ReadInt32(prefix + QStringLiteral("CommengGuidCount"), linkCount);
    // A count of 0 or less means no links; a larger one must fit the record.
    if (linkCount > 0)
        linkCount = ReadCount(reader, prefix + QStringLiteral("CommengGuidCount"), MaxCommentsPerScene);
    for (int i = 0; i < linkCount; ++i) {
        QString link;
        reader.ReadString(Indexed(prefix, "CommengGuid", i), link);
        viewpoint.AddCommentGuid(link); // skips empty values and repeats
    }
    Read(reader, viewpoint.TargetEntityIDs(), prefix + QStringLiteral("SceneCommentTarget."));
}

// ---------------------------------------------------------------- targets

void Write(DictionaryWriter& writer, const SceneCommentTargets& targets, const QString& prefix)
{
    writer.WriteInt32(prefix + QStringLiteral("TargetCount"), targets.Count());
    for (int i = 0; i < targets.Count(); ++i) {
        // The name occurs twice in the full key, once from the caller's prefix and once here:
        // "Viewpoints.vp0.SceneCommentTarget.SceneCommentTarget.0.EntityID".
        const QString item = Indexed(prefix, "SceneCommentTarget.", i) + QLatin1Char('.');
        writer.WriteUInt32(item + QStringLiteral("ExternalID"), targets[i].ExternalID);
        writer.WriteUInt32(item + QStringLiteral("EntityID"), targets[i].EntityID);
    }
}

void Read(const DictionaryReader& reader, SceneCommentTargets& targets, const QString& prefix)
{
    targets.Clear();
    // No fixed cap applies here; a count above 64 is limited by the number of keys in the record.
    const int count = ReadCount(reader, prefix + QStringLiteral("TargetCount"));
    for (int i = 0; i < count; ++i) {
        const QString item = Indexed(prefix, "SceneCommentTarget.", i) + QLatin1Char('.');
        // Declared inside the loop, so a missing ID takes the default of a new target and not the
        // value of the previous one.
        SceneCommentTarget target;
        reader.ReadUInt32(item + QStringLiteral("ExternalID"), target.ExternalID);
        reader.ReadUInt32(item + QStringLiteral("EntityID"), target.EntityID);
        targets.Add(target);
    }
}

// ---------------------------------------------------------------- celestial sphere

void Write(DictionaryWriter& writer, const CelestialSphereInfo* info, const QString& prefix)
{
    // info may be null; the test comes first, so HasImage is not called on it. Without an image,
    // only the empty image is written and the angles are left out.
    const bool hasImage = info && info->HasImage();
    writer.WriteObject(
        prefix + QStringLiteral("CelestialSphereImage"), hasImage ? info->CelestialSphereImage : QImage());
    if (!hasImage)
        return;
    writer.WriteDouble(prefix + QStringLiteral("Azimuth"), info->Azimuth);
    writer.WriteDouble(prefix + QStringLiteral("SlopeFrontBack"), info->SlopeFrontBack);
    writer.WriteDouble(prefix + QStringLiteral("SlopeLeftRight"), info->SlopeLeftRight);
    writer.WriteString(prefix + QStringLiteral("Extension"), info->Extension);
    writer.WriteDouble(prefix + QStringLiteral("RotatePitch"), info->RotatePitch);
}

bool Read(const DictionaryReader& reader, CelestialSphereInfo& info, const QString& prefix)
{
    // The image decides whether there is a sphere at all. On false the angles are not read, and
    // the scene's Read resets its optional.
    if (!reader.ReadObject(prefix + QStringLiteral("CelestialSphereImage"), info.CelestialSphereImage))
        return false;
    reader.ReadDouble(prefix + QStringLiteral("Azimuth"), info.Azimuth);
    reader.ReadDouble(prefix + QStringLiteral("SlopeFrontBack"), info.SlopeFrontBack);
    reader.ReadDouble(prefix + QStringLiteral("SlopeLeftRight"), info.SlopeLeftRight);
    reader.ReadString(prefix + QStringLiteral("Extension"), info.Extension);
    reader.ReadDouble(prefix + QStringLiteral("RotatePitch"), info.RotatePitch);
    return true;
}

// ---------------------------------------------------------------- collection

void Write(DictionaryWriter& writer, Scenes& scenes)
{
    // The scenes themselves are not written here, which is why the matching Read needs them handed
    // over as a list.
    Write(writer, scenes.TabOrder(), QStringLiteral("TabOrder."));
    Write(writer, scenes.FilterSetting(), QStringLiteral("FilterSetting."));
}

// Adds the scenes in list order behind those already present, then applies the recorded tabs and
// filter. The list must hold no null pointers, and no scene that is already in the collection.
void Read(const DictionaryReader& reader, Scenes& scenes, const std::vector<std::shared_ptr<Scene>>& list)
{
    {
        // This block has to close before ReadTabOrder, which makes a HoldingTab of its own.
        // Nested, the inner one would save the outer one's temporary name as the scenes' own.
        HoldingTab holding(scenes, list);
        for (const auto& scene : list)
            holding.Append(scene);
    }
    ReadTabOrder(reader, scenes, QStringLiteral("TabOrder."));
    Read(reader, scenes.FilterSetting(), QStringLiteral("FilterSetting."));
}

void Write(DictionaryWriter& writer, const TabOrderInfo& order, const QString& prefix)
{
    writer.WriteInt32(prefix + QStringLiteral("OrderCount"), order.Count());
    for (int i = 0; i < order.Count(); ++i)
        writer.WriteString(Indexed(prefix, "TabNameOrder", i), order[i]);
    writer.WriteInt32(prefix + QStringLiteral("SelectedIndex"), order.SelectedIndex);
}

// ---------------------------------------------------------------- filter

namespace {

void WriteItem(DictionaryWriter& writer, const SceneFilterItem& item, const QString& prefix)
{
    writer.WriteEnum(prefix + QStringLiteral("InactiveItems"), item.InactiveItems);
    const Tools::StringCollection* set = item.InactiveSet();
    // The flag keeps a missing set apart from an empty one: false means no set, true with a count
    // of 0 means an empty set. The bare key "InactiveSet" is the flag; "InactiveSet0" is the first
    // entry.
    writer.WriteBoolean(prefix + QStringLiteral("InactiveSet"), set != nullptr);
    if (set) {
        for (int i = 0; i < set->Count(); ++i)
            writer.WriteString(Indexed(prefix, "InactiveSet", i), (*set)[i]);
        writer.WriteInt32(prefix + QStringLiteral("InactiveSetCount"), set->Count());
    }
    writer.WriteBoolean(prefix + QStringLiteral("InactiveSpace"), item.InactiveSpace());
}

void ReadItem(const DictionaryReader& reader, SceneFilterItem& item, const QString& prefix)
{
    // WriteItem does not store Active, so a filter item comes back switched off.
    item.Active = false;
    reader.ReadEnum(prefix + QStringLiteral("InactiveItems"), item.InactiveItems);
    bool hasSet = false;
    reader.ReadBoolean(prefix + QStringLiteral("InactiveSet"), hasSet);
    // Stays unset if the flag is false or missing. Passing it on even then removes a set the item
    // had before.
    std::optional<Tools::StringCollection> set;
    if (hasSet) {
        set.emplace();
        const int count = ReadCount(reader, prefix + QStringLiteral("InactiveSetCount"));
        for (int i = 0; i < count; ++i) {
            QString text;
            reader.ReadString(Indexed(prefix, "InactiveSet", i), text);
            set->Add(text);
        }
    }
    item.SetInactiveSet(std::move(set));
    // A local default, so a missing key gives false instead of keeping the item's old value.
    bool space = false;
    reader.ReadBoolean(prefix + QStringLiteral("InactiveSpace"), space);
    item.SetInactiveSpace(space);
}

} // namespace

void Write(DictionaryWriter& writer, const SceneFilterSetting& filter, const QString& prefix)
{
    WriteItem(writer, filter.TopicStatus, prefix + QStringLiteral("TopicStatus."));
    const QString typePrefix = prefix + QStringLiteral("TopicType.");
    // The common part and the type set share one prefix. Their numbered keys stay apart because
    // one says "InactiveSet" and the other "InactiveTypeSet".
    WriteItem(writer, filter.TopicType, typePrefix);
    const auto& types = filter.TopicType.InactiveTypeSet;
    writer.WriteBoolean(typePrefix + QStringLiteral("InactiveTypeSet"), types.has_value());
    if (types) {
        // Sorted, so one filter always gives the same file.
        std::vector<SceneComment::TopicTypes> sorted(types->begin(), types->end());
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t i = 0; i < sorted.size(); ++i)
            writer.WriteEnum(Indexed(typePrefix, "InactiveTypeSet", qint64(i)), sorted[i]);
        writer.WriteInt32(typePrefix + QStringLiteral("InactiveTypeSetCount"), int(sorted.size()));
    }
}

void Read(const DictionaryReader& reader, SceneFilterSetting& filter, const QString& prefix)
{
    ReadItem(reader, filter.TopicStatus, prefix + QStringLiteral("TopicStatus."));
    const QString typePrefix = prefix + QStringLiteral("TopicType.");
    ReadItem(reader, filter.TopicType, typePrefix);
    bool hasTypes = false;
    reader.ReadBoolean(typePrefix + QStringLiteral("InactiveTypeSet"), hasTypes);
    // Reset before the early return, so a record without a type set does not leave an older one in
    // place.
    filter.TopicType.InactiveTypeSet.reset();
    if (!hasTypes)
        return;
    auto& types = filter.TopicType.InactiveTypeSet.emplace();
    const int count = ReadCount(reader, typePrefix + QStringLiteral("InactiveTypeSetCount"));
    for (int i = 0; i < count; ++i) {
        // An entry that cannot be read is skipped rather than added as Unknown, so the set may be
        // smaller than count.
        auto type = SceneComment::TopicTypes::Unknown;
        if (reader.ReadEnum(Indexed(typePrefix, "InactiveTypeSet", i), type))
            types.insert(type);
    }
}

// ---------------------------------------------------------------- converters

namespace {

// Layout version 1 numbered the name keys of external ID i as i + 1.
void ReadConverterKeys(
    const DictionaryReader& reader, Drawing::NameToIdConverterDictionary& converters, int nameShift)
{
    converters.Clear();
    // Every listed layer needs keys of its own, so all lists together fit the record.
    int budget = int(reader.Keys().size());
    // Checked against the key total even for small counts, unlike ReadCount.
    const int count = ReadCountWithin(reader, QStringLiteral("ExternalIDCount"), budget);
    for (int i = 0; i < count; ++i) {
        std::uint32_t externalID = 0;
        reader.ReadUInt32(Indexed(QString(), "ExternalID", i), externalID);
        // Only the name keys are shifted; the ExternalID keys use i in both layouts. The wider
        // type keeps the addition from overflowing.
        const qint64 n = qint64(i) + nameShift;
        const int names = ReadCountWithin(reader, Indexed(QString(), "NameCount", n), budget);
        // In a record of 100 keys a first list of 60 names leaves 40, so a second list of 50 is
        // malformed, though it would fit on its own. This bounds the total work of both loops.
        budget -= names;
        Drawing::NameToIdConverter& converter = converters.GetOrAdd(externalID);
        for (int j = 0; j < names; ++j) {
            // Name and ID are tied together only by this shared "n.j" ending, as in "SceneName0.2"
            // and "NameToIdConverter.0.2".
            const QString item = QString::number(n) + QLatin1Char('.') + QString::number(j);
            QString name;
            std::uint32_t layerID = 0;
            // A half entry maps nothing; a repeated name keeps its first ID.
            if (reader.ReadString(QStringLiteral("SceneName") + item, name) && !name.isEmpty()
                && reader.ReadUInt32(QStringLiteral("NameToIdConverter.") + item, layerID))
                converter.Add(name, layerID);
        }
    }
}

} // namespace

void WriteConverter(DictionaryWriter& writer, const Drawing::NameToIdConverterDictionary& converters)
{
    writer.WriteInt32(QStringLiteral("ExternalIDCount"), converters.Count());
    // Counted by hand because the loop runs over pairs. The number is only a position in the file;
    // the external ID itself is stored as a value.
    int i = 0;
    for (const auto& [externalID, converter] : converters) {
        writer.WriteUInt32(Indexed(QString(), "ExternalID", i), externalID);
        writer.WriteInt32(Indexed(QString(), "NameCount", i), converter.Count());
        int j = 0;
        for (const auto& [name, layerID] : converter) {
            const QString item = QString::number(i) + QLatin1Char('.') + QString::number(j);
            writer.WriteString(QStringLiteral("SceneName") + item, name);
            writer.WriteUInt32(QStringLiteral("NameToIdConverter.") + item, layerID);
            ++j;
        }
        ++i;
    }
}

void ReadConverter(const DictionaryReader& reader, Drawing::NameToIdConverterDictionary& converters)
{
    // No shift: the name keys of entry 0 begin with 0, just as WriteConverter numbers them.
    ReadConverterKeys(reader, converters, 0);
}

void ReadConverterVer1(const DictionaryReader& reader, Drawing::NameToIdConverterDictionary& converters)
{
    // With a shift of 1, "ExternalID0" belongs with "NameCount1" and "SceneName1.0". Nothing here
    // writes this layout; it is only read.
    ReadConverterKeys(reader, converters, 1);
}

} // namespace Tarnic::Shading::ScenesFile
