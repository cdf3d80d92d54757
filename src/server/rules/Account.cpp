/*
 * Keeps the parts of a player's state that depend on progress and time: level, story position,
 * unlocked star, and the limits that start afresh by day or week. The changes go directly into the
 * saved state the object holds, measured against the single moment given at construction. SetUp
 * prepares a new account and ends with CatchUp, which also brings an older account up to date.
 * CatchUp should run before rules that rely on today's record or on purchase counts.
 */
#include "server/rules/Account.h"

#include <fmt/format.h>

#include "server/rules/Calendar.h"

namespace nf::server {
namespace {

constexpr int kDailyLimit = 2;
// Types from this value up are all treated as weekly by CatchUp.
constexpr int kWeeklyLimit = 3;
constexpr int kHighestStar = 5;

}  // namespace

protos::PropItem Stack(int id, int64_t count) {
    protos::PropItem stack;
    stack.set_id(id);
    stack.set_count(count);
    return stack;
}

std::string ShownNick(const std::string& nick, int uid) {
    return nick.empty() ? fmt::format("Vozu{}", uid) : nick;
}

Account::Account(const Catalog& catalog, Dice& dice, int64_t now, saved::Account state)
    : catalog(catalog), tables(catalog.tables), dice(dice), now(now), state(std::move(state)) {}

void Account::SetUp() {
    state.set_level(1);
    state.mutable_run()->set_progress(1);
    saved::Story& story = *state.mutable_story();
    story.set_difficulty(1);
    story.set_revive_point(kFirstRevivePoint);
    story.set_last_revive_point(kFirstRevivePoint);
    // Resize fills the new elements with its second argument, so every armour type starts with the
    // same number of cells.
    state.mutable_armor_cells()->Resize(kArmorTypes, catalog.firstArmorCells);
    for (int difficulty = 1; difficulty <= kDifficulties; ++difficulty) {
        state.mutable_statistics()->add_completions()->set_level(difficulty);
    }
    // The game applies the talent that raises the pill limit only to an entry that is already in its bag.
    ItemEntry(kPill);
    // A new account has no day on record yet; this stamps the current one.
    CatchUp();
}

void Account::CatchUp() {
    // Runs on every call, before the early return below, so mail expires in the middle of a day
    // too. An expiry of 0 means never.
    RemoveIf(state.mutable_mails(), [&](const saved::Mail& mail) { return mail.expires() && mail.expires() <= now; });

    const int64_t lastDay = state.today().day();
    // A clock that was set back also ends here, so it does not renew any limits.
    if (DayOf(now) <= lastDay) return;
    // Computed from the last recorded day and not from today's weekday, so a week's change is
    // noticed after an absence of any length.
    const bool newWeek = PeriodEnd(lastDay * kSecondsPerDay, 7) <= now;
    for (const MallConfig& goods : tables.TbMallConfig.DataList()) {
        // Erasing the count makes the full limit available again. Type 2 is renewed on each new
        // day, 3 and above only with a new week, and 1 never.
        if (goods.Type == kDailyLimit || (goods.Type >= kWeeklyLimit && newWeek)) {
            state.mutable_shop()->mutable_bought()->erase(goods.ID);
        }
    }
    state.clear_today();
    state.mutable_today()->set_day(DayOf(now));
}

int Account::UnlockedStar() const {
    const auto& challenges = tables.TbChallengeConfig.DataList();
    // Searches downwards and stops at the first star with no challenge left open. If star 4 has
    // one open and star 3 has none, the result is 4, whatever is open below. The result lies
    // between 1 and 5.
    for (int star = kHighestStar - 1; star >= 1; --star) {
        const auto isOpen = [&](const ChallengeConfig& row) {
            return row.Star == star && !Contains(state.challenges().passed(), row.ID);
        };
        if (std::none_of(challenges.begin(), challenges.end(), isOpen)) return star + 1;
    }
    return 1;
}

int Account::NewUniqueId() {
    state.set_last_unique_id(state.last_unique_id() + 1);
    return state.last_unique_id();
}

void Account::GainExp(int exp, Loot& loot) {
    const auto& levels = tables.TbPlayerUpConfig;
    state.set_exp(Raised(state.exp(), exp));
    // One gain can pass several levels: 250 points at level 1, with levels costing 100 and 120,
    // lead to level 3 with 30 left. The second condition stops the loop at the last row of the
    // table.
    while (state.exp() >= levels[state.level()].Exp && levels.Contains(state.level() + 1)) {
        const PlayerUpConfig& completed = levels[state.level()];
        state.set_exp(state.exp() - completed.Exp);
        state.set_level(state.level() + 1);
        Grant(completed.LevelUpReward, loot);
    }
    // At the highest level the bar stays full.
    state.set_exp(std::min(state.exp(), levels[state.level()].Exp));
}

void Account::SetRevivePoint(int pointId) {
    saved::Story& story = *state.mutable_story();
    // Without this return, reporting the same point twice would overwrite the previous point with
    // the current one.
    if (pointId == story.revive_point()) return;
    story.set_last_revive_point(story.revive_point());
    story.set_revive_point(pointId);
    const auto* row =
        FindBy(tables.TbGameProgressConfig.DataList(), &GameProgressConfig::LevelId, LevelOfPoint(pointId));
    if (row) story.set_difficulty(row->Difficult);
}

void Account::FinishTutorial(int id) {
    AddOnce(state.mutable_story()->mutable_tutorials(), id);
    // The game starts the clock of the gift offers with this tutorial.
    constexpr int kShootingTutorial = 11;
    // Set only once, so finishing the tutorial again does not restart the offers.
    if (id == kShootingTutorial && !state.shop().gifts_start()) state.mutable_shop()->set_gifts_start(now);
}

}  // namespace nf::server
