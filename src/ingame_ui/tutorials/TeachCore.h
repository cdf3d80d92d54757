// The manager of the tutorials: it builds them at every login, knows which the server has recorded as finished, keeps
// the names that wait for a better moment, and the one tutorial that runs.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "framework/CoreComponent.h"
#include "ingame_ui/tutorials/TeachName.h"

namespace nf {

class TeachBase;

class TeachCore : public CoreComponent<TeachCore> {
public:
    Task Init() override;
    void Dispose() override;

    /// From the login reply, before OnLoginSuccess.
    void SyncTeachDataFromServer(std::vector<int> ids);

    /// The heads-up display is the shown window.
    bool IsGameUIOpen() const;
    bool IsLoadingUIOpen() const;
    bool IsTeachComplete(int id) const;
    bool IsTeachComplete(TeachName name) const { return IsTeachComplete(static_cast<int>(name)); }
    /// Throws for a name without a tutorial.
    bool IsTeachRunning(TeachName name) const;
    /// Empty for a name without a tutorial.
    Handle<TeachBase> GetTeach(TeachName name) const;

    /// Records an id on the server, holding the game and input until the reply. `done` follows a success and
    /// `refused` any other result.
    void SaveOneTeach(int id, Action<> done = {}, Action<> refused = {});

    // The waiting list. Each TryTeach() releases at most one waiting tutorial, and drops finished names on the way.
    void AddTeach(const std::string& name);
    void RemoveTeach(const std::string& name);
    void TryTeach();
    const std::vector<std::string>& WaitingTeaches() const { return teachList; }

    const Handle<TeachBase>& CurTeaching() const { return curTeaching; }
    void SetCurTeaching(Handle<TeachBase> teach) { curTeaching = std::move(teach); }

private:
    void OnLogin();

    /// In the order built, which is also the order in which they listen.
    std::vector<std::pair<TeachName, Ref<TeachBase>>> teachDict;
    /// May hold an id twice.
    std::vector<int> allFinishedTeaches;
    std::vector<std::string> teachList;
    Handle<TeachBase> curTeaching;
};

}  // namespace nf
