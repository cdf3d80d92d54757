/*
 * Reaches into scene objects for callers that may hold nothing, and reads loosely written text as
 * numbers. Functions that take a handle test it first, while those that take a reference leave
 * that to the caller. The text conversions build on one another: the bracketed ToVector() strips
 * the ends, the other cuts pieces, ToFloat() drops commas and Parse() does the reading.
 */
#include "framework/ExtendUtil.h"

#include <charconv>

#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "framework/Clog.h"

namespace nf::ExtendUtil {
namespace {

template <class Number>
Number Parse(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    // Text of blanks alone gives npos here, which the minimum turns into the full size, leaving an
    // empty view.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    // For an empty view npos + 1 wraps to 0, so the result stays empty.
    text = text.substr(0, text.find_last_not_of(kBlanks) + 1);
    // std::from_chars takes no leading plus. "+-5" keeps its plus and so reads as 0, not -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);

    Number number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be used up: "12abc" gives 0, and so does a number out of range.
    return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

}  // namespace

void OnActive(Handle<SceneObject> object, bool active) {
    if (object) {
        object->SetActive(active);
    } else {
        Clog::LogE("还没找到对象呢,你到底有过对象吗?");
    }
}

void OnActive(Handle<Component> component, bool active) {
    OnActive(component ? &component->GetObject() : nullptr, active);
}

Handle<SceneObject> GetNameChild(SceneObject& root, std::string_view name, bool includeUnactive) {
    if (root.Name().find(name) != std::string::npos) return root;
    for (const Ref<SceneObject>& child : root.ChildrenInPlace()) {
        // A skipped child takes its whole subtree with it, while `root` itself is tested even when
        // inactive.
        if (!includeUnactive && !child->IsActiveSelf()) continue;
        if (Handle<SceneObject> found = GetNameChild(*child, name, includeUnactive)) return found;
    }
    return nullptr;
}

void SetLayer(SceneObject& object, int layer, bool includeChild) {
    object.SetLayer(layer);
    if (!includeChild) return;
    for (const Ref<SceneObject>& child : object.ChildrenInPlace()) SetLayer(*child, layer, true);
}

void SetAlpha(Graphic& graphic, float alpha) {
    graphic.SetAlpha(alpha);
}

void SetParentZero(Handle<SceneObject> object, Handle<SceneObject> parent) {
    if (!object || !parent) return;
    object->SetParent(parent);
    SetPosZero(*object);
}

void SetPosZero(SceneObject& object) {
    object.GetTransform().SetLocalRotation(Quaternion());
    object.GetTransform().SetLocalPosition(Vector3());
}

void ResetAll(SceneObject& object) {
    SetPosZero(object);
    object.GetTransform().SetLocalScale(Vector3(1));
}

void ClearChild(Handle<SceneObject> parent) {
    if (!parent) return;
    for (const Handle<SceneObject>& child : parent->Children()) child->Destroy();
}

void ClearChildImmediate(SceneObject& parent) {
    // A copy, because destroying a child changes the parent's own list during the walk.
    const std::vector<Handle<SceneObject>> children = parent.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (*child) (*child)->DestroyNow();
    }
}

int ToInt(std::string_view text) {
    return Parse<int>(text);
}

float ToFloat(std::string_view text) {
    std::string digits(text);
    std::erase(digits, ',');
    const float number = Parse<float>(digits);
    // std::from_chars also accepts "inf" and "nan", which must not get into positions or tables.
    return std::isfinite(number) ? number : 0;
}

Vector4 ToVector(std::string_view text, char separator) {
    Vector4 vector;
    for (int i = 0; i < vector.length() && !text.empty(); ++i) {
        const std::string_view piece = text.substr(0, text.find(separator));
        vector[i] = ToFloat(piece);
        // Steps over the piece and its separator; the last piece has none, hence the minimum.
        // "1;;3" split at ';' gives 1, 0, 3, 0.
        text.remove_prefix(std::min(piece.size() + 1, text.size()));
    }
    return vector;
}

Vector3 ToVector(std::string_view text) {
    // The outer two characters go unread, whatever they are, and the fourth number is dropped.
    return text.size() < 2 ? Vector3() : Vector3(ToVector(text.substr(1, text.size() - 2), ','));
}

}  // namespace nf::ExtendUtil
