// "tarnic-shading bcf info|convert|validate" and "scenes convert": BCF archives from the
// command line.

#include "app/drawing/ModelImport.h"
#include "host/Host.h"
#include "host/NameToIdConverter.h"
#include "measure/CutPlanes.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"
#include "scenes/ScenesFile.h"
#include "scenes/bcf/BCFArchive.h"
#include "scenes/bcf/BCFValidator.h"
#include "scenes/bcf/BCFVersion.h"

#include <QColor>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTextStream>

#include <map>
#include <memory>
#include <optional>

namespace {

using namespace Tarnic::Shading;

// Host messages (a scene file that does not read, say) go to standard error as one line.
class ErrorLineHost
{
public:
    // The body runs after every member has been built, so the box, message and progress bar are
    // set on a host that the scope already holds. The object has to live as long as the command
    // that reports through it.
    explicit ErrorLineHost(QTextStream& err)
        : box(err)
        , log(err)
    {
        host.SetMessageBox(&box);
        host.SetMessage(&message);
        host.SetProgressBar(&progress);
    }

private:
    class Box : public Tarnic::Forms::MessageBox
    {
    public:
        explicit Box(QTextStream& err)
            : err(err)
        { }
        using MessageBox::Show;
        // Caption, buttons and icon are dropped and the answer is OK at once, so a command in a
        // script does not stop to wait for a click.
        Tarnic::Forms::DialogResult Show(const QString& text, const QString&,
            Tarnic::Forms::MessageBoxButtons, Tarnic::Forms::MessageBoxIcon) override
        {
            err << "tarnic-shading: " << text << "\n";
            return Tarnic::Forms::DialogResult::OK;
        }

    private:
        QTextStream& err;
    };
    class Log : public Tarnic::Forms::MessageLog
    {
    public:
        explicit Log(QTextStream& err)
            : err(err)
        { }
        // The level is not looked at here, so notes and warnings reach standard error just as
        // errors do, which keeps standard output for the command's result.
        void Write(Level, const QString&, const QString& text) override
        {
            err << "tarnic-shading: " << text << "\n";
        }

    private:
        QTextStream& err;
    };

    // A command line shows no progress window.
    class SilentProgress : public Tarnic::Forms::ProgressBar
    {
    public:
        void Start(const QString&, int, bool) override { running = true; }
        void SetMessage(const QString&) override { }
        bool PerformStep() override { return false; }
        void End() override { running = false; }
        bool IsRunning() const override { return running; }

    private:
        bool running = false;
    };

    // The order of these members matters. The message is built from the log and the scope from the
    // host, so each must follow what it refers to. Destruction runs backwards: the scope ends
    // first, then the host, and the objects whose addresses the host was given go last.
    Box box;
    Log log;
    SilentProgress progress;
    Tarnic::Forms::Message message{log};
    Host host;
    ScopedHost scope{host};
};

// One set of options serves all verbs. Files keeps the plain arguments in the order given, so each
// verb checks their number and gives them their meaning by position. An unset optional means the
// option was not given, which differs from an empty value.
struct Options
{
    QStringList Files;
    std::optional<QString> Model;
    std::optional<QString> Version;
    bool Json = false;
};

// Reads "--model X", "--version X" and "--json" anywhere among the arguments.
bool ParseOptions(const QStringList& args, Options& options, QString& reason)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--json")) {
            options.Json = true;
        } else if (arg == QLatin1String("--model") || arg == QLatin1String("--version")) {
            // The argument after the option is taken as its value whatever it looks like, and the
            // index moves past it so that it is not counted as a file. An option at the very end
            // has nothing to take and fails, and a repeated option overwrites the earlier value.
            if (i + 1 >= args.size()) {
                reason = arg + QStringLiteral(" needs a value");
                return false;
            }
            (arg == QLatin1String("--model") ? options.Model : options.Version) = args[++i];
        } else if (arg.startsWith(QLatin1String("--"))) {
            reason = QStringLiteral("unknown option ") + arg;
            return false;
        } else {
            // Anything without two leading dashes counts as a file, "-x" included. Too many or too
            // few files are found later by the verb, which knows how many it wants.
            options.Files.append(arg);
        }
    }
    return true;
}

