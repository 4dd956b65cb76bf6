#pragma once
// Where a lot went, built on the server for the editor's lot views.
#include "kdejeskl.h"

struct StavProgramu;

// Builds the table on the server in one round trip; on failure the database's message has
// been shown and the statements after the failing one did not run.
bool KdeJeSkl(StavProgramu& stav, const QString& partiecela, qint64 lomeni);
