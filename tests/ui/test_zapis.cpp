/*
 * Tests the numbering of mixture documents and their posting. The pure numbering helpers and the
 * server-side number script are checked first, then posting through the window, and then scripts
 * built from the DBF working tables and run through a Relace without the window. Window tests
 * drive the editor's buttons, compare the fixture's recorded messages in zpravy, and count
 * commands on the session's connection to fix how many round trips a posting takes. Several tests
 * open a second connection to act as another workstation that inserts, deletes or locks a card
 * during the posting, and then check that nothing is written, the editor stays open and the
 * program goes on. The helpers data and posledniDoklad seed the cards and a posted document that
 * these tests start from.
 */
#include "dbf.h"
#include "dotaz.h"
#include "editordokladu.h"
#include "ini.h"
#include "modeltabulky.h"
#include "najdi.h"
#include "pracovnitabulky.h"
#include "provedskript.h"
#include "relace.h"
#include "sadaokna.h"
#include "seznamdokladu.h"
#include "testdb.h"
#include "tform1.h"
#include "vyberkaret.h"
#include "zapis.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <chrono>
#include <thread>

TEST(Cislovani, PrefixARok) {
    struct Pripad {
        int schema;
        const char* stredisko;
        const char* prvni;
    } pripady[] = {{0, "01", "2021010001"},
                   {0, "101", "2101010001"},
                   {1, "01", "2621010001"},
                   {1, "101", "2161010001"},
                   {2, "01", "0001"}};
    // The prefix plus a four-digit counter gives the first number of a series. Schema 0 with
    // centre 01 gives 202101 + 0001, schema 1 with centre 101 gives 216101 + 0001, and schema 2
    // gives no prefix at all.
    for (const auto& p : pripady)
        EXPECT_EQ(PrefixCisla(p.schema, QString::fromLatin1(p.stredisko), QStringLiteral("2021")) +
                      QStringLiteral("0001"),
                  QString::fromLatin1(p.prvni));
    // With setting 2 the accounting year starts in July: the end of June still counts to the year
    // before, and July 1 to the named year. Setting 1 is the calendar year, and an unknown setting
    // gives an empty string.
    EXPECT_EQ(UcetniRokDokladu(QStringLiteral("2"), QDate(2021, 6, 30)), QStringLiteral("2020"));
    EXPECT_EQ(UcetniRokDokladu(QStringLiteral("2"), QDate(2021, 7, 1)), QStringLiteral("2021"));
    EXPECT_EQ(UcetniRokDokladu(QStringLiteral("1"), QDate(2021, 6, 30)), QStringLiteral("2021"));
    EXPECT_EQ(UcetniRokDokladu(QStringLiteral("x"), QDate(2021, 6, 30)), QString());
}

TEST(Cislovani, RokyPred2016CislujeModul) {
    TestDb db;
    Relace r;
    ASSERT_TRUE(r.spojeni().pripoj(db.parametry()));
    // Clears the script on each call so it runs only its own Novy statement and COMMIT; the number
    // is read back from the session variable @CiDo.
    auto cislo = [&](const QString& rok = QStringLiteral("2015")) {
        r.skript().vymaz();
        r.skript().pridej(Novy(rok, QStringLiteral("01"), 0, QStringLiteral("05")));
        r.skript().pridej(QStringLiteral("COMMIT;"));
        EXPECT_TRUE(r.ProvedSkript().ok);
        Vysledek v;
        r.spojeni().proved(QStringLiteral("select @CiDo"), &v);
        return v.text(0, 0);
    };
    EXPECT_EQ(cislo(), QStringLiteral("2015010001"));
    ASSERT_TRUE(db.spojeni().proved(
        QStringLiteral("insert into smesi (cislodokla, rokd, stredisko, smes) values "
                       "('2015010007', '2015', '01', 1), "
                       "('2015010012', '2015', '01', 1), ('2015020099', '2015', '02', 1)")));
    // The highest number of the year at centre 01, 2015010012, plus one; 2015020099 belongs to
    // centre 02 and does not count.
    EXPECT_EQ(cislo(), QStringLiteral("2015010013"));
    // A setting that gives no year: the series without a year, numbered by the module too.
    EXPECT_EQ(cislo(QString()), QStringLiteral("010001"));
    // The series without a year gets a cisdokl row with ROK '' and the counter padded to ten
    // digits.
    EXPECT_EQ(
        db.pocet(QStringLiteral("cisdokl"), QStringLiteral("ROK = '' and CISLO0 = '0000010001'")),
        1);
}

