/*
 * Builds the protocol's queries as lists of SQL lines with the document number passed through
 * SqlText, and writes and reads the packaging file in Windows-1250. It also picks the memo's font
 * size, the species name for the row's language and the printed quantity. ZapisObalyDokladu turns
 * each packaging row into a line with RadekObalu and hands the lines to ZapisSouborObalu, which
 * first removes the earlier file.
 */
#include "protokol.h"

#include "formaty.h"
#include "hodnoty.h"
#include "radkycp1250.h"

#include <QFile>

QStringList DotazObaluDokladu(const QString& cislodokla) {
    return {QStringLiteral("select * from smesiobal"),
            QStringLiteral(" where cislodokla = ") + SqlText(cislodokla)};
}

QStringList DotazProtokolu(const QString& cislodokla) {
    // The LEFT JOINs keep a row that has no matching cost centre or price list entry; rows come by
    // smes descending, then by id.
    return {QStringLiteral("select smesi.*,strtopc.nazevstr,cenikcj.* from smesi"),
            QStringLiteral(" LEFT JOIN strtopc"),
            QStringLiteral(" ON (strtopc.stred=smesi.stredisko)"),
            QStringLiteral(" LEFT JOIN cenikcj"),
            QStringLiteral(" ON (cenikcj.druh=smesi.druh)"),
            QStringLiteral(" where smesi.cislodokla = ") + SqlText(cislodokla),
            QStringLiteral(" order by smesi.smes DESC,smesi.id")};
}

QString RadekObalu(const QString& nazevosiva, Desetinne poceto, Desetinne vahao1kg,
                   const QString& navesky) {
    return nazevosiva + QStringLiteral("  ") + TextProsty(poceto) + QStringLiteral(" x ") +
           TextProsty(vahao1kg) + QStringLiteral(" kg   ") + navesky;
}

bool ZapisSouborObalu(const QString& cesta, const QStringList& radky, QString* chyba) {
    // An earlier print's file must not stand for a document without packaging.
    if (QFile::exists(cesta) && !QFile::remove(cesta)) {
        if (chyba)
            *chyba = QStringLiteral("Nelze smazat soubor ") + cesta;
        return false;
    }
    // An empty list removes the earlier file and writes none, so a later read finds no lines.
    return radky.isEmpty() || ZapisRadkyCp1250(cesta, radky, chyba);
}

bool ZapisObalyDokladu(const QString& cesta, const Vysledek& obaly, QString* chyba) {
    QStringList radky;
    // Lines follow the result's row order, one per row, with no header line.
    for (int i = 0; i < obaly.pocetRadku(); ++i)
        radky << RadekObalu(
            obaly.text(i, QStringLiteral("nazevosiva")), obaly.cislo(i, QStringLiteral("poceto")),
            obaly.cislo(i, QStringLiteral("vahao1kg")), obaly.text(i, QStringLiteral("navesky")));
    return ZapisSouborObalu(cesta, radky, chyba);
}

QStringList CtiSouborObalu(const QString& cesta) {
    return CtiRadkyCp1250(cesta);
}

int VelikostPismaObalu(int radku) {
    if (radku < 6)
        return 10;
    return radku == 6 ? 9 : 8;
}

QString NazevPodleJazyka(const QString& jazyk, const QString& nazeva, const QString& nazevf,
                         const QString& nazevl, const QString& nazevn) {
    // The match is exact and case-sensitive, so "a" gives no name.
    if (jazyk == QLatin1String("A"))
        return nazeva;
    if (jazyk == QLatin1String("F"))
        return nazevf;
    if (jazyk == QLatin1String("L"))
        return nazevl;
    if (jazyk == QLatin1String("N"))
        return nazevn;
    return {};
}

MnozstviTisku MnozstviProTisk(Desetinne mnozstvi, const QString& mj, bool naKg) {
    if (!naKg)
        return {TextProsty(mnozstvi), mj};
    // The multiplication is done on Desetinne, so 1.2625 prints as "1262,5"; the stored unit is
    // then ignored.
    return {TextProsty(mnozstvi * Desetinne::zCeleho(1000)), QStringLiteral("kg")};
}
