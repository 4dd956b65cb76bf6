// The page "Obaly nově" driven by keystrokes and clicks on work tables of a new document,
// its price-list picker and the printed tags register.
#include "dbf.h"
#include "dotaz.h"
#include "enterdalsi.h"
#include "hledat.h"
#include "ini.h"
#include "modelvysledku.h"
#include "najdi.h"
#include "obalkarty.h"
#include "pracovnitabulky.h"
#include "stavprogramu.h"
#include "strankaobalu.h"
#include "testdb.h"
#include "tfnavesky.h"
#include "vyberceniku.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {
const QString Partie = QStringLiteral("26-0126-00500-01");

// Fixture for each test: a new TestDb in a scratch working directory, a four-item price list, work
// tables holding a new document at cost centre 10, and a responder that records every message. The
// page exists only after otevri, which the tests call after hlavicka has saved the header.
class Obaly : public ::testing::Test {
protected:
    void SetUp() override {
        puvodni = QDir::currentPath();
        adresar = TestTmpDir();
        // "a1.txt" and "nnaves.slo" belong to the working directory.
        QDir::setCurrent(adresar);
        db = std::make_unique<TestDb>();
        // A fatal failure in SetUp skips the test body, so no SQL runs on an unconnected session.
        ASSERT_TRUE(relace.spojeni().pripoj(db->parametry()))
            << relace.spojeni().chyba().toStdString();
        relace.spojeni().proved(QStringLiteral("set @@session.sql_mode=\"\""));
        // The session is switched to cp1250 before the inserts, which carry Czech names.
        relace.spojeni().proved(QStringLiteral("SET names cp1250;"));
        stav.adresarProgramu = adresar;
        stav.stredisko = QStringLiteral("10");
        // Three packaging items (nomenkla 6000…) and one seed item in kg. Only '600000000999' has
        // pro_labor 'N', and the pickers never list it: 2 rows in mode 3 and 3 in mode 0. The
        // vahao values 0.15, 2.5 and 0 feed the numeric sort checked in VyberCenikuVsechnyRadky….
        for (const char* sql :
             {"insert into cenik (nomenkla, nazevosiva, mj, druh, odruda, stupen, naz_dru, "
              "naz_odru, dan, vahao, pro_labor) values "
              "('600000000025', 'Pytel 25 kg', 'ks', '', '', '', '', '', 21, 0.15, 'A'),"
              "('600000000500', 'Big bag 500 kg', 'ks', 'OB', '', 'X', 'Obal', 'Vak', 21, 2.5, "
              "'A'),"
              "('600000000999', 'Vyřazený obal', 'ks', '', '', '', '', '', 21, 0, 'N'),"
              "('100000000001', 'Jílek vytrvalý', 'kg', 'JV', 'BAR', 'C1', 'Jílek', 'Barclay', "
              "15, 0, 'A')"})
            ASSERT_TRUE(relace.spojeni().proved(QString::fromUtf8(sql)))
                << relace.spojeni().chyba().toStdString();
        // The data directory must exist before PracovniTabulky creates its DBF tables there.
        QDir().mkpath(adresar + QStringLiteral("data"));
        tabulky = std::make_unique<PracovniTabulky>(adresar + QStringLiteral("data"));
        ASSERT_TRUE(tabulky->udelejDBF(relace.spojeni())) << tabulky->chyba().toStdString();
        // Starts the new document whose header hlavicka fills and whose packaging table the tests
        // read.
        ASSERT_TRUE(tabulky->novyDoklad(false, stav.stredisko)) << tabulky->chyba().toStdString();
        // Each message is appended to zpravy. The answer is the next queued value in odpovedi, or
        // 1 when the queue is empty, so by default every question takes its first button. For
        // example, "Zrušit" wins over "Zpět" in the line-deletion question.
        NastavOdpovidac([this](const ZaznamDotazu& z) {
            zpravy << z;
            return odpovedi.isEmpty() ? 1 : odpovedi.takeFirst();
        });
        // Enter then moves to the next field, which napis and the focus checks rely on.
        EnterDalsiPole::zapni();
    }
    void TearDown() override {
        // The page goes first because otevri handed it raw pointers to the work tables and to
        // obalKarty.
        stranka.reset();
        if (tabulky)
            tabulky->zavriVse();
        // Clears the responder so no later code calls a lambda that captures this destroyed
        // fixture.
        NastavOdpovidac({});
        QDir::setCurrent(puvodni);
    }