QJsonArray ToJson(const Tarnic::Math::PointF& p)
{
    return QJsonArray{double(p.X), double(p.Y), double(p.Z)};
}

QString DateText(const QDateTime& date)
{
    // The ISO form has whole seconds and reads the same under any locale. An invalid date gives an
    // empty string.
    return date.toString(Qt::ISODate);
}

// Imports an archive into a fresh collection: one tab named after the file, the view of a new
// scene as template. Components resolve through the model's IFC GUIDs when a model is given.
bool Import(const QString& file, Scenes& scenes, const GetEntityIDCallback& entityOfGuid, QString& reason)
{
    // Checked before the loader runs so that a mistyped path gets its own message. A folder fails
    // here too, since isFile is false for it.
    if (!QFileInfo(file).isFile()) {
        reason = QStringLiteral("no such file: ") + file;
        return false;
    }
    // The complete base name drops just the last extension: "site.v2.bcf" gives the tab "site.v2".
    // A name such as ".bcf" has nothing before the dot and gives "BCF". Trimming serves the test
    // alone; the tab keeps the name as it is.
    const QString tab = QFileInfo(file).completeBaseName().trimmed().isEmpty()
        ? QStringLiteral("BCF")
        : QFileInfo(file).completeBaseName();
    Scene sceneTemplate;
    QString errmsg;
    // The template is a local object, so its address is good for the length of this call. The
    // loader may fail without a text, and the general message then keeps the reason from being
    // empty, because callers print it as it stands.
    if (!scenes.LoadBCF(file, tab, &sceneTemplate, nullptr, entityOfGuid, errmsg)) {
        reason = errmsg.isEmpty() ? QStringLiteral("Failed in reading of BCF file.") : errmsg;
        return false;
    }
    return true;
}

// Stands in for a model when none is given: every GUID is answered with an empty set of entity
// IDs, so an archive can be read without its components being matched to anything.
GetEntityIDCallback NoModel()
{
    return [](const QString&) { return SceneCommentTargetEntityIDsDictionary(); };
}

// Loads the model as the viewer does and answers entity IDs by IFC GUID. IFC GUIDs are
// case-sensitive (base-64), so they are matched exactly.
bool ModelResolver(const QString& path, GetEntityIDCallback& resolver, QString& reason)
{
    Tarnic::Drawing::ImportResult imported = Tarnic::Drawing::ImportModel(path);
    if (!imported.Model) {
        reason = imported.Error;
        return false;
    }
    // A multimap, because several entities can carry the same GUID and all of them must be found.
    // It is shared because the resolver is used after this function has returned. The imported
    // model itself ends here; the map holds its own GUIDs and IDs.
    auto byGuid = std::make_shared<std::multimap<QString, std::uint32_t>>();
    for (const auto& entity : imported.Model->Entities)
        if (!entity->IfcGuid.isEmpty())
            byGuid->emplace(entity->IfcGuid, entity->ID);
    resolver = [byGuid](const QString& guid) {
        SceneCommentTargetEntityIDsDictionary ids;
        // An unknown GUID gives an empty range and so an empty answer, not an error. If entities 7
        // and 12 share a GUID, the loop adds both, each under the external ID 0.
        const auto [first, last] = byGuid->equal_range(guid);
        for (auto it = first; it != last; ++it)
            ids.Add(0, it->second);
        return ids;
    };
    return true;
}

