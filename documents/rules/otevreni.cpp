/*
 * Decides whether a posted mixture document may be opened for correction and builds the texts and
 * statements used on the way. These cover the posting state from the header's date, the check of
 * the lot's later movements, and the header query that also reports columns the Windows-1250
 * connection cannot carry. They also cover the stock-card queries and the stock-card module's
 * arguments and command line. SqlHlavickyOpravy and SloupceMimoCp1250Dokladu share one column
 * order, from SloupceTextuSmesi and TextyOpravy, so the names the server returns can be put back
 * into that order. All are plain functions over values, and none runs a statement.
 */
#include "otevreni.h"

#include "hodnoty.h"
#include "kodovani.h"

Zauctovani StavZauctovani(const QString& datumzauct) {
    // Compared as text, which orders "yyyy-mm-dd" dates correctly. "2003-01-05 08:00" cuts to
    // "2003-01-05", which is later than 2002-11-11, so it counts as posted. "1950-06-01" counts as
    // being posted, while "" and "1900-01-01" itself count as neither. Each boundary day falls to
    // the lower state.
    const QString d = datumzauct.left(10);
    if (d > QLatin1String("2002-11-11"))
        return Zauctovani::Zauctovan;
    if (d > QLatin1String("1900-01-01"))
        return Zauctovani::Uctuje;
    return Zauctovani::Ne;
}

QString ZpravaZauctovani(Zauctovani z) {
    switch (z) {
    case Zauctovani::Zauctovan:
        return QStringLiteral("Nelze opravit! Doklad je již zaúčtován.");
    case Zauctovani::Uctuje:
        return QStringLiteral("Nelze opravit! Doklad je právě účtován!");
    case Zauctovani::Ne:
        break;
    }
    // Not posted gives an empty text, meaning there is no refusal to show.
    return {};
}

KontrolaOpravy KontrolaPohybu(const QVector<PohybPartie>& pohyby, int SM_JAKNC, Desetinne ncDokladu,
                              int stavZapisu) {
    KontrolaOpravy k;
    // The caller's state is kept unless a row changes it.
    k.StavZapisu = stavZapisu;
    const Desetinne nula;
    for (const PohybPartie& p : pohyby) {
        const QString kde = p.doklad + QLatin1Char(' ') + p.cislodokla;
        // With SM_JAKNC 0 any later movement refuses, so the first row ends the scan with state 9;
        // an empty list passes.
        if (SM_JAKNC == 0) {
            k.zpravy << QStringLiteral("Nelze opravit! Partie byla již expedována\rna dokladu ") +
                            kde;
        } else if (SM_JAKNC == 1) {
            // A movement sets the state to 1 only while it is still 0; a state the caller set
            // higher stays.
            if (k.StavZapisu == 0)
                k.StavZapisu = 1;
            // A posting date later than 1988-12-12 refuses. An empty date compares lower and never
            // refuses.
            if (p.datumzauct.left(10) > QLatin1String("1988-12-12"))
                k.zpravy << QStringLiteral("Nelze opravit! Partie byla již expedována\ra "
                                           "zaúčtována na dokladu ") +
                                kde;
            // A priced row of a KA, SM or KS document refuses only when the document itself has a
            // price above zero.
            if (ncDokladu > nula && p.nc > nula &&
                (p.doklad == QLatin1String("KA") || p.doklad == QLatin1String("SM") ||
                 p.doklad == QLatin1String("KS")))
                k.zpravy << QStringLiteral(
                                "Nelze opravit! Partie byla již potvrzena\ra zpracována na "
                                "dokladu ") +
                                kde;
        } else {
            // Any other SM_JAKNC leaves at the first row with no message and the state unchanged.
            break;
        }
        // Messages can only have come from this row, since an earlier one would already have ended
        // the loop. State 9 marks the refusal.
        if (!k.zpravy.isEmpty()) {
            k.StavZapisu = 9;
            break;
        }
    }
    return k;
}