    // The header of the new document: the mixture's quantity and unit.
    void hlavicka(const char* mnozstvi, const char* mj) {
        TabulkaDbf& h = tabulky->hlavicka();
        ASSERT_TRUE(h.nastavCislo(QStringLiteral("MNOZSTVI"),
                                  *Desetinne::zTextu(QString::fromLatin1(mnozstvi))));
        ASSERT_TRUE(h.nastavText(QStringLiteral("MJ"), QString::fromLatin1(mj)));
        ASSERT_TRUE(h.nastavText(QStringLiteral("PARTIECELA"), Partie));
        ASSERT_TRUE(h.nastavText(QStringLiteral("CISLODOKLA"), QStringLiteral("2610000007")));
        ASSERT_TRUE(h.uloz()) << h.chyba().toStdString();
    }
    void otevri() {
        stranka = std::make_unique<StrankaObalu>(stav);
        stranka->resize(1100, 600);
        // The page works on the fixture's own tables and card, so tests can change obalKarty and
        // read tabulky directly.
        stranka->otevri(tabulky.get(), &obalKarty);
        stranka->show();
        QApplication::setActiveWindow(stranka.get());
        // Keystrokes and focusWidget checks need the page to be the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(stranka.get()));
    }
    QLineEdit* pole(const char* jmeno) {
        // Fields are named "EditObalu" plus the column, so pole("POCETO") finds EditObaluPOCETO.
        return najdi<QLineEdit>(stranka.get(),
                                QStringLiteral("EditObalu") + QString::fromLatin1(jmeno));
    }
    void klikni(const char* tlacitko) {
        // Qualified with :: because the parameter named tlacitko hides the global helper.
        QPushButton* b = ::tlacitko(stranka.get(), tlacitko);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Types into a field as a user does and leaves it with Enter.
    void napis(const char* jmeno, const QString& text) {
        QLineEdit* e = pole(jmeno);
        e->setFocus();
        // Selecting all first lets the typed text replace the field's old value instead of
        // appending to it.
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
        // Lets Enter's handling (validation, recomputation, focus move) finish before the caller
        // checks.
        QCoreApplication::processEvents();
    }
    // One packaging line typed in full: weight, count, "Zapsat".
    void radek(const QString& vaha, const QString& pocet) {
        napis("VAHAO1KG", vaha);
        napis("POCETO", pocet);
        klikni("suiButton31");
    }
    // Message texts only, for equality checks and readable failure output.
    QStringList texty() const {
        QStringList t;
        for (const ZaznamDotazu& z : zpravy)
            t << z.text;
        return t;
    }
    QString vObalech(const char* pole) {
        TabulkaDbf& t = tabulky->obaly();
        t.prvni();
        // Reads the first row of the packaging table, or returns an empty string when the table
        // has no rows.
        return t.jeKonec() ? QString() : t.text(QString::fromLatin1(pole));
    }

    QString puvodni, adresar;
    std::unique_ptr<TestDb> db;
    Relace relace;
    // Bound to relace, so relace must stay declared above it; members initialise in declaration
    // order.
    StavProgramu stav{relace};
    std::unique_ptr<PracovniTabulky> tabulky;
    ObalKarty obalKarty;
    std::unique_ptr<StrankaObalu> stranka;
    QList<ZaznamDotazu> zpravy;
    // Answers for the next questions, consumed front first by the responder.
    QList<int> odpovedi;
};
} // namespace

