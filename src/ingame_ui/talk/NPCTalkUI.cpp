/*
 * Runs a talk as a walk through a character's list of steps, with curIndex as the place in it.
 * Show starts PlayText, which types a plain step or offers the choices of any other. A chosen
 * reply is typed by PlayOption, which then moves on through NextOptions. The typing tasks share
 * one tag, so a click can stop them and put the whole text up at once. Show must come before the
 * rest, since the steps are read through talkList, which Close clears.
 */
#include "ingame_ui/talk/NPCTalkUI.h"

#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "framework/TimeTools.h"
#include "framework/audio/AudioSourceProxy.h"
#include "framework/ui/UIBtnBase.h"
#include "level/CameraCore.h"
#include "level/props/NPCBase.h"

namespace nf {
namespace {

/// A row's end markers: the one that leads on, and the one that ends the talk.
constexpr int kGoesOnMarker = 2, kEndsMarker = 3;

// The label's parent is the whole row, whose children include the markers.
SceneObject& Row(const Handle<Text>& label) {
    return *label->GetObject().Parent();
}

void ShowMarker(SceneObject& row, int child, bool shown) {
    // A row may lack markers: child 3 needs at least four children, and a shorter row is left as
    // it is.
    if (row.ChildCount() > child) row.ChildAt(child)->SetActive(shown);
}

}  // namespace

void NPCTalkUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("talk", talk);
    fields.Required("allOptions", allOptions);
    fields.Required("allOptionBtns", allOptionBtns);
    fields.Required("speedUpBtn", speedUpBtn);
}

void NPCTalkUI::OnCreated() {
    speedUpBtn->AddListener({this, &NPCTalkUI::OnClickNext});
    for (size_t i = 0; i < allOptionBtns.size(); ++i) {
        // The button's place in the list is the index of the choice, so allOptionBtns must keep
        // the order of allOptions.
        allOptionBtns[i]->AddListener({this, [this, i] { OnClickOption(static_cast<int>(i)); }});
    }
}

void NPCTalkUI::OnDisabled() {
    StopVoice();
}

std::string NPCTalkUI::Tag() const {
    // The panel's address keeps the tag apart from that of another live panel, so StopTag ends
    // only this panel's tasks.
    return "NPCTalkUI" + std::to_string(reinterpret_cast<uintptr_t>(this));
}

const std::string& NPCTalkUI::ShownText() const {
    return talk->GetText();
}

void NPCTalkUI::Show(NPCBase& npc) {
    TimeTools::Pause(this);
    curNPC = &npc;
    // A pointer into the character's own list, not a copy: the list must stay in place until
    // Close.
    talkList = &npc.GetTalkList();
    GetObject().SetActive(true);
    curIndex = 0;
    ShowTalk(false);
    ShowOptions(false);
    Start(PlayText());
}

void NPCTalkUI::Close() {
    // Typing stops before the list is dropped, so no task goes on writing to a closed panel.
    Scheduler::StopTag(Tag());
    TimeTools::Continue(this);
    curNPC = nullptr;
    curIndex = 0;
    GetObject().SetActive(false);
    talkList = nullptr;
    EventTool::Send(EventKey::OnShowGameUI);
    CameraCore::Ins().HidePlayerCamera(false);
}

void NPCTalkUI::ShowTalk(bool shown) {
    talk->GetObject().Parent()->SetActive(shown);
}

void NPCTalkUI::ShowOptions(bool shown) {
    for (const Handle<Text>& label : allOptions) Row(label).SetActive(shown);
}

void NPCTalkUI::NextOptions(bool advance) {
    ShowOptions(false);
    if (!talkList || talkList->empty()) return;
    // The index stops at the last step: with three steps, 2 stays 2 and the same choices are
    // offered again. The check for an empty list above keeps size() - 1 from wrapping round.
    if (advance) curIndex = std::min(curIndex + 1, talkList->size() - 1);
    const std::vector<NPCTalkOptions>& choices = CurStep().options;
    // Bounded by the rows as well as the choices, so five choices on three rows fill just three.
    const size_t shown = std::min(choices.size(), allOptions.size());
    for (size_t i = 0; i < shown; ++i) {
        SceneObject& row = Row(allOptions[i]);
        row.SetActive(true);
        allOptions[i]->SetText(Lang::Get(choices[i].option));
        // Only the lowest row shown carries a marker. The others are cleared because rows are
        // reused from step to step.
        const bool last = i + 1 == shown;
        ShowMarker(row, kEndsMarker, last && IsLastStep());
        ShowMarker(row, kGoesOnMarker, last && !IsLastStep());
        if (!last) {
            ShowMarker(row, kEndsMarker, false);
            ShowMarker(row, kGoesOnMarker, false);
        }
    }
}

const NPCTalkArg& NPCTalkUI::CurStep() const {
    return talkList->at(curIndex);
}

