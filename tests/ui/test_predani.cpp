// The hand-overs from the main window's menu against the database and the stand-ins of
// the outside programs: "Generace Kalkulace" with hurn.exe, "Tisk ULČ komponent" with
// pdftk, xdg-open and xdg-email.
#include "dbf.h"
#include "hodiny.h"
#include "ini.h"
#include "modelvysledku.h"
#include "pdfnastroje.h"
#include "sadaokna.h"
#include "seznamdokladu.h"
#include "tfkontfa.h"
#include "tfsmeska.h"
#include "zaznamvolani.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {
// A small real PDF of `stran` pages, each saying which protocol and page it is.
QByteArray Protokol(const QString& ulc, int stran) {
    QByteArray pdf;
    QBuffer b(&pdf);
    b.open(QIODevice::WriteOnly);
    {
        // The writer and the painter live only in this inner block, so the painter ends and the
        // writer finishes the PDF into the buffer before `pdf` is returned; returned any earlier,
        // the bytes would not yet form a complete file.
        QPdfWriter w(&b);
        QPainter p(&w);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 24));
        // Pages count from 1, and a new page is opened only before each page after the first, so
        // `stran` = 3 gives two newPage calls and three pages.
        for (int i = 1; i <= stran; ++i) {
            if (i > 1)
                w.newPage();
            // This text is what SeznamNahledATiskVsech later looks for with pdf::Text, for example
            // "Protokol C26-3 strana 2" on the joined file's page for that protocol's second page.
            p.drawText(QPointF(500, 1500), QStringLiteral("Protokol %1 strana %2").arg(ulc).arg(i));
        }
    }
    return pdf;
}

