// The red notification dots: an on or off state for each id, and the badges that show them. Nothing is saved.
#pragma once

#include <set>
#include <vector>

#include "framework/CoreComponent.h"
#include "protocol/Messages.h"

namespace nf {

class SceneObject;

/// The dot that many places after another, for the runs of dots that follow armour types, tabs, floors and pages.
constexpr E_RedPoint DotAfter(E_RedPoint first, int places) {
    return static_cast<E_RedPoint>(static_cast<int>(first) + places);
}

class RedPointCore : public CoreComponent<RedPointCore> {
public:
    /// In a reply's list of red dots, a higher number is an item's id.
    static constexpr int kHighestDotId = 50100;

    Task Init() override;

    void OpenRedPoint(E_RedPoint id) { SetRedPoint(id, true); }
    void CloseRedPoint(E_RedPoint id) { SetRedPoint(id, false); }
    void SetRedPoint(E_RedPoint id, bool on);
    bool CheckIsOpen(E_RedPoint id) const { return open.contains(id); }
    /// Whether any of them is on.
    bool CheckIsOpen(const std::vector<E_RedPoint>& ids) const;

    /// From now on the object is shown exactly while one of the ids is on.
    void RegisterRedPoint(Handle<SceneObject> badge, std::vector<E_RedPoint> ids);
    void UnRegisterRedPoint(const Handle<SceneObject>& badge);

private:
    struct Badge {
        Handle<SceneObject> object;
        std::vector<E_RedPoint> ids;
    };

    void OpenRedPoints(const std::vector<int>& ids);
    void RefreshShow();

    std::set<E_RedPoint> open;
    std::vector<Badge> badges;
};

}  // namespace nf
