/*
 * Each function hands Tween::Property a handle, a getter and setter pair of the component's class,
 * the value to reach and a duration, so changes go through the component's own setter and not
 * straight to its fields. Nothing is kept here between calls, and the type of the handle alone
 * picks between the two Fade overloads.
 */
#include "engine/ui/UiTween.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace nf {

Tween UiTween::Fade(Handle<CanvasGroup> group, float alpha, float seconds) {
    return Tween::Property(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, seconds);
}

Tween UiTween::Fade(Handle<Graphic> graphic, float alpha, float seconds) {
    return Tween::Property(graphic, &Graphic::Alpha, &Graphic::SetAlpha, alpha, seconds);
}

Tween UiTween::Tint(Handle<Graphic> graphic, Color color, float seconds) {
    return Tween::Property(graphic, &Graphic::GetColor, &Graphic::SetColor, color, seconds);
}

Tween UiTween::Fill(Handle<Image> image, float amount, float seconds) {
    return Tween::Property(image, &Image::FillAmount, &Image::SetFillAmount, amount, seconds);
}

Tween UiTween::AnchoredPosition(Handle<UiRect> rect, Vector2 position, float seconds) {
    return Tween::Property(rect, &UiRect::AnchoredPosition, &UiRect::SetAnchoredPosition, position, seconds);
}

Tween UiTween::SizeDelta(Handle<UiRect> rect, Vector2 sizeDelta, float seconds) {
    return Tween::Property(rect, &UiRect::SizeDelta, &UiRect::SetSizeDelta, sizeDelta, seconds);
}

}  // namespace nf
