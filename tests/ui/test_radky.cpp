/*
 * Tests mixture lines in two ways: directly through the value, price, total and lot-number
 * functions, and through the document editor of a window started on a seeded test database. The
 * data function fills one centre, its settings, two stock cards, a price list with two works and
 * one posted mixture. The Radky fixture starts the window, then opens a new document or corrects
 * an existing one, and enters lot lines through the card picker. Tests check the header table and
 * the messages collected in zpravy after each step.
 */
#include "dbf.h"
#include "dotaz.h"
#include "editordokladu.h"
#include "ini.h"
#include "modeltabulky.h"
#include "najdi.h"
#include "pracovnitabulky.h"
#include "radky.h"
#include "sadaokna.h"
#include "seznamdokladu.h"
#include "testdb.h"
#include "tform1.h"
#include "vyberceniku.h"
#include "vyberkaret.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {
// Dereferences the parse result without a check, so every literal passed here must be valid
// decimal text.
Desetinne D(const char* t) {
    return *Desetinne::zTextu(QString::fromLatin1(t));
}

// The vyrobky flag goes into SM_vyrobky as 'A' or 'N'. The closed period '202609' is the one
// PravidlaHlavicky runs into when it enters 30.09.2026.
void data(TestDb& db, bool vyrobky) {
    Spojeni& s = db.spojeni();
    // Each statement must succeed before the window starts. The cards hold 80 kg and 500 kg, and
    // the two works are priced 0.8 and 0, which the work-line cases depend on.
    for (const QString& sql :
         {QStringLiteral("insert into strtopc (stred, nazevstr, palety) values ('10', 'Sklad', 0)"),
          QStringLiteral("insert into kavlin (UcetniRok, CislovaniD, SM_JAKNC, SM_vyrobky, "
                         "zakl_mj, kontejnery_DO, "
                         "uzavreneuo) values ('1', 0, 1, '%1', 'kg', 50, '202609')")
              .arg(vyrobky ? QStringLiteral("A") : QStringLiteral("N")),
          QStringLiteral("insert into skarta (partiecela, lomeni, stredisko, partie, podnik, "
                         "nomenkla, nazevosiva, "
                         "zustatek, mj, nc, pc, ulc) values "
                         "('26-0126-00101-01', 0, '10', '260010101', '0126', '1441', 'Jílek', 80, "
                         "'kg', 10.005, 12, 'C1'),"
                         "('26-0126-00102-01', 0, '10', '260010201', '0126', '1443', 'Jetel', 500, "
                         "'kg', 12, 15, 'C2')"),
          QStringLiteral(
              "insert into cenik (nomenkla, nazevosiva, mj, nc, pc, prace, pro_labor) values "
              "('700000000001', 'Míchání osiv', 'kg', 0.8, 1.2, 'MIC', 'A'),"
              "('700000000009', 'Doprava', 'kg', 0, 0.5, 'DOP', 'A')"),
          // A posted mixture that took 30 kg of the first lot.
          QStringLiteral("insert into smesi (cislodokla, rokd, stredisko, partie, podnik, lomeni, "
                         "partiecela, nazevosiva, "
                         "mnozstvi, mj, pr, nc, datum, smes) values "
                         "('2610000001', '2026', '10', '260050001', '0126', 0, '26-0126-00500-01', "
                         "'Směs', 30, 'kg', 100, "
                         "10.01, '2026-10-04', 1),"
                         "('2610000001', '2026', '10', '260010101', '0126', 0, '26-0126-00101-01', "
                         "'Jílek', 30, 'kg', 100, "
                         "10.005, '2026-10-04', 0)")})
        ASSERT_TRUE(s.proved(sql)) << s.chyba().toStdString();
}