namespace {
// Fixture for posting through the window. It adds only the helper that leaves a new two-lot
// mixture filled in and ready to post.
class Zapis : public SadaOkna {
protected:
    // The main window at cost centre 10 with a new mixture of lot 260080001 from two
    // cards, 100 each, filled in and not yet posted.
    void NovaSmesDvouPartii(TestDb& db, std::unique_ptr<TForm1>& okno);
};

// The header's date and lot, and one component line per (lot, quantity) at 50 %.
void VyplnSmes(EditorDokladu* e, const QString& lot,
               std::initializer_list<std::pair<const char*, const char*>> radky) {
    najdi<QDateEdit>(e, "DBDateEditDATUM")->setDate(QDate(2026, 11, 20));
    // ASSERT_TRUE in this helper returns only from the helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_TRUE(e->kontrolaPole(najdi<QDateEdit>(e, "DBDateEditDATUM")));
    QLineEdit* partie = poleHlavicky(e, QStringLiteral("PARTIE"));
    partie->setText(lot);
    ASSERT_TRUE(e->kontrolaPole(partie));
    // Every pair becomes one component line with PR 50, so two pairs give a header PR of 100.
    for (const auto& [radek, mnozstvi] : radky) {
        tlacitko(e, "suiButton21")->click();
        QLineEdit* p = poleRadku(e, QStringLiteral("PARTIE"));
        p->setText(QString::fromLatin1(radek));
        ASSERT_TRUE(e->kontrolaPole(p));
        najdi<QPushButton>(najdi<VyberKaret>(e, "VyberKaret"), "suiButton19")->click();
        poleRadku(e, QStringLiteral("MNOZSTVI"))->setText(QString::fromLatin1(mnozstvi));
        poleRadku(e, QStringLiteral("PR"))->setText(QStringLiteral("50"));
        tlacitko(e, "suiButton13")->click();
    }
}

// Two cost centres, 10 without pallets and 20 with them, plus one kavlin settings row. There are
// two cards of 500 kg at centre 10 to mix from, and a card of lot 260090001 at centre 20, so that
// lot number is already taken. With 100 kg of each, the prices 10.005 and 12 average to the
// mixture's 11.00.
void data(TestDb& db) {
    for (const QString& sql :
         {QStringLiteral("insert into strtopc (stred, nazevstr, palety) values ('10', 'Sklad', 0), "
                         "('20', 'Závod', 1)"),
          QStringLiteral("insert into kavlin (UcetniRok, CislovaniD, SM_JAKNC, SM_vyrobky, "
                         "zakl_mj, kontejnery_DO, "
                         "uzavreneuo) values ('1', 0, 1, 'N', 'kg', 50, '202001')"),
          QStringLiteral("insert into skarta (partiecela, lomeni, stredisko, partie, podnik, "
                         "nomenkla, nazevosiva, "
                         "zustatek, smesi, mj, nc, pc, ulc) values "
                         "('26-0126-00101-01', 0, '10', '260010101', '0126', '1441', 'Jílek "
                         "''Bečva''', 500, 0, 'kg', "
                         "10.005, 12, 'C1'),"
                         "('26-0126-00102-01', 0, '10', '260010201', '0126', '1443', 'Jetel', 500, "
                         "0, 'kg', 12, 15, 'C2'),"
                         "('26-0126-00900-01', 0, '20', '260090001', '0126', '9', 'Obsazená', 1, "
                         "0, 'kg', 1, 1, 'C9')")})
        ASSERT_TRUE(db.spojeni().proved(sql)) << db.spojeni().chyba().toStdString();
}

// Nothing is posted; the editor is left open with the filled document for the calling test to
// post.
void Zapis::NovaSmesDvouPartii(TestDb& db, std::unique_ptr<TForm1>& okno) {
    data(db);
    okno = spustNaStredisku(db);
    ASSERT_TRUE(okno->fazeZobrazeniHotova());
    okno->akce(QStringLiteral("Novdoklad1"))->trigger();
    ASSERT_NO_FATAL_FAILURE(VyplnSmes(okno->editor(), QStringLiteral("260080001"),
                                      {{"260010101", "100"}, {"260010201", "100"}}));
}
} // namespace

TEST_F(Zapis, NovaSmesOdZapsaniPoSeznam) {
    TestDb db;
    data(db);
    kavlinIni(db);
    IniSoubor ini = smesiIni();
    ini.zapis(QStringLiteral("TForm1"), QStringLiteral("Label1_Caption"), QStringLiteral("10"));
    ini.zapis(QStringLiteral("TFmozno"), QStringLiteral("suiCheckBoxPotvrzovat_Checked"),
              QStringLiteral("True"));
    ini.zapis(QStringLiteral("TFmozno"), QStringLiteral("suiCheckBoxMPdoULC_Checked"),
              QStringLiteral("True"));
    auto uk = spust();
    TForm1& okno = *uk;
    ASSERT_TRUE(okno.fazeZobrazeniHotova());
    EditorDokladu* e = okno.editor();
    okno.akce(QStringLiteral("Novdoklad1"))->trigger();
    // Without a lot number nothing is written.
    tlacitko(e, "suiButton15")->click();
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Není vyplněna partie směsi.")});
    zpravy.clear();
    QLineEdit* partie = poleHlavicky(e, QStringLiteral("PARTIE"));
    ASSERT_NO_FATAL_FAILURE(
        VyplnSmes(e, QStringLiteral("260090001"), {{"260010101", "100"}, {"260010201", "100"}}));
    // The description carries an apostrophe and a backslash, so the posting script must escape
    // both; it comes back unchanged from the database below.
    poleHlavicky(e, QStringLiteral("POPIS"))->setText(QStringLiteral("Směs pro O'Neil \\ ÚKZÚZ"));
    emit poleHlavicky(e, QStringLiteral("POPIS"))->editingFinished();
    ASSERT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();
    // The lot already has a card (at another cost centre): refused, nothing written.
    tlacitko(e, "suiButton15")->click();
    // The question comes first, then the refusal that names the centre where lot 260090001 already
    // has a card. Nothing is written, and the post button stays enabled for another try.
    EXPECT_EQ(zpravy, (QStringList{QStringLiteral("Zapsat provedené změny?"),
                                   QStringLiteral("Partie již existuje! Na středisku 20")}));
    EXPECT_TRUE(tlacitko(e, "suiButton15")->isEnabled());
    EXPECT_EQ(db.pocet(QStringLiteral("smesi")), 0);

    zpravy.clear();
    partie->setText(QStringLiteral("260080001"));
    ASSERT_TRUE(e->kontrolaPole(partie));
    // Ticked as confirmed so the mixture keeps its price; the header row below shows nc 11.00 and
    // potvrzena 1.
    e->potvrzena()->setChecked(true);
    const qint64 pred = okno.relace().spojeni().pocetPrikazu();
    tlacitko(e, "suiButton15")->click();
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Zapsat provedené změny?")});
    EXPECT_FALSE(okno.editorOtevren());
    const QString cislo = QStringLiteral("2026100001");
    // Schema 0 (CislovaniD 0) at centre 10 gives the year of the document date, then 10, then the
    // counter 0001.
    EXPECT_EQ(okno.seznam()->vybranyDoklad(), cislo);
    // Two rows in the list's row model, one for each component line.
    EXPECT_EQ(okno.seznam()->modelRadku()->rowCount(), 2);
    // The existence test with the settings; then the script, its number and the list with
    // the new document's rows and pallets in one batch.
    EXPECT_EQ(okno.relace().spojeni().pocetPrikazu() - pred, 2);

    // The header plus two lines, all with the number and the year.
    EXPECT_EQ(db.pocet(QStringLiteral("smesi"),
                       QStringLiteral("cislodokla = '%1' and rokd = '2026'").arg(cislo)),
              3);
    // 200 = 100 + 100; nc = (100 × 10.005 + 100 × 12) / 200 = 11.0025, shown at two places as
    // 11.00; pr 100 = 50 + 50.
    EXPECT_EQ(db.hodnota(QStringLiteral(
                  "select concat(partiecela, '|', round(mnozstvi, 2), '|', round(nc, 2), '|', "
                  "round(pr, 2), '|', popis, '|', potvrzena) from smesi where smes = 1")),
              QStringLiteral("26-0126-00800-01|200.00|11.00|100.00|Směs pro O'Neil \\ ÚKZÚZ|1"));
    // Each source card has 500 − 100 = 400 left, with 100 recorded as used in mixtures; the new
    // card holds 200 with nothing used.
    EXPECT_EQ(db.hodnota(QStringLiteral(
                  "select group_concat(concat(round(zustatek, 2), '/', round(smesi, 2)) order by "
                  "partiecela) from skarta where stredisko = '10'")),
              QStringLiteral("400.00/100.00,400.00/100.00,200.00/0.00"));
    // With MPdoULC ticked, the ULČ is built from the document number and the company 0126. The
    // decision date, the stock date and the last movement take the document date, and the card
    // takes the price 11.00.
    EXPECT_EQ(db.hodnota(QStringLiteral(
                  "select concat(ulc, '|', datumrozho, '|', vzdatum, '|', vlast_vyro, '|', "
                  "round(nc, 2), '|', ppohyb) from skarta where partiecela = '26-0126-00800-01'")),
              QStringLiteral("mp2026100001-0126|2026-11-20|2026-11-20| |11.00|2026-11-20"));
    // One history row of kind SM and one counter row.
    EXPECT_EQ(db.pocet(QStringLiteral("historied"),
                       QStringLiteral("cislodokla = '%1' and doklad = 'SM'").arg(cislo)),
              1);
    EXPECT_EQ(db.pocet(QStringLiteral("cisdokl")), 1);
}