// Suite unit t and header 1 t. A line of 40 packages × 25 kg = 1000 kg is 1 t, so MNOZSTVI becomes
// 1, the stored VAHAO1 is 0.025, and the sum matches the header.
TEST_F(Obaly, TunyCtyricetPytluPoDvacetiPetiKilech) {
    stav.zakl_mj = QStringLiteral("t");
    hlavicka("1", "t");
    otevri();
    // Records the page's editing state: true when the line panel opens, false when it closes.
    QSignalSpy upravuje(stranka.get(), &StrankaObalu::upravujeRadek);
    klikni("suiButton30");
    ASSERT_TRUE(najdi<QGroupBox>(stranka.get(), "suiGroupBoxObaly")->isVisible());
    // While a line is being edited, the grid and the new-line button are disabled.
    EXPECT_FALSE(najdi<QTableView>(stranka.get(), "suiDBGridObaly")->isEnabled());
    EXPECT_FALSE(::tlacitko(stranka.get(), "suiButton30")->isEnabled());
    napis("VAHAO1KG", QStringLiteral("25"));
    EXPECT_EQ(QApplication::focusWidget(), pole("POCETO")) << "Enter moves to the count";
    napis("POCETO", QStringLiteral("40"));
    EXPECT_EQ(pole("MNOZSTVI")->text(), QStringLiteral("1")) << "recomputed on leaving the count";
    EXPECT_EQ(QApplication::focusWidget(), pole("MNOZSTVI"));
    klikni("suiButton31");

    EXPECT_FALSE(najdi<QGroupBox>(stranka.get(), "suiGroupBoxObaly")->isVisible());
    ASSERT_EQ(tabulky->obaly().pocet(), 1);
    TabulkaDbf& t = tabulky->obaly();
    t.prvni();
    EXPECT_EQ(t.cislo(QStringLiteral("VAHAO1")), *Desetinne::zTextu(QStringLiteral("0.025")));
    EXPECT_EQ(t.cislo(QStringLiteral("VAHAO1KG")), Desetinne::zCeleho(25));
    EXPECT_EQ(t.cislo(QStringLiteral("POCETO")), Desetinne::zCeleho(40));
    EXPECT_EQ(t.cislo(QStringLiteral("MNOZSTVI")), Desetinne::zCeleho(1));
    EXPECT_EQ(t.text(QStringLiteral("CISLODOKLA")), QStringLiteral("2610000007"));
    EXPECT_EQ(t.text(QStringLiteral("STREDISKO")), QStringLiteral("10"));
    EXPECT_EQ(najdi<QTableView>(stranka.get(), "suiDBGridObaly")->model()->rowCount(), 1);
    // Column 2 of the grid shows the per-package weight in tonnes with a decimal comma.
    EXPECT_EQ(
        najdi<QTableView>(stranka.get(), "suiDBGridObaly")->model()->index(0, 2).data().toString(),
        QStringLiteral("0,025"));
    EXPECT_EQ(najdi<QLineEdit>(stranka.get(), "EditVAHAO")->text(), QStringLiteral("1"));
    // Green means the lines add up exactly to the header quantity.
    EXPECT_EQ(najdi<QLineEdit>(stranka.get(), "EditVAHAO")->palette().color(QPalette::Text),
              QColor(0, 128, 0));
    // Exactly one open and one close, so writing the line ends the editing state once.
    ASSERT_EQ(upravuje.size(), 2);
    EXPECT_TRUE(upravuje[0][0].toBool());
    EXPECT_FALSE(upravuje[1][0].toBool());
    EXPECT_TRUE(zpravy.isEmpty()) << texty().join(QLatin1Char('|')).toStdString();
}

// Header 1000 kg. The sum field's colour tracks the lines' total against it: green when equal, red
// above, black below. It returns to 0 in black when the last line is deleted.
TEST_F(Obaly, SoucetCervenyZelenyCernyAZrusenimNula) {
    hlavicka("1000", "kg");
    otevri();
    klikni("suiButton30");
    radek(QStringLiteral("500"), QStringLiteral("2"));
    EXPECT_EQ(najdi<QLineEdit>(stranka.get(), "EditVAHAO")->text(), QStringLiteral("1000"));
    EXPECT_EQ(najdi<QLineEdit>(stranka.get(), "EditVAHAO")->palette().color(QPalette::Text),
              QColor(0, 128, 0));
    EXPECT_EQ(najdi<QLineEdit>(stranka.get(), "EditVAHAO")->palette().color(QPalette::Text),
              QColor(0, 128, 0));

    // One correction of the single line: the new package count, the sum it gives and the sum's
    // expected colour.
    struct Krok {
        const char* pocet;
        const char* soucet;
        QColor barva;
    };
    for (const Krok& k :
         {Krok{"3", "1500", QColor(255, 0, 0)}, Krok{"1", "500", QColor(0, 0, 0)}}) {
        najdi<QTableView>(stranka.get(), "suiDBGridObaly")
            ->setCurrentIndex(
                najdi<QTableView>(stranka.get(), "suiDBGridObaly")->model()->index(0, 0));
        // Opens the selected line for correction, filled with its stored values.
        klikni("suiButton27");
        EXPECT_EQ(pole("VAHAO1KG")->text(), QStringLiteral("500")) << "the line's own values";
        radek(QStringLiteral("500"), QString::fromLatin1(k.pocet));
        // A corrected line replaces itself in the packaging table and does not add a second row.
        EXPECT_EQ(tabulky->obaly().pocet(), 1) << "corrected, not added";
        EXPECT_EQ(najdi<QLineEdit>(stranka.get(), "EditVAHAO")->text(),
                  QString::fromLatin1(k.soucet));
        EXPECT_EQ(najdi<QLineEdit>(stranka.get(), "EditVAHAO")->palette().color(QPalette::Text),
                  k.barva)
            << k.pocet;
    }

    // "Zpět" of the deletion question keeps the line.
    odpovedi = {2};
    // The deletion question is answered 2, the second button "Zpět", so the row stays.
    klikni("suiButton29");
    EXPECT_EQ(tabulky->obaly().pocet(), 1);
    odpovedi = {1};
    klikni("suiButton29");
    // Both deletion questions were recorded; the second one was answered 1 and removed the row.
    ASSERT_EQ(zpravy.size(), 2);
    EXPECT_EQ(zpravy[1].text, QStringLiteral("Opravdu zrušit řádek ?"));
    EXPECT_EQ(zpravy[1].tlacitka, (QStringList{QStringLiteral("Zrušit"), QStringLiteral("Zpět")}));
    EXPECT_EQ(tabulky->obaly().pocet(), 0);
    EXPECT_EQ(najdi<QTableView>(stranka.get(), "suiDBGridObaly")->model()->rowCount(), 0);
    EXPECT_EQ(najdi<QLineEdit>(stranka.get(), "EditVAHAO")->text(), QStringLiteral("0"));
    EXPECT_EQ(najdi<QLineEdit>(stranka.get(), "EditVAHAO")->palette().color(QPalette::Text),
              QColor(0, 0, 0));
}

