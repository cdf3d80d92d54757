/*
 * Keeps accounts, login keys, sessions, replies, orders, leaderboard scores, likes and reports in
 * one SQLite database. Methods run their statements directly on the shared database member and
 * cache nothing, so changes that belong together have to be wrapped by the caller in a transaction
 * from Begin. Login keys, session tokens and requests pass through Digest before they reach a
 * table, and a lookup hashes the given text again to find its row.
 */
#include "server/store/Store.h"

#include <fmt/format.h>

#include "server/rules/Calendar.h"
#include "server/store/Secrets.h"

namespace nf::server {
namespace {

constexpr int kFirstUid = 10001;
constexpr int kUnownedReport = 0;

// SQLite creates a missing file but not its directory, so the directory is made here, before the
// database member opens. An empty path is passed on as it is.
std::filesystem::path DatabaseFile(const std::filesystem::path& dataDir) {
    if (dataDir.empty()) return {};
    std::filesystem::create_directories(dataDir);
    return dataDir / "nightfloor.sqlite";
}

// Reads the first column, so a query used with it must select its number there. No row gives
// nullopt, which the inserting methods can dereference unchecked because RETURNING yields the new
// row.
std::optional<int> FirstInt(const std::optional<Database::Row>& row) {
    if (!row) return std::nullopt;
    return row->at(0).Int();
}

}  // namespace

// Runs at every start and leaves existing tables as they are, so an edited column here does not
// reach a database that already has the table. The index on replies.time serves the purge in
// KeepReply.
Store::Store(const std::filesystem::path& dataDir) : database(DatabaseFile(dataDir)) {
    database.RunScript(R"(
        CREATE TABLE IF NOT EXISTS accounts (
            uid INTEGER PRIMARY KEY AUTOINCREMENT, nick TEXT NOT NULL COLLATE NOCASE, state BLOB NOT NULL);
        CREATE TABLE IF NOT EXISTS keys (
            kind INTEGER, digest TEXT, uid INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
            PRIMARY KEY (kind, digest));
        CREATE TABLE IF NOT EXISTS sessions (
            digest TEXT PRIMARY KEY, uid INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
            superseded INTEGER NOT NULL DEFAULT 0);
        CREATE TABLE IF NOT EXISTS replies (digest TEXT PRIMARY KEY, reply BLOB NOT NULL, time INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS replies_by_time ON replies (time);
        CREATE TABLE IF NOT EXISTS orders (
            id INTEGER PRIMARY KEY AUTOINCREMENT, uid INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
            goods INTEGER NOT NULL, granted INTEGER NOT NULL DEFAULT 0);
        CREATE TABLE IF NOT EXISTS scores (
            board INTEGER, period_end INTEGER, uid INTEGER REFERENCES accounts ON DELETE CASCADE,
            value INTEGER NOT NULL, time INTEGER NOT NULL, settled INTEGER NOT NULL DEFAULT 0,
            PRIMARY KEY (board, period_end, uid));
        CREATE TABLE IF NOT EXISTS likes (
            board INTEGER, period_end INTEGER, uid INTEGER REFERENCES accounts ON DELETE CASCADE,
            liked INTEGER NOT NULL, PRIMARY KEY (board, period_end, uid));
        CREATE TABLE IF NOT EXISTS reports (
            kind TEXT NOT NULL, uid INTEGER REFERENCES accounts ON DELETE CASCADE, text TEXT NOT NULL,
            time INTEGER NOT NULL);
    )");
}

// While the sequence has no entry for the table, the subquery is NULL and the uid is kFirstUid,
// 10001; the next is 10002. AUTOINCREMENT remembers the highest uid given, so a deleted account's
// uid is not handed out again.
int Store::CreateAccount() {
    return *FirstInt(database.First(R"(
        INSERT INTO accounts VALUES (IFNULL((SELECT seq + 1 FROM sqlite_sequence WHERE name = 'accounts'), ?), '', '')
        RETURNING uid)",
                                    {kFirstUid}));
}

std::optional<saved::Account> Store::LoadAccount(int uid) {
    const auto row = database.First("SELECT state FROM accounts WHERE uid = ?", {uid});
    if (!row) return std::nullopt;
    saved::Account account;
    if (!account.ParseFromString(row->at(0).bytes)) throw std::runtime_error(fmt::format("account {} is damaged", uid));
    // The row's uid wins over whatever the record holds, because SaveAccount picks the row to
    // update by this field.
    account.set_uid(uid);
    return account;
}

// The nick is written twice, in the record and in its own column, so that FindNick can search it
// without parsing records.
void Store::SaveAccount(const saved::Account& account) {
    database.Run("UPDATE accounts SET nick = ?, state = ? WHERE uid = ?",
                 {account.nick(), Database::Blob{account.SerializeAsString()}, account.uid()});
}

// Rows that refer to the account go with it through ON DELETE CASCADE, which SQLite applies only
// where the connection has foreign keys enabled. Replies name no account and stay until KeepReply
// purges them.
void Store::DeleteAccount(int uid) {
    database.Run("DELETE FROM accounts WHERE uid = ?", {uid});
}

// The column's NOCASE collation makes the comparison ignore case, but for ASCII letters only.
std::optional<int> Store::FindNick(std::string_view nick) {
    return FirstInt(database.First("SELECT uid FROM accounts WHERE nick = ?", {nick}));
}

// The kind's number is stored, so the values of KeyKind must not change. Keys are hashed as given,
// so unlike nicks they differ by case.
std::optional<int> Store::FindKey(KeyKind kind, std::string_view key) {
    return FirstInt(
        database.First("SELECT uid FROM keys WHERE kind = ? AND digest = ?", {static_cast<int>(kind), Digest(key)}));
}

// The primary key is kind and digest together: the same text may be added once under each kind,
// and a second time under one kind breaks the constraint.
void Store::AddKey(KeyKind kind, std::string_view key, int uid) {
    database.Run("INSERT INTO keys VALUES (?, ?, ?)", {static_cast<int>(kind), Digest(key), uid});
}

std::string Store::OpenSession(int uid) {
    std::string token = NewSecret();
    // Must come before the insert, or the new session would be marked too. Old rows are kept so
    // that FindSession can tell a superseded token from an unknown one.
    database.Run("UPDATE sessions SET superseded = 1 WHERE uid = ? AND NOT superseded", {uid});
    database.Run("INSERT INTO sessions (digest, uid) VALUES (?, ?)", {Digest(token), uid});
    return token;
}

std::optional<Session> Store::FindSession(std::string_view token) {
    const auto row = database.First("SELECT uid, superseded FROM sessions WHERE digest = ?", {Digest(token)});
    if (!row) return std::nullopt;
    return Session{row->at(0).Int(), row->at(1).Int() != 0};
}

// The request's digest finds the row and its text is the cipher's password, so FindReply needs
// exactly the same text. The digest is the primary key, so a request that still has a reply cannot
// get a second one.
void Store::KeepReply(std::string_view request, std::string_view reply, int64_t now) {
    // Old replies are purged here and not in FindReply, so one may outlive its week until the next
    // reply is kept.
    database.Run("DELETE FROM replies WHERE time < ?", {now - kSecondsPerWeek});
    database.Run("INSERT INTO replies VALUES (?, ?, ?)",
                 {Digest(request), Database::Blob{Cipher(request, reply)}, now});
}

std::optional<std::string> Store::FindReply(std::string_view request) {
    const auto row = database.First("SELECT reply FROM replies WHERE digest = ?", {Digest(request)});
    if (!row) return std::nullopt;
    return Cipher(request, row->at(0).bytes);
}

int Store::CreateOrder(int uid, int goodsId) {
    return *FirstInt(database.First("INSERT INTO orders (uid, goods) VALUES (?, ?) RETURNING id", {uid, goodsId}));
}

// The uid is part of the condition, so another account's order looks the same as one that does not
// exist.
std::optional<Order> Store::FindOrder(int uid, int orderId) {
    const auto row = database.First("SELECT goods, granted FROM orders WHERE id = ? AND uid = ?", {orderId, uid});
    if (!row) return std::nullopt;
    return Order{row->at(0).Int(), row->at(1).Int() != 0};
}

void Store::MarkGranted(int orderId) {
    database.Run("UPDATE orders SET granted = 1 WHERE id = ?", {orderId});
}

// In the update, a bare `value` is the stored score and `excluded.value` the new amount: 30 stored
// and 12 added give 42. The time moves along, so it tells when the present total was reached.
void Store::AddScore(BoardPeriod period, int uid, int amount, int64_t now) {
    database.Run(R"(
        INSERT INTO scores (board, period_end, uid, value, time) VALUES (?, ?, ?, ?, ?)
        ON CONFLICT DO UPDATE SET value = value + excluded.value, time = excluded.time)",
                 {period.board, period.end, uid, amount, now});
}

