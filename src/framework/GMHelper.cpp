/*
 * Toggles the debug console's views and empties the preference store.
 */
#include "framework/GMHelper.h"

#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "framework/Clog.h"

namespace nf {

void GMHelper::ShowDetail() {
    Handle<SceneObject> console;
    for (const Handle<SceneObject>& root : Scenes::Roots()) {
        // The search runs on, so the last root of that name wins.
        if (root && root->Name() == kConsole) console = root;
    }
    for (const std::string_view path : {kHierarchyView, kInspectorView}) {
        const Handle<SceneObject> view = console ? console->Find(path) : nullptr;
        if (!view) {
            Clog::LogW(fmt::format("no view {}/{} to show", kConsole, path));
            continue;
        }
        // Each view flips from its own state: one shown and one hidden change places.
        view->SetActive(!view->IsActiveSelf());
    }
}

void GMHelper::ClearCache() {
    Preferences::Clear();
}

}  // namespace nf