QJsonObject TopicJson(const Scene& scene, int index)
{
    QJsonArray viewpoints;
    for (const auto& vp : scene.Viewpoints) {
        // Built anew for each viewpoint, so that no plane is carried over from the one before. The
        // settings are optional, and a viewpoint without them passes a null pointer.
        CutPlanes planes;
        planes.SetCutPlaneSettings(vp->CutPlaneSettings ? &*vp->CutPlaneSettings : nullptr);
        QJsonArray clippingPlanes;
        for (int i = 0; i < planes.Count(); ++i)
            clippingPlanes.append(
                QJsonObject{{"location", ToJson(planes[i].Point)}, {"direction", ToJson(planes[i].Normal)}});
        QJsonArray targets;
        // Each target becomes a pair, external ID first and entity ID second. The wide type keeps
        // an ID above 2147483647 from turning negative.
        for (const SceneCommentTarget& target : vp->TargetEntityIDs())
            targets.append(QJsonArray{qint64(target.ExternalID), qint64(target.EntityID)});
        viewpoints.append(QJsonObject{{"guid", vp->Guid}, {"position", ToJson(vp->View.Position)},
            {"direction", ToJson(vp->View.ViewVector())}, {"clippingPlanes", clippingPlanes},
            {"targets", targets}});
    }
    QJsonArray comments;
    for (const SceneComments::CommentPtr& comment : scene.SceneComments()) {
        // The link is looked up by the comment's own GUID. Index 0 is a real viewpoint, so the
        // test is for zero or more, and a comment without a viewpoint gets a JSON null instead of
        // a negative number.
        const int vpIndex = scene.Viewpoints.GetViewpointIndex(comment->Guid);
        comments.append(QJsonObject{{"guid", comment->Guid}, {"author", comment->Author},
            {"date", DateText(comment->Date)}, {"text", comment->Comment},
            {"viewpoint", vpIndex >= 0 ? QJsonValue(vpIndex) : QJsonValue()},
            {"hasImage", !comment->Thumbnail().isNull()}});
    }
    return QJsonObject{{"guid", scene.Guid()}, {"title", scene.Name}, {"status", scene.TopicStatus},
        {"type", SceneComment::TopicTypeName(scene.TopicType)}, {"author", scene.CreationAuthor},
        {"date", DateText(scene.Date())}, {"index", index}, {"comments", comments},
        {"viewpoints", viewpoints}};
}

// Returns 0 on success, 1 when the model or archive cannot be read and 2 for a wrong call; Convert
// and Validate use the same codes. The result goes to out and complaints go to err, so the JSON
// can be piped on.
int Info(const Options& options, QTextStream& out, QTextStream& err)
{
    if (options.Files.size() != 1) {
        err << "usage: tarnic-shading bcf info FILE [--model MODEL] [--json]\n";
        return 2;
    }
    QString reason;
    GetEntityIDCallback resolver = NoModel();
    // The model has to be read before the archive, because Import hands the resolver to the
    // loader. Without --model the right side is not evaluated and the resolver stays the one that
    // finds nothing.
    if (options.Model && !ModelResolver(*options.Model, resolver, reason)) {
        err << "bcf info: " << reason << "\n";
        return 1;
    }
    const QString file = options.Files.front();
    Scenes scenes;
    if (!Import(file, scenes, resolver, reason)) {
        err << "bcf info: " << reason << "\n";
        return 1;
    }
    // Import returns scenes but not the version, so the version is read from the archive in a step
    // of its own, after the import has shown that the file can be read.
    const BCFVersion version = BCF::ReadArchiveVersion(file);
    if (options.Json) {
        QJsonArray topics;
        for (int i = 0; i < scenes.Count(); ++i)
            topics.append(TopicJson(*scenes[i], i));
        out << QJsonDocument(QJsonObject{{"version", version.Version}, {"topics", topics}})
                   .toJson(QJsonDocument::Indented);
        return 0;
    }
    out << "BCF " << version.Version << ", " << scenes.Count() << " topic(s)\n";
    for (int i = 0; i < scenes.Count(); ++i) {
        const Scene& scene = *scenes[i];
        out << i << ": " << scene.Name << " [" << scene.Guid() << "] "
            << SceneComment::TopicTypeName(scene.TopicType) << "/" << scene.TopicStatus << ", "
            << scene.SceneComments().Count() << " comment(s), " << scene.Viewpoints.Count()
            << " viewpoint(s)\n";
        // The line breaks are replaced in a copy, since replace changes the string it is called
        // on. A comment of two lines "a" and "b" is printed as "a b", on one line with its date
        // and author.
        for (const SceneComments::CommentPtr& comment : scene.SceneComments())
            out << "    " << DateText(comment->Date) << " " << comment->Author << ": "
                << QString(comment->Comment).replace(QLatin1String("\r\n"), QLatin1String(" ")) << "\n";
    }
    return 0;
}

