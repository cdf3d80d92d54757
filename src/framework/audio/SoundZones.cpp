/*
 * Turns the player's movement through trigger volumes into calls on AudioCore. Environment and
 * reverb zones each keep a shared list of the zones that the player is in: entering appends to it,
 * leaving removes from it, and the zone then at the end decides what is heard. Music areas keep no
 * list and simply start and stop their track through a MultiTrigger. AudioTrigger stands apart: it
 * reacts to any collider and holds a player only while it loops.
 */
#include "framework/audio/SoundZones.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "framework/LayerTools.h"
#include "framework/audio/AudioCore.h"
#include "level/MultiTrigger.h"

namespace nf {
namespace {

constexpr const char* kFightMusic = "Zhandou";

/// The zones of one kind that the player is in, the one entered last at the end.
template <class Zone>
std::vector<Handle<Zone>>& CurrentInTriggers() {
    // The list is looked up by its type, so all zones of one kind share one list, and the two
    // kinds never mix.
    return Engine::Get<std::vector<Handle<Zone>>>();
}

bool IsPlayer(const Collider& collider) {
    return collider.GetObject().Layer() == LayerTools::PlayerLayer;
}

}  // namespace

void AudioBGM::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("bgmName", bgmName);
}

void AudioBGM::Validate() {
    AudioCore::Check(bgmName);
    // OnCreated() uses the MultiTrigger without a test and relies on this check. Both searches
    // include inactive children, so a trigger that starts switched off is found too.
    if (!GetObject().GetComponentInChildren<MultiTrigger>(Inactive::Include)) Fail("it has no MultiTrigger");
}

void AudioBGM::OnCreated() {
    const auto trigger = GetObject().GetComponentInChildren<MultiTrigger>(Inactive::Include);
    trigger->OnTriggerEnterAction.Add({this, &AudioBGM::StartMusic});
    trigger->OnTriggerExitAction.Add({this, &AudioBGM::StopMusic});
}

void AudioBGM::StartMusic() {
    AudioCore& audio = AudioCore::Ins();
    // Both tracks are handed over together, then the area's own is faded in and the fight music is
    // faded out, so entering an area begins with the calm track.
    audio.PlayBGM(bgmName, kFightMusic);
    audio.BGMFade(true);
    audio.BGMFightFade(false);
}

void AudioBGM::StopMusic() {
    AudioCore::Ins().StopBGM();
}

void AudioEnvironment::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("envAudioName", envAudioName);
}

void AudioEnvironment::Validate() {
    AudioCore::Check(envAudioName);
}

void AudioEnvironment::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other)) return;
    // Entries are not checked for duplicates: a zone entered twice is listed twice, and each exit
    // takes one entry away.
    CurrentInTriggers<AudioEnvironment>().emplace_back(this);
    AudioCore::Ins().PlayEnv(envAudioName);
}

void AudioEnvironment::OnTriggerExit(Collider& other) {
    if (!IsPlayer(other)) return;
    auto& zones = CurrentInTriggers<AudioEnvironment>();
    const auto last = std::find(zones.rbegin(), zones.rend(), this);
    // Only the latest entry of this zone goes. A reverse iterator's base() lies one element
    // further on, hence the std::next(). With [A, B, A], an exit from A erases the last element
    // and leaves [A, B], so B's sound is asked for.
    if (last != zones.rend()) zones.erase(std::next(last).base());
    zones.empty() ? AudioCore::Ins().StopEnv() : AudioCore::Ins().PlayEnv(zones.back()->envAudioName);
}

void AudioEnvironment::OnDestroyed() {
    std::erase(CurrentInTriggers<AudioEnvironment>(), this);
    AudioCore::Ins().StopEnv();
}

void AudioReverb::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("reverbType", reverbType);
}

void AudioReverb::OnTriggerEnter(Collider& other) {
    auto& zones = CurrentInTriggers<AudioReverb>();
    // Unlike environment zones, a reverb zone is listed at most once, so a single exit is enough
    // to leave it.
    if (!IsPlayer(other) || std::count(zones.begin(), zones.end(), this) > 0) return;
    zones.emplace_back(this);
    AudioCore::Ins().SetReverb(reverbType);
}

void AudioReverb::OnTriggerExit(Collider& other) {
    if (IsPlayer(other)) Leave();
}

void AudioReverb::Leave() {
    auto& zones = CurrentInTriggers<AudioReverb>();
    // Nothing erased means that the player was not in this zone, so an exit without an entry, or
    // the destruction of a distant zone, leaves the current reverb alone. With [A, B], B leaving
    // brings back A's preset, and A leaving keeps B's.
    if (std::erase(zones, this) == 0) return;
    AudioCore::Ins().SetReverb(zones.empty() ? ReverbPreset::Off : zones.back()->reverbType);
}

void AudioTrigger::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("audioName", audioName);
    fields.Optional("loop", loop);
}

void AudioTrigger::Validate() {
    AudioCore::Check(audioName);
}

void AudioTrigger::OnTriggerEnter(Collider&) {
    // A second contact would otherwise leave the first loop playing with nobody to stop it.
    StopLoop();
    const AudioFlag flag = loop ? AudioFlag::Loop : AudioFlag::None;
    const auto model = GetComponent<AudioSource>();
    AudioCore& audio = AudioCore::Ins();
    // An AudioSource on the same object serves as the model for the player; without one the sound
    // is placed by this transform.
    const auto player = model ? audio.Play(audioName, *model, flag) : audio.Play(audioName, GetTransform(), flag);
    // Only a loop is kept. A one-shot returns to the pool by itself, and a later StopLoop()
    // through its handle could cut off an unrelated sound.
    if (loop) proxy = player;
}

void AudioTrigger::StopLoop() {
    if (const auto kept = std::exchange(proxy, {})) kept->Stop(true);
}

}  // namespace nf
