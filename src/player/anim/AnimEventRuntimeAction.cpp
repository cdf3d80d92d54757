/*
 * Turns the timed events of an animation unit into calls on an enemy, its released skill or the
 * player. The factory picks a class by event type. StartAction() and EndAction() bound a window in
 * which UpdateAction() runs each frame, while TriggerAction() serves a single moment. The owner is
 * kept as a handle and looked up as an enemy or a player when needed, so an owner of the wrong
 * kind is passed over in silence.
 */
#include "player/anim/AnimEventRuntimeAction.h"

#include <charconv>
#include <sstream>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Transform.h"
#include "framework/Clog.h"
#include "framework/Core.h"
#include "framework/audio/AudioSourceProxy.h"

namespace nf {
namespace {

class AnimEventRuntimeAction_Custom : public AnimEventRuntimeAction {
public:
    using AnimEventRuntimeAction::AnimEventRuntimeAction;

    void TriggerAction(IAnimationOwner& owner) override {
        // Stores the owner, through which Skill() finds its target, and so has to come first. An
        // enemy with no released skill drops the event.
        AnimEventRuntimeAction::TriggerAction(owner);
        if (const auto skill = Skill()) skill->OnReceiveCustomEvent(event.stringParam);
    }
};

/// A window whose opening and closing somebody is told of.
class WindowAction : public AnimEventRuntimeAction {
public:
    using AnimEventRuntimeAction::AnimEventRuntimeAction;

    void StartAction(IAnimationOwner& owner) override {
        // The base sets the owner that Tell() needs. A second start inside the window tells again,
        // although the update is registered once.
        AnimEventRuntimeAction::StartAction(owner);
        Tell(true);
    }

    void EndAction() override {
        // Whoever is told may break the unit's actions in turn, this one among them.
        if (std::exchange(closing, true)) return;
        // Told before the base closes the window, since that clears the owner and Tell() would
        // then find nobody.
        Guarded("closing an animation event", [&] { Tell(false); });
        closing = false;
        AnimEventRuntimeAction::EndAction();
    }

protected:
    virtual void Tell(bool open) = 0;

private:
    bool closing = false;
};

class AnimEventRuntimeAction_DynamicDamage : public WindowAction {
public:
    using WindowAction::WindowAction;

private:
    void Tell(bool open) override {
        if (const auto skill = Skill()) skill->OnReceiveDamageEvent(open, event.stringParam);
    }
};

class AnimEventRuntimeAction_Turn : public WindowAction {
public:
    using WindowAction::WindowAction;

private:
    void Tell(bool open) override {
        if (const auto skill = Skill()) skill->OnReceiveTurnEvent(open, event.floatParam);
    }

    void UpdateAction(float) override {
        const auto enemy = Enemy();
        if (enemy && enemy->AnimatedObject().IsActiveInHierarchy() && enemy->IsFighting()) {
            enemy->TurnTowardsPlayer();
        } else {
            // Names the base directly and so skips Tell(): the skill hears of no closing when the
            // enemy is gone, inactive or no longer fighting.
            AnimEventRuntimeAction::EndAction();
        }
    }
};

class AnimEventRuntimeAction_AtkWarning : public WindowAction {
public:
    using WindowAction::WindowAction;

private:
    void Tell(bool open) override {
        // The marker is the first child of the point's object; the point itself is not switched.
        if (const auto enemy = Enemy()) enemy->GetPoint(event.intParam)->GetObject().ChildAt(0)->SetActive(open);
    }

    void UpdateAction(float) override {
        // Unlike the Turn window, this one keeps turning the enemy whether or not it is fighting.
        if (const auto enemy = Enemy()) enemy->TurnTowardsPlayer();
    }
};

class AnimEventRuntimeAction_Fx : public WindowAction {
public:
    // "Slash|2|false|True" gives the name Slash, point 2, no forced destroy, and follow. Parsing
    // here makes bad text fail when the action is created, not in the middle of an animation.
    // Missing parts stay empty and are refused; text after a fourth bar is ignored.
    explicit AnimEventRuntimeAction_Fx(const AnimEvent& source) : WindowAction(source) {
        std::istringstream text(event.stringParam);
        std::array<std::string, 4> parts;
        for (std::string& part : parts) std::getline(text, part, '|');
        fxName = parts[0];
        const char* end = parts[1].data() + parts[1].size();
        const auto [stop, fault] = std::from_chars(parts[1].data(), end, point);
        // Both tests are needed: an empty number sets the fault, while "2a" parses as 2 and shows
        // only by stopping short of the end.
        if (fault != std::errc() || stop != end) Refuse();
        isForceDestroy = ReadFlag(parts[2]);
        isFollow = ReadFlag(parts[3]);
    }

    void TriggerAction(IAnimationOwner& owner) override {
        AnimEventRuntimeAction::TriggerAction(owner);
        Send(AnimEventStartType::Signal);
    }

private:
    [[noreturn]] void Refuse() const { Fail("\"{}\" is not name|point|force destroy|follow", event.stringParam); }

