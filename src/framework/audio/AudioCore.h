// The sound manager. Every sound is played by its name in the audio table: effects and voices on pooled players, music
// and ambience on four fixed sources.
#pragma once

#include <map>

#include "engine/animation/Tween.h"
#include "framework/CoreComponent.h"
#include "framework/audio/AudioInfo.h"
#include "framework/audio/AudioSourceProxy.h"

namespace nf {

class AudioMixer;
class PlayerEar;
class Template;
enum class ReverbPreset;

class AudioCore : public CoreComponent<AudioCore> {
public:
    static constexpr const char* commonButtonAudio = "Dianji";

    using Player = Handle<AudioSourceProxy>;

    Task Init() override;
    void OnUpdate(float) override;

    /// For a component's Validate(): throws unless the name is empty or in the audio table.
    static void Check(const std::string& name);

    // Each gives the player that it used, or logs an error and gives none if the sound has no clip. `group` names a
    // stop group. `reuse` is played on, unless it is missing or back in the pool.

    /// Follows the parent.
    Player Play(const std::string& name, Handle<Transform> parent, AudioFlag flag = AudioFlag::None) {
        return Play(name, {}, std::move(parent), nullptr, flag);
    }
    Player Play(const std::string& name, const std::string& group, Handle<Transform> parent,
                AudioFlag flag = AudioFlag::None) {
        return Play(name, group, std::move(parent), nullptr, flag);
    }
    Player Play(const std::string& name, const std::string& group, Handle<Transform> parent, Player reuse,
                AudioFlag flag = AudioFlag::None);

    /// Follows the model, and takes on its settings.
    Player Play(const std::string& name, const AudioSource& model, AudioFlag flag = AudioFlag::None) {
        return Play(name, {}, model, flag);
    }
    Player Play(const std::string& name, const std::string& group, const AudioSource& model,
                AudioFlag flag = AudioFlag::None);

    Player Play(const std::string& name, Vector3 position, AudioFlag flag = AudioFlag::None) {
        return Play(name, {}, position, flag);
    }
    Player Play(const std::string& name, const std::string& group, Vector3 position, AudioFlag flag = AudioFlag::None);

    Player PlayUI(const std::string& name, AudioFlag flag = AudioFlag::None, Player reuse = {});

    /// The next clip by the sound's rule. Null, after an error line, if there is none.
    std::shared_ptr<AudioClip> GetAudioClip(const std::string& name);
    /// Drops the sound's clips if its row says so.
    void ReleaseAudioClip(const std::string& name);
    void ReleaseAllClip();
    /// Null if the mixer has no such group.
    std::shared_ptr<MixerGroup> GetMixer(const std::string& name) const;

    /// The fight music, if there is one, runs silently until it is faded in.
    void PlayBGM(const std::string& name, const std::string& fightName = {});
    void BGMFade(bool fadeIn) { Fade(BGMSource, bgm1Tween, fadeIn); }
    void BGMFightFade(bool fadeIn) { Fade(BGMFightSource, bgm2Tween, fadeIn); }
    void StopBGM();
    void BossFightBGM(const std::string& name);
    void BossFightBGMStop();
    void StopAllBGM();
    void ClearAllBGM();
    void PlayEnv(const std::string& name);
    void StopEnv();
    /// Ducks music, ambience and effects to `db`, or brings them back.
    void AllBGMFade(bool fadeIn, float db);

    // From 0 to 1. Muting is undone by setting the volume again.
    void SetGlobalVolume(float volume) { SetLevel("GlobalVolume", volume); }
    void SetAudioVolume(float volume) { SetLevel("SoundVolume", volume); }
    void SetMusicVolume(float volume) { SetLevel("MusicVolume", volume); }
    void SetVocalVolume(float volume) { SetLevel("VocalVolume", volume); }
    void MuteGlobal(bool mute) { mute ? SetGlobalVolume(0) : void(); }
    void MuteAudio(bool mute) { mute ? SetAudioVolume(0) : void(); }
    void MuteMusic(bool mute) { mute ? SetMusicVolume(0) : void(); }
    void MuteVocal(bool mute) { mute ? SetVocalVolume(0) : void(); }
    /// The decibels of a volume.
    static float VolumeLerp(float volume);
    const AudioMixer& Mixer() const { return *mixer; }

    void PauseAll();
    void ResumeAll();
    void StopAllPlayerSource();

    void TryAddGroup(AudioSourceProxy& proxy, const std::string& group);
    void StopGroup(const std::string& group, bool forceRecycle = true);
    void StopAudioInGroup(const std::string& group, const std::string& audioName);
    void StopAudioInGroup(const std::string& group, const Player& proxy);
    void RemoveFromGroup(AudioSourceProxy& proxy);

    void SetPlayerEar(Handle<PlayerEar> ear) { playerEar = std::move(ear); }
    void SetReverb(ReverbPreset preset);

    /// For the players, which are known here for as long as they are enabled.
    void RegisterAudio(AudioSourceProxy& proxy);
    void UnRegisterAudio(AudioSourceProxy& proxy);
    const std::vector<Player>& Sources() const { return sources; }

private:
    void SetUp();
    Handle<AudioSource> FindSource(const char* object, const char* group) const;
    void Fade(const Handle<AudioSource>& source, Tween& fade, bool fadeIn);
    void SetLevel(const char* parameter, float volume);
    /// Calls `visit` with the group's members, the latest first. It may stop them.
    void ForMembers(const std::string& group, const std::function<void(AudioSourceProxy&)>& visit);

    std::shared_ptr<Template> audioTemplate;
    std::shared_ptr<AudioMixer> mixer;
    std::map<std::string, AudioInfo> audioDictConfig;
    std::map<std::string, std::shared_ptr<AudioClip>> audioPathClipCache;

    std::vector<Player> sources;
    std::vector<Player> updating;  ///< A copy of `sources`, kept so that a frame allocates nothing.
    std::map<std::string, std::vector<Player>> group2Sources;

    Handle<AudioSource> BGMSource, BGMFightSource, BGMBossFightSource, EnvSource;
    Tween bgm1Tween, bgm2Tween;
    Handle<PlayerEar> playerEar;
};

}  // namespace nf
