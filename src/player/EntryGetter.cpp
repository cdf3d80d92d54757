/*
 * Looks up armour and talent bonuses by entry number.
 */
#include "player/EntryGetter.h"

#include "services/ArmorCore.h"
#include "services/TalentCore.h"

namespace nf {

float EntryGetter::Armor::operator()() const {
    // Entry 0, as in GetEquipHpAdd, never reaches ArmorCore.
    return entry == 0 ? 0 : ArmorCore::Ins().GetArmorEntry(entry);
}

float EntryGetter::Talent::operator()() const {
    return TalentCore::Ins().GetTalentEntry(entry);
}

}  // namespace nf
