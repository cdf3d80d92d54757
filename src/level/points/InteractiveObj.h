// Everything that the player can use: gears, props, drops and characters. A LookPoint below it offers it.
#pragma once

namespace nf {

/// The icon of the interact button.
enum class InteractStyle {
    Handle,
    Elevator,
    NPC,
    Survey,
    BigDoor,
    Workbench,
    Assassin,
    OnBoat,
    OffBoat,
    ManLiMen,
    Gasoline,
    Key,
    Dao,
};

enum class InteractResult {
    Success,
    Failed,
    InteractTips,  ///< The button shows the text InteractTips().
};

/// For a component.
class InteractiveObj {
public:
    virtual ~InteractiveObj() = default;

    /// The id of its point, or -1.
    virtual int UnitId() const = 0;
    virtual bool CanInteract() const { return true; }
    virtual InteractStyle GetInteractStyle() const { return InteractStyle::Handle; }
    virtual bool CanClick() const { return true; }
    /// The id of a text that stands over the button, or 0.
    virtual int Tips() const { return 0; }
    virtual int InteractTips() const { return 0; }
    virtual InteractResult Interact() = 0;
};

}  // namespace nf
