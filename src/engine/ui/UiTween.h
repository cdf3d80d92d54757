// The interface's tweens. Like all others they follow game time unless they are made Unscaled().
#pragma once

#include "engine/animation/Tween.h"
#include "engine/core/Maths.h"

namespace nf {

class CanvasGroup;
class Graphic;
class Image;
class UiRect;

/// Each belongs to the component that it changes, for Tween::KillTarget().
class UiTween {
public:
    static Tween Fade(Handle<CanvasGroup> group, float alpha, float seconds);
    static Tween Fade(Handle<Graphic> graphic, float alpha, float seconds);
    static Tween Tint(Handle<Graphic> graphic, Color color, float seconds);
    static Tween Fill(Handle<Image> image, float amount, float seconds);
    static Tween AnchoredPosition(Handle<UiRect> rect, Vector2 position, float seconds);
    static Tween SizeDelta(Handle<UiRect> rect, Vector2 sizeDelta, float seconds);
};

}  // namespace nf
