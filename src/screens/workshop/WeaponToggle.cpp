/*
 * Fills a weapon's cell in the list and keeps its "new" mark in step with the weapon data. Refresh
 * must come before the cell is used, as it supplies the weapon and the owner that clicks are
 * reported to.
 */
#include "screens/workshop/WeaponToggle.h"

#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ResPath.h"
#include "framework/ui/UITools.h"

#include "services/WeaponData.h"

namespace nf {
namespace {

constexpr const char* kAtlas = ResPath::WeaponAtlas;

}  // namespace

void WeaponToggle::Describe(Fields& fields) {
    SelectableUIItem::Describe(fields);
    fields.Required("nameText", nameText);
    fields.Required("qualityImage", qualityImage);
    fields.Required("selectImage", selectImage);
    fields.Required("grayIcon", grayIcon);
    fields.Required("lightIcon", lightIcon);
    fields.Required("newNode", newNode);
    fields.Required("redPoint", redPoint);
}

// The data must not be null, as its config is read at once. The red point is left as it was, so a
// reused cell needs its own ShowRedPoint call.
void WeaponToggle::Refresh(std::shared_ptr<WeaponData> data, Handle<IUIItemContainer> container) {
    weaponData = std::move(data);
    SetOwner(std::move(container));
    const WeaponConfig& config = weaponData->config;
    nameText->SetText(weaponData->Name());
    // Backgrounds go by quality and pictures by weapon id: quality 3 loads "toggleBg_3" and
    // "quality_3".
    UITools::LoadSprite(selectImage, kAtlas, "toggleBg_" + std::to_string(config.WeaponQuality), false);
    UITools::LoadSprite(qualityImage, kAtlas, "quality_" + std::to_string(config.WeaponQuality), false);
    UITools::LoadSprite(grayIcon, kAtlas, "Gray_" + std::to_string(config.ID), false);
    UITools::LoadSprite(lightIcon, kAtlas, "Light_" + std::to_string(config.ID), false);
    newNode->SetActive(weaponData->isNew);
}

void WeaponToggle::OnClickSelfBtn() {
    // Cleared first, so that the owner already finds the weapon no longer new when it handles the
    // click.
    UnableNewNode();
    SelectableUIItem::OnClickSelfBtn();
}

void WeaponToggle::UnableNewNode() {
    // The flag lives in the shared weapon data, so other holders of this weapon see it cleared
    // too.
    if (weaponData) weaponData->isNew = false;
    newNode->SetActive(false);
}

void WeaponToggle::ShowRedPoint(bool shown) {
    redPoint->SetActive(shown);
}

}  // namespace nf
