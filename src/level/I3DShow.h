// Something in a level that the item detail window can show.
#pragma once

#include <string>

namespace nf {

struct ItemConfig;

class I3DShow {
public:
    virtual ~I3DShow() = default;

    /// Gives the window its name, its description and its model.
    virtual const ItemConfig& ShownItem() const = 0;
    /// The window has closed.
    virtual void DetailUIExitCallback() {}

    // Text ids.
    int Name() const;
    int Desc() const;
    /// Below "Prefab/GearProp/Watch".
    const std::string& ModelName() const;
};

}  // namespace nf
