/*
 * Writes a synthetic building as IFC text, line by line as it is computed. A fixed block supplies
 * the project, units, axes, site and building under hand-given numbers up to #36; a Writer then
 * appends the rest from #100. Its methods write the lines an entity refers to before the entity
 * itself and return the last number, so calls nest from profile to solid, shape and product. The
 * code names fixed lines such as #5, #23 and #34 directly, so both parts must change together.
 * Product numbers are collected per storey, and storey numbers for the building, for the relations
 * that close each level.
 */
#include "GeneratedBuilding.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Slab, two walls, column and four pipes. The door opening is not counted, so this must follow any
// change to the bay loop.
constexpr int ProductsPerBay = 8;
// In millimetres, the length unit that line #10 declares.
constexpr double Bay = 6000, StoreyHeight = 3000;

// 22 characters of the IFC GUID alphabet, unique per number.
std::string guid(long n)
{
    static const char* digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";
    std::string s(22, '0');
    // Base 64 from the right: 65 puts a 1 in each of the last two places. Position 0 is left out
    // for the fixed digit below.
    for (int i = 21; i > 0 && n > 0; --i, n /= 64)
        s[size_t(i)] = digits[n % 64];
    // The GUIDs in the fixed block start with 0, so a leading 1 keeps the generated ones apart
    // from them.
    s[0] = '1';
    return s;
}

// Holds the stream by reference, so the stream must outlive it. All numbered lines after the fixed
// block have to go through one Writer, or numbers and GUIDs would repeat.
class Writer
{
public:
    explicit Writer(QTextStream& out)
        : out(out)
    { }
    int Line(const std::string& text)
    {
        out << '#' << next << '=' << text.c_str() << ";\n";
        return next++;
    }
    std::string Ref(int id) const { return "#" + std::to_string(id); }
    std::string Guid() { return "'" + guid(++guids) + "'"; }

    // A parent of 0 writes "$", a placement without a parent. With alongX the local z axis is #22,
    // the X direction, and local x points up, so a solid extruded along z lies flat.
    int Placement(int parent, double x, double y, double z, bool alongX = false)
    {
        char p[128];
        std::snprintf(p, sizeof p, "IFCCARTESIANPOINT((%.1f,%.1f,%.1f))", x, y, z);
        const int point = Line(p);
        const int axis = Line("IFCAXIS2PLACEMENT3D(" + Ref(point) + (alongX ? ",#22,#21)" : ",$,$)"));
        return Line("IFCLOCALPLACEMENT(" + (parent ? Ref(parent) : std::string("$")) + "," + Ref(axis) + ")");
    }
    // A rectangle profile is centred on its position, so moving it by half its size puts the box's
    // corner at the placement: 6000 by 200 gets the centre (3000, 100).
    int Box(double dx, double dy, double dz)
    {
        char p[160];
        std::snprintf(p, sizeof p, "IFCCARTESIANPOINT((%.1f,%.1f))", dx / 2, dy / 2);
        const int centre = Line(p);
        const int position = Line("IFCAXIS2PLACEMENT2D(" + Ref(centre) + ",$)");
        std::snprintf(
            p, sizeof p, "IFCRECTANGLEPROFILEDEF(.AREA.,$,%s,%.1f,%.1f)", Ref(position).c_str(), dx, dy);
        const int profile = Line(p);
        std::snprintf(p, sizeof p, "IFCEXTRUDEDAREASOLID(%s,#23,#21,%.1f)", Ref(profile).c_str(), dz);
        return Shape(Line(p));
    }
    // Centred on the origin, so the placement gives the pipe's axis. The wall lies inside the
    // radius: 40 with a wall of 4 leaves an inner radius of 36.
    int Pipe(double radius, double wall, double length)
    {
        char p[160];
        std::snprintf(p, sizeof p, "IFCCIRCLEHOLLOWPROFILEDEF(.AREA.,$,#27,%.1f,%.1f)", radius, wall);
        const int profile = Line(p);
        std::snprintf(p, sizeof p, "IFCEXTRUDEDAREASOLID(%s,#23,#21,%.1f)", Ref(profile).c_str(), length);
        return Shape(Line(p));
    }
    int Shape(int solid)
    {
        const int representation
            = Line("IFCSHAPEREPRESENTATION(#25,'Body','SweptSolid',(" + Ref(solid) + "))");
        return Line("IFCPRODUCTDEFINITIONSHAPE($,$,(" + Ref(representation) + "))");
    }
    // The tail holds the attributes after the shape: by default just an empty tag, for slabs also
    // the slab type.
    int Product(const char* type, const char* name, int placement, int shape, const char* tail = "$")
    {
        return Line(std::string(type) + "(" + Guid() + ",#5,'" + name + "',$,$," + Ref(placement) + ","
            + Ref(shape) + "," + tail + ")");
    }

private:
    QTextStream& out;
    // Starts well clear of the fixed lines, which end at #36.
    int next = 100;
    long guids = 0;
};

} // namespace

