#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

namespace Tarnic::Tools {
class DictionaryReader;
class DictionaryWriter;
} // namespace Tarnic::Tools
namespace Tarnic::Drawing {
class NameToIdConverterDictionary;
}

namespace Tarnic::Shading {

class CelestialSphereInfo;
class Scene;
class SceneComment;
class SceneComments;
class SceneCommentTargets;
class SceneFilterSetting;
class SceneViewpoint;
class SceneViewpoints;
class Scenes;
class TabOrderInfo;

// The keys every scene-file record carries, one Write/Read pair per object. Writers
// put values into the current record; readers take them from the loaded one and keep
// an object's value where its key is missing.
//
// A file is untrusted: every count is checked against what the record can hold before
// anything is looped over or allocated, and a malformed value throws ScenesFileError,
// which the file reader turns into its failure.
namespace ScenesFile {

class ScenesFileError : public std::exception
{
public:
    explicit ScenesFileError(QString message)
        : message(std::move(message))
    { }
    const QString& Message() const { return message; }
    const char* what() const noexcept override { return "malformed scene file"; }

private:
    QString message;
};

// The platform's 64-bit date-time: ticks of 100 ns since 0001-01-01 in bits 0-61, the kind
// (0 unspecified, 1 UTC, 2 local) in bits 62-63; local times store the ticks of the UTC
// instant. An invalid QDateTime (the minimum date-time) is 0 and reads back as invalid.
std::int64_t ToBinary(const QDateTime& value);
QDateTime FromBinary(std::int64_t value);

void Write(Tools::DictionaryWriter& writer, const Scene& scene);
void Read(const Tools::DictionaryReader& reader, Scene& scene);

// prefix: "SceneComments." for the scene's list, "SceneComments.comment.<i>." for one comment.
void Write(Tools::DictionaryWriter& writer, const SceneComments& comments, const QString& prefix);
void Read(const Tools::DictionaryReader& reader, SceneComments& comments, const QString& prefix);
void Write(Tools::DictionaryWriter& writer, const SceneComment& comment, const QString& prefix);
void Read(const Tools::DictionaryReader& reader, SceneComment& comment, const QString& prefix);

// The default viewpoint goes under the empty prefix, the others under prefix + "vp<k>.".
void Write(Tools::DictionaryWriter& writer, const SceneViewpoints& viewpoints, const QString& prefix);
void Read(const Tools::DictionaryReader& reader, SceneViewpoints& viewpoints, const QString& prefix);
void Write(Tools::DictionaryWriter& writer, const SceneViewpoint& viewpoint, const QString& prefix);
void Read(const Tools::DictionaryReader& reader, SceneViewpoint& viewpoint, const QString& prefix);

void Write(Tools::DictionaryWriter& writer, const SceneCommentTargets& targets, const QString& prefix);
void Read(const Tools::DictionaryReader& reader, SceneCommentTargets& targets, const QString& prefix);

// A scene without a panorama writes only the null image; Read returns whether an image was found.
void Write(Tools::DictionaryWriter& writer, const CelestialSphereInfo* info, const QString& prefix);
bool Read(const Tools::DictionaryReader& reader, CelestialSphereInfo& info, const QString& prefix);

// The collection record: "TabOrder." and "FilterSetting.". Reading the tab order first
// empties it, keeping the scenes.
void Write(Tools::DictionaryWriter& writer, Scenes& scenes); // TabOrder() is created on demand
// Appends the scenes in the given order, whatever their tabs, then reads the tab order
// and the filter setting.
void Read(
    const Tools::DictionaryReader& reader, Scenes& scenes, const std::vector<std::shared_ptr<Scene>>& list);

void Write(Tools::DictionaryWriter& writer, const TabOrderInfo& order, const QString& prefix);
void Write(Tools::DictionaryWriter& writer, const SceneFilterSetting& filter, const QString& prefix);
void Read(const Tools::DictionaryReader& reader, SceneFilterSetting& filter, const QString& prefix);

// The layer-name table; layout version 1 numbered every key but "ExternalID<i>" from 1.
void WriteConverter(Tools::DictionaryWriter& writer, const Drawing::NameToIdConverterDictionary& converters);
void ReadConverter(const Tools::DictionaryReader& reader, Drawing::NameToIdConverterDictionary& converters);
void ReadConverterVer1(
    const Tools::DictionaryReader& reader, Drawing::NameToIdConverterDictionary& converters);

} // namespace ScenesFile
} // namespace Tarnic::Shading
