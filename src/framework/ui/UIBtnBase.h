// The game's button: it swells when pressed, clicks audibly, and reports how long it is held.
#pragma once

#include <string>

#include "engine/ui/Button.h"

namespace nf {

class UIBtnBase : public Button {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    /// Listeners run in the order added, and the sound follows.
    void AddListener(Action<> callback) { click.Add(std::move(callback)); }
    void RemoveListener(const Action<>& callback) { click.Remove(callback); }
    void ClearListener() { click.Clear(); }
    void AddPointDown(Action<> callback) { onPointDown.Add(std::move(callback)); }
    /// Also runs when the button is disabled, held or not.
    void AddPointUp(Action<> callback) { onPointUp.Add(std::move(callback)); }
    /// Every frame of a press, with the real seconds since it began.
    void AddPointing(Action<float> callback) { onPointing.Add(std::move(callback)); }

    void ManualClick() { Click(); }
    bool CanClick() const { return IsInteractable(); }
    /// Also shows or hides the highlight, if it has one.
    void SetCanClick(bool value);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    /// Runs first on every click.
    virtual void DefaultListener() {}

    void OnCreated() override;
    void OnDisabled() override;

private:
    void OnUpdate(float) override;
    void OnClicked();
    void EndPress();

    bool isPlayAudio = true;
    std::string audioName;  ///< Empty for the common click.
    Handle<SceneObject> lightEffet;
    bool isPressedScale = true;

    Event<> click, onPointDown, onPointUp;
    Event<float> onPointing;
    bool isPointed = false;
    float pointTime = 0;
};

/// Makes a button go back to the previous window.
class UIBackBtn : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreated() override;

    Handle<Button> backBtn;
};

}  // namespace nf
