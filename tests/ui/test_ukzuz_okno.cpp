// Sending the mixing protocol from the main window: the dialog against the test database,
// the directory's varieties and the sender stand-in of tools/ in the program directory.
#include "kontrolaukzuz.h"
#include "modelvysledku.h"
#include "pdfnastroje.h"
#include "podkladyukzuz.h"
#include "sadaokna.h"
#include "seznamdokladu.h"
#include "tfodesukzuz.h"
#include "tform6.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {
// Fixture for sending from the main window. On top of SadaOkna it puts the tools' xdg-open first
// on PATH and names the log file that the tool programs write one line per call to, read back by
// volani(). It also clears any answer mode of the sender and aims the directory server at the
// local test port. Tests that need the sender copy it in with odesilatel(); without it the dialog
// reports that the program cannot be started.
class Ukzuz : public SadaOkna {
protected:
    void SetUp() override {
        SadaOkna::SetUp();
        // Kept so TearDown can put PATH back; otherwise later tests in the same process would
        // still find the linked xdg-open before the system one.
        puvodniPath = qgetenv("PATH");
        QDir().mkpath(koren + QStringLiteral("bin"));
        // A symbolic link under koren/bin, so opening a file from the dialog runs the tools'
        // xdg-open, which logs the call instead of opening a viewer.
        QFile::link(TestToolsDir() + QStringLiteral("/xdg-open"),
                    koren + QStringLiteral("bin/xdg-open"));
        // Prepended with ':' so koren/bin is searched first; qputenv also reaches every process
        // started later, which is how the dialog's xdg-open call finds the link.
        qputenv("PATH", (koren + QStringLiteral("bin:")).toUtf8() + puvodniPath);
        zaznam = koren + QStringLiteral("volani.log");
        // The log path reaches the child processes through the environment; the sender also leaves
        // a copy of its request at this path plus ".xml", which OdeslaniZeSeznamu reads.
        qputenv("SMESI_ZAZNAM", zaznam.toUtf8());
        // With no answer mode set the sender accepts the request, which the accepting tests rely
        // on; NeprijateOdeslani sets a mode per case.
        qunsetenv("SMESI_UKZUZ_ODPOVED");
        // The built-in server settings with only host and port retargeted, so the dialog reads
        // varieties from the test server.
        adresar = AdresarovyServer::zeSestaveni();
        adresar.host = QStringLiteral("127.0.0.1");
        adresar.port = TestPort();
    }
    void TearDown() override {
        // Undone in reverse order of SetUp, with the base class last.
        qputenv("PATH", puvodniPath);
        qunsetenv("SMESI_ZAZNAM");
        qunsetenv("SMESI_UKZUZ_ODPOVED");
        SadaOkna::TearDown();
    }
    // QFile::copy fails when the target already exists, so a test that calls this more than once
    // must remove the earlier copy first, as NeprijateOdeslani does.
    void odesilatel() {
        ASSERT_TRUE(QFile::copy(TestToolsDir() + QStringLiteral("/vOKOsComSender2.exe"),
                                prog + QStringLiteral("vOKOsComSender2.exe")));
    }
    // The main window on cost centre 10 of the demo company, its directory server the
    // test server, the account at the authority in smesi.ini.
    std::unique_ptr<TForm1> spustUkzuz(const TestDb& db) {
        kavlinIni(db);
        const QString s = QStringLiteral("TFmozno");
        smesiIni().zapis(QStringLiteral("TForm1"), QStringLiteral("Label1_Caption"),
                         QStringLiteral("10"));
        smesiIni().zapis(s, QStringLiteral("EditUkzHeslo_Text"), QStringLiteral("Tajne"));
        smesiIni().zapis(s, QStringLiteral("EditICO_Text"), QStringLiteral("27184731"));
        smesiIni().zapis(s, QStringLiteral("EditUkzJmeno_Text"), QStringLiteral("osiva.bela"));
        smesiIni().zapis(QStringLiteral("Dnes"), QStringLiteral("Datum"),
                         QDate::currentDate().toString(Qt::ISODate));
        VolbyStartu v;
        v.adresarProgramu = prog;
        v.prvniArgument = QStringLiteral("modul");
        v.casovacUvodu = false;
        v.bezTiskuPoZapisu = true;
        v.adresar = adresar;
        auto okno = std::make_unique<TForm1>(v);
        // The wait ends when the display phase is done or the window is ending, for at most 10 s,
        // and its result is discarded: a window that failed to start is still returned, and the
        // tests find that out through their own checks.
        okno->show();
        (void)QTest::qWaitFor([&] { return okno->fazeZobrazeniHotova() || okno->konci(); }, 10000);
        return okno;
    }
    // Returns the logged calls in order. A missing log means no call so far and gives an empty
    // list, and SkipEmptyParts drops the empty piece after the last newline.
    QStringList volani() const {
        QFile f(zaznam);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Runs `co` on the dialog once it is shown modally.
    static void VDialogu(std::function<void(TFodesUKZUZ*)> co) {
        // The zero timer fires only once the event loop runs, which is inside the modal loop of
        // the dialog the caller opens next, so VDialogu must be called before the action that
        // opens the dialog. co is copied into the timer lambda because it runs after VDialogu has
        // returned.
        QTimer::singleShot(0, [co] {
            // qWaitFor processes events for up to 5 s until the active modal widget is the dialog;
            // if it never shows, d stays nullptr and co receives it, hence the ASSERT_TRUE(d) at
            // the start of the callbacks.
            TFodesUKZUZ* d = nullptr;
            (void)QTest::qWaitFor(
                [&] { return (d = qobject_cast<TFodesUKZUZ*>(QApplication::activeModalWidget())); },
                5000);
            co(d);
        });
    }
    static QPushButton* tlacitko(QWidget* d, const char* jmeno) {
        // Looked up by object name; the result is nullptr if no button has that name.
        return d->findChild<QPushButton*>(QString::fromLatin1(jmeno));
    }
    static QStringList polozky(TFodesUKZUZ* d) {
        QStringList p;
        // A missing list gives an empty result, since the loop tests l before each use.
        auto* l = d->findChild<QListWidget*>(QStringLiteral("ListNalezu"));
        for (int i = 0; l && i < l->count(); ++i)
            p << l->item(i)->text();
        return p;
    }
    static void snimek(QWidget* d, const char* jmeno) {
        // Screenshots are saved only when SMESI_UKZUZ_SNIMKY names a directory; with it unset this
        // does nothing.
        const QByteArray adr = qgetenv("SMESI_UKZUZ_SNIMKY");
        if (!adr.isEmpty())
            d->grab().save(QString::fromUtf8(adr) + QLatin1Char('/') + QString::fromLatin1(jmeno));
    }
    QByteArray puvodniPath;
    QString zaznam;
    AdresarovyServer adresar;
};

// Runs xmllint --noout on the file, puts its error output into hlaseni and reports success only
// for a normal exit with code 0. waitForFinished waits at most its default 30 s.
bool DobrePostavene(const QString& soubor, QString* hlaseni) {
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), soubor});
    p.waitForFinished();
    *hlaseni = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
} // namespace

