#pragma once
// The accounts schema as numbered steps, the same tables in every engine. A database records
// the steps it has had; start-up applies the missing ones in one transaction, so instances
// starting together against one database apply each step once.
#include "server/sql_database.h"

namespace account_server {

// The newest step this server knows.
int schemaVersion();

// Brings the database up to schemaVersion(). Throws std::runtime_error when the database is
// newer than this server (a later release wrote it).
void migrate(SqlSession& session);

}  // namespace account_server
