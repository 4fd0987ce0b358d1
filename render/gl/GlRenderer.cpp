/*
 * Draws a frame of the model into an image, tile by tile, with OpenGL. RenderImage fixes one near
 * plane, sends the entity states to the models and calls RenderTile for each tile, then reads the
 * framebuffer back into the whole picture. RenderTile clears, draws the main model, the extra
 * models and the overlay. Within DrawModel the order matters: opaque triangles lay down the depth
 * that cut faces, outlines, edges and background test against, and blended parts come last. The
 * methods hand GL state to one another (program in use, active texture unit, depth mask,
 * blending), so each one puts back what the next relies on. Initialize has to succeed first, and
 * the context has to be current throughout.
 */
#include "render/gl/GlRenderer.h"

#include "host/TextDrawingData.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace Tarnic::Shading::Render {
namespace {

// Factor from degrees to radians: 90 * degrees is about 1.5708.
constexpr float degrees = std::numbers::pi_v<float> / 180.0F;

// The uniform overloads write to the program in use, while p only supplies the location, so
// p.Use() has to come first. The matrix goes up untransposed, which means M is read column by
// column.
void uniform(const GlProgram& p, const char* name, const Mat4& m)
{
    glUniformMatrix4fv(p.Location(name), 1, GL_FALSE, m.M.data());
}

// Only the three colour channels are sent; alpha travels in uniforms of its own.
void uniform(const GlProgram& p, const char* name, const ColorF& c)
{
    glUniform3f(p.Location(name), c.R, c.G, c.B);
}

void uniform(const GlProgram& p, const char* name, const Math::PointF& v)
{
    glUniform3f(p.Location(name), v.X, v.Y, v.Z);
}

// The inverse of a view-projection matrix by cofactors (only used for background rays).
Mat4 inverse(const Mat4& a)
{
    const auto& m = a.M;
    // inv collects the cofactors already transposed, so that dividing by the determinant is all
    // that remains. The inverse of a transpose is the transpose of the inverse, so the formulas
    // hold for row and column storage alike.
    std::array<float, 16> inv{};
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14]
        + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14]
        - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13]
        + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13]
        - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14]
        - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14]
        + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13]
        - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13]
        + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14]
        + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14]
        - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13]
        + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13]
        - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10]
        - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10]
        + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9]
        - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9]
        + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Expands the determinant along the first four elements and reuses their cofactors. For a
    // matrix with 2 on the diagonal, inv[0] is 8 and det is 2 * 8 = 16, which gives r.M[0] = 0.5.
    const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    Mat4 r;
    // A singular matrix gives all zeros instead of infinities or NaN.
    for (int i = 0; i < 16; ++i)
        r.M[static_cast<size_t>(i)] = det != 0 ? inv[static_cast<size_t>(i)] / det : 0;
    return r;
}

// Moves each channel by a share of its remaining distance to 1: 0.4 with amount 0.5 becomes 0.4 +
// 0.6 * 0.5 = 0.7. A negative amount scales by what is left, so -0.25 passes 0.75 to Scaled.
ColorF lighter(const ColorF& c, float amount)
{
    // amount > 0 towards white, < 0 towards black.
    if (amount >= 0)
        return {c.R + (1 - c.R) * amount, c.G + (1 - c.G) * amount, c.B + (1 - c.B) * amount, 1};
    return c.Scaled(1 + amount);
}

// The section planes as the shaders take them (normal, normal . point); returns the mask of the
// planes that exist.
int packCutPlanes(const FrameInput& input, float (&planes)[24])
{
    int mask = 0;
    // Slots without a plane stay zero, since the callers upload all six vectors whatever the
    // count.
    std::fill(std::begin(planes), std::end(planes), 0.0F);
    // Planes past the sixth are ignored: the array has room for six, and RenderTile enables six
    // clip distances.
    for (size_t i = 0; i < std::min<size_t>(6, input.CutPlanes.size()); ++i) {
        const RenderCutPlane& c = input.CutPlanes[i];
        planes[i * 4 + 0] = c.Normal.X;
        planes[i * 4 + 1] = c.Normal.Y;
        planes[i * 4 + 2] = c.Normal.Z;
        // A point q lies on the plane when Normal.Dot(q) equals this value. Normal (0, 0, 1)
        // through (5, 5, 3) gives 3.
        planes[i * 4 + 3] = c.Normal.Dot(c.Point);
        // Bit i stands for plane i, so three planes give mask 7. Callers AND it with an entity's
        // CutPlaneFlag, which drops flags for planes that are not there.
        mask |= 1 << i;
    }
    return mask;
}

// Returns a vector of length one pointing from the model to the light. Heading turns from +Y
// towards +X: heading 0 at elevation 0 gives (0, 1, 0), heading 90 gives (1, 0, 0), and elevation
// 90 points straight up.
Math::PointF towardLight(const FrameInput& input)
{
    const RenderSettings& s = input.Settings;
    // A relative light sits behind the viewer, turned by the light's direction.
    const float heading
        = (s.AbsoluteLight ? s.LightDirection : input.Camera.Direction + 180.0F + s.LightDirection) * degrees;
    const float elevation = s.LightElevation * degrees;
    return {std::sin(heading) * std::cos(elevation), std::cos(heading) * std::cos(elevation),
        std::sin(elevation)};
}

} // namespace

// Collects index ranges of entities that share a page, so that one glMultiDrawElements call draws
// them all. Offsets and Counts run in parallel: entry k of both describes the same range.
struct GlRenderer::DrawList
{
    // Per page: first indices (bytes) and counts for one multi-draw.
    struct Run
    {
        // Byte offsets into the bound index buffer, typed as pointers because the GL call takes
        // them that way.
        std::vector<const void*> Offsets;
        std::vector<GLsizei> Counts;
    };
    static void Add(Run& run, const GlModel::Range& r)
    {
        // An entity without this kind of geometry adds nothing, so a run may end up empty and the
        // caller has to check for that.
        if (r.Count == 0)
            return;
        // Indices are 32 bits wide, hence 4 bytes each: First = 300 starts at byte 1200. Widening
        // before the multiplication keeps a large First from overflowing 32 bits.
        run.Offsets.push_back(reinterpret_cast<const void*>(static_cast<uintptr_t>(r.First) * 4));
        run.Counts.push_back(static_cast<GLsizei>(r.Count));
    }
};

// Frees the GL objects, which needs the context to be current. Names that are zero are ignored by
// the glDelete calls, so pictures that were not set need no test.
GlRenderer::~GlRenderer()
{
    for (const auto& t : textTextures)
        glDeleteTextures(1, &t.Name);
    for (GLuint t : markerTextures)
        glDeleteTextures(1, &t);
    const GLuint textures[] = {backgroundTexture, panoramaTexture};
    glDeleteTextures(2, textures);
    const GLuint arrays[] = {emptyArray, overlayArray, quadArray};
    glDeleteVertexArrays(3, arrays);
    const GLuint buffers[] = {overlayBuffer, quadBuffer};
    glDeleteBuffers(2, buffers);
}

