// The short messages that float over the interface. UICore spawns them, and they hand themselves back.
#pragma once

#include <vector>

#include "engine/animation/Tween.h"
#include "engine/core/Maths.h"
#include "framework/ui/UIItems.h"

namespace nf {

class Image;
class Text;

/// Fades in, stays for some real seconds, fades out and returns to its pool.
class FloatingTip : public Component, public IRecyclableUIItem {
public:
    void Describe(Fields& fields) override;
    void Recycle() override;
    void Play();

private:
    float seconds = 2;

    Tween life;
};

/// Says that a revive point was reached.
class RespawnTip : public FloatingTip {};

/// A line of text, or something that was picked up.
class FlyFont : public FloatingTip {
public:
    void Describe(Fields& fields) override;

    void ShowText(const std::string& text);
    /// An item, or a piece of armour.
    void ShowItem(int itemId, int itemCount);

private:
    void ShowItemParts(bool shown);
    void ShowThing(int nameId, int typeId, Color nameColor, int background);

    Handle<Image> icon, imgBg;
    Handle<Text> nameText, numText, textType;
    Handle<SceneObject> typeNode;
    /// Decorations that only go with an item.
    std::vector<Handle<SceneObject>> emptyObjs;
    /// By quality, from 1.
    std::vector<Color> colors, armorColors;
    /// By item type.
    std::vector<int> typeNameID{0, 101057, 101058, 101059, 101060, 101061, 0, 101063};
};

}  // namespace nf
