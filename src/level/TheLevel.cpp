#include "level/TheLevel.h"

#include "engine/core/Fields.h"
#include "engine/scene/Scenes.h"

namespace nf {
namespace {

/// The three pieces of the roof that the second boss comes through.
constexpr int kBossRoof[] = {21, 22, 23};

}  // namespace

SceneObject& LevelContainer::SpecialObject(int index) {
    const Handle<LevelContainer> container = Scenes::Find<LevelContainer>();
    if (!container) Fail("the scene has no LevelContainer");
    const auto found = container->specialObjects.find(index);
    if (found == container->specialObjects.end() || !found->second) Fail("the scene has no special object {}", index);
    return *found->second;
}

void LevelContainer::ShowBossRoof(bool show) {
    for (const int piece : kBossRoof) SpecialObject(piece).SetActive(show);
}

void LevelContainer::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("specialObjects", specialObjects);
}

}  // namespace nf