// The price-list picker fills the line from the chosen item. The line's unit comes from the
// mixture, and the item's druh, stupen and names are copied into the packaging row.
TEST_F(Obaly, PrevzitZCenikuJenObalyAJednotkaSmesi) {
    hlavicka("1000", "kg");
    otevri();
    klikni("suiButton30");
    klikni("suiButton33");
    VyberCeniku* v = najdi<VyberCeniku>(stranka.get(), "VyberCeniku");
    ASSERT_TRUE(v->isVisible());
    // The page opens the picker in mode 3 at width 430.
    EXPECT_EQ(v->rezim(), 3);
    EXPECT_EQ(v->width(), 430);
    // Packaging items only, in name order; the row not for the laboratory is never listed.
    ASSERT_EQ(v->pocetZobrazenych(), 2);
    // Name order puts "Big bag 500 kg" ahead of "Pytel 25 kg", so row 0 is 600000000500.
    EXPECT_EQ(v->radek().nomenkla, QStringLiteral("600000000500"));
    EXPECT_EQ(QApplication::focusWidget(), najdi<QTableView>(v, "suiDBGrid2"));
    // The panel has just been laid out into the page.
    QCoreApplication::processEvents();
    ASSERT_TRUE(najdi<QTableView>(v, "suiDBGrid2")
                    ->visualRect(najdi<QTableView>(v, "suiDBGrid2")->model()->index(0, 1))
                    .isValid());
    // A double-click as the window system delivers it: press and release, then the second press.
    const QPoint bod = najdi<QTableView>(v, "suiDBGrid2")
                           ->visualRect(najdi<QTableView>(v, "suiDBGrid2")->model()->index(0, 1))
                           .center();
    // A plain click first, then the double-click at the same point, so row 0 is current when the
    // pick happens.
    QTest::mouseClick(najdi<QTableView>(v, "suiDBGrid2")->viewport(), Qt::LeftButton, {}, bod);
    QTest::mouseDClick(najdi<QTableView>(v, "suiDBGrid2")->viewport(), Qt::LeftButton, {}, bod);

    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(pole("NOMENKLA")->text(), QStringLiteral("600000000500"));
    EXPECT_EQ(pole("NAZEVOSIVA")->text(), QStringLiteral("Big bag 500 kg"));
    // After the pick, focus goes on to the weight so typing can continue.
    EXPECT_EQ(QApplication::focusWidget(), pole("VAHAO1KG"));
    radek(QStringLiteral("500"), QStringLiteral("2"));
    EXPECT_EQ(vObalech("NOMENKLA"), QStringLiteral("600000000500"));
    EXPECT_EQ(vObalech("MJ"), QStringLiteral("kg")) << "the mixture's unit, not the item's ks";
    EXPECT_EQ(vObalech("DRUH"), QStringLiteral("OB"));
    EXPECT_EQ(vObalech("STUPEN"), QStringLiteral("X"));
    EXPECT_EQ(vObalech("NAZ_DRU"), QStringLiteral("Obal"));
    EXPECT_EQ(vObalech("NAZ_ODRU"), QStringLiteral("Vak"));
    EXPECT_EQ(
        najdi<QTableView>(stranka.get(), "suiDBGridObaly")->model()->index(0, 1).data().toString(),
        QStringLiteral("Big bag 500 kg"));
}

