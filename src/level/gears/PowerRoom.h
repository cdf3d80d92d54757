// The power room's switch, which gives the floor's lift its light.
#pragma once

#include "level/gears/GearBase.h"

namespace nf {

/// Off until it is thrown; then On for good. The scene's special objects 0 (unpowered) and 1 (powered) and the
/// gear's own lamps follow the status.
class DianLiShi_Gear : public GearBase {
public:
    void Describe(Fields& fields) override;

    void OnProduced(LevelPoint& point) override;
    void OnRecycle() override;
    void RecoverInstanceStatus(PointStatus status) override;

    bool CanInteract() const override { return Status() == PointStatus::Off; }
    InteractResult Interact() override;
    void On() override;

private:
    void RefreshStatus();
    void ShowPowered(bool powered);

    Handle<SceneObject> param, lightOn, lightOff, xingxing;
};

}  // namespace nf