// Document 2026100001 already has its time of sending in the test database. The action only
// reports it as one message, and the empty log shows that the sender, though present, was not run.
TEST_F(Ukzuz, OdeslanyDokladJenOznamiDatum) {
    TestDb db(true);
    odesilatel();
    auto okno = spustUkzuz(db);
    ASSERT_TRUE(okno->seznam()->vyber(QStringLiteral("2026100001")));
    QAction* a = okno->akce(QStringLiteral("OdeslatprotokolnaKZZ1"));
    ASSERT_TRUE(a && a->isEnabled());
    a->trigger();
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Protokol odeslán 13.03.2026 10:41:07")});
    EXPECT_TRUE(volani().isEmpty());
}

// The whole road: the dialog checks, sends, shows the acceptance and stays open until
// closed; the document carries the time on every row and the list shows it.
TEST_F(Ukzuz, OdeslaniZeSeznamu) {
    TestDb db(true);
    odesilatel();
    // An outdated ULČ on one component; opening the dialog replaces it from the stock card, which
    // is checked after the dialog closes.
    db.spojeni().proved(QStringLiteral("update smesi set ulc = 'STARE' where cislodokla = "
                                       "'2026100003' and partiecela = '26-0126-00103-01'"));
    auto okno = spustUkzuz(db);
    ASSERT_TRUE(okno->seznam()->vyber(QStringLiteral("2026100003")));
    bool probehlo = false;
    // Registered before the trigger further down. The callback runs inside the dialog's modal
    // loop, and the trigger returns only after the callback's last click closes the dialog.
    VDialogu([&](TFodesUKZUZ* d) {
        ASSERT_TRUE(d);
        probehlo = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Odeslání míchacího protokolu na ÚKZÚZ"));
        // With no findings, the button that shows the response stays disabled before sending.
        EXPECT_TRUE(d->nalezy().isEmpty()) << d->nalezy().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(tlacitko(d, "suiButtonChyba")->isEnabled());
        EXPECT_EQ(tlacitko(d, "suiButtonZpet")->text(), QStringLiteral("Zpět - Neodeslat "));
        // The click runs the whole send synchronously, so right after it returns, the result, the
        // button texts and the working files are already in their final state.
        tlacitko(d, "suiButtonOdeslat")->click();
        EXPECT_TRUE(d->odeslano());
        EXPECT_TRUE(d->isVisible()) << "outside the print mode the dialog stays open";
        EXPECT_EQ(tlacitko(d, "suiButtonZpet")->text(), QStringLiteral("ODESLÁNO - zpět"));
        EXPECT_TRUE(tlacitko(d, "suiButtonOdeslat")->isEnabled());
        EXPECT_FALSE(tlacitko(d, "suiButtonChyba")->isEnabled());
        // All working files are present while the dialog is open; after it closes, no sme*.xml is
        // left.
        for (const char* j : {"sme01.xml", "sme0o.xml", "sme02.xml", "sme0p.xml", "sme03.xml",
                              "smes.xml", "smeout.xml"})
            EXPECT_TRUE(QFile::exists(prog + QString::fromLatin1(j))) << j;
        snimek(d, "ukzuz-odeslano.png");
        tlacitko(d, "suiButtonZpet")->click();
    });
    okno->akce(QStringLiteral("OdeslatprotokolnaKZZ1"))->trigger();
    // False here means the dialog never became the modal widget within 5 s.
    ASSERT_TRUE(probehlo);
    EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();

    // The first logged call is the sender's exact command line: -i and -o name the request and
    // response files, and -p carries the password that spustUkzuz stored in smesi.ini.
    EXPECT_EQ(volani().value(0),
              QStringLiteral("vOKOsComSender2.exe -u " SMESI_UKZUZ_ADRESA
                             " -s SHA512HASH -e SOA -a 0 -i smes.xml -o smeout.xml -p Tajne"));
    // Every row of the sent document gets the time, the header and each component alike, while
    // document 2026100002 is left without one.
    EXPECT_EQ(db.pocet(QStringLiteral("smesi"),
                       QStringLiteral("cislodokla = '2026100003' and slonaukzuz is null")),
              0);
    EXPECT_EQ(db.pocet(QStringLiteral("smesi"),
                       QStringLiteral("cislodokla = '2026100002' and slonaukzuz is not null")),
              0);
    // The ULČ came from the stock card when the dialog opened.
    EXPECT_EQ(db.hodnota(QStringLiteral("select ulc from smesi where cislodokla = '2026100003' "
                                        "and partiecela = '26-0126-00103-01'")),
              QStringLiteral("C26-10420"));
    // What the sender was given: well-formed, the work line left out, the variety by the
    // authority's code from the directory.
    const QString pozadavek = zaznam + QStringLiteral(".xml");
    QString hlaseni;
    EXPECT_TRUE(DobrePostavene(pozadavek, &hlaseni)) << hlaseni.toStdString();
    QFile f(pozadavek);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString t = QString::fromUtf8(f.readAll());
    // Two components, the same count that NactiPodklady reads for this document in
    // CteniVJednomKole.
    EXPECT_EQ(t.count(QStringLiteral("<oos:Slozka>")), 2);
    // The code that CteniVJednomKole maps from the directory for the first component's key.
    EXPECT_TRUE(t.contains(QStringLiteral("<oos:Kod>4230</oos:Kod>")));
    // The ULČ replaced on opening, not the 'STARE' written before the window started.
    EXPECT_TRUE(t.contains(QStringLiteral("<oos:CisloRozhodnuti>C26-10420</")));
    // The account name from smesi.ini, sent as the dn attribute.
    EXPECT_TRUE(t.contains(QStringLiteral("dn=\"osiva.bela\"")));
    // The request ID holds the IČO from smesi.ini and ends with the document number.
    EXPECT_TRUE(t.contains(QStringLiteral("<vOKO:RequestID>27184731202026100003<")));
    EXPECT_FALSE(t.contains(QStringLiteral("BAL")));

    // The dialog cleaned up after itself; the list shows the time on the same document.
    EXPECT_TRUE(QDir(prog).entryList({QStringLiteral("sme*.xml")}, QDir::Files).isEmpty());
    EXPECT_EQ(okno->seznam()->vybranyDoklad(), QStringLiteral("2026100003"));
    const Vysledek& v = okno->seznam()->modelSeznamu()->vysledek();
    // The list row shows the sending time without the document being selected again.
    EXPECT_FALSE(v.text(okno->seznam()->vybranyRadek(), QStringLiteral("slonaukzuz")).isEmpty());
}

