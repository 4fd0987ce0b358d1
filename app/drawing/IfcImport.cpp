// IFC models through IFC++ and its Carve geometry converter. The converter's headers take seconds to
// compile, so everything that touches them stays in this one file.

#include "IfcGuid.h"
#include "IfcProductData.h"
#include "ModelImport.h"
#include "view/geometry/ItemIndices.h"

#include <ifcpp/IFC4/include/IfcAreaMeasure.h>
#include <ifcpp/IFC4/include/IfcBoolean.h>
#include <ifcpp/IFC4/include/IfcBoundingBox.h>
#include <ifcpp/IFC4/include/IfcBuildingStorey.h>
#include <ifcpp/IFC4/include/IfcCartesianPoint.h>
#include <ifcpp/IFC4/include/IfcCountMeasure.h>
#include <ifcpp/IFC4/include/IfcElementQuantity.h>
#include <ifcpp/IFC4/include/IfcFeatureElementSubtraction.h>
#include <ifcpp/IFC4/include/IfcGloballyUniqueId.h>
#include <ifcpp/IFC4/include/IfcGroup.h>
#include <ifcpp/IFC4/include/IfcIdentifier.h>
#include <ifcpp/IFC4/include/IfcLabel.h>
#include <ifcpp/IFC4/include/IfcLengthMeasure.h>
#include <ifcpp/IFC4/include/IfcLogical.h>
#include <ifcpp/IFC4/include/IfcMassMeasure.h>
#include <ifcpp/IFC4/include/IfcPositiveLengthMeasure.h>
#include <ifcpp/IFC4/include/IfcProductRepresentation.h>
#include <ifcpp/IFC4/include/IfcPropertySet.h>
#include <ifcpp/IFC4/include/IfcPropertySetDefinitionSet.h>
#include <ifcpp/IFC4/include/IfcPropertySingleValue.h>
#include <ifcpp/IFC4/include/IfcQuantityArea.h>
#include <ifcpp/IFC4/include/IfcQuantityCount.h>
#include <ifcpp/IFC4/include/IfcQuantityLength.h>
#include <ifcpp/IFC4/include/IfcQuantityTime.h>
#include <ifcpp/IFC4/include/IfcQuantityVolume.h>
#include <ifcpp/IFC4/include/IfcQuantityWeight.h>
#include <ifcpp/IFC4/include/IfcRelAggregates.h>
#include <ifcpp/IFC4/include/IfcRelAssignsToGroup.h>
#include <ifcpp/IFC4/include/IfcRelContainedInSpatialStructure.h>
#include <ifcpp/IFC4/include/IfcRelDefinesByProperties.h>
#include <ifcpp/IFC4/include/IfcRelDefinesByType.h>
#include <ifcpp/IFC4/include/IfcRepresentation.h>
#include <ifcpp/IFC4/include/IfcSpace.h>
#include <ifcpp/IFC4/include/IfcSystem.h>
#include <ifcpp/IFC4/include/IfcText.h>
#include <ifcpp/IFC4/include/IfcTimeMeasure.h>
#include <ifcpp/IFC4/include/IfcTypeObject.h>
#include <ifcpp/IFC4/include/IfcVolumeMeasure.h>
#include <ifcpp/geometry/Carve/GeometryConverter.h>
#include <ifcpp/model/BuildingModel.h>
#include <ifcpp/model/UnitConverter.h>
#include <ifcpp/reader/ReaderSTEP.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUuid>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <mutex>
#include <set>
#include <sstream>
#include <unordered_map>

#include <locale.h>

namespace Tarnic::Drawing {

namespace {

// Round sections: enough segments that a circle's area is within 1.2 % of the true one.
constexpr int CircleVertices = 24;

QString tr(const char* text)
{
    return QCoreApplication::translate("Tarnic::Drawing::IfcImport", text);
}

// Messages of the reader and converter: errors and warnings, with the entity they name.
struct MessageSink
{
    struct Entry
    {
        // Not owned, and null when the message names no entity.
        BuildingEntity* Entity;
        bool Error;
        QString Text;
    };
    std::vector<Entry> Entries;

