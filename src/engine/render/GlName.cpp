/*
 * Makes a GL object on the first Get() and deletes it in the destructor, each by the call that
 * fits its kind, with 0 as the mark for none.
 */
#include "engine/render/GlName.h"

#include <GLES3/gl3.h>

namespace nf {

GlName::~GlName() {
    // Nothing was made, or a move took the name and left 0 behind, so GL is not called.
    if (!name) return;
    switch (kind) {
        case Kind::Texture: glDeleteTextures(1, &name); break;
        case Kind::Buffer: glDeleteBuffers(1, &name); break;
        case Kind::VertexArray: glDeleteVertexArrays(1, &name); break;
        case Kind::Framebuffer: glDeleteFramebuffers(1, &name); break;
        case Kind::Renderbuffer: glDeleteRenderbuffers(1, &name); break;
        case Kind::Program: glDeleteProgram(name); break;
    }
}

unsigned GlName::Get() {
    if (name) return name;
    switch (kind) {
        case Kind::Texture: glGenTextures(1, &name); break;
        case Kind::Buffer: glGenBuffers(1, &name); break;
        case Kind::VertexArray: glGenVertexArrays(1, &name); break;
        case Kind::Framebuffer: glGenFramebuffers(1, &name); break;
        case Kind::Renderbuffer: glGenRenderbuffers(1, &name); break;
        case Kind::Program: name = glCreateProgram(); break;
    }
    return name;
}

}  // namespace nf