// What the viewer would render after an import: a scene without thumbnail shows its first
// comment image, else a plain placeholder, so that every version can be written.
void GiveThumbnails(const Scenes& scenes)
{
    // The collection is const but its scenes are reached through pointers, so the thumbnails set
    // here stay in the caller's scenes. A scene that already has a picture is left alone, which
    // makes a second call harmless.
    for (const Scenes::ScenePtr& scene : scenes) {
        if (!scene->Thumbnail.isNull())
            continue;
        for (const SceneComments::CommentPtr& comment : scene->SceneComments()) {
            if (!comment->Thumbnail().isNull()) {
                // The copy has its own pixels, so the scene's picture does not depend on the
                // comment's image. The first image in comment order wins, and the loop stops
                // there.
                scene->Thumbnail = comment->Thumbnail().copy();
                break;
            }
        }
        if (scene->Thumbnail.isNull()) {
            QImage placeholder(160, 120, QImage::Format_RGB32);
            placeholder.fill(QColor(0xD0, 0xD0, 0xD0));
            scene->Thumbnail = placeholder;
        }
    }
}

// The version asked for, else the one the output's extension stands for.
bool OutputVersion(const Options& options, const QString& outFile, BCFVersion& version, QTextStream& err)
{
    // "out.BCF" means 2.1 because case is ignored; "out.bcfzip" and any other extension mean 2.0.
    // An explicit --version overrides both, and only then can the check below meet a text typed by
    // the user.
    const bool bcf = QFileInfo(outFile).suffix().compare(QLatin1String("bcf"), Qt::CaseInsensitive) == 0;
    version.Version = options.Version.value_or(bcf ? QStringLiteral("2.1") : QStringLiteral("2.0"));
    if (version.Valid())
        return true;
    err << "unknown version \"" << version.Version << "\" (1.0, 2.0 or 2.1)\n";
    return false;
}

bool WriteBcf(const Scenes& scenes, const QString& in, const QString& outFile, const BCFVersion& version)
{
    // Thumbnails have to be in place before the scenes are saved. This changes the scenes passed
    // in, although the parameter is const.
    GiveThumbnails(scenes);
    // No model is open here that could name an entity's GUID, so the callback answers false for
    // each entity and leaves the string untouched.
    const GetEntityGuidCallback noModel = [](std::uint32_t, std::uint32_t, QString&) { return false; };
    return scenes.SaveBCF(outFile, QFileInfo(in).fileName(), QFileInfo(in).lastModified(), version, noModel);
}

int Convert(const Options& options, QTextStream& out, QTextStream& err)
{
    if (options.Files.size() != 2) {
        err << "usage: tarnic-shading bcf convert IN OUT --version 1.0|2.0|2.1\n";
        return 2;
    }
    const QString& in = options.Files[0];
    const QString& outFile = options.Files[1];
    BCFVersion version;
    // The version is settled before the input is read, so a bad one ends as a wrong call with code
    // 2, and no output file has been touched by then.
    if (!OutputVersion(options, outFile, version, err))
        return 2;
    Scenes scenes;
    QString reason;
    if (!Import(in, scenes, NoModel(), reason)) {
        err << "bcf convert: " << reason << "\n";
        return 1;
    }
    if (!WriteBcf(scenes, in, outFile, version)) {
        err << "bcf convert: Failed in the preservation of the BCF file.\n";
        return 1;
    }
    out << "wrote " << scenes.Count() << " topic(s) as BCF " << version.Version << " to " << outFile << "\n";
    return 0;
}

