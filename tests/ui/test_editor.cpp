/*
 * Exercises the opening of mixture documents for correction: the pure checks behind it (posting
 * state, later movements of the lot, stock-card query fragments, command lines), the
 * per-workstation movement table that KdeJeSkl fills, and the editor window itself. The UI tests
 * seed a small company with zakladniData, start the main window through the SadaOkna fixture,
 * select a document in the list and trigger "Opravit1". They then read the editor's StavZapisu,
 * whether suiButton15 is enabled and the messages gathered in zpravy. External programs are shell
 * scripts written into prog and put first on PATH, so their calls can be read back from record
 * files.
 */
#include "dbf.h"
#include "dotaz.h"
#include "editordokladu.h"
#include "ini.h"
#include "kdejesklokno.h"
#include "modeltabulky.h"
#include "najdi.h"
#include "otevreni.h"
#include "pracovnitabulky.h"
#include "sadaokna.h"
#include "seznamdokladu.h"
#include "strankaobalu.h"
#include "testdb.h"
#include "tform1.h"
#include "vyberkaret.h"
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {
// The ASSERT inside a void function fails the test but only leaves this helper, so the caller goes
// on regardless.
void zapis(const QString& cesta, const QByteArray& text, bool spustitelny = false) {
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    // Scripts need the owner execute bit to be started through PATH.
    if (spustitelny)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

// If the file cannot be opened, readAll gives an empty array, so a record file that was never
// written compares as empty.
QByteArray precti(const QString& cesta) {
    QFile f(cesta);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A small company: cost centre 10 without pallets, one mixture with two components.
void zakladniData(TestDb& db, int SM_JAKNC) {
    // Mixture 2610000001 has its lot row (smes 1, 1000 kg at 41.5) and two components, 600 kg at
    // 40 and 400 kg at 43.75; the shares 60 and 40 give 0.6 × 40 + 0.4 × 43.75 = 41.5, and the
    // packaging row is 40 bags of 25 kg. Of the four stock cards, Kostřava has an ulc containing N
    // and the repacked Jílek has sub-lot 61, which the card-selection counts in
    // NovyDokladAOpakovaneOtevreni rely on. SM_JAKNC goes into kavlin unchanged.
    Spojeni& s = db.spojeni();
    // Stops at the first statement that fails and prints the server's error.
    for (const QString& sql :
         {QStringLiteral("insert into strtopc (stred, nazevstr, palety) values ('10', 'Sklad', 0)"),
          QStringLiteral("insert into kavlin (UcetniRok, CislovaniD, SM_JAKNC, SM_vyrobky, "
                         "zakl_mj, kontejnery_DO) "
                         "values ('1', 0, %1, 'A', 'kg', 50)")
              .arg(SM_JAKNC),
          QStringLiteral(
              "insert into smesi (cislodokla, rokd, stredisko, partie, podnik, lomeni, partiecela, "
              "nazevosiva, mnozstvi, mj, pr, nc, datum, smes, ulc, datumzauct) values "
              "('2610000001', '2026', '10', '260050001', '0126', 0, '26-0126-00500-01', 'Směs "
              "luční', "
              "1000, 'kg', 100, 41.5, '2026-05-04', 1, 'C26-1', '1900-01-01'),"
              "('2610000001', '2026', '10', '260010101', '0126', 0, '26-0126-00101-01', 'Jílek', "
              "600, 'kg', 60, 40, '2026-05-04', 0, 'C26-2', '1900-01-01'),"
              "('2610000001', '2026', '10', '260010201', '0126', 0, '26-0126-00102-01', 'Jetel', "
              "400, 'kg', 40, 43.75, '2026-05-04', 0, 'C26-3', '1900-01-01')"),
          QStringLiteral("insert into smesiobal (cislodokla, stredisko, nomenkla, nazevosiva, "
                         "mnozstvi, mj, poceto, "
                         "vahao1, vahao1kg) values ('2610000001', '10', '600000000025', 'Pytel 25 "
                         "kg', 1000, 'kg', "
                         "40, 25, 25)"),
          QStringLiteral(
              "insert into skarta (partiecela, lomeni, stredisko, partie, podnik, nazevosiva, "
              "zustatek, "
              "mj, ulc, mnomenkla1, mo1, vahaobalu, ek1, vahao1, poceto1, navesky, datumrozho) "
              "values "
              "('26-0126-00500-01', 0, '10', '260050001', '0126', 'Směs luční', 1000, 'kg', "
              "'C26-1', "
              "'600000000025', 'Pytel 25 kg', 0.15, 'EK-1', 25, 40, '1-40', '2026-05-05'),"
              "('26-0126-00101-01', 0, '10', '260010101', '0126', 'Jílek', 200, 'kg', 'C26-2', '', "
              "'', 0, "
              "'', 0, 0, '', '1900-01-01'),"
              "('26-0126-00103-01', 0, '10', '260010301', '0126', 'Kostřava', 50, 'kg', 'N26-7', "
              "'', '', "
              "0, '', 0, 0, '', '1900-01-01'),"
              "('26-0126-00104-01', 61, '10', '260010461', '0126', 'Jílek přebalený', 80, 'kg', "
              "'C26-9', "
              "'', '', 0, '', 0, 0, '', '1900-01-01')")})
        ASSERT_TRUE(s.proved(sql)) << s.chyba().toStdString();
}

// Fixture that starts the main window on a cost centre and opens a document from the list in the
// editor.
class Editor : public SadaOkna {
protected:
    // Cost centre 10 is the one the seeded data uses, so its documents appear in the list.
    std::unique_ptr<TForm1> spust(const TestDb& db,
                                  const QString& stredisko = QStringLiteral("10")) {
        return spustNaStredisku(db, stredisko);
    }
    // Returns false without triggering the action when the list cannot select the number;
    // otherwise it reports whether "Opravit1" left an editor open.
    bool otevri(TForm1& okno, const QString& cislo) {
        if (!okno.seznam()->vyber(cislo))
            return false;
        okno.akce(QStringLiteral("Opravit1"))->trigger();
        return okno.editorOtevren();
    }
};
} // namespace

// As asserted, 2002-11-11 maps to Uctuje, 2002-11-12 to Zauctovan, and 1900-01-01 or an empty
// value to Ne; a trailing time part is accepted.
TEST(Otevreni, StavZauctovaniAKontrolaPohybu) {
    EXPECT_EQ(StavZauctovani(QStringLiteral("2002-11-11 00:00:00")), Zauctovani::Uctuje);
    EXPECT_EQ(StavZauctovani(QStringLiteral("2002-11-12")), Zauctovani::Zauctovan);
    EXPECT_EQ(StavZauctovani(QStringLiteral("1900-01-01 00:00:00")), Zauctovani::Ne);
    EXPECT_EQ(StavZauctovani(QString()), Zauctovani::Ne);

    // The default-constructed nula serves as the missing price; dlZauct, dated 1990-01-01, is
    // treated as posted, unlike the 1900-01-01 of dlNezauct.
    const Desetinne cena = Desetinne::zCeleho(40), nula;
    const PohybPartie dlNezauct{QStringLiteral("DL"), QStringLiteral("2610000009"),
                                QStringLiteral("1900-01-01"), nula};
    const PohybPartie dlZauct{QStringLiteral("DL"), QStringLiteral("2610000009"),
                              QStringLiteral("1990-01-01"), nula};
    const PohybPartie kaCena{QStringLiteral("KA"), QStringLiteral("2610000004"), QString(), cena};
    const PohybPartie kaBezCeny{QStringLiteral("KA"), QStringLiteral("2610000004"), QString(),
                                nula};
    const PohybPartie smZauctCena{QStringLiteral("SM"), QStringLiteral("2610000003"),
                                  QStringLiteral("2026-06-30"), cena};
    const char* expedovana = "Nelze opravit! Partie byla již expedována\ra zaúčtována na dokladu ";
    const char* potvrzena = "Nelze opravit! Partie byla již potvrzena\ra zpracována na dokladu ";
    // Each case gives the movement rows, the SM_JAKNC value, the document's price, and the
    // expected StavZapisu with its messages. As the table reads: with 0 an unposted delivery row
    // already blocks (9) with the shorter message. With 1 a delivery row blocks only once posted,
    // and a priced row blocks for confirmation only when the document itself has a price. Rows
    // that block nothing leave 1, and no rows give 0.
    struct Pripad {
        QVector<PohybPartie> pohyby;
        int jaknc;
        Desetinne ncDokladu;
        int stav;
        QStringList zpravy;
    } pripady[] = {
        {{}, 0, cena, 0, {}},
        {{dlNezauct},
         0,
         cena,
         9,
         {QStringLiteral("Nelze opravit! Partie byla již expedována\rna dokladu DL 2610000009")}},
        {{dlNezauct}, 1, cena, 1, {}},
        {{dlZauct}, 1, cena, 9, {QString::fromUtf8(expedovana) + QStringLiteral("DL 2610000009")}},
        {{dlNezauct, kaCena},
         1,
         cena,
         9,
         {QString::fromUtf8(potvrzena) + QStringLiteral("KA 2610000004")}},
        // Both checks hit the same row: both messages, and the scan ends after that row.
        {{smZauctCena, dlZauct},
         1,
         cena,
         9,
         {QString::fromUtf8(expedovana) + QStringLiteral("SM 2610000003"),
          QString::fromUtf8(potvrzena) + QStringLiteral("SM 2610000003")}},
        {{kaBezCeny}, 1, cena, 1, {}},
        {{kaCena}, 1, nula, 1, {}},  // an unconfirmed mixture may be corrected
        {{dlZauct}, 2, cena, 0, {}}, // other values do not examine the rows
    };
    for (const auto& p : pripady) {
        KontrolaOpravy k = KontrolaPohybu(p.pohyby, p.jaknc, p.ncDokladu, 0);
        // The expected messages are printed on failure to show which case went wrong.
        EXPECT_EQ(k.StavZapisu, p.stav) << p.zpravy.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(k.zpravy, p.zpravy);
    }
}

// SqlNactiSkl returns the card query as fragments: the cost centre is quoted with its apostrophe
// doubled, and index 7 and 8 hold the sub-lot and ulc conditions. The default list has at least
// ten entries, since index 8 exists and the distinct order clause comes last; with both flags true
// it drops to 8.
TEST(Otevreni, NactiSklRadky) {
    const QStringList s = SqlNactiSkl(QStringLiteral("1'0"), false, false);
    EXPECT_EQ(s.value(5), QStringLiteral(" where stredisko = '1''0'"));
    EXPECT_EQ(s.value(7), QStringLiteral(" AND lomeni < 60"));
    EXPECT_EQ(
        s.value(8),
        QStringLiteral(" AND (ulc <> \"\" and ulc not LIKE \"%N%\" AND ulc not LIKE \"%Z%\")"));
    EXPECT_EQ(s.last(), QStringLiteral(" order by partiecela,lomeni"));
    EXPECT_EQ(SqlNactiSkl(QStringLiteral("10"), true, true).size(), 8);
    // PrikazovyRadek wraps the program and every argument in double quotes; ArgumentyKarty gives
    // /TK, centre, lot and sub-lot.
    EXPECT_EQ(
        PrikazovyRadek(QStringLiteral("grem.exe"),
                       ArgumentyKarty(QStringLiteral("10"), QStringLiteral("26-0126-00101-01"),
                                      QStringLiteral("0"))),
        QStringLiteral("\"grem.exe\" \"/TK\" \"10\" \"26-0126-00101-01\" \"0\""));
}

// KdeJeSkl collects the movements of one lot and sub-lot into tmp<CisloPC>smesi. The seeded rows
// check what is included: the mixture that produced the lot (2610000003, smes 1) is left out, and
// so is the delivery row on sub-lot 1. The delivery row without a header still appears, with an
// empty number and movement.
TEST(KdeJeSkl, TabulkaPohybuPartie) {
    TestDb db;
    Spojeni& s = db.spojeni();
    const QString lot = QStringLiteral("26-0126-00101-01");
    for (const QString& sql :
         {// Two mixtures took the lot as a component; the mixture that made it does not count.
          QStringLiteral(
              "insert into smesi (cislodokla, partiecela, lomeni, smes, nc, mnozstvi) values "
              "('2610000001', '26-0126-00500-01', 0, 1, 41.5, 1000), ('2610000001', '%1', 0, 0, "
              "40, 600),"
              "('2610000002', 'X', 0, 1, 0, 10), ('2610000002', '%1', 0, 0, 40, 10),"
              "('2610000003', '%1', 0, 1, 12, 10)"),
          QStringLiteral(
              "insert into pv9 (cislodokla, pohyb, partiecela, lomeni, mnozstvi, nc) values "
              "('2610000004', '1', '%1', 0, 50, 0), ('2610000004', '9', 'Y', 0, 50, 77.7)"),
          QStringLiteral(
              "insert into krsmesi (cislodokla, smes, partiecela, lomeni, mnozstvi, nc) values "
              "('2610000005', '1', '%1', 0, 5, 19), ('2610000005', '0', '%1', 0, 6, 0)"),
          // A delivery-note row whose header is missing.
          QStringLiteral("insert into dlrad (cislodokla, partiecela, lomeni, hmotnostvn) values "
                         "('2610000006', '%1', 0, 30)"),
          QStringLiteral("insert into dlrad (cislodokla, partiecela, lomeni, hmotnostvn) values "
                         "('2610000007', '%1', 1, 30)")})
        ASSERT_TRUE(s.proved(sql.arg(lot))) << s.chyba().toStdString();

    Relace r;
    ASSERT_TRUE(r.spojeni().pripoj(db.parametry()));
    StavProgramu stav(r);
    stav.CisloPC = QStringLiteral("05");
    StavProgramu druhy(r);
    druhy.CisloPC = QStringLiteral("06");
    // pocetPrikazu counts statements sent on the connection, so the difference shows the whole
    // build goes out as one batch.
    const qint64 pred = r.spojeni().pocetPrikazu();
    ASSERT_TRUE(KdeJeSkl(stav, lot, 0));
    EXPECT_EQ(r.spojeni().pocetPrikazu() - pred, 1); // one batch
    // A second state on the same connection, with CisloPC 06, builds its own table; for lot 500-01
    // it finds nothing, because the only row is the mixture that made it.
    ASSERT_TRUE(KdeJeSkl(druhy, QStringLiteral("26-0126-00500-01"), 0));
    // Read after both calls, so workstation 05's rows survived the other build. KA takes 77.70
    // from the movement-9 row of the same document although the lot's own row has 0, and both KS
    // rows carry 19 from the smes 1 row. SM shows the lot-row price of each mixture that used the
    // lot: 41.50 and 0.00.
    EXPECT_EQ(
        db.hodnota(QStringLiteral(
            "select group_concat(concat(doklad, ':', ifnull(cislodokla, ''), ':', ifnull(pohyb, "
            "''), "
            "':', round(ifnull(nc, 0), 2)) order by doklad, cislodokla, pohyb) from tmp05smesi")),
        QStringLiteral(
            "DL:::0.00,KA:2610000004:1:77.70,KS:2610000005:0:19.00,KS:2610000005:1:19.00,"
            "SM:2610000001:0:41.50,SM:2610000002:0:0.00"));
    // The other workstation's table holds its own lot only.
    EXPECT_EQ(db.hodnota(QStringLiteral("select count(*) from tmp06smesi")), QStringLiteral("0"));
    // A lot number with a quote and a backslash is a value, not SQL.
    ASSERT_TRUE(KdeJeSkl(stav, QStringLiteral("26-0126-0'\\1-01"), 0));
    // The odd lot runs without error and leaves tmp05smesi with no rows, so each build clears the
    // earlier rows.
    EXPECT_EQ(db.hodnota(QStringLiteral("select count(*) from tmp05smesi")), QStringLiteral("0"));
}

// The posting date decides whether the document may be written, but it opens for viewing in every
// case.
TEST_F(Editor, StavyZauctovani) {
    struct Pripad {
        const char* datumzauct; // nullptr: NULL
        const char* zprava;
    } pripady[] = {{"2002-11-11", "Nelze opravit! Doklad je právě účtován!"},
                   {"2002-11-12", "Nelze opravit! Doklad je již zaúčtován."},
                   {"1900-01-01", nullptr},
                   {nullptr, nullptr}};
    TestDb db;
    zakladniData(db, 1);
    auto okno = spust(db);
    ASSERT_TRUE(okno->fazeZobrazeniHotova()) << zpravy.join(QLatin1Char('|')).toStdString();
    for (const auto& p : pripady) {
        zpravy.clear();
        // Every smesi row gets the same datumzauct; a null pointer writes SQL NULL.
        ASSERT_TRUE(db.spojeni().proved(
            QStringLiteral("update smesi set datumzauct = %1")
                .arg(p.datumzauct ? QStringLiteral("'%1'").arg(QLatin1String(p.datumzauct))
                                  : QStringLiteral("NULL"))));
        // Going back to the list first lets each pass open the document afresh.
        okno->NavratDoSeznamu();
        ASSERT_TRUE(otevri(*okno, QStringLiteral("2610000001")))
            << zpravy.join(QLatin1Char('|')).toStdString();
        // suiButton15 is enabled exactly when the document may be written, and suiButton16 closes
        // the editor, as the checks below use them.
        EditorDokladu* e = okno->editor();
        if (p.zprava) {
            EXPECT_EQ(zpravy, QStringList{QString::fromUtf8(p.zprava)});
            EXPECT_FALSE(tlacitko(e, "suiButton15")->isEnabled());
            EXPECT_EQ(e->StavZapisu, 9);
        } else {
            EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(tlacitko(e, "suiButton15")->isEnabled());
            EXPECT_EQ(e->StavZapisu, 0);
        }
        // Viewable either way: header, lines and packaging are in the editor.
        EXPECT_EQ(poleHlavicky(e, QStringLiteral("PARTIECELA"))->text(),
                  QStringLiteral("26-0126-00500-01"));
        // Two rows are the components; the lot row of the mixture shows in the header fields
        // instead.
        EXPECT_EQ(modelRadku(e)->rowCount(), 2);
        EXPECT_EQ(najdi<QTableView>(e, "suiDBGridObaly")->model()->rowCount(), 1);
        // New documents cannot be started while the editor is open; closing it enables the action
        // again.
        EXPECT_FALSE(okno->akce(QStringLiteral("Novdoklad1"))->isEnabled());
        tlacitko(e, "suiButton16")->click();
        EXPECT_TRUE(okno->akce(QStringLiteral("Novdoklad1"))->isEnabled());
        EXPECT_FALSE(okno->editorOtevren());
    }
}

// An unposted later movement of the mixed lot still allows correction, with StavZapisu 1, in which
// the lot number and sub-lot stay fixed.
TEST_F(Editor, PozdejsiPohybyPartie) {
    TestDb db;
    zakladniData(db, 1);
    // An unposted delivery note of the mixed lot: the lot keeps its number.
    ASSERT_TRUE(db.spojeni().proved(
        QStringLiteral("insert into dlrad (cislodokla, partiecela, lomeni, hmotnostvn) values "
                       "('2610000008', '26-0126-00500-01', 0, 100)")));
    ASSERT_TRUE(
        db.spojeni().proved(QStringLiteral("insert into dl (cislodokla, datumvn1, datumzauct) "
                                           "values ('2610000008', '2026-06-01', '1900-01-01')")));
    auto okno = spust(db);
    ASSERT_TRUE(otevri(*okno, QStringLiteral("2610000001")));
    EditorDokladu* e = okno->editor();
    EXPECT_TRUE(zpravy.isEmpty());
    EXPECT_EQ(e->StavZapisu, 1);
    EXPECT_TRUE(poleHlavicky(e, QStringLiteral("PARTIE"))->isReadOnly());
    EXPECT_TRUE(poleHlavicky(e, QStringLiteral("LOMENI"))->isReadOnly());
    EXPECT_TRUE(tlacitko(e, "suiButton15")->isEnabled());
    EXPECT_TRUE(e->potvrzena()->isChecked()); // the header has a price
    // The movement table is dropped again.
    EXPECT_EQ(db.hodnota(QStringLiteral(
                  "select count(*) from information_schema.tables where table_schema = database() "
                  "and table_name = 'tmp05smesi'")),
              QStringLiteral("0"));
    // Closing must undo the read-only state, or the next document opened would inherit it.
    tlacitko(e, "suiButton16")->click();
    EXPECT_FALSE(poleHlavicky(e, QStringLiteral("PARTIE"))->isReadOnly());
    EXPECT_EQ(okno->seznam()->vybranyDoklad(), QStringLiteral("2610000001"));

    // Posted in accounting: writing is blocked.
    ASSERT_TRUE(db.spojeni().proved(QStringLiteral("update dl set datumzauct = '2026-07-01'")));
    // The pointer e from the first opening is read again, so the test relies on the window keeping
    // one editor object across openings.
    ASSERT_TRUE(otevri(*okno, QStringLiteral("2610000001")));
    EXPECT_EQ(zpravy, QStringList{QStringLiteral(
                          "Nelze opravit! Partie byla již expedována\ra zaúčtována na dokladu DL "
                          "2610000008")});
    EXPECT_EQ(e->StavZapisu, 9);
    EXPECT_FALSE(tlacitko(e, "suiButton15")->isEnabled());
}

// A confirmed mixture whose lot went, posted, into another priced mixture: the one row
// hits both checks, and the user is told both.
TEST_F(Editor, ObeZpravyPozdejsihoPohybu) {
    TestDb db;
    zakladniData(db, 1);
    // Document 2610000003 at centre 20 used lot 500-01 as a component, posted and priced at 41.5.
    // Because the opened document has a price and SM_JAKNC is 1, that single row triggers both
    // messages, the shipping one first.
    ASSERT_TRUE(db.spojeni().proved(QStringLiteral(
        "insert into smesi (cislodokla, rokd, stredisko, partiecela, lomeni, mnozstvi, nc, datum, "
        "smes, datumzauct) values "
        "('2610000003', '2026', '20', '26-0126-00600-01', 0, 100, 45, '2026-06-01', 1, "
        "'1900-01-01'),"
        "('2610000003', '2026', '20', '26-0126-00500-01', 0, 100, 41.5, '2026-06-01', 0, "
        "'2026-06-30')")));
    auto okno = spust(db);
    ASSERT_TRUE(otevri(*okno, QStringLiteral("2610000001")));
    EditorDokladu* e = okno->editor();
    EXPECT_EQ(zpravy, (QStringList{QStringLiteral("Nelze opravit! Partie byla již expedována\ra "
                                                  "zaúčtována na dokladu SM 2610000003"),
                                   QStringLiteral("Nelze opravit! Partie byla již potvrzena\ra "
                                                  "zpracována na dokladu SM 2610000003")}));
    EXPECT_EQ(e->StavZapisu, 9);
    EXPECT_FALSE(tlacitko(e, "suiButton15")->isEnabled());
}

// A new document starts with defaults and an empty line table; the second half checks that opening
// the same document twice leaves byte-identical work tables.
TEST_F(Editor, NovyDokladAOpakovaneOtevreni) {
    TestDb db;
    zakladniData(db, 1);
    auto okno = spust(db);
    ASSERT_TRUE(okno->fazeZobrazeniHotova());
    okno->akce(QStringLiteral("Novdoklad1"))->trigger();
    ASSERT_TRUE(okno->editorOtevren());
    EditorDokladu* e = okno->editor();
    EXPECT_EQ(e->rezim(), QStringLiteral("N"));
    // The work header holds the defaults: sub-lot 0, language C, the cost centre the window
    // started on and today's date.
    TabulkaDbf& h = okno->pracovniTabulky()->hlavicka();
    EXPECT_EQ(h.cele(QStringLiteral("LOMENI")), 0);
    EXPECT_EQ(h.text(QStringLiteral("JAZYK")), QStringLiteral("C"));
    EXPECT_EQ(h.text(QStringLiteral("STREDISKO")), QStringLiteral("10"));
    EXPECT_EQ(h.datum(QStringLiteral("DATUM")), QDate::currentDate());
    EXPECT_EQ(modelRadku(e)->rowCount(), 0);
    EXPECT_EQ(e->OdeslanoUKZUZ.date(), QDate(1911, 11, 11));
    // The stock cards offered: certified, below sub-lot 60, with a balance.
    ASSERT_EQ(najdi<VyberKaret>(e, "VyberKaret")->model()->rowCount(), 2);
    najdi<QCheckBox>(e, "suiCheckBox6070")->setChecked(true);
    EXPECT_EQ(najdi<VyberKaret>(e, "VyberKaret")->model()->rowCount(), 3);
    najdi<QCheckBox>(e, "suiCheckBoxNeU")->setChecked(true);
    EXPECT_EQ(najdi<VyberKaret>(e, "VyberKaret")->model()->rowCount(), 4);
    tlacitko(e, "suiButton16")->click();
    EXPECT_EQ(okno->seznam()->vybranyDoklad(),
              QStringLiteral("2610000001")); // a new one never saved: first row

    // The same document twice: identical work tables.
    auto soubory = [&] {
        QStringList obsah;
        for (const char* s : {"smesi20.dbf", "smesi.dbf", "smesi10.dbf", "smesiob.dbf"})
            obsah << QString::fromLatin1(
                precti(prog + QStringLiteral("data/") + QString::fromLatin1(s)).toHex());
        return obsah;
    };
    ASSERT_TRUE(otevri(*okno, QStringLiteral("2610000001")));
    // Packaging data comes from the stock card of lot 500-01, and PuvodniPartie keeps the lot as
    // it was at opening.
    EXPECT_EQ(e->obalKarty.mo1, QStringLiteral("Pytel 25 kg"));
    EXPECT_EQ(e->obalKarty.vahaobalu.text(), QStringLiteral("0.15"));
    EXPECT_EQ(e->obalKarty.poceto1, 40);
    EXPECT_EQ(e->obalKarty.datumrozho, QDate(2026, 5, 5));
    EXPECT_EQ(e->PuvodniPartie, QStringLiteral("26-0126-00500-01"));
    tlacitko(e, "suiButton16")->click();
    const QStringList prvni = soubory();
    ASSERT_TRUE(otevri(*okno, QStringLiteral("2610000001")));
    tlacitko(e, "suiButton16")->click();
    EXPECT_EQ(soubory(), prvni);
}

// The confirmation box is shown only when SM_JAKNC is nonzero, whatever the settings file says,
// and it stays enabled in both cases.
TEST_F(Editor, BezPotvrzovaniNeniZaskrtavatko) {
    for (int jaknc : {0, 1}) {
        TestDb db;
        zakladniData(db, jaknc);
        // Even with confirming switched on in the settings.
        IniSoubor(prog + QStringLiteral("smesi.ini"))
            .zapis(QStringLiteral("TFmozno"), QStringLiteral("suiCheckBoxPotvrzovat_Checked"),
                   QStringLiteral("True"));
        auto okno = spust(db);
        ASSERT_TRUE(otevri(*okno, QStringLiteral("2610000001")));
        EXPECT_EQ(!okno->editor()->potvrzena()->isHidden(), jaknc != 0) << jaknc;
        EXPECT_TRUE(okno->editor()->potvrzena()->isEnabled()) << jaknc;
        okno->close();
    }
}

// A document deleted after being selected is refused with one message, and the list is rebuilt
// from the now empty table.
TEST_F(Editor, ZmizelyDokladSeNeotevre) {
    TestDb db;
    zakladniData(db, 1);
    auto okno = spust(db);
    ASSERT_TRUE(okno->seznam()->vyber(QStringLiteral("2610000001")));
    ASSERT_TRUE(db.spojeni().proved(QStringLiteral("delete from smesi")));
    okno->akce(QStringLiteral("Opravit1"))->trigger();
    EXPECT_FALSE(okno->editorOtevren());
    ASSERT_EQ(zpravy.size(), 1);
    EXPECT_TRUE(zpravy[0].contains(QStringLiteral("již v databázi není")));
    EXPECT_TRUE(okno->akce(QStringLiteral("Novdoklad1"))->isEnabled());
    EXPECT_EQ(okno->seznam()->modelSeznamu()->rowCount(), 0); // the list was rebuilt
}

// Card, history and protocol actions start external programs with the document's values.
TEST_F(Editor, PohledyKartaHistorieAUlc) {
    TestDb db;
    zakladniData(db, 1);
    // The stock-card module stand-in records every argument in quotes.
    zapis(prog + QStringLiteral("grem.exe"),
          "#!/bin/sh\nprintf '\"grem.exe\"' >> grem.zaznam\nfor a in \"$@\"; do printf ' \"%s\"' "
          "\"$a\" >> grem.zaznam; "
          "done\necho >> grem.zaznam\n",
          true);
    // xdg-open records the path it was given, one per line; PATH then gets prog first, so both
    // scripts are found ahead of anything installed.
    zapis(prog + QStringLiteral("xdg-open"), "#!/bin/sh\necho \"$1\" >> otevreno.zaznam\n", true);
    qputenv("PATH", (prog + QStringLiteral(":") + qEnvironmentVariable("PATH")).toUtf8());
    // A PDF stored as document type 19 under the mixture's ulc C26-1 is the protocol the ULČ
    // action writes out.
    QByteArray pdf("%PDF-1.4 protokol\n");
    ASSERT_TRUE(db.spojeni().provedSBinarnim(
        QStringLiteral("insert into doklady (typ, cislodokladu, objednavka, popis, obsah) values "
                       "(19, 'C26-1', '', 'ULČ', ?)"),
        pdf));
    // Component names with double quotes and an apostrophe check that each value reaches grem.exe
    // as one argument, inner quotes kept.
    ASSERT_TRUE(db.spojeni().proved(
        QStringLiteral("update smesi set nazevosiva = 'Jílek \"Bečva\" O''Neil' where smes = 0")));
    auto okno = spust(db);
    ASSERT_TRUE(okno->seznam()->vyber(QStringLiteral("2610000001")));
    okno->akce(QStringLiteral("Zobrazitsklkartu1"))->trigger();
    okno->akce(QStringLiteral("Historiepartie1"))->trigger();
    // Historiepartie2 works on the current row of the lines grid, here the first component, Jílek.
    okno->seznam()->gridRadky()->setCurrentIndex(okno->seznam()->modelRadku()->index(0, 0));
    okno->akce(QStringLiteral("Historiepartie2"))->trigger();
    EXPECT_EQ(
        QString::fromUtf8(precti(prog + QStringLiteral("grem.zaznam"))),
        QStringLiteral(
            "\"grem.exe\" \"/TK\" \"10\" \"26-0126-00500-01\" \"0\"\n"
            "\"grem.exe\" \"/HP\" \"26-0126-00500-01\" \"0\" \"260050001\" \"Směs luční\" \"10\"\n"
            "\"grem.exe\" \"/HP\" \"26-0126-00101-01\" \"0\" \"260010101\" \"Jílek \"Bečva\" "
            "O'Neil\" \"10\"\n"));

    // Showing the protocol twice writes two sm05*.pdf files under koren/pdf, each a copy of the
    // stored bytes, and hands each one to xdg-open.
    okno->akce(QStringLiteral("ZobrazitUL1"))->trigger();
    okno->akce(QStringLiteral("ZobrazitUL1"))->trigger();
    const QStringList pdfka =
        QDir(koren + QStringLiteral("pdf")).entryList({QStringLiteral("sm05*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfka.size(), 2);
    EXPECT_EQ(precti(koren + QStringLiteral("pdf/") + pdfka[0]), pdf);
    (void)QTest::qWaitFor(
        [&] { return precti(prog + QStringLiteral("otevreno.zaznam")).count('\n') == 2; }, 3000);
    // The viewer may write its record after the action returns, hence the poll of up to 3000 ms
    // before this check.
    EXPECT_EQ(precti(prog + QStringLiteral("otevreno.zaznam")).count('\n'), 2);
    // A component without a stored protocol.
    okno->akce(QStringLiteral("ZobrazitUL2"))->trigger();
    // C26-2 has no stored protocol; zpravy was not cleared, so the earlier actions produced no
    // message.
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("ULČ nenalezen!")});
    // Closing the window removes the PDFs it wrote.
    okno->close();
    EXPECT_TRUE(QDir(koren + QStringLiteral("pdf"))
                    .entryList({QStringLiteral("sm05*.pdf")}, QDir::Files)
                    .isEmpty());

    // Without the stock-card module nothing happens and nothing waits.
    QFile::remove(prog + QStringLiteral("grem.exe"));
    // A new window after grem.exe is removed; the card action must neither start anything nor
    // block.
    auto druhe = spust(db);
    druhe->akce(QStringLiteral("Zobrazitsklkartu1"))->trigger();
    EXPECT_EQ(zpravy.size(), 1);
}