// A file that cannot be opened reads as an empty array, so Radky turns a log that was never
// written into an empty list.
QByteArray Precti(const QString& cesta) {
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Cost centre 10, base unit "t". Document 2610000001 mixes five lots: 00101 (two rows, card
// C26-2, protocol of 1 page), 00102 (card C26-3, 2 pages), 00103 (no card), 00104 (card
// C26-9, nothing stored), 00105 (card C26-5, 3 pages); two packaging lines. Document
// 2610000002 mixes only 00104.
void Data(TestDb& db) {
    Spojeni& s = db.spojeni();
    // The placeholders are filled in two steps: arg(document, partie) takes %1 and %2, arg(0)
    // takes the lowest one left (%3, the numeric lomeni), and the last arg fills %4 partiecela, %5
    // nazevosiva and %6 smes, in the column order of the smesi insert below.
    const QString lot = QStringLiteral("('%1', '2026', '10', '%2', '0126', %3, '%4', '%5', 10, "
                                       "'kg', '2026-05-04', '%6', '1900-01-01')");
    // Card row: partiecela, lomeni 0, centre 10, partie, podnik, name, balance 100 kg and the
    // card's ULČ in the last place.
    const QString karta = QStringLiteral("('%1', 0, '10', '%2', '0126', '%3', 100, 'kg', '%4')");
    // The first row is the mix itself of document 2610000001 (smes '1'); the ULČ dialog lists only
    // the component lots, never this one.
    QStringList radky{
        lot.arg(QStringLiteral("2610000001"), QStringLiteral("260050001"))
            .arg(0)
            .arg(QStringLiteral("26-0126-00500-01"), QStringLiteral("Směs"), QStringLiteral("1"))};
    // Component rows, smes '0': "00101" appears twice, so one lot has two rows; for c = "00102"
    // the partie is "260100102" and partiecela "26-0126-00102-01".
    for (const char* c : {"00101", "00102", "00101", "00103", "00104", "00105"})
        radky << lot.arg(QStringLiteral("2610000001"), QStringLiteral("2601") + QLatin1String(c))
                     .arg(0)
                     .arg(QStringLiteral("26-0126-%1-01").arg(QLatin1String(c)),
                          QStringLiteral("Komponenta"), QStringLiteral("0"));
    // Document 2610000002 gets its own mix row plus one component, lot 00104, which has a card but
    // no stored protocol.
    radky << lot.arg(QStringLiteral("2610000002"), QStringLiteral("260050201"))
                 .arg(0)
                 .arg(QStringLiteral("26-0126-00502-01"), QStringLiteral("Směs 2"),
                      QStringLiteral("1"))
          << lot.arg(QStringLiteral("2610000002"), QStringLiteral("260100104"))
                 .arg(0)
                 .arg(QStringLiteral("26-0126-00104-01"), QStringLiteral("Komponenta"),
                      QStringLiteral("0"));
    // Statements run in this order and each must succeed, with the database's error text printed
    // otherwise; the kavlin row's zakl_mj 't' is the base unit the calculation dialog shows, and
    // the second packaging line (1262.5 kg, 101 pieces of 12.5, with its labels) is the one whose
    // values reach hurn.exe's command line.
    for (const QString& sql :
         {QStringLiteral("insert into strtopc (stred, nazevstr, palety) values ('10', 'Sklad', 0)"),
          QStringLiteral("insert into kavlin (UcetniRok, CislovaniD, SM_JAKNC, SM_vyrobky, "
                         "zakl_mj, kontejnery_DO) values ('1', 0, 1, 'A', 't', 50)"),
          QStringLiteral("insert into smesi (cislodokla, rokd, stredisko, partie, podnik, lomeni, "
                         "partiecela, nazevosiva, mnozstvi, mj, datum, smes, datumzauct) values ") +
              radky.join(QLatin1Char(',')),
          QStringLiteral("insert into skarta (partiecela, lomeni, stredisko, partie, podnik, "
                         "nazevosiva, zustatek, mj, ulc) values ") +
              QStringList{karta.arg(QStringLiteral("26-0126-00101-01"), QStringLiteral("260010101"),
                                    QStringLiteral("Jílek"), QStringLiteral("C26-2")),
                          karta.arg(QStringLiteral("26-0126-00102-01"), QStringLiteral("260010201"),
                                    QStringLiteral("Jetel"), QStringLiteral("C26-3")),
                          karta.arg(QStringLiteral("26-0126-00104-01"), QStringLiteral("260010401"),
                                    QStringLiteral("Kostřava"), QStringLiteral("C26-9")),
                          karta.arg(QStringLiteral("26-0126-00105-01"), QStringLiteral("260010501"),
                                    QStringLiteral("Lipnice"), QStringLiteral("C26-5"))}
                  .join(QLatin1Char(',')),
          QStringLiteral("insert into smesiobal (cislodokla, stredisko, nomenkla, nazevosiva, "
                         "mnozstvi, mj, poceto, vahao1, vahao1kg, navesky, cislopv9) values "
                         "('2610000001', '10', '600000000025', 'Pytel 25 kg', 1000, 'kg', 40, 25, "
                         "25, '', ''),"
                         "('2610000001', '10', '600000000012', 'Pytel 12,5 kg', 1262.5, 'kg', "
                         "101, 12.5, 12.5, '1234500-4599, 1234601', '')")})
        ASSERT_TRUE(s.proved(sql)) << s.chyba().toStdString();
    // Protocols are stored as type 19 rows in doklady, keyed by the ULČ and passed as a binary
    // parameter; 1 + 2 + 3 gives the 6 pages the joined files are checked for.
    const struct {
        const char* ulc;
        int stran;
    } protokoly[] = {{"C26-2", 1}, {"C26-3", 2}, {"C26-5", 3}};
    for (const auto& p : protokoly)
        ASSERT_TRUE(s.provedSBinarnim(
            QStringLiteral(
                "insert into doklady (typ, cislodokladu, popis, obsah) values (19, '%1', "
                "'ULČ', ?)")
                .arg(QLatin1String(p.ulc)),
            Protokol(QLatin1String(p.ulc), p.stran)))
            << s.chyba().toStdString();
}

// SetUp puts TestToolsDir first on PATH, so hurn.exe, pdftk, xdg-open and xdg-email launched by
// name come from there, and clears the SMESI_ variables that steer them, since the process
// environment would otherwise carry one test's settings into the next; TearDown restores PATH and
// the clock.
class Predani : public SadaOkna {
protected:
    void SetUp() override {
        SadaOkna::SetUp();
        // Saved before the change so TearDown can put back the exact earlier value.
        puvodniPath = qgetenv("PATH");
        // The test tools directory is joined with ':' so it is searched ahead of every directory
        // on the old PATH.
        qputenv("PATH", TestToolsDir().toUtf8() + ':' + puvodniPath);
        for (const char* p : {"SMESI_ZAZNAM", "SMESI_HURN_CISLO", "SMESI_HURN_ZRUSIT",
                              "SMESI_HURN_CEKEJ", "SMESI_XDG_EMAIL_KOD"})
            qunsetenv(p);
    }
    void TearDown() override {
        // Clears any clock a test fixed with Hodiny::nastav, as Odeslani does, before the next
        // test starts.
        Hodiny::nastav({});
        qputenv("PATH", puvodniPath);
        SadaOkna::TearDown();
    }
    // The dialog the action opens, handled by `obsluha` while it is modal; false when no
    // dialog of that class opened.
    template <class D> bool sDialogem(QAction* akce, const std::function<void(D&)>& obsluha) {
        // `otevren` and `obsluha` are captured by reference, so the timer's lambda must run before
        // this method returns for the result to count.
        bool otevren = false;
        // The zero timer is queued before the trigger, so it fires from inside the modal dialog's
        // own event loop, while the dialog is the active modal widget.
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) {
                otevren = true;
                obsluha(*d);
                // A handler that leaves the dialog open would keep trigger() blocked in the modal
                // loop; rejecting it lets trigger() return.
                if (d->isVisible())
                    d->reject();
            }
        });
        akce->trigger();
        // True only when, at the moment the timer fired, the active modal widget was of class D.
        return otevren;
    }
    // Display text of column `c` in every row, top to bottom; empty cells give empty strings, so
    // rows stay aligned across columns.
    static QStringList Sloupec(const QTableView* g, int c) {
        QStringList t;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            t << g->model()->index(r, c).data().toString();
        return t;
    }
    // A single trailing newline is dropped first, so "a\nb\n" gives two lines, not three; a
    // missing or empty file gives an empty list.
    static QStringList Radky(const QString& soubor) {
        QString t = QString::fromUtf8(Precti(soubor));
        t.chop(t.endsWith(QLatin1Char('\n')) ? 1 : 0);
        return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
    }
    QByteArray puvodniPath;
};

