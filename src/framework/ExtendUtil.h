// Small recurring jobs on scene objects, and forgiving conversions of texts from tables and level data.
#pragma once

#include <string_view>

#include "engine/core/Maths.h"
#include "engine/scene/Component.h"

namespace nf {

class Graphic;

namespace ExtendUtil {

/// Shows or hides. A missing or destroyed object is logged, and the caller goes on.
void OnActive(Handle<SceneObject> object, bool active);
/// The same for a component's object.
void OnActive(Handle<Component> component, bool active);

/// The first object, depth first and beginning with `root` itself, whose name contains the text.
Handle<SceneObject> GetNameChild(SceneObject& root, std::string_view name, bool includeUnactive);
void SetLayer(SceneObject& object, int layer, bool includeChild);
void SetAlpha(Graphic& graphic, float alpha);

/// Makes it a child of `parent`, at the parent's position and rotation. Does nothing if either is missing.
void SetParentZero(Handle<SceneObject> object, Handle<SceneObject> parent);
/// Zeroes the local position and rotation.
void SetPosZero(SceneObject& object);
/// The same, and sets the scale to one.
void ResetAll(SceneObject& object);

/// Destroys the children at the end of the frame. Does nothing if the parent is missing.
void ClearChild(Handle<SceneObject> parent);
void ClearChildImmediate(SceneObject& parent);

// What cannot be read gives 0. Blanks around a number are allowed.
int ToInt(std::string_view text);
/// Halves go to the even neighbour.
inline int ToInt(double number) {
    return RoundToInt(number);
}
/// Thousands separators and an exponent are allowed.
float ToFloat(std::string_view text);
/// Up to four numbers between separators; the missing ones are 0.
Vector4 ToVector(std::string_view text, char separator);
/// From "(x, y, z)".
Vector3 ToVector(std::string_view text);

}  // namespace ExtendUtil
}  // namespace nf
