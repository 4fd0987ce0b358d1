/*
 * Opens one windowless OpenGL 3.3 core context through EGL and hands the same object to each
 * caller. The first call of Shared runs Create, which goes from the client extensions over
 * display, API binding and context to the limits read from the driver. A step that fails leaves
 * its reason in a string that LastError returns. Later calls of Shared only make the context
 * current again on the calling thread.
 */
#include "render/gl/EglContext.h"

#include "render/gl/Gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <cstring>

namespace Tarnic::Shading::Render {
namespace {

QString& lastError()
{
    static QString error;
    return error;
}

} // namespace

// A Create that failed half way ends here too, so the handles are tested: the display may be
// initialised while no context exists. The context is unbound first, because EGL merely marks a
// current context for deletion.
EglContext::~EglContext()
{
    if (display) {
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context)
            eglDestroyContext(display, context);
        eglTerminate(display);
    }
}

EglContext* EglContext::Shared()
{
    // Tried once: a machine without EGL does not get better by asking again. Kept to the end of
    // the process: tearing EGL down at exit would unload the driver while its own allocations
    // are still being accounted for, and frees nothing the exit does not.
    static EglContext* const shared = [] {
        // The constructor is private, so make_unique could not reach it.
        std::unique_ptr<EglContext> c(new EglContext);
        QString error;
        if (!c->Create(error)) {
            lastError() = error;
            c.reset();
        }
        return c.release();
    }();
    if (shared)
        shared->MakeCurrent();
    return shared;
}

QString EglContext::LastError()
{
    return lastError();
}

bool EglContext::Create(QString& error)
{
    // Client extensions are asked for with EGL_NO_DISPLAY, before a display exists; a null answer
    // means that EGL cannot list them.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
        error = QStringLiteral("EGL has no surfaceless platform");
        return false;
    }
    auto getPlatformDisplay
        = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        error = QStringLiteral("eglGetPlatformDisplayEXT is missing");
        return false;
    }
    display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (!display || !eglInitialize(display, &major, &minor)) {
        error = QStringLiteral("no EGL display (error 0x%1)").arg(eglGetError(), 0, 16);
        // Cleared so that the destructor does not terminate a display that was not initialised.
        display = nullptr;
        return false;
    }
    // The binding decides which kind of context eglCreateContext makes; EGL starts out with OpenGL
    // ES.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = QStringLiteral("EGL cannot bind OpenGL");
        return false;
    }
    const EGLint configAttributes[]
        = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // Surfaceless contexts need no config; take one when offered.
    eglChooseConfig(display, configAttributes, &config, 1, &configCount);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    context = eglCreateContext(
        display, configCount > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (!context) {
        error = QStringLiteral("no OpenGL 3.3 core context (EGL error 0x%1)").arg(eglGetError(), 0, 16);
        return false;
    }
    if (!MakeCurrent()) {
        error = QStringLiteral("the OpenGL context cannot be made current");
        return false;
    }
    // The glGet calls answer for the current context, hence their place after MakeCurrent.
    renderer = QString::fromLatin1(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbufferSize);
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    // A target has to fit the viewport as well: a renderbuffer limit of 32768 with a viewport of
    // 16384 x 16384 gives 16384.
    maxRenderbufferSize = std::min({maxRenderbufferSize, viewport[0], viewport[1]});
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    return true;
}

bool EglContext::MakeCurrent()
{
    return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE;
}

} // namespace Tarnic::Shading::Render
