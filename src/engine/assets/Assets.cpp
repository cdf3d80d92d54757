/*
 * Finds, reads and caches the package's files as shared assets, keyed by type and path. Load puts
 * a null placeholder in the cache, has the kind decode the file, then fills the entry in, or
 * removes it on failure. Deferred loads wait in the same cache and run in the Deliver phase of a
 * later frame. The cache's own shared_ptr keeps an asset alive until UnloadUnused or UnloadAll
 * lets go of it.
 */
#include "engine/assets/Assets.h"

#include <deque>
#include <set>
#include <typeindex>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Time.h"

namespace nf {
namespace {

struct Cache : System {
    struct Pending {
        int64_t frame;
        Action<> load;
    };

    // Entries carry the frame they were queued in, and the first one from the current frame ends
    // the loop: a load deferred in frame 7 runs in frame 8 at the earliest.
    void Run(Phase phase) override {
        if (phase != Phase::Deliver) return;
        while (!pending.empty() && pending.front().frame < Time::FrameCount()) {
            // Taken out of the queue before it runs, since the callback may itself defer loads or
            // clear the queue through UnloadAll.
            const Action<> load = std::move(pending.front().load);
            pending.pop_front();
            Guarded("asset callback", load);
        }
    }

    /// An entry is null while its asset is being loaded.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> loaded;
    std::deque<Pending> pending;
    std::set<std::string> filesRead;
};

// "Assets/AssetPackage/UI/Theme/Button" and "UI/Theme/Button" both become the latter, so that they
// share one cache entry.
std::string WithoutPrefix(std::string_view path) {
    return std::string(path.substr(path.starts_with(Assets::kPackagePrefix) ? Assets::kPackagePrefix.size() : 0));
}

std::filesystem::path OnDisk(const std::string& file) {
    return Engine::Settings().packageDir / Assets::Locate(file);
}

}  // namespace

std::shared_ptr<BinaryAsset> BinaryAsset::Load(const AssetFile& file) {
    auto asset = std::make_shared<BinaryAsset>();
    asset->bytes = file.bytes;
    return asset;
}

std::filesystem::path Assets::Locate(std::string_view file) {
    const std::filesystem::path relative = WithoutPrefix(file);
    // Compared by whole components: "UI/../Theme" is refused, while a name such as "a..b" passes.
    const bool climbs = std::find(relative.begin(), relative.end(), "..") != relative.end();
    if (relative.is_absolute() || climbs || file.find('\0') != file.npos) {
        // A zero byte would cut the message short where it is read as a C string.
        std::string shown(file);
        std::replace(shown.begin(), shown.end(), '\0', '?');
        Fail("{} lies outside the package", shown);
    }
    return file.starts_with(kBuiltinPrefix) ? relative : kPackagePrefix / relative;
}

std::shared_ptr<Asset> Assets::Load(std::string_view path, const Kind& kind) {
    auto& loaded = Engine::Get<Cache>().loaded;
    const auto [entry, isNew] = loaded.try_emplace({*kind.type, WithoutPrefix(path)});
    if (entry->second) return entry->second;

    const std::string& name = entry->first.second;
    const std::string file = name + std::string(kind.extension);
    // A null entry that was there already belongs to a load further up the call stack: A loads B,
    // which loads A.
    if (!isNew) Fail("{} contains itself", file);
    try {
        if (!std::filesystem::is_regular_file(OnDisk(file))) Fail("{} is missing", file);
        entry->second = Within(file, [&] { return kind.load({name, ReadFile(OnDisk(file))}); });
    } catch (...) {
        // Otherwise the null entry would stay, and the next attempt would be taken for an asset
        // that contains itself.
        loaded.erase(entry);
        throw;
    }
    entry->second->path = name;
    Engine::Get<Cache>().filesRead.insert(file);
    return entry->second;
}

std::string Assets::ReadUndecoded(std::string_view path, const Kind& kind) {
    const std::string file = WithoutPrefix(path) + std::string(kind.extension);
    if (!std::filesystem::is_regular_file(OnDisk(file))) Fail("{} is missing", file);
    return ReadFile(OnDisk(file));
}

bool Assets::Exists(std::string_view path, const Kind& kind) {
    return Engine::Get<Cache>().loaded.contains({*kind.type, WithoutPrefix(path)}) ||
           std::filesystem::is_regular_file(OnDisk(std::string(path) + std::string(kind.extension)));
}

void Assets::Defer(Action<> load) {
    Engine::Get<Cache>().pending.push_back({Time::FrameCount(), std::move(load)});
}

void Assets::UnloadUnused(const std::set<std::string, std::less<>>& spared) {
    std::set<std::string, std::less<>> kept;
    for (const std::string& path : spared) kept.insert(WithoutPrefix(path));
    // A count of 1 is the cache's own. The null entry of an asset being loaded counts 0 and so
    // stays.
    const auto unused = [&kept](const auto& entry) {
        return entry.second.use_count() == 1 && !kept.contains(entry.first.second);
    };
    // Repeated, because an asset that goes may have been the last holder of another.
    auto& loaded = Engine::Get<Cache>().loaded;
    while (std::erase_if(loaded, unused) > 0) {
    }
}

std::vector<std::string> Assets::FilesRead() {
    const auto& files = Engine::Get<Cache>().filesRead;
    return {files.begin(), files.end()};
}

void Assets::UnloadAll() {
    Cache& cache = Engine::Get<Cache>();
    cache.pending.clear();
    cache.loaded.clear();
    cache.filesRead.clear();
}

}  // namespace nf
