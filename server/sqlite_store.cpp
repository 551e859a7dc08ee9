// The score store in one SQLite file: the single-machine default. One
// connection behind a mutex; write-ahead logging with full synchronisation, so
// a committed entry survives a crash of the process and of the machine.
#include <sqlite3.h>

#include <filesystem>
#include <mutex>

#include "server/schema.h"
#include "server/score_store.h"
#include "server/utc_time.h"

namespace {

// Keeps the runs in scores.sqlite3 through a single connection, which each operation holds under
// the mutex from start to end. OpenSqliteStore makes the folder, opens the file, sets the busy
// timeout and then migrates, and gives out the store when all of that has worked. Add writes and
// ranks in one transaction, while Best and Find are single queries. A failed SQLite call is turned
// into a message by Fail, which reads the connection's last error and so has to run before another
// call replaces it.
constexpr int BUSY_TIMEOUT_MS = 5000;

// A prepared statement, finalised when it goes out of scope.
class Statement {
public:
    // A failed prepare leaves the statement null, so callers test Ok() before they bind or step.
    Statement(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            statement = nullptr;
        }
    }
    // Finalising a null statement does nothing, so a failed prepare needs no special case.
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return statement != nullptr; }
    void Bind(int index, int64_t value) { sqlite3_bind_int64(statement, index, value); }
    void Bind(int index, const std::string& value)
    {
        // SQLITE_TRANSIENT makes SQLite copy the text during the call. Add depends on this when it
        // binds the temporary from UtcNowText(), which is gone before the statement is stepped.
        sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return sqlite3_step(statement); }
    int64_t Integer(int column) const { return sqlite3_column_int64(statement, column); }
    std::string Text(int column) const
    {
        // The text is fetched before its byte count, the order SQLite asks for, since the fetch
        // may convert the value. Using the count keeps any zero bytes inside the text; a NULL
        // column gives "".
        const unsigned char* text = sqlite3_column_text(statement, column);
        return text ? std::string(reinterpret_cast<const char*>(text),
                                  static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                    : std::string();
    }

private:
    sqlite3_stmt* statement = nullptr;
};

// Owns the connection it is given and closes it when destroyed. Statements live inside the
// methods, so they are finalised by then.
class SqliteStore final : public ScoreStore {
public:
    explicit SqliteStore(sqlite3* db) : db(db) {}
    ~SqliteStore() override { sqlite3_close(db); }

    bool Migrate(std::string& error);
    bool Add(const NewEntry& entry, int64_t& id, int64_t& rank, std::string& error) override;
    bool Best(int32_t limit, std::vector<TableEntry>& entries, std::string& error) override;
    bool Find(int64_t id, bool& found, KeptRun& run, std::string& error) override;

private:
    bool Execute(const char* sql, std::string& error);
    bool Fail(std::string& error);

    // Also guards the connection's error text: without it another thread's call could replace the
    // message before Fail reads it.
    std::mutex mutex;
    sqlite3* db;
};

bool SqliteStore::Fail(std::string& error)
{
    error = std::string("database: ") + sqlite3_errmsg(db);
    return false;
}

bool SqliteStore::Execute(const char* sql, std::string& error)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK || Fail(error);
}

bool SqliteStore::Migrate(std::string& error)
{
    std::lock_guard lock(mutex);
    if (!Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", error) ||
        !Execute("BEGIN IMMEDIATE", error)) {
        return false;
    }
    // Uses sqlite3_exec directly and not Execute, so the error already stored for the caller is
    // kept.
    auto rollback = [&] {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (!Execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)", error)) {
        return rollback();
    }
    int64_t version = 0;
    {
        // COALESCE turns the NULL that MAX gives on an empty table into 0, the version of a new
        // database.
        Statement current(db, "SELECT COALESCE(MAX(version), 0) FROM schema_version");
        if (!current.Ok() || current.Step() != SQLITE_ROW) {
            Fail(error);
            return rollback();
        }
        version = current.Integer(0);
    }
    if (version > LatestSchemaVersion()) {
        error = NewerSchemaMessage(static_cast<int32_t>(version));
        return rollback();
    }
    // A new database is at 0, so migration 1 runs and 1 is recorded; at the next opening the
    // version reads 1 and migration 1 is skipped. All steps share one transaction, so a failure
    // leaves neither tables nor version half changed.
    for (const Migration& migration : SchemaMigrations()) {
        if (migration.version <= version) {
            continue;
        }
        Statement record(db, "INSERT INTO schema_version (version) VALUES (?)");
        if (!Execute(migration.sqlite, error) || !record.Ok()) {
            Fail(error);
            return rollback();
        }
        record.Bind(1, migration.version);
        if (record.Step() != SQLITE_DONE) {
            Fail(error);
            return rollback();
        }
    }
    return Execute("COMMIT", error) || rollback();
}

