/*
 * Settles and opens the program's database session and runs its posting scripts. UrciParametry
 * must run first: it fills the connection settings from smesi.ini, Kavlin05.ini and, optionally,
 * the directory server. OtevriSpojeni then connects with those settings, sends the session
 * statements and writes the start audit row. ProvedSkript runs the executor's script on that
 * connection and repeats it after a deadlock or lock-wait time-out; on other failures it rolls
 * back, appends to the error file and disconnects. The free functions build the audit inserts and
 * the row-check statements whose error 1242 ProvedSkript turns back into a message.
 */
#include "relace.h"

#include "hodiny.h"
#include "hodnoty.h"
#include "kodovani.h"
#include "nastavenismesi.h"
#include "soubory.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSysInfo>
#include <QThread>

#ifndef SMESI_ADRESAR_HOST
// A build without these values gets an empty host, user and password for the directory server.
#define SMESI_ADRESAR_HOST ""
#endif
#ifndef SMESI_ADRESAR_UZIVATEL
#define SMESI_ADRESAR_UZIVATEL ""
#endif
#ifndef SMESI_ADRESAR_HESLO
#define SMESI_ADRESAR_HESLO ""
#endif

bool AdresarovyServer::pripoj(Spojeni& s, QString* chyba) const {
    ParametrySpojeni p;
    p.host = host;
    p.port = port;
    p.uzivatel = uzivatel;
    p.heslo = heslo;
    p.databaze = databaze;
    if (s.pripoj(p))
        return true;
    if (chyba)
        *chyba = s.chyba();
    return false;
}

AdresarovyServer AdresarovyServer::zeSestaveni() {
    AdresarovyServer a;
    a.host = QStringLiteral(SMESI_ADRESAR_HOST);
    a.uzivatel = QStringLiteral(SMESI_ADRESAR_UZIVATEL);
    a.heslo = QStringLiteral(SMESI_ADRESAR_HESLO);
    return a;
}

Relace::Relace() {
    uzivatelPocitace = UzivatelPocitace();
    jmenoPocitace = JmenoPocitace();
    // Every SQL event on this connection goes to the log; the separate connection of the directory
    // lookup has no monitor.
    m_spojeni.nastavMonitor([this](const UdalostSql& u) { m_log.zapis(u); });
}

namespace {
// The port text as an integer, with the message of a failed conversion.
bool PortZTextu(const QString& text, int* port, QString* chyba) {
    bool ok = false;
    // Surrounding spaces are ignored, so " 3307 " gives 3307; an empty or non-numeric text leaves
    // *port unchanged.
    int p = text.trimmed().toInt(&ok);
    if (!ok) {
        if (chyba)
            *chyba = QStringLiteral("'%1' není platné celé číslo.").arg(text);
        return false;
    }
    *port = p;
    return true;
}
} // namespace

