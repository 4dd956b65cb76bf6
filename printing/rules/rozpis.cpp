/*
 * Works out a mixture's breakdown. It converts quantities to kilograms, splits a total into whole
 * batches and a remainder, and formats the header row's variant line and each component's package
 * line. It also writes the SQL that fills a scratch table from the document's rows, rescales the
 * component quantities and stores the lines back. All division and remainder steps run on whole
 * ten-thousandths as integers, with smes=1 marking the header row and smes=0 the components.
 */
#include "rozpis.h"

#include "formaty.h"
#include "hodnoty.h"

#include <QLocale>

namespace {
// Factor from tonnes to kilograms, shared by NaKilogramy, CelkemKg and PopisSlozky.
const Desetinne Tisic = Desetinne::zCeleho(1000);

// Ten-thousandths of the base unit in kilograms; nullopt for a unit that is neither.
std::optional<Desetinne> NaKilogramy(std::int64_t desetitisiciny, const QString& zaklMj) {
    if (zaklMj == QLatin1String("kg"))
        return Desetinne::zDesetitisicin(desetitisiciny);
    // Tonnes scale by 1000: 250 ten-thousandths of a tonne (0.025 t) give 25 kg.
    if (zaklMj == QLatin1String("t"))
        return Desetinne::zDesetitisicin(desetitisiciny) * Tisic;
    return std::nullopt;
}

QString TextKg(std::int64_t desetitisiciny, const QString& zaklMj) {
    const auto kg = NaKilogramy(desetitisiciny, zaklMj);
    return kg ? TextProsty(*kg) : QString();
}
} // namespace

Desetinne CelkemKg(Desetinne mnozstvi, const QString& zaklMj) {
    if (zaklMj == QLatin1String("t"))
        return mnozstvi * Tisic;
    if (zaklMj == QLatin1String("kg"))
        return mnozstvi;
    return {};
}

Davky SpoctiDavky(Desetinne celkem, Desetinne davka) {
    Davky d;
    if (davka.jeNula()) {
        d.zbytek = celkem;
        return d;
    }
    // Integer division truncates: 2000 kg in batches of 600 kg gives 20000000 / 6000000 = 3
    // batches and a remainder of 200 kg; the zero batch above returns before any division.
    d.pocet = celkem.desetitisiciny() / davka.desetitisiciny();
    d.zbytek =
        Desetinne::zDesetitisicin(celkem.desetitisiciny() - d.pocet * davka.desetitisiciny());
    return d;
}

QString CisloRadkuVarianty(Desetinne hodnota) {
    // Rounding comes before the zero test, so a value under 0.005 also prints as nothing.
    const Desetinne h = Zaokrouhli(hodnota, 2);
    return h.jeNula() ? QString() : TextProsty(h);
}

QString RadekVarianty(int varianta, Desetinne celkem, Desetinne davka, qint64 pocet,
                      Desetinne zbytek) {
    switch (varianta) {
    case 2:
        return QStringLiteral("míchačka ") + CisloRadkuVarianty(davka) + QStringLiteral(" kg  x ") +
               (pocet == 0 ? QString() : QString::number(pocet));
    case 3:
        return QStringLiteral("zbytek ") + CisloRadkuVarianty(zbytek) + QStringLiteral(" kg");
    default:
        return QStringLiteral("celkem ") + CisloRadkuVarianty(celkem) + QStringLiteral(" kg");
    }
}

QString RadekRozpisu(Desetinne vahao1, Desetinne mnozstvi, const QString& zaklMj) {
    // Both values are exact ten-thousandths already, which is what rounding them to whole
    // ten-thousandths gives.
    const std::int64_t w = vahao1.desetitisiciny();
    // A missing package weight gives an empty line and keeps the division below from dividing by
    // zero.
    if (w == 0)
        return {};
    const std::int64_t m = mnozstvi.desetitisiciny();
    // Traced for 1.234 t in 0.025 t bags: m is 12340, w is 250, n is 49, and the remainder of 90
    // ten-thousandths becomes 9 kg through TextKg.
    const std::int64_t n = m / w;
    QString radek =
        QString::number(n) + QStringLiteral("x á ") + TextKg(w, zaklMj) + QStringLiteral(" kg");
    const std::int64_t zbytek = m - n * w;
    // An exact division adds no "+" part.
    if (zbytek != 0)
        radek += QStringLiteral(" +") + TextKg(zbytek, zaklMj) + QStringLiteral(" kg");
    return radek;
}