bool SqliteStore::Add(const NewEntry& entry, int64_t& id, int64_t& rank, std::string& error)
{
    std::lock_guard lock(mutex);
    if (!Execute("BEGIN IMMEDIATE", error)) {
        return false;
    }
    auto rollback = [&] {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    {
        // The block ends the statement's life before COMMIT, which SQLite refuses while a write is
        // still in progress.
        Statement insert(db,
                         "INSERT INTO runs (name, score, height, submitted, run)"
                         " VALUES (?, ?, ?, ?, ?) RETURNING id");
        if (!insert.Ok()) {
            Fail(error);
            return rollback();
        }
        insert.Bind(1, entry.name);
        insert.Bind(2, entry.score);
        insert.Bind(3, entry.height);
        insert.Bind(4, UtcNowText());
        insert.Bind(5, entry.run);
        if (insert.Step() != SQLITE_ROW) {
            Fail(error);
            return rollback();
        }
        id = insert.Integer(0);
        // The first step returned the row with the id; this one runs the statement to its end.
        if (insert.Step() != SQLITE_DONE) {
            Fail(error);
            return rollback();
        }
    }
    {
        // Counts the entries that rank ahead, by the same order that Best sorts in; the two must
        // change together. If the table holds scores 50, 40 and 40 and a third 40 of equal height
        // arrives, three rows are ahead and its rank is 4. The new row does not count itself, as
        // its id is not below its own.
        Statement better(db,
                         "SELECT COUNT(*) FROM runs WHERE score > ?1"
                         " OR (score = ?1 AND height > ?2)"
                         " OR (score = ?1 AND height = ?2 AND id < ?3)");
        if (!better.Ok()) {
            Fail(error);
            return rollback();
        }
        better.Bind(1, entry.score);
        better.Bind(2, entry.height);
        better.Bind(3, id);
        if (better.Step() != SQLITE_ROW) {
            Fail(error);
            return rollback();
        }
        rank = better.Integer(0) + 1;
    }
    // When the commit fails the transaction may still be open, and the rollback closes it so that
    // the next BEGIN can work.
    return Execute("COMMIT", error) || rollback();
}

bool SqliteStore::Best(int32_t limit, std::vector<TableEntry>& entries, std::string& error)
{
    std::lock_guard lock(mutex);
    Statement best(db,
                   "SELECT id, name, score, height, submitted FROM runs"
                   " ORDER BY score DESC, height DESC, id LIMIT ?");
    if (!best.Ok()) {
        return Fail(error);
    }
    best.Bind(1, limit);
    entries.clear();
    int status;
    while ((status = best.Step()) == SQLITE_ROW) {
        TableEntry& entry = entries.emplace_back();
        // The size after the row is appended, so the first row gets rank 1.
        entry.rank = static_cast<int64_t>(entries.size());
        entry.id = best.Integer(0);
        entry.name = best.Text(1);
        entry.score = static_cast<int32_t>(best.Integer(2));
        entry.height = static_cast<int32_t>(best.Integer(3));
        entry.date = best.Text(4);
    }
    // The loop also ends on an error, in which case entries may hold the rows read so far.
    return status == SQLITE_DONE || Fail(error);
}

bool SqliteStore::Find(int64_t id, bool& found, KeptRun& run, std::string& error)
{
    std::lock_guard lock(mutex);
    Statement find(db, "SELECT name, score, height, submitted, run FROM runs WHERE id = ?");
    if (!find.Ok()) {
        return Fail(error);
    }
    find.Bind(1, id);
    int status = find.Step();
    // No row is a normal result: found is false and the method still returns true. Any status
    // other than a row or the end is a failure.
    found = status == SQLITE_ROW;
    if (found) {
        run.id = id;
        run.name = find.Text(0);
        run.score = static_cast<int32_t>(find.Integer(1));
        run.height = static_cast<int32_t>(find.Integer(2));
        run.date = find.Text(3);
        run.run = find.Text(4);
        return true;
    }
    return status == SQLITE_DONE || Fail(error);
}

}  // namespace

std::unique_ptr<ScoreStore> OpenSqliteStore(const std::string& folder, std::string& error)
{
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
        error = folder + ": cannot make the data folder: " + made.message();
        return nullptr;
    }
    std::string path = (std::filesystem::path(folder) / "scores.sqlite3").string();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        // SQLite may hand back a connection even when opening fails; its message has to be read
        // before the close.
        error = path + ": " + (db ? sqlite3_errmsg(db) : "cannot open the database");
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    // From here the store owns db, so the early return below closes it through the destructor.
    auto store = std::make_unique<SqliteStore>(db);
    if (!store->Migrate(error)) {
        error = path + ": " + error;
        return nullptr;
    }
    return store;
}