bool Relace::UrciParametry(const IniSoubor& smesiIni, const IniSoubor& kavlinIni,
                           const QString& cisloPCzeSmesi, const AdresarovyServer& adresar,
                           QString* chyba) {
    NastaveniSpojeni n;
    ParametrySpojeni& p = n.parametry;
    p.host = NastaveniSmesi(smesiIni).hostSql();
    // A local server starts with root and no password; any other host keeps ParametrySpojeni's own
    // user and password until LogON sets them.
    if (p.host == QLatin1String("localhost")) {
        p.uzivatel = QStringLiteral("root");
        p.heslo.clear();
    }
    const QString lo = QStringLiteral("LogON");
    // Each LogON key falls back to the value settled so far. A LogON with only Database set thus
    // keeps the smesi.ini host and, for localhost, root with the empty password, with port 3306.
    p.host = kavlinIni.cti(lo, QStringLiteral("IP"), p.host);
    p.uzivatel = kavlinIni.cti(lo, QStringLiteral("User"), p.uzivatel);
    p.heslo = kavlinIni.cti(lo, QStringLiteral("Password"), p.heslo);
    p.databaze = kavlinIni.cti(lo, QStringLiteral("Database"), QStringLiteral("kavlin"));
    // The ports stay texts here: only sqlPort is converted below, and altPort waits for
    // OtevriSpojeni.
    n.sqlPort = kavlinIni.cti(lo, QStringLiteral("SQLport"), QStringLiteral("3306"));
    n.altPort = kavlinIni.cti(lo, QStringLiteral("OPENport"), QString());
    n.cisloPC = kavlinIni.cti(lo, QStringLiteral("CisloPC"), cisloPCzeSmesi);
    n.ico = kavlinIni.cti(lo, QStringLiteral("ICO"), QStringLiteral("-"));
    // m_nastaveni is stored before each possible failure, so nastaveni() still shows what was read
    // up to that point.
    m_nastaveni = n;
    if (!PortZTextu(n.sqlPort, &p.port, chyba)) {
        m_nastaveni = n;
        return false;
    }

    // "-" means no company; any other ICO has the directory's row for it replace the host, user,
    // password, database and port.
    if (n.ico != QLatin1String("-")) {
        // The lookup runs with the SQL log still off: it carries the directory's password.
        Spojeni adr;
        if (!adresar.pripoj(adr, chyba))
            return false;
        Vysledek v;
        // Only row 0 of the answer is read, so when one ICO has several rows, the first one wins.
        if (!adr.proved(QStringLiteral("select * from firmy") + QStringLiteral(" where ICO = ") +
                            SqlText(n.ico),
                        &v)) {
            if (chyba)
                *chyba = adr.chyba();
            return false;
        }
        adr.odpoj();
        // No row leaves the five values empty; the empty port then fails its conversion.
        p.host = v.text(0, QStringLiteral("host"));
        p.uzivatel = v.text(0, QStringLiteral("user"));
        p.heslo = v.text(0, QStringLiteral("pass"));
        p.databaze = v.text(0, QStringLiteral("database"));
        n.sqlPort = v.text(0, QStringLiteral("port"));
        m_nastaveni = n;
        if (!PortZTextu(n.sqlPort, &p.port, chyba))
            return false;
    }
    m_nastaveni = n;
    return true;
}

QString Relace::AuditStartu(const QString& cisloPC, const QString& stredisko,
                            const QString& modul) const {
    // Each free-text value is escaped for the double quotes it sits in; the two timestamps come
    // from TextDatumCas and go in unescaped.
    auto q = [](const QString& s) { return SqlEscape(s, QLatin1Char('"')); };
    return QStringLiteral("insert into historiem \n") + QStringLiteral("set modul = \"") +
           q(modul) + QStringLiteral("\", pc = \"") + q(cisloPC) +
           QStringLiteral("\", stredisko = \"") + q(stredisko) + QStringLiteral("\",\n") +
           QStringLiteral("datumcas = \"") + TextDatumCas(Hodiny::ted()) + QStringLiteral("\",\n") +
           QStringLiteral("ipadr = \"") + q(AdresaIP()) + QStringLiteral("\", computeruser = \"") +
           q(uzivatelPocitace) + QStringLiteral("\", computername = \"") + q(jmenoPocitace) +
           QStringLiteral("\",\n") + QStringLiteral("mdatumcas = \"") +
           TextDatumCas(DatumProgramu()) + QStringLiteral("\", mverze=\"") + q(VerzeProgramu()) +
           QStringLiteral("\"");
}

bool Relace::OtevriSpojeni(const QString& sqlPort, const QString& altPort, const QString& cisloPC,
                           const QString& stredisko, const QString& modul) {
    // The connect works on a copy of the settled parameters, so trying the alternate port does not
    // change the stored port.
    ParametrySpojeni p = m_nastaveni.parametry;
    int port = 0;
    // A session on the alternate port began without the session statements; made again
    // after a loss, it begins the same way.
    m_spojeni.nastavObnoveniRelace({});
    // A non-numeric alternate port, or a failed connect on it, falls through to the SQL port.
    if (!altPort.isEmpty() && PortZTextu(altPort, &port, nullptr)) {
        p.port = port;
        // A session on the alternate port stays open, but the call answers false and sends no
        // session statements and no audit row.
        if (m_spojeni.pripoj(p) && m_spojeni.jePripojeno()) {
            // The open connection stays on the alternate port; the property goes back.
            PortZTextu(sqlPort, &m_nastaveni.parametry.port, nullptr);
            return false;
        }
    }
    if (!PortZTextu(sqlPort, &port, nullptr))
        return false;
    p.port = port;
    // The SQL port is stored before the connect, so it is kept even when the connect fails.
    m_nastaveni.parametry.port = port;
    if (!m_spojeni.pripoj(p) || !m_spojeni.jePripojeno())
        return false;
    PosliUvodniPrikazy();
    // Registering the session statements as the restore hook makes a connection rebuilt after a
    // loss start with the same mode and character set; the result of the first send is not
    // checked.
    m_spojeni.nastavObnoveniRelace([this](Spojeni&) { return PosliUvodniPrikazy(); });
    // The audit row's outcome does not change the answer.
    m_spojeni.proved(AuditStartu(cisloPC, stredisko, modul));
    return true;
}