// Another workstation gives the new lot its card between our existence test and our
// script (its transaction still open when we test, committed while our insert waits): our
// posting is undone whole, the user is told, the document stays open and can be posted
// under another lot. The program goes on.
TEST_F(Zapis, PartieZalozenaJinouStaniciMezitim) {
    TestDb db;
    std::unique_ptr<TForm1> uk;
    ASSERT_NO_FATAL_FAILURE(NovaSmesDvouPartii(db, uk));
    TForm1& okno = *uk;
    EditorDokladu* e = okno.editor();
    ASSERT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();
    const QString karty = db.hodnota(
        QStringLiteral("select group_concat(round(zustatek) order by partiecela) from skarta"));

    Spojeni jina;
    ASSERT_TRUE(jina.pripoj(db.parametry()));
    std::thread potvrzeni;
    bool zasah = true; // only the first posting meets the other workstation
    // The answerer runs at the confirmation question, before the existence test. The other
    // connection begins, inserts the card and commits only 700 ms later on a thread, so our test
    // sees nothing and our insert waits for that commit. Returning 1 answers the question.
    NastavOdpovidac([&](const ZaznamDotazu& z) {
        zpravy << z.text;
        if (z.text == QStringLiteral("Zapsat provedené změny?") && zasah) {
            zasah = false;
            EXPECT_TRUE(jina.proved(QStringLiteral("BEGIN")));
            EXPECT_TRUE(jina.proved(QStringLiteral(
                "insert into skarta (partiecela, lomeni, stredisko, zustatek) values "
                "('26-0126-00800-01', 0, '10', 7)")));
            potvrzeni = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(700));
                jina.proved(QStringLiteral("COMMIT"));
            });
        }
        return 1;
    });
    const qint64 pred = okno.relace().spojeni().pocetPrikazu();
    tlacitko(e, "suiButton15")->click();
    // The existence test saw nothing; the script ran, met the card and was rolled back.
    EXPECT_EQ(okno.relace().spojeni().pocetPrikazu() - pred, 3);
    // If the hook never met the question, no thread was started. The join must come before jina is
    // used again, since the thread still uses it.
    ASSERT_TRUE(potvrzeni.joinable()) << zpravy.join(QLatin1Char('|')).toStdString();
    potvrzeni.join();
    EXPECT_EQ(zpravy, (QStringList{QStringLiteral("Zapsat provedené změny?"),
                                   QStringLiteral("Partie již existuje! Na středisku 10")}));
    EXPECT_FALSE(okno.konci());
    EXPECT_TRUE(okno.editorOtevren());
    EXPECT_TRUE(tlacitko(e, "suiButton15")->isEnabled());
    EXPECT_TRUE(okno.relace().spojeni().jePripojeno());
    // The failed posting leaves the session connected, no sme.err file, and no rows, numbers or
    // history.
    EXPECT_FALSE(QFile::exists(prog + QStringLiteral("sme.err")));
    EXPECT_EQ(db.pocet(QStringLiteral("smesi")), 0);
    EXPECT_EQ(db.pocet(QStringLiteral("cisdokl")), 0);
    EXPECT_EQ(db.pocet(QStringLiteral("historied"), QStringLiteral("doklad = 'SM'")), 0);
    // With the other workstation's card removed, the cards match the snapshot taken before
    // posting, so the component stocks were not touched.
    ASSERT_TRUE(jina.proved(QStringLiteral("delete from skarta where zustatek = 7")));
    EXPECT_EQ(db.hodnota(QStringLiteral(
                  "select group_concat(round(zustatek) order by partiecela) from skarta")),
              karty);

    // Under another lot the same document posts.
    zpravy.clear();
    QLineEdit* partie = poleHlavicky(e, QStringLiteral("PARTIE"));
    partie->setText(QStringLiteral("260070001"));
    ASSERT_TRUE(e->kontrolaPole(partie));
    tlacitko(e, "suiButton15")->click();
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Zapsat provedené změny?")});
    EXPECT_FALSE(okno.editorOtevren());
    // The same number 2026100001 again: the rolled-back attempt used up no number.
    EXPECT_EQ(okno.seznam()->vybranyDoklad(), QStringLiteral("2026100001"));
    EXPECT_EQ(db.pocet(QStringLiteral("smesi"), QStringLiteral("cislodokla = '2026100001'")), 3);
}

