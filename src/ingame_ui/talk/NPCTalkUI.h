// The talk panel at the front of the interface: it types a character's lines letter by letter, offers the player's
// choices and types the replies, and moves the character's mouth and body and plays its voice meanwhile. Game time
// stays paused for the whole talk; the panel works in real time.
#pragma once

#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "framework/audio/AudioCore.h"

namespace nf {

class NPCBase;
class Text;
class UIBtnBase;
struct NPCTalkArg;
struct NPCTalkOptions;

class NPCTalkUI : public Component {
public:
    /// Real seconds between typed characters.
    static constexpr float kLetterDelay = 0.006f;

    void Describe(Fields& fields) override;

    /// Holds a pause of its own until the talk closes.
    void Show(NPCBase& npc);
    void Close();

    void ShowTalk(bool shown);
    void ShowOptions(bool shown);
    /// Offers the choices of the current step, or of the next with `advance`.
    void NextOptions(bool advance);

    /// Completes the text that is typing, or goes on to the next line.
    void OnClickNext();
    void OnClickOption(int index);

    bool IsTyping() const { return Scheduler::IsRunning(playHandle); }
    int CurIndex() const { return curIndex; }
    /// What the talk box shows so far.
    const std::string& ShownText() const;

private:
    void OnCreated() override;
    void OnDisabled() override;
    std::string Tag() const;

    const NPCTalkArg& CurStep() const;
    bool IsPlainStep() const;
    bool IsLastStep() const;
    void Start(Task task);

    Task PlayText();
    Task PlayOption(int index);
    Task AnimText(int textId);
    /// The voice, mouth and motion that go with an entry's text.
    void VoiceAndMotion(const NPCTalkOptions& entry);
    void StopVoice();

    Handle<Text> talk;
    std::vector<Handle<Text>> allOptions;
    std::vector<Handle<UIBtnBase>> allOptionBtns;
    Handle<UIBtnBase> speedUpBtn;

    Handle<NPCBase> curNPC;
    const std::vector<NPCTalkArg>* talkList = nullptr;
    size_t curIndex = 0;
    int curOptionIndex = 0;
    TaskHandle playHandle = 0;
    AudioCore::Player proxy;
};

}  // namespace nf
