// A clerk at the keyboard: a whole mixture and its correction typed with key events on the
// focused widget only, the windows measured against a small office screen.
#include "dbf.h"
#include "dotaz.h"
#include "editordokladu.h"
#include "enterdalsi.h"
#include "ini.h"
#include "modelvysledku.h"
#include "mrizka.h"
#include "nadialogu.h"
#include "najdi.h"
#include "pracovnitabulky.h"
#include "sadaokna.h"
#include "seznamdokladu.h"
#include "strankaobalu.h"
#include "testdb.h"
#include "tform1.h"
#include "vyberceniku.h"
#include "vyberkaret.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {
// The screen of a common office laptop, less the title bar of a window.
constexpr int SirkaObrazovky = 1366;
constexpr int VyskaObrazovky = 768 - 30;

void data(TestDb& db, bool palety) {
    for (const QString& sql :
         {QStringLiteral("insert into strtopc (stred, nazevstr, palety) values ('10', 'Sklad', %1)")
              .arg(palety ? 1 : 0),
          QStringLiteral("insert into kavlin (UcetniRok, CislovaniD, SM_JAKNC, SM_vyrobky, "
                         "zakl_mj, kontejnery_DO, uzavreneuo) values ('1', 0, 0, 'N', 'kg', 50, "
                         "'202001')"),
          QStringLiteral("insert into skarta (partiecela, lomeni, stredisko, partie, podnik, "
                         "nomenkla, nazevosiva, zustatek, smesi, mj, nc, pc, ulc, vahao1) values "
                         "('26-0126-00101-01', 0, '10', '260010101', '0126', '1441', 'Jílek', "
                         "500, 0, 'kg', 10, 12, 'C1', 25),"
                         "('26-0126-00102-01', 0, '10', '260010201', '0126', '1443', 'Jetel', "
                         "500, 0, 'kg', 12, 15, 'C2', 25)"),
          QStringLiteral("insert into cenik (nomenkla, nazevosiva, mj, druh, odruda, stupen, "
                         "naz_dru, naz_odru, dan, vahao, pro_labor) values "
                         "('600000000025', 'Pytel 25 kg', 'ks', '', '', '', '', '', 21, 0.15, "
                         "'A')")})
        ASSERT_TRUE(db.spojeni().proved(sql)) << db.spojeni().chyba().toStdString();
    if (palety) {
        ASSERT_TRUE(db.spojeni().proved(QStringLiteral(
            "insert into sklpalety (stredisko, partiecela, lomeni, cislo, misto, pocet, vahao1, "
            "mj, celkem, zbytek, zustatek) values "
            "('10', '26-0126-00101-01', 0, 1, 'A1', 10, 25, 'kg', 250, 0, 250),"
            "('10', '26-0126-00101-01', 0, 2, 'A2', 10, 25, 'kg', 250, 0, 250)")))
            << db.spojeni().chyba().toStdString();
    }
}

