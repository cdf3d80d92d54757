// A countdown in game seconds. When it runs out it hides its object and sends OnRefreshBtn.
#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Component.h"

namespace nf {

class Text;

class TimeDownLab : public Component {
public:
    enum class GiftType {
        FirstGift,
        TrialGift,
        Fixed,  ///< Counts down `refreshCountdown`, and goes on from where it was when it is enabled again.
    };

    void Describe(Fields& fields) override;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    Task CountDown();

    Handle<Text> refreshCountdownText;
    GiftType giftType = GiftType::Fixed;
    int refreshCountdown = 0;

    TaskHandle counting = 0;
};

}  // namespace nf
