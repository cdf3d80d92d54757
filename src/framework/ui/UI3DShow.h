// The stage on which screens show a live model. Put RenderTextureTools::CommonTexture() on an Image to see it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/SceneSingleton.h"

namespace nf {

class Camera;
class Texture;
struct WeaponPartConfig;

class RenderTextureTools {
public:
    static std::shared_ptr<Texture> CommonTexture();
};

/// Models are the templates "Prefab/GearProp/Watch/Name", about a metre across and seen from -z.
class UI3DShow : public SceneSingleton<UI3DShow> {
public:
    struct Part {
        const WeaponPartConfig* config;
        bool isLvUp;
    };

    void Describe(Fields& fields) override;

    /// With `rotate`, the model turns by itself.
    void OnShow(const std::string& templateName, bool rotate);
    /// From the folder "Weapon/", with the variant of each part that is fitted.
    void OnShowWeapon(const std::string& templateName, const std::vector<Part>& parts = {});
    /// Lets the finger turn the model, if one is shown.
    void StartTouchRotate();
    /// With `resetAngle`, turns the model back and then calls `callFunc`.
    void StopTouchRotate(bool resetAngle, Action<> callFunc = {});
    /// Frees every model shown since the last close.
    void OnClose();

    Handle<SceneObject> CurrentShowObj() const { return currentShowObj; }

private:
    void OnUpdate(float) override;
    bool IsShowing() const;

    Handle<Camera> camera;
    Handle<SceneObject> propLight, templateParent;
    float rotateSpeed = 5;  ///< Degrees a second.

    std::map<std::string, Handle<SceneObject>> modelsByPath;
    Handle<SceneObject> currentShowObj;
    bool isRotate = false;
    bool touchRotate = false;
};

}  // namespace nf