class Klavesnice : public SadaOkna {
protected:
    void SetUp() override {
        SadaOkna::SetUp();
        EnterDalsiPole::zapni();
        // Every message box is answered from the keyboard: Enter on its default button.
        NastavOdpovidac({});
        m_odpovidac = new QTimer;
        m_odpovidac->setInterval(20);
        QObject::connect(m_odpovidac, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->property("odpovezeno").toBool())
                return;
            box->setProperty("odpovezeno", true);
            zpravy << box->text();
            QPointer<QWidget> rodic = box->parentWidget() ? box->parentWidget()->window() : nullptr;
            QWidget* f = QApplication::focusWidget();
            QTest::keyClick(f && f->window() == box ? f : box, Qt::Key_Return);
            // The window manager gives the activation back to the window under the box;
            // the offscreen platform has none.
            QTimer::singleShot(0, [rodic] {
                if (rodic)
                    rodic->activateWindow();
            });
        });
        m_odpovidac->start();
    }
    void TearDown() override {
        delete m_odpovidac;
        SadaOkna::TearDown();
    }

    std::unique_ptr<TForm1> start(const TestDb& db) {
        auto okno = spustNaStredisku(db);
        okno->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(okno.get()));
        return okno;
    }
    static QWidget* fokus() { return QApplication::focusWidget(); }
    // One key on the focused widget, then the queued focus moves run.
    static void klavesa(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* f = fokus();
        ASSERT_NE(f, nullptr) << "no focused widget";
        QTest::keyClick(f, static_cast<Qt::Key>(k), m);
        QTest::qWait(10);
    }
    static void pis(const QString& text) {
        QWidget* f = fokus();
        ASSERT_NE(f, nullptr) << "no focused widget";
        QTest::keyClicks(f, text);
    }
    // Select what the field holds and type over it.
    static void prepis(const QString& text) {
        klavesa(Qt::Key_A, Qt::ControlModifier);
        pis(text);
    }
    // Tab until the widget has the focus; a read-only field on the way is a fault.
    void tabNa(QWidget* cil, int nejvic = 60) {
        for (int i = 0; i < nejvic && fokus() != cil; ++i) {
            klavesa(Qt::Key_Tab);
            if (auto* e = qobject_cast<QLineEdit*>(fokus())) {
                EXPECT_FALSE(e->isReadOnly())
                    << "Tab stopped on the read-only field " << e->objectName().toStdString();
            }
        }
        ASSERT_EQ(fokus(), cil) << "Tab did not reach " << cil->objectName().toStdString()
                                << "; the focus is on "
                                << (fokus() ? fokus()->objectName().toStdString() : "nothing");
    }
    // The window fits the small screen and shows the given buttons whole.
    static void vejdeSe(QWidget* okno, std::initializer_list<QWidget*> tlacitka = {}) {
        EXPECT_LE(okno->width(), SirkaObrazovky) << okno->objectName().toStdString();
        EXPECT_LE(okno->height(), VyskaObrazovky) << okno->objectName().toStdString();
        for (QWidget* b : tlacitka) {
            ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
            const QRect r(b->mapTo(okno, QPoint(0, 0)), b->size());
            EXPECT_TRUE(okno->rect().contains(r))
                << b->objectName().toStdString() << " lies outside its window";
        }
    }

    QTimer* m_odpovidac = nullptr;
};
} // namespace