TEST_F(Predani, KalkulaceZMenu) {
    TestDb db;
    Data(db);
    auto okno = spustNaStredisku(db);
    ASSERT_TRUE(okno->fazeZobrazeniHotova()) << zpravy.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(okno->seznam()->vyber(QStringLiteral("2610000001")));
    QAction* akce = okno->akce(QStringLiteral("GeneraceKalkulace1"));
    ASSERT_TRUE(akce && akce->isEnabled());
    // Each run of hurn.exe from the tools directory adds one line with its quoted arguments, so
    // the line count tells how many times the module ran.
    const QString log = prog + QStringLiteral("hurn.exe.log");
    // The hand-back file the number is read from; the second part of the test writes a stale one
    // here.
    const QString pv9 = prog + QStringLiteral("pv9smes.txt");
    // `cislo` queries the packaging line again on every call, so it sees what the window's own
    // connection wrote.
    const QString id =
        db.hodnota(QStringLiteral("select id from smesiobal where nomenkla = '600000000012'"));
    auto cislo = [&] {
        return db.hodnota(QStringLiteral("select cislopv9 from smesiobal where id = ") + id);
    };
    Spojeni& s = okno->relace().spojeni();

    // The second line chosen; the module's number comes back ended by CR LF.
    qputenv("SMESI_HURN_CISLO", "KA0042");
    // Statements run on the window's connection are counted before and after, to pin the work to
    // exactly two.
    const qint64 pred = s.pocetPrikazu();
    EXPECT_TRUE(sDialogem<TFsmesKA>(akce, [&](TFsmesKA& d) {
        auto* g = d.findChild<QTableView*>(QStringLiteral("suiDBGrid1"));
        ASSERT_TRUE(g);
        // One row per packaging line of document 2610000001.
        ASSERT_EQ(g->model()->rowCount(), 2);
        EXPECT_EQ(g->model()->headerData(7, Qt::Horizontal).toString(),
                  QStringLiteral("Kalkulace"));
        // Column 6 shows the base unit 't' from kavlin, not the lines' own 'kg'; column 7 holds
        // the calculation number, still empty for both lines.
        EXPECT_EQ(Sloupec(g, 6), (QStringList{QStringLiteral("t"), QStringLiteral("t")}));
        EXPECT_EQ(Sloupec(g, 7), (QStringList{QString(), QString()}));
        // Row 1 is the 12.5 kg line, id `id`, whose values appear in the expected command line
        // below.
        g->setCurrentIndex(g->model()->index(1, 0));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("suiButtonVytvor")),
                          Qt::LeftButton);
    }));
    EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();
    // One run with the quantity and piece weight written with a decimal comma (1262.5 becomes
    // "1262,5"), the line's labels passed as one argument, then the document number and the piece
    // count 101.
    EXPECT_EQ(Radky(log), QStringList{QStringLiteral(
                              "\"hurn.exe\" \"/NKA\" \"10\" \"26-0126-00500-01\" \"0126\" \"0\" "
                              "\"1262,5\" \"12,5\" \"600000000012\" \"1234500-4599, 1234601\" "
                              "\"2610000001\" \"101\"")});
    // Stored without the CR LF the module ended it with.
    EXPECT_EQ(cislo(), QStringLiteral("KA0042"));
    // The lines read and the number written: two statements.
    EXPECT_EQ(s.pocetPrikazu() - pred, 2);
    // After the module ends, both the action and the window are enabled again.
    EXPECT_TRUE(akce->isEnabled());
    EXPECT_TRUE(okno->isEnabled());

    // The number is shown the next time; a stale hand-back file is deleted before the
    // module starts, so a calculation the user cancels writes nothing.
    {
        QFile f(pv9);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("STARE\r\n");
    }
    // The module now ends without handing a number back.
    qputenv("SMESI_HURN_ZRUSIT", "1");
    EXPECT_TRUE(sDialogem<TFsmesKA>(akce, [&](TFsmesKA& d) {
        auto* g = d.findChild<QTableView*>(QStringLiteral("suiDBGrid1"));
        ASSERT_TRUE(g);
        // Reopening reads the stored number back into column 7 of the second row only.
        EXPECT_EQ(Sloupec(g, 7), (QStringList{QString(), QStringLiteral("KA0042")}));
        g->setCurrentIndex(g->model()->index(1, 0));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("suiButtonVytvor")),
                          Qt::LeftButton);
    }));
    // A second log line: the module did run again.
    EXPECT_EQ(Radky(log).size(), 2);
    // The stale file was removed before the run and the cancelled module wrote no new one, so the
    // stored number stays unchanged.
    EXPECT_FALSE(QFile::exists(pv9));
    EXPECT_EQ(cislo(), QStringLiteral("KA0042"));

    // "Zpět" starts nothing.
    EXPECT_TRUE(sDialogem<TFsmesKA>(akce, [&](TFsmesKA& d) {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("suiButtonZpet")),
                          Qt::LeftButton);
    }));
    EXPECT_EQ(Radky(log).size(), 2);
    EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();

    // While a document is being written the work table holds its packaging: no dialog.
    okno->akce(QStringLiteral("Novdoklad1"))->trigger();
    ASSERT_TRUE(okno->editorOtevren());
    EXPECT_FALSE(sDialogem<TFsmesKA>(akce, [](TFsmesKA&) {}));
    // The work table's packaging count stays 0, so the refused action left it untouched.
    EXPECT_EQ(okno->pracovniTabulky()->obaly().pocet(), 0);
}

