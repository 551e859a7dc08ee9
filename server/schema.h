// The score table's schema as numbered migrations, each spelled for SQLite and
// for PostgreSQL. A database records the versions it has had applied in
// schema_version; a store applies the missing ones, in order, when it opens.
#pragma once

#include <cstdint>
#include <span>
#include <string>

struct Migration {
    int32_t version;
    const char* sqlite;
    const char* postgres;
};

// Every migration, oldest first; versions count up from 1.
std::span<const Migration> SchemaMigrations();

// The newest version this server knows.
int32_t LatestSchemaVersion();

// The message for a database whose schema is newer than this server's (a
// newer server has migrated it): the server refuses to work on it.
std::string NewerSchemaMessage(int32_t databaseVersion);
