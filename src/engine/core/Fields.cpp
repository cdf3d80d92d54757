/*
 * Turns the field lists that Describe builds into JSON and back. Fields walks the list and calls
 * each field's codec, which may recurse into records, items and members, while the FieldContext
 * decides how strict to be and how objects and assets are represented. Cloning uses the same path:
 * it writes one object to JSON in memory and reads that into another. Failures gain the name of
 * each enclosing key or index on their way out.
 */
#include "engine/core/Fields.h"

#include <climits>

#include "engine/core/Types.h"

namespace nf {
namespace {

constexpr std::string_view kTypeKey = "type";

template <class Vector>
void ReadVector(Vector& vector, const Json& json) {
    // A single number fills every component: 2 reads as (2, 2, 2) in a Vector3.
    if (json.IsNumber()) {
        vector = Vector(static_cast<float>(json.AsNumber()));
        return;
    }
    const std::vector<Json> items = json.Items();
    if (items.size() != size_t{Vector::length()}) Fail("expected {} numbers, found {}", Vector::length(), items.size());
    for (int i = 0; i < Vector::length(); ++i) vector[i] = static_cast<float>(items[i].AsNumber());
}

template <class Vector>
Json WriteVector(const Vector& vector) {
    std::vector<Json> items;
    for (int i = 0; i < Vector::length(); ++i) items.push_back(Json::Number(vector[i]));
    return Json::Array(items);
}

Color ReadColor(const Json& json) {
    if (json.IsString()) {
        const auto color = Color::Parse(json.AsString());
        if (!color) Fail("{} is not a colour like \"#RRGGBB\"", json.Dump());
        return *color;
    }
    const auto channels = FromJson<std::vector<float>>(json);
    if (channels.size() != 3 && channels.size() != 4) Fail("a colour has 3 or 4 channels");
    return {channels[0], channels[1], channels[2], channels.size() == 4 ? channels[3] : 1};
}

// The list holds pointers into the object, so it must not be used after the object is gone.
Fields FieldsOf(Object& object) {
    Fields fields;
    object.Describe(fields);
    return fields;
}

}  // namespace

// This and the three below are the defaults for a context that knows no objects or assets;
// CloneContext overrides them all.
Object* FieldContext::ReadReference(const Json&, Cast, const std::type_info&) {
    Fail("only a template can refer to an object");
}

Json FieldContext::WriteReference(Object*) {
    Fail("a reference to an object cannot be written out");
}

std::shared_ptr<void> FieldContext::ReadShared(const Json& reference) {
    Fail("expected an asset's path, found {}", reference.Dump());
}

Json FieldContext::WriteShared(std::shared_ptr<void>) {
    Fail("an asset without a path cannot be written out");
}

void Fields::Read(const Json& json, FieldContext& context, std::string_view ignoredKey) const {
    if (context.lenient && json.IsNull()) return;
    detail::ReadMembers(json, [&](const std::string& key, const Json& member) {
        const auto field = std::ranges::find(list, key, &Field::name);
        if (field == list.end()) {
            // In a strict read an unknown key is an error, except for ignoredKey, through which
            // ReadRecord lets its type key pass.
            if (!context.lenient && key != ignoredKey) Fail("unknown field");
        } else if (!context.lenient || !member.IsNull()) {
            field->read(field->value, member, context);
        }
    });
    for (const Field& field : list) {
        // Counts a field as unset when it is missing or null, even if its codec accepted the null.
        if (field.required && !context.lenient && json[field.name].IsNull()) Fail("{}: must be set", field.name);
    }
}

std::vector<Json::Member> Fields::Write(FieldContext& context) const {
    std::vector<Json::Member> members;
    for (const Field& field : list) members.emplace_back(field.name, field.write(field.value, context));
    return members;
}

// Uses Describe as a lookup: Method compares each offered name with wantedMethod and fills
// foundMethod on a match. The fields gathered on the way are dropped.
Action<const std::string&> Fields::FindMethod(Object& object, std::string_view name) {
    Fields fields;
    fields.wantedMethod = name;
    object.Describe(fields);
    return fields.foundMethod;
}

Object* CloneContext::ReadReference(const Json& reference, Cast, const std::type_info&) {
    Object* original = references.at(reference.AsInteger());
    const auto copy = copies.find(original);
    // Objects without a Remap resolve to themselves, so a copy goes on referring to the same
    // outside object. Remap must therefore be called before the fields are copied, or references
    // within a copied group would lead back to the originals.
    return copy == copies.end() ? original : copy->second;
}

Json CloneContext::WriteReference(Object* object) {
    references.push_back(object);
    return Json::Integer(std::ssize(references) - 1);
}

std::shared_ptr<void> CloneContext::ReadShared(const Json& reference) {
    return assets.at(reference.AsInteger());
}

Json CloneContext::WriteShared(std::shared_ptr<void> asset) {
    // Holding the pointer here keeps the asset alive until the copy has read it.
    assets.push_back(std::move(asset));
    return Json::Integer(std::ssize(assets) - 1);
}

void CloneContext::CopyFields(Object& from, Object& to) {
    // A live object may since have lost a reference that its template had to set.
    lenient = true;
    // Write finishes before Read begins, so every index in the JSON already has its entry. The
    // lists are not cleared between calls, so one context can copy several objects, with indices
    // that keep counting up.
    FieldsOf(to).Read(Json::Map(FieldsOf(from).Write(*this)), *this);
}

namespace detail {

int64_t ReadInteger(const Json& json, int64_t min, int64_t max) {
    const int64_t value = json.AsInteger();
    // The check is made at 64 bits, before the caller narrows the value: for a uint8_t, 256 fails
    // here instead of becoming 0.
    if (value < min || value > max) Fail("{} is out of range", value);
    return value;
}

int ReadEnum(const Json& json, std::span<const std::string_view> names) {
    // A number need not have a name, so values above kHighestNamed can still be read.
    if (json.IsNumber()) return static_cast<int>(ReadInteger(json, INT_MIN, INT_MAX));
    const auto found = std::ranges::find(names, json.AsString());
    // A name's index is its value. Gaps in the enumeration have empty names, so an empty text must
    // not match one.
    if (found != names.end() && !found->empty()) return static_cast<int>(found - names.begin());
    std::vector<std::string_view> known(names.begin(), names.end());
    std::erase(known, std::string_view());
    Fail("{} is none of {}", json.Dump(), fmt::join(known, ", "));
}

Ref<Object> ReadRecord(const Json& json, FieldContext& context, Ref<Object> (*create)()) {
    if (json.IsNull()) return nullptr;
    if (!create && !json.Has(kTypeKey)) Fail("{}: must be set", kTypeKey);
    // A type in the data takes precedence over the declared class. Without one, create is known to
    // be set, because the check above has thrown otherwise.
    const Ref<Object> record = json.Has(kTypeKey) ? Types::Create(json[kTypeKey].AsString()) : create();
    FieldsOf(*record).Read(json, context, kTypeKey);
    return record;
}

Json WriteRecord(Object* record, FieldContext& context) {
    if (!record) return {};
    std::vector<Json::Member> members = FieldsOf(*record).Write(context);
    // Names the object's actual class, not the declared one, so that reading makes the same
    // derived class again.
    members.emplace(members.begin(), kTypeKey, Json::String(TypeName(typeid(*record))));
    return Json::Map(members);
}

Ref<Object> CloneRecord(Object& record) {
    const Ref<Object> copy = Types::Create(TypeName(typeid(record)));
    // Nothing is remapped in this fresh context, so handles in the copy point to the same objects
    // as the original's.
    CloneContext().CopyFields(record, *copy);
    return copy;
}

void ReadItems(const Json& json, const std::function<void(const Json&)>& read) {
    const std::vector<Json> items = json.Items();
    for (size_t i = 0; i < items.size(); ++i) {
        // Nested calls each add their part, giving messages such as "lids: [2]: swingSeconds:
        // ...".
        Within([&] { return fmt::format("[{}]", i); }, [&] { read(items[i]); });
    }
}

void ReadMembers(const Json& json, const std::function<void(const std::string&, const Json&)>& read) {
    for (const auto& [key, member] : json.Members()) Within(key, [&] { read(key, member); });
}

template <class T>
void PlainCodec<T>::Read(T& value, const Json& json, FieldContext&) {
    if constexpr (std::same_as<T, bool>) {
        value = json.AsBool();
    } else if constexpr (std::floating_point<T>) {
        value = static_cast<T>(json.AsNumber());
    } else if constexpr (std::same_as<T, std::string>) {
        value = json.AsString();
    } else if constexpr (std::same_as<T, Quaternion>) {
        value = FromEuler(FromJson<Vector3>(json));
    } else if constexpr (std::same_as<T, Color>) {
        value = ReadColor(json);
    } else if constexpr (std::same_as<T, Curve>) {
        // The keys are read strictly whatever the outer context, and the constructor throws if
        // their times descend.
        value = Curve(FromJson<std::vector<Vector2>>(json));
    } else if constexpr (std::same_as<T, Json>) {
        value = json;
    } else {
        ReadVector(value, json);
    }
}

template <class T>
Json PlainCodec<T>::Write(const T& value, FieldContext&) {
    if constexpr (std::same_as<T, bool>) {
        return Json::Bool(value);
    } else if constexpr (std::floating_point<T>) {
        return Json::Number(value);
    } else if constexpr (std::same_as<T, std::string>) {
        return Json::String(value);
    } else if constexpr (std::same_as<T, Quaternion>) {
        // Written as Euler angles, the form that Read takes.
        return WriteVector(ToEuler(value));
    } else if constexpr (std::same_as<T, Color>) {
        return WriteVector(Vector4(value.r, value.g, value.b, value.a));
    } else if constexpr (std::same_as<T, Curve>) {
        return ToJson(value.Keys());
    } else if constexpr (std::same_as<T, Json>) {
        return value;
    } else {
        return WriteVector(value);
    }
}

// The header only declares these bodies, so each type in its list for PlainCodec needs an
// instantiation here, or code that uses it will not link.
template struct PlainCodec<bool>;
template struct PlainCodec<float>;
template struct PlainCodec<double>;
template struct PlainCodec<std::string>;
template struct PlainCodec<Vector2>;
template struct PlainCodec<Vector3>;
template struct PlainCodec<Vector4>;
template struct PlainCodec<Quaternion>;
template struct PlainCodec<Color>;
template struct PlainCodec<Curve>;
template struct PlainCodec<Json>;

}  // namespace detail
}  // namespace nf