// Builds the working tables by hand and runs the new-document script directly, without the window.
TEST(ZapisPalet, OtevreniObaluPriZaporemZbytku) {
    TestDb db;
    data(db);
    ASSERT_TRUE(db.spojeni().proved(
        QStringLiteral("insert into sklpalety (cislo, partiecela, lomeni, stredisko, pocet, "
                       "vahao1, mj, celkem, zbytek, zustatek) values "
                       "(77, '26-0126-00900-01', 0, '20', 4, 25, 'kg', 100, 5, 105)")));
    // The DBF working tables live in the test's temporary directory.
    const QString dat = TestTmpDir();
    PracovniTabulky t(dat);
    ASSERT_TRUE(t.udelejDBF(db.spojeni())) << t.chyba().toStdString();
    ASSERT_TRUE(t.novyDoklad(true, QStringLiteral("20")));
    TabulkaDbf& h = t.hlavicka();
    h.nastavText(QStringLiteral("PARTIECELA"), QStringLiteral("26-0126-00801-01"));
    h.nastavText(QStringLiteral("PARTIE"), QStringLiteral("260080101"));
    h.nastavDatum(QStringLiteral("DATUM"), QDate(2026, 11, 21));
    h.nastavCislo(QStringLiteral("MNOZSTVI"), Desetinne::zCeleho(40));
    h.nastavCislo(QStringLiteral("NC"), Desetinne::zCeleho(5));
    ASSERT_TRUE(h.uloz());
    TabulkaDbf& r = t.radky();
    ASSERT_TRUE(r.pridej());
    r.nastavText(QStringLiteral("PARTIE"), QStringLiteral("260090001"));
    r.nastavText(QStringLiteral("PARTIECELA"), QStringLiteral("26-0126-00900-01"));
    r.nastavCislo(QStringLiteral("MNOZSTVI"), Desetinne::zCeleho(40));
    ASSERT_TRUE(r.uloz());
    // 40 kg of loose seed taken from a pallet holding 5 kg loose and packages of 25 kg.
    TabulkaDbf& p = t.palety();
    ASSERT_TRUE(p.pridej());
    p.nastavCele(QStringLiteral("CISLO"), 77);
    p.nastavText(QStringLiteral("PARTIECELA"), QStringLiteral("26-0126-00900-01"));
    p.nastavText(QStringLiteral("STREDISKO"), QStringLiteral("20"));
    p.nastavCele(QStringLiteral("POCET"), 0);
    p.nastavCislo(QStringLiteral("VAHAO1"), Desetinne::zCeleho(25));
    // The working pallet row holds the 40 kg taken loose; the stored pallet 77 has 4 packages of
    // 25 kg and 5 kg loose, 105 in all.
    p.nastavCislo(QStringLiteral("ZBYTEK"), Desetinne::zCeleho(40));
    p.nastavCislo(QStringLiteral("ZUSTATEK"), Desetinne::zCeleho(40));
    ASSERT_TRUE(p.uloz());
    VstupZapisu v;
    v.CisloPC = QStringLiteral("05");
    v.stredisko = QStringLiteral("20");
    // Centre 20 works with pallets (palety 1 in strtopc), so the script posts the pallet row.
    v.PaletyStrediska = true;
    v.SM_JAKNC = 1; // and "Potvrzená SM" not ticked
    v.UcetniRok = QStringLiteral("1");
    v.ted = QDateTime::currentDateTime();
    Relace rel;
    ASSERT_TRUE(rel.spojeni().pripoj(db.parametry()));
    rel.skript().pridej(SkriptNovehoDokladu(v, t));
    VysledekSkriptu vs = rel.ProvedSkript();
    ASSERT_TRUE(vs.ok) << vs.chyba.toStdString() << " #" << vs.chybnyPrikaz;
    // 105 − 40 = 65 left. The 5 kg loose cannot cover 40, so two packages of 25 are opened: 5 + 50
    // − 40 = 15 loose, and 4 − 2 = 2 packages holding 50; 50 + 15 = 65.
    EXPECT_EQ(db.hodnota(QStringLiteral(
                  "select concat(pocet, '/', round(celkem, 2), '/', round(zbytek, 2), '/', "
                  "round(zustatek, 2)) from sklpalety where cislo = 77")),
              QStringLiteral("2/50.00/15.00/65.00"));
    // The 40 kg taken are recorded against pallet 77.
    EXPECT_EQ(db.pocet(QStringLiteral("smesipa"), QStringLiteral("cislo = 77 and zbytek = 40")), 1);
    // An unconfirmed mixture (SM_JAKNC 1 without the tick) is written with NC 0.
    EXPECT_EQ(db.hodnota(QStringLiteral(
                  "select concat(round(nc, 2), '|', potvrzena) from smesi where smes = 1")),
              QStringLiteral("0.00|0"));
}

