// The root of an interface, and the components that change how a whole subtree of it is drawn and touched.
#pragma once

#include "engine/ui/UiRect.h"

namespace nf {

/// Covers the screen, scaled from a reference size. Its subtree is drawn in tree order, over the cameras' pictures.
class Canvas : public UiComponent {
public:
    void Describe(Fields& fields) override;

    /// Higher orders are drawn later and touched first.
    int Order() const { return order; }
    void SetOrder(int value) { order = value; }

    Vector2 ReferenceSize() const { return referenceSize; }
    void SetReferenceSize(Vector2 value);
    /// 0 keeps the reference width and 1 the reference height. Until it is set, the whole reference size stays in view.
    void SetMatch(float value);
    std::optional<float> Match() const { return match; }
    /// Screen pixels to the canvas unit.
    float Scale() const { return scale; }

    /// Follows the screen's size. The toolkit calls it every frame.
    void FitScreen();

private:
    void OnEnabled() override;
    void OnDisabled() override;

    int order = 0;
    Vector2 referenceSize{1920, 1080};
    std::optional<float> match;
    float scale = 1;
};

/// Gives a subtree an order of its own among all canvases, and frees it from the masks above it.
class SortOverride : public UiComponent {
public:
    void Describe(Fields& fields) override;

    int order = 0;
    bool takesTouches = true;

private:
    void OnEnabled() override { GetRect().roles.sortOverride = this; }
    void OnDisabled() override { GetRect().roles.sortOverride = nullptr; }
};

/// Opacity and touchability for a subtree. Nested groups multiply. A transparent group is still touched.
class CanvasGroup : public UiComponent {
public:
    void Describe(Fields& fields) override;

    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = Clamp01(value); }
    /// Off: its controls still stop touches, but ignore them.
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    /// Off: touches pass through.
    bool IsTouchable() const { return touchable; }
    void SetTouchable(bool value) { touchable = value; }

private:
    void OnEnabled() override { GetRect().roles.group = this; }
    void OnDisabled() override { GetRect().roles.group = nullptr; }

    float alpha = 1;
    bool interactable = true;
    bool touchable = true;
};

/// Whatever lies below it is only drawn and touched inside its upright rectangle.
class ClipMask : public UiComponent {
private:
    void OnEnabled() override { GetRect().roles.mask = this; }
    void OnDisabled() override { GetRect().roles.mask = nullptr; }
};

}  // namespace nf
