/*
 * Tests the documents window TForm1 and the helpers that build its list. The pure helpers
 * UdelejSQL, TrideniPodle and BarvaDokladu are checked directly. Every other test uses the
 * SadaOkna fixture: it writes Kavlin05.ini under koren and smesi.ini under prog, starts the window
 * with spust, and checks the window state, the list model, the statement count, the files left on
 * close and the messages gathered in zpravy. A TestDb supplies the server, and in one test a
 * LatencniProxy stands between the server and the window so the link can be cut.
 */
#include "dbf.h"
#include "dotaz.h"
#include "ini.h"
#include "kodovani.h"
#include "latencniproxy.h"
#include "modelvysledku.h"
#include "najdi.h"
#include "sadaokna.h"
#include "seznamdokladu.h"
#include "seznamsql.h"
#include "testdb.h"
#include "tform1.h"
#include "tfstredisko.h"
#include "uvod.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {
// Writes the text as UTF-8 and replaces any earlier content. The ASSERT_TRUE only leaves this
// helper on failure, so the calling test goes on and fails later on missing data.
void zapis(const QString& cesta, const QString& text) {
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

// An empty subclass that gives the TEST_F cases their own fixture name while using all of
// SadaOkna's setup and members.
class Sada : public SadaOkna {};
} // namespace

// UdelejSQL returns the statement as a list of parts: select, the given condition, the cost
// centre, smes = 1, an optional year and the ordering. With no condition the cost centre opens
// with " where", otherwise with " AND". A quote is doubled, so "2'0" becomes '2''0'. An empty year
// leaves out the rokd part, so the first call yields five parts and the second six.
TEST(SeznamSql, PrikazSeznamu) {
    // Every row brings the server's check of its texts; the conditions follow "from smesi".
    auto bezKontroly = [](QStringList s) {
        // The first part must wrap the server's check of the row texts, named mimocp1250, between
        // "select *, " and "from smesi". The stream message shows the actual text when it does
        // not.
        EXPECT_TRUE(s.value(0).startsWith(QStringLiteral("select *, ")) &&
                    s.value(0).endsWith(QStringLiteral(" as mimocp1250 from smesi")))
            << s.value(0).toStdString();
        // Replacing the checked first part keeps the expected lists free of the long check
        // expression.
        s[0] = QStringLiteral("select * from smesi");
        return s;
    };
    EXPECT_EQ(
        bezKontroly(UdelejSQL(QStringLiteral("20"), QString(), QString(),
                              QStringLiteral("order by cislodokla  DESC"))),
        (QStringList{QStringLiteral("select * from smesi"), QString(),
                     QStringLiteral(" where stredisko = '20'"), QStringLiteral(" and smes = 1"),
                     QStringLiteral("order by cislodokla  DESC")}));
    EXPECT_EQ(
        bezKontroly(UdelejSQL(QStringLiteral("2'0"), QStringLiteral(" where nazevosiva like 'J%'"),
                              QStringLiteral("2026"), QStringLiteral("order by datum DESC"))),
        (QStringList{QStringLiteral("select * from smesi"),
                     QStringLiteral(" where nazevosiva like 'J%'"),
                     QStringLiteral(" AND stredisko = '2''0'"), QStringLiteral(" and smes = 1"),
                     QStringLiteral(" AND rokd = '2026'"), QStringLiteral("order by datum DESC")}));
    // A true second argument appends DESC to the named column.
    EXPECT_EQ(TrideniPodle(QStringLiteral("datum"), true), QStringLiteral("order by datum DESC"));
    // A column text that is not accepted is dropped for the default ordering, which has two spaces
    // before DESC.
    EXPECT_EQ(TrideniPodle(QStringLiteral("x; drop"), false),
              QStringLiteral("order by cislodokla  DESC"));
}