bool WriteGeneratedBuilding(const QString& path, int products)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    out << "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('ViewDefinition [CoordinationView]'),'2;1');\n"
           "FILE_NAME('generated.ifc','2026-01-01T00:00:00',(''),(''),'','','');\n"
           "FILE_SCHEMA(('IFC2X3'));\nENDSEC;\nDATA;\n"
           "#1=IFCPERSON($,'Benchmark',$,$,$,$,$,$);\n#2=IFCORGANIZATION($,'Tarnic',$,$,$);\n"
           "#3=IFCPERSONANDORGANIZATION(#1,#2,$);\n#4=IFCAPPLICATION(#2,'1','Benchmark','Benchmark');\n"
           "#5=IFCOWNERHISTORY(#3,#4,$,.ADDED.,$,$,$,0);\n"
           "#10=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n#11=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n"
           "#14=IFCUNITASSIGNMENT((#10,#11));\n#20=IFCCARTESIANPOINT((0.,0.,0.));\n"
           "#21=IFCDIRECTION((0.,0.,1.));\n#22=IFCDIRECTION((1.,0.,0.));\n#23=IFCAXIS2PLACEMENT3D(#20,$,$);\n"
           "#24=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#23,$);\n"
           "#25=IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',*,*,*,*,#24,$,.MODEL_VIEW.,$);\n"
           "#26=IFCCARTESIANPOINT((0.,0.));\n#27=IFCAXIS2PLACEMENT2D(#26,$);\n"
           "#30=IFCPROJECT('0Project00000000000001',#5,'Generated building',$,$,$,$,(#24),#14);\n"
           "#31=IFCLOCALPLACEMENT($,#23);\n"
           "#32=IFCSITE('0Site00000000000000001',#5,'Site',$,$,#31,$,$,.ELEMENT.,$,$,$,$,$);\n"
           "#33=IFCLOCALPLACEMENT(#31,#23);\n"
           "#34=IFCBUILDING('0Building000000000001',#5,'Building',$,$,#33,$,$,.ELEMENT.,$,$,$);\n"
           "#35=IFCRELAGGREGATES('0Aggregate00000000001',#5,$,$,#30,(#32));\n"
           "#36=IFCRELAGGREGATES('0Aggregate00000000002',#5,$,$,#32,(#34));\n";
    Writer w(out);
    // Rounds down, but makes at least one bay, so even 0 products gives eight. 30000 products give
    // 3750 bays.
    const int bays = std::max(1, products / ProductsPerBay);
    // Keeps a storey to at most 400 bays: 3750 bays give 9 + 1 = 10 storeys of 375, on a grid 20
    // columns wide.
    const int storeys = std::max(1, bays / 400 + 1);
    const int baysPerStorey = (bays + storeys - 1) / storeys;
    const int columns = std::max(1, int(std::ceil(std::sqrt(double(baysPerStorey)))));
    std::vector<int> storeyIds;
    int made = 0;
    // The test on made keeps a storey from being started when no bays are left, as its relation
    // would then have an empty list.
    for (int s = 0; s < storeys && made < bays; ++s) {
        const int placement = w.Placement(33, 0, 0, s * StoreyHeight);
        char elevation[32];
        std::snprintf(elevation, sizeof elevation, "%.1f", s * StoreyHeight);
        const int storey = w.Line("IFCBUILDINGSTOREY(" + w.Guid() + ",#5,'Level " + std::to_string(s + 1)
            + "',$,$," + w.Ref(placement) + ",$,$,.ELEMENT.," + elevation + ")");
        storeyIds.push_back(storey);
        std::vector<int> contained;
        for (int b = 0; b < baysPerStorey && made < bays; ++b, ++made) {
            // Fills the grid row by row: with 20 columns, bay 45 is in column 5 of row 2, at x =
            // 30000 and y = 12000.
            const double x = (b % columns) * Bay, y = (b / columns) * Bay;
            // The slab's top is at the storey's level and its body 200 below, which is why walls
            // and columns stop at 2800. The order in which the two arguments are evaluated is
            // open, so line numbers may differ between compilers, but the references still fit.
            contained.push_back(w.Product(
                "IFCSLAB", "Slab", w.Placement(placement, x, y, -200), w.Box(Bay, Bay, 200), "$,.FLOOR."));
            contained.push_back(w.Product("IFCWALLSTANDARDCASE", "Wall", w.Placement(placement, x, y, 0),
                w.Box(Bay, 200, StoreyHeight - 200)));
            const int wallPlacement = w.Placement(placement, x, y, 0);
            const int wall = w.Product(
                "IFCWALLSTANDARDCASE", "Wall with door", wallPlacement, w.Box(200, Bay, StoreyHeight - 200));
            contained.push_back(wall);
            // Placed relative to the wall. It runs from -100 to 300 across a wall 200 thick, so it
            // passes beyond both faces instead of ending flush with them.
            const int opening = w.Product("IFCOPENINGELEMENT", "Door opening",
                w.Placement(wallPlacement, -100, 2000, 0), w.Box(400, 1000, 2100));
            // Ties the opening to its wall; it is deliberately absent from the storey's list.
            w.Line("IFCRELVOIDSELEMENT(" + w.Guid() + ",#5,$,$," + w.Ref(wall) + "," + w.Ref(opening) + ")");
            contained.push_back(
                w.Product("IFCCOLUMN", "Column", w.Placement(placement, x + Bay - 400, y + Bay - 400, 0),
                    w.Box(400, 400, StoreyHeight - 200)));
            // Radii 40, 45, 50 and 55, with axes 300 apart, so the pipes do not touch.
            for (int p = 0; p < 4; ++p)
                contained.push_back(w.Product("IFCFLOWSEGMENT", "Pipe",
                    w.Placement(placement, x + 500, y + 1000 + p * 300, 2500, true),
                    w.Pipe(40 + 5 * p, 4, Bay - 1000)));
        }
        std::string list;
        for (int id : contained)
            list += (list.empty() ? "" : ",") + w.Ref(id);
        w.Line("IFCRELCONTAINEDINSPATIALSTRUCTURE(" + w.Guid() + ",#5,$,$,(" + list + ")," + w.Ref(storey)
            + ")");
    }
    std::string list;
    for (int id : storeyIds)
        list += (list.empty() ? "" : ",") + w.Ref(id);
    w.Line("IFCRELAGGREGATES(" + w.Guid() + ",#5,$,$,#34,(" + list + "))");
    out << "ENDSEC;\nEND-ISO-10303-21;\n";
    // Pushes the buffered text out first, so a failed write shows in the error state tested next.
    out.flush();
    return file.error() == QFileDevice::NoError;
}
