// The score table's schema as numbered migrations.
#include "server/schema.h"

#include <array>

namespace {

// One row per submitted run that the replay accepted. The index serves both
// the table's order and the count of better entries that gives a new rank.
const std::array<Migration, 1> MIGRATIONS{{
    {1,
     "CREATE TABLE runs ("
     " id INTEGER PRIMARY KEY AUTOINCREMENT,"
     " name TEXT NOT NULL,"
     " score INTEGER NOT NULL,"
     " height INTEGER NOT NULL,"
     " submitted TEXT NOT NULL,"
     " run TEXT NOT NULL);"
     "CREATE INDEX runs_by_rank ON runs (score DESC, height DESC, id);",
     "CREATE TABLE runs ("
     " id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
     " name TEXT NOT NULL,"
     " score INTEGER NOT NULL,"
     " height INTEGER NOT NULL,"
     " submitted TEXT NOT NULL,"
     " run TEXT NOT NULL);"
     "CREATE INDEX runs_by_rank ON runs (score DESC, height DESC, id);"},
}};

}  // namespace

std::span<const Migration> SchemaMigrations()
{
    return MIGRATIONS;
}

int32_t LatestSchemaVersion()
{
    return MIGRATIONS.back().version;
}

std::string NewerSchemaMessage(int32_t databaseVersion)
{
    return "the database's schema is version " + std::to_string(databaseVersion) +
           ", newer than this server's " + std::to_string(LatestSchemaVersion()) +
           ": run a newer drelk-server on it";
}