bool Relace::PosliUvodniPrikazy() {
    // Both statements are always sent: the mode's result is taken first, so its failure does not
    // stop the character set, and the answer is true only when both succeeded.
    const bool rezim = m_spojeni.proved(QStringLiteral("set @@session.sql_mode=\"\""));
    return m_spojeni.proved(QStringLiteral("SET names cp1250;")) && rezim;
}

VysledekSkriptu Relace::ProvedSkript(const OcekavanaChyba& ocekavana, const QStringList& nasledne,
                                     QList<Vysledek>* odpovedi) {
    VysledekSkriptu v;
    const QStringList prikazy = m_skript.prikazy();
    // Without following statements the script runs alone and its result goes straight into
    // v.vysledek. Otherwise the script and the following statements go in one call that gives an
    // answer for each statement.
    const QStringList vse = nasledne.isEmpty() ? prikazy : prikazy + nasledne;
    QList<Vysledek> kazdy;
    int chybny = -1;
    // Two workstations posting over the same cards may deadlock, or one may wait too long
    // for the other's locks. The server has then undone the transaction (or the statement,
    // which the ROLLBACK completes), so the whole script is simply run again; only a
    // failure that persists takes the failure path.
    for (int pokus = 1;; ++pokus) {
        const bool ok = nasledne.isEmpty() ? m_spojeni.provedVice(prikazy, &chybny, &v.vysledek)
                                           : m_spojeni.provedVice(vse, &chybny, nullptr, &kazdy);
        // chybny counts from the script's first statement. With a five-statement script and two
        // following statements, a failure at index 5 or 6 lies after the script's end.
        if (ok || chybny >= static_cast<int>(prikazy.size())) {
            // Done, or only a statement after the script failed: the script has committed.
            if (!nasledne.isEmpty()) {
                // The script's own result is the last of its statements that returned columns; the
                // answers past the script belong to the following statements.
                for (int i = 0; i < kazdy.size() && i < prikazy.size(); ++i)
                    if (kazdy[i].pocetPoli() > 0)
                        v.vysledek = kazdy[i];
                if (odpovedi)
                    *odpovedi = kazdy.mid(prikazy.size());
            }
            return v;
        }
        const unsigned kod = m_spojeni.kodChyby();
        // The caller's test runs only while still connected and with a known failing statement,
        // whose text it receives.
        v.ocekavana = ocekavana && m_spojeni.jePripojeno() && chybny >= 0 &&
                      ocekavana(kod, prikazy.value(chybny));
        // Only a deadlock (1213) or a lock-wait time-out (1205) is repeated, and only while
        // connected and below pokusuPriZablokovani runs; with the default 4, a script runs at most
        // four times.
        if (v.ocekavana || (kod != 1213 && kod != 1205) || pokus >= pokusuPriZablokovani ||
            !m_spojeni.jePripojeno())
            break;
        ++v.opakovani;
        m_spojeni.proved(QStringLiteral("ROLLBACK;"));
        // The wait is a random 50 to 249 ms times the run number, which spreads competing
        // workstations apart; after the third run it is 150 to 747 ms.
        QThread::msleep(
            static_cast<unsigned long>(QRandomGenerator::global()->bounded(50, 250) * pokus));
    }
    v.ok = false;
    v.chybnyPrikaz = chybny;
    v.chyba = m_spojeni.chyba();
    v.kod = m_spojeni.kodChyby();
    // The error text and code are taken before the ROLLBACK below is sent, so they describe the
    // script's failure.
    const bool pripojeno = m_spojeni.jePripojeno();
    // Neither a database kept busy by other workstations nor a row that another workstation
    // changed meanwhile is a fault of the script: the user is told and may post again.
    v.zaneprazdneno = pripojeno && (v.kod == 1213 || v.kod == 1205);
    // Error 1242 counts as a failed row check only when the failing statement came from
    // KontrolaRadku; otherwise nesouhlasi stays empty and the failure takes the fatal path.
    if (pripojeno && v.kod == 1242)
        v.nesouhlasi = PopisKontroly(prikazy.value(chybny));
    m_spojeni.proved(QStringLiteral("ROLLBACK;"));
    if (v.zaneprazdneno || !v.nesouhlasi.isEmpty())
        v.ocekavana = true;
    if (v.ocekavana)
        return v; // the caller answers it; the session stays

    // The error file is read whole and written back with the new block after it; a missing file
    // starts empty.
    QByteArray puvodni;
    {
        QFile f(souborChyb);
        if (f.open(QIODevice::ReadOnly))
            puvodni = f.readAll();
    }
    QStringList blok;
    blok << QString(57, QLatin1Char('-'))
         << QStringLiteral("Smesi ") + Hodiny::ted().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
         << QStringLiteral("radek ") + QString::number(chybny) << QStringLiteral("chyba ") + v.chyba
         << QStringLiteral("--");
    blok << m_skript.radky();
    QByteArray data = puvodni;
    // When the old content lacks a final line break, CR LF comes first so that the dashed
    // separator starts its own line.
    if (!data.isEmpty() && !data.endsWith('\n'))
        data += "\r\n";
    data += DoCp1250Ztratove(blok.join(QLatin1String("\r\n")) + QLatin1String("\r\n"));
    ZajistiSoukromySoubor(souborChyb);
    QSaveFile f(souborChyb);
    // A failed write of the error file is ignored, and the disconnect follows either way.
    if (f.open(QIODevice::WriteOnly)) {
        f.write(data);
        f.commit();
    }
    m_spojeni.odpoj();
    return v;
}

