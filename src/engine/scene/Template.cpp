/*
 * Turns the JSON text of a template into a flat tree, and makes live objects from that tree.
 * Parsing keeps both forms: the tree as written, which is expanded again whenever another template
 * extends it with arguments, and the resolved one, which instances are built from. Bases are
 * loaded as they are met, so resolving one file may parse a chain of others. Making an instance
 * has two stages, building and waking, and whatever must be in place before the hooks run is done
 * between them.
 */
#include "engine/scene/Template.h"

#include <nlohmann/json.hpp>

#include "engine/render/Model.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TreeBuilder.h"

namespace nf {

/// Flattens "extends", "with", "model" and "overrides" into a plain tree.
class TemplateResolver {
public:
    using Node = nlohmann::ordered_json;

    /// The tree of a file's root, with `arguments` in place of its parameters' defaults.
    static Node Expand(const Json& source, const Node& arguments) {
        if (!source.IsMap()) Fail("a template is a record");
        Node node = source.Raw();
        Node parameters = node.value("params", Node::object());
        // A misspelt argument fails here instead of leaving the default silently in force.
        for (const auto& [name, value] : arguments.items()) {
            if (!parameters.contains(name)) Fail("with: unknown parameter {}", name);
            parameters[name] = value;
        }
        // Neither key may reach the finished tree: TreeBuilder refuses lower-case keys that it
        // does not know, and a template that extends this one would inherit them.
        node.erase("params");
        node.erase("abstract");
        // Parameters go in before anything is resolved, so the path under "extends", the arguments
        // under "with" and the names of children may themselves be parameters.
        if (!parameters.empty()) Substitute(node, parameters);
        return Resolve(node);
    }

private:
    /// The text under `key`, which the caller knows to be there.
    static std::string TextAt(const Node& node, const char* key) {
        const Node& value = node.at(key);
        if (!value.is_string()) Fail("{}: expected a text, found {}", key, value.type_name());
        return value.get<std::string>();
    }

    /// Empty for an object without a name.
    static std::string NameOf(const Node& node) {
        return node.is_object() && node.contains("name") ? TextAt(node, "name") : "";
    }

    // Starts from the base's tree, or from an empty record, and lays the node's own keys over it.
    // Without "with" the base's finished tree is copied; with it, the base's source is expanded
    // anew, since its defaults are already baked into the finished one.
    static Node Resolve(const Node& node) {
        Node result = Node::object();
        if (node.contains("extends")) {
            const auto base = Assets::Load<Template>(TextAt(node, "extends"));
            result = node.contains("with") ? Expand(base->source, node["with"]) : base->tree.Raw();
            // Expand() does not supply the file's name as Parse() does, so a base that states none
            // would leave the object nameless here.
            if (!result.contains("name")) result["name"] = base->Name();
        }
        Apply(result, node);
        return result;
    }

    // The order matters: a model's children come first, so that "children" in the same record can
    // change them by name, and "overrides" come last, so that their paths can reach all that the
    // other keys brought in.
    static void Apply(Node& target, const Node& changes) {
        if (!changes.is_object()) Fail("an object is a record");
        if (changes.contains("model") && !changes["model"].is_null()) {
            ApplyChildren(target["children"], Assets::Load<Model>(TextAt(changes, "model"))->AsChildren().Raw());
        }
        for (const auto& [key, value] : changes.items()) {
            if (key == "model") continue;
            if (key == "extends" || key == "overrides" || (key == "with" && changes.contains("extends"))) continue;
            if (key == "children") {
                ApplyChildren(target["children"], value);
            } else if (value.is_null()) {
                target.erase(key);
            } else if (value.is_object() && target.contains(key)) {
                // Merges key by key, at any depth: {"a": 1, "b": 2} changed by {"b": null, "c": 3}
                // becomes {"a": 1, "c": 3}. Lists are not merged but replaced whole.
                target[key].merge_patch(value);
            } else {
                target[key] = value;
            }
        }
        if (!changes.contains("overrides")) return;
        for (const auto& [path, value] : changes["overrides"].items()) {
            Within("overrides: " + path, [&] { Override(target, path, value); });
        }
    }

    /// A child named like an inherited one changes it, or replaces it if it extends something. Others are appended.
    static void ApplyChildren(Node& children, const Node& changes) {
        if (!changes.is_array()) Fail("children: expected a list");
        if (children.is_null()) children = Node::array();
        // Counted before the loop, so that only inherited children are matched. With one inherited
        // "Arm", a list of two new children both named "Leg" gives three children; the second
        // "Leg" does not change the first.
        const size_t inherited = children.size();
        for (const Node& change : changes) {
            const std::string name = NameOf(change);
            Within(name, [&] {
                size_t at = 0;
                while (at < inherited && NameOf(children[at]) != name) ++at;
                if (at == inherited) {
                    children.push_back(Resolve(change));
                } else {
                    Change(children[at], change);
                }
            });
        }
    }

