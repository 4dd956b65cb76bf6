#pragma once
// The version check against the maker's update server: the module's program file is
// compared with the release stamp published in a version file over FTP and, for this
// module, the setup program is fetched and started. The comparison itself shows nothing;
// the menu command and the daily check of the sibling modules speak through dotaz.
#include "verzepravidla.h"

#include <QString>
#include <functional>

// Reports that a check is at work: a text shows it, an empty text takes it away. The
// splash window of the start gets only texts; pass an empty function once it is gone.
using Prubeh = std::function<void(const QString& text)>;

// Where the checks look; the defaults are those of the running program.
struct MistaVerze {
    QString adresarProgramu; // empty: AdresarProgramu(); sibling programs and verze.log
    QString program;         // empty: the running program's file
};

enum class PoKontrole { Pokracovat, UkoncitProgram };

// "Kontrola nové verze": compares this program with "setupkv.ver" on the server of
// section "LogON", fetches "setupkv.exe" when newer, says so and starts
// "setupkv.exe /DIR="<program directory>"". On UkoncitProgram the caller closes the
// main window (the setup program replaces this one).
PoKontrole KontrolaNoveVerze(const IniSoubor& kavlinIni, const Prubeh& uvodniOkno,
                             const Prubeh& pracuji, const MistaVerze& mista = {});

// The daily check of the show phase: once a day (DnesUzSpusteno "smesi") and only with
// testVerze on, "grem.exe" and "hurn.exe" (when they exist) against their version files
// on the built-in server, then KontrolaNoveVerze. The three share the built-in server's
// casKontroly, so the start waits no longer than that; a check that finds it spent is not
// started (this program's then answers "Chyba připojení.").
PoKontrole DenniKontrolaVerzi(const IniSoubor& kavlinIni, bool testVerze, const Prubeh& uvodniOkno,
                              const Prubeh& pracuji, const MistaVerze& mista = {},
                              const ServerAktualizaci& vestaveny = ServerAktualizaci::vestaveny());
