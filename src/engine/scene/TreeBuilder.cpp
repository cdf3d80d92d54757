/*
 * Builds trees of sleeping objects, either from a template's resolved tree or by copying live
 * objects. Both ways work in passes: first every object and component is made, then the fields are
 * filled in, so that a reference may point anywhere in the tree, whatever the order. After that
 * the transforms are told that the tree is built, parents first. Waking, which lets the hooks run,
 * is a separate last step, so that callers of a build can still adjust the instance.
 */
#include "engine/scene/TreeBuilder.h"

#include <deque>

#include "engine/core/Types.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

namespace nf {
namespace {

/// Components are the capitalised keys of an object. "BoxCollider#2" is a second one of its class.
bool IsComponentKey(const std::string& key) {
    return !key.empty() && key[0] >= 'A' && key[0] <= 'Z';
}

/// A component's "class" names a class that takes the place of its key's, so that a kind can extend a template and keep
/// the fields that the template gives its base class.
constexpr std::string_view kClassKey = "class";

// "BoxCollider#2" creates a "BoxCollider": the number only keeps the keys of one record distinct.
// A key without "#" is taken whole.
Ref<Component> CreateComponent(std::string_view key) {
    const Ref<Object> made = Types::Create(key.substr(0, key.find('#')));
    Component* component = dynamic_cast<Component*>(made.Get());
    if (!component) Fail("{} is not a component", key);
    return component;
}

Ref<Component> CreateComponent(std::string_view key, const Json& fields) {
    if (!fields.IsMap() || !fields.Has(kClassKey)) return CreateComponent(key);
    return Within(key, [&] { return CreateComponent(fields[kClassKey].AsString()); });
}

// Goes by the dynamic type, so a subclass of Transform is copied as that subclass.
Ref<Component> CreateLike(const Component& original) {
    if (typeid(original) == typeid(Transform)) return New<Transform>();
    return CreateComponent(TypeName(typeid(original)));
}

/// Resolves references by path. "." is the object itself and ".." its parent. Otherwise the path's first name means the
/// nearest object so named: below the object, then below its parent, and so on out to the tree's root.
class TreeContext : public FieldContext {
public:
    TreeContext(SceneObject& root, SceneObject& from) : root(root), from(from) {}

    Object* ReadReference(const Json& reference, Cast cast, const std::type_info& wanted) override {
        const std::string& path = reference.AsString();
        const Handle<SceneObject> object = path.starts_with('.') ? from.Find(path) : FindNearest(path);
        // A path with ".." could climb out of the tree being built, into the parent that it is to
        // hang under; such an object is refused.
        if (!object || !object->IsInside(root)) Fail("there is no object \"{}\"", path);
        // The object itself is tried before its components, and of those the first that fits is
        // taken.
        if (cast(*object)) return object.Get();
        for (const auto& component : object->Components()) {
            if (cast(*component)) return component.Get();
        }
        Fail("\"{}\" has no {}", path, TypeName(wanted));
    }

private:
    Handle<SceneObject> FindNearest(std::string_view path) const {
        const std::string_view first = path.substr(0, path.find('/'));
        // For "Arm", the rest would start at 4 in a text of length 3, and substr() would throw;
        // the minimum makes it 3, an empty rest.
        const std::string_view rest = path.substr(std::min(first.size() + 1, path.size()));
        const SceneObject* searched = nullptr;
        // Widens the search one ancestor at a time, breadth first within each. From Hand in
        // Root/Arm/Hand it looks below Hand, then below Arm, then below Root, and ends once Root
        // has been searched.
        for (SceneObject* scope = &from; searched != &root; searched = std::exchange(scope, scope->Parent().Get())) {
            for (std::deque<SceneObject*> open{scope}; !open.empty(); open.pop_front()) {
                for (const auto& child : open.front()->ChildrenInPlace()) {
                    if (auto found = child->Name() == first ? child->Find(rest) : nullptr) return found;
                    // The subtree that the previous round covered is not entered again, though its
                    // top object is still compared by name, since that round looked only below it.
                    if (child.Get() != searched) open.push_back(child.Get());
                }
            }
        }
        // The root is nobody's child within the search, so it is tried by itself, last.
        return root.Name() == first ? root.Find(rest) : nullptr;
    }

