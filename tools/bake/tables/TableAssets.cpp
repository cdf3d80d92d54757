/*
 * Looks up the templates and sprites that table rows refer to, one family per call. Collect fills
 * name patterns with a field of each row and gathers the results in two sets. CheckRowAssets then
 * loads each template and looks up each sprite, so a pattern here has to match the name under
 * which the asset can be found.
 */
#include "bake/tables/TableAssets.h"

#include "bake/Bake.h"
#include "config/Tables.h"
#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"
#include "framework/ConfigCheck.h"

namespace nf::bake {
namespace {

/// What the rows name: template paths, and sprites as a template would name them.
struct Named {
    // Being sets, they hold an asset that several rows share only once, so it is looked up once.
    std::set<std::string> templates, sprites;
};

/// Adds the pattern, filled with that field of each row.
template <class Row, class Field>
void Add(std::set<std::string>& names, std::string_view pattern, const ConfigTable<Row>& table, Field field) {
    for (const Row& row : table.DataList()) {
        // std::invoke accepts both a pointer to a member and a lambda, for names that must be
        // derived from the row.
        const std::string value = fmt::to_string(std::invoke(field, row));
        // An empty text names no asset and is passed over. A number is never empty as text, so
        // even a 0 makes a name.
        if (!value.empty()) names.insert(fmt::format(fmt::runtime(pattern), value));
    }
}

void Collect(const Tables& tables, RowAssets family, Named& named) {
    auto& [templates, sprites] = named;
    // There is no default case: a family without a case here would leave both sets empty, and
    // nothing would be checked for it.
    switch (family) {
        case RowAssets::WeaponTemplates:
            return Add(templates, "Prefab/Weapons/{}", tables.TbWeaponConfig, &WeaponConfig::Template);
        case RowAssets::WeaponPreviews:
            return Add(templates, "Prefab/GearProp/Watch/Weapon/{}", tables.TbWeaponConfig, &WeaponConfig::ID);
        case RowAssets::WeaponIcons:
            // Weapon 1010201 needs three sprites: Icon_1010201, Gray_1010201 and Light_1010201.
            for (const char* pattern : {"WeaponAtlas:Icon_{}", "WeaponAtlas:Gray_{}", "WeaponAtlas:Light_{}"}) {
                Add(sprites, pattern, tables.TbWeaponConfig, &WeaponConfig::ID);
            }
            return;
        case RowAssets::WeaponWheelIcons:
            return Add(sprites, "WeaponWheel:{}", tables.TbWeaponConfig, &WeaponConfig::WheelIcon);
        case RowAssets::DrawPictures:
            // A lottery row holds only the weapon's id, so the picture's name comes from the
            // Template of that weapon's own row.
            return Add(
                sprites, "Images/DrawWeapon/{}", tables.TbWeaponLotteryConfig,
                [&](const WeaponLotteryConfig& row) { return tables.TbWeaponConfig.Get(row.WeaponID).Template; });
        // Template is turned into text by NameOf, and that name completes the path.
        case RowAssets::EnemyTemplates:
            return Add(templates, "Prefab/Enemy/{}", tables.TbEnemyConfig,
                       [](const EnemyConfig& row) { return NameOf(row.Template); });
        case RowAssets::EnemyLayers:
            return Add(templates, "LevelPrefabs/{}", tables.TbGameProgressConfig, &GameProgressConfig::EnemyLevelId);
        case RowAssets::ItemProps:
            return Add(templates, "Prefab/GearProp/Prop/{}", tables.TbItemConfig, &ItemConfig::Template);
        case RowAssets::ItemPreviews:
            return Add(templates, "Prefab/GearProp/Watch/{}", tables.TbItemConfig, &ItemConfig::WatchTemplate);
        case RowAssets::ItemIcons: return Add(sprites, "ItemAtlas:{}", tables.TbItemConfig, &ItemConfig::Icon);
        case RowAssets::ArmorIcons:
            Add(sprites, "ArmorAtlas:{}", tables.TbArmorConfig, &ArmorConfig::Icon);
            return Add(sprites, "ArmorAtlas:{}", tables.TbRandomArmorConfig, &RandomArmorConfig::Icon);
        case RowAssets::TalentIcons:
            Add(sprites, "TalentAtlas:{}_on", tables.TbTalentConfig, &TalentConfig::Icon);
            return Add(sprites, "TalentAtlas:{}_off", tables.TbTalentConfig, &TalentConfig::Icon);
        case RowAssets::GoodsPictures: return Add(sprites, "Images/Mall/{}", tables.TbMallConfig, &MallConfig::Icon);
        // The last four digits are dropped, so LevelID 20010003 needs LevelPrefabs/2001.
        // Challenges that differ only in those digits share one template.
        case RowAssets::ChallengeLevels:
            return Add(templates, "LevelPrefabs/{}", tables.TbChallengeConfig,
                       [](const ChallengeConfig& row) { return row.LevelID / 10000; });
        case RowAssets::ChallengePictures:
            return Add(sprites, "Images/Challenge/{}", tables.TbChallengeConfig, &ChallengeConfig::TaskImage);
        case RowAssets::TeachPictures:
            for (const TeachPopupConfig& row : tables.TbTeachPopupConfig.DataList()) {
                for (const std::string& picture : row.PictureList) sprites.insert("Images/Teach/" + picture);
            }
            return;
    }
}

}  // namespace

void CheckRowAssets(Bake& bake, RowAssets family) {
    const std::string check = fmt::format("the tables' {}", NameOf(family));
    Named named;
    bake.Check(check, [&] { Collect(ConfigCheck::Rows(), family, named); });
    // Each name gets a Check to itself, so a load that throws concerns one asset. The sets must
    // have been filled by the step before.
    for (const std::string& path : named.templates) bake.Check(check, [&] { Assets::Load<Template>(path); });
    for (const std::string& sprite : named.sprites) bake.Check(check, [&] { Sprite::Named(sprite); });
}

}  // namespace nf::bake