TEST_F(Predani, KalkulaceUzBezi) {
    TestDb db;
    Data(db);
    auto okno = spustNaStredisku(db);
    ASSERT_TRUE(okno->fazeZobrazeniHotova()) << zpravy.join(QLatin1Char('|')).toStdString();
    // A module the user left open elsewhere: a process named hurn.exe.
    const QString jinde = koren + QStringLiteral("jinde/");
    // A link named hurn.exe to /bin/sleep gives a running process carrying that name, outside the
    // program directory.
    QDir().mkpath(jinde);
    ASSERT_TRUE(QFile::link(QStringLiteral("/bin/sleep"), jinde + QStringLiteral("hurn.exe")));
    QProcess bezi;
    // Sleeping 60 s keeps the process alive for the whole test; it is killed at the end.
    bezi.start(jinde + QStringLiteral("hurn.exe"), {QStringLiteral("60")});
    ASSERT_TRUE(bezi.waitForStarted());
    EXPECT_TRUE(BeziKalkulace());
    // With the module already running, no dialog opens, the user gets one message and no new
    // hurn.exe is launched, so no log exists.
    EXPECT_FALSE(
        sDialogem<TFsmesKA>(okno->akce(QStringLiteral("GeneraceKalkulace1")), [](TFsmesKA&) {}));
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Ukončete modul KA.")});
    EXPECT_FALSE(QFile::exists(prog + QStringLiteral("hurn.exe.log")));
    // Once the process is killed and reaped, BeziKalkulace reports false, showing the check looks
    // at live processes only.
    bezi.kill();
    bezi.waitForFinished();
    EXPECT_FALSE(BeziKalkulace());
}

