/*
 * Holds pictures in memory as rows of bytes, reads and writes them as files, and hands them to GL.
 * A Texture uploads its Bitmap when bound, not when made, and again after EditPixels(). One loaded
 * from a file gives up its pixels once they are uploaded, with their smaller levels. A
 * RenderTexture has a size but no pixels, and gets its framebuffer at the first BindAsTarget().
 */
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"

namespace nf {
namespace {

constexpr int kLargestSide = 8192;

void CheckSize(int width, int height) {
    if (std::min(width, height) < 1 || std::max(width, height) > kLargestSide) {
        Fail("a picture cannot be {} by {} pixels", width, height);
    }
}

size_t OffsetOf(const Bitmap& bitmap, int x, int y) {
    if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height) Fail("pixel {}, {} is outside the picture", x, y);
    // Counts in bytes: pixel 2, 1 of a picture 4 wide with 4 channels is at (1 * 4 + 2) * 4 = 24.
    return (size_t(y) * bitmap.width + x) * bitmap.channels;
}

}  // namespace

Bitmap::Bitmap(int width, int height, int channels) : width(width), height(height), channels(channels) {
    // Comes before the resize, where a negative side would turn into a huge size.
    CheckSize(width, height);
    if (channels != 1 && channels != 4) Fail("a picture cannot have {} channels", channels);
    pixels.resize(size_t(width) * height * channels);
}

Bitmap Bitmap::Decode(std::string_view bytes) {
    if (!bytes.starts_with("\x89PNG") && !bytes.starts_with("\xFF\xD8")) Fail("not a PNG or JPEG picture");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int width = 0, height = 0;
    // Only the header is read at first, so that the Bitmap's constructor can refuse a size before
    // the pixels are decoded.
    if (!stbi_info_from_memory(data, int(bytes.size()), &width, &height, nullptr)) Fail("the picture is damaged");
    Bitmap bitmap(width, height);
    // The decoder converts to the channel count asked for, so its output fills the bitmap exactly.
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
        stbi_load_from_memory(data, int(bytes.size()), &width, &height, nullptr, bitmap.channels), stbi_image_free);
    if (!decoded) Fail("the picture is damaged");
    std::copy_n(decoded.get(), bitmap.pixels.size(), bitmap.pixels.begin());
    return bitmap;
}

std::string Bitmap::EncodePng() const {
    std::string bytes;
    // The encoder takes a plain function pointer, so the lambda captures nothing and gets the
    // string through its first argument.
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), size);
    };
    if (pixels.empty() || !stbi_write_png_to_func(append, &bytes, width, height, channels, pixels.data(), 0)) {
        Fail("cannot encode the picture");
    }
    return bytes;
}

Color Bitmap::At(int x, int y) const {
    const size_t at = OffsetOf(*this, x, y);
    const auto channel = [&](int index) { return pixels.at(at + index) / 255.0f; };
    return channels == 1 ? Color().WithAlpha(channel(0)) : Color{channel(0), channel(1), channel(2), channel(3)};
}

void Bitmap::Set(int x, int y, Color color) {
    const glm::u8vec4 bytes = ToBytes(color);
    const size_t at = OffsetOf(*this, x, y);
    // One channel takes bytes[3], the opacity; four take bytes 0 to 3 in order.
    for (int i = 0; i < channels; ++i) pixels.at(at + i) = bytes[4 - channels + i];
}

void Bitmap::Paste(const Bitmap& source, int x, int y) {
    if (source.pixels.empty()) return;
    // The width has to be checked here, since a row that is too long would run on into the next.
    // OffsetOf() refuses a negative place or a row below the bottom.
    if (source.channels != channels || x + source.width > width) Fail("the picture does not fit");
    for (int row = 0; row < source.height; ++row) {
        std::copy_n(&source.pixels[OffsetOf(source, 0, row)], source.width * channels,
                    &pixels[OffsetOf(*this, x, y + row)]);
    }
}

Bitmap Bitmap::Halved() const {
    Bitmap half(std::max(width / 2, 1), std::max(height / 2, 1), channels);
    if (pixels.empty()) return half;
    // The clamp repeats the only row of a picture 1 high. An odd last row or column is otherwise
    // left out: 5 wide becomes 2, made from columns 0 to 3.
    const auto row = [&](int y) { return &pixels[OffsetOf(*this, 0, std::min(y, height - 1))]; };
    uint8_t* to = half.pixels.data();
    for (int y = 0; y < half.height; ++y) {
        const uint8_t *top = row(2 * y), *bottom = row(2 * y + 1);
        for (int x = 0; x < half.width; ++x) {
            const size_t left = size_t(2 * x) * channels, right = size_t(std::min(2 * x + 1, width - 1)) * channels;
            for (int channel = 0; channel < channels; ++channel) {
                *to++ = uint8_t((top[left + channel] + top[right + channel] + bottom[left + channel] +
                                 bottom[right + channel] + 2) /
                                4);
            }
        }
    }
    return half;
}

