/*
 * Turns a sound's name into a clip through its table row and a cache keyed by path, then plays it
 * on a pooled player. Enabled players register themselves in `sources`, which drives their frame
 * updates and the pause; `group2Sources` indexes players a second time so that they can be stopped
 * together. Music and ambience bypass the players and use sources found in the scene. Volumes go
 * to the mixer as decibels. Init has to run first, since it loads the table, the mixer and those
 * sources.
 */
#include "framework/audio/AudioCore.h"

#include "config/Tables.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "framework/AssetMgr.h"
#include "framework/CfgCore.h"
#include "framework/Clog.h"
#include "framework/ConfigCheck.h"
#include "framework/EventTool.h"
#include "framework/PoolMgr.h"
#include "framework/audio/SoundComponents.h"

namespace nf {
namespace {

constexpr int PoolNum = 40;
constexpr float kMusicFadeSeconds = 1;
/// The audible volumes span this many decibels.
constexpr float kVolumeRange = 30;

}  // namespace

// An exception from SetUp, such as one for a doubled name, ends in Abort here instead of leaving
// through the task.
Task AudioCore::Init() {
    try {
        SetUp();
    } catch (const std::exception& error) {
        Engine::Abort(fmt::format("the sound manager cannot start: {}", error.what()));
    }
    co_await NextFrame();
}

// The mixer is loaded before the FindSource calls because they look up their groups in it.
void AudioCore::SetUp() {
    audioTemplate = Assets::Load<Template>("Audio/AudioPrefab");
    mixer = Assets::Load<AudioMixer>("Audio/Mixer");
    PoolMgr::WarmPool(audioTemplate, PoolNum);
    for (const AudioConfig& row : CfgCore::Configs().TbAudioConfig.DataList()) {
        // Building the entry also checks the row's rule, so a bad row shows at start and not at
        // its first play.
        if (!audioDictConfig.try_emplace(row.AudioName, row).second) Fail("two sounds are named {}", row.AudioName);
    }

    BGMSource = FindSource("BGMSource", "BGM1");
    BGMFightSource = FindSource("BGMFightSource", "BGM1");
    BGMBossFightSource = FindSource("BGMBossFightSource", "BGM1");
    EnvSource = FindSource("EnvSource", "Environment");
    // Zero decibels is the level that AllBGMFade also brings back.
    mixer->SetParameter("BGMVolume", 0);

    EventTool::Reg(EventKey::TimePause, {this, &AudioCore::PauseAll});
    EventTool::Reg(EventKey::TimeResume, {this, &AudioCore::ResumeAll});
}

Handle<AudioSource> AudioCore::FindSource(const char* object, const char* group) const {
    const Handle<SceneObject> found = Scenes::FindObject(object);
    if (!found) Fail("the scene has no {}", object);
    const Handle<AudioSource> source = found->GetComponent<AudioSource>();
    source->group = GetMixer(group);
    return source;
}

void AudioCore::OnUpdate(float) {
    // A player that ends leaves `sources`, and its handlers may start others.
    updating = sources;
    // Only the copy is walked, so a player started by a handler gets its first Advance in the next
    // frame.
    for (const Player& player : updating) {
        if (player) player->Advance();
    }
}

// Reads the rows from ConfigCheck and not from `audioDictConfig`, so it needs no running sound
// manager.
void AudioCore::Check(const std::string& name) {
    const auto& rows = ConfigCheck::Rows().TbAudioConfig.DataList();
    if (!name.empty() && std::ranges::count(rows, name, &AudioConfig::AudioName) == 0)
        Fail("there is no sound {}", name);
}

// The other overloads and PlayUI all end here. The clip is picked first, so a sound without one
// takes no player from the pool.
AudioCore::Player AudioCore::Play(const std::string& name, const std::string& group, Handle<Transform> parent,
                                  Player reuse, AudioFlag flag) {
    std::shared_ptr<AudioClip> clip = GetAudioClip(name);
    if (!clip) return nullptr;
    // A player that is back in the pool may be handed to someone else, so it is not played on
    // through an old handle. A reused player keeps the groups it joined before.
    const bool reusable = reuse && reuse->Status() != AudioSourceStatus::Pool;
    const Player player = reusable ? reuse : PoolMgr::SpawnObject(audioTemplate)->GetComponent<AudioSourceProxy>();
    TryAddGroup(*player, group);
    if (parent) player->Follow(parent);
    // The lookup cannot fail here: a clip was found, so the name is in the table.
    if (auto routing = GetMixer(audioDictConfig.at(name).DBConfig().MixerName)) player->SetMixerGroup(routing);
    player->Play(std::move(clip), flag, name);
    return player;
}

AudioCore::Player AudioCore::Play(const std::string& name, const std::string& group, const AudioSource& model,
                                  AudioFlag flag) {
    const Player player = Play(name, group, model.GetTransform(), nullptr, flag);
    // Done after Play, so the model's settings replace whatever Play has just set on the source.
    if (player) static_cast<SourceSettings&>(player->Source()) = model;
    return player;
}

// No parent is passed, so a fresh player stays at this position instead of being moved by Advance.
AudioCore::Player AudioCore::Play(const std::string& name, const std::string& group, Vector3 position, AudioFlag flag) {
    const Player player = Play(name, group, nullptr, nullptr, flag);
    if (player) player->GetTransform().SetPosition(position);
    return player;
}

// The UI flag makes the sound ignore the pause and play without spatial blend or reverb.
AudioCore::Player AudioCore::PlayUI(const std::string& name, AudioFlag flag, Player reuse) {
    return Play(name, {}, nullptr, std::move(reuse), flag | AudioFlag::UI);
}

// Each call for a known sound moves its rule on, even when the clip comes from the cache, so
// calling this just to look changes what plays next.
std::shared_ptr<AudioClip> AudioCore::GetAudioClip(const std::string& name) {
    const auto info = audioDictConfig.find(name);
    if (info == audioDictConfig.end()) {
        Clog::LogE("无法找到音频配置，检查Bundles/AudioData配置: " + name);
        return nullptr;
    }
    const std::string path = info->second.GetAudioPath();
    if (const auto cached = audioPathClipCache.find(path); cached != audioPathClipCache.end()) return cached->second;

    std::shared_ptr<AudioClip> clip;
    if (!path.empty()) Guarded(name, [&] { clip = AssetMgr::LoadAssetSync<AudioClip>(path); });
    if (!clip) {
        Clog::LogE("无法找到音频文件路径: " + name);
        return nullptr;
    }
    // Only loaded clips are cached; a path that failed is tried again next time.
    return audioPathClipCache[path] = clip;
}

void AudioCore::ReleaseAudioClip(const std::string& name) {
    const auto info = audioDictConfig.find(name);
    if (info == audioDictConfig.end() || !info->second.DBConfig().AutoRelease) return;
    // All clips of the row go, not just the one played last, because the rule may have loaded
    // several of them.
    for (const std::string& path : info->second.DBConfig().ClipPaths) {
        audioPathClipCache.erase(path);
        AssetMgr::ReleaseAsset(path);
    }
}

void AudioCore::ReleaseAllClip() {
    // The exchange empties the cache before the first release, so the loop walks a detached map.
    for (const auto& [path, clip] : std::exchange(audioPathClipCache, {})) AssetMgr::ReleaseAsset(path);
}

std::shared_ptr<MixerGroup> AudioCore::GetMixer(const std::string& name) const {
    return mixer ? mixer->FindGroup(name) : nullptr;
}

// Both tracks run side by side, so a change between them needs only the two fades. BGMSource keeps
// the volume that the last fade gave it.
void AudioCore::PlayBGM(const std::string& name, const std::string& fightName) {
    BGMSource->SetClip(GetAudioClip(name));
    BGMSource->Play();
    // Without a fight name, the fight source is left as it was.
    if (fightName.empty()) return;
    BGMFightSource->SetClip(GetAudioClip(fightName));
    BGMFightSource->Play();
    BGMFightSource->volume = 0;
}

void AudioCore::Fade(const Handle<AudioSource>& source, Tween& fade, bool fadeIn) {
    // Ends the running fade first, or two tweens would write the same volume.
    fade.Kill();
    if (!source) return;
    fade =
        Tween::Property(source, &AudioSource::Volume, &AudioSource::SetVolume, fadeIn ? 1.0f : 0.0f, kMusicFadeSeconds);
}

void AudioCore::StopBGM() {
    if (BGMSource) BGMSource->Stop();
    if (BGMFightSource) BGMFightSource->Stop();
}

void AudioCore::BossFightBGM(const std::string& name) {
    const auto clip = GetAudioClip(name);
    AudioSource& source = *BGMBossFightSource;
    // Asking again for the audible track does not restart it. The clips are compared, not the
    // names, so a sound whose rule has moved to another clip does start anew.
    if (source.IsPlaying() && source.Clip() == clip && source.volume > 0) return;
    source.SetClip(clip);
    source.loop = true;
    source.volume = 1;
    source.Play();
}

void AudioCore::BossFightBGMStop() {
    if (!BGMBossFightSource) return;
    BGMBossFightSource->Stop();
    BGMBossFightSource->volume = 0;
}

void AudioCore::StopAllBGM() {
    StopBGM();
    BossFightBGMStop();
}

void AudioCore::ClearAllBGM() {
    StopAllBGM();
    if (BGMBossFightSource) BGMBossFightSource->SetClip(nullptr);
    if (BGMSource) BGMSource->SetClip(nullptr);
}

void AudioCore::PlayEnv(const std::string& name) {
    EnvSource->SetClip(GetAudioClip(name));
    if (!EnvSource->IsPlaying()) EnvSource->Play();
    EnvSource->volume = 1;
}

void AudioCore::StopEnv() {
    if (EnvSource) EnvSource->SetClip(nullptr);
}

// Takes effect at once, without a tween, and `db` is unused when fading in. These parameters are
// separate from those of the volume setters, so ducking leaves the chosen volumes alone.
void AudioCore::AllBGMFade(bool fadeIn, float db) {
    for (const char* parameter : {"BGMVolume", "EnvVolume", "Sound1Volume"})
        mixer->SetParameter(parameter, fadeIn ? 0 : db);
}

// Linear in decibels: 1 gives 0, 0.5 gives -15, and values just above 0 come close to -30. Zero
// and below jump to silence; above 1 counts as 1.
float AudioCore::VolumeLerp(float volume) {
    return volume <= 0 ? AudioMixer::kSilence : kVolumeRange * (std::min(volume, 1.0f) - 1);
}

void AudioCore::SetLevel(const char* parameter, float volume) {
    // Without a mixer the level is dropped, not remembered.
    if (mixer) mixer->SetParameter(parameter, VolumeLerp(volume));
}

void AudioCore::PauseAll() {
    // Walks a copy, since a handler of the pause may stop players and so change `sources`.
    for (const Player& player : std::vector(sources)) player->Pause();
}

// Also resumes players that were paused by PauseForce, as Resume looks only at the status.
void AudioCore::ResumeAll() {
    for (const Player& player : std::vector(sources)) player->Resume();
}

void AudioCore::StopAllPlayerSource() {
    for (const Player& player : std::vector(sources)) player->Stop(true);
}

// An empty name means no group. A player may be in several groups, but only once in each.
void AudioCore::TryAddGroup(AudioSourceProxy& proxy, const std::string& group) {
    if (group.empty()) return;
    std::vector<Player>& members = group2Sources[group];
    if (std::ranges::count(members, Player(proxy)) == 0) members.emplace_back(proxy);
}

void AudioCore::ForMembers(const std::string& group, const std::function<void(AudioSourceProxy&)>& visit) {
    const auto found = group2Sources.find(group);
    if (found == group2Sources.end()) return;
    // The copy is needed because stopping a member can take it out of this list and even erase the
    // group.
    for (const Player& member : std::vector(found->second.rbegin(), found->second.rend())) {
        if (member) visit(*member);
    }
}

void AudioCore::StopGroup(const std::string& group, bool forceRecycle) {
    ForMembers(group, [&](AudioSourceProxy& member) { member.Stop(forceRecycle); });
    // Needed when the players are not recycled: they stay out of the pool and would otherwise
    // remain members.
    group2Sources.erase(group);
}

void AudioCore::StopAudioInGroup(const std::string& group, const std::string& audioName) {
    ForMembers(group, [&](AudioSourceProxy& member) {
        if (member.GetCurPlayName() == audioName) member.Stop(true);
    });
}

// Does nothing if the player is not in that group.
void AudioCore::StopAudioInGroup(const std::string& group, const Player& proxy) {
    ForMembers(group, [&](AudioSourceProxy& member) {
        if (proxy == &member) member.Stop(true);
    });
}

void AudioCore::RemoveFromGroup(AudioSourceProxy& proxy) {
    // Empty groups go too: every enemy that ever made a sound had one.
    for (auto& [name, members] : group2Sources) std::erase(members, &proxy);
    std::erase_if(group2Sources, [](const auto& group) { return group.second.empty(); });
}

void AudioCore::SetReverb(ReverbPreset preset) {
    if (playerEar) playerEar->ChangeReverbZoneType(preset);
}

void AudioCore::RegisterAudio(AudioSourceProxy& proxy) {
    // A player listed twice would advance twice a frame and end early.
    if (std::ranges::count(sources, Player(proxy)) == 0) sources.emplace_back(proxy);
    // Keeps room for the copy that OnUpdate makes.
    updating.reserve(sources.capacity());
}

void AudioCore::UnRegisterAudio(AudioSourceProxy& proxy) {
    std::erase(sources, &proxy);
}

}  // namespace nf