namespace {
// The other tables whose text a correction copies, with their text columns. The mixture's
// card gives only its packaging, which the posting writes back to it.
struct TextyTabulky {
    const char* tabulka;
    QStringList sloupce;
};
const QVector<TextyTabulky>& TextyOpravy() {
    // Built once, on first use. The order of tables and columns here is the order in which
    // SloupceMimoCp1250Dokladu reports.
    static const QVector<TextyTabulky> t = {
        {"smesiobal",
         {QStringLiteral("cislodokla"), QStringLiteral("stredisko"), QStringLiteral("nomenkla"),
          QStringLiteral("nazevosiva"), QStringLiteral("mj"), QStringLiteral("druh"),
          QStringLiteral("odruda"), QStringLiteral("stupen"), QStringLiteral("naz_dru"),
          QStringLiteral("naz_odru"), QStringLiteral("dalsirozde"), QStringLiteral("navesky"),
          QStringLiteral("cislopv9")}},
        {"smesipa",
         {QStringLiteral("cislodokla"), QStringLiteral("partiecela"), QStringLiteral("stredisko"),
          QStringLiteral("misto"), QStringLiteral("mj"), QStringLiteral("navesky"),
          QStringLiteral("poznamka")}},
        {"skarta",
         {QStringLiteral("mnomenkla1"), QStringLiteral("mo1"), QStringLiteral("ek1"),
          QStringLiteral("navesky")}}};
    return t;
}

// Prefixes each column with its table, so "skarta" and "navesky" give "skarta.navesky". This is
// the form the statement uses and the form matched against the server's answer.
QStringList sTabulkou(const char* tabulka, const QStringList& sloupce) {
    QStringList s;
    for (const QString& c : sloupce)
        s << QString::fromLatin1(tabulka) + QLatin1Char('.') + c;
    return s;
}
} // namespace

// These smesi columns carry no table prefix, unlike the other tables' columns, so smesi columns
// are matched by their bare names.
const QStringList& SloupceTextuSmesi() {
    static const QStringList s = {
        QStringLiteral("cislodokla"), QStringLiteral("rokd"),       QStringLiteral("stredisko"),
        QStringLiteral("partie"),     QStringLiteral("podnik"),     QStringLiteral("partiecela"),
        QStringLiteral("nomenkla"),   QStringLiteral("nazevosiva"), QStringLiteral("mj"),
        QStringLiteral("ulc"),        QStringLiteral("smes"),       QStringLiteral("druh"),
        QStringLiteral("odruda"),     QStringLiteral("stupen"),     QStringLiteral("naz_dru"),
        QStringLiteral("naz_odru"),   QStringLiteral("rok"),        QStringLiteral("mesic"),
        QStringLiteral("popis"),      QStringLiteral("cinnost"),    QStringLiteral("jazyk"),
        QStringLiteral("ciziz")};
    return s;
}

QString SqlHlavickyOpravy(const QString& cislodokla, bool palety, const QString& stredisko) {
    const QString doklad = SqlText(cislodokla);
    // Each table's failing columns over all its rows; a row that reads back exactly gives
    // NULL, which neither GROUP_CONCAT nor CONCAT_WS counts.
    auto mimo = [](const QStringList& sloupce, const QString& odkud) {
        // nullif also turns an empty string into NULL, so a row with nothing to report adds
        // nothing to the group.
        return QStringLiteral("(select group_concat(nullif(%1, '')) from %2)")
            .arg(SqlSloupceMimoCp1250(sloupce), odkud);
    };
    QStringList casti{
        mimo(SloupceTextuSmesi(), QStringLiteral("smesi where smesi.cislodokla = ") + doklad)};
    for (const TextyTabulky& t : TextyOpravy()) {
        const QString jmeno = QString::fromLatin1(t.tabulka);
        QString odkud;
        // The stock card is matched to the outer query's header row h by lot and sub-lot at the
        // given cost centre, not by document number.
        if (jmeno == QLatin1String("skarta"))
            odkud = QStringLiteral("skarta where skarta.partiecela = h.partiecela and "
                                   "skarta.lomeni = h.lomeni and skarta.stredisko = ") +
                    SqlText(stredisko);
        else if (jmeno == QLatin1String("smesipa") && !palety)
            continue;
        else
            odkud = jmeno + QStringLiteral(" where ") + jmeno + QStringLiteral(".cislodokla = ") +
                    doklad;
        // Each subquery yields one text per table. A column failing in several rows appears once
        // per row, and SloupceMimoCp1250Dokladu folds the repeats together.
        casti << mimo(sTabulkou(t.tabulka, t.sloupce), odkud);
    }
    // The outer row is the document's line with smes "1". concat_ws skips the NULL of a table with
    // no failing column, so when no table has one the column is an empty text.
    return QStringLiteral("select h.*, concat_ws(',', %1) as mimocp1250 from smesi h where "
                          "h.smes = \"1\" AND h.cislodokla = %2")
        .arg(casti.join(QStringLiteral(", ")), doklad);
}