TEST(SeznamSql, BarvyDokladu) {
    // One case per row: the nc text, the SM_JAKNC mode and the expected background. A nonzero
    // amount stays white. A zero or empty amount gives red in mode 1 and pink in modes 0 and 2, so
    // "" with mode 1 is treated like "0".
    struct Pripad {
        const char* nc;
        int jaknc;
        QColor barva;
    } pripady[] = {{"12.5", 1, Qt::white},
                   {"0", 1, QColor(255, 0, 0)},
                   {"0.0000", 2, QColor(248, 190, 190)},
                   {"0", 0, QColor(248, 190, 190)},
                   {"", 1, QColor(255, 0, 0)}};
    for (const auto& p : pripady)
        EXPECT_EQ(BarvaDokladu(QString::fromLatin1(p.nc), p.jaknc), p.barva)
            << p.nc << " " << p.jaknc;
}

// A password is set, yet the start through spust() with no argument must never call the responder.
// The start through spust(QString()) in HesloPriStartuUzivatele does prompt.
TEST_F(Sada, StartModulemBezHeslaASeznamStrediska) {
    TestDb db(true);
    kavlinIni(db, QStringLiteral("[Kavlin]\r\nPassword=tajne\r\n"));
    zapis(prog + QStringLiteral("smesi.ini"),
          QStringLiteral("[TForm1]\r\nLabel1_Caption=10\r\nsuiComboBoxRok_ItemIndex=0\r\n"));
    bool heslo = false;
    // The responder only records that a prompt happened; its empty optional would act as leaving
    // the prompt.
    NastavOdpovidacHesla([&](const QString&) {
        heslo = true;
        return std::optional<QString>();
    });
    auto okno = spust();
    ASSERT_TRUE(okno->fazeZobrazeniHotova()) << zpravy.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(heslo);
    EXPECT_TRUE(okno->uvod().isNull()); // closed at once on a module start
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Kavlin05 - směsi"));
    EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();
    // The cost centre comes from Label1_Caption in smesi.ini.
    EXPECT_EQ(okno->stav().stredisko, QStringLiteral("10"));
    EXPECT_EQ(okno->stav().SM_JAKNC, 1);

    ModelVysledku* m = okno->seznam()->modelSeznamu();
    // ItemIndex 0 in the stored settings selects all years, so centre 10 lists all four of its
    // documents.
    ASSERT_EQ(m->rowCount(), 4); // all years
    EXPECT_EQ(m->text(0, QStringLiteral("cislodokla")), QStringLiteral("2026100003"));
    // The newest document sits first, and the list selects the first row.
    EXPECT_EQ(okno->seznam()->vybranyDoklad(), QStringLiteral("2026100003"));
    // The unconfirmed document is red with SM_JAKNC 1.
    int r = -1;
    for (int i = 0; i < m->rowCount(); ++i)
        if (m->text(i, QStringLiteral("cislodokla")) == QLatin1String("2026100002"))
            r = i;
    ASSERT_GE(r, 0);
    // Document 2026100002 is looked up by number, not by a fixed row, so the check holds under any
    // ordering.
    EXPECT_EQ(m->data(m->index(r, 0), Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(m->data(m->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    // Cost centre 10 keeps no pallets.
    EXPECT_FALSE(najdi<QMenu>(okno.get(), "Palety1")->isEnabled());
    EXPECT_EQ(okno->seznam()->vyskaRadku(), 243);
    EXPECT_EQ(okno->seznam()->vyskaPalet(), 0);
    EXPECT_GT(okno->seznam()->modelRadku()->rowCount(), 0);

    // One year: only its documents.
    najdi<QComboBox>(okno.get(), "suiComboBoxRok")
        ->setCurrentIndex(2); // the year before the current one
    // Index 2 of the year box is the previous calendar year, and changing it rebuilds the list at
    // once with the one document of that year.
    EXPECT_EQ(najdi<QComboBox>(okno.get(), "suiComboBoxRok")->currentText(),
              QString::number(QDate::currentDate().year() - 1));
    EXPECT_EQ(m->rowCount(), 1);
    najdi<QComboBox>(okno.get(), "suiComboBoxRok")->setCurrentIndex(0);
    EXPECT_EQ(m->rowCount(), 4);

    // Sorting by the selected column, and the same document selected after the return.
    okno->seznam()->gridSeznam()->setCurrentIndex(
        m->index(2, m->sloupec(QStringLiteral("cislodokla"))));
    // The selection is kept so it can be restored after the re-sort.
    const QString vybrany = okno->seznam()->vybranyDoklad();
    // Sorting by the selected column gives an ascending order without DESC, so the oldest
    // document, 2025100001, moves to the top.
    okno->akce(QStringLiteral("Setditpodlesloupce1"))->trigger();
    EXPECT_EQ(okno->stav().Trideni, QStringLiteral("order by cislodokla"));
    EXPECT_EQ(m->text(0, QStringLiteral("cislodokla")), QStringLiteral("2025100001"));
    // NavratDoSeznamu finds the remembered document again after the re-sort moved it.
    okno->NavratDoSeznamu(vybrany);
    EXPECT_EQ(okno->seznam()->vybranyDoklad(), vybrany);
}

// Centre 20 keeps pallets, so the pallets menu is on and the two lower grids have 395 and 150
// pixels.
TEST_F(Sada, PohybVSeznamuStojiNejvyseDvaDotazy) {
    TestDb db(true);
    kavlinIni(db);
    zapis(prog + QStringLiteral("smesi.ini"), QStringLiteral("[TForm1]\r\nLabel1_Caption=20\r\n"));
    auto okno = spust();
    ASSERT_TRUE(okno->fazeZobrazeniHotova());
    EXPECT_TRUE(najdi<QMenu>(okno.get(), "Palety1")->isEnabled());
    EXPECT_EQ(okno->seznam()->vyskaRadku(), 395);
    EXPECT_EQ(okno->seznam()->vyskaPalet(), 150);
    ModelVysledku* m = okno->seznam()->modelSeznamu();
    ASSERT_EQ(m->rowCount(), 2);
    Spojeni& s = okno->relace().spojeni();
    // pocetPrikazu counts the statements sent on the window's connection, so the difference
    // measures a single move.
    qint64 pred = s.pocetPrikazu();
    // Moving to another row costs exactly two statements: one for the document's rows and one for
    // the pallets.
    okno->seznam()->gridSeznam()->setCurrentIndex(m->index(1, 0));
    EXPECT_EQ(s.pocetPrikazu() - pred, 2); // the rows, then the pallets of the first row
    EXPECT_GT(najdi<QTableView>(okno->seznam(), "DBGrid3")->model()->rowCount(), 0);

    // Rows hidden: moving costs nothing.
    okno->akce(QStringLiteral("Zobrazovatdkydokladu1"))->trigger();
    // Triggering Zobrazovatdkydokladu1 toggles the rows grid off, giving it zero height, and from
    // then on moving loads nothing.
    EXPECT_EQ(okno->seznam()->vyskaRadku(), 0);
    pred = s.pocetPrikazu();
    okno->seznam()->gridSeznam()->setCurrentIndex(m->index(0, 0));
    EXPECT_EQ(s.pocetPrikazu() - pred, 0);
    // Closing saves the toggled state, and the lambda below reads smesi.ini back as Latin-1 text.
    okno->close();
    EXPECT_EQ(QString::fromLatin1([&] {
                  QFile f(prog + QStringLiteral("smesi.ini"));
                  f.open(QIODevice::ReadOnly);
                  return f.readAll();
              }())
                  .contains(QStringLiteral("Zobrazovatdkydokladu1_Checked=False")),
              true);
}

// The exact password "Tajne1" lets the start go on, and a change in letter case does not. The
// six-digit entry is also accepted. Leaving the prompt (nullopt) stops the start.
TEST_F(Sada, HesloPriStartuUzivatele) {
    TestDb db(true);
    kavlinIni(db, QStringLiteral("[Kavlin]\r\nPassword=Tajne1\r\n"));
    struct Pripad {
        std::optional<QString> zadane;
        bool pokracuje;
    } pripady[] = {{QStringLiteral("Tajne1"), true},
                   {QStringLiteral("tajne1"), false},
                   {QStringLiteral("482915"), true},
                   {std::nullopt, false}};
    for (const auto& p : pripady) {
        QString vyzva;
        NastavOdpovidacHesla([&](const QString& v) {
            vyzva = v;
            return p.zadane;
        });
        // Passing an empty QString to spust makes a user's start, which is the start that asks for
        // the password.
        auto okno = spust(QString());
        EXPECT_EQ(vyzva, QStringLiteral("zadej heslo"));
        EXPECT_EQ(okno->fazeZobrazeniHotova(), p.pokracuje)
            << p.zadane.value_or(QStringLiteral("<zpět>")).toStdString();
        if (!p.pokracuje) {
            (void)QTest::qWaitFor([&] { return !okno->isVisible(); }, 3000);
            EXPECT_FALSE(okno->isVisible());
            // An empty list shows that the loading steps after the prompt did not run.
            EXPECT_EQ(okno->seznam()->modelSeznamu()->rowCount(), 0); // no further step ran
        }
    }
}

// Only the connection is configured and smesi.ini does not exist, so every setting takes its
// default. These are CisloPC "00", podnik "0126", test version on and cost centre "999".
TEST_F(Sada, VychoziHodnotyBezSmesiIni) {
    TestDb db(true);
    zapis(koren + QStringLiteral("Kavlin05.ini"),
          QStringLiteral("[LogON]\r\nIP=127.0.0.1\r\nSQLport=%1\r\nDatabase=%2\r\n")
              .arg(TestPort())
              .arg(db.jmeno()));
    auto okno = spust(QString()); // no password set: no prompt on a user's start either
    ASSERT_TRUE(okno->fazeZobrazeniHotova());
    EXPECT_EQ(okno->stav().CisloPC, QStringLiteral("00"));
    EXPECT_EQ(okno->stav().podnik, QStringLiteral("0126"));
    EXPECT_TRUE(okno->stav().TestVerze);
    EXPECT_EQ(najdi<QLabel>(okno.get(), "Label1")->text(), QStringLiteral("999"));
    EXPECT_EQ(okno->stav().stredisko, QStringLiteral("999"));
    EXPECT_EQ(okno->seznam()->modelSeznamu()->rowCount(), 0);
    EXPECT_TRUE(okno->seznam()->modelSeznamu()->otevreno());
    // The start writes exactly one history row for PC "00" with an empty cost centre.
    EXPECT_EQ(db.pocet(QStringLiteral("historiem"), QStringLiteral("pc = '00' and stredisko = ''")),
              1);
    // Closing writes the defaults to a new smesi.ini and leaves data/smesi20.dbf behind.
    okno->close();
    IniSoubor ini(prog + QStringLiteral("smesi.ini"));
    EXPECT_EQ(ini.cti(QStringLiteral("TForm1"), QStringLiteral("Label1_Caption")),
              QStringLiteral("999"));
    EXPECT_EQ(ini.cti(QStringLiteral("TForm1"), QStringLiteral("suiComboBoxRok_ItemIndex")),
              QStringLiteral("0"));
    EXPECT_TRUE(ini.obsahuje(QStringLiteral("TForm1"), QStringLiteral("OvcSplitter1_Position")));
    EXPECT_TRUE(QFile::exists(prog + QStringLiteral("data/smesi20.dbf")));
}

// Closing removes the PDF with the sm05_ prefix and keeps the one with sm06_. It also saves the
// column layout and writes one trace file of numbered checkpoints.
TEST_F(Sada, KonecUklidiAZapomeneRozlozeni) {
    TestDb db(true);
    kavlinIni(db);
    zapis(prog + QStringLiteral("smesi.ini"), QStringLiteral("[TForm1]\r\nLabel1_Caption=10\r\n"));
    QDir().mkpath(koren + QStringLiteral("pdf"));
    for (const char* s : {"pdf/sm05_2026100001.pdf", "pdf/sm06_jiny.pdf"})
        zapis(koren + QString::fromLatin1(s), QStringLiteral("%PDF"));
    // These two files are created in advance so that the later reset can be seen deleting them as
    // well.
    zapis(prog + QStringLiteral("smesiskl.slo"), QStringLiteral("x"));
    zapis(prog + QStringLiteral("nnaves.slo"), QStringLiteral("x"));
    auto okno = spust();
    ASSERT_TRUE(okno->fazeZobrazeniHotova());
    // The user moves and widens a column; the next start shows it so.
    {
        QHeaderView* h = okno->seznam()->gridSeznam()->horizontalHeader();
        const int c = okno->seznam()->modelSeznamu()->sloupec(QStringLiteral("nazevosiva"));
        h->resizeSection(c, 222);
        h->moveSection(h->visualIndex(c), 1);
    }
    okno->close();
    EXPECT_FALSE(QFile::exists(koren + QStringLiteral("pdf/sm05_2026100001.pdf")));
    EXPECT_TRUE(
        QFile::exists(koren + QStringLiteral("pdf/sm06_jiny.pdf"))); // another workstation's
    // The column layout is stored in smesihla.slo on close.
    EXPECT_TRUE(QFile::exists(prog + QStringLiteral("smesihla.slo")));
    // The trace starts at checkpoint 1, passes 555 and 701, and its last line is checkpoint 999.
    QStringList trasy = QDir(prog + QStringLiteral("err")).entryList(QDir::Files);
    ASSERT_EQ(trasy.size(), 1);
    QFile t(prog + QStringLiteral("err/") + trasy[0]);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    QByteArray trasa = t.readAll();
    EXPECT_TRUE(trasa.startsWith("1 ")) << trasa.constData();
    EXPECT_TRUE(trasa.contains("\n555 ") && trasa.contains("\n701 ")) << trasa.constData();
    EXPECT_TRUE(trasa.trimmed().split('\n').last().startsWith("999 "));

    // "Smazat nastavení seznamu" ends the program and the next start has default columns.
    auto druhe = spust();
    ASSERT_TRUE(druhe->fazeZobrazeniHotova());
    {
        QHeaderView* h = druhe->seznam()->gridSeznam()->horizontalHeader();
        const int c = druhe->seznam()->modelSeznamu()->sloupec(QStringLiteral("nazevosiva"));
        EXPECT_EQ(h->sectionSize(c), 222);
        EXPECT_EQ(h->visualIndex(c), 1);
    }
    // Smazatnastavenseznamu1 closes the window and deletes all three .slo files, so the next start
    // gets default columns.
    druhe->akce(QStringLiteral("Smazatnastavenseznamu1"))->trigger();
    (void)QTest::qWaitFor([&] { return !druhe->isVisible(); }, 3000);
    EXPECT_FALSE(druhe->isVisible());
    for (const char* s : {"smesihla.slo", "smesiskl.slo", "nnaves.slo"})
        EXPECT_FALSE(QFile::exists(prog + QString::fromLatin1(s))) << s;
}

TEST_F(Sada, DenniKontrolaVerzeJenPoPrvnimStartu) {
    TestDb db;
    zapis(koren + QStringLiteral("Kavlin05.ini"),
          QStringLiteral("[LogON]\r\nIP=127.0.0.1\r\nSQLport=%1\r\nDatabase=%2\r\n_FTP=127.0.0."
                         "1\r\n_FTPport=1\r\n")
              .arg(TestPort())
              .arg(db.jmeno()));
    // denniKontrola turns on the fixture's daily version check. The _FTP port 1 has no listener,
    // so only the first start of the day reports "Chyba připojení.".
    denniKontrola = true;
    auto prvni = spust(); // the update server is unreachable
    ASSERT_TRUE(prvni->fazeZobrazeniHotova());
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Chyba připojení.")});
    prvni->close();
    zpravy.clear();
    // The second start on the same day skips the check and shows no message.
    auto druhy = spust();
    ASSERT_TRUE(druhy->fazeZobrazeniHotova());
    EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();
    druhy->close();
    // Switched off in the settings: no check on the first start of the next day either.
    zapis(prog + QStringLiteral("smesi.ini"),
          QStringLiteral("[TFmozno]\r\nsuiCheckBoxTestVerze_Checked=False\r\n"
                         "[Dnes]\r\nDatum=2001-01-01\r\n"));
    auto treti = spust();
    ASSERT_TRUE(treti->fazeZobrazeniHotova());
    EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();
}

// Port 1 has no server, yet the window still finishes showing. It gives a single message that
// names the host and shows an empty list.
TEST_F(Sada, NedostupnaDatabazeNespadne) {
    zapis(koren + QStringLiteral("Kavlin05.ini"),
          QStringLiteral("[LogON]\r\nIP=127.0.0.1\r\nSQLport=1\r\n"));
    auto okno = spust();
    ASSERT_TRUE(okno->fazeZobrazeniHotova());
    ASSERT_EQ(zpravy.size(), 1);
    EXPECT_TRUE(zpravy[0].contains(QStringLiteral("127.0.0.1"))) << zpravy[0].toStdString();
    EXPECT_EQ(okno->seznam()->modelSeznamu()->rowCount(), 0);
    zpravy.clear();
    // A port that is not a number gives only the conversion message, not a connection error.
    zapis(koren + QStringLiteral("Kavlin05.ini"), QStringLiteral("[LogON]\r\nSQLport=abc\r\n"));
    auto druhe = spust();
    ASSERT_TRUE(druhe->fazeZobrazeniHotova());
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("'abc' není platné celé číslo.")});
}

// The server goes away while the list is rebuilt: the list empties, and closing the window
// afterwards still runs every end step on a model that lost its rows but not its columns.
TEST_F(Sada, ZtraceneSpojeniPriPrestavbeAKonec) {
    TestDb db(true);
    // The proxy forwards to the test server with no delay. The window connects through
    // linka.port(), so zastav cuts the link while the window is still open.
    LatencniProxy linka("127.0.0.1", TestPort(), std::chrono::milliseconds(0));
    std::string chyba;
    ASSERT_TRUE(linka.spust(0, &chyba)) << chyba;
    zapis(koren + QStringLiteral("Kavlin05.ini"),
          QStringLiteral("[LogON]\r\nIP=127.0.0.1\r\nSQLport=%1\r\nDatabase=%2\r\nCisloPC=05\r\n")
              .arg(linka.port())
              .arg(db.jmeno()));
    smesiIni().zapis(QStringLiteral("TForm1"), QStringLiteral("Label1_Caption"),
                     QStringLiteral("10"));
    auto okno = spust();
    ASSERT_TRUE(okno->fazeZobrazeniHotova()) << zpravy.join(QLatin1Char('|')).toStdString();
    ModelVysledku* m = okno->seznam()->modelSeznamu();
    ASSERT_EQ(m->rowCount(), 4);
    // The Fatal tester aborts the test on the first inconsistency the model reports during the
    // rebuild below.
    QAbstractItemModelTester tester(m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QHeaderView* h = okno->seznam()->gridSeznam()->horizontalHeader();
    const int c = m->sloupec(QStringLiteral("nazevosiva"));
    ASSERT_GE(c, 0);
    h->resizeSection(c, 222);

    linka.zastav();
    zpravy.clear();
    // Index 1 of the year box rebuilds the list over the link that was just cut. This gives one
    // message and leaves the model closed.
    najdi<QComboBox>(okno.get(), "suiComboBoxRok")->setCurrentIndex(1); // rebuilds the list
    EXPECT_EQ(zpravy.size(), 1) << zpravy.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(m->otevreno());
    EXPECT_EQ(m->rowCount(), 0);
    // The model keeps its columns and field names with zero rows, so the end steps can still map
    // the layout by name.
    ASSERT_GT(m->columnCount(), 0);
    for (int k = 0; k < m->columnCount(); ++k)
        EXPECT_FALSE(m->pole(k).isEmpty()) << k;
    // With no rows, data at row 0 returns an invalid QVariant instead of failing.
    EXPECT_FALSE(m->data(m->index(0, 0), Qt::DisplayRole).isValid());

    okno->close();
    // The layout with the user's width, the last checkpoint, the work tables released and
    // the disconnect in the SQL log.
    QFile slo(prog + QStringLiteral("smesihla.slo"));
    ASSERT_TRUE(slo.open(QIODevice::ReadOnly));
    const QByteArray rozlozeni = slo.readAll();
    // The saved layout still holds the width 222 that the user set before the link was lost.
    EXPECT_TRUE(rozlozeni.contains("nazevosiva=") && rozlozeni.contains(",222,"))
        << rozlozeni.constData();
    const QStringList trasy = QDir(prog + QStringLiteral("err")).entryList(QDir::Files);
    ASSERT_EQ(trasy.size(), 1);
    QFile t(prog + QStringLiteral("err/") + trasy[0]);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_TRUE(t.readAll().trimmed().split('\n').last().startsWith("999 "));
    TabulkaDbf hlavicka;
    // The work table must still be a readable DBF after the failed rebuild.
    EXPECT_TRUE(hlavicka.otevri(prog + QStringLiteral("data/smesi20.dbf")));
    QFile log(okno->relace().log().soubor());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    // The last line of the SQL log records the disconnect made on close.
    EXPECT_TRUE(log.readAll().trimmed().split('\n').last().contains("cat: Disconnect"));
}

// A stored cost centre that the numbering cannot use leads to the choice, as when none is
// stored, with a message; the stored text reaches no statement.
TEST_F(Sada, UlozeneNeplatneStrediskoVedeKVolbe) {
    TestDb db(true);
    kavlinIni(db);
    // stredi.sez lists the cost centres 10 and 20 that the choice offers.
    zapis(prog + QStringLiteral("stredi.sez"), QStringLiteral("10\r\n20\r\n"));
    // The document count is kept so the end can show that none of the stored texts deleted
    // anything.
    const int dokladu = db.pocet(QStringLiteral("smesi"));
    const struct {
        const char* kod;
        // vSql is the fragment that must never show up in the SQL log for that stored code.
        const char* vSql; // what a statement built from it would hold
    } pripady[] = {{"A1", "'A1'"},
                   {"1", "'1'"},
                   {"10'; delete from smesi; --", "delete from smesi"},
                   {"99x", "'99x'"}};
    for (const auto& p : pripady) {
        const QString kod = QString::fromUtf8(p.kod);
        SCOPED_TRACE(p.kod);
        zpravy.clear();
        smesiIni().zapis(QStringLiteral("TForm1"), QStringLiteral("Label1_Caption"), kod);
        // The choice is answered with "20" as soon as it is up.
        QString nabidnuto = QStringLiteral("(not shown)");
        // spust blocks inside the modal choice, so this timer polls every 5 ms for the TFstredisko
        // dialog and answers it.
        QTimer hlidac;
        hlidac.setInterval(5);
        QObject::connect(&hlidac, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || d->objectName() != QLatin1String("TFstredisko"))
                return;
            // The timer stops before the click so that it cannot fire again while the dialog is
            // closing.
            hlidac.stop();
            auto* c = d->findChild<QComboBox*>(QStringLiteral("ComboBoxStredisko"));
            ASSERT_TRUE(c);
            // The choice must open empty and not be filled in with the rejected stored code.
            nabidnuto = c->currentText();
            c->lineEdit()->setText(QStringLiteral("20"));
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("ButtonOK")),
                              Qt::LeftButton);
        });
        hlidac.start();
        auto okno = spust();
        hlidac.stop();
        ASSERT_TRUE(okno->fazeZobrazeniHotova()) << zpravy.join(QLatin1Char('|')).toStdString();
        // The message is ZpravaNeplatneStredisko for the stored code, followed by a carriage
        // return and the note that the stored centre was not used.
        EXPECT_EQ(zpravy, QStringList{ZpravaNeplatneStredisko({kod}) +
                                      QStringLiteral("\rUložené středisko nebylo použito, "
                                                     "vyberte středisko.")});
        EXPECT_EQ(nabidnuto, QString());
        EXPECT_EQ(okno->stav().stredisko, QStringLiteral("20"));
        EXPECT_EQ(najdi<QLabel>(okno.get(), "Label1")->text(), QStringLiteral("20"));
        // The chosen centre 20 is used at once, so its two documents are listed.
        EXPECT_EQ(okno->seznam()->modelSeznamu()->rowCount(), 2);
        okno->close();
        // Closing replaces the invalid stored code with the chosen "20".
        EXPECT_EQ(smesiIni().cti(QStringLiteral("TForm1"), QStringLiteral("Label1_Caption")),
                  QStringLiteral("20"));
        QFile log(okno->relace().log().soubor());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
        // The log is read through ZCp1250 before the search, so the fragment is compared as text
        // and not as raw bytes.
        EXPECT_FALSE(ZCp1250(log.readAll()).contains(QString::fromUtf8(p.vSql)));
    }
    // Across all four codes, including the one with a delete statement, the document count stays
    // the same.
    EXPECT_EQ(db.pocet(QStringLiteral("smesi")), dokladu);
}
