#include "level/TheLevel.h"

#include "engine/core/Fields.h"

namespace nf {

void LevelArea::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("areaId", areaId);
}

void LevelArea::OnCreated() {}

void LevelArea::StopListening() {}

}  // namespace nf
