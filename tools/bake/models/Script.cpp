/*
 * Turns indented text into a tree of lines and reads their values as types on request. Parse cuts
 * the text into rows, Split cuts a row into word, values and options, and everything stays text
 * until a getter converts it. Find notes each option that it hands out, and Interpret afterwards
 * refuses those not noted. So a body has to ask for every option it accepts, even one that makes
 * no difference in the case at hand.
 */
#include "bake/models/Script.h"

#include <charconv>

namespace nf::bake {
namespace {

// "2" becomes (2, 2, 2) as a triple, while "1,2" fails.
template <class Vector>
Vector VectorOf(const Value& value) {
    const std::vector<float> numbers = value.Numbers();
    if (numbers.size() == 1) return Vector(numbers[0]);
    if (std::ssize(numbers) != Vector::length()) Fail("expected {} numbers, found {}", Vector::length(), value.text);
    Vector vector;
    for (int i = 0; i < Vector::length(); ++i) vector[i] = numbers[i];
    return vector;
}

}  // namespace

std::vector<float> Value::Numbers() const {
    std::vector<float> numbers;
    const char* end = text.data() + text.size();
    for (const char* next = text.data();;) {
        // Parses straight into the element just added. An empty text or a trailing comma leaves
        // nothing to parse and fails; "inf" and "nan" do parse, and are refused by the check for
        // finite numbers.
        const auto [stop, fault] = std::from_chars(next, end, numbers.emplace_back());
        if (fault != std::errc() || !std::isfinite(numbers.back()) || (stop != end && *stop != ',')) {
            Fail("expected numbers, found \"{}\"", text);
        }
        if (stop == end) return numbers;
        next = stop + 1;
    }
}

float Value::Number() const {
    // A vector of one number shares the check of the count, so "1,2" is refused here.
    return VectorOf<glm::vec<1, float>>(*this).x;
}

Vector2 Value::Pair() const {
    return VectorOf<Vector2>(*this);
}

Vector3 Value::Triple() const {
    return VectorOf<Vector3>(*this);
}

Color Value::Colour() const {
    const auto color = Color::Parse(text);
    if (!color) Fail("expected a colour, found \"{}\"", text);
    return *color;
}

std::vector<Line> Line::Parse(std::string_view text, const std::string& file) {
    Line root;
    // The chain of lines that the next row may belong to. Indents are never negative, so the root
    // at -1 is never popped. A line's children only grow once the pointers to earlier ones are
    // popped, so reallocation leaves none dangling.
    std::vector<std::pair<int, Line*>> open{{-1, &root}};
    for (int number = 1; !text.empty(); ++number) {
        const std::string_view row = text.substr(0, text.find('\n'));
        text.remove_prefix(std::min(row.size() + 1, text.size()));
        Line line;
        line.where = fmt::format("{}:{}", file, number);
        Within(line.where, [&] { line.Split(row); });
        // Blank rows and comments count as line numbers but do not end a block, however they are
        // indented.
        if (line.word.empty()) continue;
        // A tab counts as one column, like a space.
        const int indent = row.find_first_not_of(" \t");
        while (open.back().first >= indent) open.pop_back();
        open.emplace_back(indent, &open.back().second->children.emplace_back(std::move(line)));
    }
    return std::move(root.children);
}

void Line::Split(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r";
    for (size_t i = text.find_first_not_of(kBlanks); i < text.size(); i = text.find_first_not_of(kBlanks, i)) {
        // Only at the start of a token, so "a//b" remains text.
        if (text.substr(i).starts_with("//")) return;
        std::string key, token;
        bool quoted = false;
        for (; i < text.size() && (quoted || kBlanks.find(text[i]) == text.npos); ++i) {
            if (text[i] == '"') {
                quoted = !quoted;
            } else if (text[i] == '=' && !quoted && key.empty()) {
                // Only the first bare "=" splits: a=b=c gives the key "a" and the text "b=c".
                key = std::exchange(token, {});
            } else {
                token += text[i];
            }
        }
        if (quoted) Fail("a quotation is not closed");
        if (word.empty()) {
            if (!key.empty() || token.empty()) Fail("a line begins with a word");
            word = token;
        } else if (key.empty()) {
            values.push_back({token});
        } else if (!options.try_emplace(key, Value{token}).second) {
            Fail("{}= is given twice", key);
        }
    }
}

const Value& Line::At(size_t index) const {
    if (index >= values.size()) Fail("{} needs {} values", word, index + 1);
    return values[index];
}

const Value* Line::Find(const std::string& key) const {
    const auto found = options.find(key);
    if (found == options.end()) return nullptr;
    asked.insert(key);
    return &found->second;
}

const Value& Line::Need(const std::string& key) const {
    const Value* value = Find(key);
    if (!value) Fail("{} needs {}=", word, key);
    return *value;
}

float Line::Get(const std::string& key, float fallback) const {
    // The fallback is for a missing option; one that is given but malformed fails.
    return Find(key) ? Need(key).Number() : fallback;
}

Vector2 Line::Get(const std::string& key, Vector2 fallback) const {
    return Find(key) ? Need(key).Pair() : fallback;
}

Vector3 Line::Get(const std::string& key, Vector3 fallback) const {
    return Find(key) ? Need(key).Triple() : fallback;
}

Color Line::Get(const std::string& key, Color fallback) const {
    return Find(key) ? Need(key).Colour() : fallback;
}

std::string Line::Get(const std::string& key, const std::string& fallback) const {
    return Find(key) ? Need(key).text : fallback;
}

bool Line::Is(const std::string& key) const {
    const std::string answer = Get(key, "no");
    if (answer != "yes" && answer != "no") Fail("{}= is yes or no", key);
    return answer == "yes";
}

void Line::RefuseUnasked() const {
    for (const auto& [key, value] : options) {
        if (!asked.contains(key)) Fail("{} has no option {}=", word, key);
    }
}

}  // namespace nf::bake
