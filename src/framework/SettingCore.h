// The player's settings. Changes take effect at once, but are only kept once SaveSetting() is called.
#pragma once

#include "framework/CoreComponent.h"

namespace nf {

enum class GraphicQuality { Low, Medium, High };
enum class AimAssistMode { Close, Classics, Soft };

struct Setting {
    void Describe(Fields& fields);
    /// The defaults of a first run on a processor of that speed.
    static Setting ForDevice(int processorMHz);

    // Volumes go from 0 to 1.
    float musicVolume = 0.7f;
    float soundVolume = 0.7f;
    float globalVolume = 1;
    float vocalVolume = 0.7f;
    bool muteMusic = false;
    bool muteSound = false;
    float sensitivity = 1;
    GraphicQuality quality = GraphicQuality::Low;
    bool gyroscope = false;
    float gyroscopeSensitivity = 0.8f;
    int fps = 30;
    AimAssistMode aimAssistMode = AimAssistMode::Soft;
    float aimAssistRate = 0.4f;
    /// Milder blood, and heads stay whole.
    bool peacefulMode = false;
};

class SettingCore : public CoreComponent<SettingCore> {
public:
    static constexpr const char* SettingKey = "SettingKey";

    Task Init() override;
    void SaveSetting(bool flush);

    /// Volumes, mutes and sensitivities are changed in the record itself.
    Setting& GetSetting() { return settings; }
    /// Makes the record's volumes and mutes heard.
    void ApplyVolumes() const;
    float GetSensitivity() const { return settings.sensitivity; }
    bool GetGyro() const { return settings.gyroscope; }
    float GetGyroSenseValue() const { return settings.gyroscopeSensitivity; }
    AimAssistMode GetAimAssistMode() const { return settings.aimAssistMode; }
    float GetAimAssetRate() const { return settings.aimAssistRate; }
    bool GetPeacefulMode() const { return settings.peacefulMode; }

    /// Also changes the screen's resolution to the quality's height, with the aim's centre and the shaders' detail, and
    /// sends QualityChange.
    void SetGraphic(GraphicQuality quality);
    /// Where the weapons aim, in screen pixels.
    void SetScreenCenterPoint(float x, float y);
    void SetFrameRate(int frameRate);
    // Both send OnAimAssistModeChange.
    void SetAimAssistMode(AimAssistMode mode);
    void SetAimAssetRate(float rate);
    void SetGyroscope(bool on) { settings.gyroscope = on; }
    void SetPeacefulMode(bool on) { settings.peacefulMode = on; }

    /// In pixels, as the screen was when the manager started.
    int OriginScreenWidth() const { return originScreenWidth; }
    int OriginScreenHeight() const { return originScreenHeight; }

private:
    void InitSetting();

    Setting settings;
    int originScreenWidth = 0;
    int originScreenHeight = 0;
};

}  // namespace nf