QString PopisSlozky(const QString& nazDru, const QString& nazOdru, const QString& stupen,
                    const QString& zahrpartie, Desetinne pr, Desetinne mnozstvi, bool naKg) {
    QString s = nazDru + QLatin1Char(' ') + nazOdru + QStringLiteral("  ") + stupen;
    if (!zahrpartie.isEmpty())
        s += QStringLiteral(" ,   ") + zahrpartie;
    s += QStringLiteral(" ,   ") + TextProsty(pr) + QStringLiteral(" % =  ") +
         TextProsty(naKg ? mnozstvi * Tisic : mnozstvi) + QStringLiteral(" kg");
    return s;
}

QString DefiniceTabulkyRozpisu(const QString& cislodokla) {
    // LEFT JOIN keeps rows without a stock card or cost centre, with those columns NULL; smes DESC
    // puts the smes=1 header row before the smes=0 components, each group in id order.
    return QStringList{
        QStringLiteral("select smesi.*,skarta.vahao1,skarta.ZAHRPARTIE,"
                       "skarta.ulozeno,strtopc.nazevstr from smesi LEFT JOIN skarta"),
        QStringLiteral(" ON (skarta.partiecela=smesi.partiecela"),
        QStringLiteral(" and skarta.lomeni=smesi.lomeni"),
        QStringLiteral(" and skarta.stredisko=smesi.stredisko)"),
        QStringLiteral(" LEFT JOIN strtopc"),
        QStringLiteral(" ON (strtopc.stred=smesi.stredisko)"),
        QStringLiteral(" where smesi.cislodokla = ") + SqlText(cislodokla),
        QStringLiteral(" order by smesi.smes DESC,smesi.id")}
        .join(QLatin1Char('\n'));
}

QString PrikazPrepoctu(const QString& tabulka, int varianta, Desetinne celkem, Desetinne davka,
                       Desetinne zbytek) {
    if (varianta != 2 && varianta != 3)
        return {};
    // For variant 2 with celkem 2000 and davka 600, each component's mnozstvi is multiplied by
    // 600/2000, so components that summed to the total then sum to one batch.
    const Desetinne cast = varianta == 2 ? davka : zbytek;
    // The server would answer a division by zero with NULL, which the loose session
    // stores as 0 with only a warning; the outcome is written out instead.
    const QString novy = celkem.jeNula() ? QStringLiteral("0")
                                         : QStringLiteral("mnozstvi*") + SqlCislo(cast) +
                                               QLatin1Char('/') + SqlCislo(celkem);
    return QStringLiteral("UPDATE ") + tabulka + QStringLiteral("\n SET mnozstvi=") + novy +
           QStringLiteral("\n where smes = 0");
}

QStringList SkriptRozpisu(const QString& tabulka, const QString& radekVarianty,
                          const QList<RadekSkriptu>& slozky) {
    QStringList s{QStringLiteral("BEGIN;"),
                  QStringLiteral("UPDATE ") + tabulka + QStringLiteral(" SET nazevosiva="),
                  SqlText(radekVarianty) + QStringLiteral(" where smes=1;")};
    // Each component's statement spans two list entries, the SET part and then its where clause
    // with the semicolon; ids are quoted as text, and everything sits between BEGIN and COMMIT.
    for (const RadekSkriptu& r : slozky)
        s << QStringLiteral("UPDATE ") + tabulka + QStringLiteral(" SET nazevosiva=") +
                 SqlText(r.radek)
          << QStringLiteral(" where id=") + SqlText(r.id) + QLatin1Char(';');
    s << QStringLiteral("COMMIT;");
    return s;
}
