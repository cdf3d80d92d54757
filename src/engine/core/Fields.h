// Field description. A class lists its fields once, in Describe(); that list serves reading templates and data files,
// writing saves, cloning and checking.
//
//     void Hatch::Describe(Fields& fields) {
//         GearBase::Describe(fields);
//         fields.Required("lid", lid);
//         fields.Optional("swingSeconds", swingSeconds);
//     }
//
// A field is a number, bool, string, enumeration (by name or number), vector ([x, y, z]), Quaternion (Euler angles),
// Color ("#RRGGBB[AA]"), Curve or Json; a struct with a Describe(); a Handle (an object's path); a shared_ptr to an
// asset (its path); a Ref to a polymorphic record ({"type": "ClassName", ...}); or an optional, vector, array, set or
// map of these. Specialise Codec for anything else.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Delegate.h"
#include "engine/core/Enums.h"
#include "engine/core/Json.h"
#include "engine/core/Maths.h"

namespace nf {

/// What reading and writing need besides the value itself.
class FieldContext {
public:
    /// Gives the object as the wanted class or interface, or null.
    using Cast = void* (*)(Object&);

    virtual ~FieldContext() = default;

    /// Finds the object that a Handle field names. Only templates and clones have objects to refer to.
    virtual Object* ReadReference(const Json& reference, Cast cast, const std::type_info& wanted);
    virtual Json WriteReference(Object* object);

    /// An asset that has no path, because it was made at run time, can only be carried over to a clone.
    virtual std::shared_ptr<void> ReadShared(const Json& reference);
    virtual Json WriteShared(std::shared_ptr<void> asset);

    /// Authored content is strict. Saves and replies, which another version may have written, are read leniently:
    /// unknown members and nulls are passed over, and nothing is required.
    bool lenient = false;
};

/// Reads and writes one kind of field:
///     static void Read(T& value, const Json& json, FieldContext& context);
///     static Json Write(const T& value, FieldContext& context);
template <class T>
struct Codec;

class Fields {
public:
    /// The data must set it.
    template <class T>
    void Required(std::string_view name, T& value) {
        Add(name, value, true);
    }

    /// Keeps the value that it has unless the data sets it.
    template <class T>
    void Optional(std::string_view name, T& value) {
        Add(name, value, false);
    }

    /// Offers a method that data can call by name: from a Binding, a clip's event or a cutscene's signal. It takes
    /// nothing, or one text.
    template <class T, class Function>
    void Method(std::string_view name, T* object, Function method) {
        if (name != wantedMethod) return;
        if constexpr (std::is_invocable_v<Function, T*>) {
            foundMethod = {object, [object, method](const std::string&) { (object->*method)(); }};
        } else {
            foundMethod = {object, method};
        }
    }

    /// Throws, naming the field, on whatever does not fit.
    void Read(const Json& json, FieldContext& context, std::string_view ignoredKey = {}) const;
    std::vector<Json::Member> Write(FieldContext& context) const;

    /// Empty if the object offers no such method.
    static Action<const std::string&> FindMethod(Object& object, std::string_view name);

private:
    struct Field {
        std::string_view name;
        bool required;
        void* value;
        void (*read)(void*, const Json&, FieldContext&);
        Json (*write)(const void*, FieldContext&);
    };

    template <class T>
    static void ReadField(void* value, const Json& json, FieldContext& context) {
        Codec<T>::Read(*static_cast<T*>(value), json, context);
    }

    template <class T>
    static Json WriteField(const void* value, FieldContext& context) {
        return Codec<T>::Write(*static_cast<const T*>(value), context);
    }

    template <class T>
    void Add(std::string_view name, T& value, bool required) {
        list.push_back({name, required, &value, &ReadField<T>, &WriteField<T>});
    }

