/*
 * Gives several kinds of enemy their own handling of hits, resets, modules and death. The two
 * ghosts draw their phase through GhostBody, which writes or tweens two shader values on the
 * renderer's materials. Whether a hit counts is decided apart from the picture, by inXuhua and
 * IsGodMode, which each ghost's OnHurt() tests before the base class sees the hit. ResetEnemy()
 * puts flag and picture back together. The overrides of Describe(), ResetEnemy() and OnHurt() lean
 * on EnemyBase for the common work and add their own step before or after it.
 */
#include "enemies/EnemyKinds.h"

#include "enemies/modules/EnemyAnimModule.h"
#include "enemies/modules/EnemyBuffModule.h"
#include "enemies/modules/EnemyEarModule.h"
#include "enemies/modules/EnemyEyeModule.h"
#include "enemies/modules/EnemyMoveModule.h"
#include "enemies/modules/EnemySkillModule.h"
#include "engine/animation/Tween.h"
#include "engine/core/Failure.h"
#include "engine/core/Fields.h"
#include "engine/render/Renderer.h"

namespace nf {

namespace {

/// Game seconds of the fades in and out of phase.
constexpr float kAiYuanYouHunFade = 1, kZhenZiFade = 0.5f;
/// The faint outline and the missing body of a ghost that has not yet noticed anyone.
constexpr float kZhenZiBianGui = 0.065f, kZhenZiAlpha = 1;
/// Degrees a second: it faces its target at once.
constexpr float kZhenZiRotateSpeed = 5000;

/// A ghost's body is drawn by every material of its renderer but the last, and its outline by the last.
enum class Layer { Body, Outline };

// With three materials, Body writes indices 0 and 1 and Outline writes index 2. One material alone
// would have to be both layers at once, so fewer than two is a failure.
void SetValue(Renderer& renderer, Layer layer, const char* name, float value) {
    std::vector<Material>& materials = renderer.Materials();
    if (materials.size() < 2) Fail("a ghost's body has no outline");
    if (layer == Layer::Outline) return materials.back().SetFloat(name, value);
    for (size_t i = 0; i + 1 < materials.size(); ++i) materials[i].SetFloat(name, value);
}

// The first material speaks for the whole body, since SetValue() gives all the body's materials
// the same value.
float GetValue(Renderer& renderer, Layer layer, const char* name) {
    std::vector<Material>& materials = renderer.Materials();
    if (materials.size() < 2) Fail("a ghost's body has no outline");
    return (layer == Layer::Outline ? materials.back() : materials.front()).GetFloat(name);
}

// The body must not be empty, which the callers check first. It is also the tween's target, by
// which Stop() finds the fade again. The tween keeps `name` as a bare pointer, so the text must
// outlive it, as the static constants do.
Tween FadeValue(const Handle<Renderer>& body, Layer layer, const char* name, float end, float seconds) {
    Renderer* renderer = body.Get();
    return Tween::To(
        body, [renderer, layer, name] { return GetValue(*renderer, layer, name); },
        [renderer, layer, name](float value) { SetValue(*renderer, layer, name, value); }, end, seconds);
}

}  // namespace

void GhostBody::Set(float bianGui, float alpha) const {
    if (!body) return;
    SetValue(*body, Layer::Outline, kBianGui, bianGui);
    SetValue(*body, Layer::Body, kAlpha, alpha);
}

// The two fades run side by side and nothing waits for them; a caller that has to wait uses
// FadeAlpha() and its Tween.
void GhostBody::Fade(float bianGui, float alpha, float seconds) const {
    if (!body) return;
    FadeValue(body, Layer::Outline, kBianGui, bianGui, seconds);
    FadeAlpha(alpha, seconds);
}

Tween GhostBody::FadeAlpha(float alpha, float seconds) const {
    if (!body) return {};
    return FadeValue(body, Layer::Body, kAlpha, alpha, seconds);
}

void GhostBody::Stop() const {
    if (body) Tween::KillTarget(body);
}

// Stopping comes first even when forced: a fade still running would go on writing its own values
// over the solid ones.
void GhostBody::BecomeSolid(bool force, float seconds) const {
    Stop();
    if (force) {
        Set(kSolidBianGui, kSolidAlpha);
    } else {
        Fade(kSolidBianGui, kSolidAlpha, seconds);
    }
}

void GhostEnemy::Describe(Fields& fields) {
    EnemyBase::Describe(fields);
    fields.Required("BodyRenderf", BodyRenderf);
}

void AiYuanYouHun::Describe(Fields& fields) {
    GhostEnemy::Describe(fields);
    fields.Optional("zui", zui);
}

// The eye module is assigned after the base call, so this one stands whatever the base has put
// there, and it is in place when RegisterModules() runs.
void AiYuanYouHun::AddModules() {
    EnemyBase::AddModules();
    EyeModule = New<AiYuanYouHunEyeModule>();
    RegisterModules();
}

// While phased the hit is dropped whole, build-ups included, and `forceDamage` does not get it
// through.
void AiYuanYouHun::OnHurt(ToEnemyDamage damage, Handle<EnemyPart> part, bool forceDamage) {
    if (inXuhua) return;
    EnemyBase::OnHurt(damage, std::move(part), forceDamage);
}

void AiYuanYouHun::ResetEnemy() {
    EnemyBase::ResetEnemy();
    // The fade must end before the values are set, or it would overwrite them in a later frame.
    Ghost().Stop();
    Ghost().Set(GhostBody::kSolidBianGui, GhostBody::kSolidAlpha);
    inXuhua = false;
}

void AiYuanYouHun::TweenEnterXuHua() {
    Ghost().Fade(1, 1, kAiYuanYouHunFade);
}

void AiYuanYouHun::TweenExitXuHua(bool force) {
    Ghost().BecomeSolid(force, kAiYuanYouHunFade);
}

// The kind of kill makes no difference here. With `seconds` at 3 the object is switched off 2 + 3
// + 1.5 = 6.5 seconds after the start.
Task AiYuanYouHun::RongJie(SpecialDamage, float seconds, float endValue) {
    co_await Seconds(2);
    co_await Ghost().FadeAlpha(endValue, seconds);
    co_await Seconds(1.5);
    GetObject().SetActive(false);
}

void MuZhuangGuai::SetCurAlert(float) {
    EnemyBase::SetCurAlert(0);
}

// `damage` is this method's own copy, so clearing the stagger does not reach the caller. Damage
// and the fire, ice and electric build-ups pass on unchanged.
void MuZhuangGuai::OnHurt(ToEnemyDamage damage, Handle<EnemyPart> part, bool forceDamage) {
    damage.stiffDamage = 0;
    EnemyBase::OnHurt(damage, std::move(part), forceDamage);
}

// The base is not called, so this is the dummy's whole set. It assigns no SkillModule, a case that
// EnemyBuff_Electric::OnAdd() tests for before it touches skills or movement.
void MuZhuangGuai::AddModules() {
    EyeModule = New<MuZhuangGuaiEyeModule>();
    EarModule = New<MuZhuangGuaiEarModule>();
    BuffModule = New<EnemyBuffModule>();
    AnimModule = New<EnemyAnimModule>();
    MoveModule = New<EnemyMoveModule>();
    RegisterModules();
}

void QingJieZhe::Describe(Fields& fields) {
    EnemyBase::Describe(fields);
    fields.Required("qiGuanWanZheng", qiGuanWanZheng);
    fields.Required("qiGuanPo", qiGuanPo);
}

void QingJieZhe::AddModules() {
    EnemyBase::AddModules();
    MoveModule = New<QingJieZheMoveModule>();
    RegisterModules();
}

void QingJieZhe::ResetEnemy() {
    EnemyBase::ResetEnemy();
    qiGuanWanZheng->SetActive(true);
    qiGuanPo->SetActive(false);
}

void SangShiYiSheng::Describe(Fields& fields) {
    EnemyBase::Describe(fields);
    fields.Required("neiZangObj", neiZangObj);
}

void SangShiYiSheng::ResetEnemy() {
    EnemyBase::ResetEnemy();
    neiZangObj->SetActive(false);
}

void ShuiShouZhang::Describe(Fields& fields) {
    EnemyBase::Describe(fields);
    fields.Required("fuzi", fuzi);
}

void ZhenZi::AddModules() {
    EnemyBase::AddModules();
    MoveModule = New<QingJieZheMoveModule>();
    RegisterModules();
}

void ZhenZi::OnHurt(ToEnemyDamage damage, Handle<EnemyPart> part, bool forceDamage) {
    // Her phase keeps the player's hits off, not her own bite: one who was called into a fight without seeing the
    // player, and so never left it, would otherwise bite on and never die.
    if (IsGodMode && damage.specialDamage != SpecialDamage::SelfDamage) return;
    EnemyBase::OnHurt(damage, std::move(part), forceDamage);
}

// The base reset runs first, so that the health of 1, the phase and the turning speed set here are
// what remains.
void ZhenZi::ResetEnemy() {
    EnemyBase::ResetEnemy();
    Ghost().Stop();
    Ghost().Set(kZhenZiBianGui, kZhenZiAlpha);
    IsGodMode = true;
    CurHpMax = 1;
    CurHp = 1;
    SetMonsterRotateSpeed(kZhenZiRotateSpeed);
}

// Hits count from this moment, not from the end of the fade.
void ZhenZi::TweenExitXuHua(bool force) {
    IsGodMode = false;
    Ghost().BecomeSolid(force, kZhenZiFade);
}

Task ZhenZi::RongJie(SpecialDamage special, float seconds, float endValue) {
    // Killed by its own doing, it is gone at once; a kill by the player lets the body be seen first.
    if (special != SpecialDamage::SelfDamage) co_await Seconds(1.5);
    co_await Ghost().FadeAlpha(endValue, seconds);
    co_await Seconds(0.5);
    GetObject().SetActive(false);
}

}  // namespace nf
