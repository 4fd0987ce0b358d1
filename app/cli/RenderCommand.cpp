// Draws a model through the loaded renderer component, with no display needed, and saves the
// picture. Models are read as the viewer reads them, into the sample host's drawing.
#include "RenderCommand.h"

#include "app/drawing/DrawingBaseLines.h"
#include "app/drawing/DrawingCutPlanes.h"
#include "app/drawing/DrawingDocument.h"
#include "app/drawing/DrawingState.h"
#include "app/drawing/ModelImport.h"
#include "app/drawing/SampleDrawing.h"
#include "host/DirectX.h"
#include "host/IShadingPanel.h"
#include "host/ShadingEntity.h"
#include "host/ShadingEntityBuffer.h"
#include "view/ShadingDocument.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QRegularExpression>
#include <QTextStream>

#include <cmath>
#include <numbers>

namespace {

using namespace Tarnic;

// The defaults named here are written a second time, as the initial values in Options and the
// presets in parseView, so a change to one has to be made in the other as well.
const char* const Usage
    = "usage: tarnic-shading render [MODEL|sample] -o FILE [options]\n"
      "  MODEL                  glTF/GLB, OBJ, FBX, STL or IFC file (default: the generated sample)\n"
      "  -o, --output FILE      picture file (png, jpg, bmp, tiff), required\n"
      "  --drawing FILE         a saved drawing (.tsdrawing): its model, layers, moves, floor and\n"
      "                         camera (a --view given as well replaces the camera)\n"
      "  --size WxH             picture size in pixels (default 1920x1080)\n"
      "  --view NAME|E,D        iso (default), top, front, back, left, right, or elevation,direction\n"
      "                         in degrees; the eye is placed so that the whole model is seen\n"
      "  --entities N           entities of the sample model (default 3000)\n"
      "  --seed N               seed of the sample model (default 1)\n"
      "  --cut X,Y,Z,NX,NY,NZ   a section plane: point and normal (the normal side is cut away)\n"
      "  --no-antialiasing      draw without anti-aliasing\n";

// A view control without a window: the device draws for it off screen.
class OffscreenPanel final : public Shading::IShadingPanel
{
public:
    // Held by value, so the document lives as long as the panel; RenderCommand gives it a pointer
    // back to the panel.
    Shading::ShadingDocument document;
    QSize size;
    // Borrowed from RenderCommand, which owns the device. It stays null until the device has
    // passed its check, and until then both Create methods below return null.
    Shading::IDevice* device = nullptr;

