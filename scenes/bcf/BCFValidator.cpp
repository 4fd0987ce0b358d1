/*
 * Checks BCF files against XML schemas with libxml2 and gathers what is wrong as a list of
 * failures. The archive check unpacks into a temporary folder, sorts the files by kind, works out
 * the BCF version and from it the schema folder, then runs the single-file check on each file.
 * Failures describe the content of files, while a false result with an error text means that the
 * check could not be carried out.
 */
#include "scenes/bcf/BCFValidator.h"

#include "host/Temporary.h"
#include "host/Zip.h"
#include "scenes/bcf/BCFArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <memory>

namespace Tarnic::Shading {

namespace {

// Handed to libxml2 as the user data of its error callback. It points to the failure list of the
// running ValidateFile call, so it must not be used after that call returns.
struct Collector
{
    std::vector<BCFValidator::Failure>* Failures;
    QString DisplayName;
};

// Receives parse errors and schema violations alike. libxml2 ends its messages with a line break,
// which trimmed() removes.
void CollectError(void* data, xmlErrorPtr error)
{
    if (!error)
        return;
    auto* collector = static_cast<Collector*>(data);
    collector->Failures->push_back({collector->DisplayName, error->line,
        QString::fromUtf8(error->message ? error->message : "").trimmed()});
}

// Swallows the details of a broken schema; ValidateFile then reports one "cannot read the schema"
// failure instead.
void IgnoreError(void*, xmlErrorPtr)
{ }

struct SchemaDeleter
{
    void operator()(xmlSchema* schema) const { xmlSchemaFree(schema); }
};
struct ParserDeleter
{
    void operator()(xmlSchemaParserCtxt* context) const { xmlSchemaFreeParserCtxt(context); }
};
struct ValidDeleter
{
    void operator()(xmlSchemaValidCtxt* context) const { xmlSchemaFreeValidCtxt(context); }
};
struct DocDeleter
{
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

} // namespace

BCFValidator::BCFValidator(const QString& schemaFolder)
    : schemaFolder(schemaFolder)
{ }

QString BCFValidator::InstalledSchemaFolder()
{
    // applicationDirPath() needs an application object, so without one the result is empty.
    if (!QCoreApplication::instance())
        return {};
    const QDir programDir(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {programDir.filePath(QStringLiteral("bcf/schemas")),
             programDir.filePath(QStringLiteral("../share/tarnic-shading/bcf/schemas"))}) {
        // The presence of one schema file, 2.1/markup.xsd, decides whether a candidate counts as
        // installed.
        if (QFileInfo::exists(QDir(candidate).filePath(QStringLiteral("2.1/markup.xsd"))))
            return QDir::cleanPath(candidate);
    }
    return {};
}

std::vector<BCFValidator::Failure> BCFValidator::ValidateFile(
    const QString& xmlFile, const QString& schemaFile, const QString& displayName)
{
    std::vector<Failure> failures;
    Collector collector{&failures, displayName.isEmpty() ? xmlFile : displayName};
    const QByteArray schemaPath = QFile::encodeName(schemaFile);
    // The owners are declared in the order parser, schema, validator and are destroyed in reverse,
    // so the validation context goes before the schema it refers to.
    std::unique_ptr<xmlSchemaParserCtxt, ParserDeleter> parser(
        xmlSchemaNewParserCtxt(schemaPath.constData()));
    if (!parser) {
        failures.push_back(
            {collector.DisplayName, 0, QStringLiteral("cannot read the schema %1").arg(schemaFile)});
        return failures;
    }
    xmlSchemaSetParserStructuredErrors(parser.get(), IgnoreError, nullptr);
    std::unique_ptr<xmlSchema, SchemaDeleter> schema(xmlSchemaParse(parser.get()));
    if (!schema) {
        failures.push_back(
            {collector.DisplayName, 0, QStringLiteral("cannot read the schema %1").arg(schemaFile)});
        return failures;
    }
    std::unique_ptr<xmlSchemaValidCtxt, ValidDeleter> validator(xmlSchemaNewValidCtxt(schema.get()));
    xmlSchemaSetValidStructuredErrors(validator.get(), CollectError, &collector);

    QFile file(xmlFile);
    if (!file.open(QIODevice::ReadOnly)) {
        failures.push_back({collector.DisplayName, 0, QStringLiteral("cannot open the file")});
        return failures;
    }
    const QByteArray content = file.readAll();
    // This handler is not tied to a document but stays set in libxml2, so it is reset right after
    // parsing. Otherwise a later parse would write through a pointer to the local collector.
    xmlSetStructuredErrorFunc(&collector, CollectError);
    // No network, no entity expansion, no external DTD: the file is untrusted.
    std::unique_ptr<xmlDoc, DocDeleter> doc(xmlReadMemory(
        content.constData(), int(content.size()), nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_NOWARNING));
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (!doc) {
        // The handler has normally recorded the exact errors with their lines; the general text is
        // added only when it recorded none, so that a failed parse never returns an empty list.
        if (failures.empty())
            failures.push_back({collector.DisplayName, 0, QStringLiteral("not well-formed XML")});
        return failures;
    }
    const int result = xmlSchemaValidateDoc(validator.get(), doc.get());
    // A positive result means an invalid document and a negative one an internal error. Both leave
    // at least one failure in the list.
    if (result != 0 && failures.empty())
        failures.push_back({collector.DisplayName, 0, QStringLiteral("does not validate")});
    return failures;
}

// True means that the checks ran, even if failures is not empty, so callers must look at both. The
// list is cleared first, and on false error holds the reason.
bool BCFValidator::ValidateArchive(
    const QString& archive, std::vector<Failure>& failures, QString& error) const
{
    failures.clear();
    Tools::TemporaryFolder temporary;
    if (!temporary.IsValid()) {
        error = QStringLiteral("cannot create a temporary folder");
        return false;
    }
    const Tools::ZipResult unpacked = Tools::Zip::Decompress(archive, temporary.Path());
    if (!unpacked) {
        error = unpacked.Error;
        return false;
    }
    const QDir root(temporary.Path());
    QStringList markups, viewpoints, versions;
    // Symbolic links are passed over, so the walk lists only regular files unpacked into the
    // folder.
    QDirIterator it(temporary.Path(), QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        // macOS puts resource copies under this folder at the root of an archive; they can bear
        // the names of real BCF files without being XML.
        if (relative.startsWith(QLatin1String("__MACOSX/")))
            continue;
        const QString name = QFileInfo(path).fileName();
        if (name.compare(QLatin1String("markup.bcf"), Qt::CaseInsensitive) == 0)
            markups.append(path);
        else if (name.endsWith(QLatin1String(".bcfv"), Qt::CaseInsensitive))
            viewpoints.append(path);
        else if (name.compare(BCFVersion::FileName(), Qt::CaseInsensitive) == 0)
            versions.append(path);
    }
    // Directory order depends on the file system; sorting keeps the order of the reported failures
    // stable.
    markups.sort();
    viewpoints.sort();

    const BCFVersion version
        = BCF::ArchiveVersion(temporary.Path(), BCF::FindTopicFolders(temporary.Path()), archive);
    if (!version.Valid()) {
        error = QStringLiteral("unknown BCF version %1").arg(version.Version);
        return false;
    }
    // Version 1.0 borrows the 2.0 folder; 2.0 and 2.1 use the folder of their own name. The
    // version was checked above, so no other text becomes part of the path.
    const QDir schemas(QDir(schemaFolder).filePath(version.Ver1() ? QStringLiteral("2.0") : version.Version));
    // visinfo.xsd is the schema needed for every version, so it serves as the test for the folder.
    if (!QFileInfo::exists(schemas.filePath(QStringLiteral("visinfo.xsd")))) {
        error = QStringLiteral("no schemas in %1").arg(schemas.path());
        return false;
    }
    // Failures carry the path relative to the unpacked root, which still means something to the
    // user after the temporary folder is gone.
    const auto check = [&](const QStringList& files, const QString& schema) {
        for (const QString& file : files) {
            for (Failure& failure : ValidateFile(file, schemas.filePath(schema), root.relativeFilePath(file)))
                failures.push_back(std::move(failure));
        }
    };
    if (!version.Ver1()) {
        check(versions, QStringLiteral("version.xsd"));
        check(markups, QStringLiteral("markup.xsd"));
    }
    check(viewpoints, QStringLiteral("visinfo.xsd"));
    return true;
}

} // namespace Tarnic::Shading
