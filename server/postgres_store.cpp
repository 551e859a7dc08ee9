// The score store on PostgreSQL: several servers may share one database. A
// small pool of connections; each statement is one transaction that the
// server commits before it answers, so an acknowledged entry is durable.
#include <libpq-fe.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "server/schema.h"
#include "server/score_store.h"
#include "server/utc_time.h"

namespace {

// Serialises migrations between servers that start together on one database.
constexpr const char* MIGRATION_LOCK = "SELECT pg_advisory_xact_lock(7260024)";

// A query's result, cleared when it goes out of scope.
class Result {
public:
    // Takes ownership of result, which may be null: libpq reports a null result as a fatal error,
    // so Ok is false, and PQclear ignores it.
    explicit Result(PGresult* result) : result(result) {}
    ~Result() { PQclear(result); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    bool Ok() const
    {
        ExecStatusType status = PQresultStatus(result);
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    }
    int Rows() const { return PQntuples(result); }
    // Copies the value, since PQgetvalue's pointer dies with the result. An SQL NULL reads as an
    // empty string.
    std::string Text(int row, int column) const { return PQgetvalue(result, row, column); }
    int64_t Integer(int row, int column) const
    {
        return std::strtoll(PQgetvalue(result, row, column), nullptr, 10);
    }

private:
    PGresult* result;
};

// Runs sql with its parameters, all passed as text and never spliced in.
PGresult* Run(PGconn* connection, const char* sql, std::initializer_list<std::string> params)
{
    // These pointers borrow from params, whose strings last until the caller's full expression
    // ends. PQexecParams waits for the result, so it is done with them by then.
    std::vector<const char*> values;
    for (const std::string& param : params) {
        values.push_back(param.c_str());
    }
    return PQexecParams(connection, sql, static_cast<int>(values.size()), nullptr, values.data(),
                        nullptr, nullptr, 0);
}

// Makes one line of libpq's message, which ends in a newline and may span several: the lines "a"
// and "b" become "database: a b". The message belongs to the connection's latest operation, so
// call this before running another.
std::string Describe(PGconn* connection)
{
    std::string message = PQerrorMessage(connection);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    for (char& c : message) {
        if (c == '\n') {
            c = ' ';
        }
    }
    return "database: " + message;
}

// Each operation borrows a connection through a Lease for its whole length, so no two threads use
// one PGconn at once. The mutex is held while a connection is taken, reset or returned, not while
// statements run.
class PostgresStore final : public ScoreStore {
public:
    // Closes idle connections only, so no operation may still hold a Lease.
    ~PostgresStore() override
    {
        for (PGconn* connection : idle) {
            PQfinish(connection);
        }
    }

    bool Connect(const std::string& conninfo, int32_t count, std::string& error);
    bool Migrate(std::string& error);
    bool Add(const NewEntry& entry, int64_t& id, int64_t& rank, std::string& error) override;
    bool Best(int32_t limit, std::vector<TableEntry>& entries, std::string& error) override;
    bool Find(int64_t id, bool& found, KeptRun& run, std::string& error) override;

private:
    // A connection of the pool for one operation; a broken one is reset
    // before it is handed out again.
    class Lease {
    public:
        // Waits without a time limit until a connection is idle. A reset that fails is not
        // reported here: the caller's statement then fails and gives the reason.
        explicit Lease(PostgresStore& store) : store(store)
        {
            std::unique_lock lock(store.mutex);
            store.returned.wait(lock, [&] { return !store.idle.empty(); });
            connection = store.idle.back();
            store.idle.pop_back();
            // PQstatus tells what libpq already knows without asking the server. A link lost while
            // idle therefore shows up as a failed statement first, and is reset by the next Lease
            // that takes it.
            if (PQstatus(connection) != CONNECTION_OK) {
                PQreset(connection);
            }
        }
        ~Lease()
        {
            std::lock_guard lock(store.mutex);
            store.idle.push_back(connection);
            store.returned.notify_one();
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        PGconn* Get() const { return connection; }

    private:
        PostgresStore& store;
        PGconn* connection;
    };

