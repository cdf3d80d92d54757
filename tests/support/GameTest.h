// The fixture of tests that need the whole game: it boots from the first scene, on the stepped clock, against a server
// of its own whose clock runs with it.
//
//     TEST_F(BagTest, ...) {
//         server.Arrange(kAccount, [](server::Account& account) { account.GiveItem(50101, 500); });
//         LogIn();
//         UICore::Ins().Open("BagUI");
//         touch.Tap("BagUI/Use");
//         Settle();
//         Screenshot("bag");
//     }
#pragma once

#include "support/EngineTest.h"
#include "support/Screenshot.h"
#include "support/TestServer.h"

namespace nf {

/// The steps throw, and so fail the test, if the game does not get there.
class GameTest : public EngineTest {
protected:
    static constexpr const char* kAccount = "ada";

    GameTest();

    /// Asks for the first scene, and steps nothing.
    void Launch();
    /// Launches the game if it is not running, and steps until the start screen is up and idle. Also follows a restart.
    void Boot();
    /// Boots, and logs in by account name without going through the start screen.
    void LogIn(const std::string& account = kAccount);
    /// After a login: steps until the player is in the level of their revive point, or in the test level.
    void EnterGame(bool testLevel = false);
    /// Steps until every request has been answered and input is unlocked.
    void Settle();
    /// Before the login: the account has been through every tutorial, so that none stops the game.
    void SkipTutorials(const std::string& account = kAccount);
    /// Quits, and boots again on the same device and server.
    void Relaunch();

    /// Adds or replaces a file of this test's package. `file` is an asset path with its extension.
    void WriteAsset(const std::string& file, std::string_view bytes) const;
    /// Takes a file or a folder out of this test's package: "Video" or "Video/M4A1.ivf".
    void RemoveAsset(const std::string& path) const;

    /// Steps until the condition holds.
    void Await(std::string_view what, const std::function<bool()>& condition, float limitSeconds = 30);
    /// Whether that object of the interface is there and active.
    static bool IsShown(const TouchTarget& target) { return static_cast<bool>(target.Find()); }
    /// The first text on it or below it.
    static std::string TextOf(const TouchTarget& target);

    TestServer server;

private:
    /// Where the file lies in this test's package, with no link to the baked package on the way there.
    std::filesystem::path Unlinked(const std::string& file) const;

    bool launched = false;
};

}  // namespace nf