TEST_F(Klavesnice, SmesAOpravaBezMysi) {
    TestDb db;
    ASSERT_NO_FATAL_FAILURE(data(db, false));
    auto uk = start(db);
    TForm1& okno = *uk;
    EditorDokladu* e = okno.editor();
    const QSize velikost = okno.size();

    // "Nový doklad": the date first, typed as one field; Tab goes on to the lot.
    ASSERT_NO_FATAL_FAILURE(klavesa(Qt::Key_N, Qt::ControlModifier));
    ASSERT_TRUE(okno.editorOtevren());
    ASSERT_EQ(fokus(), najdi<QDateEdit>(e, "DBDateEditDATUM"));
    pis(QStringLiteral("20112026"));
    klavesa(Qt::Key_Tab);
    EXPECT_EQ(najdi<QDateEdit>(e, "DBDateEditDATUM")->date(), QDate(2026, 11, 20));
    ASSERT_EQ(fokus(), poleHlavicky(e, QStringLiteral("PARTIE"))) << "one Tab leaves the date";
    pis(QStringLiteral("260080001"));
    klavesa(Qt::Key_Return);
    ASSERT_EQ(fokus(), poleHlavicky(e, QStringLiteral("PODNIK")));

    // Two lots, each looked up from its typed number and taken from the picker by Enter.
    for (const char* partie : {"260010101", "260010201"}) {
        ASSERT_NO_FATAL_FAILURE(tabNa(tlacitko(e, "suiButton21")));
        klavesa(Qt::Key_Return);
        ASSERT_EQ(fokus(), poleRadku(e, QStringLiteral("PARTIE")));
        pis(QString::fromLatin1(partie));
        klavesa(Qt::Key_Tab);
        ASSERT_TRUE(najdi<VyberKaret>(e, "VyberKaret")->isVisible()) << partie;
        EXPECT_EQ(najdi<VyberKaret>(e, "VyberKaret")->pocetZobrazenych(), 1);
        ASSERT_EQ(fokus(), najdi<VyberKaret>(e, "VyberKaret")->grid());
        vejdeSe(&okno, {najdi<QPushButton>(najdi<VyberKaret>(e, "VyberKaret"), "suiButton19"),
                        najdi<QPushButton>(najdi<VyberKaret>(e, "VyberKaret"), "suiButton20"),
                        tlacitko(e, "suiButton15"), tlacitko(e, "suiButton16")});
        klavesa(Qt::Key_Return);
        EXPECT_FALSE(najdi<VyberKaret>(e, "VyberKaret")->isVisible());
        ASSERT_EQ(fokus(), poleRadku(e, QStringLiteral("MNOZSTVI")));
        prepis(QStringLiteral("100"));
        ASSERT_NO_FATAL_FAILURE(tabNa(tlacitko(e, "suiButton13")));
        klavesa(Qt::Key_Return);
        EXPECT_FALSE(najdi<QGroupBox>(e, "suiGroupBoxRadek")->isVisible());
    }
    EXPECT_EQ(okno.size(), velikost) << "the picker took its room from the editor";
    // The new rows are shown whole at once.
    QTableView* g = gridRadku(e);
    for (int c = 0; c < g->model()->columnCount(); ++c)
        EXPECT_GE(g->horizontalHeader()->sectionSize(c),
                  static_cast<QAbstractItemView*>(g)->sizeHintForColumn(c))
            << c;

    // The packaging page: one line of 8 bags of 25 kg from the price list.
    EXPECT_EQ(fokus(), tlacitko(e, "suiButton21")) << "ready for the next line";
    ASSERT_NO_FATAL_FAILURE(klavesa(Qt::Key_Tab, Qt::ControlModifier));
    ASSERT_EQ(najdi<QTabWidget>(e, "suiPageControl1")->currentIndex(), 1);
    StrankaObalu* o = najdi<StrankaObalu>(e, "StrankaObalu");
    ASSERT_NO_FATAL_FAILURE(tabNa(o->findChild<QPushButton*>(QStringLiteral("suiButton30"))));
    klavesa(Qt::Key_Return);
    ASSERT_EQ(fokus(), o->findChild<QPushButton*>(QStringLiteral("suiButton33")));
    klavesa(Qt::Key_Return);
    auto* cenik = o->findChild<VyberCeniku*>();
    ASSERT_TRUE(cenik && cenik->isVisible());
    klavesa(Qt::Key_Return);
    EXPECT_FALSE(cenik->isVisible());
    ASSERT_EQ(fokus()->objectName(), QStringLiteral("EditObaluVAHAO1KG"));
    pis(QStringLiteral("25"));
    klavesa(Qt::Key_Tab);
    pis(QStringLiteral("8"));
    ASSERT_NO_FATAL_FAILURE(tabNa(o->findChild<QPushButton*>(QStringLiteral("suiButton31"))));
    klavesa(Qt::Key_Return);
    vejdeSe(&okno, {tlacitko(e, "suiButton15"), tlacitko(e, "suiButton16")});

    // "Zapsat" and its question, both by Enter.
    ASSERT_NO_FATAL_FAILURE(tabNa(tlacitko(e, "suiButton15")));
    klavesa(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !okno.editorOtevren(); }, 5000))
        << zpravy.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Zapsat provedené změny?")});
    const QString cislo = okno.seznam()->vybranyDoklad();
    ASSERT_FALSE(cislo.isEmpty());
    EXPECT_EQ(
        db.hodnota(QStringLiteral(
                       "select group_concat(concat(partiecela, ':', round(mnozstvi), ':', datum) "
                       "order by smes desc, partiecela) from smesi where cislodokla = '%1'")
                       .arg(cislo)),
        QStringLiteral("26-0126-00800-01:200:2026-11-20,26-0126-00101-01:100:2026-11-20,"
                       "26-0126-00102-01:100:2026-11-20"));
    EXPECT_EQ(db.hodnota(QStringLiteral("select concat(nomenkla, ':', round(poceto), ':', "
                                        "round(vahao1), ':', round(mnozstvi)) from smesiobal")),
              QStringLiteral("600000000025:8:25:200"));

    // The correction of one quantity: the second line, its lot unchanged, is not looked up.
    zpravy.clear();
    QTest::qWait(20);
    EXPECT_EQ(fokus(), okno.seznam()->gridSeznam()) << "back in the list";
    ASSERT_NO_FATAL_FAILURE(klavesa(Qt::Key_O, Qt::ControlModifier));
    ASSERT_TRUE(okno.editorOtevren()) << zpravy.join(QLatin1Char('|')).toStdString();
    ASSERT_NO_FATAL_FAILURE(tabNa(gridRadku(e)));
    klavesa(Qt::Key_Down);
    ASSERT_EQ(gridRadku(e)->currentIndex().row(), 1);
    ASSERT_NO_FATAL_FAILURE(tabNa(tlacitko(e, "suiButton22")));
    klavesa(Qt::Key_Return);
    ASSERT_EQ(fokus(), poleRadku(e, QStringLiteral("PARTIE")));
    EXPECT_EQ(poleRadku(e, QStringLiteral("PARTIE"))->text(), QStringLiteral("260010201"));
    klavesa(Qt::Key_Tab);
    EXPECT_FALSE(najdi<VyberKaret>(e, "VyberKaret")->isVisible())
        << "an unchanged lot opened the picker again";
    ASSERT_EQ(fokus(), poleRadku(e, QStringLiteral("MNOZSTVI")));
    prepis(QStringLiteral("150"));
    ASSERT_NO_FATAL_FAILURE(tabNa(tlacitko(e, "suiButton13")));
    klavesa(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(tabNa(tlacitko(e, "suiButton15")));
    klavesa(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !okno.editorOtevren(); }, 5000))
        << zpravy.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Zapsat provedené změny?")});
    EXPECT_EQ(db.hodnota(QStringLiteral("select group_concat(concat(partiecela, ':', "
                                        "round(mnozstvi)) order by smes desc, partiecela) from "
                                        "smesi where cislodokla = '%1'")
                             .arg(cislo)),
              QStringLiteral("26-0126-00800-01:250,26-0126-00101-01:100,26-0126-00102-01:150"));
    EXPECT_EQ(db.hodnota(QStringLiteral("select group_concat(round(zustatek) order by partiecela) "
                                        "from skarta where stredisko = '10'")),
              QStringLiteral("400,350,250"));
    EXPECT_EQ(okno.size(), velikost);
}

