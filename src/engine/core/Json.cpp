/*
 * Wraps a parsed JSON tree in a shared pointer to constant data, so copying a Json copies only the
 * pointer. Lookups and lists hand out Json values that point into the same tree and share its
 * ownership, while building an array or a map copies its parts into a new tree. The typed readers
 * pass through Expect, which throws on a mismatch.
 */
#include "engine/core/Json.h"

#include <nlohmann/json.hpp>

#include "engine/core/Failure.h"

namespace nf {
namespace {

using Value = nlohmann::ordered_json;

/// Copying and printing recurse, so input from outside must not nest without bound.
constexpr int kMaxDepth = 200;

const Value kNull;

}  // namespace

// Points at the static null without owning it, so that a null allocates nothing and the pointer
// can always be followed.
Json::Json() : value(std::shared_ptr<void>(), &kNull) {}

Json::Json(Value value) : value(std::make_shared<const Value>(std::move(value))) {}

Json Json::Parse(std::string_view text) {
    // Runs while the text is being parsed, so deep input is stopped before its whole tree is
    // built. Returning true keeps the value.
    const auto limitDepth = [](int depth, Value::parse_event_t, Value&) {
        if (depth > kMaxDepth) Fail("the JSON is nested too deeply");
        return true;
    };
    try {
        return Json(Value::parse(text, limitDepth, /*allow_exceptions=*/true, /*ignore_comments=*/true));
    } catch (const Value::exception& error) {
        const std::string_view message = error.what();
        // Cuts the library's tag: "[json.exception.parse_error.101] parse error" becomes "parse
        // error".
        Fail("{}", message.substr(message.find("] ") + 2));
    }
}

Json Json::Bool(bool value) {
    return Json(Value(value));
}

Json Json::Integer(int64_t value) {
    return Json(Value(value));
}

Json Json::Number(double value) {
    return Json(Value(value));
}

Json Json::String(std::string_view value) {
    return Json(Value(std::string(value)));
}

Json Json::Array(const std::vector<Json>& items) {
    // Created as an array outright, so that an empty list is [] and not null.
    Value array = Value::array();
    for (const Json& item : items) array.push_back(item.Raw());
    return Json(std::move(array));
}

Json Json::Map(const std::vector<Member>& members) {
    Value map = Value::object();
    // A repeated key keeps its first position and takes the last value.
    for (const auto& [key, member] : members) map[key] = member.Raw();
    return Json(std::move(map));
}

bool Json::IsNull() const {
    return value->is_null();
}

bool Json::IsBool() const {
    return value->is_boolean();
}

bool Json::IsNumber() const {
    return value->is_number();
}

bool Json::IsString() const {
    return value->is_string();
}

bool Json::IsArray() const {
    return value->is_array();
}

bool Json::IsMap() const {
    return value->is_object();
}

bool Json::AsBool() const {
    Expect(IsBool(), "true or false");
    return value->get<bool>();
}

int64_t Json::AsInteger() const {
    // Goes by the stored type: 3.0 is a floating-point value and is refused, though it has no
    // fraction.
    Expect(value->is_number_integer(), "a whole number");
    return value->get<int64_t>();
}

double Json::AsNumber() const {
    Expect(IsNumber(), "a number");
    return value->get<double>();
}

// The reference points into the tree and lasts as long as some Json still shares that tree, even
// if this one is a temporary.
const std::string& Json::AsString() const {
    Expect(IsString(), "a text");
    return value->get_ref<const std::string&>();
}

std::vector<Json> Json::Items() const {
    Expect(IsArray(), "a list");
    std::vector<Json> items;
    items.reserve(value->size());
    for (const Value& item : *value) items.push_back(Part(item));
    return items;
}

std::vector<Json::Member> Json::Members() const {
    Expect(IsMap(), "a record");
    std::vector<Member> members;
    members.reserve(value->size());
    for (const auto& [key, member] : value->get_ref<const Value::object_t&>()) members.emplace_back(key, Part(member));
    return members;
}

Json Json::operator[](std::string_view key) const {
    const auto found = value->find(key);
    // A missing member and one that is null look alike here; Has tells them apart.
    return found == value->end() ? Json() : Part(*found);
}

bool Json::Has(std::string_view key) const {
    return value->contains(key);
}

std::string Json::Dump() const {
    // Prints on one line and leaves non-ASCII text unescaped. Invalid UTF-8 is replaced, where the
    // default handler would throw.
    return value->dump(-1, ' ', false, Value::error_handler_t::replace);
}

Json Json::Part(const Value& part) const {
    Json result;
    // The new pointer addresses the part but shares ownership of the whole tree, so one small part
    // keeps all of it in memory.
    result.value = {value, &part};
    return result;
}

void Json::Expect(bool matches, const char* kind) const {
    if (!matches) Fail("expected {}, found {}", kind, value->type_name());
}

}  // namespace nf