// Builds the programs one after another and stops at the first that fails, then sets up the vertex
// arrays that later draws only have to bind.
bool GlRenderer::Initialize(QString& error)
{
    if (!meshProgram.Build(Shaders::MeshVertex, Shaders::MeshFragment, error)
        || !textureProgram.Build(Shaders::TextureVertex, Shaders::TextureFragment, error)
        || !backgroundProgram.Build(Shaders::BackgroundVertex, Shaders::BackgroundFragment, error)
        || !overlayProgram.Build(Shaders::OverlayVertex, Shaders::OverlayFragment, error))
        return false;
    // Stays without attributes. Core profiles refuse to draw with no vertex array bound, so the
    // background uses this one.
    glGenVertexArrays(1, &emptyArray);
    glGenVertexArrays(1, &overlayArray);
    glGenBuffers(1, &overlayBuffer);
    glBindVertexArray(overlayArray);
    // glVertexAttribPointer records the buffer bound at that moment, so each buffer is bound
    // before its attributes are described.
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer);
    glEnableVertexAttribArray(0);
    // 16 bytes per vertex: three floats of position and four bytes of colour. It has to match
    // struct V in DrawOverlay.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 16, nullptr);
    glEnableVertexAttribArray(1);
    // GL_BGRA lets a 0xAARRGGBB integer be used as it lies in little-endian memory: 0xFF102030 is
    // stored as 30 20 10 FF, that is blue, green, red, alpha. Normalizing maps 255 to 1.0.
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 16, reinterpret_cast<void*>(12));
    glGenVertexArrays(1, &quadArray);
    glGenBuffers(1, &quadBuffer);
    glBindVertexArray(quadArray);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    glEnableVertexAttribArray(0);
    // 20 bytes per vertex: position (12) and picture coordinates (8), in the order in which
    // DrawQuad writes them.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 20, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<void*>(12));
    glBindVertexArray(0);
    // Also reports an error that an earlier call in this context left unread.
    return glGetError() == GL_NO_ERROR;
}

float GlRenderer::SceneNear(
    const FrameInput& input, const GlModel& model, const std::vector<ExtraModel>& extras)
{
    // Depth precision follows the near plane: from outside everything drawn, the near plane moves
    // up to half the distance to it, so that faces close together far away do not fight.
    const RenderCamera& camera = input.Camera;
    // The box starts inside out, so the first point taken replaces both corners.
    const float big = std::numeric_limits<float>::max();
    Math::PointF low(big, big, big), high(-big, -big, -big);
    bool any = false;
    auto take = [&](const Math::PointF& a, const Math::PointF& b) {
        low = {std::min(low.X, a.X), std::min(low.Y, a.Y), std::min(low.Z, a.Z)};
        high = {std::max(high.X, b.X), std::max(high.Y, b.Y), std::max(high.Z, b.Z)};
        any = true;
    };
    for (const GlModel::Entity& e : model.Entities())
        take(e.Min, e.Max);
    for (const ExtraModel& extra : extras)
        if (extra.Model)
            for (const GlModel::Entity& e : extra.Model->Entities())
                take(e.Min, e.Max);
    for (const OverlayLine& l : input.Overlay.Lines) {
        take(l.A, l.A);
        take(l.B, l.B);
    }
    // A text's width is not known before it is drawn, so a box of 20 heights each way stands in
    // for it: height 0.5 reserves 10 units around the anchor.
    for (const RenderText& t : input.Overlay.Texts)
        take(t.Anchor - Math::PointF(t.Height * 20, t.Height * 20, t.Height * 20),
            t.Anchor + Math::PointF(t.Height * 20, t.Height * 20, t.Height * 20));
    for (const RenderOverlay::Marker& m : input.Overlay.Markers)
        take(m.Point, m.Point);
    // With nothing to draw there is no distance to measure, and the inside-out box must not be
    // used.
    if (!any)
        return camera.ZNear;
    const Math::PointF eye = camera.Position;
    // Per axis, how far the eye lies outside the box, zero when it is between the two sides. With
    // the box from 10 to 20 in X, an eye at X = 4 gives 6 and an eye at X = 15 gives 0.
    const Math::PointF outside(std::max({low.X - eye.X, 0.0F, eye.X - high.X}),
        std::max({low.Y - eye.Y, 0.0F, eye.Y - high.Y}), std::max({low.Z - eye.Z, 0.0F, eye.Z - high.Z}));
    const float distance = outside.Length();
    // An eye inside the box has distance 0 and keeps camera.ZNear. With ZNear 0.1 and ZFar 1000,
    // distance 6 gives 3, while distance 60 would give 30 and is held at 10. The inner max keeps
    // the upper bound from falling below the lower one, which std::clamp requires.
    return std::clamp(distance * 0.5F, camera.ZNear, std::max(camera.ZNear, camera.ZFar * 0.01F));
}

// Returns a null image when the size is refused, memory or a framebuffer is lacking, reading back
// fails or the caller interrupts. Only the last of these sets statistics.Interrupted, so the
// caller can tell them apart.
QImage GlRenderer::RenderImage(GlModel& model, const std::vector<ExtraModel>& extras, const FrameInput& input,
    QSize size, bool antiAliasing, const Interrupt& interrupt)
{
    statistics = {};
    // Widened before multiplying: 50000 x 50000 is 2.5 billion and would not fit in an int.
    if (size.isEmpty() || qint64(size.width()) * size.height() > MaxImagePixels)
        return {};
    QImage whole(size, QImage::Format_ARGB32);
    if (whole.isNull())
        return {};
    // A copy, so that the size and near plane set here do not reach the caller's input.
    FrameInput frame = input;
    frame.Camera.Size = size;
    // Worked out once for the whole image: tiles with different near planes would not agree on
    // depth.
    frame.Camera.ZNear = SceneNear(frame, model, extras);
    // Has to run before the tiles, because DrawModel asks the model which entities are invisible
    // or see-through, and those answers date from this call.
    model.UpdateStates(frame.States, frame.Settings);
    for (const ExtraModel& extra : extras)
        extra.Model->UpdateStates(extra.States, frame.Settings);
    // With a limit of 4096, a 10000 pixel wide image is cut into columns of 4096, 4096 and 1808
    // pixels.
    const int tileSide = std::max(64, maxTargetSize);
    const int samples = antiAliasing ? 4 : 0;
    for (int top = 0; top < size.height(); top += tileSide)
        for (int left = 0; left < size.width(); left += tileSide) {
            const QRect tile(
                left, top, std::min(tileSide, size.width() - left), std::min(tileSide, size.height() - top));
            // If the multisampled target cannot be had, the tile is drawn without anti-aliasing
            // rather than failing the image.
            if (!framebuffer.Prepare(tile.size(), samples) && !framebuffer.Prepare(tile.size(), 0))
                return {};
            framebuffer.Bind();
            if (!RenderTile(model, extras, frame, tile, interrupt)) {
                // RenderTile fails only when the interrupt callback asked to stop, so the flag is
                // right for each failure here. The tiles already read are thrown away with the
                // image.
                statistics.Interrupted = true;
                return {};
            }
            if (!framebuffer.Read(whole, tile.topLeft()))
                return {};
        }
    return whole;
}

