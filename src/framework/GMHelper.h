// Two operations for developers, called from a debugger or a developer's own build; the game never calls them.
#pragma once

#include <string_view>

namespace nf {

class GMHelper {
public:
    /// The console object of the first scene, and its two views below it.
    static constexpr std::string_view kConsole = "Debug";
    static constexpr std::string_view kHierarchyView = "Hierarchy";
    static constexpr std::string_view kInspectorView = "Inspector";

    /// Shows the debug console's hierarchy and inspector views if they are hidden, and hides them if not. Warns of a
    /// view that is not there.
    static void ShowDetail();
    /// Deletes every key of the preference store: the language, the server override, the cutscenes' skip flags, the
    /// debug lines' switch and all. The save file is not touched.
    static void ClearCache();
};

}  // namespace nf