// The standalone picker: mode 0 keeps the width the caller set, while mode 1 sets 430. The list is
// reread only when stav.CasCeniku has moved on, and a title click sorts the column and opens the
// search dialog.
TEST_F(Obaly, VyberCenikuVsechnyRadkyTridiHledaANactePoZmene) {
    VyberCeniku v(stav);
    v.resize(385, 400);
    v.otevri(0);
    EXPECT_EQ(v.width(), 385);
    // Four rows minus the 'N' row leave three in mode 0.
    ASSERT_EQ(v.pocetZobrazenych(), 3);
    EXPECT_EQ(
        najdi<QTableView>(&v, "suiDBGrid2")->model()->headerData(3, Qt::Horizontal).toString(),
        QStringLiteral("dph"));
    EXPECT_EQ(
        najdi<QTableView>(&v, "suiDBGrid2")->model()->headerData(4, Qt::Horizontal).toString(),
        QStringLiteral("Váha obalu"));

    // The price list changes; it is read again only once its change time moves on.
    ASSERT_TRUE(relace.spojeni().proved(
        QStringLiteral("insert into cenik (nomenkla, nazevosiva, vahao) values "
                       "('600000001000', 'Kontejner', 10)")));
    v.otevri(0);
    // Still three: the inserted 'Kontejner' does not appear until CasCeniku changes.
    EXPECT_EQ(v.pocetZobrazenych(), 3);
    stav.CasCeniku = QDateTime::currentDateTime();
    v.otevri(1);
    EXPECT_EQ(v.pocetZobrazenych(), 3) << "three packaging items in mode 1";
    EXPECT_EQ(v.width(), 430);

    // A title click sorts by the column (numbers by value) and searches in it.
    QStringList videno;
    // Queued with zero delay, so it runs inside the search dialog's modal loop opened by the
    // header click. An ASSERT in it ends only this lambda.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TFhledat*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        // Reads the weight column as sorted when the dialog is open. Numeric order puts 10 after
        // 2,5, where text order would put it first.
        for (int r = 0; r < v.pocetZobrazenych(); ++r)
            videno << najdi<QTableView>(&v, "suiDBGrid2")->model()->index(r, 4).data().toString();
        QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("EditCoHledat")),
                         QStringLiteral("10"));
        // Taking over the search for "10" in the weight column makes the Kontejner row current.
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("ButtonPrevzit")),
                          Qt::LeftButton);
    });
    QHeaderView* h = najdi<QTableView>(&v, "suiDBGrid2")->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(4) + 5, h->height() / 2));
    EXPECT_EQ(videno,
              (QStringList{QStringLiteral("0,15"), QStringLiteral("2,5"), QStringLiteral("10")}));
    EXPECT_EQ(v.radek().nomenkla, QStringLiteral("600000001000"));
    // suiButton17 emits prevzit once with the current row and hides the picker.
    QSignalSpy prevzato(&v, &VyberCeniku::prevzit);
    QTest::mouseClick(najdi<QPushButton>(&v, "suiButton17"), Qt::LeftButton);
    ASSERT_EQ(prevzato.size(), 1);
    EXPECT_EQ(prevzato[0][0].value<RadekCeniku>().nazevosiva, QStringLiteral("Kontejner"));
    EXPECT_FALSE(v.isVisible());
}