bool GlRenderer::RenderTile(GlModel& model, const std::vector<ExtraModel>& extras, const FrameInput& input,
    const QRect& tile, const Interrupt& interrupt)
{
    // The projection covers just this tile's part of the view, so culling and drawing below work
    // per tile.
    const Mat4 viewProjection = input.Camera.Projection(tile) * input.Camera.View();
    glDisable(GL_BLEND);
    // glClear honours the depth mask, so writing has to be on or the old depth would stay.
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    // A plain background is only a clear; any other is drawn where the opaque model left the far
    // plane, so that its cost follows the pixels it shows.
    const RenderSettings& s = input.Settings;
    // A non-zero BackColor overrides each other background, the panorama included. Otherwise only
    // a gradation with shade 0 counts as plain, as both of its ends have the same colour.
    const bool plain = input.BackColor != 0
        || (!(input.Panorama.Enabled && panoramaTexture)
            && s.Background == RenderSettings::BackgroundType::Gradation && s.GradationShade == 0);
    const ColorF back = ColorF::FromArgb(input.BackColor != 0 ? input.BackColor : s.GradationColor);
    glClearColor(back.R, back.G, back.B, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (int i = 0; i < 6; ++i)
        glEnable(GL_CLIP_DISTANCE0 + i);
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a background at the far plane pass against the cleared depth of 1.0, and
    // lets geometry drawn a second time pass against its own depth.
    glDepthFunc(GL_LEQUAL);
    // Handed to DrawModel, which calls it between its opaque and its see-through parts.
    auto background = [&] {
        if (!plain)
            DrawBackground(input, viewProjection, tile);
    };
    // Only the main model is thinned out while the view moves, and only it can be interrupted.
    if (!DrawModel(model, input, viewProjection, input.Moving, interrupt, background))
        return false;
    // DrawModel adds to the statistics, so they are put back after the extra models and describe
    // the main model alone.
    const Statistics kept = statistics;
    for (const ExtraModel& extra : extras) {
        // DrawModel looks states up by entity number, so each extra model needs its own list in
        // place of the main model's.
        FrameInput own = input;
        own.States = extra.States;
        if (!DrawModel(*extra.Model, own, viewProjection, false, {}, {}))
            return false;
    }
    statistics = kept;
    DrawOverlay(input, viewProjection);
    for (int i = 0; i < 6; ++i)
        glDisable(GL_CLIP_DISTANCE0 + i);
    // Waits for the GPU, so the tile is complete when RenderImage reads it.
    glFinish();
    return true;
}

void GlRenderer::DrawBackground(const FrameInput& input, const Mat4& viewProjection, const QRect& tile)
{
    const RenderSettings& s = input.Settings;
    const GlProgram& p = backgroundProgram;
    p.Use();
    // The values used here: 0 is the gradation, 2 the picture, 3 the panorama. An enabled panorama
    // with a loaded texture wins over the setting.
    int type = static_cast<int>(s.Background);
    if (input.Panorama.Enabled && panoramaTexture) {
        type = 3;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, panoramaTexture);
        // World to the picture's frame: undo the azimuth, then the two slopes.
        const float az = input.Panorama.Azimuth * degrees, fb = input.Panorama.SlopeFrontBack * degrees,
                    lr = input.Panorama.SlopeLeftRight * degrees;
        // The nine values are listed column by column, as glUniformMatrix3fv expects with
        // GL_FALSE. rz(90 degrees) takes (1, 0, 0) to (0, 1, 0).
        auto rz = [](float a) {
            return std::array<float, 9>{std::cos(a), std::sin(a), 0, -std::sin(a), std::cos(a), 0, 0, 0, 1};
        };
        auto rx = [](float a) {
            return std::array<float, 9>{1, 0, 0, 0, std::cos(a), std::sin(a), 0, -std::sin(a), std::cos(a)};
        };
        auto ry = [](float a) {
            return std::array<float, 9>{std::cos(a), 0, -std::sin(a), 0, 1, 0, std::sin(a), 0, std::cos(a)};
        };
        // Computes a * b for column-wise matrices, so b acts on a vector first.
        auto mul = [](const std::array<float, 9>& a, const std::array<float, 9>& b) {
            std::array<float, 9> r{};
            for (int c = 0; c < 3; ++c)
                for (int row = 0; row < 3; ++row)
                    for (int k = 0; k < 3; ++k)
                        r[size_t(c * 3 + row)] += a[size_t(k * 3 + row)] * b[size_t(c * 3 + k)];
            return r;
        };
        // Read from right to left: the azimuth acts first, then the front-back slope, then the
        // left-right slope. Rotations do not commute, so the order has to stay.
        const auto m = mul(ry(-lr), mul(rx(-fb), rz(az)));
        glUniformMatrix3fv(p.Location("uPanorama"), 1, GL_FALSE, m.data());
    } else if (type == 2) {
        const GLuint texture = PictureTexture(s.BackgroundImage);
        // A null picture has no texture; type 0 then sends the gradation colours further down.
        if (!texture) {
            type = 0;
        } else {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, texture);
            // Fill the view keeping the picture's proportions.
            const float view
                = float(input.Camera.Size.width()) / float(std::max(1, input.Camera.Size.height()));
            const float picture
                = float(s.BackgroundImage.width()) / float(std::max(1, s.BackgroundImage.height()));
            // The factors say which share of the picture is shown, the offsets centre it. A view
            // of 1600 x 800 with a square picture gives sx = 1 and sy = 0.5, so the rectangle is
            // (1, 0.5, 0, 0.25): full width, middle half of the height.
            float sx = 1, sy = 1;
            if (view > picture)
                sy = picture / view;
            else
                sx = view / picture;
            glUniform4f(p.Location("uPictureRect"), sx, sy, (1 - sx) * 0.5F, (1 - sy) * 0.5F);
        }
    }
    glUniform1i(p.Location("uPicture"), 0);
    glUniform1i(p.Location("uType"), type);
    uniform(p, "uInverseViewProjection", inverse(viewProjection));
    const QSize whole = input.Camera.Size;
    // Scale and offset of the tile within the whole view, so that a background runs on across
    // tiles. GL counts rows from below and QRect::bottom() is the last row itself, hence the - 1:
    // a tile of rows 0 to 2047 in a view 3000 high starts at 952 / 3000.
    glUniform4f(p.Location("uTile"), float(tile.width()) / float(whole.width()),
        float(tile.height()) / float(whole.height()), float(tile.left()) / float(whole.width()),
        float(whole.height() - tile.bottom() - 1) / float(whole.height()));
    if (type == 0) {
        const ColorF base = ColorF::FromArgb(s.GradationColor);
        uniform(p, "uColor0", base);
        // The shade is a percentage, so 150 is clamped to 100 and gives white, and -100 leaves
        // nothing of the base colour.
        uniform(p, "uColor1", lighter(base, std::clamp(s.GradationShade, -100, 100) / 100.0F));
        glUniform2f(p.Location("uGradationAxis"), std::cos(s.GradationAngle * degrees),
            std::sin(s.GradationAngle * degrees));
    } else {
        uniform(p, "uColor0", ColorF::FromArgb(s.SkyTopColor));
        uniform(p, "uColor1", ColorF::FromArgb(s.SkyButtomColor));
        uniform(p, "uColor2", ColorF::FromArgb(s.EarthFarColor));
        uniform(p, "uColor3", ColorF::FromArgb(s.EarthNearColor));
    }
    // At the far plane: only where nothing opaque was drawn.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // The section planes belong to the model, not to the background. They are switched on again
    // below because the see-through parts and the extra models still need them.
    for (int i = 0; i < 6; ++i)
        glDisable(GL_CLIP_DISTANCE0 + i);
    glBindVertexArray(emptyArray);
    // No attributes are fed in, so the vertex shader has to make the three corners itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    for (int i = 0; i < 6; ++i)
        glEnable(GL_CLIP_DISTANCE0 + i);
}

