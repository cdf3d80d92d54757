// The root component of a full-screen window. The window, its class and its template "UI/Name/Name" share one name.
#pragma once

#include <optional>

#include "engine/core/Maths.h"
#include "engine/scene/Component.h"
#include "framework/ui/UIArgs.h"

namespace nf {

class UiRect;

class UIWindowView : public Component {
public:
    void Describe(Fields& fields) override;

    /// Once, when its instance has been made.
    virtual void OnInit() {}
    /// Each time it is shown, by Open() or by going back to it.
    virtual void OnRefresh(const UIArgs&) {}
    /// Each time it is closed.
    virtual void OnExit() {}

    /// Closes the shown window and shows the one before. Templates can call it as "Back".
    void Back();
    /// Blocks input, with this view as the lock's owner.
    void Lock();
    void Unlock();

    bool PauseGame() const { return pauseGame; }

    /// The notices of gains float over the left of the screen, where a window keeps its own rows: a window that names
    /// a spot for them has them float there while it is shown, and gives them back when it closes.
    void TakeGainNotices();
    void ReturnGainNotices();

private:
    struct Placement {
        Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
    };

    bool pauseGame = true;
    Handle<UiRect> gainSpot;
    /// Where the notices' root stood before the window took it.
    std::optional<Placement> noticesHome;
};

}  // namespace nf