// The tags text starts as the card's navesky. Each number field refuses non-numeric text with a
// message and keeps the focus. A character outside Windows-1250 never enters the tags. "Zpět"
// closes the panel without validating or writing.
TEST_F(Obaly, NavesyKartyCislaAZpetBezKontroly) {
    hlavicka("1000", "kg");
    obalKarty.navesky = QStringLiteral("1-40");
    otevri();
    klikni("suiButton30");
    EXPECT_EQ(pole("NAVESKY")->text(), QStringLiteral("1-40")) << "the card's tags text";

    // A weight that is not a number is refused and the field keeps the focus.
    napis("VAHAO1KG", QStringLiteral("2x5"));
    // Waits briefly so the refusal message and the focus change have been handled before the
    // checks.
    QTest::qWait(20);
    // Exactly one message so far: the weight's.
    ASSERT_EQ(texty(), QStringList{QStringLiteral("Váha v 1 obalu musí být číslo.")});
    EXPECT_EQ(QApplication::focusWidget(), pole("VAHAO1KG"));
    napis("VAHAO1KG", QStringLiteral("25"));
    napis("POCETO", QStringLiteral("abc"));
    QTest::qWait(20);
    EXPECT_EQ(texty().value(1), QStringLiteral("Počet obalů musí být číslo."));
    EXPECT_EQ(QApplication::focusWidget(), pole("POCETO"));
    napis("POCETO", QStringLiteral("40"));
    napis("MNOZSTVI", QStringLiteral("tisic"));
    QTest::qWait(20);
    EXPECT_EQ(texty().value(2), QStringLiteral("Celkem musí být číslo."));
    EXPECT_EQ(QApplication::focusWidget(), pole("MNOZSTVI"));
    // Clicking "Zapsat" with it still wrong writes nothing.
    klikni("suiButton31");
    EXPECT_EQ(tabulky->obaly().pocet(), 0);
    QTest::qWait(20);
    napis("MNOZSTVI", QStringLiteral("1000"));
    // Once the total is valid, Enter moves on to the tags field.
    EXPECT_EQ(QApplication::focusWidget(), pole("NAVESKY"));

    // A character Windows-1250 cannot hold never reaches the tags.
    zpravy.clear();
    pole("NAVESKY")->setFocus();
    // Moves the cursor to the end without selecting, so ",41" is appended rather than replacing
    // the text.
    pole("NAVESKY")->end(false);
    QTest::keyClicks(pole("NAVESKY"), QStringLiteral(",41"));
    QTest::sendKeyEvent(QTest::Click, pole("NAVESKY"), Qt::Key_unknown, QStringLiteral("中"),
                        Qt::NoModifier);
    EXPECT_EQ(pole("NAVESKY")->text(), QStringLiteral("1-40,41"));
    // The refused character produced exactly one message.
    ASSERT_EQ(zpravy.size(), 1);

    // "Zpět" needs no valid numbers and drops the new line.
    zpravy.clear();
    napis("VAHAO1KG", QStringLiteral("x"));
    QTest::qWait(20);
    // Clears the message the invalid weight has just produced, so only messages caused by "Zpět"
    // are counted.
    zpravy.clear();
    pole("VAHAO1KG")->setFocus();
    klikni("suiButton32");
    EXPECT_TRUE(zpravy.isEmpty()) << texty().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(najdi<QGroupBox>(stranka.get(), "suiGroupBoxObaly")->isVisible());
    EXPECT_EQ(tabulky->obaly().pocet(), 0);

    // Without tags on the card a new line has none.
    obalKarty.navesky.clear();
    // The card's tags are read again for each new line, so a cleared card gives an empty field.
    klikni("suiButton30");
    EXPECT_EQ(pole("NAVESKY")->text(), QString());
}

// Leaving the sum field recomputes the card's package count as 1000 / 25 = 40. The 1000 is the
// header's kg and the 25 is the card's weight per package. The count is left alone while the
// card's weight is 0.
TEST_F(Obaly, OpusteniSouctuPrepocitaPocetObaluKarty) {
    hlavicka("1000", "kg");
    obalKarty.poceto1 = 7;
    otevri();
    auto opust = [&] {
        najdi<QLineEdit>(stranka.get(), "EditVAHAO")->setFocus();
        QTest::keyClick(najdi<QLineEdit>(stranka.get(), "EditVAHAO"), Qt::Key_Tab);
    };
    opust();
    EXPECT_EQ(obalKarty.poceto1, 7) << "not recomputed while the card's weight is 0";
    obalKarty.vahao1 = Desetinne::zCeleho(25);
    opust();
    EXPECT_EQ(obalKarty.poceto1, 40);
}

// ---------------------------------------------------------------- printed tags

