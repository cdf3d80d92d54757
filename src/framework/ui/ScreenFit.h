// Keeps the interface usable on screens of any shape, and clear of a notch.
#pragma once

#include "engine/ui/UiRect.h"

namespace nf {

/// In landscape left, a notch is on the left.
enum class ScreenOrientation { LandscapeLeft = 3, LandscapeRight = 4 };
enum class ScreenFitDir { Left, Right };

/// On a canvas: the layout keeps its 1920 x 1080 and grows in width or in height. Lengths are canvas units.
class CanvasFixTool : public Component {
public:
    void Validate() override;
    void ResetCanvas();

    float Width() const { return size.x; }
    float Height() const { return size.y; }
    float SafeWidth() const { return safeWidth; }

private:
    void OnCreated() override { ResetCanvas(); }
    void OnUpdate(float) override;

    Vector2 fittedScreen;
    Vector2 size;
    float safeWidth = 0;
};

/// On an element at the left or right edge: moves it inwards when the notch is on its side.
class UIScreenFit : public UiComponent {
public:
    void Describe(Fields& fields) override;

private:
    void OnStarted() override;
    void OnScreenOrientationChange(ScreenOrientation orientation);

    ScreenFitDir fitType = ScreenFitDir::Left;
    float ratio = 1;  ///< Of the unsafe width.

    float startX = 0;
};

}  // namespace nf