    Shading::ShadingDocument* ShadingDocument() const override
    {
        // Inside a const method the member is const too, while the interface asks for a pointer
        // through which the document can be changed. The panel in RenderCommand is not a const
        // object, so writing through this pointer is allowed.
        return const_cast<Shading::ShadingDocument*>(&document);
    }
    QSize ClientSize() const override { return size; }
    QWidget* RenderWidget() const override { return nullptr; }
    std::unique_ptr<Shading::ShadingEntity> CreateShadingEntity() override
    {
        return device ? device->CreateShadingEntity() : nullptr;
    }
    std::unique_ptr<Shading::ShadingEntityBuffer> CreateShadingEntityBuffer() override
    {
        return device ? device->CreateShadingEntityBuffer() : nullptr;
    }
};

struct Options
{
    QString output;
    QSize size{1920, 1080};
    // Degrees, the same pair as the iso preset.
    float elevation = 60, direction = 45;
    int entities = 3000;
    uint32_t seed = 1;
    bool antiAliasing = true;
    // Once parse has succeeded this is either empty or holds six numbers: the point's X, Y, Z and
    // then the normal's.
    QList<float> cut;
    QString model; // empty: the sample
    QString drawing;
    // Kept apart from the angles, because the default angles cannot be told from a given "--view
    // iso". RenderCommand needs the difference to decide whether a drawing's saved camera is used.
    bool viewGiven = false;
};

// Tries the preset names first, ignoring case, then two numbers parted by a comma: "30,120" gives
// elevation 30 and direction 120. On false the options may already hold half-read angles, so the
// caller has to stop, as parse does.
bool parseView(const QString& text, Options& o)
{
    struct Preset
    {
        const char* name;
        float elevation, direction;
    };
    // Elevation 0 looks down, 90 level; direction 0 looks along +Y.
    static const Preset presets[] = {{"iso", 60, 45}, {"top", 0, 0}, {"front", 90, 0}, {"back", 90, 180},
        {"left", 90, 90}, {"right", 90, -90}};
    for (const Preset& p : presets)
        if (text.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0) {
            o.elevation = p.elevation;
            o.direction = p.direction;
            return true;
        }
    const QStringList parts = text.split(QLatin1Char(','));
    bool ok1 = false, ok2 = false;
    // With one part or three, both flags stay false and the text is refused.
    if (parts.size() == 2) {
        o.elevation = parts[0].toFloat(&ok1);
        o.direction = parts[1].toFloat(&ok2);
    }
    // The elevation runs from straight down at 0 through level at 90 to straight up at 180; the
    // direction is not limited.
    return ok1 && ok2 && o.elevation >= 0 && o.elevation <= 180;
}

// Empty when the arguments are fine; else what is wrong.
QString parse(const QStringList& args, Options& o)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Moves the loop's own index onto the value, so the next round starts after it. The value
        // is taken whatever it begins with, which lets "--cut -5,0,0,1,0,0" through although it
        // starts with a dash.
        auto value = [&](QString& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        QString v;
        if (a == QLatin1String("-o") || a == QLatin1String("--output")) {
            if (!value(o.output))
                return QStringLiteral("%1 needs a file name").arg(a);
        } else if (a == QLatin1String("--size")) {
            // At most five digits a side, so toInt cannot overflow. A missing value is matched as
            // an empty string and fails like a malformed one.
            const auto m = QRegularExpression(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"))
                               .match(value(v) ? v : QString());
            if (!m.hasMatch() || m.captured(1).toInt() < 1 || m.captured(2).toInt() < 1)
                return QStringLiteral("--size wants WIDTHxHEIGHT, for example 1920x1080");
            o.size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
        } else if (a == QLatin1String("--view")) {
            if (!value(v) || !parseView(v, o))
                return QStringLiteral(
                    "--view wants iso, top, front, back, left, right or elevation,direction");
            o.viewGiven = true;
        } else if (a == QLatin1String("--drawing")) {
            if (!value(o.drawing) || o.drawing.isEmpty())
                return QStringLiteral("--drawing needs a file name");
        } else if (a == QLatin1String("--entities")) {
            bool ok = false;
            // A missing value leaves ok false, just as text that is no number or is too large for
            // an int does, so the one test below covers them all.
            o.entities = value(v) ? v.toInt(&ok) : 0;
            if (!ok || o.entities < 1 || o.entities > 2000000)
                return QStringLiteral("--entities wants a count from 1 to 2000000");
        } else if (a == QLatin1String("--seed")) {
            bool ok = false;
            // Negative numbers and those above 4294967295 do not convert and are refused.
            o.seed = value(v) ? v.toUInt(&ok) : 0;
            if (!ok)
                return QStringLiteral("--seed wants a whole number");
        } else if (a == QLatin1String("--cut")) {
            // A repeated --cut replaces the earlier plane instead of adding to its numbers.
            o.cut.clear();
            if (value(v))
                for (const QString& part : v.split(QLatin1Char(','))) {
                    bool ok = false;
                    o.cut.push_back(part.toFloat(&ok));
                    if (!ok)
                        o.cut.clear();
                }
            // A zero normal has to be refused here, because RenderCommand divides the normal by
            // its length.
            if (o.cut.size() != 6 || (o.cut[3] == 0 && o.cut[4] == 0 && o.cut[5] == 0))
                return QStringLiteral(
                    "--cut wants six numbers: X,Y,Z,NX,NY,NZ with a normal that is not zero");
        } else if (a == QLatin1String("--no-antialiasing")) {
            o.antiAliasing = false;
        } else if (a == QLatin1String("sample")) {
            // the default model
        } else if (a.startsWith(QLatin1Char('-'))) {
            // Comes after the known options, so a leading dash here means an unknown one. A model
            // file whose name starts with a dash can still be given as ./-name.
            return QStringLiteral("unknown option %1").arg(a);
        } else if (o.model.isEmpty()) {
            o.model = a;
        } else {
            return QStringLiteral("only one model can be drawn");
        }
    }
    if (!o.model.isEmpty() && !o.drawing.isEmpty())
        return QStringLiteral("give either MODEL or --drawing, which names its model");
    if (o.output.isEmpty())
        return QStringLiteral("an output file is required (-o FILE)");
    // Checked before a model is loaded, so a wrong ending fails at once and not after a long
    // import. "plan.PNG" gives png; a name without an ending gives an empty format, which is
    // refused too.
    const QByteArray format = QFileInfo(o.output).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format))
        return QStringLiteral("cannot write pictures of the kind \"%1\"").arg(QString::fromLatin1(format));
    return {};
}

