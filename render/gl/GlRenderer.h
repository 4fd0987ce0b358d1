#pragma once

#include "render/gl/GlFramebuffer.h"
#include "render/gl/GlModel.h"
#include "render/gl/GlShaders.h"
#include "render/gl/RenderScene.h"

#include <QHash>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <functional>
#include <memory>

namespace Tarnic::Shading::Render {

// Draws frames of a GPU model into off-screen targets.
//
// A frame is drawn in chunks; between chunks the caller's interrupt check runs (it may pump input)
// and a true result abandons the frame. While the camera moves, entities that are tiny on screen
// are left out once the visible triangles exceed the moving budget, never one that covers more
// than LargePixels; the still frame after it draws everything.
class GlRenderer
{
public:
    using Interrupt = std::function<bool()>;

    struct Statistics
    {
        size_t VisibleEntities = 0;
        size_t CulledEntities = 0;
        size_t SkippedSmallEntities = 0;
        uint64_t DrawnTriangles = 0;
        bool Interrupted = false;
    };

    // Triangles drawn between two interrupt checks, and drawn at most while the camera moves.
    void SetChunkTriangles(uint64_t value) { chunkTriangles = std::max<uint64_t>(1, value); }
    void SetMovingTriangleBudget(uint64_t value) { movingTriangleBudget = value; }
    // Entities at least this large on screen (radius in pixels) are never left out.
    static constexpr float LargePixels = 40.0F;
    // Entities smaller than this on screen (radius in pixels) are drawn without edge lines, which
    // would only cover them.
    static constexpr float EdgePixels = 3.0F;

    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the programs; the context must be current.
    bool Initialize(QString& error);

    // A further model drawn with the main one (billboards turned for this frame, overlay
    // entities), with its own per-entity state.
    struct ExtraModel
    {
        GlModel* Model = nullptr;
        std::vector<EntityState> States;
    };
    // The near plane a frame is drawn with: the camera's, or nearer to what is drawn when the eye
    // is far outside it.
    static float SceneNear(
        const FrameInput& input, const GlModel& model, const std::vector<ExtraModel>& extras);

    // The picture of the model, drawn in tiles when larger than the driver's target limit; null when
    // the size is empty, beyond MaxImagePixels, or the frame was interrupted.
    QImage RenderImage(GlModel& model, const std::vector<ExtraModel>& extras, const FrameInput& input,
        QSize size, bool antiAliasing, const Interrupt& interrupt = {});
    const Statistics& LastStatistics() const { return statistics; }

    static constexpr qint64 MaxImagePixels = qint64(1) << 28;

    void SetPanoramaPicture(const QImage& picture);
    bool HasPanoramaPicture() const { return panoramaTexture != 0; }
    void SetMaxTargetSize(int size) { maxTargetSize = size; }

private:
    struct DrawList;

    // Draws one tile of the picture into the bound target.
    bool RenderTile(GlModel& model, const std::vector<ExtraModel>& extras, const FrameInput& input,
        const QRect& tile, const Interrupt& interrupt);
    void DrawBackground(const FrameInput& input, const Mat4& viewProjection, const QRect& tile);
    void SetMeshUniforms(const FrameInput& input, const Mat4& viewProjection);
    // beforeSeeThrough runs between the opaque and the see-through parts.
    bool DrawModel(GlModel& model, const FrameInput& input, const Mat4& viewProjection, bool budget,
        const Interrupt& interrupt, const std::function<void()>& beforeSeeThrough);
    void DrawPerforated(const GlModel& model, size_t entity, const FrameInput& input);
    void DrawTextures(const GlModel& model, const std::vector<size_t>& entities, const FrameInput& input,
        const Mat4& viewProjection);
    // Binds the picture program with the section planes for this frame; returns their enable mask.
    int UsePictureProgram(const FrameInput& input, const Mat4& viewProjection);
    // A picture on the quad at a spanned by x and y (its top edge along a + y).
    void DrawQuad(const Math::PointF& a, const Math::PointF& x, const Math::PointF& y, GLuint texture);
    void DrawTexts(const GlModel& model, const std::vector<size_t>& entities, const FrameInput& input,
        const Mat4& viewProjection);
    void DrawOverlay(const FrameInput& input, const Mat4& viewProjection);
    GLuint PictureTexture(const QImage& picture);
    // A text painted once and kept: lines split on "\n", aligned within the picture (or stacked
    // characters in columns when vertical).
    struct TextPicture
    {
        GLuint Name = 0;
        QSize Size;
        int LinePixels = 1; // height of one line (or width of one column)
    };
    struct TextStyle
    {
        QString Family = QStringLiteral("DejaVu Sans");
        Qt::Alignment Alignment = Qt::AlignHCenter;
        bool Vertical = false;
    };
    TextPicture TextTexture(const QString& text, uint32_t color, const TextStyle& style);

    GlProgram meshProgram, textureProgram, backgroundProgram, overlayProgram;
    GLuint emptyArray = 0;
    GLuint overlayArray = 0, overlayBuffer = 0;
    GLuint quadArray = 0, quadBuffer = 0;
    GLuint backgroundTexture = 0;
    qint64 backgroundKey = 0;
    GLuint panoramaTexture = 0;
    QHash<QString, TextPicture> textTextures;
    QHash<qint64, GLuint> markerTextures;
    GlFramebuffer framebuffer;
    int maxTargetSize = 4096;
    uint64_t chunkTriangles = 250000;
    uint64_t movingTriangleBudget = 1500000;
    Statistics statistics;
};

} // namespace Tarnic::Shading::Render