QString SestavHistorieD(const QString& cisloPC, const QString& stredisko, const QString& modul,
                        const QString& typDokladu, const QString& cisloDokladu,
                        const QString& identifikator, const QString& misto, const QString& uzivatel,
                        const QString& pocitac) {
    auto q = [](const QString& s) { return SqlEscape(s, QLatin1Char('"')); };
    // A delivery note carries no user or computer, as the suite's other modules write it.
    const bool bezUzivatele = typDokladu == QLatin1String("DL");
    // cisloDokladu goes in bare, without quotes or escaping, so it must be numeric text such as
    // "1234".
    return QStringLiteral("insert into historied ") + QStringLiteral("set modul = \"") + q(modul) +
           QStringLiteral("\", pc = \"") + q(cisloPC) + QStringLiteral("\", stredisko = \"") +
           q(stredisko) + QStringLiteral("\",") + QStringLiteral("datumcas = \"") +
           TextDatumCas(Hodiny::ted()) + QStringLiteral("\",") + QStringLiteral("ipadr = \"") +
           q(AdresaIP()) + QStringLiteral("\", computeruser = \"") +
           (bezUzivatele ? QString() : q(uzivatel)) + QStringLiteral("\", computername = \"") +
           (bezUzivatele ? QString() : q(pocitac)) + QStringLiteral("\",") +
           QStringLiteral("mdatumcas = \"") + TextDatumCas(DatumProgramu()) +
           QStringLiteral("\", mverze=\"") + q(VerzeProgramu()) + QStringLiteral("\",") +
           QStringLiteral("doklad = \"") + q(typDokladu) + QStringLiteral("\", cislodokla=") +
           cisloDokladu + QStringLiteral(",") + QStringLiteral("misto=\"") + q(misto) +
           QStringLiteral("\",") + QStringLiteral("identifik=\"") + q(identifikator) +
           QStringLiteral("\"") + QStringLiteral(";");
}

