/*
 * Holds the rules behind the label prints: SQL for a sample's header row, a lot's stock card and
 * its pallets; the two packaging texts, written to Windows-1250 files; label weights and weight
 * lines; and the mapping from report places to records on four-label sheets. Pallet rows go into a
 * TabulkaDbf the caller has opened, each added with pridej, filled field by field and posted with
 * uloz.
 */
#include "stitky.h"

#include "dbf.h"
#include "formaty.h"
#include "hodnoty.h"
#include "kodovani.h"
#include "prazdnedatum.h"
#include "radkycp1250.h"
#include "vysledek.h"

#include <QDir>
#include <QFile>

QString DotazStitkuVzorku(qint64 id) {
    // The stock card is matched on lot, sub-lot and cost centre; the LEFT JOIN keeps the row
    // without one, its card columns then NULL.
    return QStringLiteral("select smesi.*,skarta.navesky,skarta.poceto1,skarta.mo1 from smesi "
                          "LEFT JOIN skarta\n ON (skarta.partiecela=smesi.partiecela\n and "
                          "skarta.lomeni=smesi.lomeni\n and skarta.stredisko=smesi.stredisko)\n"
                          " where smesi.id = ") +
           SqlCislo(id);
}

TextyObalu TextyObaluStitku(const Vysledek& obaly) {
    TextyObalu t;
    // Each row adds its entry with the separator after it, so a filled text ends in ",   "; no
    // rows leave both texts empty.
    for (int r = 0; r < obaly.pocetRadku(); ++r) {
        t.pocty += TextProsty(obaly.cislo(r, QStringLiteral("poceto"))) + QStringLiteral(" x ") +
                   TextProsty(obaly.cislo(r, QStringLiteral("vahao1kg"))) +
                   QStringLiteral(" kg,   ");
        t.navesky += obaly.text(r, QStringLiteral("navesky")) + QStringLiteral(",   ");
    }
    return t;
}

bool ZapisSouboryObalu(const QString& adresar, const Vysledek& obaly, QString* chyba) {
    // The file name is appended directly, so adresar must already end with a separator.
    const QString pocty = adresar + QLatin1String(SouborPoctuObalu);
    const QString navesky = adresar + QLatin1String(SouborNavesekObalu);
    // Both files are removed first, so a document without packaging rows leaves none of an earlier
    // document's texts behind; a failed deletion stops before anything is written.
    for (const QString& c : {pocty, navesky}) {
        if (QFile::exists(c) && !QFile::remove(c)) {
            if (chyba)
                *chyba = QStringLiteral("Nelze smazat soubor ") + QDir::toNativeSeparators(c);
            return false;
        }
    }
    if (obaly.prazdny())
        return true;
    const TextyObalu t = TextyObaluStitku(obaly);
    return ZapisRadkyCp1250(pocty, {t.pocty}, chyba) &&
           ZapisRadkyCp1250(navesky, {t.navesky}, chyba);
}

QString PrvniRadekSouboru(const QString& cesta) {
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray b = f.readLine();
    // readLine keeps the line ending; chopping every trailing CR and LF handles both Windows and
    // Unix endings.
    while (b.endsWith('\n') || b.endsWith('\r'))
        b.chop(1);
    return ZCp1250(b);
}

QString HmotnostStitku(Desetinne mnozstvi, const QString& mj) {
    // Only a unit that reads "kg" after trimming stays as it is; 1.5 in "t" or any other unit
    // prints as 1500.
    if (mj.trimmed() == QLatin1String("kg"))
        return TextProsty(mnozstvi);
    return TextProsty(mnozstvi * Desetinne::zCeleho(1000));
}

int PocetMistStitku(int zaznamu) {
    // Rounds up to whole sheets: 5 records take (5 + 3) / 4 * 4 = 8 places; zero or a negative
    // count takes none.
    return zaznamu <= 0 ? 0 : (zaznamu + StitkuNaArchu - 1) / StitkuNaArchu * StitkuNaArchu;
}

int ZaznamNaMiste(int misto, int zaznamu) {
    if (misto < 0)
        return -1;
    // Report places of a sheet: 0 top left, 1 bottom left, 2 top right, 3 bottom right;
    // the picture's: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
    static constexpr int podleObrazku[StitkuNaArchu] = {0, 2, 1, 3};
    // The sheet's first record plus the picture's place: report place 1 (bottom left) shows record
    // 2, and place 6 shows 4 + 1 = 5, which with only 5 records gives -1.
    const int zaznam = misto / StitkuNaArchu * StitkuNaArchu + podleObrazku[misto % StitkuNaArchu];
    return zaznam < zaznamu ? zaznam : -1;
}

QString DotazKartyPalety(const QString& partiecela, const QString& lomeni,
                         const QString& stredisko) {
    // All three keys are compared as quoted text, the sub-lot included, while DotazPaletKotr
    // passes the sub-lot as a number.
    return QStringLiteral("select * from skarta\n where partiecela = ") + SqlText(partiecela) +
           QStringLiteral("\n and lomeni = ") + SqlText(lomeni) +
           QStringLiteral("\n and stredisko = ") + SqlText(stredisko);
}