    std::mutex mutex;
    std::condition_variable returned;
    std::vector<PGconn*> idle;
};

// count must be at least 1, or the first Lease, in Migrate, would wait for ever. On failure the
// connections already opened stay in idle for the destructor to close.
bool PostgresStore::Connect(const std::string& conninfo, int32_t count, std::string& error)
{
    for (int32_t i = 0; i < count; ++i) {
        PGconn* connection = PQconnectdb(conninfo.c_str());
        if (PQstatus(connection) != CONNECTION_OK) {
            // Read before PQfinish, which frees the message along with the connection. A
            // connection that failed to open must be finished too.
            error = Describe(connection);
            PQfinish(connection);
            return false;
        }
        idle.push_back(connection);
    }
    return true;
}

// Brings the schema up to date in one transaction. With version 2 recorded and migrations up to 4,
// it runs and records 3 and 4, and a failure in 4 undoes 3 as well.
bool PostgresStore::Migrate(std::string& error)
{
    Lease lease(*this);
    PGconn* connection = lease.Get();
    auto fail = [&] {
        // Taken before the ROLLBACK, which would replace the connection's message.
        error = Describe(connection);
        Result(PQexec(connection, "ROLLBACK"));
        return false;
    };
    // The lock comes before the version is read, so a server that had to wait sees what the other
    // one committed and skips those migrations. COMMIT or ROLLBACK releases it.
    if (!Result(PQexec(connection, "BEGIN")).Ok() || !Result(PQexec(connection, MIGRATION_LOCK)).Ok() ||
        !Result(PQexec(connection,
                       "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"))
             .Ok()) {
        return fail();
    }
    Result current(PQexec(connection, "SELECT COALESCE(MAX(version), 0) FROM schema_version"));
    if (!current.Ok()) {
        return fail();
    }
    int64_t version = current.Integer(0, 0);
    if (version > LatestSchemaVersion()) {
        // Called for its rollback; no statement failed here, so its message is replaced.
        fail();
        error = NewerSchemaMessage(static_cast<int32_t>(version));
        return false;
    }
    for (const Migration& migration : SchemaMigrations()) {
        if (migration.version <= version) {
            continue;
        }
        if (!Result(PQexec(connection, migration.postgres)).Ok() ||
            !Result(Run(connection, "INSERT INTO schema_version (version) VALUES ($1)",
                        {std::to_string(migration.version)}))
                 .Ok()) {
            return fail();
        }
    }
    return Result(PQexec(connection, "COMMIT")).Ok() || fail();
}

// Equal scores rank by height, then by the lower id. If the table holds scores 500, 300 and 300,
// all of one height, a new 300 of that height has three better entries and gets rank 4.
bool PostgresStore::Add(const NewEntry& entry, int64_t& id, int64_t& rank, std::string& error)
{
    Lease lease(*this);
    // One statement, so one transaction: the count sees the table without the
    // new row, and counts only the entries strictly better than it.
    Result added(Run(lease.Get(),
                     "WITH added AS (INSERT INTO runs (name, score, height, submitted, run)"
                     " VALUES ($1, $2, $3, $4, $5) RETURNING id, score, height)"
                     " SELECT a.id, 1 + (SELECT COUNT(*) FROM runs r WHERE r.score > a.score"
                     " OR (r.score = a.score AND r.height > a.height)"
                     " OR (r.score = a.score AND r.height = a.height AND r.id < a.id)) FROM added a",
                     {entry.name, std::to_string(entry.score), std::to_string(entry.height),
                      UtcNowText(), entry.run}));
    if (!added.Ok() || added.Rows() != 1) {
        error = Describe(lease.Get());
        return false;
    }
    id = added.Integer(0, 0);
    rank = added.Integer(0, 1);
    return true;
}

// The rank is the row's position, starting at 1. It agrees with the rank Add gives only while this
// ORDER BY and Add's comparison use the same order, so change them together.
bool PostgresStore::Best(int32_t limit, std::vector<TableEntry>& entries, std::string& error)
{
    Lease lease(*this);
    Result best(Run(lease.Get(),
                    "SELECT id, name, score, height, submitted FROM runs"
                    " ORDER BY score DESC, height DESC, id LIMIT $1",
                    {std::to_string(limit)}));
    if (!best.Ok()) {
        error = Describe(lease.Get());
        return false;
    }
    // Cleared only once the query has worked, so a failure leaves the caller's list as it was.
    entries.clear();
    for (int row = 0; row < best.Rows(); ++row) {
        TableEntry& entry = entries.emplace_back();
        entry.rank = row + 1;
        entry.id = best.Integer(row, 0);
        entry.name = best.Text(row, 1);
        entry.score = static_cast<int32_t>(best.Integer(row, 2));
        entry.height = static_cast<int32_t>(best.Integer(row, 3));
        entry.date = best.Text(row, 4);
    }
    return true;
}

// True means that the query worked, even when no row has the id: found is then false and run is
// left untouched.
bool PostgresStore::Find(int64_t id, bool& found, KeptRun& run, std::string& error)
{
    Lease lease(*this);
    Result find(Run(lease.Get(), "SELECT name, score, height, submitted, run FROM runs WHERE id = $1",
                    {std::to_string(id)}));
    if (!find.Ok()) {
        error = Describe(lease.Get());
        return false;
    }
    found = find.Rows() == 1;
    if (found) {
        run.id = id;
        run.name = find.Text(0, 0);
        run.score = static_cast<int32_t>(find.Integer(0, 1));
        run.height = static_cast<int32_t>(find.Integer(0, 2));
        run.date = find.Text(0, 3);
        run.run = find.Text(0, 4);
    }
    return true;
}

}  // namespace

std::unique_ptr<ScoreStore> OpenPostgresStore(const std::string& conninfo, int32_t connections,
                                              std::string& error)
{
    auto store = std::make_unique<PostgresStore>();
    // If either step fails, the store is destroyed on return and its destructor closes the
    // connections opened so far.
    if (!store->Connect(conninfo, connections, error) || !store->Migrate(error)) {
        return nullptr;
    }
    return store;
}