// Puts the mesh program in use and sends everything that holds for a whole frame. DrawModel calls
// it again before the see-through parts, since textures, texts and background switch to other
// programs in between.
void GlRenderer::SetMeshUniforms(const FrameInput& input, const Mat4& viewProjection)
{
    const GlProgram& p = meshProgram;
    p.Use();
    uniform(p, "uViewProjection", viewProjection);
    float planes[24];
    const int mask = packCutPlanes(input, planes);
    glUniform4fv(p.Location("uCutPlanes"), 6, planes);
    glUniform1i(p.Location("uCutPlaneMask"), mask);
    // Unit 1 stays active on return, so the caller's next glBindTexture puts the model's state
    // texture where uStates looks for it.
    glActiveTexture(GL_TEXTURE1);
    glUniform1i(p.Location("uStates"), 1);
    uniform(p, "uEye", input.Camera.Position);
    const RenderSettings& s = input.Settings;
    const Math::PointF toward = towardLight(input);
    // The other material's LineLight decides for both materials, as there is only one light.
    const bool pointLight = !s.OtherMaterial.LineLight;
    glUniform1i(p.Location("uPointLight"), pointLight);
    // uLight has two meanings: a position in the model for a point light, a direction for a line
    // light. uPointLight tells which.
    if (pointLight)
        uniform(p, "uLight", input.Camera.Position + toward * s.LightDistance);
    else
        uniform(p, "uLight", toward);
    // Slot 0 is the general material and slot 1 architecture, the same order as edgesShown in
    // DrawModel. Percentages become fractions, so a Diffuse of 80 is sent as 0.8.
    const RenderMaterial* materials[2] = {&s.OtherMaterial, &s.ArchitectureMaterial};
    float m[8], lines[6];
    for (int k = 0; k < 2; ++k) {
        const RenderMaterial& r = *materials[k];
        m[k * 4 + 0] = r.Ambient / 100.0F;
        m[k * 4 + 1] = r.Diffuse / 100.0F;
        m[k * 4 + 2] = r.Specular / 100.0F;
        m[k * 4 + 3] = r.SpecularSharpness / 100.0F;
        lines[k * 3 + 0] = r.EdgeLineBrightness / 100.0F;
        lines[k * 3 + 1] = r.ShowEdgeByBlack ? 1.0F : 0.0F;
        lines[k * 3 + 2] = r.LineBrightness / 100.0F;
    }
    glUniform4fv(p.Location("uMaterial"), 2, m);
    glUniform3fv(p.Location("uLines"), 2, lines);
    glUniform1i(p.Location("uSpecularOnAlpha"), s.AlphaSpecular);
    // Uniforms keep their values between draws, so the special modes start switched off here.
    glUniform1i(p.Location("uDrillMode"), 0);
    glUniform1i(p.Location("uCapPass"), 0);
    glUniform1i(p.Location("uOutline"), 0);
    glUniform2f(p.Location("uScreenShift"), 0, 0);
}

