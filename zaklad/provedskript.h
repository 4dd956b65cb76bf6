#pragma once
#include "relace.h"

#include <functional>

// The messages of a script that was only rolled back: the database busy through every run,
// a row check that failed (what it checked).
QString ZpravaZaneprazdneno();
QString ZpravaNesouhlasi(const QString& co);

// Runs the session's script, then `nasledne` in the same round trip (Relace::ProvedSkript). A
// failure has already been rolled back, written to "sme.err" and the connection closed; here the
// user is told and the end of the program requested. Nothing after a failed script may run: callers
// return when this answers false. A failure that `ocekavana` accepts is only rolled back: no
// message, the program goes on, and *vysledek tells the caller what failed. A database kept busy by
// other workstations and a failed row check are only rolled back too; the user is told here and the
// program goes on.
bool ProvedSkriptSHlasenim(Relace& relace, const std::function<void()>& pozadavekKonce,
                           VysledekSkriptu* vysledek = nullptr,
                           const OcekavanaChyba& ocekavana = {}, const QStringList& nasledne = {},
                           QList<Vysledek>* odpovedi = nullptr);