class Radky : public SadaOkna {
protected:
    // The first display phase must be finished before the editor pointer is taken; every later
    // step goes through e.
    void spust(TestDb& db) {
        okno = spustNaStredisku(db);
        ASSERT_TRUE(okno->fazeZobrazeniHotova());
        e = okno->editor();
    }
    void novy() {
        okno->akce(QStringLiteral("Novdoklad1"))->trigger();
        ASSERT_TRUE(okno->editorOtevren());
    }
    // The document must be selectable in the list before Opravit1 can open it in the editor.
    void opravit(const QString& cislo) {
        ASSERT_TRUE(okno->seznam()->vyber(cislo));
        okno->akce(QStringLiteral("Opravit1"))->trigger();
        ASSERT_TRUE(okno->editorOtevren());
    }
    // A lot line as the user enters it: the lot number, the card from the picker, the quantity.
    void radekLotu(const QString& partie, const QString& mnozstvi, const QString& pr = QString()) {
        // Opens a new line. Once the lot is checked, the picker must show exactly one matching
        // card, and suiButton19 takes it into the line.
        tlacitko(e, "suiButton21")->click();
        QLineEdit* p = poleRadku(e, QStringLiteral("PARTIE"));
        p->setText(partie);
        ASSERT_TRUE(e->kontrolaPole(p));
        ASSERT_TRUE(najdi<VyberKaret>(e, "VyberKaret")->isVisibleTo(e));
        ASSERT_EQ(najdi<VyberKaret>(e, "VyberKaret")->pocetZobrazenych(), 1);
        najdi<QPushButton>(najdi<VyberKaret>(e, "VyberKaret"), "suiButton19")->click();
        EXPECT_FALSE(najdi<VyberKaret>(e, "VyberKaret")->isVisibleTo(e));
        poleRadku(e, QStringLiteral("MNOZSTVI"))->setText(mnozstvi);
        if (!pr.isEmpty())
            poleRadku(e, QStringLiteral("PR"))->setText(pr);
        // Saves the line. Any refusal is left in zpravy and the line box stays open, which callers
        // check.
        tlacitko(e, "suiButton13")->click();
    }
    TabulkaDbf& hlavicka() { return okno->pracovniTabulky()->hlavicka(); }
    std::unique_ptr<TForm1> okno;
    EditorDokladu* e = nullptr;
};
} // namespace

TEST(RadkySmesi, CenaSmesiAPartie) {
    // Each line holds a lot, a quantity, a share and a price. The line values are 100 × 10.005 =
    // 1000.50 and 100 × 12 = 1200.00.
    const QVector<RadekSmesi> r = {{QStringLiteral("260010101"), D("100"), D("50"), D("10.005")},
                                   {QStringLiteral("260010201"), D("100"), D("50"), D("12")}};
    EXPECT_EQ(HodnotaRadku(r[0]).text(2), QStringLiteral("1000.50"));
    EXPECT_EQ(HodnotaRadku(r[1]).text(2), QStringLiteral("1200.00"));
    // (1000.50 + 1200.00) / 200 = 11.0025, which rounds to 11.00. A zero mixture quantity gives a
    // zero price.
    EXPECT_EQ(CenaSmesi(r, true, D("200")).text(2), QStringLiteral("11.00"));
    EXPECT_TRUE(CenaSmesi(r, true, D("0")).jeNula());
    QVector<RadekSmesi> bezCeny = r;
    // One line without a price makes the whole price zero, not 1000.50 / 200.
    bezCeny[1].nc = D("0");
    EXPECT_TRUE(CenaSmesi(bezCeny, true, D("200")).jeNula());
    // A work counts in the price of own products only, and never in the totals.
    QVector<RadekSmesi> sPraci = r;
    sPraci.push_back({QStringLiteral("MIC"), D("200"), D("0"), D("0.8")});
    // The work adds 200 × 0.8 = 160, so 2360.50 / 200 = 11.8025 gives 11.80. Without own products
    // the work is left out.
    EXPECT_EQ(CenaSmesi(sPraci, true, D("200")).text(2), QStringLiteral("11.80"));
    EXPECT_EQ(CenaSmesi(sPraci, false, D("200")).text(2), QStringLiteral("11.00"));
    // Each line's value and the price are rounded once from the exact product and quotient:
    // 0.3 × 8.3165 = 2.49495 is 2.49 (not 2.4950 and then 2.50), and 1.00 / 200.004 =
    // 0.0049999… is 0.00 (not 0.0050 and then 0.01).
    struct Pripad {
        QVector<RadekSmesi> radky;
        const char* mnozstvi;
        const char* cena;
    } pripady[] = {
        {{{QStringLiteral("260010101"), D("0.3"), D("30"), D("8.3165")},
          {QStringLiteral("260010201"), D("0.7"), D("70"), D("10")}},
         "1",
         "9.49"},
        {{{QStringLiteral("260010101"), D("200.004"), D("100"), D("0.005")}}, "200.004", "0.00"},
        // A negative line: -2.49 / -0.3 = 8.30 (via -2.50 it was 8.33).
        {{{QStringLiteral("260010101"), D("-0.3"), D("0"), D("8.3165")}}, "-0.3", "8.30"},
    };
    // First case: 2.49 + 7.00 = 9.49 over 1 kg. Second case: 200.004 × 0.005 = 1.00002 gives 1.00,
    // and 1.00 / 200.004 rounds to 0.00.
    for (const auto& p : pripady)
        EXPECT_EQ(CenaSmesi(p.radky, true, D(p.mnozstvi)).text(2), QString::fromLatin1(p.cena))
            << p.cena;
    EXPECT_EQ(HodnotaRadku(pripady[0].radky[0]).text(2), QStringLiteral("2.49"));
    // The MIC line's 200 kg and 0 % stay out of the totals, which are the 100 + 100 kg and 50 + 50
    // % of the lot lines.
    EXPECT_EQ(SoucetRadku(sPraci).mnozstvi.text(), QStringLiteral("200"));
    EXPECT_EQ(SoucetRadku(sPraci).pr.text(), QStringLiteral("100"));
    // The full lot takes the first two characters, then the enterprise, then the next five
    // characters, then the last two, joined with hyphens.
    EXPECT_EQ(PartieCela(QStringLiteral("AABBBBBCC"), QStringLiteral("PPPP")),
              QStringLiteral("AA-PPPP-BBBBB-CC"));
}

