// The pallets through the real main window: "Založení palet" of the list's document, the
// pallet picker of a card taken over into a component line, and a mixture that takes
// pallets, is posted and corrected, checked in the database at each step.
#include "dbf.h"
#include "editordokladu.h"
#include "modeltabulky.h"
#include "nadialogu.h"
#include "najdi.h"
#include "pracovnitabulky.h"
#include "sadaokna.h"
#include "seznamdokladu.h"
#include "tfsklpalety.h"
#include "tfzapalety.h"
#include "vyberkaret.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <functional>

namespace {
// Where the dialogs are drawn for a look (kept after the test).
void Snimek(QWidget* w, const QString& jmeno) {
    const QString adr = qEnvironmentVariable("SMESI_TEST_TMP") + QStringLiteral("/snimky/");
    QDir().mkpath(adr);
    w->grab().save(adr + jmeno);
}

void Proved(TestDb& db, const QStringList& prikazy) {
    for (const QString& sql : prikazy)
        ASSERT_TRUE(db.spojeni().proved(sql)) << db.spojeni().chyba().toStdString();
}

// Cost centre 20 keeps pallets. Lot 101 has a card of 2000 kg (2 t) with two full pallets
// of 40 × 25 kg; every pallet of lot 102 is empty.
void Data(TestDb& db, const QString& zakl_mj = QStringLiteral("kg")) {
    const bool tuny = zakl_mj == QLatin1String("t");
    Proved(db,
           {QStringLiteral("insert into strtopc (stred, nazevstr, palety) values ('20', 'Závod', "
                           "1)"),
            QStringLiteral("insert into kavlin (UcetniRok, CislovaniD, SM_JAKNC, SM_vyrobky, "
                           "zakl_mj, kontejnery_DO, uzavreneuo) values ('1', 0, 0, 'N', '%1', 50, "
                           "'202001')")
                .arg(zakl_mj),
            QStringLiteral("insert into skarta (partiecela, lomeni, stredisko, partie, podnik, "
                           "nomenkla, nazevosiva, zustatek, smesi, mj, nc, pc, ulc, vahao1, "
                           "poceto1) values "
                           "('26-0126-00101-01', 0, '20', '260010101', '0126', '1441', 'Jílek', "
                           "%1, 0, '%2', 10, 12, 'C1', %3, 80),"
                           "('26-0126-00102-01', 0, '20', '260010201', '0126', '1443', 'Jetel', "
                           "%1, 0, '%2', 12, 15, 'C2', %3, 80)")
                .arg(tuny ? QStringLiteral("2") : QStringLiteral("2000"), zakl_mj,
                     tuny ? QStringLiteral("0.025") : QStringLiteral("25")),
            QStringLiteral(
                "insert into sklpalety (cislo, partiecela, lomeni, stredisko, misto, pocet, "
                "vahao1, mj, celkem, zbytek, zustatek, puvpocet, puvzusta, datumbal) values "
                "(7, '26-0126-00101-01', 0, '20', 'A-07', 40, 25, 'kg', 1000, 0, 1000, 40, 1000, "
                "'2026-04-20'),"
                "(8, '26-0126-00101-01', 0, '20', 'A-08', 40, 25, 'kg', 1000, 0, 1000, 40, 1000, "
                "'2026-04-20'),"
                "(9, '26-0126-00102-01', 0, '20', 'A-09', 0, 25, 'kg', 0, 0, 0, 40, 1000, "
                "'2026-04-20')")});
}

QString Pallety(TestDb& db) {
    return db.hodnota(QStringLiteral(
        "select group_concat(concat(cislo, ':', pocet, '/', round(celkem, 1), '/', round(zbytek, "
        "1), '/', round(zustatek, 1)) order by cislo separator ' ') from sklpalety where cislo in "
        "(7, 8)"));
}

class PaletyOkna : public SadaOkna {
protected:
    // A new document at cost centre 20 with its header filled and a new line of lot 101
    // whose card is shown in the picker.
    void NovyRadek(TestDb& db, std::unique_ptr<TForm1>& okno) {
        okno = spustNaStredisku(db, QStringLiteral("20"));
        ASSERT_TRUE(okno->fazeZobrazeniHotova());
        ASSERT_TRUE(okno->stav().PaletyStrediska);
        okno->akce(QStringLiteral("Novdoklad1"))->trigger();
        EditorDokladu* e = okno->editor();
        najdi<QDateEdit>(e, "DBDateEditDATUM")->setDate(QDate(2026, 11, 20));
        ASSERT_TRUE(e->kontrolaPole(najdi<QDateEdit>(e, "DBDateEditDATUM")));
        QLineEdit* partie = poleHlavicky(e, QStringLiteral("PARTIE"));
        partie->setText(QStringLiteral("260080001"));
        ASSERT_TRUE(e->kontrolaPole(partie));
        tlacitko(e, QStringLiteral("suiButton21"))->click();
        vyberKartu(e, QStringLiteral("260010101"));
    }
    static void vyberKartu(EditorDokladu* e, const QString& partie) {
        najdi<VyberKaret>(e, "VyberKaret")->filtrujPartii(partie);
        najdi<VyberKaret>(e, "VyberKaret")->show();
    }
    // Marks the pallet rows of the picker's side panel.
    static void vyberPalety(EditorDokladu* e, std::initializer_list<int> radky) {
        QTableView* g = najdi<VyberKaret>(e, "VyberKaret")->gridPalet();
        g->clearSelection();
        for (int r : radky)
            g->selectionModel()->select(g->model()->index(r, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The pallet rows the dialog's grid shows.
    static ModelVyberuPalet* modelPalet(TFsklpalety* d) {
        return qobject_cast<ModelVyberuPalet*>(najdi<QTableView>(d, "suiDBGridPalety")->model());
    }
    static void nastav(TFsklpalety* d, int radek, const QString& pole, const QString& hodnota) {
        ModelVyberuPalet* m = modelPalet(d);
        ASSERT_TRUE(m->setData(m->index(radek, m->sloupec(pole)), hodnota, Qt::EditRole));
    }
    static QString bunka(TFsklpalety* d, int radek, const QString& pole) {
        return modelPalet(d)->index(radek, modelPalet(d)->sloupec(pole)).data().toString();
    }
    static QStringList Odbery(TForm1& okno) {
        TabulkaDbf& p = okno.pracovniTabulky()->palety();
        QStringList o;
        for (bool ok = p.prvni(); ok && !p.jeKonec(); ok = p.dalsi())
            o << QStringLiteral("%1:%2+%3=%4")
                     .arg(p.cele(QStringLiteral("CISLO")))
                     .arg(p.cele(QStringLiteral("POCET")))
                     .arg(p.cislo(QStringLiteral("ZBYTEK")).text(),
                          p.cislo(QStringLiteral("ZUSTATEK")).text());
        return o;
    }
    // Takes the card over with the first pallet full and the second at 10 packages and
    // 12.5 kg loose.
    void prevezmiDvePalety(EditorDokladu* e, bool snimek = false) {
        vyberPalety(e, {0, 1});
        bool videno = false;
        NaDialogu([&](QWidget* w) {
            auto* d = qobject_cast<TFsklpalety*>(w);
            ASSERT_NE(d, nullptr);
            videno = true;
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Palety pro partii"));
            EXPECT_EQ(modelPalet(d)->rowCount(), 2);
            EXPECT_EQ(d->height(), 23 * 2 + 180);
            nastav(d, 1, QStringLiteral("POCET"), QStringLiteral("10"));
            nastav(d, 1, QStringLiteral("ZBYTEK"), QStringLiteral("12,5"));
            // An edit does not recalculate by itself.
            EXPECT_EQ(bunka(d, 1, QStringLiteral("ZUSTATEK")), QStringLiteral("1000"));
            najdi<QPushButton>(d, "suiButtonPrepocitat")->click();
            EXPECT_EQ(bunka(d, 0, QStringLiteral("ZUSTATEK")), QStringLiteral("1000"));
            EXPECT_EQ(bunka(d, 1, QStringLiteral("ZUSTATEK")), QStringLiteral("262,5"));
            EXPECT_EQ(bunka(d, 1, QStringLiteral("PUVZUSTA")), QStringLiteral("1000"));
            EXPECT_EQ(bunka(d, 1, QStringLiteral("PUVPOCET")), QStringLiteral("40"));
            EXPECT_EQ(najdi<QLineEdit>(d, "EditSoucet")->text(), QStringLiteral("1262,5"));
            EXPECT_EQ(najdi<QLineEdit>(d, "EditObalu")->text(), QStringLiteral("50"));
            if (snimek)
                Snimek(d, QStringLiteral("palety-pro-partii.png"));
            najdi<QPushButton>(d, "suiButtonZapsat")->click();
        });
        najdi<QPushButton>(najdi<VyberKaret>(e, "VyberKaret"), "suiButton19")->click();
        EXPECT_TRUE(videno);
    }
};
} // namespace

// "Založení palet" of the list's document: the dialog reads the lot's card, the plan of 30
// packages a pallet adds up (green), "Zpět" at the question writes nothing, the edited
// variety goes into the pallets, numbered on from the highest, and the script's copy is in
// "a.txt".
TEST_F(PaletyOkna, ZalozeniPaletDokladu) {
    TestDb db;
    ASSERT_NO_FATAL_FAILURE(Data(db));
    Proved(db, {QStringLiteral(
                    "insert into smesi (cislodokla, rokd, stredisko, smes, partie, podnik, "
                    "partiecela, lomeni, naz_dru, naz_odru, stupen, nazevosiva, mnozstvi, mj, "
                    "datum) values ('2026200001', '2026', '20', 1, '260080001', '0126', "
                    "'26-0126-00800-01', 0, 'jílek vytrvalý', 'Bača', 'C1', 'Jílek Bača C1', "
                    "10000, 'kg', '2026-11-20')"),
                QStringLiteral("insert into skarta (partiecela, lomeni, stredisko, zustatek, mj, "
                               "vahao1, poceto1) values ('26-0126-00800-01', 0, '20', 10000, "
                               "'kg', 25, 400)"),
                QStringLiteral("insert into sklpalety (cislo, partiecela, stredisko) values "
                               "(120, 'jina', '10')")});
    auto okno = spustNaStredisku(db, QStringLiteral("20"));
    ASSERT_TRUE(okno->fazeZobrazeniHotova());
    EXPECT_TRUE(najdi<QMenu>(okno.get(), "Palety1")->isEnabled());
    QAction* zalozeni = okno->akce(QStringLiteral("Zaloenpalet1"));
    ASSERT_NE(zalozeni, nullptr);
    ASSERT_TRUE(zalozeni->isEnabled());
    ASSERT_EQ(okno->seznam()->vybranyDoklad(), QStringLiteral("2026200001"));
    int odpoved = 2;
    NastavOdpovidac([&](const ZaznamDotazu& z) {
        zpravy << z.text;
        return odpoved;
    });
    bool videno = false;
    NaDialogu([&](QWidget* w) {
        auto* d = qobject_cast<TFzapalety*>(w);
        ASSERT_NE(d, nullptr);
        videno = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Založení palet "));
        EXPECT_EQ(najdi<QLineEdit>(d, "EditObaluCelkem")->text(), QStringLiteral("400"));
        EXPECT_EQ(najdi<QLineEdit>(d, "EditCelkem")->text(), QStringLiteral("0 kg"));
        EXPECT_EQ(najdi<QLineEdit>(d, "EditCelkem")->palette().color(QPalette::Text),
                  QColor(Qt::red));
        EXPECT_TRUE(najdi<QLineEdit>(d, "EditOdruda")->isReadOnly());
        najdi<QSpinBox>(d, "SpinEditP")->setValue(30);
        EXPECT_EQ(najdi<QSpinBox>(d, "SpinEditN")->value(), 13);
        EXPECT_EQ(najdi<QSpinBox>(d, "SpinEditL")->value(), 40);
        EXPECT_EQ(najdi<QLineEdit>(d, "EditCelkem")->text(), QStringLiteral("10 000 kg"));
        EXPECT_EQ(najdi<QLineEdit>(d, "EditCelkem")->palette().color(QPalette::Text),
                  QColor(0, 128, 0));
        EXPECT_FALSE(najdi<QWidget>(d, "RadekOdlisne1")->isVisibleTo(d));
        najdi<QSpinBox>(d, "SpinEditM")->setValue(1);
        EXPECT_TRUE(najdi<QWidget>(d, "RadekOdlisne1")->isVisibleTo(d));
        EXPECT_EQ(najdi<QLineEdit>(d, "EditW1")->text(), QStringLiteral("25"));
        najdi<QSpinBox>(d, "SpinEditO1")->setValue(2);
        najdi<QLineEdit>(d, "EditW1")->setText(QStringLiteral("12,5"));
        EXPECT_EQ(najdi<QLineEdit>(d, "EditCelkem")->text(), QStringLiteral("10 025 kg"));
        EXPECT_EQ(najdi<QLineEdit>(d, "EditCelkem")->palette().color(QPalette::Text),
                  QColor(Qt::red));
        Snimek(d, QStringLiteral("zalozeni-palet-odlisna.png"));
        najdi<QSpinBox>(d, "SpinEditM")->setValue(0);
        EXPECT_EQ(najdi<QLineEdit>(d, "EditCelkem")->text(), QStringLiteral("10 000 kg"));
        najdi<QPushButton>(d, "suiButtonE")->click();
        EXPECT_FALSE(najdi<QLineEdit>(d, "EditOdruda")->isReadOnly());
        najdi<QLineEdit>(d, "EditOdruda")->setText(QStringLiteral("Bača nová"));
        Snimek(d, QStringLiteral("zalozeni-palet.png"));
        // "Zpět" at the question: nothing written, the dialog stays.
        najdi<QPushButton>(d, "suiButtonZalozit")->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(db.pocet(QStringLiteral("sklpalety")), 4);
        odpoved = 1;
        najdi<QPushButton>(d, "suiButtonZalozit")->click();
    });
    zalozeni->trigger();
    ASSERT_TRUE(videno);
    EXPECT_EQ(zpravy, (QStringList{QStringLiteral("Založit palety?\rStandardní: 13"),
                                   QStringLiteral("Založit palety?\rStandardní: 13")}));
    EXPECT_EQ(db.hodnota(QStringLiteral("select concat(count(*), '/', min(cislo), '-', "
                                        "max(cislo), '/', sum(pocet), '/', round(sum(zustatek))) "
                                        "from sklpalety where partiecela = '26-0126-00800-01' and "
                                        "naz_odru = 'Bača nová' and naz_dru = 'jílek vytrvalý'")),
              QStringLiteral("13/121-133/400/10000"));
    QFile a(prog + QStringLiteral("a.txt"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    const QByteArray text = a.readAll();
    EXPECT_TRUE(text.startsWith("BEGIN;\r\n")) << text.left(40).toStdString();
    EXPECT_EQ(text.count("insert into sklpalety"), 13);
}

// The picker of a card taken over with two chosen pallets: 1000 and 262.5 taken, the line's
// quantity their total in the suite's unit, and the withdrawals in the document's pallet
// table. Taking the lot again replaces them; a pallet asked for more than it holds stops
// "Zapsat" until mended.
TEST_F(PaletyOkna, PrevzetiSPaletami) {
    for (const auto& [zakl_mj, mnozstvi] : {std::pair{"kg", "1262,5"}, std::pair{"t", "1,2625"}}) {
        SCOPED_TRACE(zakl_mj);
        zpravy.clear();
        TestDb db;
        ASSERT_NO_FATAL_FAILURE(Data(db, QString::fromLatin1(zakl_mj)));
        std::unique_ptr<TForm1> okno;
        ASSERT_NO_FATAL_FAILURE(NovyRadek(db, okno));
        EditorDokladu* e = okno->editor();
        ASSERT_EQ(najdi<VyberKaret>(e, "VyberKaret")->pocetPalet(), 2);
        ASSERT_NO_FATAL_FAILURE(prevezmiDvePalety(e, zakl_mj == std::string("kg")));
        EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();
        // The line is written as its "Zapsat" writes it.
        EXPECT_FALSE(najdi<QGroupBox>(e, "suiGroupBoxRadek")->isVisible());
        ASSERT_EQ(modelRadku(e)->rowCount(), 1);
        EXPECT_EQ(static_cast<ModelTabulky*>(modelRadku(e))->hodnota(0, QStringLiteral("MNOZSTVI")),
                  QString::fromLatin1(mnozstvi));
        EXPECT_EQ(Odbery(*okno),
                  (QStringList{QStringLiteral("7:40+0=1000"), QStringLiteral("8:10+12.5=262.5")}));

        // The same lot again, from one pallet: first too much, then mended.
        gridRadku(e)->setCurrentIndex(modelRadku(e)->index(0, 0));
        tlacitko(e, QStringLiteral("suiButton22"))->click();
        vyberKartu(e, QStringLiteral("260010101"));
        vyberPalety(e, {1});
        bool videno = false;
        NaDialogu([&](QWidget* w) {
            auto* d = qobject_cast<TFsklpalety*>(w);
            ASSERT_NE(d, nullptr);
            videno = true;
            // The picker is the one made at the start, with only this card's choice.
            EXPECT_EQ(modelPalet(d)->rowCount(), 1);
            EXPECT_EQ(d->height(), 23 + 180);
            nastav(d, 0, QStringLiteral("POCET"), QStringLiteral("41"));
            najdi<QPushButton>(d, "suiButtonPrepocitat")->click();
            EXPECT_EQ(zpravy.value(0), QStringLiteral("Tato paleta má nižší zůstatek!"));
            EXPECT_FALSE(najdi<QPushButton>(d, "suiButtonZapsat")->isEnabled());
            nastav(d, 0, QStringLiteral("POCET"), QStringLiteral("20"));
            najdi<QPushButton>(d, "suiButtonPrepocitat")->click();
            EXPECT_TRUE(najdi<QPushButton>(d, "suiButtonZapsat")->isEnabled());
            najdi<QPushButton>(d, "suiButtonZapsat")->click();
        });
        najdi<QPushButton>(najdi<VyberKaret>(e, "VyberKaret"), "suiButton19")->click();
        EXPECT_TRUE(videno);
        EXPECT_EQ(Odbery(*okno), QStringList{QStringLiteral("8:20+0=500")});
        EXPECT_EQ(modelRadku(e)->rowCount(), 1);
        EXPECT_EQ(static_cast<ModelTabulky*>(modelRadku(e))->hodnota(0, QStringLiteral("MNOZSTVI")),
                  zakl_mj == std::string("kg") ? QStringLiteral("500") : QStringLiteral("0,5"));

        // "Zpět" in the picker changes nothing.
        gridRadku(e)->setCurrentIndex(modelRadku(e)->index(0, 0));
        tlacitko(e, QStringLiteral("suiButton22"))->click();
        vyberKartu(e, QStringLiteral("260010101"));
        vyberPalety(e, {0});
        NaDialogu([&](QWidget* w) { tlacitko(w, "suiButtonZpet")->click(); });
        najdi<QPushButton>(najdi<VyberKaret>(e, "VyberKaret"), "suiButton19")->click();
        EXPECT_EQ(Odbery(*okno), QStringList{QStringLiteral("8:20+0=500")});
        tlacitko(e, QStringLiteral("suiButton14"))->click();

        // "Zrušit" of the line takes its withdrawals with it.
        gridRadku(e)->setCurrentIndex(modelRadku(e)->index(0, 0));
        tlacitko(e, QStringLiteral("suiButton23"))->click();
        EXPECT_EQ(modelRadku(e)->rowCount(), 0);
        EXPECT_TRUE(Odbery(*okno).isEmpty());
    }
}

// A card whose pallets are all empty offers none and is taken over without a question.
TEST_F(PaletyOkna, KartaBezPalet) {
    TestDb db;
    ASSERT_NO_FATAL_FAILURE(Data(db));
    std::unique_ptr<TForm1> okno;
    ASSERT_NO_FATAL_FAILURE(NovyRadek(db, okno));
    EditorDokladu* e = okno->editor();
    vyberKartu(e, QStringLiteral("260010201"));
    EXPECT_EQ(najdi<VyberKaret>(e, "VyberKaret")->pocetPalet(), 0);
    EXPECT_EQ(najdi<VyberKaret>(e, "VyberKaret")->gridPalet()->model()->rowCount(), 0);
    najdi<QPushButton>(najdi<VyberKaret>(e, "VyberKaret"), "suiButton19")->click();
    EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(poleRadku(e, QStringLiteral("PARTIECELA"))->text(),
              QStringLiteral("26-0126-00102-01"));
    EXPECT_TRUE(Odbery(*okno).isEmpty());
}

// Pallets that hold more than the card may give go through the card's balance check as a
// typed quantity does: refused, and neither the line nor the document's pallets change.
TEST_F(PaletyOkna, PaletyNadZustatekKarty) {
    TestDb db;
    ASSERT_NO_FATAL_FAILURE(Data(db));
    Proved(db, {QStringLiteral(
                   "update skarta set zustatek = 1100 where partiecela = '26-0126-00101-01'")});
    std::unique_ptr<TForm1> okno;
    ASSERT_NO_FATAL_FAILURE(NovyRadek(db, okno));
    EditorDokladu* e = okno->editor();
    vyberPalety(e, {0, 1});
    NaDialogu([&](QWidget* w) { tlacitko(w, "suiButtonZapsat")->click(); });
    najdi<QPushButton>(najdi<VyberKaret>(e, "VyberKaret"), "suiButton19")->click();
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Nelze vydat! Na kartě je menší zůstatek.")});
    EXPECT_TRUE(Odbery(*okno).isEmpty());
    EXPECT_TRUE(najdi<QGroupBox>(e, "suiGroupBoxRadek")->isVisible());
    EXPECT_EQ(modelRadku(e)->rowCount(), 0);
    EXPECT_TRUE(poleRadku(e, QStringLiteral("PARTIECELA"))->text().isEmpty());
}

// A mixture takes two pallets and is posted: the withdrawals are in smesipa, the first
// pallet is empty and the second had a package opened for the loose 12.5 kg. A correction
// posted as it is gives both back and takes them again (the same state, no second set of
// rows); a correction without the pallets gives every pallet back exactly.
TEST_F(PaletyOkna, ZapisAOpravaSPaletami) {
    TestDb db;
    ASSERT_NO_FATAL_FAILURE(Data(db));
    std::unique_ptr<TForm1> uk;
    ASSERT_NO_FATAL_FAILURE(NovyRadek(db, uk));
    TForm1& okno = *uk;
    EditorDokladu* e = okno.editor();
    ASSERT_NO_FATAL_FAILURE(prevezmiDvePalety(e));
    const QString pred = Pallety(db);
    EXPECT_EQ(pred, QStringLiteral("7:40/1000.0/0.0/1000.0 8:40/1000.0/0.0/1000.0"));
    tlacitko(e, "suiButton15")->click();
    ASSERT_FALSE(okno.editorOtevren()) << zpravy.join(QLatin1Char('|')).toStdString();
    const QString cislo = QStringLiteral("2026200001");
    ASSERT_EQ(okno.seznam()->vybranyDoklad(), cislo);
    const QString odebrano = QStringLiteral("7:0/0.0/0.0/0.0 8:29/725.0/12.5/737.5");
    EXPECT_EQ(Pallety(db), odebrano);
    const QString smesipa = QStringLiteral(
        "select group_concat(concat(cislo, ':', pocet, '+', round(zbytek, 1), '=', "
        "round(zustatek, 1)) order by cislo separator ' ') from smesipa where cislodokla = '%1'");
    EXPECT_EQ(db.hodnota(smesipa.arg(cislo)), QStringLiteral("7:40+0.0=1000.0 8:10+12.5=262.5"));
    EXPECT_EQ(db.hodnota(QStringLiteral(
                  "select round(zustatek, 1) from skarta where partiecela = '26-0126-00101-01'")),
              QStringLiteral("737.5"));

    // Corrected as it is: given back and taken again.
    zpravy.clear();
    okno.akce(QStringLiteral("Opravit1"))->trigger();
    ASSERT_TRUE(okno.editorOtevren()) << zpravy.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Odbery(okno),
              (QStringList{QStringLiteral("7:40+0=1000"), QStringLiteral("8:10+12.5=262.5")}));
    tlacitko(e, "suiButton15")->click();
    ASSERT_FALSE(okno.editorOtevren()) << zpravy.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Pallety(db), odebrano);
    EXPECT_EQ(db.hodnota(smesipa.arg(cislo)), QStringLiteral("7:40+0.0=1000.0 8:10+12.5=262.5"));

    // Corrected without the pallets: the line deleted and taken again from the card alone.
    zpravy.clear();
    ASSERT_TRUE(okno.seznam()->vyber(cislo));
    okno.akce(QStringLiteral("Opravit1"))->trigger();
    ASSERT_TRUE(okno.editorOtevren());
    gridRadku(e)->setCurrentIndex(modelRadku(e)->index(0, 0));
    tlacitko(e, QStringLiteral("suiButton23"))->click();
    EXPECT_TRUE(Odbery(okno).isEmpty());
    tlacitko(e, QStringLiteral("suiButton21"))->click();
    vyberKartu(e, QStringLiteral("260010101"));
    najdi<VyberKaret>(e, "VyberKaret")->gridPalet()->clearSelection();
    najdi<QPushButton>(najdi<VyberKaret>(e, "VyberKaret"), "suiButton19")->click();
    EXPECT_EQ(zpravy.last(), QStringLiteral("Není vybrána žádná paleta!\rPokračovat bez výběru?"));
    poleRadku(e, QStringLiteral("MNOZSTVI"))->setText(QStringLiteral("100"));
    tlacitko(e, QStringLiteral("suiButton13"))->click();
    tlacitko(e, "suiButton15")->click();
    ASSERT_FALSE(okno.editorOtevren()) << zpravy.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Pallety(db), pred);
    EXPECT_EQ(db.pocet(QStringLiteral("smesipa")), 0);
    EXPECT_EQ(db.hodnota(QStringLiteral(
                  "select round(zustatek, 1) from skarta where partiecela = '26-0126-00101-01'")),
              QStringLiteral("1900.0"));
}
