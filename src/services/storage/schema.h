#pragma once
// The games database's schema, as numbered migrations. Opening a database applies the
// ones it lacks, each in its own transaction and written so that two servers starting
// at once over one PostgreSQL both succeed (CREATE ... IF NOT EXISTS, the version row
// inserted with ON CONFLICT DO NOTHING). A database whose schema is newer than this
// program is refused rather than written by code that does not know its tables.
#include <string>

#include "services/storage/database.h"

namespace pursuit::games {

// The newest schema version this program knows.
int64_t LatestSchemaVersion();

// The version the database is at (0: empty).
int64_t SchemaVersion(Database& db);

// Brings the schema up to date; false with the reason in `error` when it cannot.
bool MigrateSchema(Database& db, std::string* error);

}  // namespace pursuit::games