// Puts the eye where the whole range fits the picture at the view's angles.
void fitView(Shading::ShadingDocument& document, const Options& o)
{
    Shading::ShadingView& view = document.View();
    // The angles are set before the direction vectors are read below, and they are kept even when
    // there is no range to fit.
    view.Elevation = o.elevation;
    view.Direction = o.direction;
    const Math::RangeF& range = document.Range();
    if (!range.Enabled())
        return;
    // Far enough back that every corner of the range lies inside the picture, with a margin.
    const float halfFov = document.Settings().FieldOfViewY() * 0.5F * std::numbers::pi_v<float> / 180.0F;
    // Half the picture's height as seen at distance 1; the width follows from the aspect ratio, so
    // 1920x1080 makes tanX about 1.78 times tanY.
    const float tanY = std::tan(halfFov);
    const float tanX = tanY * float(o.size.width()) / float(o.size.height());
    const Math::PointF forward = view.ViewVector(), up = view.ViewZVector(), right = forward.Cross(up);
    const Math::PointF centre = range.Center();
    // A lower bound, so that a range without any size still leaves the eye in front of it.
    float distance = 1.0F;
    for (const Math::PointF& corner : range.Corners()) {
        const Math::PointF q = corner - centre;
        const float z = q.Dot(forward);
        // A corner at depth z beyond the centre and x to the side fits when distance + z is at
        // least x / tanX. The code adds z where this would subtract it, which gives the same
        // maximum, because each corner of a box has an opposite one with the same x and the
        // reverse z. With z = 2, x = 10 and tanX = 0.5 the eye must stand 22 back.
        distance = std::max({distance, z + std::abs(q.Dot(right)) / tanX, z + std::abs(q.Dot(up)) / tanY});
    }
    distance *= 1.05F;
    view.Distance = distance;
    // Stepping back from the centre against the viewing direction keeps the centre in the middle
    // of the picture.
    view.Position = centre - forward * distance;
}

} // namespace

