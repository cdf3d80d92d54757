/*
 * Reads a surface's settings by field name and looks up the named numbers that drive its effects.
 */
#include "engine/render/Material.h"

#include "engine/render/Graphics.h"

namespace nf {

void Material::Describe(Fields& fields) {
    fields.Optional("texture", texture);
    fields.Optional("color", color);
    fields.Optional("emission", emission);
    fields.Optional("blend", blend);
    fields.Optional("unlit", unlit);
    fields.Optional("twoSided", twoSided);
    fields.Optional("fog", fog);
    fields.Optional("decal", decal);
    fields.Optional("tiling", tiling);
    fields.Optional("scroll", scroll);
    fields.Optional("clock", clock);
    fields.Optional("dissolve", dissolve);
    fields.Optional("dissolveEdge", dissolveEdge);
    fields.Optional("frost", frost);
    fields.Optional("ghost", ghost);
    fields.Optional("values", values);
}

// What counts is whether the name is present, not its value: a material that sets 0 for a name
// keeps 0 even when the global value is 1. SetFloat therefore hides the global value for this copy
// of the material alone.
float Material::GetFloat(std::string_view valueName) const {
    const auto own = values.find(valueName);
    return own != values.end() ? own->second : Graphics::Global(valueName);
}

}  // namespace nf
