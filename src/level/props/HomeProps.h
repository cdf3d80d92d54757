// The two items that move the player once picked up: one back to the last revive point, one home.
#pragma once

#include <array>

#include "engine/core/Task.h"
#include "level/props/PropBase.h"

namespace nf {

/// Takes the player back to the previous revive point, through black, after its detail window if it opened one.
class DuanShouProp : public PropBase {
public:
    void DetailUIExitCallback() override { Back(); }

protected:
    void NotDetailUIOnPick() override { Back(); }

private:
    void Back();
};

/// Takes the player home: the first of the story level's home revive points that is still there becomes the revive
/// point (the bedroom's, in a level that has none; the keepsakes that share the list's numbers are not revive points),
/// and the cutscenes Str1Arg + "S", here at `timelinePos`, and Str1Arg + "E", there, show the way.
class BackHomeProp : public PropBase {
public:
    /// Their numbers within the story level of the difficulty.
    static constexpr std::array kBackHomePoints{1266, 1267, 1268, 1269, 1270, 1271};

    /// The point that the item leads to at this difficulty, from the current level.
    static int HomePoint(int difficulty);

    void Describe(Fields& fields) override;

protected:
    void OnPick() override;

private:
    Task GoHome(int target, std::string cutscene);

    Handle<Transform> timelinePos;
};

}  // namespace nf