int Validate(const Options& options, QTextStream& out, QTextStream& err)
{
    if (options.Files.size() != 1) {
        err << "usage: tarnic-shading bcf validate FILE\n";
        return 2;
    }
    const QString schemas = BCFValidator::InstalledSchemaFolder();
    if (schemas.isEmpty()) {
        err << "bcf validate: the BCF schemas are not installed next to the program\n";
        return 1;
    }
    std::vector<BCFValidator::Failure> failures;
    QString error;
    // Two outcomes are kept apart. False means that the check itself could not be done, with the
    // cause in error. True means that it ran, and what it found wrong is in failures, which may be
    // empty.
    if (!BCFValidator(schemas).ValidateArchive(options.Files.front(), failures, error)) {
        err << "bcf validate: " << error << "\n";
        return 1;
    }
    // Findings go to standard output as file, line and message, while the count goes to standard
    // error. Any finding makes the exit code 1, so a script can rely on the code alone.
    for (const BCFValidator::Failure& failure : failures)
        out << failure.File << ":" << failure.Line << ": " << failure.Message << "\n";
    if (!failures.empty()) {
        err << "bcf validate: " << failures.size() << " failure(s)\n";
        return 1;
    }
    out << options.Files.front() << ": valid\n";
    return 0;
}

} // namespace

int RunBcfCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // Created first so that the host is in place for whatever the verbs call, and it stays until
    // the function returns.
    ErrorLineHost host(err);
    Options options;
    QString reason;
    // value(0) gives an empty string when there are no arguments, where an index would be out of
    // range. The empty verb matches none of the tests and ends at the usage line. Options are
    // parsed before the verb is looked at, so an unknown option is reported first.
    const QString verb = args.value(0);
    if (!ParseOptions(args.mid(1), options, reason)) {
        err << "bcf " << verb << ": " << reason << "\n";
        return 2;
    }
    if (verb == QLatin1String("info"))
        return Info(options, out, err);
    if (verb == QLatin1String("convert"))
        return Convert(options, out, err);
    if (verb == QLatin1String("validate"))
        return Validate(options, out, err);
    err << "usage: tarnic-shading bcf info|convert|validate ...\n";
    return 2;
}

// scenes convert IN OUT [--version V]: a scene file (by its extension) or a BCF archive in, the
// other or the same kind out.
int RunScenesConvert(const QStringList& args, QTextStream& out, QTextStream& err)
{
    ErrorLineHost host(err);
    Options options;
    QString reason;
    // Both mistakes lead to the usage line. The reason is filled by the parser alone, so a wrong
    // number of files leaves it empty and the brackets are left out.
    if (!ParseOptions(args, options, reason) || options.Files.size() != 2) {
        err << "usage: tarnic-shading scenes convert IN OUT [--version 1.0|2.0|2.1]"
            << (reason.isEmpty() ? QString() : QStringLiteral(" (") + reason + QLatin1Char(')')) << "\n";
        return 2;
    }
    const auto isSceneFile = [](const QString& file) {
        return QFileInfo(file).suffix().compare(ScenesFile::Extension, Qt::CaseInsensitive) == 0;
    };
    const QString& in = options.Files[0];
    const QString& outFile = options.Files[1];
    BCFVersion version;
    // A BCF version matters just for an archive, so a scene file as output skips the choice. The
    // order of the test keeps OutputVersion from judging an extension that is not its own.
    if (!isSceneFile(outFile) && !OutputVersion(options, outFile, version, err))
        return 2;
    Scenes scenes;
    if (isSceneFile(in)) {
        if (!QFileInfo(in).isFile()) {
            err << "scenes convert: no such file: " << in << "\n";
            return 1;
        }
        // No drawing is open, so the names in the file have no IDs to be matched with and an empty
        // dictionary is passed. Saving does the same.
        if (!scenes.Load(in, Tarnic::Drawing::NameToIdConverterDictionary())) {
            err << "scenes convert: the scene file cannot be read\n";
            return 1;
        }
    } else if (!Import(in, scenes, NoModel(), reason)) {
        err << "scenes convert: " << reason << "\n";
        return 1;
    }
    if (isSceneFile(outFile)) {
        if (!scenes.Save(outFile, Tarnic::Drawing::NameToIdConverterDictionary())) {
            err << "scenes convert: the scene file cannot be written\n";
            return 1;
        }
        out << "wrote " << scenes.Count() << " scene(s) to " << outFile << "\n";
        return 0;
    }
    if (!WriteBcf(scenes, in, outFile, version)) {
        err << "scenes convert: Failed in the preservation of the BCF file.\n";
        return 1;
    }
    out << "wrote " << scenes.Count() << " topic(s) as BCF " << version.Version << " to " << outFile << "\n";
    return 0;
}
