// Builds object trees for templates, scenes and clones: first every object and component, then their fields, so that
// references can point anywhere in the tree.
#pragma once

#include "engine/scene/SceneObject.h"

namespace nf {

class Json;
class Template;

class TreeBuilder {
public:
    /// The tree is asleep: no hook has run.
    static Ref<SceneObject> Build(const Template& source, Handle<SceneObject> parent);
    static Handle<SceneObject> Wake(const Ref<SceneObject>& root);
    static Handle<SceneObject> Clone(SceneObject& original, Handle<SceneObject> parent);

private:
    struct Unread;
    struct Copied;

    static void BuildNode(const Json& node, SceneObject* parent, Ref<SceneObject>& made, std::vector<Unread>& unread);
    static void SetProperty(SceneObject& object, const std::string& key, const Json& value);
    static Ref<SceneObject> CloneNode(SceneObject& original, SceneObject* parent, std::vector<Copied>& copied);
    static void Finish(SceneObject& object);
};

}  // namespace nf
