/*
 * Reads the configuration tables into a slot held by the engine, and hands them out once they are
 * there.
 */
#include "framework/CfgCore.h"

#include "engine/assets/Assets.h"

namespace nf {
namespace {

/// Outlives the manager, so that whatever a restart tears down can still read rows.
struct Loaded {
    std::unique_ptr<const Tables> tables;
};

TableByteReader LoadTableReader(const std::string& fileName) {
    return TableByteReader(Assets::Load<BinaryAsset>(std::string(Tables::kFolder) + fileName)->bytes);
}

}  // namespace

Task CfgCore::Init() {
    try {
        // The new set is complete before it replaces the old one, so the rows of the last run stay
        // readable until then.
        Engine::Get<Loaded>().tables = std::make_unique<Tables>(LoadTableReader);
    } catch (const std::exception& error) {
        Engine::Abort(fmt::format("the configuration tables cannot be loaded: {}", error.what()));
    }
    co_await NextFrame();
}

const Tables& CfgCore::Configs() {
    if (!IsLoaded()) Fail("the configuration tables are not loaded");
    return *Engine::Get<Loaded>().tables;
}

bool CfgCore::IsLoaded() {
    return Engine::Get<Loaded>().tables != nullptr;
}

}  // namespace nf
