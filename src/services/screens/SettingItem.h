// A slider row of the settings, with its value in per cent.
#pragma once

#include "engine/scene/Component.h"

namespace nf {

class Slider;
class Text;

class SettingItem : public Component {
public:
    void Describe(Fields& fields) override;

    /// Shows the value, from 0 to 1, without calling the handler.
    void Init(float value, Action<float> handler);

private:
    void OnCreated() override;
    void OnValueChanged(float value);
    void SetValue(float value);

    Handle<Slider> slider;
    Handle<Text> percentText;
    Action<float> onValueChanged;
};

}  // namespace nf
