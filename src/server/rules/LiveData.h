// What the people who run the game decide: notices, mail, redeem codes, bans. See content/data/Server/Live.json.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "config/Tables.h"

namespace nf::server {

struct Translated {
    /// English stands in for a language that is missing.
    const std::string& In(const std::string& language) const;

    std::map<std::string, std::string> byLanguage;
};

struct Letter {
    Translated title, body;
};

struct Gift {
    std::vector<RewardObj> rewards;
    std::vector<int> goods;
};

struct LiveData {
    /// Every account gets it once.
    struct Mail {
        std::string key;
        Letter letter;
        Gift gift;
        /// 0: it never expires.
        int days = 0;
    };
    struct RedeemCode {
        Gift gift;
        /// Unix seconds; 0 for never.
        int64_t expires = 0;
    };

    /// Throws, naming the file, on bad JSON or an id that no table holds.
    static LiveData Read(const std::filesystem::path& file, const Tables& tables);

    /// An older game is sent to `updateLink`.
    std::string minimumVersion, updateLink;
    /// While there is one, the version check shows it and nobody gets further.
    Translated maintenanceNotice;
    std::vector<int> bannedUids;

    std::vector<Letter> notices;
    std::vector<Mail> mails;
    /// For what did not fit into the bag, or into a reply.
    Letter parcelLetter;
    Letter rankingLetter;
    std::map<std::string, RedeemCode> redeemCodes;

    std::vector<RewardObj> likeReward;
};

}  // namespace nf::server