namespace {
// A posted mixture of 1000 kg from two lots; 300 kg of the mixed lot went out on a
// delivery note since.
void posledniDoklad(TestDb& db) {
    // The header has 1000 kg = 600 + 400 from two lots, whose cards keep 400 and 100 with 600 and
    // 400 used in mixtures. The mixed card holds 700 = 1000 − 300 after delivery note 2610000009
    // with variety 11111. Every row carries the sending time.
    for (const QString& sql :
         {QStringLiteral("insert into smesi (cislodokla, rokd, stredisko, partie, podnik, lomeni, "
                         "partiecela, nazevosiva, "
                         "odruda, mnozstvi, mj, pr, nc, datum, smes, slonaukzuz) values "
                         "('2610000001', '2026', '10', '260050001', '0126', 0, '26-0126-00500-01', "
                         "'Směs', '11111', "
                         "1000, 'kg', 100, 10, '2026-10-04', 1, '2026-10-05 08:09:10'),"
                         "('2610000001', '2026', '10', '260010101', '0126', 0, '26-0126-00101-01', "
                         "'A', '', 600, 'kg', "
                         "60, 10, '2026-10-04', 0, '2026-10-05 08:09:10'),"
                         "('2610000001', '2026', '10', '260010201', '0126', 0, '26-0126-00102-01', "
                         "'B', '', 400, 'kg', "
                         "40, 10, '2026-10-04', 0, '2026-10-05 08:09:10')"),
          QStringLiteral(
              "insert into skarta (partiecela, lomeni, stredisko, zustatek, smesi) values "
              "('26-0126-00101-01', 0, '10', 400, 600), ('26-0126-00102-01', 0, '10', 100, 400),"
              "('26-0126-00500-01', 0, '10', 700, 0)"),
          QStringLiteral(
              "insert into dlrad (cislodokla, partiecela, lomeni, hmotnostvn, odruda) values "
              "('2610000009', '26-0126-00500-01', 0, 300, '11111')")})
        ASSERT_TRUE(db.spojeni().proved(sql)) << db.spojeni().chyba().toStdString();
}

// Walks the table from the first record and changes the first row with that lot; it returns false
// when no row matches or when saving fails.
bool nastavRadek(TabulkaDbf& t, const QString& partiecela, int mnozstvi) {
    for (bool ok = t.prvni(); ok && !t.jeKonec(); ok = t.dalsi())
        if (t.text(QStringLiteral("PARTIECELA")) == partiecela) {
            t.uprav();
            t.nastavCislo(QStringLiteral("MNOZSTVI"), Desetinne::zCeleho(mnozstvi));
            return t.uloz();
        }
    return false;
}

// Gives "lot=stock/used" for each card, in lot order and separated by spaces, so a whole card
// state compares in one check.
QString karty(TestDb& db) {
    return db.hodnota(QStringLiteral(
        "select group_concat(concat(partiecela, '=', round(zustatek), '/', round(smesi)) "
        "order by partiecela separator ' ') from skarta"));
}
} // namespace

TEST(Oprava, PonechanaPartieAZmenaSlozeni) {
    TestDb db;
    posledniDoklad(db);
    PracovniTabulky t(TestTmpDir());
    ASSERT_TRUE(t.udelejDBF(db.spojeni()));
    ASSERT_TRUE(t.otevriDoklad(db.spojeni(), QStringLiteral("2610000001"), false))
        << t.chyba().toStdString();
    // 600 -> 700 kg of the first lot, the second lot's line removed and 400 of a third… kept
    // simple:
    ASSERT_TRUE(nastavRadek(t.radky(), QStringLiteral("26-0126-00101-01"), 700));
    TabulkaDbf& h = t.hlavicka();
    h.prvni();
    h.uprav();
    h.nastavCislo(QStringLiteral("MNOZSTVI"), Desetinne::zCeleho(1100));
    h.nastavText(QStringLiteral("ODRUDA"), QStringLiteral("22222"));
    ASSERT_TRUE(h.uloz());
    VstupZapisu v;
    v.CisloPC = QStringLiteral("05");
    v.stredisko = QStringLiteral("10");
    // StavZapisu 1, with the sending time passed in, which the header keeps, as checked below.
    v.StavZapisu = 1;
    v.OdeslanoUKZUZ = QDateTime(QDate(2026, 10, 5), QTime(8, 9, 10));
    v.ted = QDateTime::currentDateTime();
    Relace r;
    ASSERT_TRUE(r.spojeni().pripoj(db.parametry()));
    r.skript().pridej(Oprava(v, t));
    const VysledekSkriptu vs = r.ProvedSkript();
    // In the card check below, the first lot's mixtures column goes 600 − 600 + 700 = 700, and the
    // second lot's card is left untouched.
    ASSERT_TRUE(vs.ok) << vs.chyba.toStdString() << " #" << vs.chybnyPrikaz;
    // The first lot gives 600 back and loses 700; the kept card 700 - 1000 + 1100.
    EXPECT_EQ(
        karty(db),
        QStringLiteral("26-0126-00101-01=300/700 26-0126-00102-01=100/400 26-0126-00500-01=800/0"));
    EXPECT_EQ(db.pocet(QStringLiteral("smesi"),
                       QStringLiteral("cislodokla = '2610000001' and rokd = '2026'")),
              3);
    // The sending time from VstupZapisu survives the correction.
    EXPECT_EQ(db.hodnota(QStringLiteral("select slonaukzuz from smesi where smes = 1")),
              QStringLiteral("2026-10-05 08:09:10"));
    EXPECT_EQ(db.hodnota(QStringLiteral("select odruda from dlrad")),
              QStringLiteral("22222")); // propagated
    EXPECT_EQ(db.hodnota(QStringLiteral(
                  "select prepnatuny from skarta where partiecela = '26-0126-00500-01'")),
              QStringLiteral("1.0000"));
}