// A send that is not accepted records nothing and offers the response to look at.
TEST_F(Ukzuz, NeprijateOdeslani) {
    // The dialog is built directly and never shown, so its send handler is called like a method
    // and checked right after. One window serves all four cases.
    TestDb db(true);
    auto okno = spustUkzuz(db);
    struct {
        const char* odpoved; // the stand-in's answer; nullptr: no sender in the program directory
        const char* stav;
    } pripady[] = {{"odmitnout", "ÚKZÚZ protokol nepřijal."},
                   {"cizi", "ÚKZÚZ protokol nepřijal."},
                   {"nic", "ÚKZÚZ protokol nepřijal."},
                   {nullptr, "Odesílací program vOKOsComSender2.exe nelze spustit."}};
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.odpoved ? p.odpoved : "no sender");
        // Each case starts without a sender or a log, so the copy in odesilatel succeeds and the
        // log holds only this case's calls; the sender returns only when the case names an answer
        // mode.
        QFile::remove(prog + QStringLiteral("vOKOsComSender2.exe"));
        QFile::remove(zaznam);
        if (p.odpoved) {
            odesilatel();
            qputenv("SMESI_UKZUZ_ODPOVED", p.odpoved);
        }
        TFodesUKZUZ d(okno->stav(), adresar, QStringLiteral("2026100002"), false);
        d.suiButtonOdeslatClick();
        EXPECT_FALSE(d.odeslano());
        EXPECT_TRUE(tlacitko(&d, "suiButtonChyba")->isEnabled());
        EXPECT_EQ(tlacitko(&d, "suiButtonZpet")->text(), QStringLiteral("Zpět - Neodeslat "));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("LabelStav"))->text(),
                  QString::fromUtf8(p.stav));
        EXPECT_EQ(db.pocet(QStringLiteral("smesi"), QStringLiteral("slonaukzuz is not null and "
                                                                   "cislodokla = '2026100002'")),
                  0);
        // A response file exists after each run of the sender except in the "nic" mode, and never
        // when there is no sender.
        EXPECT_EQ(QFile::exists(prog + QStringLiteral("smeout.xml")),
                  p.odpoved && QByteArray(p.odpoved) != "nic");
        // The button hands smeout.xml to xdg-open in every case, including those with no response
        // file; the log is polled for up to 5 s, since the call may land after the click returns.
        tlacitko(&d, "suiButtonChyba")->click();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return volani().contains(QStringLiteral("xdg-open ") + prog +
                                         QStringLiteral("smeout.xml"));
            },
            5000))
            << volani().join(QLatin1Char('|')).toStdString();
    }
}

