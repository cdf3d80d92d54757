// A weapon in the weapon list of the workshop's views: its picture, name and quality, and the "new" mark.
#pragma once

#include <memory>

#include "framework/ui/UIItems.h"

namespace nf {

class Image;
class Text;
class WeaponData;

class WeaponToggle : public SelectableUIItem, public IRecyclableUIItem {
public:
    static constexpr const char* ItemPath = "UI/WeaponUpUI/WeaponToggle";

    void Describe(Fields& fields) override;

    void Refresh(std::shared_ptr<WeaponData> data, Handle<IUIItemContainer> container);
    /// Clears the "new" mark, then tells the owner; the chosen cell is chosen again.
    void OnClickSelfBtn() override;
    void UnableNewNode();
    void ShowRedPoint(bool shown);

    const std::shared_ptr<WeaponData>& Data() const { return weaponData; }

private:
    std::shared_ptr<WeaponData> weaponData;
    Handle<Text> nameText;
    Handle<Image> qualityImage, selectImage, grayIcon, lightIcon;
    Handle<SceneObject> newNode, redPoint;
};

}  // namespace nf
