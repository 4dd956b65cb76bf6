#pragma once
// The one connection to the suite's database: a thin layer over MariaDB Connector/C.
// Statements travel as Windows-1250 text (client character set cp1250); a statement with
// a character that the code page cannot hold is refused before anything is sent.
#include "vysledek.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

struct st_mysql;

struct ParametrySpojeni {
    QString host = QStringLiteral("localhost");
    int port = 3306;
    QString databaze = QStringLiteral("kavlin");
    QString uzivatel = QStringLiteral("root");
    QString heslo;
    bool komprese = true;
    int casovyLimitS = 15;
};

struct UdalostSql {
    QDateTime cas;
    QString kategorie; // "Connect", "Disconnect", "Transaction", "Execute", "Other"
    QString text;
    bool chyba = false;
    unsigned kod = 0;
    QString zprava;
};

class Spojeni {
public:
    Spojeni();
    ~Spojeni();
    Spojeni(const Spojeni&) = delete;
    Spojeni& operator=(const Spojeni&) = delete;

    bool pripoj(const ParametrySpojeni& p);
    void odpoj();
    bool jePripojeno() const { return m_mysql != nullptr; }
    // The port of the open connection.
    int port() const { return m_port; }

    // One statement; the result set (if any) goes to *vysledek. A text that holds more than
    // one statement is refused before anything is sent.
    bool proved(const QString& sql, Vysledek* vysledek = nullptr);
    // Statements sent in one round trip. On failure *chybny is the index of the failing
    // statement; statements after it were not run. Results of the last statement that
    // returned rows go to *vysledek; *kazdy gets one result per statement that ran (empty
    // for a statement without rows).
    bool provedVice(const QStringList& prikazy, int* chybny, Vysledek* vysledek = nullptr,
                    QList<Vysledek>* kazdy = nullptr);
    // One statement with one binary parameter ("?"), sent as a bound parameter so the bytes
    // never enter SQL text or the log.
    bool provedSBinarnim(const QString& sql, const QByteArray& data);

    QString chyba() const { return m_chyba; }
    unsigned kodChyby() const { return m_kodChyby; }
    // Puts back the error of an earlier statement after a clean-up statement (a guard's
    // ROLLBACK or DROP) has cleared it, so the caller still reports what went wrong.
    void vratChybu(const QString& chyba, unsigned kod) {
        m_chyba = chyba;
        m_kodChyby = kod;
    }
    // Commands sent to the server since the connection was made (round trips).
    qint64 pocetPrikazu() const { return m_pocetPrikazu; }

    void nastavMonitor(std::function<void(const UdalostSql&)> m) { m_monitor = std::move(m); }

    // A lost connection (the server restarted, the link dropped, the session was killed)
    // found outside a transaction is made again with the parameters of pripoj, and the
    // session hook sends the session's own statements again. A statement that only reads is
    // then sent once more; any other fails with a text saying that it was not repeated. A
    // connection lost inside a transaction (or in a batch that holds one) is not made again
    // until the caller has ended the transaction (ROLLBACK or COMMIT, which then fail): the
    // transaction went with the connection and is never replayed.
    void nastavObnoveniRelace(std::function<bool(Spojeni&)> f) { m_obnoveniRelace = std::move(f); }
    // Told, with the text for the user, each time the connection has been made again and
    // the statement went through (a statement that was not repeated says so in its error).
    void nastavOznameniObnoveni(std::function<void(const QString&)> f) {
        m_oznameniObnoveni = std::move(f);
    }
    int pocetObnoveni() const { return m_pocetObnoveni; }
    // A connection idle for longer than this many seconds is checked with one ping before
    // the next statement, so that a server restarted meanwhile is found before anything is
    // sent and even a write goes through; negative: never.
    int kontrolaPoNecinnostiS = 30;

private:
    bool zakoduj(const QString& sql, QByteArray& b);
    st_mysql* navaz(const ParametrySpojeni& p);
    bool odesli(const QByteArray& b, const QString& sql, Vysledek* vysledek);
    bool provedSBinarnimJednou(const QString& sql, const QByteArray& b, const QByteArray& data);
    bool provedViceJednou(const QStringList& prikazy, int* chybny, Vysledek* vysledek,
                          QList<Vysledek>* kazdy);
    // Reconnection (see nastavObnoveniRelace).
    bool vTransakci() const;
    void zkontrolujPoNecinnosti();
    bool sObnovou(bool davkaSTransakci, bool konciTransakci, bool jenCte,
                  const std::function<bool()>& posli);
    bool poZtrate(bool konciTransakci, bool smiZnovu, const std::function<bool()>& posli);
    bool obnov(bool oznamit);
    bool nactiVysledek(Vysledek* vysledek, bool* meloPole);
    void zaznamenej(const QString& kategorie, const QString& text, bool chyba);
    void nastavChybu();

    st_mysql* m_mysql = nullptr;
    int m_port = 0;
    QString m_chyba;
    unsigned m_kodChyby = 0;
    qint64 m_pocetPrikazu = 0;
    std::function<void(const UdalostSql&)> m_monitor;

    ParametrySpojeni m_parametry;      // of the last pripoj, for reconnecting
    bool m_lzeObnovit = false;         // pripoj succeeded and odpoj has not been called
    bool m_ztraceno = false;           // the open handle is known to be dead
    bool m_prerusenaTransakce = false; // lost inside a transaction the caller has not ended
    bool m_obnovuje = false;           // reconnecting or repeating: no second attempt inside
    int m_pocetObnoveni = 0;
    qint64 m_posledniPrikazMs = 0; // monotonic time of the last round trip
    std::function<bool(Spojeni&)> m_obnoveniRelace;
    std::function<void(const QString&)> m_oznameniObnoveni;
};

// Whether a client error number means that the connection is gone (2006, 2013).
bool JeZtrataSpojeni(unsigned kod);
// Whether a statement only reads (select, show, describe, explain; no "into"), so that
// sending it again after a reconnection cannot change anything.
bool JenCte(const QString& sql);

// The log category of a statement by its first word.
QString KategoriePrikazu(const QString& sql);
