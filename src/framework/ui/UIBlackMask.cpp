/*
 * Covers the screen by colouring one Image. Each way of opening goes through Show(), which ends a
 * running fade, activates the object and sets the starting colour; the fading ones then hand over
 * to FadeTo().
 */
#include "framework/ui/UIBlackMask.h"

#include "engine/ui/Image.h"
#include "framework/ColorUtil.h"

namespace nf {

void UIBlackMask::Validate() {
    if (!GetComponent<Image>()) Fail("needs an Image");
}

void UIBlackMask::OpenBlack() {
    Show(ColorUtil::TransparentBlack.WithAlpha(1));
}

void UIBlackMask::OpenWhite() {
    Show(ColorUtil::TransparentWhite.WithAlpha(1));
}

void UIBlackMask::Close() {
    StopTween();
    GetObject().SetActive(false);
}

void UIBlackMask::TweenBlack(float seconds) {
    Show(ColorUtil::TransparentBlack);
    FadeTo(1, seconds);
}

void UIBlackMask::TweenWhite(float seconds) {
    Show(ColorUtil::TransparentWhite);
    FadeTo(1, seconds);
}

void UIBlackMask::TweenClear(float seconds) {
    FadeTo(0, seconds);
    // Added after FadeTo(), which puts a new tween into `fade`; added before it, the callback
    // would go to the old one.
    fade.OnComplete({this, &UIBlackMask::Close});
}

void UIBlackMask::Show(Color color) {
    StopTween();
    GetObject().SetActive(true);
    GetComponent<Image>()->SetColor(color);
}

void UIBlackMask::FadeTo(float alpha, float seconds) {
    StopTween();
    fade = Tween::Property(GetComponent<Image>(), &Image::Alpha, &Image::SetAlpha, alpha, seconds).Unscaled();
}

}  // namespace nf
