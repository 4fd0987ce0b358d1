// tarnic-shading scenes info FILE [--json]: what a scene file holds, per scene and in total.

#include "host/Host.h"
#include "host/NameToIdConverter.h"
#include "markup/MarkupItems.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTextStream>

namespace {

using namespace Tarnic;
using namespace Tarnic::Shading;

// Messages of the scene file go to standard error; questions get their first answer.
class ErrorStreamMessageBox : public Forms::MessageBox
{
public:
    // Keeps a reference, so the stream has to outlive this object; ScenesCommand passes on the one
    // it was given.
    explicit ErrorStreamMessageBox(QTextStream& err)
        : err(err)
    { }
    using MessageBox::Show;
    // Nobody is there to answer, so the call prints the text and returns at once, and loading
    // never waits for input.
    Forms::DialogResult Show(const QString& text, const QString& caption, Forms::MessageBoxButtons buttons,
        Forms::MessageBoxIcon) override
    {
        err << "tarnic-shading: " << (caption.isEmpty() ? QString() : caption + QStringLiteral(": ")) << text
            << "\n";
        // Both kinds of Yes/No question are answered Yes; the other button sets get OK, including
        // those that offer Cancel.
        return buttons == Forms::MessageBoxButtons::YesNo || buttons == Forms::MessageBoxButtons::YesNoCancel
            ? Forms::DialogResult::Yes
            : Forms::DialogResult::OK;
    }

private:
    QTextStream& err;
};

// Prints the text alone; the level and the second argument are dropped, so a warning and an error
// look alike here.
class ErrorStreamLog : public Forms::MessageLog
{
public:
    explicit ErrorStreamLog(QTextStream& err)
        : err(err)
    { }
    void Write(Level, const QString&, const QString& text) override
    {
        err << "tarnic-shading: " << text << "\n";
    }

private:
    QTextStream& err;
};

// Serves for one scene and for the total; PrintInfo adds up the fields one by one, so a new field
// needs a line there as well as in CountsOf, ToJson and ToText.
struct Counts
{
    int Viewpoints = 0;
    int Comments = 0;
    int Markups = 0;
    int Targets = 0;
};

// Comments are counted on the scene, markups and targets on its viewpoints. Sums are taken per
// viewpoint without merging, so a target shared by two viewpoints counts twice.
Counts CountsOf(const Scene& scene)
{
    Counts counts;
    counts.Viewpoints = scene.Viewpoints.Count();
    counts.Comments = scene.SceneComments().Count();
    for (const auto& vp : scene.Viewpoints) {
        // A viewpoint may have no markup list at all, which counts as 0.
        counts.Markups += vp->MarkupItems ? vp->MarkupItems->Count() : 0;
        counts.Targets += vp->TargetEntityIDs().Count();
    }
    return counts;
}

// Used for each scene and for the total, so both carry the same keys.
QJsonObject ToJson(const Counts& counts)
{
    return {{"viewpoints", counts.Viewpoints}, {"comments", counts.Comments}, {"markups", counts.Markups},
        {"targets", counts.Targets}};
}

QString ToText(const Counts& counts)
{
    return QStringLiteral("viewpoints %1, comments %2, markups %3, targets %4")
        .arg(counts.Viewpoints)
        .arg(counts.Comments)
        .arg(counts.Markups)
        .arg(counts.Targets);
}

// Gathers the JSON items and the text lines in one pass over the scenes and then prints one of the
// two.
void PrintInfo(Scenes& scenes, const QString& file, bool json, QTextStream& out)
{
    Counts total;
    QJsonArray sceneList;
    QStringList lines;
    for (int i = 0; i < scenes.Count(); ++i) {
        const Scene& scene = *scenes[i];
        const Counts counts = CountsOf(scene);
        total.Viewpoints += counts.Viewpoints;
        total.Comments += counts.Comments;
        total.Markups += counts.Markups;
        total.Targets += counts.Targets;
        QJsonObject item = ToJson(counts);
        item.insert("name", scene.Name);
        item.insert("tab", scene.TabName());
        item.insert("guid", scene.Guid());
        item.insert("panorama", scene.CelestialSphereInfo.has_value());
        sceneList.append(item);
        // The three texts go into a single arg call, which fills its places in one pass. With
        // chained calls a scene named "%3" would have its own name taken for a place to fill.
        lines << QStringLiteral("  %1. %2 [%3]: %4")
                     .arg(i + 1)
                     .arg(scene.Name, scene.TabName(), ToText(counts));
    }
    const QStringList tabs = scenes.TabOrder().ToArray();
    const int selected = scenes.TabOrder().SelectedIndex;
    if (json) {
        const QJsonObject info{{"file", file}, {"tabs", QJsonArray::fromStringList(tabs)},
            {"selectedTab", selected}, {"sceneCount", scenes.Count()}, {"scenes", sceneList},
            {"total", ToJson(total)}};
        out << QJsonDocument(info).toJson(QJsonDocument::Indented);
        // Standard output then holds the JSON document alone, fit for another program to read;
        // messages go to the error stream.
        return;
    }
    out << "file: " << file << "\n";
    out << "tabs: " << tabs.size()
        << (tabs.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(tabs.join(", "))) << ", selected "
        << selected << "\n";
    out << "scenes: " << scenes.Count() << "\n";
    for (const QString& line : lines)
        out << line << "\n";
    out << "total: " << ToText(total) << "\n";
}

// Returns the exit code for wrong arguments, so callers can print and leave in one statement.
int Usage(QTextStream& err)
{
    err << "usage: tarnic-shading scenes info FILE [--json]\n";
    return 2;
}

} // namespace

// Expects the arguments after "scenes", beginning with "info". Returns 0 when printed, 1 when the
// file does not load and 2 for wrong arguments.
int ScenesCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.isEmpty() || args.first() != QLatin1String("info"))
        return Usage(err);
    QString file;
    bool json = false;
    // The flag may stand before or after the file name; a second name or an unknown "--" option
    // ends in the usage text.
    for (const QString& arg : args.mid(1)) {
        if (arg == QLatin1String("--json"))
            json = true;
        else if (file.isEmpty() && !arg.startsWith(QLatin1String("--")))
            file = arg;
        else
            return Usage(err);
    }
    if (file.isEmpty())
        return Usage(err);

    // The order of these declarations matters: the host is given pointers to the message box and
    // the message, so they come first and are destroyed after it. The scope comes after the host
    // and the scenes after the scope, so the scenes are gone before the scope ends.
    ErrorStreamMessageBox messageBox(err);
    ErrorStreamLog log(err);
    Forms::Message message(log);
    Host host;
    host.SetMessageBox(&messageBox);
    host.SetMessage(&message);
    ScopedHost scope(host);

    Scenes scenes;
    if (!scenes.Load(file, Drawing::NameToIdConverterDictionary())) {
        err.flush();
        return 1;
    }
    PrintInfo(scenes, file, json, out);
    return 0;
}