class Ulc : public Predani {
protected:
    // Selects the document in the list and runs the ULČ dialog with `f`; EXPECT rather than
    // ASSERT, so a failed selection still lets the test go on.
    void otevri(TForm1& okno, const QString& cislo, const std::function<void(TFkontFa&)>& f) {
        EXPECT_TRUE(okno.seznam()->vyber(cislo));
        EXPECT_TRUE(sDialogem<TFkontFa>(okno.akce(QStringLiteral("TiskULkomponent1")), f));
    }
};

TEST_F(Ulc, SeznamNahledATiskVsech) {
    TestDb db;
    Data(db);
    auto okno = spustNaStredisku(db);
    ASSERT_TRUE(okno->fazeZobrazeniHotova()) << zpravy.join(QLatin1Char('|')).toStdString();
    Spojeni& s = okno->relace().spojeni();
    const QString doku = prog + QStringLiteral("data/doku.pdf");
    // Each row with a stored copy adds "ULČ#row" with the row counted from 1, in the grid's order,
    // to check the joined file's page order and the gathered file names.
    QStringList poradi;
    // Statements run while "Tisk všech" is handled.
    qint64 prikazu = 0;
    otevri(*okno, QStringLiteral("2610000001"), [&](TFkontFa& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Kontrola a tisk ULČ komponent"));
        auto* g = d.findChild<QTableView*>(QStringLiteral("suiDBGrid1"));
        ASSERT_TRUE(g);
        QStringList titulky;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            titulky << g->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(titulky,
                  (QStringList{QStringLiteral("Partie"), QStringLiteral("lomeni"),
                               QStringLiteral("ulč na skartě"), QStringLiteral("Název osiva"),
                               QStringLiteral("ULČ kopie")}));
        // The lot of two rows is listed once; a lot without a card has neither ULČ nor name.
        QHash<QString, QStringList> radek;
        // Each lot is mapped to its ULČ on the card, name and stored copy, read from columns 2, 3
        // and 4.
        const QStringList partie = Sloupec(g, 0);
        for (int r = 0; r < partie.size(); ++r)
            radek[partie[r]] = {Sloupec(g, 2)[r], Sloupec(g, 3)[r], Sloupec(g, 4)[r]};
        // Five rows for the five component lots: 00101 is listed once despite its two rows, and
        // the mix row is not listed.
        ASSERT_EQ(partie.size(), 5) << partie.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(radek[QStringLiteral("26-0126-00101-01")],
                  (QStringList{QStringLiteral("C26-2"), QStringLiteral("Jílek"),
                               QStringLiteral("C26-2")}));
        EXPECT_EQ(radek[QStringLiteral("26-0126-00103-01")],
                  (QStringList{QString(), QString(), QString()}));
        // Lot 00104 has a card, but its ULČ C26-9 has no stored protocol, so the copy column stays
        // empty.
        EXPECT_EQ(radek[QStringLiteral("26-0126-00104-01")],
                  (QStringList{QStringLiteral("C26-9"), QStringLiteral("Kostřava"), QString()}));
        const QStringList kopie = Sloupec(g, 4);
        for (int r = 0; r < kopie.size(); ++r)
            if (!kopie[r].isEmpty())
                poradi << kopie[r] + QLatin1Char('#') + QString::number(r + 1);

        // A double click on a stored copy writes it to dok.pdf and opens it; elsewhere
        // nothing happens.
        const int c23 = kopie.indexOf(QStringLiteral("C26-3"));
        // The log is removed so the wait below counts only the opening done here.
        QFile::remove(prog + QStringLiteral("xdg-open.log"));
        // A double click on column 0 of a row with a copy, then on column 4 of a row without one;
        // neither writes dok.pdf.
        emit g->doubleClicked(g->model()->index(c23, 0));
        emit g->doubleClicked(g->model()->index(kopie.indexOf(QString()), 4));
        EXPECT_FALSE(QFile::exists(prog + QStringLiteral("dok.pdf")));
        // Column 4 of C26-3's row writes its 2-page protocol to dok.pdf.
        emit g->doubleClicked(g->model()->index(c23, 4));
        EXPECT_EQ(pdf::PocetStran(prog + QStringLiteral("dok.pdf")), 2);
        // xdg-open may write its log only after the click has returned, so the test waits up to 5
        // s for the line.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return Radky(prog + QStringLiteral("xdg-open.log")).size() == 1; }, 5000));
        EXPECT_EQ(Radky(prog + QStringLiteral("xdg-open.log")),
                  QStringList{QStringLiteral("xdg-open ") + prog + QStringLiteral("dok.pdf")});

        // "Tisk všech": the stored protocols in the list's order, joined, opened; the
        // dialog closes.
        QFile::remove(prog + QStringLiteral("xdg-open.log"));
        prikazu = s.pocetPrikazu();
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("suiButtonTisk")),
                          Qt::LeftButton);
        prikazu = s.pocetPrikazu() - prikazu;
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();
    // Fetching all three protocols takes a single statement, not one per row.
    EXPECT_EQ(prikazu, 1); // every protocol in one statement
    ASSERT_EQ(poradi.size(), 3);
    // 1 + 2 + 3 pages: every stored protocol is in the joined file.
    EXPECT_EQ(pdf::Spust(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), doku}).trimmed(),
              QStringLiteral("6"));
    const QHash<QString, int> stran{
        {QStringLiteral("C26-2"), 1}, {QStringLiteral("C26-3"), 2}, {QStringLiteral("C26-5"), 3}};
    // Pages are expected back to back in list order: with C26-2, C26-3, C26-5 in that order, page
    // 1, then pages 2–3, then pages 4–6.
    int strana = 1;
    for (const QString& p : poradi) {
        const QString ulc = p.section(QLatin1Char('#'), 0, 0);
        for (int i = 1; i <= stran[ulc]; ++i, ++strana)
            EXPECT_TRUE(pdf::Text(doku, strana)
                            .contains(QStringLiteral("Protokol %1 strana %2").arg(ulc).arg(i)))
                << strana;
        // Each gathered into data/ under its row's number.
        EXPECT_TRUE(QFile::exists(prog + QStringLiteral("data/") + p.section(QLatin1Char('#'), 1) +
                                  QStringLiteral(".pdf")));
    }
    // "?.pdf" matches one-character names only, so doku.pdf is not counted and exactly the three
    // row files remain.
    EXPECT_EQ(QDir(prog + QStringLiteral("data")).entryList({QStringLiteral("?.pdf")}).size(), 3);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Radky(prog + QStringLiteral("xdg-open.log")).size() == 1; }, 5000));
    // The joined file, not one of the row files, is the one opened.
    EXPECT_EQ(Radky(prog + QStringLiteral("xdg-open.log")),
              QStringList{QStringLiteral("xdg-open ") + doku});
}