// Draws one model in a fixed order of passes. Returns false only when interrupt asked to stop
// during the first opaque pass; the passes after it run to the end. beforeSeeThrough may be empty.
bool GlRenderer::DrawModel(GlModel& model, const FrameInput& input, const Mat4& viewProjection, bool budget,
    const Interrupt& interrupt, const std::function<void()>& beforeSeeThrough)
{
    const auto& entities = model.Entities();
    const auto frustum = FrustumPlanes(viewProjection);
    const RenderCamera& camera = input.Camera;
    const bool edgesShown[2]
        = {input.Settings.OtherMaterial.ShowEdge, input.Settings.ArchitectureMaterial.ShowEdge};

    // Visible entities with their size on screen.
    struct Candidate
    {
        size_t Index;
        float Pixels;
        float Distance;
    };
    std::vector<Candidate> visible;
    visible.reserve(entities.size());
    uint64_t visibleTriangles = 0;
    for (size_t i = 0; i < entities.size(); ++i) {
        const GlModel::Entity& e = entities[i];
        // Entities beyond the end of the state list get default states, here and in the lookups
        // further down.
        const EntityState& state = i < input.States.size() ? input.States[i] : EntityState{};
        if (model.IsInvisible(i) || (input.OnlyTargets && !state.Target))
            continue;
        if (!BoxInFrustum(frustum, e.Min, e.Max)) {
            // Counts only entities outside the view; hidden ones and those that are not targets
            // have been passed over already.
            ++statistics.CulledEntities;
            continue;
        }
        const float distance = (e.Center - camera.Position).Length();
        visible.push_back({i, camera.PixelRadius(e.Radius, distance), distance});
        visibleTriangles += e.TriangleCount;
    }
    // While moving, small entities are left out once the view holds more triangles than the
    // budget. A view within the budget keeps its order and loses nothing.
    if (budget && visibleTriangles > movingTriangleBudget) {
        std::sort(visible.begin(), visible.end(),
            [](const Candidate& a, const Candidate& b) { return a.Pixels > b.Pixels; });
        uint64_t kept = 0;
        size_t keep = 0;
        // The largest come first, and those of at least LargePixels stay whatever they cost. The
        // rest stay until one does not fit, and everything after it goes too: with a budget of
        // 1000 and 900 kept, an entity of 200 ends the loop even if one of 50 follows.
        while (keep < visible.size()
            && (visible[keep].Pixels >= LargePixels
                || kept + entities[visible[keep].Index].TriangleCount <= movingTriangleBudget))
            kept += entities[visible[keep++].Index].TriangleCount;
        statistics.SkippedSmallEntities += visible.size() - keep;
        visible.resize(keep);
    }
    statistics.VisibleEntities += visible.size();

    SetMeshUniforms(input, viewProjection);
    // Lands in texture unit 1, which SetMeshUniforms left active.
    glBindTexture(GL_TEXTURE_BUFFER, model.StateTexture());
    const GlProgram& p = meshProgram;
    // uMode is 0 for triangles, 1 for edges and 2 for lines; uPass is 0 for the opaque pass and 1
    // for the see-through one.
    const GLint mode = p.Location("uMode"), pass = p.Location("uPass");

    // Opaque parts page by page, in chunks.
    std::vector<size_t> opaque, seeThrough, perforated, textured, texted;
    // Indexed by entity number, not by place in the visible list, because the lists below hold
    // entity numbers.
    std::vector<bool> edgeSized(entities.size(), false);
    for (const Candidate& c : visible) {
        edgeSized[c.Index] = c.Pixels >= EdgePixels;
        const EntityState& state = c.Index < input.States.size() ? input.States[c.Index] : EntityState{};
        const GlModel::Entity& e = entities[c.Index];
        // A perforated entity is kept out of the opaque list, so it also gets no cut faces,
        // outline or opaque edges and lines.
        if (state.Perforated && !e.Drills.empty())
            perforated.push_back(c.Index);
        else
            opaque.push_back(c.Index);
        // Such an entity is in the opaque list as well, because its items may differ; it is drawn
        // in both passes and uPass tells the shaders which one is running.
        if (model.IsSeeThrough(c.Index))
            seeThrough.push_back(c.Index);
        if (!e.Textures.empty())
            textured.push_back(c.Index);
        if (!e.Texts.empty())
            texted.push_back(c.Index);
    }
    // Brings entities of one page together, so that drawRuns needs few calls. Being stable, it
    // keeps the largest-first order within a page when the budget has sorted them.
    std::stable_sort(opaque.begin(), opaque.end(),
        [&](size_t a, size_t b) { return entities[a].Page < entities[b].Page; });

    glUniform1i(pass, 0);
    // Draws the list in runs of neighbours on the same page: pages 0, 0, 0, 1, 1 take two calls
    // when not chunked. An unsorted list is still drawn in its own order, only with more calls.
    auto drawRuns
        = [&](const std::vector<size_t>& list, GLenum primitive, auto range, auto indices, bool chunked) {
              size_t i = 0;
              while (i < list.size()) {
                  const int page = entities[list[i]].Page;
                  DrawList::Run run;
                  uint64_t triangles = 0;
                  // The limit is tested before an entity is added, so a chunk may exceed it by its
                  // last entity, and one huge entity still forms a chunk.
                  while (i < list.size() && entities[list[i]].Page == page
                      && (!chunked || triangles < chunkTriangles)) {
                      const GlModel::Entity& e = entities[list[i]];
                      DrawList::Add(run, range(e));
                      triangles += e.TriangleCount;
                      ++i;
                  }
                  if (run.Counts.empty())
                      continue;
                  const GlModel::Page& pg = model.Pages()[size_t(page)];
                  // The index buffer binding belongs to the vertex array, so the array has to be
                  // bound first.
                  glBindVertexArray(pg.Array);
                  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices(pg));
                  glMultiDrawElements(primitive, run.Counts.data(), GL_UNSIGNED_INT, run.Offsets.data(),
                      GLsizei(run.Counts.size()));
                  // Counts triangles sent, so cut faces, outlines and the see-through pass add the
                  // same entities again.
                  if (primitive == GL_TRIANGLES)
                      statistics.DrawnTriangles += triangles;
                  // Asks only between chunks, not after the last one. The flush first gets the GPU
                  // going on the work already queued.
                  if (chunked && interrupt && i < list.size()) {
                      glFlush();
                      if (interrupt())
                          return false;
                  }
              }
              return true;
          };
    auto triangles = [](const GlModel::Entity& e) { return e.Triangles; };
    auto edges = [](const GlModel::Entity& e) { return e.Edges; };
    auto lines = [](const GlModel::Entity& e) { return e.Lines; };
    auto triangleIndices = [](const GlModel::Page& pg) { return pg.TriangleIndices; };
    auto edgeIndices = [](const GlModel::Page& pg) { return pg.EdgeIndices; };
    auto lineIndices = [](const GlModel::Page& pg) { return pg.LineIndices; };

    // Filled triangles sit slightly behind their edge lines.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0F, 1.0F);
    glUniform1i(mode, 0);
    if (!drawRuns(opaque, GL_TRIANGLES, triangles, triangleIndices, true))
        return false;
    for (size_t index : perforated)
        DrawPerforated(model, index, input);
    // Cut solids get their cut faces: only where their inside is what the first pass left in
    // front (equal depth), so nothing nearer is covered.
    float cutPlanes[24];
    // An entity is capped when one of its flagged planes exists: CutPlaneFlag 5 against planes 0
    // and 1 (mask 3) leaves 1, while flag 4 leaves 0.
    const int existing = packCutPlanes(input, cutPlanes);
    std::vector<size_t> capped;
    for (size_t index : opaque) {
        const EntityState& state = index < input.States.size() ? input.States[index] : EntityState{};
        if (state.CutPlaneFlag & existing)
            capped.push_back(index);
    }
    if (!capped.empty()) {
        glUniform1i(p.Location("uCapPass"), 1);
        // The equal test works only if this pass yields the very same depths as the first one, so
        // it has to run with the same polygon offset and before that is disabled.
        glDepthFunc(GL_EQUAL);
        glDepthMask(GL_FALSE);
        drawRuns(capped, GL_TRIANGLES, triangles, triangleIndices, false);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LEQUAL);
        glUniform1i(p.Location("uCapPass"), 0);
    }
    // Selected entities get an outline: their visible pixels are marked, then their picture,
    // moved a little each way, is drawn in the outline colour where it leaves the marks.
    std::vector<size_t> selected;
    for (size_t index : opaque)
        if (index < input.States.size() && input.States[index].Selected)
            selected.push_back(index);
    if (!selected.empty()) {
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        glClearStencil(0);
        // Cleared for each model, because the extra models share this framebuffer and would
        // otherwise meet the marks of the one before.
        glClear(GL_STENCIL_BUFFER_BIT);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        // Marks a pixel only where the depth test passes, so hidden parts of the selection leave
        // no mark. Colour and depth writes are off, as only the marks are wanted.
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
        drawRuns(selected, GL_TRIANGLES, triangles, triangleIndices, false);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        // The marks stay unchanged while the eight shifted copies are drawn, so no copy can block
        // or widen another.
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glUniform1i(p.Location("uOutline"), 1);
        uniform(p, "uOutlineColor", ColorF::FromArgb(input.Settings.SelectColor).Scaled(0.55F));
        GLint viewport[4] = {0, 0, 1, 1}; // the tile being drawn
        glGetIntegerv(GL_VIEWPORT, viewport);
        // One pixel in clip space, which spans 2 units across the viewport: 1000 pixels give
        // 0.002, and a shift of two pixels 0.004.
        const float px = 2.0F / float(std::max(1, viewport[2])), py = 2.0F / float(std::max(1, viewport[3]));
        for (const auto& [dx, dy] :
            {std::pair{2, 0}, {-2, 0}, {0, 2}, {0, -2}, {2, 2}, {-2, 2}, {2, -2}, {-2, -2}}) {
            glUniform2f(p.Location("uScreenShift"), float(dx) * px, float(dy) * py);
            drawRuns(selected, GL_TRIANGLES, triangles, triangleIndices, false);
        }
        glUniform2f(p.Location("uScreenShift"), 0, 0);
        glUniform1i(p.Location("uOutline"), 0);
        glDepthMask(GL_TRUE);
        glDisable(GL_STENCIL_TEST);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);

    std::vector<size_t> edged;
    // Edges need their material's ShowEdge and an entity of at least EdgePixels on screen. The
    // lines drawn next are not held back by size.
    for (size_t index : opaque)
        if (edgesShown[entities[index].Architecture ? 1 : 0] && edgeSized[index])
            edged.push_back(index);
    glUniform1i(mode, 1);
    drawRuns(edged, GL_LINES, edges, edgeIndices, false);
    glUniform1i(mode, 2);
    drawRuns(opaque, GL_LINES, lines, lineIndices, false);

    DrawTextures(model, textured, input, viewProjection);
    DrawTexts(model, texted, input, viewProjection);

    // The background has to be there before blending starts, or see-through parts would mix with
    // the clear colour.
    if (beforeSeeThrough)
        beforeSeeThrough();
    // See-through parts back to front, over everything opaque, without writing depth.
    if (!seeThrough.empty()) {
        std::vector<std::pair<float, size_t>> order;
        // The negated distance makes an ascending sort start with the farthest: distances 5 and 9
        // become -9, -5. Whole entities are ordered by their centres, not by single triangles.
        for (size_t index : seeThrough)
            order.emplace_back(-(entities[index].Center - camera.Position).Length(), index);
        std::sort(order.begin(), order.end());
        std::vector<size_t> sorted;
        for (const auto& o : order)
            sorted.push_back(o.second);
        SetMeshUniforms(input, viewProjection);
        glBindTexture(GL_TEXTURE_BUFFER, model.StateTexture());
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque pixel stays opaque: 0.5 over 1 gives 0.5 + 1
        // * 0.5 = 1. With the colour factors it would drop to 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glUniform1i(pass, 1);
        glUniform1i(mode, 0);
        // The list stays in order of distance, not of page, so runs are shorter here than in the
        // opaque pass. Sorting by page would break the blending.
        drawRuns(sorted, GL_TRIANGLES, triangles, triangleIndices, false);
        glUniform1i(mode, 1);
        std::vector<size_t> sortedEdged;
        for (size_t index : sorted)
            if (edgesShown[entities[index].Architecture ? 1 : 0] && edgeSized[index])
                sortedEdged.push_back(index);
        drawRuns(sortedEdged, GL_LINES, edges, edgeIndices, false);
        glUniform1i(mode, 2);
        drawRuns(sorted, GL_LINES, lines, lineIndices, false);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    return true;
}