    // A change that extends something discards the old object entirely, but the name survives,
    // even over one that the change states, so that paths to the object still lead there.
    static void Change(Node& target, const Node& change) {
        if (!change.contains("extends")) return Apply(target, change);
        const Node name = target["name"];
        target = Resolve(change);
        target["name"] = name;
    }

    static void Override(Node& root, std::string_view path, const Node& change) {
        if (!OverrideBelow(root, path, change, /*anyDepth=*/true)) Fail("there is no such object");
    }

    /// The first name of the path may lie at any depth; the rest are direct children. A null change removes.
    static bool OverrideBelow(Node& node, std::string_view path, const Node& change, bool anyDepth) {
        if (!node.contains("children")) return false;
        Node& children = node["children"];
        const size_t slash = path.find('/');
        for (size_t i = 0; i < children.size(); ++i) {
            if (NameOf(children[i]) != path.substr(0, slash)) continue;
            if (slash != path.npos) {
                if (OverrideBelow(children[i], path.substr(slash + 1), change, false)) return true;
                // Another child of the same name may still hold the rest of the path.
                continue;
            }
            if (change.is_null()) {
                // Erasing shifts the later children down, which does no harm as the loop is left
                // at once.
                children.erase(i);
            } else {
                Change(children[i], change);
            }
            return true;
        }
        // Reached only if no direct child fits. For "Body/Arm", each child is then searched in
        // turn for a "Body" with a direct child "Arm", and the first one found is the only one
        // changed.
        return anyDepth && std::any_of(children.begin(), children.end(),
                                       [&](Node& child) { return OverrideBelow(child, path, change, true); });
    }

    // Replaces a text only if the whole of it is "$" and a parameter's name, and by a value of any
    // type: with speed = 5, "$speed" becomes the number 5, while "at $speed" stays as it is. A
    // value put in is not searched again in this pass, and an unknown name is left alone.
    static void Substitute(Node& node, const Node& parameters) {
        if (node.is_object()) {
            // A key may stand for a parameter's text too, so that a template can leave open the class of a component.
            Node renamed = Node::object();
            for (auto& [key, value] : node.items()) {
                Substitute(value, parameters);
                // The minimum keeps an empty key from throwing, as substr(1) is out of range for
                // it.
                const std::string name = key.substr(std::min<size_t>(1, key.size()));
                const bool named = key.starts_with('$') && parameters.contains(name) && parameters[name].is_string();
                renamed[named ? parameters[name].get<std::string>() : key] = std::move(value);
            }
            node = std::move(renamed);
        } else if (node.is_array()) {
            for (Node& part : node) Substitute(part, parameters);
        } else if (node.is_string()) {
            const std::string text = node;
            if (text.starts_with('$') && parameters.contains(text.substr(1))) node = parameters[text.substr(1)];
        }
    }
};

std::shared_ptr<Template> Template::Load(const AssetFile& file) {
    return Parse(file.bytes, file.path.substr(file.path.rfind('/') + 1));
}

std::shared_ptr<Template> Template::Parse(std::string_view text, const std::string& name) {
    auto made = std::make_shared<Template>();
    made->source = Json::Parse(text);
    auto tree = TemplateResolver::Expand(made->source, TemplateResolver::Node::object());
    // Asks the source, not the resolved tree: a root that states no name takes the given one,
    // rather than the one it inherited from its base.
    if (!made->source.Has("name")) tree["name"] = name;
    made->tree = Json(std::move(tree));
    return made;
}

Handle<SceneObject> Template::Instantiate(Handle<SceneObject> parent) const {
    return TreeBuilder::Wake(TreeBuilder::Build(*this, parent));
}

// Placed after building and before waking, so the position and rotation override the template's
// own, in world terms even under a parent.
Handle<SceneObject> Template::Instantiate(Vector3 position, Quaternion rotation, Handle<SceneObject> parent) const {
    const Ref<SceneObject> root = TreeBuilder::Build(*this, parent);
    root->GetTransform().SetPosition(position);
    root->GetTransform().SetRotation(rotation);
    return TreeBuilder::Wake(root);
}

Handle<SceneObject> Template::InstantiateInactive(Handle<SceneObject> parent) const {
    const Ref<SceneObject> root = TreeBuilder::Build(*this, parent);
    root->SetActive(false);
    return root;
}

// Stops at the first component that fails. The instance is destroyed on both ways out, since
// nothing else would remove it from the world.
void Template::Check() const {
    const Handle<SceneObject> root = InstantiateInactive();
    try {
        for (const auto& component : root->GetComponentsInChildren<Component>(Inactive::Include)) {
            Within([&] { return Path() + ": " + component->Label(); }, [&] { component->Validate(); });
        }
    } catch (...) {
        root->DestroyNow();
        throw;
    }
    root->DestroyNow();
}

}  // namespace nf