TEST_F(Ulc, Odeslani) {
    TestDb db;
    Data(db);
    // The sender address comes from this ini section and ends up as the mailto link's from= part.
    zapisSoubor(prog + QStringLiteral("fols.ini"),
                QStringLiteral("[TFmozno]\r\nEditEmail_Text=prodej@osiva.cz\r\n"));
    auto okno = spustNaStredisku(db);
    ASSERT_TRUE(okno->fazeZobrazeniHotova()) << zpravy.join(QLatin1Char('|')).toStdString();
    // Fixed after the start, whose daily check goes by today's date.
    Hodiny::nastav([] { return QDateTime(QDate(2026, 12, 11), QTime(10, 0, 0)); });
    // The stored copies in grid order; the body is expected to list them in the same order.
    QStringList ulc;
    otevri(*okno, QStringLiteral("2610000001"), [&](TFkontFa& d) {
        auto* g = d.findChild<QTableView*>(QStringLiteral("suiDBGrid1"));
        for (const QString& k : Sloupec(g, 4))
            if (!k.isEmpty())
                ulc << k;
        auto* email = d.findChild<QLineEdit*>(QStringLiteral("EditEmail"));
        auto* odeslat = d.findChild<QPushButton*>(QStringLiteral("suiButtonOdeslat"));
        ASSERT_TRUE(email && odeslat);
        // Sending is disabled while the address field is empty.
        EXPECT_FALSE(odeslat->isEnabled());
        // The field's wiring; the address rule itself has its table in the unit tests.
        const struct {
            const char* text;
            bool povoleno;
        } pripady[] = {{"odberatel@zahrada.cz", true},
                       {"odberatel@zahrada.cz;neplatna", false},
                       {"odberatel@zahrada.cz;druhy@zahrada.cz;", true},
                       {"", false}};
        for (const auto& p : pripady) {
            // Cleared before typing, so each case is judged on its own text.
            email->clear();
            QTest::keyClicks(email, QString::fromUtf8(p.text));
            EXPECT_EQ(odeslat->isEnabled(), p.povoleno) << p.text;
        }
        // The last case left the field empty, so this types the full two-address text from
        // scratch.
        QTest::keyClicks(email, QStringLiteral("odberatel@zahrada.cz;druhy@zahrada.cz;"));
        QTest::mouseClick(odeslat, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();
    const QString priloha = prog + QStringLiteral("data/ulce.pdf");
    // One call logged by the xdg-email on PATH, split into its arguments.
    const auto volani = ZaznamyVolani(prog + QStringLiteral("xdg-email.log"));
    ASSERT_EQ(volani.size(), 1);
    ASSERT_EQ(ulc.size(), 3);
    // The body starts with ", " before the ULČs and ends with the fixed clock's time; in the
    // mailto link the addresses are joined by "; " URL-encoded as "%3B%20", and the trailing
    // semicolon is dropped.
    EXPECT_EQ(volani[0],
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"),
                           QStringLiteral("ULCe"), QStringLiteral("--body"),
                           QStringLiteral("V priloze zasiláme ULCe: , ") +
                               ulc.join(QStringLiteral(", ")) +
                               QStringLiteral("\n\nGenerovano systemem Kavlin05 - 11.12.2026 "
                                              "10:00:00"),
                           QStringLiteral("--attach"), priloha,
                           QStringLiteral("mailto:odberatel@zahrada.cz%3B%20druhy@zahrada.cz"
                                          "?from=prodej@osiva.cz")}));
    // The attachment holds all six pages of the three protocols.
    EXPECT_EQ(
        pdf::Spust(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), priloha}).trimmed(),
        QStringLiteral("6"));

    // The mail program fails: the message.
    qputenv("SMESI_XDG_EMAIL_KOD", "3");
    otevri(*okno, QStringLiteral("2610000001"), [&](TFkontFa& d) {
        QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("EditEmail")),
                         QStringLiteral("odberatel@zahrada.cz"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("suiButtonOdeslat")),
                          Qt::LeftButton);
    });
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Chyba při odesílání e-mailu!")});
}

