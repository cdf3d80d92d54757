// Pictures: in memory, as assets, and as something that a camera draws into. In all of them the first row, and so
// v = 0, is the top.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/render/GlName.h"

namespace nf {

/// Eight-bit pixels: red, green, blue and straight (not premultiplied) opacity, or one channel of opacity alone.
struct Bitmap {
    Bitmap() = default;
    /// Filled with zeros.
    Bitmap(int width, int height, int channels = 4);

    /// Gives four channels. Throws if the bytes are no whole PNG or JPEG file.
    static Bitmap Decode(std::string_view bytes);
    std::string EncodePng() const;

    /// Both throw outside the picture. One channel reads as white with that opacity.
    Color At(int x, int y) const;
    void Set(int x, int y, Color color);
    /// Copies in a bitmap that has as many channels and fits, with its top left corner at x, y.
    void Paste(const Bitmap& source, int x, int y);
    /// The next smaller level of detail: half as wide and as high, rounded down, each pixel the mean of the two by
    /// two under it. An odd last row or column is left out, and a side of one pixel stays one.
    Bitmap Halved() const;

    int width = 0, height = 0, channels = 4;
    std::vector<uint8_t> pixels;
};

/// Goes to the graphics device when it is first bound and after every change. A picture made in memory keeps its
/// pixels; one from the package lets go of them once the device holds it, with all its smaller levels: nothing reads
/// them back, and the interface's atlases and the world's surfaces would otherwise be held on both sides of the driver.
class Texture : public Asset {
public:
    static constexpr std::string_view kExtension = ".png";
    static std::shared_ptr<Texture> Load(const AssetFile& file);

    enum class Sampling {
        Clamped,  ///< Bilinear, no smaller levels: for the interface.
        Tiled,    ///< Repeating, with smaller levels: for surfaces in the world.
    };

    explicit Texture(Bitmap bitmap);

    int Width() const { return bitmap.width; }
    int Height() const { return bitmap.height; }
    Vector2 Size() const { return {Width(), Height()}; }
    /// Empty once a picture from the package is on the device.
    const Bitmap& Pixels() const { return bitmap; }
    /// For changing or replacing the picture. Call it anew for each change. Throws once a picture from the package is
    /// on the device.
    Bitmap& EditPixels();
    /// A picture can be tiled, with smaller levels; what a camera draws into cannot.
    bool IsPicture() const { return picture; }

    /// Needs a GL context. A shader sees a one-channel texture as white with that opacity.
    void Bind(int unit = 0, Sampling sampling = Sampling::Clamped);

protected:
    Bitmap bitmap;
    bool picture = true;

    GlName name{GlName::Kind::Texture};

private:
    void Upload();
    void UploadLevels() const;

    /// Cleared for a picture from the package.
    bool keepsPixels = true;
    bool uploaded = false;
    bool hasLevels = false;
    int filter = 0;  ///< The minifying filter that the device now has.
};

/// A texture that cameras draw into; its Pixels() stay empty. As an asset it is a ".json" file: {"size": [512, 512]}.
class RenderTexture : public Texture {
public:
    static constexpr std::string_view kExtension = ".json";
    static std::shared_ptr<RenderTexture> Load(const AssetFile& file);

    RenderTexture(int width, int height);

    /// Makes it what GL draws into and reads from, with a depth buffer.
    void BindAsTarget();

private:
    GlName framebuffer{GlName::Kind::Framebuffer};
    GlName depth{GlName::Kind::Renderbuffer};
};

}  // namespace nf
