/*
 * Turns the live data's JSON into a LiveData and checks the ids of rewards and goods against the
 * tables on the way, so that a wrong id stops the loading and not a later gift. The helpers throw
 * plain messages, and LiveData::Read puts the file's name in front of them. Mails and redeem codes
 * share the same gift reader.
 */
#include "server/rules/LiveData.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "server/rules/Ids.h"

namespace nf::server {
namespace {

using nlohmann::json;

// English is required because Translated::In falls back on it.
Translated ReadText(const json& text) {
    if (!text.contains("en")) throw std::runtime_error(fmt::format("{} has no \"en\"", text.dump()));
    return {text.get<std::map<std::string, std::string>>()};
}

Letter ReadLetter(const json& letter) {
    return {ReadText(letter.at("title")), ReadText(letter.at("body"))};
}

// Returns the id it was given, so that the check can stand inside an initializer.
int KnownId(const RowIndex& table, int id) {
    if (!table.Contains(id)) throw std::runtime_error(fmt::format("{} has no row {}", table.Name(), id));
    return id;
}

const RowIndex& TableOf(RewardType kind, const Tables& tables) {
    switch (kind) {
        case RewardType::Item: return tables.TbItemConfig;
        case RewardType::Weapon: return tables.TbWeaponConfig;
        case RewardType::Equipment: return tables.TbArmorConfig;
        default: return tables.TbRandomArmorConfig;
    }
}

// Each entry is a pair of id and count, and the kind of reward follows from the id: [50102, 300]
// gives 300 of 50102. A count below 1 is an error.
std::vector<RewardObj> ReadRewards(const json& list, const Tables& tables) {
    std::vector<RewardObj> rewards;
    for (const json& pair : list) {
        const int id = pair.at(0), count = pair.at(1);
        if (count < 1) throw std::runtime_error(fmt::format("{} gives nothing", pair.dump()));
        rewards.push_back({KindOfId(id), KnownId(TableOf(KindOfId(id), tables), id), count});
    }
    return rewards;
}

// Both lists may be left out and then count as empty.
Gift ReadGift(const json& holder, const Tables& tables) {
    Gift gift{.rewards = ReadRewards(holder.value("rewards", json::array()), tables)};
    for (const int id : holder.value("goods", json::array())) gift.goods.push_back(KnownId(tables.TbMallConfig, id));
    return gift;
}

LiveData ReadAll(const json& root, const Tables& tables) {
    LiveData live;
    live.minimumVersion = root.at("minimumVersion");
    live.updateLink = root.at("updateLink");
    // Without this key the notice has no languages at all, and Translated::In would throw, so
    // check for an empty `byLanguage` before asking for its text.
    if (root.contains("maintenanceNotice")) live.maintenanceNotice = ReadText(root["maintenanceNotice"]);
    root.at("bannedUids").get_to(live.bannedUids);
    for (const json& notice : root.at("notices")) live.notices.push_back(ReadLetter(notice));
    for (const json& mail : root.at("mails")) {
        // The title, body, rewards and goods sit beside the key in the same object, which is why
        // the whole mail is passed to both readers.
        live.mails.push_back({mail.at("key"), ReadLetter(mail), ReadGift(mail, tables), mail.value("days", 0)});
    }
    live.parcelLetter = ReadLetter(root.at("parcelLetter"));
    live.rankingLetter = ReadLetter(root.at("rankingLetter"));
    for (const json& code : root.at("redeemCodes")) {
        // If a code is listed twice, the later entry replaces the earlier one.
        live.redeemCodes[code.at("code")] = {ReadGift(code, tables), code.value("expires", int64_t{0})};
    }
    live.likeReward = ReadRewards(root.at("likeReward"), tables);
    return live;
}

}  // namespace

// The result refers to the stored text and lasts only as long as this object does.
const std::string& Translated::In(const std::string& language) const {
    return byLanguage.at(byLanguage.contains(language) ? language : "en");
}

LiveData LiveData::Read(const std::filesystem::path& file, const Tables& tables) {
    try {
        std::ifstream stream(file);
        if (!stream) throw std::runtime_error("cannot be read");
        return ReadAll(json::parse(stream, nullptr, true, /*ignore_comments=*/true), tables);
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", file.string(), error.what()));
    }
}

}  // namespace nf::server
