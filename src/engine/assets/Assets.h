// Loads what is not code from the package that `bake` made. One path gives one object, counted by its shared_ptrs.
//
// A path has no extension and is relative to the package's asset folder: "UI/Theme/Button". Built-in resources, which
// the boot scene needs, begin with "Builtin/".
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"

namespace nf {

struct AssetFile {
    std::string path;
    std::string bytes;
};

/// A kind of asset derives from this and has either
///     static constexpr std::string_view kExtension = ".png";
///     static std::shared_ptr<Texture> Load(const AssetFile& file);  // throws if the file is malformed
/// (a kind that can let go of the file's bytes before it has done with decoding them takes an AssetFile&& instead)
/// or, for plain data in a ".json" file, only a Describe(Fields&).
class Asset {
public:
    virtual ~Asset() = default;

    /// Empty for an asset made at run time.
    const std::string& Path() const { return path; }

private:
    friend class Assets;

    std::string path;
};

/// A ".bytes" file as it is.
struct BinaryAsset : Asset {
    static constexpr std::string_view kExtension = ".bytes";
    static std::shared_ptr<BinaryAsset> Load(const AssetFile& file);

    std::string bytes;
};

class Assets {
public:
    /// Where assets lie below the package's folder. A path may spell this prefix out.
    static constexpr std::string_view kPackagePrefix = "Assets/AssetPackage/";
    static constexpr std::string_view kBuiltinPrefix = "Builtin/";

    /// Throws, naming the file, if it is missing or malformed.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(Load(path, KindOf<T>()));
    }

    /// Null if the file is missing. Throws if it is malformed.
    template <class T>
    static std::shared_ptr<T> TryLoad(std::string_view path) {
        return Exists<T>(path) ? Load<T>(path) : nullptr;
    }

    /// Calls back in a later frame: with null if the file is missing, or after logging why it is malformed.
    template <class T>
    static void LoadAsync(std::string path, Action<std::shared_ptr<T>> done) {
        Defer(Action<>::Unowned([path = std::move(path), done = std::move(done)] {
            std::shared_ptr<T> asset;
            Guarded("loading", [&] { asset = TryLoad<T>(path); });
            done(asset);
        }));
    }

    template <class T>
    static bool Exists(std::string_view path) {
        return Exists(path, KindOf<T>());
    }

    /// The file that Load<T>(path) would read, as it stands: nothing is decoded or kept, and it is not counted among
    /// FilesRead(). Throws, naming it, if it is missing.
    template <class T>
    static std::string ReadUndecoded(std::string_view path) {
        return ReadUndecoded(path, KindOf<T>());
    }

    /// Lets go of the assets that nothing else holds, but for those whose path, with or without the package's prefix,
    /// is among `spared`.
    static void UnloadUnused(const std::set<std::string, std::less<>>& spared = {});
    /// Forgets every asset and drops the loads under way. Whoever still holds an asset keeps it.
    static void UnloadAll();

    /// The files, with their extensions, that loads have read since the engine started or UnloadAll() was last called:
    /// for a tool that does its work again when one of them changes.
    static std::vector<std::string> FilesRead();

    /// The place, relative to the package's folder, of a path with its extension. Throws if it would lie outside.
    static std::filesystem::path Locate(std::string_view file);

private:
    struct Kind {
        const std::type_info* type;
        std::string_view extension;
        std::shared_ptr<Asset> (*load)(AssetFile&&);
    };

    template <class T>
    static Kind KindOf() {
        if constexpr (requires { T::kExtension; }) {
            return {&typeid(T), T::kExtension,
                    [](AssetFile&& file) -> std::shared_ptr<Asset> { return T::Load(std::move(file)); }};
        } else {
            return {&typeid(T), ".json", [](AssetFile&& file) -> std::shared_ptr<Asset> {
                        return std::make_shared<T>(FromJson<T>(Json::Parse(file.bytes)));
                    }};
        }
    }

    static std::shared_ptr<Asset> Load(std::string_view path, const Kind& kind);
    static bool Exists(std::string_view path, const Kind& kind);
    static std::string ReadUndecoded(std::string_view path, const Kind& kind);
    static void Defer(Action<> load);
};

template <std::derived_from<Asset> T>
struct Codec<std::shared_ptr<T>> {
    static void Read(std::shared_ptr<T>& asset, const Json& json, FieldContext& context) {
        if (json.IsString()) {
            asset = Assets::Load<T>(json.AsString());
        } else {
            asset = json.IsNull() ? nullptr : std::static_pointer_cast<T>(context.ReadShared(json));
        }
    }
    static Json Write(const std::shared_ptr<T>& asset, FieldContext& context) {
        if (!asset) return {};
        return asset->Path().empty() ? context.WriteShared(asset) : Json::String(asset->Path());
    }
};

}  // namespace nf
