#pragma once

#include <QString>

#include <memory>

namespace Tarnic::Shading::Render {

// An OpenGL 3.3 core (or later) context without any window or display server, on EGL's
// surfaceless platform. One is shared by every device of the process; drawing goes into
// framebuffer objects.
class EglContext
{
public:
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // The process's context, created on first use; null (with the reason in LastError) when no EGL
    // device or no suitable context exists.
    static EglContext* Shared();
    static QString LastError();

    bool MakeCurrent();
    QString Renderer() const { return renderer; }
    int MaxRenderbufferSize() const { return maxRenderbufferSize; }
    int MaxSamples() const { return maxSamples; }

private:
    EglContext() = default;
    bool Create(QString& error);

    void* display = nullptr;
    void* context = nullptr;
    QString renderer;
    int maxRenderbufferSize = 0;
    int maxSamples = 0;
};

} // namespace Tarnic::Shading::Render