TEST(Oprava, ZmenenaPartieAOdebranyRadek) {
    TestDb db;
    posledniDoklad(db);
    // The delivery is removed and the mixed card is back to the full 1000 before the correction.
    ASSERT_TRUE(db.spojeni().proved(QStringLiteral("delete from dlrad")));
    ASSERT_TRUE(db.spojeni().proved(
        QStringLiteral("update skarta set zustatek = 1000 where partiecela = '26-0126-00500-01'")));
    PracovniTabulky t(TestTmpDir());
    ASSERT_TRUE(t.udelejDBF(db.spojeni()));
    ASSERT_TRUE(t.otevriDoklad(db.spojeni(), QStringLiteral("2610000001"), false));
    TabulkaDbf& r = t.radky();
    for (bool ok = r.prvni(); ok && !r.jeKonec(); ok = r.dalsi())
        if (r.text(QStringLiteral("PARTIECELA")) == QLatin1String("26-0126-00102-01")) {
            // Stops right after deleting, so the walk never continues from the deleted record.
            ASSERT_TRUE(r.smaz());
            break;
        }
    TabulkaDbf& h = t.hlavicka();
    h.prvni();
    h.uprav();
    // The new lot 00600 with 600 kg, equal to the one remaining line.
    h.nastavText(QStringLiteral("PARTIECELA"), QStringLiteral("26-0126-00600-01"));
    h.nastavCislo(QStringLiteral("MNOZSTVI"), Desetinne::zCeleho(600));
    ASSERT_TRUE(h.uloz());
    VstupZapisu v;
    v.CisloPC = QStringLiteral("05");
    v.stredisko = QStringLiteral("10");
    v.ted = QDateTime::currentDateTime();
    Relace rel;
    ASSERT_TRUE(rel.spojeni().pripoj(db.parametry()));
    rel.skript().pridej(Oprava(v, t));
    // In the card check below, lot 00102 goes to 100 + 400 = 500 with 400 − 400 = 0 in mixtures,
    // while 00101 keeps 400/600 because its line stays at 600.
    ASSERT_TRUE(rel.ProvedSkript().ok);
    // The removed line's 400 come back; the old mixed lot's card goes, the new one comes.
    EXPECT_EQ(
        karty(db),
        QStringLiteral("26-0126-00101-01=400/600 26-0126-00102-01=500/0 26-0126-00600-01=600/0"));
    // The header and the one remaining line.
    EXPECT_EQ(db.pocet(QStringLiteral("smesi"), QStringLiteral("cislodokla = '2610000001'")), 2);
}

// A correction posted from the window: the first lot's line 600 -> 700 kg, the kept mixed lot
// 1000 -> 1100; the list comes back on the document. (With SM_JAKNC 0 a lot already
// delivered cannot be corrected, so the delivery note of the fixture goes.)
TEST_F(Zapis, OpravaZOknaPoSeznam) {
    TestDb db;
    posledniDoklad(db);
    for (const QString& sql :
         {QStringLiteral("delete from dlrad"),
          QStringLiteral("update skarta set zustatek = 1000 where partiecela = '26-0126-00500-01'"),
          QStringLiteral("insert into strtopc (stred, nazevstr, palety) values ('10', 'Sklad', 0)"),
          QStringLiteral("insert into kavlin (UcetniRok, CislovaniD, SM_JAKNC, SM_vyrobky, "
                         "zakl_mj, uzavreneuo) values ('1', 0, 0, 'N', 'kg', '202001')")})
        ASSERT_TRUE(db.spojeni().proved(sql)) << db.spojeni().chyba().toStdString();
    auto uk = spustNaStredisku(db);
    TForm1& okno = *uk;
    ASSERT_TRUE(okno.fazeZobrazeniHotova());
    ASSERT_TRUE(okno.seznam()->vyber(QStringLiteral("2610000001")));
    okno.akce(QStringLiteral("Opravit1"))->trigger();
    // The editor opens only if the correction is allowed; the messages explain a refusal.
    ASSERT_TRUE(okno.editorOtevren()) << zpravy.join(QLatin1Char('|')).toStdString();
    // The lot's movements were checked through the workstation's scratch table, gone now.
    EXPECT_EQ(db.pocet(QStringLiteral("information_schema.tables"),
                       QStringLiteral("table_schema = database() and table_name = 'tmp00smesi'")),
              0);
    EditorDokladu* e = okno.editor();
    int radek = -1;
    // The line is found by its lot in column 0, so nothing relies on the row order in the model.
    for (int r = 0; r < modelRadku(e)->rowCount(); ++r)
        if (modelRadku(e)->index(r, 0).data().toString() == QLatin1String("260010101"))
            radek = r;
    ASSERT_GE(radek, 0);
    gridRadku(e)->setCurrentIndex(modelRadku(e)->index(radek, 0));
    tlacitko(e, "suiButton22")->click();
    poleRadku(e, QStringLiteral("MNOZSTVI"))->setText(QStringLiteral("700"));
    tlacitko(e, "suiButton13")->click();
    // The header's quantity follows the lines before posting: 700 + 400 = 1100.
    EXPECT_EQ(okno.pracovniTabulky()->hlavicka().cislo(QStringLiteral("MNOZSTVI")).text(),
              QStringLiteral("1100"));
    // The messages from before posting are kept to explain a failing check below.
    const QStringList predZapisem = zpravy;
    zpravy.clear();
    const qint64 pred = okno.relace().spojeni().pocetPrikazu();
    tlacitko(e, "suiButton15")->click();
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Zapsat provedené změny?")})
        << predZapisem.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(okno.editorOtevren());
    EXPECT_EQ(okno.seznam()->vybranyDoklad(), QStringLiteral("2610000001"));
    // The settings alone (a kept lot needs no existence test), the script with the list.
    EXPECT_EQ(okno.relace().spojeni().pocetPrikazu() - pred, 2);
    // The mixed card goes 1000 − 1000 + 1100 = 1100; the component cards change as in
    // PonechanaPartieAZmenaSlozeni.
    EXPECT_EQ(karty(db),
              QStringLiteral(
                  "26-0126-00101-01=300/700 26-0126-00102-01=100/400 26-0126-00500-01=1100/0"));
    // The sending time survives a correction made from the window.
    EXPECT_EQ(db.hodnota(QStringLiteral("select concat(round(mnozstvi), '|', slonaukzuz) from "
                                        "smesi where smes = 1")),
              QStringLiteral("1100|2026-10-05 08:09:10"));
    EXPECT_EQ(db.pocet(QStringLiteral("smesi"), QStringLiteral("cislodokla = '2610000001'")), 3);
}

