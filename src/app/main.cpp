// The game. It takes no options: its content lies beside it, and its files in the user's own folder.
#include "app/AppTypes.h"
#include "app/DesktopBridge.h"
#include "app/DesktopFingers.h"
#include "engine/host/Host.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"

int main(int, char** argv) {
    nf::RestartWithLargePages(argv);
    nf::RegisterAppTypes();
    return nf::RunHost("Nightfloor", [] {
        // Without its first scene the game would be a black window for ever, so that must fail here.
        nf::Assets::Load<nf::Template>(nf::Scenes::kFirstScene);
        nf::PlatformBridge::Install(nf::New<nf::DesktopBridge>());
        nf::Engine::Get<nf::DesktopFingers>();
        nf::Scenes::LoadFirst();
    });
}