// Draws one entity with its holes: first the body, then the walls of the holes. It relies on
// DrawModel having the mesh program in use, the state texture bound and uPass at 0.
void GlRenderer::DrawPerforated(const GlModel& model, size_t index, const FrameInput& input)
{
    const GlModel::Entity& e = model.Entities()[index];
    const GlProgram& p = meshProgram;
    // The nearest holes, as many as the program takes.
    std::vector<const GlModel::Drill*> drills;
    for (const auto& d : e.Drills)
        drills.push_back(&d);
    std::sort(drills.begin(), drills.end(), [&](const auto* a, const auto* b) {
        return (a->Center - input.Camera.Position).Length() < (b->Center - input.Camera.Position).Length();
    });
    std::vector<float> planes;
    std::vector<int> ranges;
    for (const auto* d : drills) {
        // At most 8 holes and 64 planes fit. Holes of 12 planes stop after five (60 planes), as a
        // sixth would need 72. The loop ends at the first hole that does not fit, even if a
        // farther one would.
        if (ranges.size() / 2 >= 8 || planes.size() / 4 + d->Planes.size() > 64)
            break;
        // Each hole is a pair of first plane and plane count, so two holes with six planes each
        // give (0, 6) and (6, 6).
        ranges.push_back(int(planes.size() / 4));
        ranges.push_back(int(d->Planes.size()));
        for (const auto& plane : d->Planes)
            planes.insert(planes.end(), plane.begin(), plane.end());
    }
    // Sent even when it is 0, because the program would otherwise keep the count of the entity
    // before.
    glUniform1i(p.Location("uDrillCount"), int(ranges.size() / 2));
    if (!ranges.empty()) {
        glUniform2iv(p.Location("uDrillRanges"), GLsizei(ranges.size() / 2), ranges.data());
        glUniform4fv(p.Location("uDrillPlanes"), GLsizei(planes.size() / 4), planes.data());
    }
    const GlModel::Page& page = model.Pages()[size_t(e.Page)];
    glBindVertexArray(page.Array);
    glUniform1i(p.Location("uMode"), 0);
    // uDrillMode is 1 for the body, 2 for the hole walls and 0 for ordinary drawing.
    glUniform1i(p.Location("uDrillMode"), 1);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, page.TriangleIndices);
    glDrawElements(GL_TRIANGLES, GLsizei(e.Triangles.Count), GL_UNSIGNED_INT,
        reinterpret_cast<void*>(uintptr_t(e.Triangles.First) * 4));
    statistics.DrawnTriangles += e.TriangleCount;
    // The walls of the holes, where they run inside the entity.
    glUniform1i(p.Location("uDrillMode"), 2);
    // The walls are kept to the entity by its bounding box, which the shaders get here.
    uniform(p, "uHostMin", e.Min);
    uniform(p, "uHostMax", e.Max);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, page.DrillIndices);
    glDrawElements(GL_TRIANGLES, GLsizei(e.DrillWalls.Count), GL_UNSIGNED_INT,
        reinterpret_cast<void*>(uintptr_t(e.DrillWalls.First) * 4));
    // The passes that follow use the same program and expect ordinary drawing.
    glUniform1i(p.Location("uDrillMode"), 0);
}