// A year like 6003 or 1989 typed into the date is refused with a message; the date keeps
// the focus and the header keeps the date it had.
TEST_F(Klavesnice, DatumMimoRozsahOdmitnuto) {
    TestDb db;
    ASSERT_NO_FATAL_FAILURE(data(db, false));
    auto uk = start(db);
    TForm1& okno = *uk;
    EditorDokladu* e = okno.editor();
    ASSERT_NO_FATAL_FAILURE(klavesa(Qt::Key_N, Qt::ControlModifier));
    ASSERT_EQ(fokus(), najdi<QDateEdit>(e, "DBDateEditDATUM"));
    const QDate puvodni = najdi<QDateEdit>(e, "DBDateEditDATUM")->date();
    for (const char* spatne : {"20116003", "20111989"}) {
        zpravy.clear();
        pis(QString::fromLatin1(spatne));
        klavesa(Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !zpravy.isEmpty(); }, 2000)) << spatne;
        EXPECT_TRUE(zpravy.first().startsWith(QStringLiteral("Datum míchání"))) << spatne;
        EXPECT_TRUE(zpravy.first().contains(QStringLiteral("01.01.1990"))) << spatne;
        QTest::qWait(50);
        EXPECT_EQ(fokus(), najdi<QDateEdit>(e, "DBDateEditDATUM")) << spatne;
        EXPECT_EQ(okno.pracovniTabulky()->hlavicka().datum(QStringLiteral("DATUM")), puvodni)
            << spatne;
    }
    // With the separators typed as well.
    zpravy.clear();
    pis(QStringLiteral("20.11.2026"));
    klavesa(Qt::Key_Tab);
    EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(fokus(), poleHlavicky(e, QStringLiteral("PARTIE")));
    EXPECT_EQ(okno.pracovniTabulky()->hlavicka().datum(QStringLiteral("DATUM")),
              QDate(2026, 11, 20));
}