// An equal or higher value changes nothing, not even the time, so repeating one's best of 95 keeps
// the rank that the first 95 earned.
void Store::KeepLowestScore(BoardPeriod period, int uid, int value, int64_t now) {
    database.Run(R"(
        INSERT INTO scores (board, period_end, uid, value, time) VALUES (?, ?, ?, ?, ?)
        ON CONFLICT DO UPDATE SET value = excluded.value, time = excluded.time WHERE excluded.value < value)",
                 {period.board, period.end, uid, value, now});
}

// Multiplying by -1 turns the ascending sort round: 300 and 200 sort as -300 and -200, so 300
// comes first. In the subquery, scores.uid needs its prefix, since a bare uid would mean the one
// who gave the like.
std::vector<Standing> Store::Standings(BoardPeriod period, bool lowestFirst) {
    const auto rows = database.Run(R"(
        SELECT uid, nick, value, (SELECT COUNT(*) FROM likes WHERE board = ?1 AND period_end = ?2 AND liked = scores.uid)
        FROM scores JOIN accounts USING (uid) WHERE board = ?1 AND period_end = ?2 ORDER BY value * ?3, time, uid)",
                                   {period.board, period.end, lowestFirst ? 1 : -1});
    std::vector<Standing> standings;
    for (const auto& row : rows) standings.push_back({row[0].Int(), row[1].bytes, row[2].Int(), row[3].Int()});
    return standings;
}

