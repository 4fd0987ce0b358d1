#pragma once

#include <QString>

namespace Tarnic::Shading {

// The BCF version of an archive: "1.0", "2.0" or "2.1".
class BCFVersion
{
public:
    BCFVersion() = default;
    explicit BCFVersion(const QString& version)
        : Version(version)
    { }

    QString Version = QStringLiteral("1.0");

    // Exactly "1.0", "2.0" or "2.1".
    bool Valid() const;
    bool Ver1() const { return Version == QLatin1String("1.0"); }
    // Above (or equal to, with isEqual) the base; false when either side has no leading number or
    // this version is not valid.
    bool IsHigher(const QString& baseVersion, bool isEqual) const;
    bool IsLower(const QString& baseVersion, bool isEqual) const;

    // 2.0 and 2.1; 1.0 and 2.0; 2.1 only.
    bool From20() const { return IsHigher(QStringLiteral("2.0"), true); }
    bool UpTo20() const { return IsLower(QStringLiteral("2.0"), true); }
    bool From21() const { return IsHigher(QStringLiteral("2.1"), true); }

    // Reads VersionId of a root element Version. Detailed texts that other tools write
    // ("2.0 RC", "2.1.0") are taken as the version they start with; a version this module
    // does not know stays as written so that it can be refused by name.
    bool Load(const QString& path);
    // Writes "bcf.version" into the folder.
    bool Save(const QString& folder) const;

    // The file name of the version file.
    static QString FileName() { return QStringLiteral("bcf.version"); }

private:
    // -1 below, 0 equal, 1 above; false when it cannot be compared.
    bool Compare(const QString& baseVersion, int& order) const;
};

} // namespace Tarnic::Shading