// Enter in the only field of a dialog answers it: the start-up password, the cost-centre
// choice.
TEST_F(Klavesnice, EnterVJedinemPoliDialogu) {
    TestDb db;
    ASSERT_NO_FATAL_FAILURE(data(db, false));
    kavlinIni(db, QStringLiteral("[Kavlin]\r\nPassword=Tajne1\r\n"));
    smesiIni().zapis(QStringLiteral("TForm1"), QStringLiteral("Label1_Caption"),
                     QStringLiteral("10"));
    zapisSoubor(prog + QStringLiteral("stredi.sez"), QStringLiteral("10\r\n20\r\n"));
    QStringList otevrene, zustalo;
    // Types into the open dialog's focused field, presses Enter, and looks whether the
    // dialog went; one left open is closed so the test goes on.
    auto odpovez = [&](const QString& text) {
        NaDialogu([&, text](QWidget* d) {
            otevrene << QString::fromLatin1(d->metaObject()->className());
            QWidget* f = QApplication::focusWidget();
            QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(f, text);
            QTest::keyClick(f, Qt::Key_Return);
            QTimer::singleShot(200, [&, d] {
                if (QApplication::activeModalWidget() == d && d->isVisible()) {
                    zustalo << QString::fromLatin1(d->metaObject()->className());
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                }
            });
        });
    };
    odpovez(QStringLiteral("Tajne1"));
    auto uk = spust(QString());
    TForm1& okno = *uk;
    EXPECT_TRUE(okno.fazeZobrazeniHotova());
    okno.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
    odpovez(QStringLiteral("20"));
    ASSERT_NO_FATAL_FAILURE(klavesa(Qt::Key_S, Qt::ControlModifier));
    QTest::qWait(50);
    EXPECT_EQ(otevrene,
              (QStringList{QStringLiteral("QInputDialog"), QStringLiteral("TFstredisko")}));
    EXPECT_TRUE(zustalo.isEmpty())
        << "Enter did not answer " << zustalo.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(okno.stav().stredisko, QStringLiteral("20"));
}

// At a cost centre with pallets the picker with its pallets opens inside the window as it
// is; the window fits the small screen and its buttons stay in it. The card's details show
// numbers the Czech way.
TEST_F(Klavesnice, VyberKaretSPaletamiSeVejde) {
    TestDb db;
    ASSERT_NO_FATAL_FAILURE(data(db, true));
    auto uk = start(db);
    TForm1& okno = *uk;
    EditorDokladu* e = okno.editor();
    vejdeSe(&okno);
    const QSize velikost = okno.size();
    ASSERT_NO_FATAL_FAILURE(klavesa(Qt::Key_N, Qt::ControlModifier));
    ASSERT_TRUE(okno.editorOtevren());
    tlacitko(e, "suiButton21")->setFocus();
    klavesa(Qt::Key_Return);
    pis(QStringLiteral("260010101"));
    klavesa(Qt::Key_Return);
    VyberKaret* v = najdi<VyberKaret>(e, "VyberKaret");
    ASSERT_TRUE(v->isVisible());
    ASSERT_TRUE(najdi<QGroupBox>(v, "PanelPaletyKontejnery")->isVisible());
    EXPECT_EQ(v->pocetPalet(), 2);
    QTest::qWait(20);
    EXPECT_EQ(okno.size(), velikost);
    vejdeSe(&okno,
            {najdi<QPushButton>(v, "suiButton19"), najdi<QPushButton>(v, "suiButton20"),
             tlacitko(e, "suiButton15"), tlacitko(e, "suiButton16"), tlacitko(e, "suiButton13")});
    auto* detaily = v->findChild<QLabel*>(QStringLiteral("LabelDetailyKarty"));
    ASSERT_NE(detaily, nullptr);
    EXPECT_TRUE(detaily->text().contains(QStringLiteral("<b>Váha 1 o:</b> 25<")))
        << detaily->text().toStdString();
    // Esc leaves the picker as its "Zpět" does.
    klavesa(Qt::Key_Escape);
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(fokus(), poleRadku(e, QStringLiteral("PARTIE")));
}

// Until the list is there the rows pane under it stays collapsed: without a database the
// list never comes, and neither does the pane.
TEST_F(Klavesnice, PanelRadkuSbalenDoSeznamu) {
    zapisSoubor(koren + QStringLiteral("Kavlin05.ini"),
                QStringLiteral("[LogON]\r\nIP=127.0.0.1\r\nSQLport=1\r\nDatabase=zadna\r\n"));
    auto okno = spust();
    ASSERT_TRUE(okno->fazeZobrazeniHotova());
    EXPECT_EQ(okno->seznam()->vyskaRadku(), 0);
    EXPECT_EQ(okno->seznam()->vyskaPalet(), 0);
}

