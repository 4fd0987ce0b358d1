#pragma once

#include <QString>

#include <vector>

namespace Tarnic::Shading {

// Checks BCF files against the official schemas installed with the program (libxml2).
class BCFValidator
{
public:
    struct Failure
    {
        QString File; // relative to the archive root, or the path given
        int Line = 0; // 0 when the failure has no line
        QString Message;
    };

    // schemaFolder holds "2.0" and "2.1" with the schema files.
    explicit BCFValidator(const QString& schemaFolder);

    // The schemas installed next to the program ("bcf/schemas" beside it, or
    // "../share/tarnic-shading/bcf/schemas"); empty when none are found.
    static QString InstalledSchemaFolder();

    // Validates one XML file against one schema file.
    static std::vector<Failure> ValidateFile(
        const QString& xmlFile, const QString& schemaFile, const QString& displayName = QString());

    // Unpacks the archive and validates its version file, every markup and every viewpoint file
    // against the schemas of its version (1.0 viewpoints against 2.0; 1.0 markups have no schema).
    // False with error when the archive cannot be read at all.
    bool ValidateArchive(const QString& archive, std::vector<Failure>& failures, QString& error) const;

private:
    QString schemaFolder;
};

} // namespace Tarnic::Shading