TEST_F(Ulc, ZadnyUlozenyProtokol) {
    TestDb db;
    Data(db);
    auto okno = spustNaStredisku(db);
    ASSERT_TRUE(okno->fazeZobrazeniHotova()) << zpravy.join(QLatin1Char('|')).toStdString();
    // An old joined file must not be opened as if it were this document's.
    QDir().mkpath(prog + QStringLiteral("data"));
    // A leftover joined file, which must be deleted and not opened.
    zapisSoubor(prog + QStringLiteral("data/doku.pdf"), QStringLiteral("stary"));
    // Document 2610000002 has only lot 00104, which has no stored protocol.
    otevri(*okno, QStringLiteral("2610000002"), [&](TFkontFa& d) {
        auto* g = d.findChild<QTableView*>(QStringLiteral("suiDBGrid1"));
        // One component row, with an empty copy.
        EXPECT_EQ(Sloupec(g, 4), QStringList{QString()});
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("suiButtonTisk")),
                          Qt::LeftButton);
        QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("EditEmail")),
                         QStringLiteral("odberatel@zahrada.cz"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("suiButtonOdeslat")),
                          Qt::LeftButton);
        // Both "Tisk všech" and sending leave the dialog open; sDialogem then rejects it.
        EXPECT_TRUE(d.isVisible());
    });
    const QString zadny = QStringLiteral("Žádná komponenta dokladu nemá uložený protokol ULČ.");
    // Each button gave the same message once.
    EXPECT_EQ(zpravy, (QStringList{zadny, zadny}));
    // The stale joined file is gone and no attachment was made.
    EXPECT_FALSE(QFile::exists(prog + QStringLiteral("data/doku.pdf")));
    EXPECT_FALSE(QFile::exists(prog + QStringLiteral("data/ulce.pdf")));
    // Waits 200 ms so a program started in the background would have had time to write its log;
    // both logs being absent shows neither program was started.
    QTest::qWait(200);
    EXPECT_FALSE(QFile::exists(prog + QStringLiteral("xdg-open.log")));
    EXPECT_FALSE(QFile::exists(prog + QStringLiteral("xdg-email.log")));
}
} // namespace