TEST_F(Radky, ZustatekKartyNovyAOprava) {
    TestDb db;
    data(db, true);
    spust(db);
    novy();
    // 100 kg is more than the card's 80 kg, so the line is refused.
    radekLotu(QStringLiteral("260010101"), QStringLiteral("100"));
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Nelze vydat! Na kartě je menší zůstatek.")});
    EXPECT_TRUE(
        najdi<QGroupBox>(e, "suiGroupBoxRadek")->isVisibleTo(e)); // still open for the quantity
    // suiButton14 drops the refused line. suiButton16 is then clicked before the correction is
    // opened.
    tlacitko(e, "suiButton14")->click();
    EXPECT_EQ(modelRadku(e)->rowCount(), 0); // the new line is gone
    tlacitko(e, "suiButton16")->click();

    // The correction of a document that took 30 kg of the lot may take 80 + 30.
    zpravy.clear();
    opravit(QStringLiteral("2610000001"));
    gridRadku(e)->setCurrentIndex(modelRadku(e)->index(0, 0));
    // The first line, 30 kg of the lot, is opened for editing. 110 kg passes because the 30 kg
    // already taken returns to the 80 kg balance.
    tlacitko(e, "suiButton22")->click();
    poleRadku(e, QStringLiteral("MNOZSTVI"))->setText(QStringLiteral("110"));
    tlacitko(e, "suiButton13")->click();
    EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(hlavicka().cislo(QStringLiteral("MNOZSTVI")).text(), QStringLiteral("110"));
    EXPECT_EQ(hlavicka().cislo(QStringLiteral("NC")).text(2),
              QStringLiteral("10.01")); // 1100.55 / 110
}

