/*
 * Builds the query lines and text pieces of the printed mixture document: the rows' query, the
 * pallets' query joined on document, lot and sub-lot, a row's value, the sub-lot text, the name
 * lines and the pallet entries, which are grouped three to a line.
 */
#include "radkytisku.h"

#include "formaty.h"
#include "hodnoty.h"

QStringList DotazTiskuSM(const QString& cislodokla) {
    return {QStringLiteral("select smesi.*,"),
            QStringLiteral(" strtopc.NAZEVSTR"),
            QStringLiteral(" from smesi"),
            QStringLiteral(" LEFT JOIN strtopc"),
            QStringLiteral(" ON (smesi.stredisko=strtopc.stred)"),
            QStringLiteral(" where smesi.cislodokla = ") + SqlText(cislodokla),
            QStringLiteral(" order by smesi.smes DESC,smesi.id")};
}

QStringList DotazPaletDokladu(const QString& cislodokla) {
    // The server matches the rows to their pallets with the columns' own comparison, as a
    // query per row would; the order within a row is that of the index on the document,
    // lot, sub-lot and pallet number.
    return {QStringLiteral("select smesi.id as radek, smesipa.*"),
            QStringLiteral(" from smesi"),
            QStringLiteral(" JOIN smesipa ON (smesipa.cislodokla = smesi.cislodokla"),
            QStringLiteral("  AND smesipa.partiecela = smesi.partiecela"),
            QStringLiteral("  AND smesipa.lomeni = smesi.lomeni)"),
            QStringLiteral(" where smesi.cislodokla = ") + SqlText(cislodokla),
            QStringLiteral(" order by smesi.id,smesipa.cislo,smesipa.id")};
}

Desetinne HodnotaRadku(Desetinne nc, Desetinne mnozstvi) {
    // The product of unit price and quantity, kept to two decimal places.
    return Desetinne::soucin(nc, mnozstvi, 2);
}

QString TextLomeni(const QString& podnik, const QString& lomeni) {
    // Only whether podnik is empty decides: empty gives three blanks, otherwise " /" and the
    // sub-lot ("2" → " /2").
    return podnik.isEmpty() ? QStringLiteral("   ") : QStringLiteral(" /") + lomeni;
}

RadkyNazvu NazevRadku(bool jmenoOsiva, const QString& nazevosiva, const QString& nazDru,
                      const QString& nazOdru, const QString& stupen) {
    // With jmenoOsiva only the seed's name, the second line empty; otherwise the species, then the
    // variety and grade two blanks apart.
    if (jmenoOsiva)
        return {nazevosiva, QString()};
    return {nazDru, nazOdru + QStringLiteral("  ") + stupen};
}

QString PolozkaPalety(const QString& misto, qint64 cislo, qint64 pocet, Desetinne vahao1,
                      const QString& mj, Desetinne zbytek, int kontejneryDO) {
    QString s = misto + QStringLiteral("  (");
    // "count x weight unit" appears only for pallets numbered above kontejneryDO; a nonzero
    // remainder follows with its unit straight after it, with no blank.
    if (cislo > kontejneryDO)
        s += QString::number(pocet) + QStringLiteral(" x ") + TextProsty(vahao1) +
             QLatin1Char(' ') + mj;
    if (!zbytek.jeNula())
        s += QStringLiteral(" + ") + TextProsty(zbytek) + mj;
    s += QStringLiteral(") č. ") + QString::number(cislo);
    // Padded with blanks to 45 characters so entries line up; a longer entry is kept whole.
    return s.leftJustified(45, QLatin1Char(' '));
}

QStringList RadkyPalet(const QStringList& polozky) {
    QStringList radky;
    QString radek;
    for (qsizetype i = 0; i < polozky.size(); ++i) {
        radek += polozky[i];
        // Every third entry closes a line prefixed "Palety: ". One or two entries left over make a
        // last line without the prefix: 5 entries give "Palety: " + e0e1e2, then e3e4.
        if (i % 3 == 2) {
            radky << QStringLiteral("Palety: ") + radek;
            radek.clear();
        }
    }
    if (!radek.isEmpty())
        radky << radek;
    return radky;
}