QString SestavHistorieD(const QString& cisloPC, const QString& stredisko, const QString& modul,
                        const QString& typDokladu, const QString& cisloDokladu,
                        const QString& identifikator, const QString& misto) {
    // This short form reads the user and computer from the environment at each call, not from a
    // Relace's fixed identity.
    return SestavHistorieD(cisloPC, stredisko, modul, typDokladu, cisloDokladu, identifikator,
                           misto, UzivatelPocitace(), JmenoPocitace());
}

namespace {
const QString ZacatekKontroly = QStringLiteral("SET @kontrolovano = ");
}

QString KontrolaRadku(const QString& popis, bool nejmene) {
    // ROW_COUNT() is the previous statement's count of found rows (the connection reports
    // found, not changed rows); a wrong count makes the subquery give two rows, which the
    // server refuses with error 1242 and so stops the script before its COMMIT.
    const QString podminka =
        nejmene ? QStringLiteral("ROW_COUNT() < 1") : QStringLiteral("ROW_COUNT() <> 1");
    // For popis "partie 12" with nejmene false, @kontrola gets a subquery with no row, hence NULL,
    // when exactly one row was found. For zero or two rows it gets two rows, hence error 1242.
    return ZacatekKontroly + SqlText(popis) +
           QStringLiteral(", @kontrola = (select 1 from dual where %1 union all select 1 from "
                          "dual where %1);")
               .arg(podminka);
}

QString PopisKontroly(const QString& prikaz) {
    const QString p = prikaz.trimmed();
    // Only a statement that starts with the fixed prefix after trimming is recognised; any other
    // gives "".
    if (!p.startsWith(ZacatekKontroly))
        return {};
    // The literal as SqlText wrote it: a doubled quote, a backslash escape.
    QString popis;
    qsizetype i = ZacatekKontroly.size();
    // The literal has to follow the prefix at once, opening with a single quote.
    if (i >= p.size() || p[i] != QLatin1Char('\''))
        return {};
    for (++i; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == QLatin1Char('\\') && i + 1 < p.size()) {
            const QChar n = p[++i];
            popis += n == QLatin1Char('0') ? QChar(0) : n == QLatin1Char('Z') ? QChar(0x1a) : n;
        } else if (c == QLatin1Char('\'')) {
            if (i + 1 < p.size() && p[i + 1] == QLatin1Char('\'')) {
                popis += c;
                ++i;
            } else {
                // The first unpaired quote ends the literal and any text after it is ignored; a
                // literal that is never closed gives "".
                return popis;
            }
        } else {
            popis += c;
        }
    }
    return {};
}

QString AdresaIP(const QString& jmenoHostitele) {
    // The lookup blocks until the name service answers; IPv6 addresses are skipped.
    const QHostInfo info = QHostInfo::fromName(jmenoHostitele);
    for (const QHostAddress& a : info.addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            return a.toString();
    return QStringLiteral("255.255.255.255");
}

QString AdresaIP() {
    // Resolved once per run: the name service may be slow and the answer does not change.
    static const QString adresa = AdresaIP(QHostInfo::localHostName());
    return adresa;
}

QString VerzeProgramu() {
#if defined(SMESI_VERZE_MAJOR)
    return QString::asprintf("%d.%d.%d.%d", SMESI_VERZE_MAJOR, SMESI_VERZE_MINOR,
                             SMESI_VERZE_RELEASE, SMESI_VERZE_BUILD);
#else
    return QString::asprintf("%d.%d.%d.%d", -1, 0, 0, 0);
#endif
}

QDateTime DatumProgramu() {
    // Without an application object there is no executable path, so the fallback date applies, as
    // it does for a missing file.
    QString cesta =
        QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    QFileInfo fi(cesta);
    if (cesta.isEmpty() || !fi.exists())
        return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    return fi.lastModified();
}

QString UzivatelPocitace() {
    // USER is tried first, then USERNAME, then LOGNAME; the first non-empty one wins, and when all
    // are empty the result is "(Unknown)".
    QString u = qEnvironmentVariable("USER");
    if (u.isEmpty())
        u = qEnvironmentVariable("USERNAME");
    if (u.isEmpty())
        u = qEnvironmentVariable("LOGNAME");
    return u.isEmpty() ? QStringLiteral("(Unknown)") : u;
}

QString JmenoPocitace() {
    QString j = QSysInfo::machineHostName();
    return j.isEmpty() ? QStringLiteral("(Unknown)") : j;
}
