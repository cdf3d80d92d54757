#include "level/TheLevel.h"

#include "engine/core/Fields.h"

namespace nf {

Handle<LevelArea> LevelArea::CurArea() {
    // No area loads without the level's loading, so none has loaded last.
    return nullptr;
}

void LevelArea::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("areaId", areaId);
}

void LevelArea::OnCreated() {}

void LevelArea::StopListening() {}

}  // namespace nf
