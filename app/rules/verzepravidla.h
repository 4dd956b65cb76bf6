#pragma once
// The version check's part that needs no window: the update server and its limits, the
// release stamps and their comparison, and the FTP transfer of the version file and the
// setup program. It shows nothing; the shell speaks about its results.
#include "ini.h"
#include "soubory.h"

#include <QString>
#include <functional>

// The update server and the limits that keep a dead link from hanging the window.
struct ServerAktualizaci {
    QString host;
    int port = 21; // 0 when the configured port is not a number
    QString uzivatel = QStringLiteral("vortek");
    QString heslo;
    bool pasivne = true;
    // Seconds: connecting and logging in; waiting for any one server reply (and, in
    // active mode, for the server to connect back); a transfer slower than one byte a
    // second for this long is given up.
    int casPripojeni = 15;
    int casOdpovedi = 30;
    int casPomalehoPrenosu = 30;
    // The whole check up to the comparison (connecting, logging in and the version file)
    // ends after this many seconds, so a server that trickles a byte now and then cannot
    // keep the start waiting.
    int casKontroly = 60;
    // The setup program may be large and the link slow, so it has its own bound: this many
    // seconds in all, and it is given up when it moves less than rychlostSetupu bytes a
    // second for casPomalehoPrenosu seconds.
    int casSetupu = 1800;
    int rychlostSetupu = 1024;
    // Bytes: a version file is a few lines; a setup program has a sane maximum too. A
    // larger file is refused while it arrives and never held whole.
    qint64 nejvetsiSouborVerze = 4 * 1024;
    qint64 nejvetsiSetup = 256LL * 1024 * 1024;
    // TLS is used on the control and data connections whenever the server offers it
    // ("AUTH TLS"); a server that does not offer it is still spoken to in plain FTP. The
    // server's certificate must then be valid for its host name and signed by an
    // authority of the system's store, or by the authorities in this file when it is set.
    QString certifikatyAutorit;

    // The built-in account of the build (host and password are build settings).
    static ServerAktualizaci vestaveny();
    // Section "LogON" of the suite's INI file: "_FTP", "_FTPuser", "_FTPpassword",
    // "_FTPport", "_FTPpassive" over the built-in values. Only the exact text "False"
    // switches passive transfer off.
    static ServerAktualizaci zIni(const IniSoubor& kavlinIni);
};

// A directory name with a trailing "/" (empty stays empty).
QString SlozkaSeSeparatorem(QString d);

// The server directory of every version file and setup program of the suite.
QString AdresarAktualizaci();

struct PorovnaniVerze {
    QString souborVerze;   // "setupkv.ver"
    QString souborSetup;   // fetched on a newer version; empty: nothing is fetched
    QString mistniSoubor;  // the program file compared; empty: the running program
    QString logVerze;      // empty: "verze.log" in the program directory
    QString cilovyAdresar; // where downloads land; empty: the working directory
};

// Line 2, field 3 (tab-separated) of the version file, its first 19 characters; empty
// when the file has fewer lines or the line fewer fields.
QString RazitkoZeSouboruVerze(const QString& obsah);
// The last-write time of a file as "yyyy-mm-dd hh:nn:ss"; empty when it does not exist.
QString MistniRazitko(const QString& soubor);
// The stamp without blanks, "-" and ":" (fourteen digits for a well-formed stamp).
QString RazitkoBezOddelovacu(const QString& razitko);
// Whether the published stamp is newer than the local one. The digits are compared as
// text; a published stamp that is not fourteen digits of a real date and time
// ("2099-13-45 99:99:99" is none) is no release stamp at all and never counts as newer,
// so a damaged version file cannot start an update loop.
bool JeNovejsiVerze(const QString& vzdalene, const QString& mistni);

// The comparison: "A" a newer version exists (and the setup file asked for has been
// fetched), "N" none, "E" the server, the login or a download failed. *chyba receives
// the transfer's own error text on "E".
QString PorovnejVerzi(const ServerAktualizaci& server, const PorovnaniVerze& p,
                      QString* chyba = nullptr);