// Marks and reads the rows in one statement, so a second call does not give them again. A caller
// that fails while handling them must have the mark rolled back. A period that ends at 1000 is
// over when now is 1000.
std::vector<BoardPeriod> Store::TakeEndedPeriods(int uid, int64_t now) {
    const auto rows = database.Run(
        "UPDATE scores SET settled = 1 WHERE uid = ? AND period_end <= ? AND NOT settled RETURNING board, period_end",
        {uid, now});
    std::vector<BoardPeriod> periods;
    for (const auto& row : rows) periods.push_back({row[0].Int(), row[1].number});
    return periods;
}

std::optional<int> Store::LikedBy(BoardPeriod period, int uid) {
    return FirstInt(database.First("SELECT liked FROM likes WHERE board = ? AND period_end = ? AND uid = ?",
                                   {period.board, period.end, uid}));
}

// The primary key allows an account one like per board and period, so LikedBy has to be asked
// first.
void Store::AddLike(BoardPeriod period, int uid, int likedUid) {
    database.Run("INSERT INTO likes VALUES (?, ?, ?, ?)", {period.board, period.end, uid, likedUid});
}

void Store::AddReport(std::string_view kind, int uid, std::string_view text, int64_t now) {
    // Uid 0 becomes NULL, since a foreign key accepts NULL but not a uid without an account.
    database.Run("INSERT INTO reports VALUES (?, NULLIF(?, ?), ?, ?)", {kind, uid, kUnownedReport, text, now});
}

std::vector<std::string> Store::Reports(std::string_view kind) {
    std::vector<std::string> texts;
    // The rowid grows with each insert, so the reports come out in the order in which they were
    // added.
    for (auto& row : database.Run("SELECT text FROM reports WHERE kind = ? ORDER BY rowid", {kind})) {
        texts.push_back(std::move(row[0].bytes));
    }
    return texts;
}

}  // namespace nf::server
