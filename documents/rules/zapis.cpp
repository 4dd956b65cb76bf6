/*
 * Builds MySQL scripts, as lists of statement fragments, that post a mixture document of type "SM"
 * from the work tables. A new document runs BEGIN, row locks, numbering and ZapisSM, then COMMIT;
 * a correction runs BEGIN, the locks, removal of the old rows and return of their card and pallet
 * quantities, ZapisSM, then COMMIT. ZapisSM writes the component rows with their card decrements,
 * packages, history, pallets and header row, then ZapisNovSkl creates or updates the mixture's own
 * card. The session variables @CiDo and @RokDo carry number and year, so Novy or Oprava must set
 * them first.
 */
#include "zapis.h"

#include "dbf.h"
#include "hodnoty.h"
#include "polepracovnich.h"
#include "pracovnitabulky.h"
#include "relace.h"

#include <set>
#include <tuple>

namespace {
// Each reads one field of the current record of t and formats it with the matching Sql helper, so
// the cursor must already stand on the wanted record.
QString q(const TabulkaDbf& t, const QString& pole) {
    return SqlText(t.text(pole));
}
QString n0(const TabulkaDbf& t, const QString& pole) {
    return SqlCislo0(t.cislo(pole));
}
QString plain(const TabulkaDbf& t, const QString& pole) {
    return SqlCislo(t.cislo(pole));
}
QString d(const TabulkaDbf& t, const QString& pole) {
    return SqlDatum(t.datum(pole));
}

// A work line names a work by its 3-character code (or nothing): it has no stock card, and
// its stock statement changes nothing.
bool JePrace(const QString& partiecela) {
    // Example: "AB1 " trims to three characters and counts as a work, as does an empty code;
    // "12345" is a lot with a card.
    return partiecela.trimmed().size() <= 3;
}

// A null stredisko leaves the cost centre out, so the text covers the lot's cards everywhere, as
// used for the kept card; an empty but non-null one is still appended.
QString PopisKarty(const QString& partiecela, qint64 lomeni, const QString& stredisko) {
    QString p = QStringLiteral("karta partie ") + partiecela + QStringLiteral(", lomení ") +
                QString::number(lomeni);
    if (!stredisko.isNull())
        p += QStringLiteral(", středisko ") + stredisko;
    return p;
}

QString PopisPalety(qint64 cislo) {
    return QStringLiteral("paleta číslo ") + QString::number(cislo);
}

// One row of smesi: the components' and (with the last column line changed) the header's.
QStringList VlozRadek(const TabulkaDbf& r, bool hlavicka) {
    // The document number and year come from @CiDo and @RokDo, so the script must have set them
    // before this insert runs; the header form adds popis and cinnost before jazyk, matching the
    // two extra values added below.
    QStringList s{QStringLiteral("insert into smesi "),
                  QStringLiteral("(cislodokla,rokd,stredisko,partie,podnik,lomeni,partiecela,"),
                  QStringLiteral("nomenkla,nazevosiva,mnozstvi,mj,pc,nc,pr,ulc,smes,datum,"),
                  hlavicka
                      ? QStringLiteral("druh,odruda,stupen,naz_dru,naz_odru,popis,cinnost,jazyk)")
                      : QStringLiteral("druh,odruda,stupen,naz_dru,naz_odru,jazyk)"),
                  QStringLiteral(" values("),
                  QStringLiteral("@CiDo,"),
                  QStringLiteral("@RokDo,")};
    // Values in column order after rokd; smes is "01" for the header row and "00" for a component
    // row.
    QStringList h{
        q(r, PoleSmesi::STREDISKO),  q(r, PoleSmesi::PARTIE),
        q(r, PoleSmesi::PODNIK),     SqlText(QString::number(r.cele(PoleSmesi::LOMENI))),
        q(r, PoleSmesi::PARTIECELA), q(r, PoleSmesi::NOMENKLA),
        q(r, PoleSmesi::NAZEVOSIVA), n0(r, PoleSmesi::MNOZSTVI),
        q(r, PoleSmesi::MJ),         n0(r, PoleSmesi::PC),
        n0(r, PoleSmesi::NC),        n0(r, PoleSmesi::PR),
        q(r, PoleSmesi::ULC),        hlavicka ? QStringLiteral("01") : QStringLiteral("00"),
        d(r, PoleSmesi::DATUM),      q(r, PoleSmesi::DRUH),
        q(r, PoleSmesi::ODRUDA),     q(r, PoleSmesi::STUPEN),
        q(r, PoleSmesi::NAZ_DRU),    q(r, PoleSmesi::NAZ_ODRU)};
    if (hlavicka)
        h << q(r, PoleSmesi::POPIS) << q(r, PoleSmesi::CINNOST);
    h << q(r, PoleSmesi::JAZYK);
    // Every value but the last ends with "," and the last with ")": for three values the entries
    // read "a,", "b,", "c)"; the ";" then closes the statement as its own entry.
    for (int i = 0; i < h.size(); ++i)
        s << h[i] + (i + 1 < h.size() ? QStringLiteral(",") : QStringLiteral(")"));
    s << QStringLiteral(";");
    return s;
}

// True only for exactly delka characters, each an ASCII digit 0 to 9: "2024" with 4 passes, while
// "24" or "20a4" with 4 fails.
bool JsouCislice(const QString& text, qsizetype delka) {
    if (text.size() != delka)
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
} // namespace

// Locks every card and pallet row the script will change, as SELECT ... FOR UPDATE at the start of
// the transaction. Cards are keyed by lot, split and cost centre: current rows at the header's
// cost centre, original rows of a correction at their own, and the header's lot when its card is
// kept. The sets drop duplicates, and when nothing is collected no statement is emitted.
QStringList ZamkniKartyAPalety(const VstupZapisu& v, PracovniTabulky& t, bool oprava) {
    // Key order of the cards' unique key; the server's range scan over that key takes the
    // rows in its own (collation) order, this only keeps the statement's text stable.
    std::set<std::tuple<QString, qint64, QString>> karty;
    std::set<qint64> palety;
    TabulkaDbf& h = t.hlavicka();
    h.prvni();
    // The header's cost centre applies to every current row, since ZapisSM writes it into each of
    // them before posting.
    const QString stredisko = h.text(PoleSmesi::STREDISKO);
    TabulkaDbf& r = t.radky();
    for (bool ok = r.prvni(); ok && !r.jeKonec(); ok = r.dalsi())
        if (!JePrace(r.text(PoleSmesi::PARTIECELA)))
            karty.emplace(r.text(PoleSmesi::PARTIECELA), r.cele(PoleSmesi::LOMENI), stredisko);
    QString cely; // the kept lot, whose cards are updated at every cost centre
    if (oprava) {
        TabulkaDbf& o = t.puvodniRadky();
        for (bool ok = o.prvni(); ok && !o.jeKonec(); ok = o.dalsi())
            if (!JePrace(o.text(PoleSmesi::PARTIECELA)))
                karty.emplace(o.text(PoleSmesi::PARTIECELA), o.cele(PoleSmesi::LOMENI),
                              o.text(PoleSmesi::STREDISKO));
        // State 1 keeps the mixture's card; ZapisNovSkl's second update then matches the lot at
        // every cost centre, so the lock clause must reach all of them as well.
        if (v.StavZapisu == 1) {
            h.prvni();
            karty.emplace(h.text(PoleSmesi::PARTIECELA), h.cele(PoleSmesi::LOMENI), stredisko);
            cely = QStringLiteral(" or (partiecela = ") + q(h, PoleSmesi::PARTIECELA) +
                   QStringLiteral(" and lomeni = ") + SqlCislo(h.cele(PoleSmesi::LOMENI)) +
                   QLatin1Char(')');
        }
    }
    if (v.PaletyStrediska) {
        TabulkaDbf& p = t.palety();
        // The filter is dropped before the walk, as ZapisSM does, so the locks cover the same
        // pallet rows that are posted.
        p.zrusFiltr();
        for (bool ok = p.prvni(); ok && !p.jeKonec(); ok = p.dalsi())
            palety.insert(p.cele(PolePalet::CISLO));
        // A correction gives the original pallets back, so they are locked too, even those no
        // longer on the document.
        if (oprava) {
            TabulkaDbf& pp = t.puvodniPalety();
            for (bool ok = pp.prvni(); ok && !pp.jeKonec(); ok = pp.dalsi())
                palety.insert(pp.cele(PolePalet::CISLO));
        }
    }
    QStringList s;
    if (!karty.empty() || !cely.isEmpty()) {
        QStringList n;
        for (const auto& [partiecela, lomeni, str] : karty)
            n << QLatin1Char('(') + SqlText(partiecela) + QLatin1Char(',') + SqlCislo(lomeni) +
                     QLatin1Char(',') + SqlText(str) + QLatin1Char(')');
        // When only the kept lot needs locking, the tuple list is "(null,null,null)", which keeps
        // the IN clause valid and matches no row, leaving the "or" part to select the cards.
        s << QStringLiteral("select id from skarta force index (skarta_karta)")
          << QStringLiteral(" where (partiecela, lomeni, stredisko) in (") +
                 (n.isEmpty() ? QStringLiteral("(null,null,null)") : n.join(QLatin1Char(','))) +
                 QLatin1Char(')') + cely
          << QStringLiteral(" order by partiecela, lomeni, stredisko for update;");
    }
    if (!palety.empty()) {
        QStringList n;
        for (qint64 c : palety)
            n << SqlCislo(c);
        s << QStringLiteral("select id from sklpalety force index (sklpalety_cislo)")
          << QStringLiteral(" where cislo in (") + n.join(QLatin1Char(',')) + QLatin1Char(')')
          << QStringLiteral(" order by cislo for update;");
    }
    return s;
}

// The financial year of the document date: "1" is the calendar year; "2" starts in July, so a date
// in March of year Y gives Y-1 and one in July gives Y. Any other setting gives an empty year,
// which Novy then quotes.
QString UcetniRokDokladu(const QString& UcetniRok, const QDate& datum) {
    if (UcetniRok == QLatin1String("1"))
        return QString::number(datum.year());
    if (UcetniRok == QLatin1String("2"))
        return QString::number(datum.month() > 6 ? datum.year() : datum.year() - 1);
    return {};
}

// The six-character start of the document number, from year, cost centre and numbering mode. With
// year "2024", cost centre "12" gives "202412" in mode 0 and "262412" in mode 1, while "123" gives
// "240123" and "246123". Other lengths or modes give an empty prefix.
QString PrefixCisla(int CislovaniD, const QString& stredisko, const QString& rok) {
    const QString yy = rok.right(2);
    if (stredisko.size() == 2) {
        if (CislovaniD == 0)
            return rok + stredisko;
        if (CislovaniD == 1)
            return QStringLiteral("26") + yy + stredisko;
    } else if (stredisko.size() == 3) {
        if (CislovaniD == 0)
            return yy + QStringLiteral("0") + stredisko;
        if (CislovaniD == 1)
            return yy + QStringLiteral("6") + stredisko;
    }
    return {};
}

// Opens the transaction and reserves the number: @RokDo is set, a cisdokl row records cost centre,
// year, type "SM", first number and workstation, and @CiDo is then copied from @pomCis.
QStringList Novy(const QString& rok, const QString& stredisko, int CislovaniD,
                 const QString& cisloPC) {
    const QString prefix = PrefixCisla(CislovaniD, stredisko, rok);
    // With a six-digit prefix this is the ten-digit first number, such as "2024120001"; an empty
    // prefix leaves "0001", which fails the ten-digit test and is quoted.
    const QString prvni = prefix + QStringLiteral("0001");
    QStringList s{
        QStringLiteral("BEGIN;"),
        QStringLiteral("SET @RokDo = ") + SqlText(rok) + QStringLiteral(";"),
        QStringLiteral("INSERT INTO `cisdokl` (`STREDISKO`, `ROK`, `TYPD`, `CISLO0`, `CISLOPC`)"),
        // The year and the first number go in unquoted, as the numbering expects, but only
        // when they are the digits they must be; anything else (an empty year, a cost centre
        // of letters in the number) is quoted, so that it stays a value the server refuses
        // with its own message instead of becoming part of the statement.
        QStringLiteral(" VALUES (") + SqlText(stredisko) + QStringLiteral(", ") +
            (JsouCislice(rok, 4) ? rok : SqlText(rok)) + QStringLiteral(", \"SM\", ") +
            (JsouCislice(prvni, 10) ? prvni : SqlText(prvni)) + QStringLiteral(",") +
            SqlText(cisloPC) + QStringLiteral(");"),
        QStringLiteral("SET @CiDo = @pomCis;")};
    // Years before 2016, compared as text so that an empty year also takes this branch, are
    // numbered from smesi instead. The number is the highest last four digits at this cost centre
    // and year plus one, zero-padded after the prefix: a maximum of "0041" gives "0042", and
    // "0001" is used when there is none.
    if (rok < QLatin1String("2016")) {
        s << QStringLiteral("SET @PoDo = \"\";")
          << QStringLiteral("select @PoDo := LPAD(max(right(cislodokla,4))+1,4,\"0\") from smesi")
          << QStringLiteral(" where stredisko = ") + SqlText(stredisko) +
                 QStringLiteral(" AND rokd = @RokDo")
          << QStringLiteral(" FOR UPDATE;")
          << QStringLiteral("SET @CiDo = CONCAT(") + SqlTextUvozovky(prefix) +
                 QStringLiteral(",IF(@PoDo is NULL,\"0001\",@PoDo));");
    }
    return s;
}

// Builds the posting of the document's current content, with @CiDo and @RokDo already set. Each
// line first takes the header's cost centre, date and language in the work table, so the inserted
// row, the card update and later reads all see the same values.
QStringList ZapisSM(const VstupZapisu& v, PracovniTabulky& t) {
    QStringList s;
    TabulkaDbf& h = t.hlavicka();
    h.prvni();
    const QString stredisko = h.text(PoleSmesi::STREDISKO);
    const QDate datum = h.datum(PoleSmesi::DATUM);
    const QString jazyk = h.text(PoleSmesi::JAZYK);
    TabulkaDbf& r = t.radky();
    for (bool ok = r.prvni(); ok && !r.jeKonec(); ok = r.dalsi()) {
        r.uprav();
        r.nastavText(PoleSmesi::STREDISKO, stredisko);
        r.nastavDatum(PoleSmesi::DATUM, datum);
        r.nastavText(PoleSmesi::JAZYK, jazyk);
        r.uloz();
        s << VlozRadek(r, false);
        // Relative updates only: the balance is never written back from a value read earlier.
        s << QStringLiteral("update skarta")
          << QStringLiteral(" set zustatek = zustatek - ") + n0(r, PoleSmesi::MNOZSTVI) +
                 QStringLiteral(", smesi = smesi + ") + n0(r, PoleSmesi::MNOZSTVI)
          << QStringLiteral(" ,ppohyb=") + d(r, PoleSmesi::DATUM)
          << QStringLiteral(" where partiecela = ") + q(r, PoleSmesi::PARTIECELA)
          << QStringLiteral(" and lomeni = ") + QString::number(r.cele(PoleSmesi::LOMENI))
          << QStringLiteral(" and stredisko = ") + SqlText(stredisko) << QStringLiteral(";");
        const QString partiecela = r.text(PoleSmesi::PARTIECELA);
        // Only lot lines get the KontrolaRadku statement, described by the card's lot, split and
        // the header's cost centre.
        if (!JePrace(partiecela))
            s << KontrolaRadku(PopisKarty(partiecela, r.cele(PoleSmesi::LOMENI), stredisko));
    }
    TabulkaDbf& o = t.obaly();
    // One smesiobal row per package line, tied to the document by @CiDo; the values follow the
    // column list in order.
    for (bool ok = o.prvni(); ok && !o.jeKonec(); ok = o.dalsi()) {
        s << QStringLiteral("insert into smesiobal ")
          << QStringLiteral("(cislodokla,stredisko,nomenkla,nazevosiva,mnozstvi,mj,poceto,")
          << QStringLiteral("vahao1,druh,odruda,stupen,naz_dru,naz_odru,navesky,vahao1kg,cislopv9)")
          << QStringLiteral(" values(") << QStringLiteral("@CiDo,");
        const QStringList h2{
            q(o, PoleObalu::STREDISKO), q(o, PoleObalu::NOMENKLA),  q(o, PoleObalu::NAZEVOSIVA),
            n0(o, PoleObalu::MNOZSTVI), q(o, PoleObalu::MJ),        n0(o, PoleObalu::POCETO),
            n0(o, PoleObalu::VAHAO1),   q(o, PoleObalu::DRUH),      q(o, PoleObalu::ODRUDA),
            q(o, PoleObalu::STUPEN),    q(o, PoleObalu::NAZ_DRU),   q(o, PoleObalu::NAZ_ODRU),
            q(o, PoleObalu::NAVESKY),   n0(o, PoleObalu::VAHAO1KG), q(o, PoleObalu::CISLOPV9)};
        for (int i = 0; i < h2.size(); ++i)
            s << h2[i] + (i + 1 < h2.size() ? QStringLiteral(",") : QStringLiteral(")"));
        s << QStringLiteral(";");
    }
    // The last-but-one argument is the workstation number written twice, followed by the current
    // time as yyMMddHHmmss.
    s << SestavHistorieD(v.CisloPC, v.stredisko, QStringLiteral("Směsi"), QStringLiteral("SM"),
                         QStringLiteral("@CiDo"),
                         v.CisloPC + v.CisloPC + v.ted.toString(QStringLiteral("yyMMddHHmmss")),
                         QString());
    if (v.PaletyStrediska) {
        TabulkaDbf& p = t.palety();
        p.zrusFiltr();
        // For each pallet line: a smesipa row, the quantities taken off sklpalety, the
        // KontrolaRadku statement, and then the pallet's remainder is evened out.
        for (bool ok = p.prvni(); ok && !p.jeKonec(); ok = p.dalsi()) {
            const QString cislo = QString::number(p.cele(PolePalet::CISLO));
            const QString strP = SqlText(p.text(PolePalet::STREDISKO));
            s << QStringLiteral("insert into smesipa ")
              << QStringLiteral("(cislodokla,cislo,partiecela,lomeni,stredisko,misto,")
              << QStringLiteral("pocet,vahao1,mj,celkem,zbytek,zustatek,datumbal,ppohyb)")
              << QStringLiteral(" values(") << QStringLiteral("@CiDo,");
            const QStringList h3{SqlText(cislo),
                                 q(p, PolePalet::PARTIECELA),
                                 SqlText(QString::number(p.cele(PolePalet::LOMENI))),
                                 q(p, PolePalet::STREDISKO),
                                 q(p, PolePalet::MISTO),
                                 SqlText(QString::number(p.cele(PolePalet::POCET))),
                                 n0(p, PolePalet::VAHAO1),
                                 q(p, PolePalet::MJ),
                                 n0(p, PolePalet::CELKEM),
                                 n0(p, PolePalet::ZBYTEK),
                                 n0(p, PolePalet::ZUSTATEK),
                                 d(p, PolePalet::DATUMBAL),
                                 SqlDatum(datum)};
            for (int i = 0; i < h3.size(); ++i)
                s << h3[i] + (i + 1 < h3.size() ? QStringLiteral(",") : QStringLiteral(")"));
            s << QStringLiteral(";");
            s << QStringLiteral("update sklpalety ")
              << QStringLiteral(" set pocet=pocet - ") + QString::number(p.cele(PolePalet::POCET))
              << QStringLiteral(" ,celkem=celkem - ") + plain(p, PolePalet::CELKEM)
              << QStringLiteral(" ,zbytek=zbytek - ") + plain(p, PolePalet::ZBYTEK)
              << QStringLiteral(" ,zustatek=zustatek - ") + plain(p, PolePalet::ZUSTATEK)
              << QStringLiteral(" ,ppohyb=") + SqlDatum(datum)
              << QStringLiteral(" where cislo=") + cislo << QStringLiteral(" and stredisko=") + strP
              << QStringLiteral(";");
            s << KontrolaRadku(PopisPalety(p.cele(PolePalet::CISLO)));
            // If zbytek went below zero, whole packages are taken to cover it: @pocetpal =
            // TRUNCATE(|zbytek|/vahao1)+1, so zbytek -2.5 with vahao1 1 gives 3, and the update
            // lowers pocet by 3 and raises zbytek to 0.5. MySQL applies single-table SET clauses
            // left to right, so celkem uses the lowered pocet.
            s << QStringLiteral("select @pocetpal:=TRUNCATE(abs(zbytek)/vahao1,0)+1 from sklpalety")
              << QStringLiteral(" where cislo=") + cislo + QStringLiteral(" and zbytek<0")
              << QStringLiteral(" and stredisko=") + strP << QStringLiteral(";");
            s << QStringLiteral("update sklpalety SET pocet=pocet-IF(@pocetpal is "
                                "NULL,0,@pocetpal), celkem=pocet*vahao1, "
                                "zbytek=zbytek+IF(@pocetpal is NULL,0,@pocetpal*vahao1)")
              << QStringLiteral(" where cislo=") + cislo + QStringLiteral(" and zbytek<0")
              << QStringLiteral(" and stredisko=") + strP << QStringLiteral(";");
        }
    }
    h.prvni();
    // An unconfirmed mixture is written without its price. The price is zeroed in the work
    // table only while the statements are built and put back afterwards: a posting that the
    // server refuses leaves the document open, and its price must still be there when the
    // user confirms it and posts again.
    const Desetinne cenaHlavicky = h.cislo(PoleSmesi::NC);
    const bool bezCeny = v.SM_JAKNC > 0 && !v.potvrzena;
    if (bezCeny) {
        h.uprav();
        h.nastavCislo(PoleSmesi::NC, Desetinne());
        h.uloz();
    }
    s << VlozRadek(h, true);
    // The date sent is written only when it is valid and later than 2000, so an invalid or earlier
    // date leaves slonaukzuz unchanged.
    if (v.OdeslanoUKZUZ.isValid() && v.OdeslanoUKZUZ.date().year() > 2000)
        s << QStringLiteral("UPDATE smesi SET slonaukzuz=") +
                 SqlText(v.OdeslanoUKZUZ.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
          << QStringLiteral("where cislodokla=@CiDo") << QStringLiteral(";");
    // This is read after the zeroing above, so a mixture posted without its price is not marked
    // potvrzena here; any nonzero header price marks it.
    if (!h.cislo(PoleSmesi::NC).jeNula())
        s << QStringLiteral("UPDATE smesi SET potvrzena=1")
          << QStringLiteral("where cislodokla=@CiDo") << QStringLiteral(";");
    // ZapisNovSkl reads the header's NC while it may still be zeroed, so the card and the rows
    // updated by ZapisNaDoklady then get a price of 0 too.
    s << ZapisNovSkl(v, t);
    if (bezCeny) {
        h.prvni();
        h.uprav();
        h.nastavCislo(PoleSmesi::NC, cenaHlavicky);
        h.uloz();
    }
    return s;
}

// Writes the mixture's own stock card. State 1 updates the kept card: the header quantity is added
// at the header's cost centre, then price, names, ULČ and packaging data are set on the lot's
// cards at every cost centre, and ZapisNaDoklady follows. Any other state inserts a new card.
QStringList ZapisNovSkl(const VstupZapisu& v, PracovniTabulky& t) {
    TabulkaDbf& h = t.hlavicka();
    h.prvni();
    const ObalKarty& o = v.obalKarty;
    const QDate datumDokladu = h.datum(PoleSmesi::DATUM);
    if (v.StavZapisu == 1) {
        // The kept card: the correction already took the old quantity off.
        const QString kde = QStringLiteral(" where partiecela = ") + q(h, PoleSmesi::PARTIECELA);
        const QString lo =
            QStringLiteral(" and lomeni = ") + SqlText(QString::number(h.cele(PoleSmesi::LOMENI)));
        QStringList s{
            QStringLiteral("UPDATE skarta SET "),
            QStringLiteral("ZUSTATEK=ZUSTATEK+") + plain(h, PoleSmesi::MNOZSTVI) +
                QStringLiteral(","),
            QStringLiteral("VLAST_VYRO=") +
                (v.SM_vyrobky ? QStringLiteral("'A'") : QStringLiteral("' '")),
            kde,
            lo,
            QStringLiteral(" and stredisko = ") + q(h, PoleSmesi::STREDISKO),
            QStringLiteral(";"),
            KontrolaRadku(PopisKarty(h.text(PoleSmesi::PARTIECELA), h.cele(PoleSmesi::LOMENI),
                                     h.text(PoleSmesi::STREDISKO)))};
        // This update's where clause holds only lot and split, so it reaches the lot's cards at
        // every cost centre.
        s << QStringLiteral("UPDATE skarta SET ")
          << QStringLiteral("NC=") + plain(h, PoleSmesi::NC) + QStringLiteral(",")
          << QStringLiteral("PC=") + plain(h, PoleSmesi::PC) + QStringLiteral(",");
        for (const QString& p :
             {PoleSmesi::NOMENKLA, PoleSmesi::NAZEVOSIVA, PoleSmesi::MJ, PoleSmesi::DRUH,
              PoleSmesi::ODRUDA, PoleSmesi::STUPEN, PoleSmesi::NAZ_DRU, PoleSmesi::NAZ_ODRU})
            s << p + QLatin1Char('=') + q(h, p) + QStringLiteral(",");
        // With mpDoUlc the ULČ is built from "mp", the document number and podnik, and both dates
        // get the document date; otherwise the header's ULČ and the packaging data's datumrozho
        // are used, and VZDATUM stays as it was.
        if (v.mpDoUlc)
            s << QStringLiteral("ULC=concat(\"mp\",@CiDo,\"-\",") + SqlText(v.podnik) +
                     QStringLiteral("),")
              << QStringLiteral("DATUMROZHO=") + SqlDatum(datumDokladu) + QStringLiteral(",")
              << QStringLiteral("VZDATUM=") + SqlDatum(datumDokladu) + QStringLiteral(",");
        else
            s << QStringLiteral("ULC=") + q(h, PoleSmesi::ULC) + QStringLiteral(",")
              << QStringLiteral("DATUMROZHO=") + SqlDatum(o.datumrozho) + QStringLiteral(",");
        // PPOHYB and ZALOZENA take the server time here, while a newly inserted card gets the
        // document date for both.
        s << QStringLiteral("POCETO1=") + SqlText(QString::number(o.poceto1)) + QStringLiteral(",")
          << QStringLiteral("VAHAO1=") + SqlCislo0(o.vahao1) + QStringLiteral(",")
          << QStringLiteral("MNOMENKLA1=") + SqlText(o.mnomenkla1) + QStringLiteral(",")
          << QStringLiteral("MO1=") + SqlText(o.mo1) + QStringLiteral(",")
          << QStringLiteral("EK1=") + SqlText(o.ek1) + QStringLiteral(",")
          << QStringLiteral("VAHAOBALU=") + SqlCislo0(o.vahaobalu) + QStringLiteral(",")
          << QStringLiteral("PPOHYB=NOW(),ZALOZENA=NOW(),")
          << QStringLiteral("POPIS=") + q(h, PoleSmesi::POPIS) + QStringLiteral(",")
          << QStringLiteral("NAVESKY=") + SqlText(o.navesky) + QStringLiteral(",")
          << QStringLiteral("PREPNATUNY=1,") << QStringLiteral("vahacelko1=") + SqlCislo0(o.vahao1)
          << kde << lo << QStringLiteral(";");
        // The lot's cards at every cost centre; the kept one among them.
        s << KontrolaRadku(
            PopisKarty(h.text(PoleSmesi::PARTIECELA), h.cele(PoleSmesi::LOMENI), QString()), true);
        s << ZapisNaDoklady(t);
        return s;
    }
    // The value list below follows this column list entry by entry, so a change to one needs the
    // same change in the other.
    QStringList s{QStringLiteral("insert into skarta "),
                  QStringLiteral("(PARTIE,STREDISKO,PODNIK,LOMENI,PARTIECELA,"),
                  QStringLiteral("NOMENKLA,NAZEVOSIVA,MJ,DRUH,ODRUDA,STUPEN,"),
                  QStringLiteral("NAZ_DRU,NAZ_ODRU,NC,PC,ZUSTATEK,POPIS,VLAST_VYRO,"),
                  QStringLiteral("MNOMENKLA1,MO1,VAHAOBALU,EK1,VAHAO1,POCETO1,NAVESKY,"),
                  QStringLiteral("ULC,DATUMROZHO,VZDATUM,PPOHYB,ZALOZENA,VAHACELKO1)"),
                  QStringLiteral(" values (")};
    for (const QString& p : {PoleSmesi::PARTIE, PoleSmesi::STREDISKO, PoleSmesi::PODNIK})
        s << q(h, p) + QStringLiteral(",");
    s << SqlText(QString::number(h.cele(PoleSmesi::LOMENI))) + QStringLiteral(",");
    for (const QString& p : {PoleSmesi::PARTIECELA, PoleSmesi::NOMENKLA, PoleSmesi::NAZEVOSIVA,
                             PoleSmesi::MJ, PoleSmesi::DRUH, PoleSmesi::ODRUDA, PoleSmesi::STUPEN,
                             PoleSmesi::NAZ_DRU, PoleSmesi::NAZ_ODRU})
        s << q(h, p) + QStringLiteral(",");
    s << n0(h, PoleSmesi::NC) + QStringLiteral(",") << n0(h, PoleSmesi::PC) + QStringLiteral(",")
      << n0(h, PoleSmesi::MNOZSTVI) + QStringLiteral(",")
      << q(h, PoleSmesi::POPIS) + QStringLiteral(",")
      << (v.SM_vyrobky ? QStringLiteral("'A'") : QStringLiteral("' '")) + QStringLiteral(",")
      << SqlText(o.mnomenkla1) + QStringLiteral(",") << SqlText(o.mo1) + QStringLiteral(",")
      << SqlCislo0(o.vahaobalu) + QStringLiteral(",") << SqlText(o.ek1) + QStringLiteral(",")
      << SqlCislo0(o.vahao1) + QStringLiteral(",")
      << SqlCislo0(Desetinne::zCeleho(o.poceto1)) + QStringLiteral(",")
      << SqlText(o.navesky) + QStringLiteral(",");
    const QDate datum = h.datum(PoleSmesi::DATUM);
    if (v.mpDoUlc) {
        s << QStringLiteral("concat(\"mp\",@CiDo,\"-\",") + SqlText(v.podnik) + QStringLiteral("),")
          << SqlDatum(datum) + QStringLiteral(",") << SqlDatum(datum) + QStringLiteral(",");
    } else {
        // Without mpDoUlc, a new card's VZDATUM is '1900-01-01'.
        s << q(h, PoleSmesi::ULC) + QStringLiteral(",")
          << SqlDatum(o.datumrozho) + QStringLiteral(",") << QStringLiteral("'1900-01-01',");
    }
    s << SqlDatum(datum) + QStringLiteral(",") << SqlDatum(datum) + QStringLiteral(",")
      << SqlCislo0(o.vahao1) + QStringLiteral(")") << QStringLiteral(";");
    return s;
}

// Copies the header's names, unit and price to every row of the lot, matched by lot and split at
// any cost centre, in each of seven tables; each work-table field is read under the upper-case
// form of its column name.
QStringList ZapisNaDoklady(PracovniTabulky& t) {
    TabulkaDbf& h = t.hlavicka();
    h.prvni();
    QStringList s;
    for (const char* tabulka : {"pvrad", "dlrad", "vnrad", "vp", "pv9", "smesi", "krsmesi"}) {
        s << QStringLiteral("UPDATE ") + QString::fromLatin1(tabulka) + QStringLiteral(" SET ");
        for (const char* p :
             {"nomenkla", "nazevosiva", "mj", "druh", "odruda", "stupen", "naz_dru", "naz_odru"})
            s << QString::fromLatin1(p) + QStringLiteral(" = ") +
                     SqlText(h.text(QString::fromLatin1(p).toUpper())) + QStringLiteral(",");
        s << QStringLiteral("nc = ") + plain(h, PoleSmesi::NC)
          << QStringLiteral(" where partiecela = ") + q(h, PoleSmesi::PARTIECELA)
          << QStringLiteral(" and lomeni = ") + SqlText(QString::number(h.cele(PoleSmesi::LOMENI)))
          << QStringLiteral(";");
    }
    return s;
}

// The correction script: locks, @CiDo and @RokDo from the stored header, deletion of the
// document's rows, and return of the original pallet and card quantities. ZapisSM then re-posts
// the current content under the same number, all inside one transaction.
QStringList Oprava(const VstupZapisu& v, PracovniTabulky& t) {
    TabulkaDbf& h = t.hlavicka();
    h.prvni();
    QStringList s{QStringLiteral("BEGIN;")};
    s << ZamkniKartyAPalety(v, t, true);
    s << QStringList{QStringLiteral("SET @CiDo = ") + q(h, PoleSmesi::CISLODOKLA),
                     QStringLiteral(";"),
                     QStringLiteral("SET @RokDo = ") + q(h, PoleSmesi::ROKD) + QStringLiteral(";"),
                     QStringLiteral("delete from smesi where cislodokla = @CiDo"),
                     QStringLiteral(";"),
                     QStringLiteral("delete from smesiobal where cislodokla = @CiDo"),
                     QStringLiteral(";")};
    if (v.PaletyStrediska) {
        s << QStringLiteral("delete from smesipa where cislodokla = @CiDo") << QStringLiteral(";");
        TabulkaDbf& p = t.puvodniPalety();
        // Reverses the pallet posting: quantities are added back, and then whole packages held in
        // zbytek are moved back into pocet.
        for (bool ok = p.prvni(); ok && !p.jeKonec(); ok = p.dalsi()) {
            const QString cislo = QString::number(p.cele(PolePalet::CISLO));
            const QString strP = q(p, PolePalet::STREDISKO);
            s << QStringLiteral("update sklpalety ")
              << QStringLiteral(" set pocet=pocet + ") + QString::number(p.cele(PolePalet::POCET))
              << QStringLiteral(" ,celkem=celkem + ") + plain(p, PolePalet::CELKEM)
              << QStringLiteral(" ,zbytek=zbytek + ") + plain(p, PolePalet::ZBYTEK)
              << QStringLiteral(" ,zustatek=zustatek + ") + plain(p, PolePalet::ZUSTATEK)
              << QStringLiteral(" where cislo=") + cislo << QStringLiteral(" and stredisko=") + strP
              << QStringLiteral(";");
            s << KontrolaRadku(PopisPalety(p.cele(PolePalet::CISLO)));
            // Here @pocetpal = TRUNCATE(|zbytek|/vahao1) without +1: zbytek 3.5 with vahao1 1
            // gives 3, so pocet rises by 3 and zbytek falls to 0.5.
            s << QStringLiteral("select @pocetpal:=TRUNCATE(abs(zbytek)/vahao1,0) from sklpalety")
              << QStringLiteral(" where cislo=") + cislo << QStringLiteral(" and stredisko=") + strP
              << QStringLiteral(";");
            s << QStringLiteral("update sklpalety SET pocet=pocet+IF(@pocetpal is "
                                "NULL,0,@pocetpal), celkem=pocet*vahao1, "
                                "zbytek=zbytek-IF(@pocetpal is NULL,0,@pocetpal*vahao1)")
              << QStringLiteral(" where cislo=") + cislo << QStringLiteral(" and stredisko=") + strP
              << QStringLiteral(";");
        }
    }
    TabulkaDbf& o = t.puvodniRadky();
    for (bool ok = o.prvni(); ok && !o.jeKonec(); ok = o.dalsi()) {
        const QString podminky =
            QStringLiteral(" where partiecela = ") + q(o, PoleSmesi::PARTIECELA) +
            QLatin1Char('\n') + QStringLiteral(" and lomeni = ") +
            SqlText(QString::number(o.cele(PoleSmesi::LOMENI))) + QLatin1Char('\n') +
            QStringLiteral(" and stredisko = ") + q(o, PoleSmesi::STREDISKO);
        const QString partiecela = o.text(PoleSmesi::PARTIECELA);
        const QString kontrola =
            JePrace(partiecela) ? QString()
                                : KontrolaRadku(PopisKarty(partiecela, o.cele(PoleSmesi::LOMENI),
                                                           o.text(PoleSmesi::STREDISKO)));
        // Lines whose smes is not "1" get their quantity back on the card. A "1" line is the
        // mixture's own card: with a kept card (state 1) its old quantity is taken off, to be
        // added anew by ZapisNovSkl; otherwise the card is deleted, and ZapisNovSkl inserts it
        // again.
        if (o.text(PoleSmesi::SMES).trimmed() != QLatin1String("1")) {
            s << QStringLiteral("update skarta")
              << QStringLiteral(" set zustatek = zustatek + ") + n0(o, PoleSmesi::MNOZSTVI) +
                     QStringLiteral(", smesi = smesi - ") + n0(o, PoleSmesi::MNOZSTVI)
              << podminky << QStringLiteral(";");
        } else if (v.StavZapisu == 1) {
            s << QStringLiteral("update skarta")
              << QStringLiteral(" set zustatek = zustatek - ") + plain(o, PoleSmesi::MNOZSTVI)
              << podminky << QStringLiteral(";");
        } else {
            s << QStringLiteral("delete from skarta") << podminky << QStringLiteral(";");
        }
        // The check follows the card's change; work lines have none.
        if (!kontrola.isEmpty())
            s << kontrola;
    }
    s << ZapisSM(v, t);
    s << QStringLiteral("COMMIT;");
    return s;
}

// The new-document script; the year comes from the header's date and the UcetniRok setting.
QStringList SkriptNovehoDokladu(const VstupZapisu& v, PracovniTabulky& t) {
    TabulkaDbf& h = t.hlavicka();
    h.prvni();
    const QString rok = UcetniRokDokladu(v.UcetniRok, h.datum(PoleSmesi::DATUM));
    QStringList s = Novy(rok, v.stredisko, v.CislovaniD, v.CisloPC);
    // The locks right after "BEGIN;", before the numbering and every update.
    s = QStringList{s.first()} + ZamkniKartyAPalety(v, t, false) + s.mid(1);
    s << ZapisSM(v, t);
    s << QStringLiteral("COMMIT;");
    return s;
}

// Lists the cost centres that already hold a card of this lot and split.
QString SqlExistencePartie(const QString& partiecela, qint64 lomeni) {
    return QStringList{QStringLiteral("select stredisko from skarta"),
                       QStringLiteral(" where partiecela = ") + SqlText(partiecela),
                       QStringLiteral(" and lomeni = ") + SqlText(QString::number(lomeni))}
        .join(QLatin1Char('\n'));
}

// True only when MySQL reports error 1062, a duplicate key, for a statement inserting into skarta,
// matched ignoring case and leading or trailing blanks.
bool JePartieZalozenaJinde(unsigned kod, const QString& prikaz) {
    return kod == 1062 &&
           prikaz.trimmed().startsWith(QLatin1String("insert into skarta"), Qt::CaseInsensitive);
}