// Runs in fixed stages: arguments, renderer, model, shading entities, camera, picture, file.
// Returns 0 on success, 2 for wrong arguments together with the usage text, and 1 when a later
// stage fails.
int RenderCommand(int argc, char** argv)
{
    // Qt picks its platform plugin while QGuiApplication is constructed, so this has to come
    // first. A value set by the caller is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    Options options;
    // Skips the program name and the word "render".
    const QString problem = parse(QCoreApplication::arguments().mid(2), options);
    if (!problem.isEmpty()) {
        err << "tarnic-shading render: " << problem << "\n" << Usage;
        return 2;
    }
    if (!Shading::DirectX::Initialize(Shading::DirectX::Version::DirectX12)) {
        err << "tarnic-shading render: no renderer: " << Shading::DirectX::LastError() << "\n";
        return 1;
    }
    // Declared ahead of the device, which is created with a pointer to the panel, so the device is
    // destroyed first.
    OffscreenPanel panel;
    panel.size = options.size;
    panel.document.SetShadingPanel(&panel);
    std::unique_ptr<Shading::IDevice> device = Shading::DirectX::CreateDevise(&panel);
    if (!device || !device->Check()) {
        err << "tarnic-shading render: the renderer has no device here\n";
        return 1;
    }
    // From here on the panel can create entities and buffers, which BuildShadingEntities may ask
    // it for.
    panel.device = device.get();
    device->SetWindowSize(options.size.width(), options.size.height());

    QElapsedTimer timer;
    timer.start();
    std::optional<Drawing::DrawingState> state;
    if (!options.drawing.isEmpty()) {
        QString error;
        state = Drawing::DrawingState::Open(options.drawing, error);
        if (!state) {
            err << "tarnic-shading render: " << error << "\n";
            return 1;
        }
        // parse has refused a MODEL next to --drawing, so no given model is lost here. An empty
        // ModelPath leads to the sample below, built from --entities and --seed.
        options.model = state->ModelPath;
    }
    Drawing::DrawingModel content;
    if (options.model.isEmpty()) {
        content = Drawing::BuildSampleDrawing(options.entities, options.seed);
    } else {
        Drawing::ImportResult imported = Drawing::ImportModel(options.model);
        if (!imported.Model) {
            err << "tarnic-shading render: " << imported.Error << "\n";
            return 1;
        }
        content = std::move(*imported.Model);
    }
    // Has to run before the content is moved into the document on the next lines. A model that
    // brings its own groups keeps them.
    Drawing::DrawingCutPlanes::AddDefaultLayerGroups(content);
    Drawing::Document drawing;
    drawing.SetContent(std::move(content), options.model);
    // The saved state is laid over the content, so it follows SetContent, and it precedes
    // BuildShadingEntities so that the entities are built from the changed drawing.
    if (state)
        state->ApplyTo(drawing);
    drawing.SetShadingDocument(&panel.document);
    drawing.BuildShadingEntities();
    Drawing::DrawingBaseLines::Supply(drawing, panel.document);
    // The saved floor wins, then the model's first floor; a model without floors leaves the name
    // unset.
    if (state && !state->FloorName.isEmpty())
        panel.document.SetFloorName(state->FloorName);
    else if (!drawing.Content().Floors.empty())
        panel.document.SetFloorName(drawing.Content().Floors.front().Name);
    if (options.cut.size() == 6) {
        // The normal may be given at any length: 0,0,2 becomes 0,0,1.
        const Math::PointF normal{options.cut[3], options.cut[4], options.cut[5]};
        panel.document.CutPlanes().Add(
            {options.cut[0], options.cut[1], options.cut[2]}, normal / normal.Length());
        panel.document.UpdateCutPlaneFlag();
    }
    // A saved camera is used as it stands. In the other cases the eye is fitted to the range,
    // which needs the entities built above.
    if (state && state->Camera && !options.viewGiven) {
        const std::array<float, 6>& c = *state->Camera;
        Shading::ShadingView& view = panel.document.View();
        view.Elevation = c[0];
        view.Direction = c[1];
        view.Distance = c[2];
        view.Position = Math::PointF(c[3], c[4], c[5]);
    } else {
        fitView(panel.document, options);
    }
    // restart returns the time so far and begins again at zero, so loading and building are
    // reported apart from drawing.
    const qint64 built = timer.restart();

    const QImage picture = device->CreateEntitiesImage(options.size, 0, options.antiAliasing);
    const qint64 drawn = timer.elapsed();
    if (picture.isNull()) {
        err << "tarnic-shading render: the picture could not be drawn at " << options.size.width() << "x"
            << options.size.height() << "\n";
        return 1;
    }
    // Written beside the target first, so a failed write keeps an older picture intact.
    const QString temporary = options.output + QStringLiteral(".part");
    // The format is named outright, because the temporary name ends in ".part", from which no
    // picture format could be told.
    QImageWriter writer(temporary, QFileInfo(options.output).suffix().toLower().toLatin1());
    if (!writer.write(picture)) {
        QFile::remove(temporary);
        err << "tarnic-shading render: cannot write " << options.output << ": " << writer.errorString()
            << "\n";
        return 1;
    }
    // QFile::rename does not replace an existing file, so the old picture has to go first.
    QFile::remove(options.output);
    if (!QFile::rename(temporary, options.output)) {
        QFile::remove(temporary);
        err << "tarnic-shading render: cannot write " << options.output << "\n";
        return 1;
    }
    out << options.output << ": " << options.size.width() << "x" << options.size.height() << ", "
        << panel.document.Entities().Count() << " entities, " << drawing.Content().TriangleCount()
        << " triangles; model " << built << " ms, picture " << drawn << " ms\n";
    const Math::RangeF& range = panel.document.Range();
    if (range.Enabled())
        out << "model extent " << range.Min().X << "," << range.Min().Y << "," << range.Min().Z << " .. "
            << range.Max().X << "," << range.Max().Y << "," << range.Max().Z << "\n";
    // Taken down in reverse: the drawing lets go of the view, the entities go while the device
    // that made them still exists, and the device goes last.
    drawing.SetShadingDocument(nullptr);
    panel.document.ClearShadingEntities();
    device->Release();
    device.reset();
    return 0;
}