TEST_F(Radky, ProcentaACena) {
    TestDb db;
    data(db, true);
    spust(db);
    novy();
    // In percent mode each line's quantity follows from its share of the planned total typed into
    // RxCalcEditCelkem.
    najdi<QCheckBox>(e, "suiCheckBoxProcenta")->click();
    najdi<QLineEdit>(e, "RxCalcEditCelkem")->setText(QStringLiteral("200"));
    // 40 % of the planned 200 kg is 80 kg.
    tlacitko(e, "suiButton21")->click();
    QLineEdit* p = poleRadku(e, QStringLiteral("PARTIE"));
    p->setText(QStringLiteral("260010101"));
    ASSERT_TRUE(e->kontrolaPole(p));
    najdi<QPushButton>(najdi<VyberKaret>(e, "VyberKaret"), "suiButton19")->click();
    poleRadku(e, QStringLiteral("PR"))->setText(QStringLiteral("40"));
    e->kontrolaPole(poleRadku(e, QStringLiteral("PR")));
    EXPECT_EQ(poleRadku(e, QStringLiteral("MNOZSTVI"))->text(), QStringLiteral("80"));
    tlacitko(e, "suiButton13")->click();
    // 40 % + 61 % = 101 %, so this line is refused and its box stays open for new values.
    radekLotu(QStringLiteral("260010201"), QStringLiteral("122"), QStringLiteral("61"));
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Překročen součet procent!")});
    EXPECT_TRUE(najdi<QGroupBox>(e, "suiGroupBoxRadek")->isVisibleTo(e));
    poleRadku(e, QStringLiteral("PR"))->setText(QStringLiteral("60"));
    poleRadku(e, QStringLiteral("MNOZSTVI"))->setText(QStringLiteral("120"));
    tlacitko(e, "suiButton13")->click();
    // The accepted second line adds no message, so the only one is still the refusal.
    EXPECT_EQ(zpravy.size(), 1);
    EXPECT_FALSE(najdi<QGroupBox>(e, "suiGroupBoxRadek")->isVisibleTo(e));
    EXPECT_EQ(hlavicka().cislo(QStringLiteral("PR")).text(), QStringLiteral("100"));
    EXPECT_EQ(hlavicka().cislo(QStringLiteral("MNOZSTVI")).text(), QStringLiteral("200"));
    // 80 × 10.005 = 800.40, 120 × 12 = 1440.00; 2240.40 / 200 = 11.202
    EXPECT_EQ(hlavicka().cislo(QStringLiteral("NC")).text(2), QStringLiteral("11.20"));

    // A work line: by its code, in the price but not in the totals.
    najdi<QCheckBox>(e, "suiCheckBoxProcenta")->click(); // quantities typed again
    tlacitko(e, "suiButton21")->click();
    p->setText(QStringLiteral("MIC"));
    ASSERT_TRUE(e->kontrolaPole(p));
    // A work line is offered the header's whole quantity, 200 kg. Its 160.00 value lifts the price
    // to 2400.40 / 200 = 12.002, shown as 12.00.
    EXPECT_EQ(poleRadku(e, QStringLiteral("MNOZSTVI"))->text(), QStringLiteral("200"));
    tlacitko(e, "suiButton13")->click();
    EXPECT_EQ(hlavicka().cislo(QStringLiteral("MNOZSTVI")).text(), QStringLiteral("200"));
    EXPECT_EQ(hlavicka().cislo(QStringLiteral("NC")).text(2),
              QStringLiteral("12.00")); // + 200 × 0.8
    // A work without a price is refused for own products.
    tlacitko(e, "suiButton21")->click();
    p->setText(QStringLiteral("DOP"));
    // DOP has a zero price, and the data seeded SM_vyrobky as 'A', so the code is refused at once.
    EXPECT_FALSE(e->kontrolaPole(p));
    EXPECT_EQ(zpravy.last(), QStringLiteral("Tato práce má nulovou NC!"));
    tlacitko(e, "suiButton14")->click();

    // Deleting a line recomputes the totals.
    gridRadku(e)->setCurrentIndex(modelRadku(e)->index(0, 0));
    // Row 0 is the 80 kg line. After confirmation, the 120 kg line and the work remain, and the
    // work is not counted in the quantity.
    tlacitko(e, "suiButton23")->click();
    EXPECT_EQ(zpravy.last(), QStringLiteral("Opravdu zrušit řádek ?"));
    EXPECT_EQ(modelRadku(e)->rowCount(), 2);
    EXPECT_EQ(hlavicka().cislo(QStringLiteral("MNOZSTVI")).text(), QStringLiteral("120"));
}

