// An immutable JSON value that is cheap to copy and keeps the parser's heavy header out of the files that use it.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nf {

/// Members keep their order. Reading a value as what it is not throws.
class Json {
public:
    using Member = std::pair<std::string, Json>;

    /// null
    Json();
    explicit Json(nlohmann::ordered_json value);

    /// Comments are allowed. Throws on a syntax error or on absurdly deep nesting.
    static Json Parse(std::string_view text);
    static Json Bool(bool value);
    static Json Integer(int64_t value);
    static Json Number(double value);
    static Json String(std::string_view value);
    static Json Array(const std::vector<Json>& items);
    static Json Map(const std::vector<Member>& members);

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsMap() const;

    bool AsBool() const;
    int64_t AsInteger() const;
    double AsNumber() const;
    const std::string& AsString() const;
    std::vector<Json> Items() const;
    std::vector<Member> Members() const;

    /// Null if this is no map or lacks the member.
    Json operator[](std::string_view key) const;
    bool Has(std::string_view key) const;

    std::string Dump() const;
    const nlohmann::ordered_json& Raw() const { return *value; }

private:
    Json Part(const nlohmann::ordered_json& part) const;
    void Expect(bool matches, const char* kind) const;

    std::shared_ptr<const nlohmann::ordered_json> value;
};

}  // namespace nf
