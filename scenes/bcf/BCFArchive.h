#pragma once

#include "scenes/bcf/BCFVersion.h"

#include <QString>
#include <QStringList>

namespace Tarnic::Shading::BCF {

// The folders holding a "markup.bcf" in an unpacked archive, in name order. Tools put the topic
// folders at the root or inside one or two wrapper folders; "__MACOSX" folders are skipped.
QStringList FindTopicFolders(const QString& root);

// The version of an unpacked archive: "1.0" without "bcf.version" (looked for at the root and
// in the wrapper folders around the topics), its VersionId when it reads, else "2.1" for an
// archive named ".bcf" and "2.0" for any other name.
BCFVersion ArchiveVersion(const QString& root, const QStringList& topicFolders, const QString& archiveName);

// Unpacks the archive to read its version only; "1.0" also when it cannot be unpacked.
BCFVersion ReadArchiveVersion(const QString& archive);

} // namespace Tarnic::Shading::BCF