// Prepares the picture program for textures, texts and overlay pictures. Returns the mask of
// existing cut planes for the caller to combine with each entity's flags. It leaves unit 0 active
// and blending on, and the caller has to switch blending off.
int GlRenderer::UsePictureProgram(const FrameInput& input, const Mat4& viewProjection)
{
    const GlProgram& p = textureProgram;
    p.Use();
    uniform(p, "uViewProjection", viewProjection);
    float planes[24];
    const int mask = packCutPlanes(input, planes);
    glUniform4fv(p.Location("uCutPlanes"), 6, planes);
    glUniform1i(p.Location("uPicture"), 0);
    glUniform1i(p.Location("uLit"), 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    return mask;
}

// Draws a picture on the parallelogram with lower left corner a and sides x and y, as the
// triangles a b c and a c d. The picture program has to be in use.
void GlRenderer::DrawQuad(const Math::PointF& a, const Math::PointF& x, const Math::PointF& y, GLuint texture)
{
    const Math::PointF b = a + x, c = b + y, d = a + y;
    // Pictures are uploaded top row first, so v = 1 is their lower edge and belongs to corner a.
    const float v[] = {a.X, a.Y, a.Z, 0, 1, b.X, b.Y, b.Z, 1, 1, c.X, c.Y, c.Z, 1, 0, a.X, a.Y, a.Z, 0, 1,
        c.X, c.Y, c.Z, 1, 0, d.X, d.Y, d.Z, 0, 0};
    glBindVertexArray(quadArray);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

void GlRenderer::DrawTextures(const GlModel& model, const std::vector<size_t>& entities,
    const FrameInput& input, const Mat4& viewProjection)
{
    if (entities.empty())
        return;
    const GlProgram& p = textureProgram;
    const int mask = UsePictureProgram(input, viewProjection);
    const RenderSettings& s = input.Settings;
    const Math::PointF toward = towardLight(input);
    const bool pointLight = !s.OtherMaterial.LineLight;
    glUniform1i(p.Location("uPointLight"), pointLight);
    // The same light as in SetMeshUniforms, sent again because uniforms belong to one program.
    uniform(p, "uLight", pointLight ? input.Camera.Position + toward * s.LightDistance : toward);
    uniform(p, "uEye", input.Camera.Position);
    for (size_t index : entities) {
        const EntityState& state = index < input.States.size() ? input.States[index] : EntityState{};
        glUniform1i(p.Location("uCutPlaneFlag"), state.CutPlaneFlag & mask);
        glUniform1f(p.Location("uAlpha"),
            input.Settings.EffectiveAlpha(state.Opacity, RenderSettings::AlphaClass::Normal));
        const RenderMaterial& m
            = model.Entities()[index].Architecture ? s.ArchitectureMaterial : s.OtherMaterial;
        glUniform2f(p.Location("uLightMaterial"), m.Ambient / 100.0F, m.Diffuse / 100.0F);
        for (const GlModel::Texture& t : model.Entities()[index].Textures) {
            glUniform1i(p.Location("uLit"), t.Lit);
            // Culling is set for each texture and switched off after its draw, so it does not
            // carry over to the next one.
            if (t.HideBack) {
                glEnable(GL_CULL_FACE);
                glCullFace(GL_BACK);
            }
            glBindTexture(GL_TEXTURE_2D, t.Name);
            glBindVertexArray(t.Array);
            // A null pointer means offset 0 in the index buffer that t.Array holds.
            glDrawElements(GL_TRIANGLES, t.Count, GL_UNSIGNED_INT, nullptr);
            glDisable(GL_CULL_FACE);
        }
    }
    glUniform1i(p.Location("uLit"), 0);
    glDisable(GL_BLEND);
}

// Draws each text as a flat picture in the model, spanned by the text's own X and Y vectors.
void GlRenderer::DrawTexts(const GlModel& model, const std::vector<size_t>& entities, const FrameInput& input,
    const Mat4& viewProjection)
{
    if (entities.empty())
        return;
    using Data = Drawing::TextDrawingData;
    const GlProgram& p = textureProgram;
    const int mask = UsePictureProgram(input, viewProjection);
    for (size_t index : entities) {
        const EntityState& state = index < input.States.size() ? input.States[index] : EntityState{};
        glUniform1i(p.Location("uCutPlaneFlag"), state.CutPlaneFlag & mask);
        glUniform1f(p.Location("uAlpha"),
            input.Settings.EffectiveAlpha(state.Opacity, RenderSettings::AlphaClass::Normal));
        for (const ShadingTextItem& t : model.Entities()[index].Texts) {
            // DrawingData has to be set for each text; it is used without a test.
            const Data& data = *t.DrawingData;
            TextStyle style;
            style.Family = data.FontFamily;
            style.Vertical = t.Vertical;
            style.Alignment = data.HorizontalAlignment == Data::HorizontalAlignments::Left ? Qt::AlignLeft
                : data.HorizontalAlignment == Data::HorizontalAlignments::Right            ? Qt::AlignRight
                                                                                           : Qt::AlignHCenter;
            const TextPicture picture = TextTexture(data.Text, t.Color, style);
            Math::PointF x(t.XVector), y(t.YVector);
            // A zero vector has no direction to lay the text along, so such a text is left out.
            if (!picture.Name || x.Length() <= 0 || y.Length() <= 0)
                continue;
            // The vectors give directions only; the size comes from the height and scale below.
            x = x.Normalize();
            y = y.Normalize();
            // Model units per picture pixel. Height 3, Scale 0.1 and a line of 60 pixels give
            // 0.005, so a picture 300 pixels wide covers 1.5 units. Using the height of one line
            // keeps letters the same size however many lines there are.
            const float unit = float(data.Height) * t.Scale / float(picture.LinePixels);
            const float width = unit * float(picture.Size.width()),
                        height = unit * float(picture.Size.height());
            // The share of the width that lies before the anchor; up does the same for the height
            // below it.
            const float across = data.HorizontalAlignment == Data::HorizontalAlignments::Left ? 0.0F
                : data.HorizontalAlignment == Data::HorizontalAlignments::Right               ? 1.0F
                                                                                              : 0.5F;
            const float up = data.VerticalAlignment == Data::VerticalAlignments::Bottom ? 0.0F
                : data.VerticalAlignment == Data::VerticalAlignments::Top               ? 1.0F
                                                                                        : 0.5F;
            // Steps back from the anchor to the lower left corner that DrawQuad wants: a
            // right-aligned text 1.5 wide with its anchor at 10 starts at 8.5.
            DrawQuad(Math::PointF(t.Point) - x * (width * across) - y * (height * up), x * width, y * height,
                picture.Name);
        }
    }
    glDisable(GL_BLEND);
}

void GlRenderer::DrawOverlay(const FrameInput& input, const Mat4& viewProjection)
{
    const RenderOverlay& overlay = input.Overlay;
    if (!overlay.Lines.empty()) {
        // Laid out as the attributes of overlayArray in Initialize expect, 16 bytes with the
        // colour at byte 12.
        struct V
        {
            float X, Y, Z;
            uint32_t Color;
        };
        std::vector<V> vertices;
        for (const OverlayLine& l : overlay.Lines) {
            vertices.push_back({l.A.X, l.A.Y, l.A.Z, l.Color});
            vertices.push_back({l.B.X, l.B.Y, l.B.Z, l.Color});
        }
        overlayProgram.Use();
        uniform(overlayProgram, "uViewProjection", viewProjection);
        glBindVertexArray(overlayArray);
        glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer);
        glBufferData(
            GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(V)), vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_LINES, 0, GLsizei(vertices.size()));
    }
    // Leaves before UsePictureProgram, so blending has not been switched on yet.
    if (overlay.Texts.empty() && overlay.Markers.empty())
        return;
    // Pictures facing the camera: texts keep their model height, markers their pixel size.
    const RenderCamera& camera = input.Camera;
    const Math::PointF right = camera.Right(), up = camera.Up();
    const GlProgram& p = textureProgram;
    UsePictureProgram(input, viewProjection);
    // Overlay pictures are not cut by the section planes, so the returned mask is not needed.
    glUniform1i(p.Location("uCutPlaneFlag"), 0);
    glUniform1f(p.Location("uAlpha"), 1.0F);
    auto quad = [&](const Math::PointF& origin, float width, float height, GLuint texture) {
        DrawQuad(origin, right * width, up * height, texture);
    };
    // Measured distances and handles stay readable in front of the model that they measure.
    glDisable(GL_DEPTH_TEST);
    for (const RenderText& text : overlay.Texts) {
        const TextPicture picture = TextTexture(text.Text, text.Color, {});
        if (!picture.Name)
            continue;
        // The text's height covers the whole picture, all its lines together, and the width
        // follows from the picture's proportions.
        const float width
            = text.Height * float(picture.Size.width()) / float(std::max(1, picture.Size.height()));
        // Centred over the anchor, with the lower edge on it.
        quad(text.Anchor - right * (width * 0.5F), width, text.Height, picture.Name);
    }
    // Height of one pixel at distance 1. A field of view of 90 degrees over 1000 pixels gives 2 *
    // 1 / 1000 = 0.002. The camera size is that of the whole image, so markers match across tiles.
    const float pixelAtUnit
        = 2.0F * std::tan(camera.FieldOfViewY * 0.5F * degrees) / float(std::max(1, camera.Size.height()));
    for (const RenderOverlay::Marker& marker : overlay.Markers) {
        const GLuint texture = PictureTexture(marker.Picture);
        // Depth along the view direction, not the straight distance, because perspective shrinks
        // things by depth. It is negative behind the camera, so the test below drops those markers
        // too.
        const float distance = (marker.Point - camera.Position).Dot(camera.Forward());
        if (!texture || distance <= camera.ZNear)
            continue;
        // Growing with distance cancels the perspective: 32 pixels at depth 50 with 0.002 per
        // pixel make 3.2 units, which again cover 32 pixels.
        const float w = float(marker.Picture.width()) * marker.Scale * pixelAtUnit * distance;
        const float h = float(marker.Picture.height()) * marker.Scale * pixelAtUnit * distance;
        quad(marker.Point - right * (w * 0.5F) - up * (h * 0.5F), w, h, texture);
    }
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

// Returns the texture for a picture, uploading it at first use, or 0 for a null picture. The name
// holds only until a later call empties the cache, so it has to be used at once. Binding happens
// on the active texture unit.
GLuint GlRenderer::PictureTexture(const QImage& picture)
{
    if (picture.isNull())
        return 0;
    // Copies of a QImage that share data have the same key, and changing the pixels gives a new
    // one, so an edited picture is uploaded afresh.
    const qint64 key = picture.cacheKey();
    if (auto it = markerTextures.find(key); it != markerTextures.end())
        return *it;
    // Pictures come and go with settings and panels; keep only the recent ones.
    if (markerTextures.size() >= 32) {
        for (GLuint t : markerTextures)
            glDeleteTextures(1, &t);
        markerTextures.clear();
    }
    // This format fixes the byte order as R, G, B, A, which is what GL_RGBA with unsigned bytes
    // reads. Four bytes per pixel also suit GL's default row alignment.
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba.width(), rgba.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
        rgba.constBits());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    markerTextures.insert(key, texture);
    return texture;
}

