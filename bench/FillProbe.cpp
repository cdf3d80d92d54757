/*
 * Draws one opaque textured layer over the window's framebuffer, as a yardstick for the cost of a
 * game frame. The constructor builds the program, texture and quad once, so that Draw only sets
 * state and issues a single call. Draw merely queues the work: a caller who times it must call
 * Finish before reading the clock. The GL objects belong to the probe, so the context must still
 * be current when it is destroyed.
 */
#include "bench/FillProbe.h"

#include <GLES3/gl3.h>

#include <vector>

#include "engine/core/Failure.h"

namespace nf::bench {
namespace {

// Corners run from -1 to 1 and need no matrix; halved and shifted, they give uv from 0 to 1.
constexpr char kVertexShader[] = R"(#version 300 es
layout(location = 0) in vec2 corner;
out vec2 uv;
void main() {
    uv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Multiplying uv by 3 repeats the picture three times each way, which relies on the texture's
// GL_REPEAT wrapping.
constexpr char kFragmentShader[] = R"(#version 300 es
precision mediump float;
uniform sampler2D picture;
in vec2 uv;
out vec4 colour;
void main() {
    colour = texture(picture, uv * 3.0);
}
)";

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        // The driver's log goes into the failure, cut to what fits in 512 bytes.
        Fail("the yardstick's shader does not compile: {}", log);
    }
    return shader;
}

}  // namespace

FillProbe::FillProbe() {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The shaders are still attached, so GL only marks them here and frees them along with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);

    // A mipmapped, filtered texture, as the world's surfaces are.
    constexpr int kSize = 256;
    std::vector<uint8_t> texels(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            uint8_t* texel = &texels[(y * kSize + x) * 4];
            // Squares of 16 texels alternate: at x 20, y 5 the indices 1 and 0 differ in their
            // lowest bit, so the texel is light. At x 40, y 0 they are 2 and 0, so it is dark,
            // with red 60 + 10 = 70. The ramps end at 60 + 63 = 123, well within a byte.
            const bool check = ((x / 16) ^ (y / 16)) & 1;
            texel[0] = uint8_t(check ? 200 : 60 + x / 4);
            texel[1] = uint8_t(check ? 180 : 60 + y / 4);
            texel[2] = uint8_t(check ? 160 : 90);
            texel[3] = 255;
        }
    }
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // Must follow the upload, as the smaller levels are made from level 0; without them the
    // mipmapped minifying filter would leave the texture incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);

    // In strip order, bottom left, bottom right, top left, top right: four corners make the two
    // triangles.
    constexpr float kCorners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this call, so the buffer can be unbound
    // afterwards and Draw need bind only the vertex array.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

FillProbe::~FillProbe() {
    // A program in use would outlive its deletion until another replaced it, so it is released
    // first.
    glUseProgram(0);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteBuffers(1, &buffer);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteTextures(1, &texture);
    glDeleteProgram(program);
}

void FillProbe::Draw(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // The game's frame may leave any of these on. With them off, each pixel is shaded and written
    // once, whatever was drawn before; they stay off after the call.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(glGetUniformLocation(program, "picture"), 0);
    glBindVertexArray(vertexArray);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

void FillProbe::Finish() {
    glFinish();
}

void FillProbe::Drain() {
    // More than the frames that the renderer keeps in flight.
    constexpr int kFrames = 6;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (int frame = 0; frame < kFrames; ++frame) {
        glClear(GL_COLOR_BUFFER_BIT);
        // Waiting inside the loop makes each clear a piece of work of its own, rather than letting
        // six pile up into one.
        glFinish();
    }
}

}  // namespace nf::bench
