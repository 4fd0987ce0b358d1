/*
 * Keeps an off-screen colour and depth-stencil target and copies its picture into a part of a
 * larger QImage. A picture goes through Prepare, Bind, the drawing and Read; with samples, a
 * second framebuffer takes the resolved colour before pixels are read. The methods that call
 * OpenGL, the destructor among them, need the context that owns the buffers to be current.
 */
#include "render/gl/GlFramebuffer.h"

#include <cstring>

namespace Tarnic::Shading::Render {

GlFramebuffer::~GlFramebuffer()
{
    Release();
}

// OpenGL ignores the name 0 when deleting, so this also serves a half-built target and one that
// was not prepared.
void GlFramebuffer::Release()
{
    const GLuint framebuffers[] = {drawFramebuffer, resolveFramebuffer};
    const GLuint renderbuffers[] = {colorBuffer, depthBuffer, resolveColor};
    glDeleteFramebuffers(2, framebuffers);
    glDeleteRenderbuffers(3, renderbuffers);
    drawFramebuffer = colorBuffer = depthBuffer = resolveFramebuffer = resolveColor = 0;
    size = QSize();
    samples = -1;
}

bool GlFramebuffer::Prepare(QSize wanted, int wantedSamples)
{
    if (wanted == size && wantedSamples == samples && drawFramebuffer)
        return true;
    Release();
    if (wanted.isEmpty())
        return false;
    const int w = wanted.width(), h = wanted.height();
    glGenFramebuffers(1, &drawFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
    glGenRenderbuffers(1, &colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    // Zero samples gives ordinary storage, so one call serves both cases. Colour and depth must
    // use the same count, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, wantedSamples, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, wantedSamples, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok && wantedSamples > 0) {
        glGenFramebuffers(1, &resolveFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer);
        glGenRenderbuffers(1, &resolveColor);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Storage that ran out of memory is reported by glGetError and need not show in the
    // completeness status, so both are asked.
    if (!ok || glGetError() != GL_NO_ERROR) {
        Release();
        return false;
    }
    // Recorded only on success, so a failed attempt is made anew at the next call.
    size = wanted;
    samples = wantedSamples;
    return true;
}

void GlFramebuffer::Bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
    glViewport(0, 0, size.width(), size.height());
}

// The whole target has to fit into the image at the given place, otherwise nothing is copied. Rows
// are turned over on the way: with a height of 600, the first image row comes from GL row 599.
bool GlFramebuffer::Read(QImage& target, QPoint at)
{
    if (!drawFramebuffer || target.format() != QImage::Format_ARGB32)
        return false;
    const int w = size.width(), h = size.height();
    if (!target.rect().contains(QRect(at, size)))
        return false;
    GLuint source = drawFramebuffer;
    // glReadPixels refuses multisampled framebuffers, so a blit of equal size resolves the samples
    // first.
    if (resolveFramebuffer) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolveFramebuffer;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // BGRA bytes are ARGB32 words on little-endian machines.
    rows.resize(size_t(w) * size_t(h) * 4);
    glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL's first row is the bottom one.
    for (int y = 0; y < h; ++y)
        std::memcpy(target.scanLine(at.y() + y) + size_t(at.x()) * 4,
            rows.data() + size_t(h - 1 - y) * size_t(w) * 4, size_t(w) * 4);
    return glGetError() == GL_NO_ERROR;
}

} // namespace Tarnic::Shading::Render
