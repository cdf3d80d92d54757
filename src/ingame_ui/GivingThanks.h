// The credits, which roll over the ending: one entry after another, on the left and the right in turn. Reach them
// through UITools::GivingThanks().
#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace nf {

class KeyframePlayer;

/// Text ids.
struct GivingThanksInfo {
    void Describe(Fields& fields);

    int Title = 0, Name = 0, SubTitle = 0;
    std::vector<int> SubNames;
};

class GivingThanks : public Component {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    void Show();
    void Hide();
    /// Shows the next entry. Each panel's clip calls it at its end.
    void DoAni();

    static constexpr const char* kClip = "ThanksAni";
    static constexpr int kTrackingPoint = 62;

private:
    /// Each panel's root carries its animator.
    Handle<KeyframePlayer> aniLeft, aniRight;
    std::vector<GivingThanksInfo> allInfo;

    size_t curIdx = 0;
};

/// On a panel of the credits: the end of its clip asks for the next entry.
class GivingThanksAni : public Component {
public:
    void Describe(Fields& fields) override;

    void OnAniCallBack();
    void Init(Handle<GivingThanks>) {}

private:
    Handle<GivingThanks> owner;
};

}  // namespace nf