bool NPCTalkUI::IsLastStep() const {
    return talkList && curIndex + 1 >= talkList->size();
}

// A step without entries, or whose first entry has option 0, is a line to read and not a choice.
bool NPCTalkUI::IsPlainStep() const {
    const NPCTalkArg& step = CurStep();
    return step.options.empty() || step.options.front().option == 0;
}

void NPCTalkUI::Start(Task task) {
    playHandle = Scheduler::Start(std::move(task), TaskOptions{.stage = TaskStage::RealTime, .tag = Tag()});
}

void NPCTalkUI::OnClickNext() {
    if (!talkList || talkList->empty()) return;
    if (IsPlainStep()) {
        if (IsTyping()) {
            Scheduler::StopTag(Tag());
            const NPCTalkArg& step = CurStep();
            talk->SetText(step.options.empty() ? std::string() : Lang::Get(step.options.front().talk));
        } else if (!IsLastStep()) {
            // A list that ends on a plain line stays on it: there is nothing to go on to.
            ++curIndex;
            Start(PlayText());
        }
        return;
    }
    if (!IsTyping()) return;
    Scheduler::StopTag(Tag());
    talk->SetText(Lang::Get(CurStep().options.at(static_cast<size_t>(curOptionIndex)).talk));
    // StopTag ended PlayOption before its own call to NextOptions, so the step is advanced here
    // instead.
    NextOptions(true);
}

void NPCTalkUI::OnClickOption(int index) {
    if (!talkList || talkList->empty() || IsPlainStep()) return;
    const std::vector<NPCTalkOptions>& choices = CurStep().options;
    if (index < 0 || static_cast<size_t>(index) >= choices.size()) return;
    // The last choice of the last step closes the talk without typing a reply. With two choices
    // there, index 1 closes, while index 0 types its reply and then offers both again.
    if (IsLastStep() && static_cast<size_t>(index) + 1 == choices.size()) {
        Close();
        return;
    }
    ShowTalk(true);
    ShowOptions(false);
    Start(PlayOption(index));
}

void NPCTalkUI::VoiceAndMotion(const NPCTalkOptions& entry) {
    if (curNPC) {
        if (entry.mouse) curNPC->PlayMouse();
        if (entry.motion >= 0) curNPC->PlayMotion(entry.motion);
    }
    // An entry without a voice leaves the one before it playing.
    if (entry.audioName.empty()) return;
    StopVoice();
    proxy = AudioCore::Ins().PlayUI(entry.audioName, AudioFlag::ManualRecycle);
}

void NPCTalkUI::StopVoice() {
    // A player that has already finished is not stopped again, but is let go all the same.
    if (proxy && proxy->Status() == AudioSourceStatus::Playing) proxy->Stop(true);
    proxy = nullptr;
}

Task NPCTalkUI::PlayText() {
    ShowOptions(false);
    if (!IsPlainStep()) {
        NextOptions(false);
        co_await NextFrame();
        co_return;
    }
    ShowTalk(true);
    const NPCTalkArg& step = CurStep();
    if (step.options.empty()) {
        talk->SetText({});
        co_return;
    }
    // A copy, so that the entry can still be read after the wait, whatever has become of curIndex
    // and talkList.
    const NPCTalkOptions entry = step.options.front();
    VoiceAndMotion(entry);
    // The child carries the same tag as its parent, so one StopTag ends both.
    co_await Child(AnimText(entry.talk), Tag());
    if (entry.mouse && curNPC) curNPC->StopMouse();
    co_await NextFrame();
}

Task NPCTalkUI::PlayOption(int index) {
    curOptionIndex = index;
    const NPCTalkOptions entry = CurStep().options.at(static_cast<size_t>(index));
    VoiceAndMotion(entry);
    co_await Child(AnimText(entry.talk), Tag());
    if (entry.mouse && curNPC) curNPC->StopMouse();
    NextOptions(true);
}

Task NPCTalkUI::AnimText(int textId) {
    const std::string text = Lang::Get(textId);
    std::string shown;
    talk->SetText(shown);
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '<') {
            // A tag is appended whole, with the character after it, so markup never shows half typed. One that is
            // never closed hides the rest.
            const size_t end = text.find('>', at);
            if (end == std::string::npos) co_return;
            shown.append(text, at, end + 1 - at);
            at = end + 1;
            talk->SetText(shown);
            // No wait follows a tag: for "<b>Hi</b>" the box holds "<b>" and then "<b>H" before
            // the first delay.
            continue;
        }
        // A character is a code point: its continuation bytes come with it.
        size_t next = at + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
        // A character of three bytes at 0 moves `at` to 3 and costs one delay, like a single-byte
        // letter.
        shown.append(text, at, next - at);
        at = next;
        talk->SetText(shown);
        co_await Seconds(kLetterDelay);
    }
}

}  // namespace nf
