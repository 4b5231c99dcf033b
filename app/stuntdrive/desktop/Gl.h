// OpenGL entry points. Desktop Mesa exports the core 3.3 functions from libGL; shaders are
// written for both GLSL 3.30 core and GLSL ES 3.00 (see Shader.cpp).
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
