#include "verze.h"

#include "dotaz.h"
#include "maleoperace.h"
#include "moduly.h"

#include <QDeadlineTimer>

#include <algorithm>

namespace {

// The checks of one start share one time limit: each gets what is left of it, and none
// starts once it is spent.
bool ZbyvaCas(const QDeadlineTimer& konec, ServerAktualizaci* server) {
    if (konec.isForever())
        return true;
    const qint64 zbyva = konec.remainingTime();
    if (zbyva <= 0)
        return false;
    server->casKontroly =
        static_cast<int>(std::min<qint64>(server->casKontroly, (zbyva + 999) / 1000));
    return true;
}

QString AdresarZMist(const MistaVerze& m) {
    return m.adresarProgramu.isEmpty() ? AdresarProgramu() : SlozkaSeSeparatorem(m.adresarProgramu);
}

// A sibling module against its version file on the built-in server; silent on "N" and
// "E", a warning on "A".
void KontrolaModulu(const QString& program, const QString& souborVerze, const QString& zprava,
                    ServerAktualizaci server, const Prubeh& pracuji, const MistaVerze& mista,
                    const QDeadlineTimer& konec) {
    if (!ModulExistuje(program) || !ZbyvaCas(konec, &server))
        return;
    if (pracuji)
        pracuji(QStringLiteral("Kavlin05 - kontrola nové verze"));
    PorovnaniVerze p;
    p.souborVerze = souborVerze;
    p.mistniSoubor = AdresarZMist(mista) + program;
    p.logVerze = AdresarZMist(mista) + QStringLiteral("verze.log");
    const QString odpoved = PorovnejVerzi(server, p);
    if (pracuji)
        pracuji(QString());
    if (odpoved == QStringLiteral("A"))
        dotaz(zprava, Ikona::Stop);
}

} // namespace

namespace {

PoKontrole KontrolaNoveVerzeDo(const IniSoubor& kavlinIni, const Prubeh& uvodniOkno,
                               const Prubeh& pracuji, const MistaVerze& mista,
                               const QDeadlineTimer& konec) {
    const bool naUvodnim = static_cast<bool>(uvodniOkno);
    if (naUvodnim)
        uvodniOkno(QStringLiteral("kontrola nové verze"));
    else if (pracuji)
        pracuji(QStringLiteral("Kavlin05 - kontrola nové verze"));

    const QString adresar = AdresarZMist(mista);
    PorovnaniVerze p;
    p.souborVerze = QStringLiteral("setupkv.ver");
    p.souborSetup = QStringLiteral("setupkv.exe");
    p.mistniSoubor = mista.program;
    p.logVerze = adresar + QStringLiteral("verze.log");
    ServerAktualizaci server = ServerAktualizaci::zIni(kavlinIni);
    const QString odpoved =
        ZbyvaCas(konec, &server) ? PorovnejVerzi(server, p) : QStringLiteral("E");
    if (!naUvodnim && pracuji)
        pracuji(QString());

    if (odpoved == QStringLiteral("A")) {
        dotaz(QStringLiteral("Nyní bude aktualizován program Směsi.\rNutný restart programu!"),
              Ikona::Informace);
        // The program ends whether or not the setup could be started: the new version
        // is on disk and the user was told to restart.
        SpustProces(QStringLiteral("setupkv.exe /DIR=\"") + adresar + QLatin1Char('"'), false);
        return PoKontrole::UkoncitProgram;
    }
    if (odpoved == QStringLiteral("E")) {
        dotaz(QStringLiteral("Chyba připojení."), Ikona::Stop);
    } else if (naUvodnim) {
        uvodniOkno(QStringLiteral("kontrola nové verze - není nová verze"));
        Cekej(1500);
    } else {
        dotaz(QStringLiteral("Není nová verze."), Ikona::Informace);
    }
    return PoKontrole::Pokracovat;
}

} // namespace

PoKontrole KontrolaNoveVerze(const IniSoubor& kavlinIni, const Prubeh& uvodniOkno,
                             const Prubeh& pracuji, const MistaVerze& mista) {
    return KontrolaNoveVerzeDo(kavlinIni, uvodniOkno, pracuji, mista, QDeadlineTimer::Forever);
}

PoKontrole DenniKontrolaVerzi(const IniSoubor& kavlinIni, bool testVerze, const Prubeh& uvodniOkno,
                              const Prubeh& pracuji, const MistaVerze& mista,
                              const ServerAktualizaci& vestaveny) {
    // Asked first and always, so that today counts as checked even with the check off.
    if (DnesUzSpusteno(QStringLiteral("smesi")) || !testVerze)
        return PoKontrole::Pokracovat;
    const QDeadlineTimer konec(1000LL * vestaveny.casKontroly);
    KontrolaModulu(QStringLiteral("grem.exe"), QStringLiteral("setupgrem.ver"),
                   QStringLiteral("POZOR nutná aktualizace modulu\rSKL - skladová karta"),
                   vestaveny, pracuji, mista, konec);
    KontrolaModulu(QStringLiteral("hurn.exe"), QStringLiteral("setuphurn.ver"),
                   QStringLiteral("POZOR nutná aktualizace modulu\rKA - kalkulace"), vestaveny,
                   pracuji, mista, konec);
    return KontrolaNoveVerzeDo(kavlinIni, uvodniOkno, pracuji, mista, konec);
}
