#pragma once
// The plain parts of the mixing protocol and of the breakdown that shares its title: the
// queries, the packaging file, the memo's font size, the name lines and the quantities.
#include "desetinne.h"
#include "vysledek.h"

#include <QString>
#include <QStringList>

// The lines of the query of a document's packaging rows.
QStringList DotazObaluDokladu(const QString& cislodokla);
// The lines of the protocol's query: the rows of one document, header first, each with its
// cost centre's name and its species' names in other languages.
QStringList DotazProtokolu(const QString& cislodokla);

// One line of the packaging file: the package's name, the count and the weight of one
// package, then its tags ("Pytel PP 25 kg  20 x 25 kg   2620100001-20").
QString RadekObalu(const QString& nazevosiva, Desetinne poceto, Desetinne vahao1kg,
                   const QString& navesky);
// The packaging file "tsmeso2.txt" in the directory: deleted, then written in Windows-1250
// with one line per row when there are rows. False (and why) when it cannot be written.
bool ZapisSouborObalu(const QString& cesta, const QStringList& radky, QString* chyba = nullptr);
// The packaging file from a document's packaging rows (DotazObaluDokladu), a line per row.
bool ZapisObalyDokladu(const QString& cesta, const Vysledek& obaly, QString* chyba = nullptr);
// Its lines, or none when there is no file.
QStringList CtiSouborObalu(const QString& cesta);
// The memo's font: 10 pt for fewer than six lines, 9 pt for six, 8 pt for more.
int VelikostPismaObalu(int radku);

// The species' name in the row's language: "A", "F", "L", "N"; any other (Czech "C") none.
QString NazevPodleJazyka(const QString& jazyk, const QString& nazeva, const QString& nazevf,
                         const QString& nazevl, const QString& nazevn);

struct MnozstviTisku {
    QString mnozstvi;
    QString mj;
};
// A quantity and its unit as printed: with naKg the quantity × 1000 and "kg", otherwise
// both as stored. The quantity in its plain form.
MnozstviTisku MnozstviProTisk(Desetinne mnozstvi, const QString& mj, bool naKg);
