/*
 * Shows one model at a time to a camera that draws into a texture, which screens can put on an
 * image. OnShow() loads a model or takes it from `modelsByPath`, hides the one before and switches
 * on the light and camera; OnUpdate() then turns it by itself or by the finger. Hidden models stay
 * loaded until OnClose(), and IsShowing() takes the active camera as the sign that the stage is
 * open.
 */
#include "framework/ui/UI3DShow.h"

#include "config/WeaponRecords.h"
#include "engine/animation/Tween.h"
#include "engine/host/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "framework/AssetMgr.h"
#include "framework/ExtendUtil.h"
#include "framework/TimeTools.h"

namespace nf {
namespace {

constexpr const char* kWatchFolder = "Prefab/GearProp/Watch/";
constexpr const char* kTexturePath = "Builtin/RenderTexture/UI3dShow";
constexpr float kTurnBackSeconds = 0.3f;
/// For a drag as long as the screen is high.
constexpr float kDragDegrees = 420;

void Turn(SceneObject& model, float degrees) {
    // The turn is multiplied on the left, so it goes about the world's up axis however the model
    // is tilted.
    model.GetTransform().SetRotation(AngleAxis(degrees, kUp) * model.GetTransform().Rotation());
}

}  // namespace

std::shared_ptr<Texture> RenderTextureTools::CommonTexture() {
    return Assets::Load<RenderTexture>(kTexturePath);
}

void UI3DShow::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("camera", camera);
    fields.Required("propLight", propLight);
    fields.Required("templateParent", templateParent);
    fields.Optional("rotateSpeed", rotateSpeed);
}

void UI3DShow::OnShow(const std::string& templateName, bool rotate) {
    isRotate = rotate;
    propLight->SetActive(true);
    camera->target = Assets::Load<RenderTexture>(kTexturePath);
    camera->GetObject().SetActive(true);
    if (currentShowObj) currentShowObj->SetActive(false);

    const std::string path = kWatchFolder + templateName;
    // A reference into the map, so the load below fills the entry. After a failed load the entry
    // stays empty and the next call tries again.
    Handle<SceneObject>& model = modelsByPath[path];
    if (!model) model = AssetMgr::LoadObjectSync(path, templateParent);
    currentShowObj = model;
    ExtendUtil::OnActive(model, true);
    if (!model) return;
    ExtendUtil::SetLayer(*model, templateParent->Layer(), true);
    // A model from the map may still be turned from its last showing.
    model->GetTransform().SetRotation(Quaternion());
}

void UI3DShow::OnShowWeapon(const std::string& templateName, const std::vector<Part>& parts) {
    OnShow("Weapon/" + templateName, false);
    if (!currentShowObj) return;
    const auto showVariant = [&](const std::string& name, bool shown) {
        ExtendUtil::OnActive(ExtendUtil::GetNameChild(*currentShowObj, name, true), shown);
    };
    for (const Part& part : parts) {
        const std::vector<std::string>& variants = part.config->Template;
        // A part with one name is an extra, shown only when `isLvUp` is set. With two, the first
        // is the plain variant and the second replaces it. A part with no names changes nothing.
        if (variants.size() == 1) showVariant(variants[0], part.isLvUp);
        if (variants.size() < 2) continue;
        showVariant(variants[0], !part.isLvUp);
        showVariant(variants[1], part.isLvUp);
    }
}

void UI3DShow::StartTouchRotate() {
    if (IsShowing()) touchRotate = true;
}

void UI3DShow::StopTouchRotate(bool resetAngle, Action<> callFunc) {
    touchRotate = false;
    // `callFunc` runs only at the end of the turn back, so it is not called when this returns
    // early.
    if (!resetAngle || !IsShowing()) return;
    Tween::Rotation(currentShowObj->GetTransform(), Vector3(), kTurnBackSeconds).Unscaled().OnComplete(callFunc);
}

void UI3DShow::OnClose() {
    // The map is emptied before the loop starts. Each path is released once, even if its model is
    // already gone.
    for (const auto& [path, model] : std::exchange(modelsByPath, {})) {
        AssetMgr::ReleaseAsset(path);
        if (model) model->DestroyNow();
    }
    touchRotate = false;
    propLight->SetActive(false);
    camera->GetObject().SetActive(false);
}

void UI3DShow::OnUpdate(float) {
    if (!IsShowing()) return;
    // A model that turns by itself ignores the finger. Unscaled time keeps it turning at the same
    // rate whatever the game's time scale.
    if (isRotate) {
        Turn(*currentShowObj, rotateSpeed * TimeTools::DeltaUnscaledTime());
    } else if (touchRotate) {
        // On a screen 1080 pixels high, a drag of 540 to the right turns the model by -210
        // degrees.
        Turn(*currentShowObj, -kDragDegrees * Input::PrimaryDelta().x / Screen::Size().y);
    }
}

bool UI3DShow::IsShowing() const {
    return currentShowObj && camera->GetObject().IsActiveSelf();
}

}  // namespace nf
