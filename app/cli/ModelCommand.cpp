// tarnic-shading model info FILE [--json]: what a model file gives the viewer, without opening it.

#include "app/drawing/ModelImport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTextStream>

#include <cmath>
#include <map>

namespace {

using namespace Tarnic::Drawing;

struct StoreyCount
{
    QString Name;
    double Elevation = 0;
    int Products = 0;
};

// Gives one row per floor, in the model's order, and fills in the counts afterwards. A floor
// without products therefore still appears, with 0.
std::vector<StoreyCount> storeys(const DrawingModel& model, const ImportReport& report)
{
    std::vector<StoreyCount> list;
    std::map<QString, size_t> index;
    for (const Floor& f : model.Floors) {
        // Maps the name to the row's position. The position is taken before the row is added, so
        // the first floor gets 0.
        index[f.Name] = list.size();
        list.push_back({f.Name, f.BaseHeight, 0});
    }
    // The importer's own counts come first when it gives them, as they can include products
    // without geometry. Names that match no floor are passed over. Without such counts the
    // entities are counted by their floor name.
    if (!report.StoreyProducts.empty()) {
        for (const auto& [name, count] : report.StoreyProducts)
            if (auto it = index.find(name); it != index.end())
                list[it->second].Products = count;
        return list;
    }
    for (const auto& e : model.Entities)
        if (auto it = index.find(e->FloorName); it != index.end())
            ++list[it->second].Products;
    return list;
}

// Products per class: every product of an IFC file, the entities per layer otherwise.
std::map<QString, int> classes(const DrawingModel& model, const ImportReport& report)
{
    if (!report.Classes.empty())
        return report.Classes;
    std::map<QString, int> counts;
    // An entity whose layer is not found is left out, so the counts can add up to less than the
    // number of entities.
    for (const auto& e : model.Entities)
        if (const Layer* layer = model.FindLayer(e->LayerID))
            ++counts[layer->Name];
    return counts;
}

} // namespace

int RunModelCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QStringList files;
    bool json = false;
    // Both branches are cast to void because a conditional needs matching types. Whatever is not
    // --json counts as a file, so "info a.ifc --foo" has two files and ends at the usage line.
    for (const QString& arg : args.mid(1))
        (arg == QLatin1String("--json") ? (void)(json = true) : (void)files.append(arg));
    if (args.value(0) != QLatin1String("info") || files.size() != 1) {
        err << "usage: tarnic-shading model info FILE [--json]\n";
        return 2;
    }
    const ImportResult result = ImportModel(files.front());
    if (!result.Model) {
        // Simplified turns line breaks and runs of spaces into single spaces, so the error stays
        // on one line.
        err << "tarnic-shading: " << result.Error.simplified() << "\n";
        return 1;
    }
    const DrawingModel& model = *result.Model;
    const ImportReport& report = result.Report;
    if (json) {
        QJsonObject classObject;
        for (const auto& [name, count] : classes(model, report))
            classObject[name] = count;
        QJsonArray storeyArray;
        for (const StoreyCount& s : storeys(model, report))
            storeyArray.append(
                QJsonObject{{"name", s.Name}, {"elevation", s.Elevation}, {"products", s.Products}});
        QJsonArray without;
        for (const QString& id : report.WithoutGeometry)
            without.append(id);
        // Seconds are rounded to thousandths: 1.23456 becomes 1234.56, then 1235, then 1.235. The
        // triangle count is widened to a type that JSON values accept.
        const QJsonObject info{{"format", report.Format}, {"products", report.Products},
            {"withGeometry", report.WithGeometry}, {"triangles", qint64(model.TriangleCount())},
            {"classes", classObject}, {"storeys", storeyArray}, {"withoutGeometry", without},
            {"seconds", std::round(report.Seconds * 1000.0) / 1000.0}};
        out << QJsonDocument(info).toJson(QJsonDocument::Indented);
        return 0;
    }
    out << QDir::toNativeSeparators(files.front()) << ": " << report.Format << ", " << report.Products
        << " products, " << report.WithGeometry << " with geometry, " << model.TriangleCount()
        << " triangles, " << QString::number(report.Seconds, 'f', 2) << " s\n";
    out << "classes:\n";
    for (const auto& [name, count] : classes(model, report))
        out << "  " << name << ": " << count << "\n";
    const std::vector<StoreyCount> list = storeys(model, report);
    if (!list.empty()) {
        out << "storeys:\n";
        for (const StoreyCount& s : list)
            out << "  " << s.Name << " at " << s.Elevation << " mm: " << s.Products << " products\n";
    }
    if (!report.WithoutGeometry.empty())
        out << "without geometry: "
            << QStringList(report.WithoutGeometry.begin(), report.WithoutGeometry.end())
                   .join(QLatin1Char(' '))
            << "\n";
    // Flushed before the messages are written, so that on a terminal the report comes first; the
    // two streams have separate buffers.
    out.flush();
    for (const QString& message : report.Messages)
        err << "tarnic-shading: " << message << "\n";
    return 0;
}
