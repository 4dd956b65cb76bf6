#pragma once
// The plain parts of the breakdown: the batch arithmetic, the variant line and each
// component's line of whole packages and kilograms over, and the statements that build
// and fill the scratch table the breakdown prints from.
#include "desetinne.h"

#include <QList>
#include <QString>
#include <QStringList>

// The whole mixture in kilograms: the quantity × 1000 for the base unit "t", as it is for
// "kg", 0 for any other unit.
Desetinne CelkemKg(Desetinne mnozstvi, const QString& zaklMj);

struct Davky {
    qint64 pocet = 0; // whole batches (truncated); 0 for a batch of 0
    Desetinne zbytek; // what remains after them
};
Davky SpoctiDavky(Desetinne celkem, Desetinne davka);

// A number as the variant line writes it: at most two decimals, the decimal separator of
// the locale, no grouping, and nothing at all for 0.
QString CisloRadkuVarianty(Desetinne hodnota);
// The variant line of the header row: 1 "celkem 2000 kg", 2 "míchačka 600 kg  x 3",
// 3 "zbytek 200 kg".
QString RadekVarianty(int varianta, Desetinne celkem, Desetinne davka, qint64 pocet,
                      Desetinne zbytek);

// A component's line: whole packages of vahao1 in mnozstvi and the kilograms over, both in
// the base unit zaklMj ("49x á 25 kg +9 kg" for 1.234 t in 0.025 t bags); empty without a
// package weight. Computed in whole ten-thousandths, so no binary fraction is on the way.
QString RadekRozpisu(Desetinne vahao1, Desetinne mnozstvi, const QString& zaklMj);

// A component's description on the sheet: species, variety and generation, the supplier's
// lot when there is one, the share and the quantity (× 1000 with naKg) in kg.
QString PopisSlozky(const QString& nazDru, const QString& nazOdru, const QString& stupen,
                    const QString& zahrpartie, Desetinne pr, Desetinne mnozstvi, bool naKg);

// The statement after "create table <name>" that fills the scratch table: the document's
// rows with the package weight, supplier's lot and storage place of their stock cards and
// their cost centre's name, header first.
QString DefiniceTabulkyRozpisu(const QString& cislodokla);
// The scaling of the component quantities to the batch (variant 2) or to the remainder
// (variant 3); empty for variant 1. Over a total of 0 the quantities become 0 instead of
// a division by zero.
QString PrikazPrepoctu(const QString& tabulka, int varianta, Desetinne celkem, Desetinne davka,
                       Desetinne zbytek);

struct RadekSkriptu {
    QString id;
    QString radek; // the breakdown line
};
// The script that writes the variant line into the header row and each component's line
// into its row: "BEGIN;" … "COMMIT;", line by line.
QStringList SkriptRozpisu(const QString& tabulka, const QString& radekVarianty,
                          const QList<RadekSkriptu>& slozky);