namespace {
// The rows the dialog's grid shows.
ModelVysledku* modelNavesek(const TFnavesky* d) {
    // qobject_cast gives null if the grid's model is of another type.
    return qobject_cast<ModelVysledku*>(najdi<QTableView>(d, "suiDBGrid1")->model());
}

// Three printed runs of Partie (100, 1 and 1101 tags) plus one run of another lot, which the lot's
// list must leave out.
void pridejBehy(Spojeni& s) {
    ASSERT_TRUE(s.proved(
        QStringLiteral("insert into nnavesky (partiecela, odcis, docis, pocet, druh1, odruda, "
                       "generace1, hmotnost1, hmotnost2, datumtisku) values "
                       "('%1', '1234500', '1234599', 100, 'Jílek', 'Barclay', 'C1', 25, 'kg', "
                       "'2026-05-01'),"
                       "('%1', '1234601', '1234601', 1, 'Jílek', 'Barclay', 'C1', 25, 'kg', "
                       "'2026-05-02'),"
                       "('%1', '1235000', '1236100', 1101, 'Jílek', 'Barclay', 'C1', 25, 'kg', "
                       "'2026-05-03'),"
                       "('99-0126-00001-01', '5550000', '5550009', 10, 'Jetel', '', '', 0, '', "
                       "'2026-05-01')")
            .arg(Partie)))
        << s.chyba().toStdString();
}

// Clicks the first cell of each listed row, in the given order.
void oznac(TFnavesky& d, std::initializer_list<int> radky) {
    for (int r : radky)
        QTest::mouseClick(najdi<QTableView>(&d, "suiDBGrid1")->viewport(), Qt::LeftButton, {},
                          najdi<QTableView>(&d, "suiDBGrid1")
                              ->visualRect(modelNavesek(&d)->index(r, 0))
                              .center());
}
} // namespace

TEST_F(Obaly, TlacitkoNBezModuluNaveskyHlasi) {
    // Without this procedure the tags button reports the missing module with a Stop icon and opens
    // no dialog.
    ASSERT_TRUE(relace.spojeni().proved(QStringLiteral("drop procedure nnavesky_seznam_partie")));
    hlavicka("1000", "kg");
    otevri();
    klikni("suiButton30");
    klikni("suiButton3");
    ASSERT_EQ(zpravy.size(), 1);
    EXPECT_EQ(zpravy[0].text, QStringLiteral("Není nainstalován modul Návěsky."));
    EXPECT_EQ(zpravy[0].tlacitka, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(zpravy[0].ikona, Ikona::Stop);
    // The dialog writes its call into a1.txt, so a missing file shows that no dialog was made.
    EXPECT_FALSE(QFile::exists(adresar + QStringLiteral("a1.txt"))) << "no window, no call";
}

TEST_F(Obaly, TlacitkoNPrevezmeOznaceneBehy) {
    pridejBehy(relace.spojeni());
    hlavicka("1000", "kg");
    otevri();
    klikni("suiButton30");
    QString titulek;
    int radku = -1;
    // Runs inside the tags dialog's modal loop; the dialog is found as the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TFnavesky*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        titulek = d->windowTitle();
        radku = modelNavesek(d)->rowCount();
        // Marked last row first: the text follows the list's order.
        oznac(*d, {2, 0});
        QTest::mouseClick(najdi<QPushButton>(d, "suiButtonPrevzit"), Qt::LeftButton);
    });
    klikni("suiButton3");
    EXPECT_EQ(titulek, QStringLiteral("Seznam vytištěných návěsek pro partii  ") + Partie);
    EXPECT_EQ(radku, 3) << "only the runs of the mixture's lot";
    EXPECT_EQ(pole("NAVESKY")->text(), QStringLiteral("1234500-4599,1235000-36100"));
    // The tags taken over are written into the packaging row with the line.
    radek(QStringLiteral("25"), QStringLiteral("40"));
    EXPECT_EQ(vObalech("NAVESKY"), QStringLiteral("1234500-4599,1235000-36100"));
    EXPECT_TRUE(zpravy.isEmpty()) << texty().join(QLatin1Char('|')).toStdString();
}