    std::vector<Field> list;
    std::string_view wantedMethod;
    Action<const std::string&> foundMethod;
};

/// Reads a value of any field type from authored data.
template <class T>
T FromJson(const Json& json) {
    FieldContext context;
    T value{};
    Codec<T>::Read(value, json, context);
    return value;
}

/// The same for saves and replies; see FieldContext::lenient.
template <class T>
T FromJsonLenient(const Json& json) {
    FieldContext context;
    context.lenient = true;
    T value{};
    Codec<T>::Read(value, json, context);
    return value;
}

template <class T>
Json ToJson(const T& value) {
    FieldContext context;
    return Codec<T>::Write(value, context);
}

namespace detail {

int64_t ReadInteger(const Json& json, int64_t min, int64_t max);
int ReadEnum(const Json& json, std::span<const std::string_view> names);
/// `create` makes the declared class when the data names none; it is null if that class is abstract.
Ref<Object> ReadRecord(const Json& json, FieldContext& context, Ref<Object> (*create)());
Json WriteRecord(Object* record, FieldContext& context);
Ref<Object> CloneRecord(Object& record);

/// Calls `read` with each item or member, and says in a failure which one it was.
void ReadItems(const Json& json, const std::function<void(const Json&)>& read);
void ReadMembers(const Json& json, const std::function<void(const std::string&, const Json&)>& read);

template <class T>
T ReadValue(const Json& json, FieldContext& context) {
    T value{};
    Codec<T>::Read(value, json, context);
    return value;
}

template <class Range>
Json WriteItems(const Range& range, FieldContext& context) {
    std::vector<Json> items;
    for (const auto& item : range) items.push_back(Codec<typename Range::value_type>::Write(item, context));
    return Json::Array(items);
}

template <class T>
struct PlainCodec {
    static void Read(T& value, const Json& json, FieldContext& context);
    static Json Write(const T& value, FieldContext& context);
};

template <class T, class... Options>
concept OneOf = (std::same_as<T, Options> || ...);

}  // namespace detail

/// A deep copy of a polymorphic record's described fields. Handles and assets are shared with the original.
template <std::derived_from<Object> T>
Ref<T> CloneRecord(T& record) {
    return static_cast<T*>(detail::CloneRecord(record).Get());
}

template <detail::OneOf<bool, float, double, std::string, Vector2, Vector3, Vector4, Quaternion, Color, Curve, Json> T>
struct Codec<T> : detail::PlainCodec<T> {};

template <class T>
    requires std::integral<T> && (!std::same_as<T, bool>)
struct Codec<T> {
    static void Read(T& value, const Json& json, FieldContext&) {
        constexpr auto max = std::min<uint64_t>(std::numeric_limits<T>::max(), INT64_MAX);
        value = static_cast<T>(detail::ReadInteger(json, std::numeric_limits<T>::min(), max));
    }
    static Json Write(T value, FieldContext&) { return Json::Integer(static_cast<int64_t>(value)); }
};

template <class T>
    requires std::is_enum_v<T>
struct Codec<T> {
    static void Read(T& value, const Json& json, FieldContext&) {
        value = static_cast<T>(detail::ReadEnum(json, NamesOf<T>()));
    }
    static Json Write(T value, FieldContext&) { return Json::Integer(static_cast<int64_t>(value)); }
};

template <class T>
    requires requires(T record, Fields& fields) { record.Describe(fields); }
struct Codec<T> {
    static void Read(T& record, const Json& json, FieldContext& context) {
        Fields fields;
        record.Describe(fields);
        fields.Read(json, context);
    }
    static Json Write(const T& record, FieldContext& context) {
        Fields fields;
        const_cast<T&>(record).Describe(fields);
        return Json::Map(fields.Write(context));
    }
};

template <class T>
struct Codec<Handle<T>> {
    static void Read(Handle<T>& handle, const Json& json, FieldContext& context) {
        const FieldContext::Cast cast = [](Object& object) -> void* { return dynamic_cast<T*>(&object); };
        handle = json.IsNull() ? nullptr : dynamic_cast<T*>(context.ReadReference(json, cast, typeid(T)));
    }
    static Json Write(const Handle<T>& handle, FieldContext& context) {
        return handle ? context.WriteReference(handle.Pin().Get()) : Json();
    }
};

template <class T>
struct Codec<Ref<T>> {
    static void Read(Ref<T>& record, const Json& json, FieldContext& context) {
        Ref<Object> (*create)() = nullptr;
        if constexpr (std::is_default_constructible_v<T>) create = []() -> Ref<Object> { return New<T>(); };
        const Ref<Object> made = detail::ReadRecord(json, context, create);
        record = dynamic_cast<T*>(made.Get());
        if (made && !record) Fail("{} is no {}", json["type"].Dump(), TypeName(typeid(T)));
    }
    static Json Write(const Ref<T>& record, FieldContext& context) {
        return detail::WriteRecord(record.Get(), context);
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static void Read(std::optional<T>& value, const Json& json, FieldContext& context) {
        value.reset();
        if (!json.IsNull()) Codec<T>::Read(value.emplace(), json, context);
    }
    static Json Write(const std::optional<T>& value, FieldContext& context) {
        return value ? Codec<T>::Write(*value, context) : Json();
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static void Read(std::vector<T>& list, const Json& json, FieldContext& context) {
        list.clear();
        detail::ReadItems(json, [&](const Json& item) { list.push_back(detail::ReadValue<T>(item, context)); });
    }
    static Json Write(const std::vector<T>& list, FieldContext& context) { return detail::WriteItems(list, context); }
};

template <class T, size_t N>
struct Codec<std::array<T, N>> {
    static void Read(std::array<T, N>& array, const Json& json, FieldContext& context) {
        auto list = detail::ReadValue<std::vector<T>>(json, context);
        if (list.size() != N) Fail("expected {} items, found {}", N, list.size());
        std::move(list.begin(), list.end(), array.begin());
    }
    static Json Write(const std::array<T, N>& array, FieldContext& context) {
        return detail::WriteItems(array, context);
    }
};

template <class T, class Order>
struct Codec<std::set<T, Order>> {
    static void Read(std::set<T, Order>& set, const Json& json, FieldContext& context) {
        set.clear();
        detail::ReadItems(json, [&](const Json& item) { set.insert(detail::ReadValue<T>(item, context)); });
    }
    static Json Write(const std::set<T, Order>& set, FieldContext& context) { return detail::WriteItems(set, context); }
};

/// Keys are strings, integers or enumerations.
template <class Key, class T, class Order>
struct Codec<std::map<Key, T, Order>> {
    static void Read(std::map<Key, T, Order>& map, const Json& json, FieldContext& context) {
        map.clear();
        detail::ReadMembers(json, [&](const std::string& key, const Json& member) {
            const bool numeric = !std::is_same_v<Key, std::string> && key.find_first_not_of("-0123456789") == key.npos;
            const Json keyJson = numeric ? Json::Parse(key) : Json::String(key);
            Codec<T>::Read(map[detail::ReadValue<Key>(keyJson, context)], member, context);
        });
    }
    static Json Write(const std::map<Key, T, Order>& map, FieldContext& context) {
        std::vector<Json::Member> members;
        for (const auto& [key, value] : map) {
            const Json keyJson = Codec<Key>::Write(key, context);
            members.emplace_back(keyJson.IsString() ? keyJson.AsString() : keyJson.Dump(),
                                 Codec<T>::Write(value, context));
        }
        return Json::Map(members);
    }
};

/// The context of a copy made in memory: references travel as indices into what was written.
class CloneContext : public FieldContext {
public:
    Object* ReadReference(const Json& reference, Cast cast, const std::type_info& wanted) override;
    Json WriteReference(Object* object) override;
    std::shared_ptr<void> ReadShared(const Json& reference) override;
    Json WriteShared(std::shared_ptr<void> asset) override;

    /// References to `original` will lead to `copy`.
    void Remap(Object& original, Object& copy) { copies[&original] = &copy; }
    void CopyFields(Object& from, Object& to);

private:
    std::vector<Object*> references;
    std::vector<std::shared_ptr<void>> assets;
    std::map<Object*, Object*> copies;
};

}  // namespace nf
