// Where the server keeps the runs it has replayed and ranked: one small
// interface that the SQLite and the PostgreSQL stores both implement.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A verified game to keep: who submitted it, what the replay gave, and the run
// exactly as it was submitted.
struct NewEntry {
    std::string name;
    int32_t score = 0;
    int32_t height = 0;
    std::string run;
};

// One line of the table. Rank 1 is the best: higher score first, then the
// greater height, then the earlier submission.
struct TableEntry {
    int64_t rank = 0;
    int64_t id = 0;
    std::string name;
    int32_t score = 0;
    int32_t height = 0;
    std::string date;  // when it was submitted, UTC, "2026-12-16T19:36:39Z"
};

struct KeptRun {
    int64_t id = 0;
    std::string name;
    int32_t score = 0;
    int32_t height = 0;
    std::string date;
    std::string run;
};

// Every operation may be called from many request threads at once. A false
// result leaves error saying what failed, in one line; the store stays usable.
class ScoreStore {
public:
    virtual ~ScoreStore() = default;
    // Keeps the entry durably (it survives a crash of the server once this
    // returns true) and gives its id and its rank at that moment.
    virtual bool Add(const NewEntry& entry, int64_t& id, int64_t& rank, std::string& error) = 0;
    // The best limit entries, rank 1 first.
    virtual bool Best(int32_t limit, std::vector<TableEntry>& entries, std::string& error) = 0;
    // The entry with this id; found is false when there is none.
    virtual bool Find(int64_t id, bool& found, KeptRun& run, std::string& error) = 0;
};

// The SQLite store in folder (made when missing), its schema brought up to
// date; null with error when it cannot be opened.
std::unique_ptr<ScoreStore> OpenSqliteStore(const std::string& folder, std::string& error);

// The PostgreSQL store on a libpq connection string, with up to connections
// connections; null with error when it cannot connect or migrate.
std::unique_ptr<ScoreStore> OpenPostgresStore(const std::string& conninfo, int32_t connections,
                                              std::string& error);