TEST_F(Obaly, RegistrNavesekSloupceNicOznacenoAZkraceni) {
    pridejBehy(relace.spojeni());
    // Five more runs of Partie without variety data, for 8 rows in all.
    for (int i = 0; i < 5; ++i) {
        const QString od = QStringLiteral("CZ0000") + QString::number(i) + QStringLiteral("0000");
        ASSERT_TRUE(relace.spojeni().proved(
            QStringLiteral("insert into nnavesky (partiecela, odcis, docis, pocet, datumtisku) "
                           "values ('%1', '%2', '%3', 100, '2026-06-01')")
                .arg(Partie, od + QStringLiteral("00"), od + QStringLiteral("99"))));
    }
    TFnavesky d(stav, Partie);
    d.show();
    ASSERT_EQ(modelNavesek(&d)->rowCount(), 8);
    const QStringList pole = {
        QStringLiteral("odcis"),     QStringLiteral("docis"),     QStringLiteral("pocet"),
        QStringLiteral("druh1"),     QStringLiteral("odruda"),    QStringLiteral("generace1"),
        QStringLiteral("hmotnost1"), QStringLiteral("hmotnost2"), QStringLiteral("vzorkovani"),
        QStringLiteral("moridlo1"),  QStringLiteral("moridlo2")};
    // Expected header widths, by position matching the field names above.
    const int sirky[] = {95, 95, 35, 150, 100, 30, 55, 40, 60, 250, 250};
    ASSERT_EQ(modelNavesek(&d)->columnCount(), pole.size());
    for (int c = 0; c < pole.size(); ++c) {
        EXPECT_EQ(modelNavesek(&d)->pole(c), pole[c]);
        EXPECT_EQ(najdi<QTableView>(&d, "suiDBGrid1")->horizontalHeader()->sectionSize(c), sirky[c])
            << pole[c].toStdString();
    }
    auto zarovnani = [&](int c) {
        return modelNavesek(&d)->index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    EXPECT_TRUE(zarovnani(6).testFlag(Qt::AlignRight)) << "the weight";
    // The weight column is right-aligned; the count column is not.
    EXPECT_FALSE(zarovnani(2).testFlag(Qt::AlignRight)) << "the count reads from the left";
    QFile a1(adresar + QStringLiteral("a1.txt"));
    ASSERT_TRUE(a1.open(QIODevice::ReadOnly));
    // The dialog records the stored-procedure call for the lot in a1.txt, in the working
    // directory.
    EXPECT_EQ(a1.readAll().trimmed(), "call nnavesky_seznam_partie(\"" + Partie.toLatin1() + "\")");

    // Nothing marked: the message, and the window stays.
    QTest::mouseClick(najdi<QPushButton>(&d, "suiButtonPrevzit"), Qt::LeftButton);
    ASSERT_EQ(zpravy.size(), 1);
    EXPECT_EQ(zpravy[0].text, QStringLiteral("Nebyl vybrán žádný řádek."));
    EXPECT_EQ(zpravy[0].tlacitka, QStringList{QStringLiteral("Zpět")});
    EXPECT_EQ(zpravy[0].ikona, Ikona::Stop);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.VybraneNavesky.isEmpty());

    // Every run marked: 119 characters, cut to 70.
    najdi<QTableView>(&d, "suiDBGrid1")->horizontalHeader()->resizeSection(0, 140);
    oznac(d, {0, 1, 2, 3, 4, 5, 6, 7});
    QTest::mouseClick(najdi<QPushButton>(&d, "suiButtonPrevzit"), Qt::LeftButton);
    ASSERT_EQ(zpravy.size(), 2);
    EXPECT_EQ(zpravy[1].text, QStringLiteral("POZOR. Text je příliš dlouhý, byl zkrácen."));
    EXPECT_EQ(zpravy[1].ikona, Ikona::Informace);
    // The joined runs are longer than 70 characters. An Informace message warns of the cut, and
    // the dialog is accepted with the first 70 characters.
    EXPECT_EQ(d.VybraneNavesky,
              QStringLiteral("1234500-4599,1234601,1235000-36100,CZ00000000000-99,CZ00001000000-99,"
                             "CZ00002000000-99")
                  .left(70));
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);

    // The column layout and the window's place come back with the next window.
    ASSERT_TRUE(QFile::exists(adresar + QStringLiteral("nnaves.slo")));
    EXPECT_TRUE(IniSoubor(adresar + QStringLiteral("smesi.ini"))
                    .obsahuje(QStringLiteral("TFnavesky"), QStringLiteral("TFnavesky_Left")));
    TFnavesky znovu(stav, Partie);
    znovu.show();
    EXPECT_EQ(najdi<QTableView>(&znovu, "suiDBGrid1")->horizontalHeader()->sectionSize(0), 140);
    QTest::mouseClick(najdi<QPushButton>(&znovu, "suiButtonZpet"), Qt::LeftButton);
    // "Zpět" rejects the dialog and leaves VybraneNavesky empty.
    EXPECT_EQ(znovu.result(), QDialog::Rejected);
    EXPECT_TRUE(znovu.VybraneNavesky.isEmpty());
}