// The price list beside the header and the works list of a line are finished from the
// keyboard: Enter takes the row over, Esc goes back.
TEST_F(Klavesnice, CenikAPraceKlavesnici) {
    TestDb db;
    ASSERT_NO_FATAL_FAILURE(data(db, false));
    ASSERT_TRUE(db.spojeni().proved(QStringLiteral(
        "insert into cenik (nomenkla, nazevosiva, mj, druh, odruda, stupen, naz_dru, naz_odru, "
        "dan, vahao, pro_labor, prace, nc, pc) values ('000000000777', 'Čištění', 'kg', '', '', "
        "'', '', '', 21, 0, 'N', 'CIS', 2, 3)")));
    auto uk = start(db);
    TForm1& okno = *uk;
    EditorDokladu* e = okno.editor();
    ASSERT_NO_FATAL_FAILURE(klavesa(Qt::Key_N, Qt::ControlModifier));
    klavesa(Qt::Key_Tab);
    pis(QStringLiteral("260080001"));
    QPushButton* odruda = tlacitko(e, "suiButton25");
    ASSERT_NO_FATAL_FAILURE(tabNa(odruda));
    vejdeSe(&okno);
    VyberCeniku* cenik = najdi<VyberCeniku>(e, "VyberCeniku");
    klavesa(Qt::Key_Return);
    ASSERT_TRUE(cenik->isVisible()) << "Enter pressed the focused button";
    klavesa(Qt::Key_Escape);
    EXPECT_FALSE(cenik->isVisible());
    ASSERT_EQ(fokus(), odruda);
    klavesa(Qt::Key_Return);
    ASSERT_TRUE(cenik->isVisible());
    klavesa(Qt::Key_Return);
    EXPECT_FALSE(cenik->isVisible());
    EXPECT_EQ(poleHlavicky(e, QStringLiteral("NOMENKLA"))->text(), QStringLiteral("600000000025"));
    EXPECT_EQ(fokus(), poleHlavicky(e, QStringLiteral("PC")));

    // An unknown work code offers the works list; Enter takes its row.
    tlacitko(e, "suiButton21")->setFocus();
    klavesa(Qt::Key_Return);
    ASSERT_EQ(fokus(), poleRadku(e, QStringLiteral("PARTIE")));
    QString dialog;
    NaDialogu([&](QWidget* d) {
        dialog = d->objectName();
        vejdeSe(d);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    pis(QStringLiteral("XYZ"));
    klavesa(Qt::Key_Tab);
    EXPECT_EQ(dialog, QStringLiteral("SeznamPrac"));
    EXPECT_EQ(poleRadku(e, QStringLiteral("PARTIE"))->text(), QStringLiteral("CIS"));
    EXPECT_EQ(poleRadku(e, QStringLiteral("NAZEVOSIVA"))->text(), QStringLiteral("Čištění"));
}

// The size the user gave the main window comes back at the next start; a stored size the
// screen cannot hold is cut to the screen.
TEST_F(Klavesnice, VelikostOknaPoRestartu) {
    TestDb db;
    ASSERT_NO_FATAL_FAILURE(data(db, false));
    {
        auto okno = start(db);
        okno->resize(760, 580);
        okno->close();
    }
    {
        auto okno = start(db);
        EXPECT_EQ(okno->size(), QSize(760, 580));
        okno->close();
    }
    smesiIni().zapis(QStringLiteral("TForm1"), QStringLiteral("Form1_Width"),
                     QStringLiteral("5000"));
    auto okno = start(db);
    const QSize obrazovka = okno->screen()->availableGeometry().size();
    EXPECT_LE(okno->width(), obrazovka.width());
    EXPECT_LE(okno->height(), obrazovka.height());
}

// A grid sized while its ids had two digits widens the column when a three-digit id
// comes; a column the user made wider than its content keeps its width.
TEST(Mrizka, SloupecRosteSObsahem) {
    auto vysledek = [](std::initializer_list<const char*> id) {
        Vysledek v;
        v.pridejPole({QStringLiteral("id"), TypPole::Cele});
        v.pridejPole({QStringLiteral("popis"), TypPole::Text});
        for (const char* i : id)
            v.pridejRadek({QByteArray(i), QByteArray("x")});
        return v;
    };
    QWidget okno;
    QTableView* g = NovaMrizka(&okno, QStringLiteral("grid"));
    ModelVysledku m;
    g->setModel(&m);
    m.nastav(vysledek({"7", "12"}));
    g->resizeColumnsToContents();
    g->horizontalHeader()->resizeSection(1, 300);
    const int sirka = g->horizontalHeader()->sectionSize(0);
    m.nastav(vysledek({"7", "12", "118888"}));
    EXPECT_GT(g->horizontalHeader()->sectionSize(0), sirka);
    EXPECT_GE(g->horizontalHeader()->sectionSize(0),
              static_cast<QAbstractItemView*>(g)->sizeHintForColumn(0));
    EXPECT_EQ(g->horizontalHeader()->sectionSize(1), 300);
}