// Paints a text into a picture and keeps the texture, so a text is painted once and then reused in
// later frames. As with PictureTexture, the name has to be used before a later call can empty the
// cache.
GlRenderer::TextPicture GlRenderer::TextTexture(const QString& text, uint32_t color, const TextStyle& style)
{
    // Everything that changes the pixels is part of the key. The null characters keep neighbouring
    // parts from running together.
    const QString key = text + QChar(0) + QString::number(color, 16) + QChar(0) + style.Family + QChar(0)
        + QString::number(int(style.Alignment)) + (style.Vertical ? QStringLiteral("v") : QString());
    if (auto it = textTextures.find(key); it != textTextures.end())
        return *it;
    // Empties the whole cache at once, so no record of last use is needed; the texts still shown
    // are painted again when next asked for.
    if (textTextures.size() >= 1024) {
        for (const auto& t : textTextures)
            glDeleteTextures(1, &t.Name);
        textTextures.clear();
    }
    QFont font(style.Family);
    // One fixed size for all texts. The quads scale the picture to the wanted height, which is why
    // size is not part of the key.
    font.setPixelSize(48);
    const QFontMetrics metrics(font);
    const QStringList lines = text.split(QLatin1Char('\n'));
    const int line = metrics.height();
    // Vertical texts: one column per line, characters stacked in square cells.
    int longest = 1;
    for (const QString& l : lines)
        longest = std::max(longest, style.Vertical ? int(l.size()) : metrics.horizontalAdvance(l));
    // Two horizontal lines, the longest 200 pixels, at a line height of 56 make 208 x 112, with 4
    // pixels free on each side. Three vertical lines of up to five characters make 168 x 280.
    // longest is at least 1, so an empty text still gets a picture with an area.
    const QSize size = style.Vertical ? QSize(int(lines.size()) * line, longest * line)
                                      : QSize(longest + 8, int(lines.size()) * line);
    QImage picture(size, QImage::Format_RGBA8888);
    picture.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read for the upload.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font);
        painter.setPen(QColor::fromRgba(color));
        for (int i = 0; i < int(lines.size()); ++i) {
            if (!style.Vertical) {
                painter.drawText(QRect(4, i * line, size.width() - 8, line),
                    int(style.Alignment | Qt::AlignVCenter), lines[i]);
                continue;
            }
            for (int c = 0; c < int(lines[i].size()); ++c)
                painter.drawText(QRect(i * line, c * line, line, line), Qt::AlignCenter, lines[i].mid(c, 1));
        }
    }
    // The line height goes along with the texture because DrawTexts scales by it.
    TextPicture result{0, size, line};
    glGenTextures(1, &result.Name);
    glBindTexture(GL_TEXTURE_2D, result.Name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width(), size.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
        picture.constBits());
    // Texts are often shown much smaller than painted, and the smaller levels keep them from
    // flickering. They are made from level 0, so the upload has to come first.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    textTextures.insert(key, result);
    return result;
}

// Replaces the panorama; a null picture removes it. The texture name then stays 0, and RenderTile
// and DrawBackground fall back to the background set in the settings.
void GlRenderer::SetPanoramaPicture(const QImage& picture)
{
    if (panoramaTexture)
        glDeleteTextures(1, &panoramaTexture);
    panoramaTexture = 0;
    if (picture.isNull())
        return;
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    glGenTextures(1, &panoramaTexture);
    glBindTexture(GL_TEXTURE_2D, panoramaTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba.width(), rgba.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
        rgba.constBits());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Repeats sideways so that the left and right edges of the panorama join without a seam, but
    // not vertically, where the top would mix with the bottom.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace Tarnic::Shading::Render
