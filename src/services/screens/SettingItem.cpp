/*
 * Ties a slider to a percentage label: a move rewrites the label first and then calls the handler
 * given to Init.
 */
#include "services/screens/SettingItem.h"

#include "engine/core/Fields.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace nf {

void SettingItem::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("slider", slider);
    fields.Required("percentText", percentText);
}

void SettingItem::OnCreated() {
    slider->onChanged.Add({this, &SettingItem::OnValueChanged});
}

void SettingItem::Init(float value, Action<float> handler) {
    SetValue(value);
    // Set without notifying, because a notification would run OnValueChanged with the previous
    // handler.
    slider->SetValueWithoutNotify(value);
    onValueChanged = std::move(handler);
}

void SettingItem::OnValueChanged(float value) {
    SetValue(value);
    onValueChanged(value);
}

void SettingItem::SetValue(float value) {
    // 0.256 reads 26%.
    percentText->SetText(fmt::format("{}%", RoundToInt(value * 100)));
}

}  // namespace nf
