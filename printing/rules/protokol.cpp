#include "protokol.h"

#include "formaty.h"
#include "hodnoty.h"
#include "kodovani.h"

#include <QFile>
#include <QSaveFile>

QStringList DotazObaluDokladu(const QString& cislodokla) {
    return {QStringLiteral("select * from smesiobal"),
            QStringLiteral(" where cislodokla = ") + SqlText(cislodokla)};
}

QStringList DotazProtokolu(const QString& cislodokla) {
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
    if (radky.isEmpty())
        return true;
    QByteArray obsah;
    for (const QString& r : radky)
        obsah += DoCp1250Ztratove(r) + QByteArrayLiteral("\r\n");
    QSaveFile f(cesta);
    if (!f.open(QIODevice::WriteOnly) || f.write(obsah) != obsah.size() || !f.commit()) {
        if (chyba)
            *chyba = QStringLiteral("Nelze zapsat soubor ") + cesta + QStringLiteral(": ") +
                     f.errorString();
        return false;
    }
    return true;
}

QStringList CtiSouborObalu(const QString& cesta) {
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList radky;
    for (QByteArray r : f.readAll().split('\n')) {
        if (r.endsWith('\r'))
            r.chop(1);
        radky << ZCp1250(r);
    }
    // The last line ends with a line break, which leaves no line after it.
    if (!radky.isEmpty() && radky.last().isEmpty())
        radky.removeLast();
    return radky;
}

int VelikostPismaObalu(int radku) {
    if (radku < 6)
        return 10;
    return radku == 6 ? 9 : 8;
}

QString NazevPodleJazyka(const QString& jazyk, const QString& nazeva, const QString& nazevf,
                         const QString& nazevl, const QString& nazevn) {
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
    return {TextProsty(mnozstvi * Desetinne::zCeleho(1000)), QStringLiteral("kg")};
}
