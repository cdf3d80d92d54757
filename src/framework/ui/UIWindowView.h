// The root component of a full-screen window. The window, its class and its template "UI/Name/Name" share one name.
#pragma once

#include "engine/scene/Component.h"
#include "framework/ui/UIArgs.h"

namespace nf {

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

private:
    bool pauseGame = true;
};

}  // namespace nf