// An unconfirmed mixture (posted with NC 0 while confirming is on) is opened, confirmed and
// posted without touching a line: it gets its price from the lines on the header, its
// card and the documents that took the lot since, and is marked confirmed.
TEST_F(Zapis, PotvrzeniOpravyBezZmenyRadku) {
    TestDb db;
    posledniDoklad(db);
    for (const QString& sql :
         {QStringLiteral("update smesi set nc = 0 where smes = 1"),
          // 600 × 10.005 + 400 × 12.5 = 6003.00 + 5000.00; 11003 / 1000 = 11.003
          QStringLiteral("update smesi set nc = 10.005 where partiecela = '26-0126-00101-01'"),
          QStringLiteral("update smesi set nc = 12.5 where partiecela = '26-0126-00102-01'"),
          QStringLiteral("update skarta set zustatek = 1000 where partiecela = '26-0126-00500-01'"),
          QStringLiteral("insert into strtopc (stred, nazevstr, palety) values ('10', 'Sklad', 0)"),
          QStringLiteral("insert into kavlin (UcetniRok, CislovaniD, SM_JAKNC, SM_vyrobky, "
                         "zakl_mj, uzavreneuo) values ('1', 0, 1, 'N', 'kg', '202001')")})
        ASSERT_TRUE(db.spojeni().proved(sql)) << db.spojeni().chyba().toStdString();
    kavlinIni(db);
    IniSoubor ini = smesiIni();
    ini.zapis(QStringLiteral("TForm1"), QStringLiteral("Label1_Caption"), QStringLiteral("10"));
    ini.zapis(QStringLiteral("TFmozno"), QStringLiteral("suiCheckBoxPotvrzovat_Checked"),
              QStringLiteral("True"));
    auto uk = spust();
    TForm1& okno = *uk;
    ASSERT_TRUE(okno.fazeZobrazeniHotova());
    ASSERT_TRUE(okno.seznam()->vyber(QStringLiteral("2610000001")));
    okno.akce(QStringLiteral("Opravit1"))->trigger();
    ASSERT_TRUE(okno.editorOtevren()) << zpravy.join(QLatin1Char('|')).toStdString();
    EditorDokladu* e = okno.editor();
    // The unposted delivery note keeps the lot; nothing forbids writing.
    EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(e->StavZapisu, 1);
    EXPECT_FALSE(e->potvrzena()->isChecked());
    // The price from the lines shows at two places with a decimal comma.
    EXPECT_EQ(poleHlavicky(e, QStringLiteral("NC"))->text(), QStringLiteral("11,00"));
    e->potvrzena()->setChecked(true);
    tlacitko(e, "suiButton15")->click();
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Zapsat provedené změny?")});
    EXPECT_FALSE(okno.editorOtevren());
    // 11.003 is stored as 11.0000 because the price goes in at two decimal places, as the field
    // shows it, on the header, the card and the delivery line alike.
    EXPECT_EQ(db.hodnota(QStringLiteral("select concat(round(nc, 4), '|', potvrzena) from smesi "
                                        "where smes = 1")),
              QStringLiteral("11.0000|1"));
    // All three rows are marked confirmed, not only the header.
    EXPECT_EQ(db.pocet(QStringLiteral("smesi"), QStringLiteral("potvrzena = 1")), 3);
    EXPECT_EQ(db.hodnota(QStringLiteral(
                  "select round(nc, 4) from skarta where partiecela = '26-0126-00500-01'")),
              QStringLiteral("11.0000"));
    EXPECT_EQ(db.hodnota(QStringLiteral("select round(nc, 4) from dlrad")),
              QStringLiteral("11.0000"));
}

// The ULČ date typed into the header of a new mixture: an old date becomes the empty date,
// a wrong one is refused and keeps the focus, a good one reaches the new card.
TEST_F(Zapis, DatumUlcNaNovouKartu) {
    TestDb db;
    std::unique_ptr<TForm1> uk;
    ASSERT_NO_FATAL_FAILURE(NovaSmesDvouPartii(db, uk));
    TForm1& okno = *uk;
    EditorDokladu* e = okno.editor();
    QLineEdit* ulc = poleHlavicky(e, QStringLiteral("ULC"));
    ulc->setText(QStringLiteral("C26-77"));
    emit ulc->editingFinished();
    QLineEdit* datum = poleHlavicky(e, QStringLiteral("DATUMROZHO"));
    // The field is offered while MPdoULC is unticked; the end of the test ticks it, and the field
    // is hidden.
    ASSERT_TRUE(datum->isVisibleTo(e));
    ASSERT_FALSE(datum->isReadOnly());
    EXPECT_EQ(datum->text(), QString()); // a new document's normalised date: none
    // Retypes the whole field, then Tab leaves it so its check runs; the short wait lets the focus
    // change settle.
    auto napis = [&](const QString& text) {
        zpravy.clear();
        datum->setFocus();
        datum->selectAll();
        QTest::keyClicks(datum, text);
        QTest::keyClick(datum, Qt::Key_Tab);
        QTest::qWait(20);
    };
    napis(QStringLiteral("1.5.1995"));
    EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();
    // An old date is taken as no date: the field clears, obalKarty holds the empty date, and no
    // message appears.
    EXPECT_EQ(datum->text(), QString());
    EXPECT_EQ(e->obalKarty.datumrozho, QDate(1900, 1, 1));
    napis(QStringLiteral("31.02.2026"));
    // An impossible day is refused with a message naming it; the focus stays in the field and
    // obalKarty keeps its value.
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Chybně zadané datum ULČ: 31.02.2026")});
    EXPECT_EQ(QApplication::focusWidget(), datum);
    EXPECT_EQ(e->obalKarty.datumrozho, QDate(1900, 1, 1));
    napis(QStringLiteral("15.3.2026"));
    EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();
    EXPECT_NE(QApplication::focusWidget(), datum);
    // A valid date is shown with two-digit day and month, and the focus moves on.
    EXPECT_EQ(datum->text(), QStringLiteral("15.03.2026"));

    zpravy.clear();
    tlacitko(e, "suiButton15")->click();
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Zapsat provedené změny?")});
    // The new card gets both the typed ULČ and its date.
    EXPECT_EQ(db.hodnota(QStringLiteral("select concat(ulc, '|', datumrozho) from skarta where "
                                        "partiecela = '26-0126-00800-01'")),
              QStringLiteral("C26-77|2026-03-15"));

    // The next new document keeps that date, visible and changeable.
    okno.akce(QStringLiteral("Novdoklad1"))->trigger();
    ASSERT_TRUE(okno.editorOtevren());
    // The next new document starts with that date, both in the field and in obalKarty.
    EXPECT_EQ(poleHlavicky(e, QStringLiteral("DATUMROZHO"))->text(), QStringLiteral("15.03.2026"));
    EXPECT_EQ(e->obalKarty.datumrozho, QDate(2026, 3, 15));
    // With the ULČ generated at posting the field is not offered.
    tlacitko(e, "suiButton16")->click();
    // Written to smesi.ini while the program runs, and taken up by the next new document.
    smesiIni().zapis(QStringLiteral("TFmozno"), QStringLiteral("suiCheckBoxMPdoULC_Checked"),
                     QStringLiteral("True"));
    okno.akce(QStringLiteral("Novdoklad1"))->trigger();
    EXPECT_FALSE(poleHlavicky(e, QStringLiteral("DATUMROZHO"))->isVisibleTo(e));
}

