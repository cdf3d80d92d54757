// The touch-control layout editor: a mock-up of the heads-up display's controls that the player drags, scales and
// fades, and the saved layout that the display applies to its controls of the same names.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/ui/Pointer.h"
#include "framework/ui/UIWindowView.h"

namespace nf {

class CanvasGroup;
class CtrlBtnsSettingUI;
class Slider;
class Text;
class UIBtnBase;

/// How the player has laid out one touch control.
struct CtrlBtnSettingCfg {
    void Describe(Fields& fields);

    /// The control's object name, also its key in the layout.
    std::string Name;
    /// Uniform, 0.5 to 2.
    float Scale = 1;
    /// Opacity in per cent, 1 to 100.
    int Alpha = 100;
    /// Anchored in its parent, in canvas units.
    Vector2 Pos;
};

/// The saved layout, by control name. Controls that it does not name keep their designed places.
using CtrlBtnLayout = std::map<std::string, CtrlBtnSettingCfg>;

/// One control of the mock-up, named as the control that it stands for.
class DraggableSelectable : public Component, public PressHandler, public DragHandler {
public:
    void Describe(Fields& fields) override;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }

    /// Opacity in per cent. It is kept as set, so that reading gives back what was written.
    int Alpha() const { return alpha; }
    void SetAlpha(int percent);
    float Scale() const;
    void SetScale(float scale);
    Vector2 Pos() const;
    void SetPos(Vector2 pos);

    void Select();
    void Unselect();
    bool IsSelected() const { return isSelected; }

    Handle<CtrlBtnsSettingUI> settingUI;

private:
    void OnCreated() override;

    Handle<CanvasGroup> canvasGroup;
    Handle<SceneObject> selectImg;
    bool isSelected = false;
    int alpha = 100;
};

class CtrlBtnsSettingUI : public UIWindowView {
public:
    static constexpr const char* CtrlBtnsSettingKey = "CtrlBtnsSettingKey";
    static constexpr float maxScale = 2, minScale = 0.5f;
    static constexpr int maxAlpha = 100, minAlpha = 1;

    void Describe(Fields& fields) override;
    void OnInit() override;

    /// Called by an item when it is pressed.
    void OnSelect(DraggableSelectable& item);
    void OnMoved() { posChange = true; }

private:
    void RefreshSelected();
    void Nudge(Vector2 by);
    void OnSizeChanged(float value);
    void OnOpacityChanged(float value);
    void Save();
    void Reset();
    void OnClickBack();
    void SlidePanel(bool away);

    Handle<UIBtnBase> backBtn, resetBtn, saveBtn, leftBtn, rightBtn, upBtn, downBtn, hideBtn, showBtn;
    Handle<Text> perSize, perOpacity;
    Handle<Slider> sizeSlider, opacitySlider;
    Handle<SceneObject> mainPanel;
    std::vector<Handle<DraggableSelectable>> DraggableSelectables;
    Handle<DraggableSelectable> curSelectItem;
    bool posChange = false;
    CtrlBtnLayout CtrlBtnCfgDict, DefaultCtrlBtnCfgDict;
};

}  // namespace nf
