// Checks that the templates and pictures that rows name are in the package, one family of assets at a time.
#pragma once

namespace nf::bake {

class Bake;

enum class RowAssets {
    WeaponTemplates,
    WeaponPreviews,
    WeaponIcons,
    WeaponWheelIcons,
    DrawPictures,
    EnemyTemplates,
    EnemyLayers,
    ItemProps,
    ItemPreviews,
    ItemIcons,
    ArmorIcons,
    TalentIcons,
    GoodsPictures,
    ChallengeLevels,
    ChallengePictures,
    TeachPictures,
};

/// Needs an Engine.
void CheckRowAssets(Bake& bake, RowAssets family);

}  // namespace nf::bake
