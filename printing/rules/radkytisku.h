#pragma once
// The plain parts of the printed mixture document: its queries, a row's value, sub-lot
// and name lines, and the pallet entries of its memo.
#include "desetinne.h"

#include <QString>
#include <QStringList>

// The lines of the document query: the rows of one document, header first.
QStringList DotazTiskuSM(const QString& cislodokla);
// The lines of the one query of the pallets of every row of the document: each pallet of
// `smesipa` of the row's document, lot and sub-lot, keyed by the row's `id` ("radek"),
// a row's pallets in the order of their numbers.
QStringList DotazPaletDokladu(const QString& cislodokla);

// nc × mnozstvi rounded to two decimals, halves away from zero, from the exact product.
Desetinne HodnotaRadku(Desetinne nc, Desetinne mnozstvi);
// " /" and the sub-lot where the row has an enterprise code, otherwise three spaces.
QString TextLomeni(const QString& podnik, const QString& lomeni);

struct RadkyNazvu {
    QString prvni;
    QString druhy;
};
// With the name mode on the seed's name alone; otherwise species, then variety and grade.
RadkyNazvu NazevRadku(bool jmenoOsiva, const QString& nazevosiva, const QString& nazDru,
                      const QString& nazOdru, const QString& stupen);

// One pallet's entry, padded to 45 characters: the count and package weight only for
// pallets numbered above kontejneryDO (the containers have none), the loose rest when
// there is one. Numbers in their plain form.
QString PolozkaPalety(const QString& misto, qint64 cislo, qint64 pocet, Desetinne vahao1,
                      const QString& mj, Desetinne zbytek, int kontejneryDO);
// The memo lines: "Palety: " and three entries per full line, the entries left over on a
// last line of their own.
QStringList RadkyPalet(const QStringList& polozky);