QString SloupceMimoCp1250Dokladu(const QString& zeServeru) {
    // SkipEmptyParts makes an empty answer give no names, and so an empty result.
    const QStringList dane = zeServeru.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList poradi = SloupceTextuSmesi();
    for (const TextyTabulky& t : TextyOpravy())
        poradi << sTabulkou(t.tabulka, t.sloupce);
    QStringList s;
    // Worked: "skarta.navesky,mj,mj" gives "mj, skarta.navesky". The known order puts smesi's mj
    // first, and the membership test names it once.
    for (const QString& c : poradi)
        if (dane.contains(c))
            s << c;
    // A name this list does not know is still named rather than lost.
    for (const QString& c : dane)
        if (!s.contains(c))
            s << c;
    return s.join(QStringLiteral(", "));
}

QString ZpravaDokladMimoCp1250(const QString& cislodokla, const QString& sloupce) {
    return QStringLiteral("Doklad %1 obsahuje znaky, které tento program neumí zobrazit; nelze "
                          "jej opravit, zápis by je nahradil znakem \"?\".\r(sloupce: %2)")
        .arg(cislodokla, sloupce);
}

QStringList SqlNactiSkl(const QString& stredisko, bool iKalkulace, bool iNeuznane) {
    QStringList s{
        QStringLiteral("select partiecela,lomeni,partie,stredisko,podnik,"),
        QStringLiteral("nomenkla,nazevosiva,druh,odruda,naz_dru,naz_odru,"),
        QStringLiteral("stupen,partiecela,lomeni,nazevosiva,zustatek,mj,poznamka,"),
        QStringLiteral("mnomenkla1,mo1,mo2,mo3,mo4,mo5,mo6,mo7,mo8,vahao1,ulozeno,"),
        QStringLiteral("ek1,nc,pc,vahaobalu,ulc,zahrpartie,misto,popis,rezervace from skarta"),
        // Quoted as text: the code is typed freely in the cost-centre choice.
        QStringLiteral(" where stredisko = ") + SqlText(stredisko),
        QStringLiteral(" AND zustatek > 0")};
    // Unless iKalkulace is set, only sub-lots below 60 are offered.
    if (!iKalkulace)
        s << QStringLiteral(" AND lomeni < 60");
    // Unless iNeuznane is set, a card needs a non-empty ulc that contains neither N nor Z.
    if (!iNeuznane)
        s << QStringLiteral(" AND (ulc <> \"\" and ulc not LIKE \"%N%\" AND ulc not LIKE \"%Z%\")");
    s << QStringLiteral(" order by partiecela,lomeni");
    return s;
}

// The sub-lot goes through SqlText here as text, unlike SqlKartaRadku, which writes it as a bare
// number.
QStringList SqlObalKarty(const QString& partiecela, qint64 lomeni, const QString& stredisko) {
    return {
        QStringLiteral(
            "select mnomenkla1,mo1,vahaobalu,ek1,vahao1,poceto1,navesky,DATUMROZHO from skarta"),
        QStringLiteral(" where partiecela = ") + SqlText(partiecela),
        QStringLiteral(" and lomeni = ") + SqlText(QString::number(lomeni)),
        QStringLiteral(" and stredisko = ") + SqlText(stredisko)};
}

QStringList ArgumentyKarty(const QString& stredisko, const QString& partiecela,
                           const QString& lomeni) {
    return {QStringLiteral("/TK"), stredisko, partiecela, lomeni};
}

QStringList ArgumentyHistorie(const QString& partiecela, const QString& lomeni,
                              const QString& partie, const QString& nazevosiva,
                              const QString& stredisko) {
    return {QStringLiteral("/HP"), partiecela, lomeni, partie, nazevosiva, stredisko};
}

// Worked: "x.exe" with {"/TK", "01", ""} gives "x.exe" "/TK" "01" "" with the quotes. An empty
// argument keeps its place as a pair of quotes.
QString PrikazovyRadek(const QString& program, const QStringList& argumenty) {
    QStringList casti;
    casti << QLatin1Char('"') + program + QLatin1Char('"');
    for (const QString& a : argumenty)
        casti << QLatin1Char('"') + a + QLatin1Char('"');
    return casti.join(QLatin1Char(' '));
}
