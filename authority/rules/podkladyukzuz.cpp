/*
 * Builds the SQL for one document's mixing protocol and runs the reads: NactiPodklady fetches
 * header, components and packaging in one round trip, NactiOdrudy looks up varieties on the
 * directory server, and PripravPozadavek chains these with HledaneOdrudy and SestavPozadavek into
 * the request text. PrikazObnovyUlc and PrikazOdeslano only build their statements; running them
 * is the caller's step.
 */
#include "podkladyukzuz.h"

#include "hodnoty.h"

QString PrikazObnovyUlc(const QString& cislodokla) {
    // A stock-card row matches a document row only when partiecela, lomeni and stredisko all
    // agree; document rows with no matching card keep the ULC they had.
    return QStringLiteral("UPDATE smesi, skarta SET smesi.ULC=skarta.ULC") +
           QStringLiteral(" where smesi.cislodokla = ") + SqlText(cislodokla) +
           QStringLiteral(" and skarta.partiecela=smesi.partiecela") +
           QStringLiteral(" and skarta.lomeni=smesi.lomeni") +
           QStringLiteral(" and skarta.stredisko=smesi.stredisko");
}

QStringList PrikazyPodkladu(const QString& cislodokla) {
    const QString doklad = QStringLiteral("select * from smesi") +
                           QStringLiteral(" where cislodokla = ") + SqlText(cislodokla);
    return {doklad + QStringLiteral(" and smes=1"),
            doklad + QStringLiteral(" and smes=0") + QStringLiteral(" and LENGTH(partie)>3"),
            QStringLiteral("select * from smesiobal") + QStringLiteral(" where cislodokla = ") +
                SqlText(cislodokla)};
}

QString PrikazOdeslano(const QString& cislodokla) {
    return QStringLiteral("UPDATE smesi SET slonaukzuz=NOW() where cislodokla=") +
           SqlText(cislodokla) + QLatin1Char(';');
}

bool NactiPodklady(Spojeni& s, const QString& cislodokla, PodkladyUkzuz* p, QString* chyba) {
    int chybny = -1;
    QList<Vysledek> kazdy;
    // Anything other than exactly three results is a failure, because the positions below are
    // taken as header, components and packaging in that order.
    if (!s.provedVice(PrikazyPodkladu(cislodokla), &chybny, nullptr, &kazdy) || kazdy.size() != 3) {
        if (chyba)
            *chyba = s.chyba();
        return false;
    }
    p->hlavicka = kazdy[0];
    p->slozky = kazdy[1];
    p->obaly = kazdy[2];
    return true;
}

bool NactiOdrudy(const AdresarovyServer& adresar, const QList<KlicOdrudy>& klice,
                 QHash<KlicOdrudy, OdrudaUkzuz>* odrudy, QString* chyba) {
    if (klice.isEmpty())
        return true;
    Spojeni adr;
    if (!adresar.pripoj(adr, chyba))
        return false;
    QStringList prikazy;
    for (const KlicOdrudy& k : klice)
        prikazy << QStringLiteral("select * from odruda") + QStringLiteral(" where kod = ") +
                       SqlText(k.first) + QStringLiteral(" and druh = ") + SqlText(k.second);
    int chybny = -1;
    QList<Vysledek> kazdy;
    const bool ok = adr.provedVice(prikazy, &chybny, nullptr, &kazdy);
    if (!ok && chyba)
        *chyba = adr.chyba();
    // The connection is closed before the result is judged, so a failed batch does not leave it
    // open.
    adr.odpoj();
    if (!ok)
        return false;
    // Results pair with keys by position; a key whose select found no row stays out of the map,
    // and SestavPozadavek then keeps that component's raw columns.
    for (int i = 0; i < klice.size() && i < kazdy.size(); ++i) {
        const Vysledek& v = kazdy[i];
        if (v.prazdny())
            continue;
        OdrudaUkzuz o;
        o.kodUkzuz = v.cele(0, QStringLiteral("kod_ukzuz"));
        o.nazev = v.text(0, QStringLiteral("nazev"));
        odrudy->insert(klice[i], o);
    }
    return true;
}

std::optional<QString> PripravPozadavek(Spojeni& s, const AdresarovyServer& adresar,
                                        const QString& cislodokla, const NastaveniUkzuz& n,
                                        const QString& zaklMj, QString* chyba) {
    PodkladyUkzuz p;
    if (!NactiPodklady(s, cislodokla, &p, chyba))
        return std::nullopt;
    // Codes that are not whole numbers are refused here, before any connection to the directory
    // server is opened.
    const std::optional<QList<KlicOdrudy>> klice = HledaneOdrudy(p.slozky, chyba);
    if (!klice || !NactiOdrudy(adresar, *klice, &p.odrudy, chyba))
        return std::nullopt;
    return SestavPozadavek(p, n, zaklMj, chyba);
}
