// Ownership of one GL object, without GL's header.
#pragma once

#include <utility>

namespace nf {

/// Empty until Get() is first called, so whatever is never drawn needs no GL context.
class GlName {
public:
    enum class Kind { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer, Program };

    explicit GlName(Kind kind) : kind(kind) {}
    GlName(GlName&& other) noexcept : kind(other.kind), name(std::exchange(other.name, 0)) {}
    ~GlName();

    bool Exists() const { return name != 0; }
    unsigned Get();

private:
    Kind kind;
    unsigned name = 0;
};

}  // namespace nf