// A component's card deleted by another workstation after it was taken into the document:
// the posting stops on the server, nothing is written, the user is told which lot, and the
// document stays open; the program goes on.
TEST_F(Zapis, ZmizelaKartaDokladZustaneOtevreny) {
    TestDb db;
    std::unique_ptr<TForm1> uk;
    ASSERT_NO_FATAL_FAILURE(NovaSmesDvouPartii(db, uk));
    TForm1& okno = *uk;
    EditorDokladu* e = okno.editor();
    ASSERT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();
    // The card is deleted over the test's own connection, not the window's, after the lines have
    // taken it.
    ASSERT_TRUE(db.spojeni().proved(
        QStringLiteral("delete from skarta where partiecela = '26-0126-00102-01'")));
    tlacitko(e, "suiButton15")->click();
    // ZpravaNesouhlasi names the missing card by lot, lomení and centre.
    EXPECT_EQ(zpravy, (QStringList{QStringLiteral("Zapsat provedené změny?"),
                                   ZpravaNesouhlasi(QStringLiteral(
                                       "karta partie 26-0126-00102-01, lomení 0, středisko 10"))}));
    EXPECT_FALSE(okno.konci());
    EXPECT_TRUE(okno.editorOtevren());
    EXPECT_TRUE(tlacitko(e, "suiButton15")->isEnabled());
    EXPECT_TRUE(okno.relace().spojeni().jePripojeno());
    EXPECT_FALSE(QFile::exists(prog + QStringLiteral("sme.err")));
    EXPECT_EQ(db.pocet(QStringLiteral("smesi")), 0);
    EXPECT_EQ(db.pocet(QStringLiteral("cisdokl")), 0);
    // The other component's card is still at 500, so the posting was undone as a whole.
    EXPECT_EQ(db.hodnota(QStringLiteral("select round(zustatek) from skarta where partiecela = "
                                        "'26-0126-00101-01'")),
              QStringLiteral("500"));
}

// Another workstation keeps a card locked past the server's lock wait on every run: the
// user reads that the database was busy and nothing was written, the document stays open,
// and the same posting goes through once the other lets go.
TEST_F(Zapis, ZaneprazdnenaDatabazeDokladZustaneOtevreny) {
    TestDb db;
    std::unique_ptr<TForm1> uk;
    ASSERT_NO_FATAL_FAILURE(NovaSmesDvouPartii(db, uk));
    TForm1& okno = *uk;
    EditorDokladu* e = okno.editor();
    ASSERT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();
    Spojeni jina;
    ASSERT_TRUE(jina.pripoj(db.parametry()));
    // An open transaction holding a FOR UPDATE lock on the first component's card.
    ASSERT_TRUE(jina.proved(QStringLiteral("BEGIN")));
    Vysledek drzene;
    ASSERT_TRUE(jina.proved(QStringLiteral("select id from skarta where partiecela = "
                                           "'26-0126-00101-01' for update"),
                            &drzene));
    // One attempt and a one-second lock wait on the window's session keep the failing posting
    // short; the session setting stays for the second posting.
    okno.relace().pokusuPriZablokovani = 1;
    ASSERT_TRUE(
        okno.relace().spojeni().proved(QStringLiteral("set session innodb_lock_wait_timeout = 1")));
    tlacitko(e, "suiButton15")->click();
    // The busy message from ZpravaZaneprazdneno follows the question; the editor stays open, the
    // connection stays up and nothing is written.
    EXPECT_EQ(zpravy,
              (QStringList{QStringLiteral("Zapsat provedené změny?"), ZpravaZaneprazdneno()}));
    EXPECT_FALSE(okno.konci());
    EXPECT_TRUE(okno.editorOtevren());
    EXPECT_TRUE(tlacitko(e, "suiButton15")->isEnabled());
    EXPECT_TRUE(okno.relace().spojeni().jePripojeno());
    EXPECT_FALSE(QFile::exists(prog + QStringLiteral("sme.err")));
    EXPECT_EQ(db.pocet(QStringLiteral("smesi")), 0);
    EXPECT_EQ(db.pocet(QStringLiteral("cisdokl")), 0);

    // Releasing the lock lets the unchanged document post with number 2026100001, two lines in the
    // list and the same two commands as in NovaSmesOdZapsaniPoSeznam.
    ASSERT_TRUE(jina.proved(QStringLiteral("ROLLBACK")));
    zpravy.clear();
    const qint64 pred = okno.relace().spojeni().pocetPrikazu();
    tlacitko(e, "suiButton15")->click();
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Zapsat provedené změny?")});
    EXPECT_FALSE(okno.editorOtevren());
    EXPECT_EQ(okno.seznam()->vybranyDoklad(), QStringLiteral("2026100001"));
    EXPECT_EQ(okno.seznam()->modelRadku()->rowCount(), 2);
    EXPECT_EQ(okno.relace().spojeni().pocetPrikazu() - pred, 2);
    EXPECT_EQ(db.pocet(QStringLiteral("smesi")), 3);
}
