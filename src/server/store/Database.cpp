/*
 * Runs SQL over a single SQLite connection, which the constructor opens and configures. Run copies
 * every row out before its statement is finalized, so results do not depend on SQLite's memory.
 * Transactions are savepoints on that same connection, so whatever runs on it meanwhile belongs to
 * the innermost one. Check turns errors into exceptions, except in the destructor of a
 * Transaction.
 */
#include "server/store/Database.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <stdexcept>

namespace nf::server {
namespace {

int Bind(sqlite3_stmt* statement, int index, int64_t number) {
    return sqlite3_bind_int64(statement, index, number);
}

// SQLite takes a null pointer for NULL, which an empty view may hold.
const char* DataOf(std::string_view bytes) {
    return bytes.empty() ? "" : bytes.data();
}

// SQLITE_STATIC means that SQLite does not copy the bytes, so they must outlive the statement.
// They do, as Run finalizes it before returning to the caller who holds them.
int Bind(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, DataOf(text), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int Bind(sqlite3_stmt* statement, int index, Database::Blob blob) {
    return sqlite3_bind_blob64(statement, index, DataOf(blob.bytes), blob.bytes.size(), SQLITE_STATIC);
}

// Only integers fill `number`; other values arrive as bytes. NULL gives 0 and an empty string,
// just like an empty text.
Database::Cell ReadCell(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) == SQLITE_INTEGER) return {sqlite3_column_int64(statement, column)};
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return {0, bytes ? std::string(bytes, sqlite3_column_bytes(statement, column)) : std::string()};
}

}  // namespace

Database::Database(const std::filesystem::path& file) : connection(nullptr, sqlite3_close) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.empty() ? ":memory:" : file.c_str(), &opened);
    // SQLite usually hands over a connection even when opening fails. It is stored before the
    // check so that it gets closed, and so that Check can read the message from it.
    connection.reset(opened);
    Check(result);
    RunScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON");
}

std::vector<Database::Row> Database::Run(Sql sql, std::initializer_list<Parameter> parameters) {
    sqlite3_stmt* statement = nullptr;
    // Only the first statement in the text is compiled, so several need RunScript.
    Check(sqlite3_prepare_v2(connection.get(), sql.text, -1, &statement, nullptr));
    // Finalizes the statement on every way out, including a throw while binding or stepping.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, sqlite3_finalize);

    int index = 0;
    for (const Parameter& parameter : parameters) {
        Check(std::visit([&](auto value) { return Bind(statement, ++index, value); }, parameter));
    }

    std::vector<Row> rows;
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        Row& row = rows.emplace_back();
        for (int i = 0; i < sqlite3_column_count(statement); ++i) row.push_back(ReadCell(statement, i));
    }
    // The loop ends on an error as well as on the last row. An error here throws, and the rows
    // read so far are dropped.
    Check(result);
    return rows;
}

// The statement still runs to its end and all its rows are read, so a query that may match many
// should limit itself.
std::optional<Database::Row> Database::First(Sql sql, std::initializer_list<Parameter> parameters) {
    std::vector<Row> rows = Run(sql, parameters);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

void Database::RunScript(Sql sql) {
    Check(sqlite3_exec(connection.get(), sql.text, nullptr, nullptr, nullptr));
}

void Database::Check(int result) const {
    if (result == SQLITE_OK || result == SQLITE_DONE) return;
    throw std::runtime_error(fmt::format("database: {}", sqlite3_errmsg(connection.get())));
}

// All savepoints share one name, and SQLite takes the most recent match, so nested transactions
// must end in the reverse of the order in which they began.
Database::Transaction::Transaction(Database& database) : database(database) {
    database.RunScript("SAVEPOINT step");
}

// ROLLBACK TO undoes the writes but keeps the savepoint open, hence the RELEASE. The result is not
// passed to Check, which could throw out of a destructor.
Database::Transaction::~Transaction() {
    // This fails only when SQLite has already rolled everything back.
    if (!committed)
        sqlite3_exec(database.connection.get(), "ROLLBACK TO step; RELEASE step", nullptr, nullptr, nullptr);
}

// The flag is set last, so if RELEASE throws, the destructor still rolls back. Releasing an inner
// savepoint only hands its writes to the outer one, which can still undo them.
void Database::Transaction::Commit() {
    database.RunScript("RELEASE step");
    committed = true;
}

}  // namespace nf::server
