// A GL program. It is compiled when first used, so it can be made without a context.
#pragma once

#include <map>
#include <span>
#include <string>

#include "engine/core/Maths.h"
#include "engine/render/GlName.h"

namespace nf {

class Shader {
public:
    /// The sources are GLSL ES 3.00 without the version and precision lines. `label` is for messages.
    Shader(std::string label, std::string vertexSource, std::string fragmentSource);

    /// Throws, with the compiler's message, if the sources are wrong.
    void Use();

    // For the program in use. A uniform that it lacks is passed over.
    void Set(std::string_view uniform, int value);
    void Set(std::string_view uniform, float value);
    void Set(std::string_view uniform, Vector2 value);
    void Set(std::string_view uniform, Vector3 value);
    void Set(std::string_view uniform, Vector4 value);
    void Set(std::string_view uniform, Color value) { Set(uniform, Vector4(value.r, value.g, value.b, value.a)); }
    void Set(std::string_view uniform, const Matrix& value) { Set(uniform, std::span(&value, 1)); }
    void Set(std::string_view uniform, std::span<const Vector3> values);
    void Set(std::string_view uniform, std::span<const Vector4> values);
    void Set(std::string_view uniform, std::span<const Matrix> values);

private:
    void Link();
    int Location(std::string_view uniform);

    std::string label, vertexSource, fragmentSource;
    GlName program{GlName::Kind::Program};
    bool linked = false;
    std::map<std::string, int, std::less<>> locations;
};

}  // namespace nf
