// A thin layer over SQLite. SQL is a compile-time constant, so values can only reach it as bound parameters.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace nf::server {

class Database {
public:
    struct Sql {
        consteval Sql(const char* text) : text(text) {}
        const char* text;
    };
    struct Blob {
        std::string_view bytes;
    };
    using Parameter = std::variant<int64_t, std::string_view, Blob>;

    struct Cell {
        int Int() const { return static_cast<int>(number); }

        int64_t number;
        std::string bytes;
    };
    using Row = std::vector<Cell>;

    /// An empty path gives a database in memory. In a file, a commit is on the disk when it returns.
    explicit Database(const std::filesystem::path& file);

    /// Runs one statement and gives the rows that it yields.
    std::vector<Row> Run(Sql sql, std::initializer_list<Parameter> parameters = {});
    std::optional<Row> First(Sql sql, std::initializer_list<Parameter> parameters = {});
    /// Runs several statements that have no parameters.
    void RunScript(Sql sql);

    /// Undoes what was written in its lifetime, unless it is committed. Transactions nest.
    class Transaction {
    public:
        explicit Transaction(Database& database);
        Transaction(const Transaction&) = delete;
        ~Transaction();

        void Commit();

    private:
        Database& database;
        bool committed = false;
    };

private:
    void Check(int result) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
};

}  // namespace nf::server
