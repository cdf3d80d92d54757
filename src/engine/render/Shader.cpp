/*
 * Compiles and links a GL program at the first Use(), and remembers where its uniforms are. The
 * constructor only stores the sources. Set() writes to whichever program is current, so Use() has
 * to come before it.
 */
#include "engine/render/Shader.h"

#include <GLES3/gl3.h>

#include "engine/core/Failure.h"

namespace nf {
namespace {

// GLSL ES wants the version line ahead of everything else, and gives fragment shaders no default
// precision for floats.
constexpr const char* kPreamble = "#version 300 es\nprecision highp float;\n";
constexpr int kLongestMessage = 2048;

void AttachStage(GLuint program, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* pieces[] = {kPreamble, source.c_str()};
    glShaderSource(shader, std::size(pieces), pieces, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    char message[kLongestMessage] = "";
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    if (compiled) glAttachShader(program, shader);
    // GL keeps an attached shader until its program lets go of it, so it can be deleted here.
    // Doing so before Fail() frees it on that path too.
    glDeleteShader(shader);
    if (!compiled) Fail("{}", message);
}

}  // namespace

Shader::Shader(std::string label, std::string vertexSource, std::string fragmentSource)
    : label(std::move(label)), vertexSource(std::move(vertexSource)), fragmentSource(std::move(fragmentSource)) {}

void Shader::Use() {
    // The context wraps the whole link, so a message from either stage carries the label.
    if (!linked) Within("shader " + label, [&] { Link(); });
    glUseProgram(program.Get());
}

void Shader::Link() {
    AttachStage(program.Get(), GL_VERTEX_SHADER, vertexSource);
    AttachStage(program.Get(), GL_FRAGMENT_SHADER, fragmentSource);
    glLinkProgram(program.Get());
    GLint status = GL_FALSE;
    glGetProgramiv(program.Get(), GL_LINK_STATUS, &status);
    linked = status == GL_TRUE;
    if (linked) return;
    char message[kLongestMessage] = "";
    glGetProgramInfoLog(program.Get(), sizeof message, nullptr, message);
    Fail("{}", message);
}

int Shader::Location(std::string_view uniform) {
    // The map's transparent comparison looks up a string_view without making a string, which is
    // needed only for a new name.
    if (const auto known = locations.find(uniform); known != locations.end()) return known->second;
    const std::string name(uniform);
    // A missing uniform gives -1, which is remembered like any other location; GL ignores writes
    // to it.
    return locations[name] = glGetUniformLocation(program.Get(), name.c_str());
}

void Shader::Set(std::string_view uniform, int value) {
    glUniform1i(Location(uniform), value);
}

void Shader::Set(std::string_view uniform, float value) {
    glUniform1f(Location(uniform), value);
}

void Shader::Set(std::string_view uniform, Vector2 value) {
    glUniform2f(Location(uniform), value.x, value.y);
}

void Shader::Set(std::string_view uniform, Vector3 value) {
    glUniform3f(Location(uniform), value.x, value.y, value.z);
}

void Shader::Set(std::string_view uniform, Vector4 value) {
    glUniform4f(Location(uniform), value.x, value.y, value.z, value.w);
}

void Shader::Set(std::string_view uniform, std::span<const Vector3> values) {
    // The count is in vectors, not floats, and the cast relies on each vector being three floats
    // without padding.
    glUniform3fv(Location(uniform), values.size(), reinterpret_cast<const float*>(values.data()));
}

void Shader::Set(std::string_view uniform, std::span<const Vector4> values) {
    glUniform4fv(Location(uniform), values.size(), reinterpret_cast<const float*>(values.data()));
}

void Shader::Set(std::string_view uniform, std::span<const Matrix> values) {
    // GL_FALSE passes the matrices as they lie in memory, column by column.
    glUniformMatrix4fv(Location(uniform), values.size(), GL_FALSE, reinterpret_cast<const float*>(values.data()));
}

}  // namespace nf
