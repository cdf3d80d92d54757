/*
 * Names the fields that all argument records share, as they are keyed in level data. Each is
 * optional, so a record need only list the slots its behaviour reads. Trigger_Arg calls this
 * first, then adds its own lists.
 */
#include "level/points/LevelPointArg.h"

#include "engine/core/Fields.h"

namespace nf {

void LevelPointArg::Describe(Fields& fields) {
    Object::Describe(fields);
    fields.Optional("initStatus", initStatus);
    fields.Optional("pointId", pointId);
    fields.Optional("Int1Arg", Int1Arg);
    fields.Optional("Int2Arg", Int2Arg);
    fields.Optional("Float1Arg", Float1Arg);
    fields.Optional("Float2Arg", Float2Arg);
    fields.Optional("Str1Arg", Str1Arg);
    fields.Optional("Str2Arg", Str2Arg);
    fields.Optional("Bool1Arg", Bool1Arg);
    fields.Optional("Bool2Arg", Bool2Arg);
    fields.Optional("MapLayer", MapLayer);
}

}  // namespace nf
