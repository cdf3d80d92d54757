// The lift's panel of floors. Open it with the lift as its one argument.
#pragma once

#include <array>

#include "engine/core/Task.h"
#include "framework/ui/UIWindowView.h"

namespace nf {

class UIBtnBase;

/// What the panel needs of a lift. Floors are 3, 2, 1 and -1.
struct IElevator {
    virtual ~IElevator() = default;
    virtual int Floor() const = 0;
    virtual void Transport(int floor) = 0;
};

class ElevatorUI : public UIWindowView {
public:
    static constexpr const char* kName = "ElevatorUI";

    void Describe(Fields& fields) override;
    void OnInit() override;
    void OnRefresh(const UIArgs& args) override;

    /// The floors from the top, then the close button.
    void OnClickButton(size_t index);

private:
    static constexpr std::array kFloors{3, 2, 1, -1};

    Task Ride(size_t index);

    std::array<Handle<UIBtnBase>, kFloors.size() + 1> buttons;
    std::array<Handle<SceneObject>, kFloors.size()> Selects, Masks;

    Handle<IElevator> elevator;
};

}  // namespace nf
