// Bars and other small components that change how one widget draws.
#pragma once

#include "engine/ui/Image.h"

namespace nf {

/// A filled image that keeps its frame: it draws the nine slices, cut off at the fill amount.
class ExtendImage : public Image {
public:
    void Describe(Fields& fields) override;

private:
    void BuildMesh(UiMesh& mesh) override;

    bool slicedClipMode = true;
};

/// A bar that fills by widening its first child, which is pinned to its left edge.
class TiledFillImage : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    float fillAmount = 1;

private:
    void OnCreated() override { fullWidth = GetRect().SizeDelta().x; }
    void OnUpdate(float) override;

    float fullWidth = 0;
};

/// A bar whose value widens a mask up to the width that the template gave it.
class UIMaskSliderDouble : public Component {
public:
    void Describe(Fields& fields) override;

    /// From 0 to 1.
    void SetValue(float value);

private:
    Handle<UiRect> maskSlider;
    std::optional<float> maxLength;
};

/// Keeps another object active for as long as it is enabled itself.
class EnableBinder : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnEnabled() override;
    void OnDisabled() override;

    Handle<SceneObject> bindObj;
};

}  // namespace nf
