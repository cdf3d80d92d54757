/*
 * Ties sound to the life cycle of authored objects. A timeline holds one player from enabling to
 * disabling, an authored source gets its mixer group and clip when it starts and may release the
 * clip when destroyed, and the ear hands itself to AudioCore on creation. Sound names are checked
 * in Validate(), so the later callbacks use them without another test.
 */
#include "framework/audio/SoundComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "framework/ConfigCheck.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/TitleUI.h"
#include "framework/ui/UITools.h"

namespace nf {

void AudioTimeline::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("audioName", audioName);
    fields.Optional("titleId", titleId);
}

void AudioTimeline::Validate() {
    AudioCore::Check(audioName);
    if (titleId > 0) ConfigCheck::Text(titleId);
}

void AudioTimeline::OnEnabled() {
    // ManualRecycle keeps the player out of the pool even after the clip ends, so the handle still
    // names this sound when OnDisabled() stops it.
    proxy = AudioCore::Ins().PlayUI(audioName, AudioFlag::ManualRecycle);
    if (titleId > 0) UITools::TitleUI()->ShowTitle(titleId);
}

void AudioTimeline::OnDisabled() {
    // Emptying the handle before the stop means that a repeated call finds nothing to stop.
    if (const auto kept = std::exchange(proxy, {})) kept->Stop(true);
    if (const auto caption = titleId > 0 ? UITools::TitleUI() : nullptr) caption->HideTitle();
}

void AudioSourceInit::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("audioSource", audioSource);
    fields.Optional("clipName", clipName);
    fields.Optional("mixName", mixName);
    fields.Optional("playOnStart", playOnStart);
    fields.Optional("destroyRelease", destroyRelease);
}

void AudioSourceInit::Validate() {
    AudioCore::Check(clipName);
}

void AudioSourceInit::OnStarted() {
    if (!audioSource) return;
    // Set before the clip name is tested, so a source without one is still routed to its group.
    audioSource->group = AudioCore::Ins().GetMixer(mixName);
    if (clipName.empty()) return;
    audioSource->SetClip(AudioCore::Ins().GetAudioClip(clipName));
    if (playOnStart) audioSource->Play();
}

void AudioSourceInit::OnDestroyed() {
    if (destroyRelease && !clipName.empty()) AudioCore::Ins().ReleaseAudioClip(clipName);
}

void PlayerEar::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("reverbZone", reverbZone);
    fields.Required("listener", listener);
}

void PlayerEar::OnCreated() {
    ChangeReverbZoneType(ReverbPreset::Off);
    AudioCore::Ins().SetPlayerEar(this);
}

}  // namespace nf
