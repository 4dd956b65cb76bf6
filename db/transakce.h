#pragma once
// Guards for a transaction and for a scratch table on the server, so that every way out of
// a block (an early return, an exception, a failed statement) undoes what the block began
// instead of a ROLLBACK or DROP written on each error path. They never throw; what fails
// is in the connection's error text, as for any statement.
#include "spojeni.h"

#include <QString>

// BEGIN on construction; COMMIT by potvrd(); ROLLBACK in the destructor unless committed.
// A connection lost inside the transaction takes the transaction with it: the connection
// is not made again while it lasts, the COMMIT then fails, and the guard's ROLLBACK only
// ends the interrupted state (nothing of the transaction is ever sent again).
class Transakce {
public:
    explicit Transakce(Spojeni& s);
    ~Transakce();
    Transakce(const Transakce&) = delete;
    Transakce& operator=(const Transakce&) = delete;

    // Whether BEGIN went through; when it did not, the error text says why and nothing
    // is rolled back at the end.
    bool zahajena() const { return m_stav == Stav::Otevrena; }
    // COMMIT. On failure the transaction is rolled back by the destructor (unless the
    // connection was lost, when there is nothing left to roll back).
    bool potvrd();

private:
    enum class Stav { Nezahajena, Otevrena, Ukoncena };
    Spojeni& m_s;
    Stav m_stav = Stav::Nezahajena;
};

// A table of the server that lives only as long as one piece of work (a per-workstation
// copy through which rows travel). Dropped in the destructor unless kept. DROP TABLE ends
// an open transaction with a commit, so a guard is declared before a Transakce it outlives.
class DocasnaTabulka {
public:
    // The plain name; statements get it quoted (see jmeno()).
    DocasnaTabulka(Spojeni& s, const QString& jmeno);
    ~DocasnaTabulka();
    DocasnaTabulka(const DocasnaTabulka&) = delete;
    DocasnaTabulka& operator=(const DocasnaTabulka&) = delete;

    // The quoted name for statements.
    const QString& jmeno() const { return m_jmeno; }
    // Drops a table of the name left behind by an interrupted run and creates it anew as
    // "CREATE TABLE <name>" followed by the definition on the next line ("select * from …
    // limit 0,0" for an empty copy); both in one round trip.
    bool vytvor(const QString& definice);
    // Drops it now; the destructor then does nothing.
    bool zrus();
    // The table stays after the guard.
    void ponech() { m_hotovo = true; }

private:
    bool zahod();
    Spojeni& m_s;
    QString m_jmeno;
    bool m_hotovo = false;
};