    SceneObject& root;
    SceneObject& from;
};

}  // namespace

// A component whose fields wait until the whole tree stands.
struct TreeBuilder::Unread {
    Ref<Component> component;
    Json fields;
};

struct TreeBuilder::Copied {
    Object* original;
    Object* copy;
};

Ref<SceneObject> TreeBuilder::Build(const Template& source, Handle<SceneObject> parent) {
    Ref<SceneObject> root;
    try {
        Within([&] { return source.Path() + std::string(Template::kExtension); },
               [&] {
                   std::vector<Unread> unread;
                   BuildNode(source.Tree(), parent.IsSet() ? &*parent : nullptr, root, unread);
                   for (const auto& [component, json] : unread) {
                       Fields fields;
                       component->Describe(fields);
                       // Made for each component, since a path is looked up from the object that
                       // holds it.
                       TreeContext context(*root, component->GetObject());
                       Within([&] { return component->Label(); }, [&] { fields.Read(json, context, kClassKey); });
                   }
                   Finish(*root);
               });
    } catch (...) {
        // BuildNode() hands out the root as soon as it exists, so a failure further down still
        // finds the half-built tree here to destroy.
        if (root) root->DestroyNow();
        throw;
    }
    return root;
}

void TreeBuilder::BuildNode(const Json& node, SceneObject* parent, Ref<SceneObject>& made,
                            std::vector<Unread>& unread) {
    const std::string& name = Within("name", [&]() -> const std::string& { return node["name"].AsString(); });
    Within(name, [&] {
        const std::vector<Json::Member> members = node.Members();
        // The list is shared by the whole tree; the entries from this index on are the node's own.
        const size_t firstComponent = unread.size();
        // Components are made before their object, because one of them may be a kind of Transform,
        // which the object must be created with.
        Ref<Transform> placement;
        for (const auto& [key, value] : members) {
            if (!IsComponentKey(key)) continue;
            unread.push_back({CreateComponent(key, value), value});
            if (auto* transform = dynamic_cast<Transform*>(unread.back().component.Get())) placement = transform;
        }

        const bool isRoot = !made;
        const Ref<SceneObject> object =
            SceneObject::CreateAsleep(name, parent, placement ? placement : New<Transform>());
        if (isRoot) {
            made = object;
        } else {
            // Comes before the properties, so that a "layer" of the object's own wins, and before
            // the children are built, so that they inherit the result.
            object->layer = parent->layer;
        }
        for (size_t i = firstComponent; i < unread.size(); ++i) {
            if (unread[i].component.Get() != placement.Get()) object->Attach(unread[i].component);
        }
        for (const auto& [key, value] : members) {
            if (!IsComponentKey(key)) Within(key, [&] { SetProperty(*object, key, value); });
        }
        if (!node.Has("children")) return;
        for (const Json& child : node["children"].Items()) BuildNode(child, object.Get(), made, unread);
    });
}

void TreeBuilder::SetProperty(SceneObject& object, const std::string& key, const Json& value) {
    if (key == "position") {
        // Place() leaves out OnMoved(): a subclass of Transform has not had its fields read yet.
        object.transform->Place(FromJson<Vector3>(value));
    } else if (key == "rotation") {
        object.transform->SetLocalRotation(FromJson<Quaternion>(value));
    } else if (key == "scale") {
        object.transform->SetLocalScale(FromJson<Vector3>(value));
    } else if (key == "active") {
        object.activeSelf = value.AsBool();
    } else if (key == "layer") {
        object.layer = ReadLayer(value);
    } else if (key == "tag") {
        object.tag = value.AsString();
    } else if (key != "name" && key != "children") {
        // "name" and "children" are left to BuildNode(); any other key is an error, so that a
        // misspelt one does not pass unnoticed.
        Fail("unknown property");
    }
}

Handle<SceneObject> TreeBuilder::Wake(const Ref<SceneObject>& root) {
    root->Wake();
    return root;
}

Handle<SceneObject> TreeBuilder::Clone(SceneObject& original, Handle<SceneObject> parent) {
    // Copied apart from the tree, since the parent may lie inside the original.
    std::vector<Copied> copied;
    const Ref<SceneObject> root = CloneNode(original, nullptr, copied);
    CloneContext context;
    // All pairs are entered before the first field is copied, since a field may refer to an object
    // that comes later in the list.
    for (const Copied& pair : copied) context.Remap(*pair.original, *pair.copy);
    for (const Copied& pair : copied) context.CopyFields(*pair.original, *pair.copy);
    if (parent) {
        // Siblings() is asked on both sides of the change of parent: first for the list that the
        // copy leaves, then for the one that it joins. The transforms' own links must be changed
        // along with it.
        std::erase(root->Siblings(), root);
        root->parent = parent.Get();
        root->Siblings().push_back(root);
        root->transform->parentTransform = parent->transform;
        parent->transform->childTransforms.push_back(root->transform);
        // The local placement is kept, so a world placement worked out without the parent no
        // longer holds.
        root->transform->Invalidate();
    }
    Finish(*root);
    return Wake(root);
}

Ref<SceneObject> TreeBuilder::CloneNode(SceneObject& original, SceneObject* parent, std::vector<Copied>& copied) {
    const Transform& placement = *original.transform;
    const Ref<Component> transform = CreateLike(placement);
    const auto copy = SceneObject::CreateAsleep(original.name, parent, static_cast<Transform*>(transform.Get()));
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->activeSelf = original.activeSelf;
    copy->transform->Place(placement.LocalPosition());
    copy->transform->SetLocalRotation(placement.LocalRotation());
    copy->transform->SetLocalScale(placement.LocalScale());
    copied.push_back({&original, copy.Get()});
    for (const auto& component : original.components) {
        if (component.Get() != &placement) copy->Attach(CreateLike(*component));
        // The last component is the one just attached or, for the transform, the one that the copy
        // was created with. The pairs match only while the transform comes first among the
        // original's components.
        copied.push_back({component.Get(), copy->components.back().Get()});
    }
    for (const auto& child : original.children) CloneNode(*child, copy.Get(), copied);
    return copy;
}

// Parents go first, so a transform's OnBuilt() can build on what its parent's has set.
void TreeBuilder::Finish(SceneObject& object) {
    object.transform->OnBuilt();
    for (const auto& child : object.children) Finish(*child);
}

}  // namespace nf
