#pragma once
// The pallets a component line takes, as plain functions over the work tables: the
// picker's table filled from the chosen pallets, its recalculation, and the withdrawals
// that replace the line's earlier ones in the document's pallet table.
#include "desetinne.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class Spojeni;
class TabulkaDbf;
class Vysledek;

// One withdrawal: `pocet` whole packages of `vahao1` (`celkem`) and a loose `zbytek` from
// one pallet; `zustatek` is what is taken in all.
struct OdberPalety {
    qint64 cislo = 0;
    QString misto;
    QString partiecela;
    qint64 lomeni = 0;
    QString stredisko;
    qint64 pocet = 0;
    Desetinne vahao1;
    QString mj;
    Desetinne celkem;
    Desetinne zbytek;
    Desetinne zustatek;
    QDate datumbal;
};

// The picker's table created anew with the structure of the pallets and filled with the
// given rows of the pallet list (sklpalety.*), each keeping what stands on the pallet in
// puvpocet and puvzusta. The table is left open.
bool NaplnVyberPalet(Spojeni& spojeni, const QString& cesta, TabulkaDbf& t, const Vysledek& palety,
                     const QList<int>& radky, QString* chyba = nullptr);

struct PrepocetVyberu {
    qint64 obalu = 0;
    Desetinne mnozstvi;
    // The first record (from 0) that takes more than its pallet holds; -1 when none. The
    // totals then stop before it.
    int prekroceno = -1;
};
// "Přepočítat množství": celkem = pocet × vahao1 and zustatek = zbytek + celkem of every
// record, in order, and their totals.
PrepocetVyberu PrepocitejVyber(TabulkaDbf& t);

// The picker's records that take anything (zustatek not 0), as withdrawals.
QList<OdberPalety> OdberyVyberu(TabulkaDbf& t);
Desetinne SoucetOdberu(const QList<OdberPalety>& odbery);
// The line's quantity for a total in kilograms: tonnes where the suite counts in tonnes.
Desetinne MnozstviRadkuZOdberu(Desetinne soucet, const QString& zakl_mj);

// Deletes every withdrawal of the lot from the document's pallet table (its filter off).
bool SmazOdbery(TabulkaDbf& smepal, const QString& partiecela, qint64 lomeni);
// Appends the withdrawals under the document's number.
bool PridejOdbery(TabulkaDbf& smepal, const QString& cislodokla, const QList<OdberPalety>& odbery,
                  QString* chyba = nullptr);

// The pallet picker as the document editor calls it: the chosen rows of a card's pallet
// list, shown for the line's quantity; the withdrawals taken, or nothing when the user
// went back.
using VyberPalet = std::function<std::optional<QList<OdberPalety>>(
    const Vysledek& palety, const QList<int>& radky, const QString& partiecela,
    const QString& nazevosiva, Desetinne mnozstviRadku)>;