std::shared_ptr<Texture> Texture::Load(const AssetFile& file) {
    auto texture = std::make_shared<Texture>(Bitmap::Decode(file.bytes));
    texture->keepsPixels = false;
    return texture;
}

Texture::Texture(Bitmap bitmap) : bitmap(std::move(bitmap)) {}

Bitmap& Texture::EditPixels() {
    // A texture that does not keep its pixels can be edited only until its first upload.
    if (!keepsPixels && uploaded) Fail("{}: its pixels are held by the device alone", Path());
    // Changes made through the reference after the next Bind() are not uploaded unless this is
    // called again.
    uploaded = false;
    return bitmap;
}

void Texture::Bind(int unit, Sampling sampling) {
    glActiveTexture(GL_TEXTURE0 + unit);
    // Upload() and the settings below act on the bound texture, so this has to come first.
    glBindTexture(GL_TEXTURE_2D, name.Get());
    if (!uploaded) Upload();

    // The levels of what a camera draws into would be stale after a frame.
    const bool tiled = sampling == Sampling::Tiled && picture;
    // Where the pixels are kept, the levels wait for the first tiled use after each upload.
    if (tiled && !std::exchange(hasLevels, true)) UploadLevels();
    const bool blendLevels = tiled && Graphics::Quality() != QualityLevel::Low;
    const int wanted = blendLevels ? GL_LINEAR_MIPMAP_LINEAR : tiled ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
    // The wrapping needs no check of its own: tiled and untiled use never share a filter, so a
    // change of one shows in the other.
    if (std::exchange(filter, wanted) == wanted) return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, wanted);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        glTexParameteri(GL_TEXTURE_2D, axis, tiled ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
}

void Texture::Upload() {
    const bool opacityOnly = bitmap.channels == 1;
    // Rows lie without padding. GL's default of 4 would expect a one-channel row of 5 pixels to
    // take 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Without pixels, GL only sets the storage aside, which is all that a RenderTexture needs.
    glTexImage2D(GL_TEXTURE_2D, 0, opacityOnly ? GL_R8 : GL_RGBA8, Width(), Height(), 0, opacityOnly ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, bitmap.pixels.empty() ? nullptr : bitmap.pixels.data());
    // A one-channel picture reads as white with its byte as the alpha. The loop relies on GL
    // numbering the swizzles, and red to alpha, in sequence.
    for (int i = 0; i < 4; ++i) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + i, !opacityOnly ? GL_RED + i : i < 3 ? GL_ONE : GL_RED);
    }
    uploaded = true;
    hasLevels = false;
    if (keepsPixels) return;
    // Made now, whether or not it is ever tiled, since the pixels go.
    UploadLevels();
    hasLevels = true;
    // Swapping with an empty vector frees the memory, which clear() would keep. The bitmap's width
    // and height remain.
    std::vector<uint8_t>().swap(bitmap.pixels);
}

void Texture::UploadLevels() const {
    // Made here rather than by the driver: a software renderer draws each level as a pass of its own, after compiling
    // a shader for it, and that cost the first frame of the start screen a fifth of a second.
    const bool opacityOnly = bitmap.channels == 1;
    Bitmap level = bitmap.Halved();
    // GL needs every level down to 1 by 1 before it will sample with them: 8 by 2 goes on as 4 by
    // 1, 2 by 1 and 1 by 1.
    for (int index = 1;; ++index, level = level.Halved()) {
        glTexImage2D(GL_TEXTURE_2D, index, opacityOnly ? GL_R8 : GL_RGBA8, level.width, level.height, 0,
                     opacityOnly ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, level.pixels.data());
        if (level.width == 1 && level.height == 1) break;
    }
}

std::shared_ptr<RenderTexture> RenderTexture::Load(const AssetFile& file) {
    const auto size = Within("size", [&] { return FromJson<std::array<int, 2>>(Json::Parse(file.bytes)["size"]); });
    return std::make_shared<RenderTexture>(size[0], size[1]);
}

RenderTexture::RenderTexture(int width, int height) : Texture({}) {
    CheckSize(width, height);
    // Keeps Bind() from making levels or tiling, whatever sampling is asked for.
    picture = false;
    // Set directly instead of through Bitmap's constructor, which would allocate the pixels.
    bitmap.width = width;
    bitmap.height = height;
}

void RenderTexture::BindAsTarget() {
    // Asked before Get(), so that the attachments are made only once.
    const bool isNew = !framebuffer.Exists();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Get());
    if (!isNew) return;
    // Gives the texture its storage before it is attached.
    Bind();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name.Get(), 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depth.Get());
    // One buffer serves as both depth and stencil, and has to match the texture's size.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, Width(), Height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth.Get());
}

}  // namespace nf
