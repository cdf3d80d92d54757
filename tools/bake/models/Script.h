// The notation of models, materials, textures and floor plans: a line is a word, then values, then key=value options;
// lines indented below it belong to it. docs/content.md describes it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Failure.h"
#include "engine/core/Maths.h"

namespace nf::bake {

/// One value of a line: a word, a quoted text, a colour, or numbers joined by commas.
struct Value {
    std::vector<float> Numbers() const;
    float Number() const;
    /// For both, one number stands for all.
    Vector2 Pair() const;
    Vector3 Triple() const;
    Color Colour() const;

    std::string text;
};

class Line {
public:
    /// The lines that are not indented. `file` is what failures are reported under.
    static std::vector<Line> Parse(std::string_view text, const std::string& file);

    /// Throws if there are too few values.
    const Value& At(size_t index) const;
    /// Null if the option is not given.
    const Value* Find(const std::string& key) const;
    const Value& Need(const std::string& key) const;

    float Get(const std::string& key, float fallback) const;
    Vector2 Get(const std::string& key, Vector2 fallback) const;
    Vector3 Get(const std::string& key, Vector3 fallback) const;
    Color Get(const std::string& key, Color fallback) const;
    std::string Get(const std::string& key, const std::string& fallback) const;
    /// Whether the option is given as "yes".
    bool Is(const std::string& key) const;

    /// Runs `body`, which interprets the line; then refuses any option that nobody asked for, as it must be a slip of
    /// the pen. Failures name the file and line.
    template <class Body>
    void Interpret(Body&& body) const {
        Within(where, [&] {
            body();
            RefuseUnasked();
        });
    }

    /// "file:line"
    const std::string& Where() const { return where; }

    std::string word;
    std::vector<Value> values;
    std::map<std::string, Value> options;
    std::vector<Line> children;

private:
    void Split(std::string_view text);
    void RefuseUnasked() const;

    std::string where;
    mutable std::set<std::string> asked;
};

}  // namespace nf::bake
