/*
 * Shows a number of seconds and lowers it once a second while its object is enabled. OnEnabled()
 * settles the number and starts the task; OnDisabled() stops it, so that enabling again does not
 * leave two tasks lowering the same field.
 */
#include "framework/ui/TimeDownLab.h"

#include "engine/ui/Text.h"
#include "framework/EventTool.h"
#include "framework/TimeUtil.h"
#include "services/MallCore.h"

namespace nf {

void TimeDownLab::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("refreshCountdownText", refreshCountdownText);
    fields.Required("GiftType", giftType);
    fields.Optional("refreshCountdown", refreshCountdown);
}

void TimeDownLab::OnEnabled() {
    if (giftType == GiftType::FirstGift) refreshCountdown = MallCore::Ins().FirstGiftLastTime();
    if (giftType == GiftType::TrialGift) refreshCountdown = MallCore::Ins().TrialGiftLastTime();
    counting = Scheduler::Start(CountDown());
}

void TimeDownLab::OnDisabled() {
    Scheduler::Stop(counting);
}

// Shows before it tests: a start of 3 is shown as 3, 2 and 1, and a start of 0 still stays up for
// one second.
Task TimeDownLab::CountDown() {
    do {
        refreshCountdownText->SetText(TimeUtil::SecondToTimeString(refreshCountdown));
        co_await Seconds(1);
    } while (--refreshCountdown > 0);
    GetObject().SetActive(false);
    EventTool::Send(EventKey::OnRefreshBtn);
}

}  // namespace nf
