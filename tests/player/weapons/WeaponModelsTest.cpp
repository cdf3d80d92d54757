// Every weapon of the weapon table as the player holds it: its model in the hands, in the pose of its hold.

#include "engine/core/Files.h"
#include "engine/render/Texture.h"
#include "support/EngineTest.h"
#include "support/Screenshot.h"

namespace nf {
namespace {

/// A weapon's model, named as its row's Template, and the hold whose clips carry it.
struct Held {
    const char* model;
    const char* hold;
};

// The order here is the order of the pictures on the sheet, row by row.
constexpr Held kWeapons[] = {
    {"Glock", "Pistol"},
    {"Jericho", "Pistol"},
    {"Magnum", "Pistol"},
    {"DesertEagle", "Pistol"},
    {"DesertEagle_1", "Pistol"},
    {"UZI", "Pistol"},
    {"MP7", "Rifle"},
    {"MP7_1", "Rifle"},
    {"M4A1", "Rifle"},
    {"XM1014", "Rifle"},
    {"SPAS12", "Rifle"},
    {"XM1014_1", "Rifle"},
    {"AA12", "Rifle"},
    {"FireThrower", "Heavy"},
    {"N2Thrower", "Heavy"},
    {"ElectricThrower", "Heavy"},
    {"Pipe", "TwoHand"},
    {"Axe", "TwoHand"},
    {"HaiDaoWanDao", "OneHand"},
    {"Gatling", "Heavy"},
    {"RPG", "Shoulder"},
    {"JiuPing", "Bottle"},
};

/// Each picture shrinks by this much on the sheet.
constexpr int kShrink = 4;
constexpr int kColumns = 6;

// Averages each block of 4 by 4 pixels into one. The division rounds down, so pixels left over at
// the right and bottom edges are dropped: a width of 1283 gives 320.
Bitmap Shrunk(const Bitmap& picture) {
    Bitmap small(picture.width / kShrink, picture.height / kShrink, picture.channels);
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            Vector4 sum{};
            for (int dy = 0; dy < kShrink; ++dy) {
                for (int dx = 0; dx < kShrink; ++dx) {
                    const Color color = picture.At(x * kShrink + dx, y * kShrink + dy);
                    sum += Vector4(color.r, color.g, color.b, color.a);
                }
            }
            sum /= static_cast<float>(kShrink * kShrink);
            small.Set(x, y, Color{sum.x, sum.y, sum.z, sum.w});
        }
    }
    return small;
}

class WeaponModelsTest : public EngineTest {
protected:
    /// The hands at the camera, in a lit corridor, holding the model if there is one.
    Bitmap Holding(const Held& weapon) {
        // This piece goes into the format below as an argument, so its braces are not read a
        // second time. It opens with a comma because it follows the Animator entry.
        const std::string held = weapon.model[0] ? fmt::format(R"(, "overrides": {{"Weapon": {{"children": [
            {{"name": "Held", "model": "Models/Weapons/{}"}}]}}}})",
                                                               weapon.model)
                                                 : "";
        const auto eye = Spawn(fmt::format(R"({{"position": [9.75, 1.65, 18.3], "rotation": [6, 0, 0],
            "Camera": {{"postProcessing": true}}, "model": "Models/Characters/Hands",
            "Animator": {{"clip": "Clips/Hands:{}Idle"}}{}}})",
                                           weapon.hold, held));
        // Both pictures of a weapon are taken equally long after the spawn, so the idle clip
        // stands at the same pose in each and only the model can differ.
        Advance(0.5f);
        Bitmap picture = CaptureScreen();
        // Removed before the next call, or two cameras and two pairs of hands would be in the
        // scene at once.
        eye->DestroyNow();
        Step();
        return picture;
    }
};

TEST_F(WeaponModelsTest, EveryWeaponShowsInTheHandsOfItsHold) {
    Assets::Load<Template>("Scenes/Scene2/Scene2")->Instantiate();

    // Made in the first round, since the size of a cell is known only once a picture has been
    // taken.
    std::optional<Bitmap> sheet;
    for (size_t i = 0; i < std::size(kWeapons); ++i) {
        const Held& weapon = kWeapons[i];
        const Bitmap empty = Holding({"", weapon.hold});
        const Bitmap holding = Holding(weapon);
        // An expectation and not an assertion, so one missing model does not keep the others off
        // the sheet.
        EXPECT_TRUE(holding.pixels != empty.pixels) << weapon.model << " does not show in the hands";

        const Bitmap small = Shrunk(holding);
        if (!sheet) {
            // Rounds up: 22 weapons in 6 columns give 27 / 6 = 4 rows. The last row has two cells
            // without a picture, which keep the dark fill.
            const int rows = static_cast<int>((std::size(kWeapons) + kColumns - 1) / kColumns);
            sheet.emplace(small.width * kColumns, small.height * rows, small.channels);
            for (int y = 0; y < sheet->height; ++y) {
                for (int x = 0; x < sheet->width; ++x) sheet->Set(x, y, Color::Hex(0x101010));
            }
        }
        // The RPG, at index 20, lands in column 2 of row 3, both counted from 0.
        const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        sheet->Paste(small, column * small.width, row * small.height);
    }
    ReplaceFile(BuildDir().parent_path() / "screens" / "weapons_in_hands.png", sheet->EncodePng(), Durability::Cached);
}

}  // namespace
}  // namespace nf