TEST_F(Radky, PravidlaHlavicky) {
    TestDb db;
    data(db, true);
    spust(db);
    novy();
    // Each case checks the lowest or highest value on each side of a limit: a lot of 5 characters
    // against 9, an enterprise of 2 against 4, a split of 60 against 59.
    struct Pripad {
        const char* pole;
        const char* text;
        const char* zprava; // nullptr: accepted
    } pripady[] = {
        {"PARTIE", "26001", "Špatně zadaná partie."},         {"PARTIE", "AABBBBBCC", nullptr},
        {"PODNIK", "PP", "Špatně zadaný žadatel."},           {"PODNIK", "PPPP", nullptr},
        {"LOMENI", "60", "Nelze zadat lomení větší než 60."}, {"LOMENI", "59", nullptr}};
    for (const auto& c : pripady) {
        zpravy.clear();
        QLineEdit* p = poleHlavicky(e, QString::fromLatin1(c.pole));
        p->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(e->kontrolaPole(p), c.zprava == nullptr) << c.pole << " " << c.text;
        EXPECT_EQ(zpravy, c.zprava ? QStringList{QString::fromUtf8(c.zprava)} : QStringList())
            << c.text;
    }
    // The full lot is rebuilt from the accepted lot and enterprise, in both the field and the
    // header table.
    EXPECT_EQ(poleHlavicky(e, QStringLiteral("PARTIECELA"))->text(),
              QStringLiteral("AA-PPPP-BBBBB-CC"));
    EXPECT_EQ(hlavicka().text(QStringLiteral("PARTIECELA")), QStringLiteral("AA-PPPP-BBBBB-CC"));
    EXPECT_EQ(hlavicka().cele(QStringLiteral("LOMENI")), 59);
    // A "55" lot keeps its short number and has no enterprise or sub-lot.
    QLineEdit* partie = poleHlavicky(e, QStringLiteral("PARTIE"));
    // Unlike a nine-character lot, this one is shown unchanged, and the enterprise field is
    // disabled.
    partie->setText(QStringLiteral("551234567"));
    EXPECT_TRUE(e->kontrolaPole(partie));
    EXPECT_EQ(poleHlavicky(e, QStringLiteral("PARTIECELA"))->text(), QStringLiteral("551234567"));
    EXPECT_FALSE(poleHlavicky(e, QStringLiteral("PODNIK"))->isEnabled());
    // A date in the closed period is refused, the value kept.
    zpravy.clear();
    // 30.09.2026 falls inside the closed period 202609. The date stays in the field, and
    // 01.10.2026 is accepted.
    najdi<QDateEdit>(e, "DBDateEditDATUM")->setDate(QDate(2026, 9, 30));
    EXPECT_FALSE(e->kontrolaPole(najdi<QDateEdit>(e, "DBDateEditDATUM")));
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Datum je v již uzavřeném ÚO!")});
    najdi<QDateEdit>(e, "DBDateEditDATUM")->setDate(QDate(2026, 10, 1));
    EXPECT_TRUE(e->kontrolaPole(najdi<QDateEdit>(e, "DBDateEditDATUM")));
    // A character that Windows-1250 cannot hold is refused where it is typed.
    zpravy.clear();
    QLineEdit* popis = poleHlavicky(e, QStringLiteral("POPIS"));
    popis->clear();
    popis->setFocus();
    for (const QString& znak : {QStringLiteral("s"), QStringLiteral("m"), QStringLiteral("ě"),
                                QStringLiteral("s"), QStringLiteral(" "), QStringLiteral("✓")}) {
        // Typing goes through key events so that the check on input runs. The check mark is
        // dropped, the trailing space is kept, and one message names the dropped character.
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, znak);
        QApplication::sendEvent(popis, &k);
    }
    EXPECT_EQ(popis->text(), QStringLiteral("směs "));
    ASSERT_EQ(zpravy.size(), 1);
    EXPECT_TRUE(zpravy[0].contains(QStringLiteral("✓"))) << zpravy[0].toStdString();
    // "<" beside the variety takes a price-list row into the header.
    tlacitko(e, "suiButton25")->click();
    ASSERT_TRUE(najdi<VyberCeniku>(e, "VyberCeniku")->isVisibleTo(e));
    ASSERT_GT(najdi<VyberCeniku>(e, "VyberCeniku")->pocetZobrazenych(), 0);
    najdi<VyberCeniku>(e, "VyberCeniku")->vyberRadek(0);
    const QString nomenkla = najdi<VyberCeniku>(e, "VyberCeniku")->radek().nomenkla;
    najdi<QPushButton>(najdi<VyberCeniku>(e, "VyberCeniku"), "suiButton17")->click();
    EXPECT_FALSE(najdi<VyberCeniku>(e, "VyberCeniku")->isVisibleTo(e));
    EXPECT_EQ(hlavicka().text(QStringLiteral("NOMENKLA")), nomenkla);
    EXPECT_EQ(poleHlavicky(e, QStringLiteral("NOMENKLA"))->text(), nomenkla);
}
