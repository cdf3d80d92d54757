/*
 * Holds the set of dots that are on and the list of badges that depend on them. A change, whether
 * it comes through SetRedPoint() or as a list of ids in the OnRedDotsUpdate event, ends in
 * RefreshShow(), which works out each badge's visibility again from the set. The event can only
 * turn dots on.
 */
#include "services/RedPointCore.h"

#include "engine/scene/SceneObject.h"
#include "framework/EventTool.h"

namespace nf {

Task RedPointCore::Init() {
    EventTool::Reg(EventKey::OnRedDotsUpdate, {this, &RedPointCore::OpenRedPoints});
    co_await NextFrame();
}

void RedPointCore::SetRedPoint(E_RedPoint id, bool on) {
    if (on) {
        open.insert(id);
    } else {
        open.erase(id);
    }
    // Sent at each call that turns the mail dot on, even if it was on already.
    if (on && id == E_RedPoint::Mail) EventTool::Send(EventKey::OnRefreshMailBtn);
    RefreshShow();
}

void RedPointCore::OpenRedPoints(const std::vector<int>& ids) {
    for (const int id : ids) {
        if (id <= kHighestDotId) open.insert(static_cast<E_RedPoint>(id));
    }
    RefreshShow();
}

bool RedPointCore::CheckIsOpen(const std::vector<E_RedPoint>& ids) const {
    return std::ranges::any_of(ids, [&](E_RedPoint id) { return CheckIsOpen(id); });
}

void RedPointCore::RegisterRedPoint(Handle<SceneObject> badge, std::vector<E_RedPoint> ids) {
    // Worked out first, because the next line moves the ids away.
    const bool shown = CheckIsOpen(ids);
    badges.push_back({badge, std::move(ids)});
    badge->SetActive(shown);
}

void RedPointCore::UnRegisterRedPoint(const Handle<SceneObject>& badge) {
    std::erase_if(badges, [&](const Badge& entry) { return entry.object == badge; });
}

void RedPointCore::RefreshShow() {
    // By index: a badge that wakes may bring others with it.
    for (size_t i = 0; i < badges.size(); ++i) {
        if (badges[i].object) badges[i].object->SetActive(CheckIsOpen(badges[i].ids));
    }
}

}  // namespace nf
