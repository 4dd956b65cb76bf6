/*
 * Functions that carry a pallet withdrawal through work tables. NaplnVyberPalet builds the
 * picker's table from the chosen pallet rows and keeps each pallet's original count and remainder.
 * PrepocitejVyber then recomputes each record as the user edits them and stops at the first that
 * takes more than its pallet held. OdberyVyberu turns the records that take something into
 * OdberPalety values. SoucetOdberu and MnozstviRadkuZOdberu turn those into the line's quantity.
 * SmazOdbery followed by PridejOdbery replaces the lot's withdrawals in the document's pallet
 * table. Each function moves the table's current record.
 */
#include "odberypalet.h"

#include "dbf.h"
#include "polepracovnich.h"
#include "pracovnitabulky.h"
#include "vysledek.h"

namespace {
// This field has no PolePalet constant, so it is addressed by name.
const QString PUVZUSTA = QStringLiteral("PUVZUSTA");

// Always answers false, so callers can return its result directly as a failure.
bool chybaTabulky(const TabulkaDbf& t, QString* chyba) {
    if (chyba)
        *chyba = t.chyba();
    return false;
}
} // namespace

bool NaplnVyberPalet(Spojeni& spojeni, const QString& cesta, TabulkaDbf& t, const Vysledek& palety,
                     const QList<int>& radky, QString* chyba) {
    // The table is closed first because it is created anew at the given path.
    t.zavri();
    if (!VytvorZeServeru(spojeni, QStringLiteral("sklpalety"), cesta, t, chyba))
        return false;
    const int pocet = palety.index(QStringLiteral("pocet"));
    const int zustatek = palety.index(QStringLiteral("zustatek"));
    // Indexes outside the result are skipped without an error. An index listed twice adds its
    // pallet twice.
    for (int r : radky) {
        if (r < 0 || r >= palety.pocetRadku())
            continue;
        // The chain stops at the first failing call; the pending record is then cancelled. Records
        // saved before it stay in the table. A pocet that does not parse is stored as 0, and
        // zustatek falls back to zero.
        if (!t.pridej() || !t.kopirujRadek(palety, r) ||
            !t.nastavCele(PolePalet::PUVPOCET, palety.text(r, pocet).toLongLong()) ||
            !t.nastavCislo(PUVZUSTA, Desetinne::zTextuNeboNula(palety.text(r, zustatek))) ||
            !t.uloz()) {
            t.zrus();
            return chybaTabulky(t, chyba);
        }
    }
    t.prvni();
    return true;
}

PrepocetVyberu PrepocitejVyber(TabulkaDbf& t) {
    PrepocetVyberu v;
    int i = 0;
    // i counts records from 0. An empty table makes prvni answer false, so the result keeps obalu
    // 0, a zero mnozstvi and prekroceno -1.
    for (bool ok = t.prvni(); ok && !t.jeKonec(); ok = t.dalsi(), ++i) {
        // For example, pocet 3, vahao1 25 and zbytek 5 give celkem 75 and zustatek 80.
        const Desetinne celkem =
            Desetinne::zCeleho(t.cele(PolePalet::POCET)) * t.cislo(PolePalet::VAHAO1);
        const Desetinne zustatek = t.cislo(PolePalet::ZBYTEK) + celkem;
        t.uprav();
        t.nastavCislo(PolePalet::CELKEM, celkem);
        t.nastavCislo(PolePalet::ZUSTATEK, zustatek);
        t.uloz();
        // The record's new values are saved before this check. With puvzusta 70 and zustatek 80,
        // the function stops with prekroceno set to that record. Neither its values nor those of
        // later records enter the totals.
        if (t.cislo(PUVZUSTA) < zustatek) {
            v.prekroceno = i;
            return v;
        }
        v.obalu += t.cele(PolePalet::POCET);
        v.mnozstvi += zustatek;
    }
    return v;
}

