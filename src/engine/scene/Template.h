// An object template: a tree of named objects with components, from which instances are made. docs/content.md
// describes the format.
#pragma once

#include "engine/assets/Assets.h"
#include "engine/scene/SceneObject.h"

namespace nf {

class Template : public Asset {
public:
    static constexpr std::string_view kExtension = ".object.json";
    static std::shared_ptr<Template> Load(const AssetFile& file);
    /// One that is not in the package, though it may extend those that are.
    static std::shared_ptr<Template> Parse(std::string_view text, const std::string& name = "Object");

    /// Makes an instance with the template's local placement, and runs its hooks if it is active. Throws, leaving
    /// nothing behind, if a component, field or reference is wrong.
    Handle<SceneObject> Instantiate(Handle<SceneObject> parent = {}) const;
    /// The same at a world placement, which the hooks already see.
    Handle<SceneObject> Instantiate(Vector3 position, Quaternion rotation, Handle<SceneObject> parent = {}) const;
    /// An instance whose root is switched off, so that it can be set up before any hook runs.
    Handle<SceneObject> InstantiateInactive(Handle<SceneObject> parent = {}) const;

    /// Builds an instance that never wakes, and has every component validate itself.
    void Check() const;

    /// The root object's name.
    const std::string& Name() const { return tree["name"].AsString(); }
    /// Only meant to be extended: it may leave required fields open.
    bool IsAbstract() const { return source.Has("abstract"); }
    /// The tree with every extension resolved.
    const Json& Tree() const { return tree; }

private:
    friend class TemplateResolver;

    Json source;
    Json tree;
};

}  // namespace nf
