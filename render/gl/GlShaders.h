#pragma once

#include "render/gl/Gl.h"

#include <QString>

namespace Tarnic::Shading::Render {

// A linked shader program. Uniform locations are looked up by name on use.
class GlProgram
{
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with the compiler's log in error.
    bool Build(const char* vertexSource, const char* fragmentSource, QString& error);
    void Use() const { glUseProgram(id); }
    GLint Location(const char* name) const { return glGetUniformLocation(id, name); }

private:
    GLuint id = 0;
};

namespace Shaders {
// Solids, faces and lines of the model: per-entity state from a buffer texture, six section planes
// as a uniform array with an enable mask, holes of perforated entities.
extern const char* const MeshVertex;
extern const char* const MeshFragment;
// Pictures: texture items, billboard texts, handles.
extern const char* const TextureVertex;
extern const char* const TextureFragment;
// The background behind the model, drawn from the view ray of each pixel.
extern const char* const BackgroundVertex;
extern const char* const BackgroundFragment;
// Coloured lines over the model.
extern const char* const OverlayVertex;
extern const char* const OverlayFragment;
} // namespace Shaders

} // namespace Tarnic::Shading::Render