    // Static because the callback takes a plain function and a pointer, which comes back as self.
    // The reader and the converter report into the same sink, so the import reads and clears the
    // entries between their uses.
    static void Receive(void* self, shared_ptr<StatusCallback::Message> m)
    {
        if (!self || !m)
            return;
        const bool error = m->m_message_type == StatusCallback::MESSAGE_TYPE_ERROR;
        if (!error && m->m_message_type != StatusCallback::MESSAGE_TYPE_WARNING)
            return;
        // Lines past the 10000th entry are dropped, which also caps the number of bad records the
        // import can count.
        auto* sink = static_cast<MessageSink*>(self);
        // The reader joins several records' problems into one message, a line each.
        for (const QString& line : Ifc::Text(m->m_message_text).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (sink->Entries.size() < 10000 && !line.trimmed().isEmpty())
                sink->Entries.push_back({m->m_entity, error, line.trimmed()});
    }
};

// Packs transparency, red, green and blue from the top byte down. An ambient red of 0.4 becomes
// 0.4 / 0.8 = 0.5, then 127.5, rounded to 128. The clamp keeps a value outside 0 to 1 from
// spilling into the neighbouring byte.
uint32_t argb(const AppearanceData& a)
{
    // The plain surface colour: the converter keeps it, scaled by 0.8, as the ambient colour.
    auto byte = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return byte(a.m_transparency) << 24 | byte(a.m_color_ambient.r() / 0.8) << 16
        | byte(a.m_color_ambient.g() / 0.8) << 8 | byte(a.m_color_ambient.b() / 0.8);
}

// The first appearance that applies to surfaces or volumes wins. 0 means none was found, and the
// import takes it as the sign to try the next wider level: item, then representation, then
// product.
uint32_t surfaceColor(const std::vector<shared_ptr<AppearanceData>>& appearances)
{
    for (const auto& a : appearances)
        if (a
            && (a->m_apply_to_geometry_type == AppearanceData::GEOM_TYPE_SURFACE
                || a->m_apply_to_geometry_type == AppearanceData::GEOM_TYPE_VOLUME
                || a->m_apply_to_geometry_type == AppearanceData::GEOM_TYPE_ANY))
            return argb(*a);
    return 0;
}

// Representations that are not the product's solid shape: used for a bounding box at most.
bool isBody(const RepresentationData& representation)
{
    // A list of exceptions: a representation with an unknown or empty identifier counts as body,
    // so its shape is shown rather than lost.
    static const std::set<std::wstring> others{L"Axis", L"FootPrint", L"Box", L"Profile", L"Annotation",
        L"Clearance", L"Reference", L"SurveyPoints", L"Lighting", L"CoG", L"Surface"};
    return !others.count(representation.m_representation_identifier);
}

// Triangles of a Carve mesh set, placed and scaled to millimetres. A corner's normal averages the
// faces meeting there that bend less than 30 degrees from its own face, so round sections look round
// and edges stay sharp; corners of equal position and normal are shared.
void appendMeshSet(shared_ptr<carve::mesh::MeshSet<3>> meshset, const carve::math::Matrix& place,
    double scale, MeshPart& part)
{
    if (!meshset)
        return;
    // Works on the mesh set itself, so it has to come before the faces are walked below.
    CSG_Adapter::retriangulateMeshSet(meshset);
    using Vec = carve::geom::vector<3>;
    struct Triangle
    {
        Vec Corner[3];
        Vec Normal; // unit
    };
    std::vector<Triangle> triangles;
    std::vector<Vec> corners;
    for (const carve::mesh::Mesh<3>* mesh : meshset->meshes) {
        for (const carve::mesh::Face<3>* face : mesh->faces) {
            corners.clear();
            const carve::mesh::Edge<3>* e = face->edge;
            // The edges of a face form a ring, so the edge count ends the walk. The placement is
            // applied first and its result scaled, so the offset within the placement is scaled
            // along with the point.
            for (size_t i = 0; e && i < face->n_edges; ++i, e = e->next)
                corners.push_back(place * e->vert->v * scale);
            // Faces the triangulation left as polygons are convex ones: a fan covers them.
            for (size_t i = 1; i + 1 < corners.size(); ++i) {
                // A face of four corners gives the triangles (0, 1, 2) and (0, 2, 3); one with
                // fewer than three corners gives none.
                Triangle t{{corners[0], corners[i], corners[i + 1]}, {}};
                const Vec n = carve::geom::cross(t.Corner[1] - t.Corner[0], t.Corner[2] - t.Corner[0]);
                const double length = n.length();
                // The length is twice the triangle's area. Slivers without a usable direction are
                // dropped before the division, and the negated test also catches NaN, for which
                // every comparison is false.
                if (!(length > 1e-12))
                    continue;
                t.Normal = n / length;
                triangles.push_back(t);
            }
        }
    }
    struct PointKey
    {
        float P[3];
        // Positions are compared as floats, so corners whose doubles differ by less than float
        // precision meet in one point. Without that, tiny differences would break the smoothing
        // between neighbouring faces.
        bool operator==(const PointKey& o) const { return std::equal(P, P + 3, o.P); }
    };
    struct PointHash
    {
        size_t operator()(const PointKey& k) const
        {
            // std::hash gives 0.0 and -0.0 the same value, in step with the comparison above that
            // holds them equal.
            size_t h = 0;
            for (float f : k.P)
                h = h * 1000003u ^ std::hash<float>()(f);
            return h;
        }
    };
    auto pointKey = [](const Vec& p) { return PointKey{{float(p.x), float(p.y), float(p.z)}}; };
    std::unordered_map<PointKey, std::vector<uint32_t>, PointHash> around; // triangles at a point
    for (uint32_t t = 0; t < triangles.size(); ++t)
        for (const Vec& c : triangles[t].Corner) {
            auto& list = around[pointKey(c)];
            // Triangles come in rising order, so a repeat can only be the last entry. It happens
            // when two corners of one triangle round to the same floats.
            if (list.empty() || list.back() != t)
                list.push_back(t);
        }
    struct VertexKey
    {
        float P[6];
        bool operator==(const VertexKey& o) const { return std::equal(P, P + 6, o.P); }
    };
    struct VertexHash
    {
        size_t operator()(const VertexKey& k) const
        {
            size_t h = 0;
            for (float f : k.P)
                h = h * 1000003u ^ std::hash<float>()(f);
            return h;
        }
    };
    // Lives for one call: vertices are shared within a mesh set, not between the sets appended to
    // one part.
    std::unordered_map<VertexKey, uint32_t, VertexHash> index;
    // Unit normals less than 30 degrees apart have a dot product above cos 30, about 0.866.
    // Neighbouring sides of a 24-sided cylinder differ by 15 degrees and blend; the sides of a box
    // differ by 90 and stay sharp.
    const double smooth = std::cos(30.0 * M_PI / 180.0);
    std::vector<Vec> planes;
    for (const Triangle& t : triangles)
        for (const Vec& c : t.Corner) {
            // Each plane once, however many triangles it was cut into, so the sides weigh alike.
            planes.assign(1, t.Normal);
            // The list holds the triangle itself too, but its normal is already in planes and is
            // turned away as a repeat. Directions are compared with the triangle's own normal and
            // not with the running average, so smoothing does not creep around a curve.
            for (uint32_t other : around[pointKey(c)]) {
                const Vec& m = triangles[other].Normal;
                if (carve::geom::dot(m, t.Normal) > smooth
                    && std::none_of(planes.begin(), planes.end(),
                        [&](const Vec& p) { return carve::geom::dot(p, m) > 1 - 1e-9; }))
                    planes.push_back(m);
            }
            Vec n = planes.front();
            for (size_t k = 1; k < planes.size(); ++k)
                n += planes[k];
            const double length = n.length();
            n = length > 0 ? n / length : t.Normal;
            const VertexKey key{{float(c.x), float(c.y), float(c.z), float(n.x), float(n.y), float(n.z)}};
            // The candidate index is the next free position in the part, which may already hold
            // vertices of an earlier mesh set. It is kept only when the key is new; otherwise the
            // iterator leads to the vertex made before.
            auto [it, added] = index.emplace(key, uint32_t(part.Positions.size()));
            if (added) {
                part.Positions.emplace_back(key.P[0], key.P[1], key.P[2]);
                part.Normals.emplace_back(key.P[3], key.P[4], key.P[5]);
            }
            part.Triangles.push_back(it->second);
        }
}

// A closed box over the range, faces outward, four corners of its own each for flat shading.
MeshPart boxPart(const Math::RangeF& r)
{
    MeshPart part;
    // Corner 5 is binary 101: maximum X, minimum Y, maximum Z.
    auto corner = [&](int i) {
        return Math::PointF(
            i & 1 ? r.Max().X : r.Min().X, i & 2 ? r.Max().Y : r.Min().Y, i & 4 ? r.Max().Z : r.Min().Z);
    };
    // Corners by bits x | y << 1 | z << 2, counter-clockwise seen from outside.
    const int faces[6][4]
        = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    const Math::PointF normals[6] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};
    for (int f = 0; f < 6; ++f) {
        // Corners are not shared between faces, since each face needs its own normal: 24 vertices
        // and 36 indices in all. The base shifts the two triangles (0, 1, 2) and (0, 2, 3) to the
        // face's four vertices.
        const uint32_t base = uint32_t(part.Positions.size());
        for (int c : faces[f]) {
            part.Positions.push_back(corner(c));
            part.Normals.push_back(normals[f]);
        }
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            part.Triangles.push_back(base + i);
    }
    return part;
}

// The range of every point an item has, placed and scaled to millimetres.
void extendRange(ItemShapeData& item, const carve::math::Matrix& place, double scale, Math::RangeF& range)
{
    // The point is placed first and the result scaled, as in appendMeshSet, so this range and the
    // meshes share one coordinate system.
    auto add = [&](const carve::geom::vector<3>& v) {
        const carve::geom::vector<3> p = place * v * scale;
        range.Update(Math::PointF(float(p.x), float(p.y), float(p.z)));
    };
    for (const auto& points : item.getVertexPoints())
        if (points)
            for (const auto& v : points->points)
                add(v);
    for (const auto& line : item.m_polylines)
        if (line)
            for (const auto& v : line->points)
                add(v);
    for (const auto* sets : {&item.m_meshsets, &item.m_meshsets_open})
        for (const auto& m : *sets)
            if (m)
                for (const auto& v : m->vertex_storage)
                    add(v.v);
}

// The converter leaves IfcBoundingBox items out: their corners, placed, in millimetres.
void addBoundingBoxes(
    const IfcProduct& product, const carve::math::Matrix& place, double metres, Math::RangeF& range)
{
    if (!product.m_Representation)
        return;
    for (const auto& representation : product.m_Representation->m_Representations) {
        if (!representation)
            continue;
        for (const auto& item : representation->m_Items) {
            auto box = dynamic_pointer_cast<IfcBoundingBox>(item);
            // A box lacking its corner or one of its sizes is passed over, as there is nothing
            // sound to put in its place.
            if (!box || !box->m_Corner || !box->m_XDim || !box->m_YDim || !box->m_ZDim)
                continue;
            // Coordinates the corner does not give stay 0, so a two-dimensional one lies at height
            // 0.
            double corner[3] = {0, 0, 0};
            for (size_t i = 0; i < 3 && i < box->m_Corner->m_Coordinates.size(); ++i)
                if (box->m_Corner->m_Coordinates[i])
                    corner[i] = box->m_Corner->m_Coordinates[i]->m_value;
            const double size[3] = {box->m_XDim->m_value, box->m_YDim->m_value, box->m_ZDim->m_value};
            // All eight corners are needed: under a rotated placement, two opposite ones no longer
            // span the range. The bits of c pick the sides, so c = 5 adds the X and Z sizes.
            for (int c = 0; c < 8; ++c) {
                const carve::geom::vector<3> p = carve::geom::VECTOR(corner[0] + (c & 1 ? size[0] : 0),
                    corner[1] + (c & 2 ? size[1] : 0), corner[2] + (c & 4 ? size[2] : 0));
                // The box is read straight from the file and so is in file units. It must become
                // metres before the placement is applied, and millimetres after it. In a
                // millimetre file 2500 turns into 2.5 and, placed without a shift, back into 2500.
                const carve::geom::vector<3> q = place * (p * metres) * 1000.0;
                range.Update(Math::PointF(float(q.x), float(q.y), float(q.z)));
            }
        }
    }
}

// A file's text checked as far as it can be without parsing: an ISO 10303-21 exchange file, cut
// after its last complete record when its end is missing.
bool checkStepText(std::string& content, QString& problem, bool& truncated)
{
    size_t start = 0;
    // A UTF-8 byte order mark may precede the header. On a text shorter than three bytes compare
    // just reports a difference.
    if (content.compare(0, 3, "\xEF\xBB\xBF") == 0)
        start = 3;
    while (start < content.size() && std::isspace(static_cast<unsigned char>(content[start])))
        ++start;
    if (content.compare(start, 12, "ISO-10303-21") != 0) {
        problem = tr("it is not an IFC file (no ISO-10303-21 header).");
        return false;
    }
    if (content.find("DATA;") == std::string::npos) {
        problem = tr("the file is cut short (damaged or incompletely copied): it has no data section.");
        return false;
    }
    // Searched from the back, where a complete file has it, so a large file is not scanned from
    // its start.
    truncated = content.rfind("END-ISO-10303-21") == std::string::npos;
    if (truncated) {
        // A semicolon at a line end is taken as the end of a record. The form with "\r" is tried
        // only when no ";\n" exists, as in files with bare carriage returns.
        const size_t last
            = content.rfind(";\n") != std::string::npos ? content.rfind(";\n") : content.rfind(";\r");
        if (last == std::string::npos) {
            problem = tr("the file is cut short (damaged or incompletely copied).");
            return false;
        }
        // Keeps the semicolon and one line-end character: "#5=A;\n#6=B" is cut to "#5=A;\n". The
        // closing lines added next give the reader a properly ended file.
        content.resize(last + 2);
        content += "ENDSEC;\nEND-ISO-10303-21;\n";
    }
    return true;
}

// The schema the header names ("IFC2X3"); the reader itself upgrades everything to IFC4.
QString headerSchema(const std::string& content)
{
    const size_t at = content.find("FILE_SCHEMA");
    // A match beyond the first 64 KiB is not taken for the header. An empty result is no error:
    // the import then asks the parsed model for its schema.
    if (at == std::string::npos || at > 65536)
        return {};
    const size_t open = content.find('\'', at);
    // When the opening quote is missing, npos is passed on to close, so the test below rejects
    // both cases before the subtraction. FILE_SCHEMA(('IFC2X3')) yields IFC2X3.
    const size_t close = open == std::string::npos ? open : content.find('\'', open + 1);
    if (close == std::string::npos || close - open > 64)
        return {};
    return QString::fromLatin1(content.substr(open + 1, close - open - 1)).trimmed().toUpper();
}

// The reader parses numbers with the C library, which follows the thread's locale: a desktop
// locale with decimal commas would misread "2500.5". The import thread reads in the C locale.
class ClassicNumbers
{
public:
    ClassicNumbers()
        : classic(newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr)))
    {
        // uselocale changes the calling thread only, so the rest of the program keeps its number
        // format. If newlocale failed, the thread's locale is left alone and the destructor has
        // nothing to undo.
        if (classic)
            previous = uselocale(classic);
    }
    ~ClassicNumbers()
    {
        // The old locale has to be back in place before the other is freed, because a locale in
        // use must not be freed.
        if (classic) {
            uselocale(previous);
            freelocale(classic);
        }
    }
    // A copy would free the same locale twice.
    ClassicNumbers(const ClassicNumbers&) = delete;
    ClassicNumbers& operator=(const ClassicNumbers&) = delete;

private:
    locale_t classic;
    locale_t previous = locale_t(nullptr);
};

