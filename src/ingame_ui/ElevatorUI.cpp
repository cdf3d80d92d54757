/*
 * Lets the player pick a floor, then keeps the interface locked for a moment before the lift
 * moves. OnRefresh takes the lift from the arguments and masks the floor it stands on; a tap on
 * another floor starts Ride(), which closes the window at its end.
 */
#include "ingame_ui/ElevatorUI.h"

#include "engine/core/Fields.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UILocker.h"

namespace nf {
namespace {

// The index just past kFloors, so it must grow with that list.
constexpr size_t kClose = 4;
/// The pause on the chosen floor's button before the ride, in real seconds.
constexpr float kRideDelay = 1;

}  // namespace

void ElevatorUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Required("buttons", buttons);
    fields.Required("Selects", Selects);
    fields.Required("Masks", Masks);
}

void ElevatorUI::OnInit() {
    UIWindowView::OnInit();
    for (size_t index = 0; index < buttons.size(); ++index) {
        buttons[index]->AddListener({this, [this, index] { OnClickButton(index); }});
    }
}

void ElevatorUI::OnRefresh(const UIArgs& args) {
    UIWindowView::OnRefresh(args);
    elevator = args.Get<Handle<IElevator>>();
    for (size_t index = 0; index < kFloors.size(); ++index) {
        Selects[index]->SetActive(false);
        Masks[index]->SetActive(kFloors[index] == elevator->Floor());
    }
}

void ElevatorUI::OnClickButton(size_t index) {
    if (index == kClose) {
        Back();
        return;
    }
    if (index >= kFloors.size() || Masks[index]->IsActiveSelf()) return;
    // On real time, so the wait doesn't hang on the game's clock while this window pauses the
    // game.
    Scheduler::Start(Ride(index), TaskStage::RealTime);
}

Task ElevatorUI::Ride(size_t index) {
    Lock();
    Selects[index]->SetActive(true);
    co_await Seconds(kRideDelay);
    try {
        // Looked up again after the wait: if the lift has gone, the window still unlocks and
        // closes.
        if (IElevator* lift = elevator.Get()) lift->Transport(kFloors[index]);
    } catch (...) {
        // A failed ride must not leave the whole interface locked.
        Unlock();
        Back();
        throw;
    }
    Unlock();
    Back();
}

}  // namespace nf
