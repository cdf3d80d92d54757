/*
 * Runs a loot drop from its throw to its pick-up. Gen places it, has Recover reset the pooled
 * state, and starts the Throw task, which blocks interaction until the body rests. Interact then
 * checks for room and hands the request to LevelCore, with isPicking blocking a second try until
 * the answer.
 */
#include "level/props/DropReward.h"

#include "config/ArmorRecords.h"
#include "config/ItemRecords.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/CfgCore.h"
#include "level/LevelCore.h"
#include "protocol/Messages.h"
#include "services/ArmorCore.h"
#include "services/BagCore.h"

namespace nf {
namespace {

constexpr int kNoRoomTip = 101045;
// Ids: items from 50001, armour from 10001 to 50000.
constexpr int kFirstItemId = 50001;
constexpr int kFirstArmorId = 10001;
/// Below this speed, in metres a second, a drop lies still.
constexpr float kRestSpeed = 0.01f;
/// It flies at least this long, in game seconds.
constexpr float kLeastFlight = 1;

}  // namespace

void DropReward::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("dropGuangZhu", dropGuangZhu);
    fields.Optional("genAngle", genAngle);
    fields.Optional("genForce", genForce);
}

void DropReward::OnCreated() {
    body = GetObject().GetComponent<RigidBody>();
}

void DropReward::OnDestroyed() {
    // The throw task uses this object after its waits, so it must not outlive it.
    Scheduler::Stop(genHandle);
}

// Item quality 1 gives column 0 and quality 3 gives column 2. Armour skips column 1: quality 1
// gives 0, but quality 2 gives 2. Ids below the armour range take column 0.
int DropReward::ColumnOf(int id) {
    if (id >= kFirstItemId) return CfgCore::GetItem(id).ItemQuality - 1;
    if (id >= kFirstArmorId) {
        const int quality = CfgCore::Configs().TbArmorConfig.Get(id).ArmorQuality;
        return quality == 1 ? 0 : quality;
    }
    return 0;
}

void DropReward::Recover(const protos::DropItem& drop) {
    // A pooled drop may still be flying for its last owner.
    Scheduler::Stop(genHandle);
    isPicking = false;
    canInteract = true;
    // The column of the previous drop may still be lit.
    for (const Handle<SceneObject>& column : dropGuangZhu) column->SetActive(false);
    uuid = drop.uuid();
    propId = drop.propid();
    propNum = drop.propnum();
    // Throws if the quality has no column in the list.
    dropGuangZhu.at(ColumnOf(propId))->SetActive(true);
}

void DropReward::Gen(const protos::DropItem& drop, Vector3 position) {
    GetTransform().SetPosition(position);
    // Must come before the new throw starts, because it stops genHandle and allows interaction
    // again.
    Recover(drop);
    genHandle = Scheduler::Start(Throw(Random(Random::Shared().Next())));
}

Task DropReward::Throw(Random random) {
    canInteract = false;
    const float tilt = random.Range(genAngle.x, genAngle.y);
    const float yaw = static_cast<float>(random.Range(0, 360));
    const float force = random.Range(genForce.x, genForce.y);
    if (body) {
        body->SetKinematic(false);
        body->SetUseGravity(true);
        // Normalized, so that the drawn force alone sets the strength of the push.
        const Vector3 direction = Normalized(FromEuler({tilt, yaw, tilt}) * kUp);
        body->AddForce(direction * force, ForceMode::Force);
    }
    // Speed alone cannot tell the end of the flight: the body is also slow before the push has
    // taken effect.
    co_await Seconds(kLeastFlight);
    // Without a body there is nothing to wait for, and the drop settles after the least flight.
    co_await Until([this] { return !body || glm::length(body->Velocity()) < kRestSpeed; });
    Stop();
}

void DropReward::Stop() {
    canInteract = true;
    if (!body) return;
    body->SetUseGravity(false);
    body->SetKinematic(true);
}

int DropReward::InteractTips() const {
    return kNoRoomTip;
}

const ItemConfig& DropReward::ShownItem() const {
    return CfgCore::GetItem(propId);
}

InteractResult DropReward::Interact() {
    if (isPicking) return InteractResult::Failed;
    if (propId >= kFirstItemId) {
        const BagCore::Entry entry = BagCore::Ins().GetItem(propId);
        // An item the bag does not hold yet passes. A full stack is refused: 5 held with a limit
        // of 5.
        if (entry && entry->num >= entry->curLimit) return InteractResult::InteractTips;
    } else if (propId >= kFirstArmorId) {
        if (ArmorCore::Ins().IsArmorMaxCount(CfgCore::Configs().TbArmorConfig.Get(propId).ArmorType)) {
            return InteractResult::InteractTips;
        }
    }
    isPicking = true;
    // Told either way: after a refusal the drop stays, and can be tried again.
    LevelCore::Ins().PickUpDrop(uuid, {this, [this](bool) { isPicking = false; }});
    // Success means that the request was handed over, not that the drop has been collected.
    return InteractResult::Success;
}

}  // namespace nf