// Before printing the dialog closes itself once the authority has accepted.
TEST_F(Ukzuz, RezimTiskuSeZavrePoOdeslani) {
    // With true, OdesliProtokolUKZUZ opens the dialog modally in print mode and returns true after
    // an accepted send. zavrenoRucne staying false shows that the dialog closed itself, since the
    // callback closes it only while it is still visible.
    TestDb db(true);
    odesilatel();
    auto okno = spustUkzuz(db);
    bool zavrenoRucne = false;
    VDialogu([&](TFodesUKZUZ* d) {
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->rezimTisku());
        tlacitko(d, "suiButtonOdeslat")->click();
        // Still open after the send: the test closes it and says so.
        if (d->isVisible()) {
            zavrenoRucne = true;
            d->reject();
        }
    });
    EXPECT_TRUE(
        OdesliProtokolUKZUZ(okno->stav(), adresar, QStringLiteral("2026200002"), true, okno.get()));
    EXPECT_FALSE(zavrenoRucne);
    EXPECT_EQ(db.pocet(QStringLiteral("smesi"), QStringLiteral("cislodokla = '2026200002' and "
                                                               "slonaukzuz is null")),
              0);

    // Declined: closed with "Zpět", nothing sent.
    VDialogu([&](TFodesUKZUZ* d) { tlacitko(d, "suiButtonZpet")->click(); });
    // The declined call returns false, and the log still holds only the single call of the first
    // send.
    EXPECT_FALSE(
        OdesliProtokolUKZUZ(okno->stav(), adresar, QStringLiteral("2026100002"), true, okno.get()));
    EXPECT_EQ(volani().size(), 1);
}