// One conversion at a time: the geometry kernel keeps its tolerance in a global.
std::mutex conversionMutex;

// Settles one floor name per storey. The storey's address is the key, which holds because the
// import keeps the model alive for as long as it uses this. It names the storeys before it turns
// to the products, so suffixes follow the storeys' order in the model.
struct Floors
{
    std::map<IfcBuildingStorey*, QString> Names;
    std::set<QString> Used;

    // Repeated calls for a storey return its first answer. A second storey called "Level 1"
    // becomes "Level 1 (2)", a third "Level 1 (3)"; an unnamed one goes by its GlobalId.
    QString NameOf(const shared_ptr<IfcBuildingStorey>& storey)
    {
        auto it = Names.find(storey.get());
        if (it != Names.end())
            return it->second;
        QString name = Ifc::Text(storey->m_Name).trimmed();
        if (name.isEmpty())
            name = Ifc::Text(storey->m_GlobalId);
        // Two storeys of one name stay two floors.
        for (int n = 2; Used.count(name); ++n)
            name = Ifc::Text(storey->m_Name).trimmed() + QStringLiteral(" (%1)").arg(n);
        Used.insert(name);
        Names[storey.get()] = name;
        return name;
    }
};

} // namespace

// Checks the text, parses it, gathers storeys and products, then converts the products one by one
// into entities. Trouble with a single record or product goes into the report and the import
// carries on. A failure of the whole returns Error, a cancelled run returns with Cancelled set,
// and neither carries a model.
ImportResult ImportIfcModel(const QString& path, const ImportControl& control)
{
    QElapsedTimer timer;
    timer.start();
    ImportResult result;
    ImportReport& report = result.Report;
    const QString fileName = QDir::toNativeSeparators(path);
    // Moves the result out, so a call must be the last thing done with it, as in "return
    // fail(...)". The messages gathered so far travel along in the report.
    auto fail = [&](const QString& reason) -> ImportResult {
        // Both values go into one arg call: chained calls would take a "%2" within the file name
        // for a placeholder.
        result.Error = tr("Cannot read the model \"%1\": %2").arg(fileName, reason);
        result.Model.reset();
        return std::move(result);
    };
    auto progress = [&](double f) {
        if (control.Progress)
            control.Progress(std::clamp(f, 0.0, 1.0));
    };
    auto cancelled = [&] { return control.Cancelled && control.Cancelled(); };

    QFile file(path);
    if (!QFileInfo::exists(path))
        return fail(tr("the file does not exist."));
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    QByteArray bytes = file.readAll();
    // readAll has no failure value of its own, so a read that broke off shows only here.
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    std::string content(bytes.constData(), size_t(bytes.size()));
    // Frees the first copy, so that a large file is not held twice while it is parsed.
    bytes = QByteArray();
    QString problem;
    bool truncated = false;
    if (!checkStepText(content, problem, truncated))
        return fail(problem);
    if (truncated)
        report.Messages.push_back(
            tr("The model \"%1\" is cut short (damaged or incompletely copied): what it holds up to its "
               "last complete record is shown.")
                .arg(fileName));
    progress(0.02);
    // Has to be read now, because the text is discarded after parsing.
    report.Format = headerSchema(content);

    // Taken once the text has passed its checks, so a bad file is refused without waiting for
    // another import. It is held until the function returns, on whichever path.
    std::lock_guard lock(conversionMutex);
    const ClassicNumbers numbers;
    // Declared before the model and the converter and so destroyed after them: the reader and the
    // converter are given its bare address.
    MessageSink sink;
    shared_ptr<BuildingModel> ifcModel(new BuildingModel());
    try {
        shared_ptr<ReaderSTEP> reader(new ReaderSTEP());
        // Must be set before loading, or the problems met during parsing would go unrecorded.
        reader->setMessageCallBack(&sink, &MessageSink::Receive);
        reader->loadModelFromString(content, ifcModel);
    } catch (const std::exception& e) {
        return fail(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return fail(tr("the file could not be parsed."));
    }
    content = std::string(); // the parsed model holds it all now
    // Records the reader could not take: named once each, the first few of them.
    constexpr int RecordsNamed = 20;
    int badRecords = 0;
    QString firstBadRecord;
    for (const auto& entry : sink.Entries) {
        if (entry.Error && badRecords == 0)
            firstBadRecord = entry.Text;
        // Only errors are counted, and the count runs on past the limit. With 25 bad records, 20
        // are named and one more message speaks of the other 5.
        if (entry.Error && ++badRecords <= RecordsNamed)
            report.Messages.push_back(
                tr("The model \"%1\": %2%3")
                    .arg(fileName,
                        entry.Entity ? QStringLiteral("#%1: ").arg(entry.Entity->m_entity_id) : QString(),
                        entry.Text));
    }
    if (badRecords > RecordsNamed)
        report.Messages.push_back(tr("The model \"%1\": %2 more records could not be read.")
                                      .arg(fileName)
                                      .arg(badRecords - RecordsNamed));
    sink.Entries.clear();
    if (report.Format.isEmpty())
        report.Format = Ifc::Text(ifcModel->getIfcSchemaVersion().m_IFC_FILE_SCHEMA).toUpper();
    // Cancelling is looked at here and before each product; a parse or a conversion under way runs
    // to its end.
    if (cancelled()) {
        result.Cancelled = true;
        return result;
    }
    progress(0.15);

    std::vector<shared_ptr<IfcProduct>> products;
    std::vector<shared_ptr<IfcBuildingStorey>> storeys;
    for (const auto& [id, object] : ifcModel->getMapIfcEntities()) {
        if (auto storey = dynamic_pointer_cast<IfcBuildingStorey>(object))
            storeys.push_back(storey);
        auto product = dynamic_pointer_cast<IfcProduct>(object);
        // A storey that has a representation lands in both lists. Openings are left out because
        // they are cut from other elements and not shown themselves. Products without a
        // representation do not enter the report's counts.
        if (product && product->m_Representation
            && !dynamic_pointer_cast<IfcFeatureElementSubtraction>(product))
            products.push_back(product);
    }
    // Only a model with no entities at all ends here. One with entities but nothing to show goes
    // on and fails at the end, where the reason can be given more exactly.
    if (products.empty() && ifcModel->getMapIfcEntities().empty())
        return fail(truncated ? tr("the file is cut short (damaged or incompletely copied) and holds no IFC "
                                   "entities up to where it ends.")
                              : tr("the file holds no IFC entities."));

    // File units times this factor are metres; without a unit converter the file is taken to be in
    // metres.
    const double metres
        = ifcModel->getUnitConverter() ? ifcModel->getUnitConverter()->getLengthInMeterFactor() : 1.0;
    DrawingModel model;
    Floors floors;
    std::map<QString, double> floorLevels;
    for (const auto& storey : storeys) {
        const QString name = floors.NameOf(storey);
        double level = 0;
        if (storey->m_Elevation)
            level = storey->m_Elevation->m_value * metres * 1000.0;
        // Rounds to a thousandth of a millimetre, which removes noise from the unit factor:
        // 2999.9999996 becomes 3000. A storey without an elevation stands at 0.
        floorLevels[name] = std::round(level * 1000.0) / 1000.0;
    }
    for (const auto& [name, level] : floorLevels)
        model.Floors.push_back({name, level});
    // The map delivered the floors by name; the stable sort keeps that order among floors of equal
    // height.
    std::stable_sort(model.Floors.begin(), model.Floors.end(),
        [](const Floor& a, const Floor& b) { return a.BaseHeight < b.BaseHeight; });

    GeometryConverter converter(ifcModel);
    converter.setMessageCallBack(&sink, &MessageSink::Receive);
    converter.getGeomSettings()->setNumVerticesPerCircle(CircleVertices);
    // Ignores the radius, so large and small circles get the same number of segments.
    converter.getGeomSettings()->setNumVerticesPerCircleGivenRadius([](double) { return CircleVertices; });
    // The tolerance follows the file's unit: 1.5e-05 for metres, 1.5e-08 for millimetres. This is
    // the global that the lock above protects.
    carve::setEpsilon(1.5e-05 * metres);
    converter.getRepresentationConverter()->clearCache();

    // Each product's shape (its openings cut) becomes an entity as soon as it is made, so only one
    // product's solids are held at a time. Parts of an element with openings wait until all shapes
    // are made: the element's openings are cut into them afterwards.
    report.Products = int(products.size());
    // The converter's own map, by reference. The product loop puts a shape in, and finish takes it
    // out once its meshes are copied, so a waiting part's shape stays in it while the openings are
    // cut.
    auto& shapes = converter.getShapeInputData();
    // Counted up only for entities that have parts, so the IDs run from 1 without gaps.
    uint32_t nextID = 1;
    std::set<uint32_t> hiddenLayers;
    // Turns the converted shape of product i into an entity and records the outcome. failure0 is
    // empty, an error text, or a warning marked by a leading "~". It must run after the shape is
    // final, since it copies the meshes and drops the shape.
    auto finish = [&](size_t i, const QString& failure0) {
        const shared_ptr<IfcProduct>& product = products[i];
        const QString globalId = Ifc::Text(product->m_GlobalId);
        const QString shownId
            = globalId.isEmpty() ? QStringLiteral("#%1").arg(product->m_entity_id) : globalId;
        auto entity = std::make_unique<DrawingEntity>();
        QString failure = failure0;
        bool boxed = false;
        try {
            auto found = shapes.find(product->m_entity_id);
            shared_ptr<ProductShapeData> shape = found != shapes.end() ? found->second : nullptr;
            if (shape) {
                const carve::math::Matrix place = shape->getTransform();
                const uint32_t productColor = surfaceColor(shape->getAppearances());
                Math::RangeF otherRange;
                for (const auto& representation : shape->m_vec_representations) {
                    if (!representation)
                        continue;
                    const bool body = isBody(*representation);
                    const uint32_t representationColor
                        = surfaceColor(representation->m_vec_representation_appearances);
                    for (const auto& item : representation->m_vec_item_data) {
                        if (!item)
                            continue;
                        // Axes, footprints and the like are never drawn; they only widen the range
                        // a substitute box may be made from.
                        if (!body) {
                            extendRange(*item, place, 1000.0, otherRange);
                            continue;
                        }
                        MeshPart part;
                        // The narrowest colour wins: the item's, then the representation's, then
                        // the product's. If none is set the part keeps 0.
                        part.Color = surfaceColor(item->m_vec_item_appearances);
                        if (!part.Color)
                            part.Color = representationColor ? representationColor : productColor;
                        // Closed and open mesh sets of an item go into the same part, so an item
                        // gives one part at most before splitting.
                        for (const auto& m : item->m_meshsets)
                            appendMeshSet(m, place, 1000.0, part);
                        for (const auto& m : item->m_meshsets_open)
                            appendMeshSet(m, place, 1000.0, part);
                        if (!part.Triangles.empty())
                            entity->Parts.push_back(std::move(part));
                    }
                }
                // Only when no triangles came out; the file's own bounding boxes then add to what
                // the other representations gave.
                if (entity->Parts.empty())
                    addBoundingBoxes(*product, place, metres, otherRange);
                const Math::PointF size = otherRange.Size();
                // A box needs extent in all three directions. A footprint of 5000 by 3000 by 0 on
                // its own gives none, and the product counts as having no geometry.
                if (entity->Parts.empty() && otherRange.Enabled() && size.X > 0 && size.Y > 0 && size.Z > 0) {
                    entity->Parts.push_back(boxPart(otherRange));
                    boxed = true;
                }
                // Here shape is not null, so found is a real entry; erasing the end iterator would
                // be undefined.
                shapes.erase(found); // its meshes are copied: keep the peak low
            }
        } catch (const carve::exception& e) {
            failure = QString::fromStdString(e.str());
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        } catch (...) {
            failure = tr("unknown error");
        }
        // A product shown as a box is not counted as having geometry, though it still becomes an
        // entity.
        const bool meshed = !entity->Parts.empty() && !boxed;
        const bool warningOnly = failure.startsWith(QLatin1Char('~'));
        if (warningOnly)
            failure = failure.mid(1);
        if (meshed)
            ++report.WithGeometry;
        else
            report.WithoutGeometry.push_back(shownId);
        if (boxed)
            report.BoxFallbacks.push_back(shownId);
        // A meshed product is mentioned only for an error; a mere warning stays silent. One that
        // is boxed or empty is reported in either case, with the warning as its reason if there
        // was one.
        if (!meshed || (!failure.isEmpty() && !warningOnly)) {
            if (failure.isEmpty())
                failure = tr("its representation gives no faces");
            const QString what = meshed ? tr("was meshed with errors")
                : boxed                 ? tr("has no geometry of its own and is shown as its bounding box")
                                        : tr("has no geometry");
            report.Messages.push_back(
                tr("The model \"%1\": product %2 (%3) %4: %5")
                    .arg(fileName, shownId, QString::fromLatin1(product->className()), what, failure));
        }
        const QString ifcClass = QString::fromLatin1(product->className());
        // Counted before the return below, so the class and storey figures include products that
        // have nothing to show.
        ++report.Classes[ifcClass];
        const shared_ptr<IfcBuildingStorey> storey = Ifc::StoreyOf(product);
        if (storey)
            ++report.StoreyProducts[floors.NameOf(storey)];
        if (entity->Parts.empty())
            return;
        entity->ID = nextID++;
        entity->IfcGuid = globalId;
        entity->Guid = IfcGuidToGuid(globalId);
        // A product with a malformed GlobalId gets a random GUID. It differs from one import to
        // the next, so nothing stored by GUID carries over for it.
        if (entity->Guid.isEmpty())
            entity->Guid = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
        if (storey)
            entity->FloorName = floors.NameOf(storey);
        Ifc::Describe(product, *entity);
        // The first part speaks for the entity. If it has no colour, the layer is given an opaque
        // light grey instead, while the entity keeps 0.
        entity->Color = entity->Parts.front().Color;
        Layer& layer = model.GetOrAddLayer(ifcClass, entity->Color ? entity->Color : 0xFFC8C8C8);
        // The insert succeeds once per layer, so the opacity is set only at the first space found
        // on it.
        if (dynamic_pointer_cast<IfcSpace>(product) && hiddenLayers.insert(layer.ID).second)
            layer.Opacity = 0; // spaces are volumes of air: there to pick and list, not to see
        entity->LayerID = layer.ID;
        SplitLargeParts(*entity, size_t(Shading::MaxVertexCount));
        model.Entities.push_back(std::move(entity));
    };
    // True for a part of an element that has openings, such as a layer of a wall with a window.
    // Those openings belong to the wall, so the part's mesh is not final until they are cut into
    // it.
    auto waitsForItsAggregate = [](const shared_ptr<IfcProduct>& product) {
        for (const auto& weak : product->m_Decomposes_inverse)
            if (auto rel = weak.lock())
                if (auto whole = dynamic_pointer_cast<IfcElement>(rel->m_RelatingObject);
                    whole && !whole->m_HasOpenings_inverse.empty())
                    return true;
        return false;
    };
    // The failure text is kept with the index because the sink is emptied for the next product.
    std::vector<std::pair<size_t, QString>> waiting;
    std::vector<shared_ptr<IfcElement>> wholes;
    for (size_t i = 0; i < products.size(); ++i) {
        if (cancelled()) {
            result.Cancelled = true;
            return result;
        }
        // Conversion takes the span from 0.15 to 0.95: product 50 of 200 reports 0.15 + 0.8 * 0.25
        // = 0.35.
        progress(0.15 + 0.8 * double(i) / double(products.size()));
        const shared_ptr<IfcProduct>& product = products[i];
        // Leaves only this product's messages for the checks after the conversion.
        sink.Entries.clear();
        QString failure;
        try {
            shared_ptr<ProductShapeData> shape(new ProductShapeData(product->m_entity_id));
            shape->m_ifc_object_definition = product;
            // Entered before the conversion, because finish looks the shape up by entity ID. If
            // the conversion throws, whatever it had made by then can still be shown.
            shapes[product->m_entity_id] = shape;
            converter.convertIfcProductShape(shape);
        } catch (const carve::exception& e) {
            failure = QString::fromStdString(e.str());
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        } catch (...) {
            failure = tr("unknown error");
        }
        // An exception's text has precedence, then the first error reported, and only then a
        // warning.
        for (const auto& entry : sink.Entries)
            if (failure.isEmpty() && entry.Error)
                failure = entry.Text;
        if (failure.isEmpty() && !sink.Entries.empty())
            failure
                = QStringLiteral("~") + sink.Entries.front().Text; // a warning: the reason if nothing shows
        // Remembers elements that have both openings and parts, for the cutting after this loop.
        // The element itself is still finished in the ordinary way below.
        if (auto element = dynamic_pointer_cast<IfcElement>(product);
            element && !element->m_HasOpenings_inverse.empty() && !element->m_IsDecomposedBy_inverse.empty())
            wholes.push_back(element);
        if (waitsForItsAggregate(product))
            waiting.emplace_back(i, failure);
        else
            finish(i, failure);
    }
    // Runs after the loop, since the parts must have been converted before anything can be cut
    // from them. finish may already have removed the whole's own shape from the map, so a fresh
    // one carries the definition.
    for (const auto& whole : wholes)
        try {
            shared_ptr<ProductShapeData> shape(new ProductShapeData(whole->m_entity_id));
            shape->m_ifc_object_definition = whole;
            converter.subtractOpeningsInRelatedObjects(shape);
        } catch (...) {
            // Not fatal: the parts are still finished below.
            report.Messages.push_back(
                tr("The model \"%1\": the openings of %2 could not be cut into its parts.")
                    .arg(fileName, Ifc::Text(whole->m_GlobalId)));
        }
    // Only now are the meshes of these parts copied; doing it sooner would show them without their
    // openings.
    for (const auto& [i, failure] : waiting)
        finish(i, failure);
    converter.getRepresentationConverter()->clearCache();
    progress(1.0);
    // Measured from the start of the function, so it includes reading the file and any wait for
    // another import.
    report.Seconds = double(timer.nsecsElapsed()) / 1e9;
    if (model.Entities.empty()) {
        // A cut file is named as the cause ahead of bad records, since the cut may be the reason
        // for what is lacking.
        if (truncated)
            return fail(tr("the file is cut short (damaged or incompletely copied) and holds no product with "
                           "geometry up to where it ends."));
        if (badRecords > 0)
            return fail(
                tr("it has no products with geometry to show; %1 records could not be read, the first: %2")
                    .arg(badRecords)
                    .arg(firstBadRecord));
        return fail(tr("it has no products with geometry to show."));
    }
    // The model is handed over only here, so the earlier returns leave none in the result.
    result.Model = std::move(model);
    return result;
}

} // namespace Tarnic::Drawing
