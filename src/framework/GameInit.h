// The boot scene's root. It brings up the transport, chooses the game server and loads the scene that holds Core.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "framework/SceneSingleton.h"

namespace nf {

/// The store that a build is distributed through.
enum class ChannelType { GOOGLE = 1000 };

struct CountServerURL {
    void Describe(Fields& fields);

    int serverName = 0;
    int serverId = 0;
    std::string serverURL;
};

struct CountryServerUnit {
    void Describe(Fields& fields);

    std::string countryCode;
    int serverId = 0;
};

/// The servers that ship with the application, and which of them serves which region.
struct CountryServerSO : Asset {
    static constexpr const char* kPath = "Builtin/CountryServerSO";

    void Describe(Fields& fields);
    /// The server that `wantedId` names, or else the region's. Logs an error and takes server 1 if there is none.
    const CountServerURL& Choose(const std::string& region, std::optional<int> wantedId) const;

    std::vector<CountServerURL> urls;
    std::vector<CountryServerUnit> units;
};

class GameInit : public SceneSingleton<GameInit> {
public:
    /// The developer's switch of the debug lines, in the preference store: 1 shows them, from the next boot on. No
    /// screen sets it, and a player never meets it.
    static constexpr const char* kDebugLinesKey = "DebugLines";
    /// The developer's switch of the log's information lines on the standard error stream, read like the debug lines'
    /// at every boot: 1 shows them beside the warnings and errors.
    static constexpr const char* kInfoLinesKey = "InfoLines";

    void Describe(Fields& fields) override;

    ChannelType Channel() const { return channel; }
    /// Ends with "/".
    const std::string& ServerURL() const { return serverURL; }
    /// Switches to OutServerURL, the server of direct account logins, until the next restart.
    void UseOutServer() { serverURL = outServerURL; }
    bool IsDebug() const { return debug; }

    /// The engine's half of a restart: no object, task, event handler, hold or asset is left.
    void RestartGame_Native();

private:
    void OnCreated() override;
    Task Init();
    void HandleOverSeaServer();

    ChannelType channel = ChannelType::GOOGLE;
    std::string serverURL;
    std::string outServerURL;
    /// Keeps the authored ServerURL, whatever the region.
    bool debug = false;
};

}  // namespace nf