    bool ReadFlag(std::string text) const {
        // std::tolower is undefined for negative values, which a plain char can hold, hence the
        // cast.
        for (char& letter : text) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        if (text != "true" && text != "false") Refuse();
        return text == "true";
    }

    void Tell(bool open) override { Send(open ? AnimEventStartType::Start : AnimEventStartType::End); }

    // Shared by the signal and both edges of a window; the start type tells the skill which of
    // them it is.
    void Send(AnimEventStartType startType) const {
        if (const auto skill = Skill()) skill->OnReceiveFxEvent(fxName, point, isForceDestroy, isFollow, startType);
    }

    std::string fxName;
    int point = 0;
    bool isForceDestroy = false;
    bool isFollow = false;
};

class AnimEventRuntimeAction_Audio : public AnimEventRuntimeAction {
public:
    using AnimEventRuntimeAction::AnimEventRuntimeAction;

    void TriggerAction(IAnimationOwner& owner) override {
        constexpr float kDefaultRange = 4;

        AnimEventRuntimeAction::TriggerAction(owner);
        const auto enemy = Enemy();
        if (!enemy) return;
        const bool isFollow = event.intParam == 1;
        const auto skill = Skill();
        // A released skill plays the sound itself; an enemy between skills plays it as a normal
        // one.
        const Handle<AudioSourceProxy> sound =
            skill ? skill->OnPlayAudio(event.stringParam, enemy->CenterTransform(), true, isFollow, false)
                  : enemy->OnPlayNormalAudio(event.stringParam, enemy->CenterTransform(), isFollow);
        // A range of 0 means none was given, so 4 is used.
        if (sound) sound->Source().maxDistance = event.floatParam != 0 ? event.floatParam : kDefaultRange;
    }
};

class AnimEventRuntimeAction_PlayerMelee : public AnimEventRuntimeAction {
public:
    using AnimEventRuntimeAction::AnimEventRuntimeAction;

    void TriggerAction(IAnimationOwner& owner) override {
        AnimEventRuntimeAction::TriggerAction(owner);
        // The cast is empty for an enemy, which therefore strikes nothing with this event.
        if (const auto player = animOwner.As<IPlayerAnimationOwner>()) {
            player->OnMeleeStrike(event.floatParam, event.intParam);
        }
    }
};

}  // namespace

void AnimEventRuntimeAction::StartAction(IAnimationOwner& owner) {
    // Set before the log, which writes nothing without an owner.
    animOwner = owner;
    LogEdge("Start");
    // A unit that restarts inside the window opens it a second time.
    if (!std::exchange(isRunning, true)) Core::RegisterUpdate({this, &AnimEventRuntimeAction::UpdateAction});
}

void AnimEventRuntimeAction::EndAction() {
    isRunning = false;
    LogEdge("End");
    Core::UnRegisterUpdate({this, &AnimEventRuntimeAction::UpdateAction});
    // Cleared last: the log above still reads the owner's name.
    animOwner = nullptr;
}

void AnimEventRuntimeAction::BreakAction() {
    // Makes a repeated break harmless, and calls the virtual EndAction(), so a window's listeners
    // are told as well.
    if (isRunning) EndAction();
}

Handle<IAnimEventSkill> AnimEventRuntimeAction::Skill() const {
    const auto enemy = Enemy();
    return enemy ? enemy->ReleasedSkill() : nullptr;
}

void AnimEventRuntimeAction::LogEdge(std::string_view edge) const {
    if (!animOwner) return;
    Clog::Log(fmt::format("事件{},{} 类型:{},{},时间:{}", edge, animOwner->AnimatedObject().Name(), NameOf(event.type),
                          NameOf(event.startType), event.triggerTime));
}

Ref<AnimEventRuntimeAction> AnimEventRuntimeActionFactory::CreateEvent(const AnimEvent& event) {
    switch (event.type) {
        case AnimEventType::Custom: return New<AnimEventRuntimeAction_Custom>(event);
        case AnimEventType::DynamicDamage: return New<AnimEventRuntimeAction_DynamicDamage>(event);
        // The plain base opens, logs and closes the window but calls no skill.
        case AnimEventType::StaticDamage: return New<AnimEventRuntimeAction>(event);
        case AnimEventType::Turn: return New<AnimEventRuntimeAction_Turn>(event);
        case AnimEventType::AtkWarning: return New<AnimEventRuntimeAction_AtkWarning>(event);
        case AnimEventType::Fx: return New<AnimEventRuntimeAction_Fx>(event);
        case AnimEventType::Audio: return New<AnimEventRuntimeAction_Audio>(event);
        case AnimEventType::PlayerMelee: return New<AnimEventRuntimeAction_PlayerMelee>(event);
    }
    // Reached by a number outside the enum, which a cast can produce.
    Fail("there is no animation event type {}", static_cast<int>(event.type));
}

}  // namespace nf
