#pragma once

// The one place that pulls in the OpenGL core declarations. The functions are exported by the
// GL dispatch library (libOpenGL) and reach whichever context is current, so no loader is needed.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
