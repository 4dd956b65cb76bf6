/*
 * Works out a mixture document's component lines: the full lot number, the totals and price
 * written back to the header, and the checks a typed line must pass against its stock card.
 * NactiRadky reads a work table's records into RadekSmesi values, which SoucetRadku and CenaSmesi
 * fold. SouctyDoHlavicky and CenaDoHlavicky then put the results into the header record, switching
 * it to editing when it is being browsed.
 */
#include "radky.h"

#include "dbf.h"
#include "hodnoty.h"
#include "polepracovnich.h"

QString PartieCela(const QString& partie, const QString& podnik) {
    // Worked: "AB12345CD" with "PPPP" gives "AB-PPPP-12345-CD". A shorter partie yields shorter or
    // empty pieces, but the three dashes stay.
    return partie.mid(0, 2) + QLatin1Char('-') + podnik + QLatin1Char('-') + partie.mid(2, 5) +
           QLatin1Char('-') + partie.mid(7, 2);
}

SoucetSmesi SoucetRadku(const QVector<RadekSmesi>& radky) {
    SoucetSmesi s;
    for (const RadekSmesi& r : radky)
        if (JeLot(r)) {
            s.mnozstvi += r.mnozstvi;
            s.pr += r.pr;
        }
    return s;
}

Desetinne HodnotaRadku(const RadekSmesi& r) {
    return Desetinne::soucin(r.mnozstvi, r.nc, 2);
}

Desetinne CenaSmesi(const QVector<RadekSmesi>& radky, bool SM_vyrobky, Desetinne mnozstviHlavicky) {
    Desetinne hodnota;
    bool chybiCena = false;
    for (const RadekSmesi& r : radky) {
        // Work lines count toward the price only when SM_vyrobky is set.
        if (!JeLot(r) && !SM_vyrobky)
            continue;
        // One counted line with a zero price makes the result 0, even when the other lines are
        // priced.
        if (r.nc.jeNula())
            chybiCena = true;
        else
            hodnota += HodnotaRadku(r);
    }
    if (chybiCena || mnozstviHlavicky.jeNula())
        return {};
    // When the division gives no value, the price is 0 as well.
    return Desetinne::podil(hodnota, mnozstviHlavicky, 2).value_or(Desetinne());
}

Desetinne UvolnitelneMnozstvi(Desetinne zustatek, Desetinne puvodneVzato) {
    // Worked: a balance of 40 plus 10 taken by the posted document allows 50 on a corrected line.
    return zustatek + puvodneVzato;
}

Desetinne PuvodneVzato(TabulkaDbf& p, const QString& partiecela, qint64 lomeni) {
    Desetinne vzato;
    if (!p.jeOtevrena())
        return vzato;
    // Only component lines count; the mixture's own line, smes "1", is skipped.
    for (bool ok = p.prvni(); ok && !p.jeKonec(); ok = p.dalsi())
        if (p.text(PoleSmesi::SMES) != QLatin1String("1") &&
            p.text(PoleSmesi::PARTIECELA) == partiecela && p.cele(PoleSmesi::LOMENI) == lomeni)
            vzato += p.cislo(PoleSmesi::MNOZSTVI);
    return vzato;
}

Odmitnuti KontrolaCiselRadku(const QString& mnozstvi, const QString& pr) {
    if (!Desetinne::zTextu(mnozstvi) || !Desetinne::zTextu(pr.isEmpty() ? QStringLiteral("0") : pr))
        return QStringLiteral("Množství a procento musí být čísla.");
    return {};
}

Odmitnuti KontrolaZustatku(Desetinne mnozstvi, Desetinne zustatek, Desetinne puvodneVzato) {
    // The limit itself passes: with 50 allowed, 50 is accepted and 50.01 refused.
    if (mnozstvi > UvolnitelneMnozstvi(zustatek, puvodneVzato))
        return QStringLiteral("Nelze vydat! Na kartě je menší zůstatek.");
    return {};
}

Odmitnuti KontrolaSouctuProcent(Desetinne soucetPr) {
    // A sum of exactly 100 passes.
    if (soucetPr > Desetinne::zCeleho(100))
        return QStringLiteral("Překročen součet procent!");
    return {};
}

Desetinne MnozstviZProcenta(Desetinne celkem, Desetinne pr) {
    // Worked: 12 percent of 250 gives 250 × 12 / 100 = 30.
    return Desetinne::soucinPodil(celkem, pr, Desetinne::zCeleho(100), Desetinne::Mista)
        .value_or(Desetinne());
}

namespace {
void upravHlavicku(TabulkaDbf& h) {
    // Only a header in browsing state is switched to editing; in any other state it is written as
    // it stands.
    if (h.stav() == TabulkaDbf::Stav::Prochazeni)
        h.uprav();
}
} // namespace

void SouctyDoHlavicky(TabulkaDbf& radky, TabulkaDbf& h) {
    const SoucetSmesi s = SoucetRadku(NactiRadky(radky));
    upravHlavicku(h);
    h.nastavCislo(PoleSmesi::MNOZSTVI, s.mnozstvi);
    h.nastavCislo(PoleSmesi::PR, s.pr);
}

void CenaDoHlavicky(TabulkaDbf& radky, TabulkaDbf& h, bool SM_vyrobky) {
    // The price divides by the header's quantity as it stands, so SouctyDoHlavicky must run first
    // whenever the lines have changed.
    const Desetinne nc = CenaSmesi(NactiRadky(radky), SM_vyrobky, h.cislo(PoleSmesi::MNOZSTVI));
    upravHlavicku(h);
    h.nastavCislo(PoleSmesi::NC, nc);
}

QStringList SqlKartaRadku(const QString& partiecela, qint64 lomeni, const QString& stredisko) {
    return {QStringLiteral("select partiecela,lomeni,stredisko,"),
            QStringLiteral("zustatek,mj,mnomenkla1,mo1,vahao1,"),
            QStringLiteral("ek1,vahaobalu,ulc from skarta"),
            QStringLiteral(" where partiecela = ") + SqlText(partiecela),
            QStringLiteral(" AND lomeni = ") + QString::number(lomeni),
            QStringLiteral(" and stredisko = ") + SqlText(stredisko)};
}

QVector<RadekSmesi> NactiRadky(TabulkaDbf& t) {
    QVector<RadekSmesi> v;
    // A table that is not open gives an empty list.
    if (!t.jeOtevrena())
        return v;
    for (bool ok = t.prvni(); ok && !t.jeKonec(); ok = t.dalsi())
        v.push_back({t.text(PoleSmesi::PARTIE), t.cislo(PoleSmesi::MNOZSTVI),
                     t.cislo(PoleSmesi::PR), t.cislo(PoleSmesi::NC)});
    return v;
}