QList<OdberPalety> OdberyVyberu(TabulkaDbf& t) {
    QList<OdberPalety> o;
    for (bool ok = t.prvni(); ok && !t.jeKonec(); ok = t.dalsi()) {
        // Records that take nothing are left out of the withdrawals.
        if (t.cislo(PolePalet::ZUSTATEK).jeNula())
            continue;
        OdberPalety p;
        p.cislo = t.cele(PolePalet::CISLO);
        p.misto = t.text(PolePalet::MISTO);
        p.partiecela = t.text(PolePalet::PARTIECELA);
        p.lomeni = t.cele(PolePalet::LOMENI);
        p.stredisko = t.text(PolePalet::STREDISKO);
        p.pocet = t.cele(PolePalet::POCET);
        p.vahao1 = t.cislo(PolePalet::VAHAO1);
        p.mj = t.text(PolePalet::MJ);
        p.celkem = t.cislo(PolePalet::CELKEM);
        p.zbytek = t.cislo(PolePalet::ZBYTEK);
        p.zustatek = t.cislo(PolePalet::ZUSTATEK);
        p.datumbal = t.datum(PolePalet::DATUMBAL);
        o << p;
    }
    return o;
}

Desetinne SoucetOdberu(const QList<OdberPalety>& odbery) {
    Desetinne s;
    for (const OdberPalety& o : odbery)
        s += o.zustatek;
    return s;
}

Desetinne MnozstviRadkuZOdberu(Desetinne soucet, const QString& zakl_mj) {
    // Only the unit "t" (spaces around it ignored) divides by 1000; for example, 2500 becomes 2.5.
    // Any other unit returns the sum unchanged.
    if (zakl_mj.trimmed() == QLatin1String("t"))
        return soucet.deleno(Desetinne::zCeleho(1000)).value_or(Desetinne());
    return soucet;
}

bool SmazOdbery(TabulkaDbf& smepal, const QString& partiecela, qint64 lomeni) {
    if (smepal.jeFiltr())
        smepal.zrusFiltr(); // answers false for an empty table too
    for (bool ok = smepal.prvni(); ok && !smepal.jeKonec();) {
        // Only records of the same partiecela and lomeni are deleted; other lots' withdrawals
        // stay.
        if (smepal.text(PolePalet::PARTIECELA) == partiecela &&
            smepal.cele(PolePalet::LOMENI) == lomeni) {
            if (!smepal.smaz())
                return false;
            // Deleting moves on (or back from the last record): start over.
            ok = smepal.prvni();
        } else {
            ok = smepal.dalsi();
        }
    }
    return true;
}

bool PridejOdbery(TabulkaDbf& smepal, const QString& cislodokla, const QList<OdberPalety>& odbery,
                  QString* chyba) {
    for (const OdberPalety& o : odbery) {
        // The && chain stops at the first failure. That record is cancelled, but the withdrawals
        // appended before it stay.
        const bool ok = smepal.pridej() && smepal.nastavText(PolePalet::CISLODOKLA, cislodokla) &&
                        smepal.nastavText(PolePalet::PARTIECELA, o.partiecela) &&
                        smepal.nastavCele(PolePalet::LOMENI, o.lomeni) &&
                        smepal.nastavText(PolePalet::STREDISKO, o.stredisko) &&
                        smepal.nastavCele(PolePalet::CISLO, o.cislo) &&
                        smepal.nastavText(PolePalet::MISTO, o.misto) &&
                        smepal.nastavCele(PolePalet::POCET, o.pocet) &&
                        smepal.nastavCislo(PolePalet::VAHAO1, o.vahao1) &&
                        smepal.nastavText(PolePalet::MJ, o.mj) &&
                        smepal.nastavCislo(PolePalet::CELKEM, o.celkem) &&
                        smepal.nastavCislo(PolePalet::ZBYTEK, o.zbytek) &&
                        smepal.nastavCislo(PolePalet::ZUSTATEK, o.zustatek) &&
                        smepal.nastavDatum(PolePalet::DATUMBAL, o.datumbal) && smepal.uloz();
        if (!ok) {
            smepal.zrus();
            return chybaTabulky(smepal, chyba);
        }
    }
    return true;
}