// Printing an unsent protocol from the list first opens the sending dialog in its print mode;
// once the authority has accepted it the dialog closes itself and the printed protocol
// carries the time of receipt.
TEST_F(Ukzuz, TiskNeodeslanehoNejdrivOdesle) {
    // Ctrl+M on the list's grid prints the selected unsent document. The dialog comes first in
    // print mode, and the preview after it.
    TestDb db(true);
    odesilatel();
    auto okno = spustUkzuz(db);
    const QString cislo = QStringLiteral("2026100002");
    ASSERT_TRUE(okno->seznam()->vyber(cislo));
    bool tiskovy = false, zavrenoRucne = false;
    int nahledu = 0;
    VDialogu([&](TFodesUKZUZ* d) {
        ASSERT_TRUE(d);
        tiskovy = d->rezimTisku();
        // The preview follows the dialog; it is closed once it shows its pages.
        auto* obsluha = new std::function<void()>;
        *obsluha = [&, obsluha] {
            auto* n = qobject_cast<TForm6*>(QApplication::activeModalWidget());
            if (!n || n->pocetStran() == 0) {
                QTimer::singleShot(20, *obsluha);
                return;
            }
            ++nahledu;
            QTest::mouseClick(n->findChild<QPushButton*>(QStringLiteral("suiButtonZpet")),
                              Qt::LeftButton);
            delete obsluha;
        };
        // The watcher is a heap std::function that re-arms itself every 20 ms until the active
        // modal widget is a TForm6 with pages, then clicks its Zpět and deletes itself. It must
        // outlive this callback because the preview opens only after the send, and it is armed
        // before the click because the click does not return until the send is done.
        QTimer::singleShot(0, *obsluha);
        tlacitko(d, "suiButtonOdeslat")->click();
        if (d->isVisible()) {
            zavrenoRucne = true;
            d->reject();
        }
    });
    QTest::keyClick(okno->seznam()->gridSeznam(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(tiskovy);
    EXPECT_FALSE(zavrenoRucne);
    // Exactly one preview and one sender call for the whole print.
    EXPECT_EQ(nahledu, 1);
    EXPECT_EQ(volani().size(), 1);
    // The printed protocol is stored as type 20 under the document number; its bytes are written
    // to a file so pdf::Text can extract the text.
    Vysledek v;
    ASSERT_TRUE(db.spojeni().proved(
        QStringLiteral("select obsah from doklady where typ = 20 and cislodokladu = '%1'")
            .arg(cislo),
        &v));
    ASSERT_EQ(v.pocetRadku(), 1);
    const QString pdfCesta = prog + QStringLiteral("protokol.pdf");
    QFile f(pdfCesta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(v.bajty(0, 0));
    f.close();
    const QString text = pdf::Text(pdfCesta);
    // The receipt line being present and "neodesláno" absent show that the print was made after
    // the time had been recorded.
    EXPECT_TRUE(text.contains(QStringLiteral("přijato na ÚKZÚZ:"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("neodesláno"))) << text.toStdString();
    EXPECT_EQ(okno->seznam()->vybranyDoklad(), cislo);
}

// What the authority would refuse is listed when the dialog opens; the user may still send.
TEST_F(Ukzuz, NalezyKontrolyVDialogu) {
    TestDb db(true);
    odesilatel();
    // One component gets quantity 0 and an empty stupen. The sum check counts that line as 0,
    // which leaves 700 against the header's 1000, so three findings are listed as soon as the
    // dialog is constructed.
    db.spojeni().proved(QStringLiteral("update smesi set mnozstvi = 0, stupen = '' where "
                                       "cislodokla = '2026100002' and partiecela = "
                                       "'26-0126-00201-01'"));
    auto okno = spustUkzuz(db);
    TFodesUKZUZ d(okno->stav(), adresar, QStringLiteral("2026100002"), false);
    const QStringList ocekavane = {
        QStringLiteral("Složka 6-0126-00201/01: chybí kategorie."),
        QStringLiteral("Složka 6-0126-00201/01: množství je 0."),
        QStringLiteral("Součet množství složek 700 kg nesouhlasí s hmotností směsi 1000 kg.")};
    EXPECT_EQ(d.nalezy(), ocekavane);
    QStringList zobrazene;
    for (const QString& n : ocekavane)
        zobrazene << QStringLiteral("• ") + n;
    EXPECT_EQ(polozky(&d), zobrazene);
    // Resized to its size hint because the dialog is never shown, so the screenshot gets a
    // laid-out size.
    d.resize(d.sizeHint());
    snimek(&d, "ukzuz-nalezy.png");

    // Sending with findings asks one question that contains them and ends with "Odeslat přesto?".
    // The fixture's answer lets the send go on, and the sender accepts.
    d.suiButtonOdeslatClick();
    ASSERT_EQ(zpravy.size(), 1);
    EXPECT_TRUE(zpravy[0].contains(ocekavane[1])) << zpravy[0].toStdString();
    EXPECT_TRUE(zpravy[0].endsWith(QStringLiteral("Odeslat přesto?")));
    EXPECT_TRUE(d.odeslano()) << "the authority decides, not the check";
}

// A variety code that is not a whole number names the component and the code; nothing is
// sent.
TEST_F(Ukzuz, OdrudaKteraNeniCisloNicNeodesle) {
    // A variety code with a letter gives one finding that quotes the value. Unlike the findings
    // above, it stops the send: the message names the lot and the code, the sender is never run
    // and no request file is written.
    TestDb db(true);
    odesilatel();
    db.spojeni().proved(QStringLiteral("update smesi set odruda = '9351x' where cislodokla = "
                                       "'2026100002' and partiecela = '26-0126-00101-01'"));
    auto okno = spustUkzuz(db);
    TFodesUKZUZ d(okno->stav(), adresar, QStringLiteral("2026100002"), false);
    ASSERT_EQ(polozky(&d).size(), 1);
    EXPECT_TRUE(polozky(&d)[0].contains(QStringLiteral("\"9351x\"")));
    d.suiButtonOdeslatClick();
    ASSERT_EQ(zpravy.size(), 1);
    EXPECT_TRUE(zpravy[0].contains(QStringLiteral("26-0126-00101-01")) &&
                zpravy[0].contains(QStringLiteral("\"9351x\"")))
        << zpravy[0].toStdString();
    EXPECT_TRUE(volani().isEmpty());
    EXPECT_FALSE(QFile::exists(prog + QStringLiteral("smes.xml")));
    EXPECT_FALSE(d.odeslano());
}

// The header, components and packaging travel in one round trip; the varieties over their
// own connection, which is closed again.
TEST_F(Ukzuz, CteniVJednomKole) {
    TestDb db(true);
    Spojeni& s = db.spojeni();
    PodkladyUkzuz p;
    // pocetPrikazu counts the commands on the connection, so a difference of 1 shows that the
    // header, components and packaging came in one command.
    const qint64 pred = s.pocetPrikazu();
    QString chyba;
    ASSERT_TRUE(NactiPodklady(s, QStringLiteral("2026100003"), &p, &chyba)) << chyba.toStdString();
    EXPECT_EQ(s.pocetPrikazu() - pred, 1);
    EXPECT_EQ(p.hlavicka.pocetRadku(), 1);
    EXPECT_EQ(p.slozky.pocetRadku(), 2) << "the three-character work line is left out";
    EXPECT_EQ(p.obaly.pocetRadku(), 1);
    // HledaneOdrudy collects the variety keys from the component rows and returns no value on
    // failure, with the reason in chyba. NactiOdrudy then reads them from the server named by
    // adresar, not over s.
    const auto klice = HledaneOdrudy(p.slozky, &chyba);
    ASSERT_TRUE(klice.has_value());
    ASSERT_TRUE(NactiOdrudy(adresar, *klice, &p.odrudy, &chyba)) << chyba.toStdString();
    EXPECT_EQ(p.odrudy.value({QStringLiteral("94230"), QStringLiteral("4510")}).kodUkzuz, 4230);
    EXPECT_EQ(p.odrudy.value({QStringLiteral("93760"), QStringLiteral("4430")}).kodUkzuz, 3760);
}

// The stand-in refuses a malformed request as the service does.
TEST_F(Ukzuz, ZastupceOdmitneChybnyPozadavek) {
    // A malformed request run with the arguments from ArgumentyOdesilatele gives one answer with
    // Ulozeno false and keeps the bad request as one file in chybaxml.
    odesilatel();
    zapisSoubor(prog + QStringLiteral("smes.xml"), QStringLiteral("<a><b></a>"));
    QProcess p;
    // The working directory is the program directory, so the relative names smes.xml and
    // smeout.xml resolve there.
    p.setWorkingDirectory(prog);
    p.start(prog + QStringLiteral("vOKOsComSender2.exe"),
            ArgumentyOdesilatele(QStringLiteral("x")));
    ASSERT_TRUE(p.waitForFinished());
    QFile f(prog + QStringLiteral("smeout.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray odpoved = f.readAll();
    EXPECT_EQ(PocitadloOdpovedi(odpoved, QString()), 1) << odpoved.toStdString();
    EXPECT_TRUE(odpoved.contains("<Ulozeno>false</Ulozeno>"));
    EXPECT_EQ(QDir(prog + QStringLiteral("chybaxml")).entryList(QDir::Files).size(), 1);
    // Arguments other than the command line it expects: no answer at all.
    QFile::remove(prog + QStringLiteral("smeout.xml"));
    // The response was removed first, so its absence proves that this run wrote nothing. The
    // finished QProcess is started again with only -i.
    p.start(prog + QStringLiteral("vOKOsComSender2.exe"),
            {QStringLiteral("-i"), QStringLiteral("smes.xml")});
    ASSERT_TRUE(p.waitForFinished());
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(prog + QStringLiteral("smeout.xml")));
}
