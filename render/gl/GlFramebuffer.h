#pragma once

#include "render/gl/Gl.h"

#include <QImage>
#include <QPoint>
#include <QSize>

#include <vector>

namespace Tarnic::Shading::Render {

// An off-screen colour and depth target, multisampled when asked, resolved for reading.
class GlFramebuffer
{
public:
    GlFramebuffer() = default;
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    // Keeps the buffers when size and samples are unchanged. False when the driver refuses.
    bool Prepare(QSize size, int samples);
    void Bind() const;
    // Resolves the samples and copies the picture into target (ARGB32) with its top left at 'at'.
    bool Read(QImage& target, QPoint at);
    QSize Size() const { return size; }

private:
    void Release();

    QSize size;
    int samples = -1;
    GLuint drawFramebuffer = 0, colorBuffer = 0, depthBuffer = 0;
    GLuint resolveFramebuffer = 0, resolveColor = 0;
    std::vector<uchar> rows;
};

} // namespace Tarnic::Shading::Render
