// Everything that the server keeps, and all of its SQL. An account is one record (store/Saved.proto). What is looked
// up across accounts has a table of its own.
#pragma once

#include "server/store/Database.h"
#include "store/Saved.pb.h"

namespace nf::server {

/// A typed name or visitor key, and a platform identity, never lead to each other's account.
enum class KeyKind { Name = 1, Platform = 2 };

struct Session {
    int uid;
    /// The account has logged in again since.
    bool superseded;
};

struct Order {
    int goodsId;
    bool granted;
};

/// One period of one leaderboard.
struct BoardPeriod {
    int board;
    int64_t end;
};

struct Standing {
    int uid;
    std::string nick;
    int value;
    int likes;
};

class Store {
public:
    /// An empty path keeps everything in memory.
    explicit Store(const std::filesystem::path& dataDir);

    Database::Transaction Begin() { return Database::Transaction(database); }

    /// The uid of a new, empty account.
    int CreateAccount();
    std::optional<saved::Account> LoadAccount(int uid);
    /// Does nothing for a deleted account.
    void SaveAccount(const saved::Account& account);
    void DeleteAccount(int uid);
    /// Whatever its case.
    std::optional<int> FindNick(std::string_view nick);

    std::optional<int> FindKey(KeyKind kind, std::string_view key);
    void AddKey(KeyKind kind, std::string_view key, int uid);

    /// Gives a new token, which supersedes the account's earlier ones.
    std::string OpenSession(int uid);
    std::optional<Session> FindSession(std::string_view token);

    /// `request` identifies the request, and is needed to read the reply again. Replies are kept for a week.
    void KeepReply(std::string_view request, std::string_view reply, int64_t now);
    std::optional<std::string> FindReply(std::string_view request);

    int CreateOrder(int uid, int goodsId);
    std::optional<Order> FindOrder(int uid, int orderId);
    void MarkGranted(int orderId);

    void AddScore(BoardPeriod period, int uid, int amount, int64_t now);
    void KeepLowestScore(BoardPeriod period, int uid, int value, int64_t now);
    /// Best first. Of equal scores, the one reached first.
    std::vector<Standing> Standings(BoardPeriod period, bool lowestFirst);
    /// The account's periods that are over, each of them once.
    std::vector<BoardPeriod> TakeEndedPeriods(int uid, int64_t now);
    std::optional<int> LikedBy(BoardPeriod period, int uid);
    void AddLike(BoardPeriod period, int uid, int likedUid);

    /// Feedback, tracking points and error logs, for a developer to read. `uid` is 0 before login.
    void AddReport(std::string_view kind, int uid, std::string_view text, int64_t now);
    std::vector<std::string> Reports(std::string_view kind);

private:
    Database database;
};

}  // namespace nf::server
