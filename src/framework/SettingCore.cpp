/*
 * Loads the player's settings, or picks defaults by processor speed, and applies them to sound,
 * graphics and frame rate. Init() runs these steps in order, and later changes go through the
 * setters, which update the settings in memory and then the engine or the listeners. The setters
 * do not save: SaveSetting() has to follow for a change to last.
 */
#include "framework/SettingCore.h"

#include "engine/host/Device.h"
#include "engine/host/Screen.h"
#include "engine/render/Graphics.h"
#include "framework/Clog.h"
#include "framework/EventTool.h"
#include "framework/SaveCore.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/UITools.h"

namespace nf {
namespace {

struct QualityRow {
    GraphicQuality quality;
    QualityLevel level;
    int lowestMHz;
    int screenHeight;
    int screenCentreY;
    int shaderLod;
    int defaultFrameRate;
};

// Rows rise by lowestMHz, which ForDevice() relies on when it stops at the first row out of reach.
// The first starts at 0, so a speed of 0 still gets Low.
constexpr QualityRow kQualities[] = {{GraphicQuality::Low, QualityLevel::Low, 0, 720, 360, 100, 30},
                                     {GraphicQuality::Medium, QualityLevel::Medium, 2700, 900, 450, 300, 45},
                                     {GraphicQuality::High, QualityLevel::High, 3200, 1080, 540, 500, 45}};

}  // namespace

// The texts are the keys in the save, so renaming one cuts it off from values already stored.
void Setting::Describe(Fields& fields) {
    fields.Optional("musicVolume", musicVolume);
    fields.Optional("soundVolume", soundVolume);
    fields.Optional("globalVolume", globalVolume);
    fields.Optional("vocalVolume", vocalVolume);
    fields.Optional("muteMusic", muteMusic);
    fields.Optional("muteSound", muteSound);
    fields.Optional("sensitivity", sensitivity);
    fields.Optional("quality", quality);
    fields.Optional("gyroscope", gyroscope);
    fields.Optional("gyroscopeSensitivity", gyroscopeSensitivity);
    fields.Optional("fps", fps);
    fields.Optional("aimAssistMode", aimAssistMode);
    fields.Optional("aimAssistRate", aimAssistRate);
    fields.Optional("peacefulMode", peacefulMode);
}

Setting Setting::ForDevice(int processorMHz) {
    Setting defaults;
    // The last row reached wins: 2800 MHz passes 0 and 2700 but not 3200, which gives Medium at 45
    // frames. A speed equal to the limit counts as reached.
    for (const QualityRow& row : kQualities) {
        if (processorMHz < row.lowestMHz) break;
        defaults.quality = row.quality;
        defaults.fps = row.defaultFrameRate;
    }
    return defaults;
}

Task SettingCore::Init() {
    // Measured before SetGraphic() below changes the resolution.
    originScreenWidth = Screen::Width();
    originScreenHeight = Screen::Height();
    Screen::KeepAwake(true);
    InitSetting();
    ApplyVolumes();
    SetGraphic(settings.quality);
    SetFrameRate(settings.fps);
    co_await NextFrame();
}

void SettingCore::InitSetting() {
    if (SaveCore::KeyExist(SettingKey)) {
        try {
            // If this throws, execution falls through to the device's defaults, which then
            // overwrite the unreadable entry on disk.
            settings = SaveCore::Load<Setting>(SettingKey);
            return;
        } catch (const std::exception&) {
            Clog::LogE("设置初始化出错，之后修复");
        }
    }
    settings = Setting::ForDevice(Device::Get().processorMegahertz);
    SaveSetting(true);
}

void SettingCore::ApplyVolumes() const {
    AudioCore& audio = AudioCore::Ins();
    audio.SetGlobalVolume(settings.globalVolume);
    audio.SetVocalVolume(settings.vocalVolume);
    audio.SetMusicVolume(settings.musicVolume);
    audio.SetAudioVolume(settings.soundVolume);
    audio.MuteAudio(settings.muteSound);
    audio.MuteMusic(settings.muteMusic);
}

void SettingCore::SaveSetting(bool flush) {
    SaveCore::Save(SettingKey, settings, flush);
}

void SettingCore::SetGraphic(GraphicQuality quality) {
    settings.quality = quality;
    // A quality without a row leaves the resolution alone, but is still stored and announced.
    if (const auto row = std::ranges::find(kQualities, quality, &QualityRow::quality); row != std::end(kQualities)) {
        Graphics::SetQuality(row->level);
        Graphics::SetMaximumShaderLod(row->shaderLod);
        // The whole screen, interface too, keeping the proportions that it has now.
        const int height = row->screenHeight;
        // Multiplied before dividing, since 720 / 1080 alone would be 0 in whole numbers, and in
        // 64 bits against overflow. A 2400 by 1080 screen at Low becomes 1600 by 720, with its
        // centre at 800, 360.
        const int width = static_cast<int>(int64_t{Screen::Width()} * height / Screen::Height());
        Screen::SetResolution(width, height);
        SetScreenCenterPoint(width * 0.5f, static_cast<float>(row->screenCentreY));
    }
    EventTool::Send(EventKey::QualityChange);
}

void SettingCore::SetScreenCenterPoint(float x, float y) {
    UITools::SetScreenCenterPoint({x, y});
}

void SettingCore::SetFrameRate(int frameRate) {
    settings.fps = frameRate;
    Screen::SetTargetFrameRate(frameRate);
}

void SettingCore::SetAimAssistMode(AimAssistMode mode) {
    settings.aimAssistMode = mode;
    EventTool::Send(EventKey::OnAimAssistModeChange);
}

void SettingCore::SetAimAssetRate(float rate) {
    settings.aimAssistRate = rate;
    // The rate shares the mode's event, so listeners have to read both values again.
    EventTool::Send(EventKey::OnAimAssistModeChange);
}

}  // namespace nf
