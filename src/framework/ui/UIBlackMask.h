// The full-screen colour behind fades to black or white. Reach it through UITools::Mask().
#pragma once

#include "engine/animation/Tween.h"
#include "engine/core/Maths.h"
#include "engine/scene/Component.h"

namespace nf {

/// Fades take real seconds. Every call stops the running fade first, so the last one wins.
class UIBlackMask : public Component {
public:
    void Validate() override;

    void OpenBlack();
    void OpenWhite();
    void Close();
    /// From clear.
    void TweenBlack(float seconds);
    void TweenWhite(float seconds);
    /// From wherever it is, and hides the mask at the end.
    void TweenClear(float seconds);
    void StopTween() { fade.Kill(); }

private:
    void Show(Color color);
    void FadeTo(float alpha, float seconds);

    Tween fade;
};

}  // namespace nf