Desetinne CelkemPalety(Desetinne poceto1, Desetinne vahao1) {
    return poceto1 * vahao1;
}

QString RadekVahyPalety(Desetinne poceto1, Desetinne vahao1, const QString& mj, Desetinne celkem) {
    // The integer division by Desetinne::Jednotka drops the fraction of the count, since the line
    // shows whole packages; celkem prints as it is passed.
    const Desetinne kusu = Desetinne::zCeleho(poceto1.desetitisiciny() / Desetinne::Jednotka);
    const QString j = mj.trimmed();
    return TextProsty(kusu) + QStringLiteral("  x  ") + TextProsty(vahao1) + QLatin1Char(' ') + j +
           QStringLiteral("  =  ") + TextProsty(celkem) + QLatin1Char(' ') + j;
}

QString DotazPaletKotr(const QString& druh, const QString& partiecela, qint64 lomeni,
                       const QString& stredisko) {
    // The price-list join compares cenikcj.druh only with the given species, so every pallet row
    // carries the same five names.
    return QStringLiteral("select sklpalety.*, cenikcj.DRUH,cenikcj.NAZEV,cenikcj.NAZEVA,"
                          "cenikcj.NAZEVL,\n cenikcj.NAZEVN,cenikcj.NAZEVF from sklpalety\n"
                          " LEFT JOIN cenikcj\n  ON (cenikcj.druh= ") +
           SqlText(druh) + QStringLiteral(")\n where partiecela= ") + SqlText(partiecela) +
           QStringLiteral("\n AND lomeni = ") + SqlCislo(lomeni) +
           QStringLiteral("\n AND stredisko = ") + SqlText(stredisko);
}

QString VahaKotr(qint64 pocet, Desetinne vahao1, const QString& mj, Desetinne celkem) {
    const QString j = mj.trimmed();
    QString t =
        QString::number(pocet) + QStringLiteral(" x ") + TextProsty(vahao1) + QLatin1Char(' ') + j;
    // A single package omits the total: 1 gives "1 x 500 kg", 40 gives "40 x 25 kg = 1000 kg".
    if (pocet != 1)
        t += QStringLiteral(" = ") + TextProsty(celkem) + QLatin1Char(' ') + j;
    return t;
}

bool ZapisPaletyDoKotr(TabulkaDbf& kotr, const Vysledek& palety, QString* chyba) {
    // Every failure point ends the same way: the table's error text goes to *chyba when one is
    // given, zrus is called on the table, and false is returned.
    auto selhalo = [&] {
        if (chyba)
            *chyba = kotr.chyba();
        kotr.zrus();
        return false;
    };
    for (int r = 0; r < palety.pocetRadku(); ++r) {
        auto t = [&](const char* pole) { return palety.text(r, QString::fromLatin1(pole)); };
        const QDate bal = palety.datum(r, QStringLiteral("datumbal"));
        // A date equal to PrazdneDatum counts as none and leaves the field empty; any other date
        // prints as dd.MM.yyyy.
        const QString datumbal = DatumNeboPrazdne(bal) == PrazdneDatum()
                                     ? QString()
                                     : bal.toString(QStringLiteral("dd.MM.yyyy"));
        const QList<std::pair<const char*, QString>> hodnoty = {
            {"druh", t("naz_dru")},
            {"odruda", t("naz_odru")},
            {"stupen", t("stupen")},
            {"partie", t("partiecela")},
            {"lomeni", t("lomeni")},
            {"vaha", VahaKotr(palety.cele(r, QStringLiteral("pocet")),
                              palety.cislo(r, QStringLiteral("vahao1")), t("mj"),
                              palety.cislo(r, QStringLiteral("celkem")))},
            {"datumbal", datumbal},
            {"cislo", t("cislo")},
            {"misto", t("misto")},
            {"NAZEV", t("NAZEV")},
            {"NAZEVA", t("NAZEVA")},
            {"NAZEVL", t("NAZEVL")},
            {"NAZEVN", t("NAZEVN")},
            {"NAZEVF", t("NAZEVF")},
        };
        if (!kotr.pridej())
            return selhalo();
        // Fields the table lacks are skipped through indexPole, so one list serves tables with
        // fewer columns.
        for (const auto& [pole, hodnota] : hodnoty) {
            // The label program's installation fixes the widths; a longer value is cut
            // there rather than losing the pallet's label.
            if (kotr.indexPole(QString::fromLatin1(pole)) >= 0 &&
                !kotr.nastavText(QString::fromLatin1(pole), hodnota, true))
                return selhalo();
        }
        if (!kotr.uloz())
            return selhalo();
    }
    return true;
}

QStringList NactiUlozeneTexty(const QString& cesta) {
    return CtiRadkyCp1250(cesta);
}

bool ZapisUlozeneTexty(const QString& cesta, const QStringList& texty, QString* chyba) {
    return ZapisRadkyCp1250(cesta, texty, chyba);
}
