// The preview dialog on real widgets: pages, copies, printing, folder, mail, and the
// filing of the PDF in doklady when it closes; TiskSM from the menu's point of view.
#include "ini.h"
#include "posta.h"
#include "tform6.h"
#include "tiskpomocnik.h"
#include "zaznamvolani.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGraphicsView>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {
// A simple report of n pages, one big row a page, for the dialog's own mechanics.
struct Stranky {
    // The band is 900 high and the report has n records, so the report runs to n pages. The
    // callback captures this and reaches s through it, so a Stranky must stay where it was built:
    // a copy's Sestava would still rewrite the original's band.
    explicit Stranky(int n) {
        Pasmo d;
        d.vyska = 900;
        d.pridej(Text(QStringLiteral("t"), {0, 0, 300, 20}, P(12)));
        d.predTiskem = [this](Pasmo& b) {
            // Before each printing of the band, the text element is set from the current record
            // plus one, so record 0 prints as Strana1 and the page-number checks can read it.
            b.prvek(QStringLiteral("t")).text = QStringLiteral("Strana%1").arg(s.zaznam() + 1);
            return true;
        };
        s.detail = d;
        // n is captured by value, so the record count is fixed when the report is built.
        s.pocetZaznamu = [n] { return n; };
    }
    Sestava s;
};

// The PDF without its creation time, which is the only part that changes between runs
// of the same report at the same (fixed) clock.
QByteArray BezCasu(QByteArray pdf) {
    // Compiled once for all calls. It matches the key and its parenthesised value up to the first
    // closing parenthesis.
    static const QRegularExpression re(QStringLiteral("/CreationDate \\(D:[^)]*\\)"));
    // The Latin-1 round trip maps each byte to one character and back, so the PDF's binary bytes
    // come through unchanged around the removed date.
    return QString::fromLatin1(pdf).remove(re).toLatin1();
}

// Fixture for the preview dialog. Stub programs are put first on PATH and their calls are recorded
// to a log file. The hooks that tests install for printers, printer setup and folder choice are
// reset afterwards.
class Nahled : public TiskTest {
protected:
    void SetUp() override {
        TiskTest::SetUp();
        // A fatal failure in the base setup leaves the fixture half-ready, so nothing more is set
        // up.
        if (HasFatalFailure())
            return;
        // The file that ZaznamyVolani reads back later; its path reaches the called programs
        // through SMESI_ZAZNAM.
        zaznam = prog + QStringLiteral("volani.log");
        qputenv("SMESI_ZAZNAM", zaznam.toUtf8());
        // Tests set this code (to 5 or 1) to make the mail hand-over fail. Clearing it here means
        // each test starts with the call succeeding.
        qunsetenv("SMESI_XDG_EMAIL_KOD");
        puvodniPath = qgetenv("PATH");
        // The test tools directory goes first, with a Unix colon separator, so its programs shadow
        // any system ones of the same name.
        qputenv("PATH", TestToolsDir().toUtf8() + ':' + puvodniPath);
    }
    void TearDown() override {
        // PATH is restored even when a test narrowed it to prog alone or to the system
        // directories.
        qputenv("PATH", puvodniPath);
        qunsetenv("SMESI_ZAZNAM");
        // The hooks are cleared because several are lambdas that capture a test's locals by
        // reference. Left installed, the next test would call into dangling references.
        NastavSeznamTiskaren({});
        NastavPripravuTiskarny({});
        NastavVolbuSlozky({});
        TiskTest::TearDown();
    }
    // The dialog is shown and the call waits until it is exposed, then 20 ms more so queued events
    // settle. The caller owns the result: the dialog is destroyed when the pointer goes out of
    // scope.
    std::unique_ptr<TForm6> otevri(Sestava& s, int tag = 17,
                                   const QString& cislo = QStringLiteral("2026100001")) {
        auto d = std::make_unique<TForm6>(*stav, tag, cislo, s);
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        QTest::qWait(20);
        return d;
    }
    template <class T> T* prvek(QWidget* d, const char* jmeno) {
        // Looked up by object name among all descendants, not only direct children.
        T* w = d->findChild<T*>(QString::fromLatin1(jmeno));
        // The check is non-fatal, so a missing widget is reported by name and nullptr is returned.
        // A caller that dereferences it then crashes.
        EXPECT_NE(w, nullptr) << jmeno;
        return w;
    }
    void klik(QWidget* d, const char* jmeno) {
        QTest::mouseClick(prvek<QPushButton>(d, jmeno), Qt::LeftButton);
    }
    // Returns the description of the single doklady row for this type and number, and fills obsah
    // with its content when asked. Any other row count comes back as a string such as "rows: 0",
    // so a comparison with the expected description fails and shows the count.
    QString ulozeno(int typ, const QString& cislo, QByteArray* obsah = nullptr) {
        Vysledek v;
        EXPECT_TRUE(db->spojeni().proved(
            QStringLiteral(
                "select popis, obsah from doklady where typ = %1 and cislodokladu = '%2'")
                .arg(typ)
                .arg(cislo),
            &v));
        // obsah is left untouched unless exactly one row was found.
        if (v.pocetRadku() != 1)
            return QStringLiteral("rows: %1").arg(v.pocetRadku());
        if (obsah)
            *obsah = v.bajty(0, 1);
        return v.text(0, 0);
    }
    // The schema is the connection's own database, so a table of the same name in another schema
    // does not count.
    bool tabulkaExistuje(const QString& jmeno) {
        return db->pocet(QStringLiteral("information_schema.tables"),
                         QStringLiteral("table_schema = '%1' and table_name = '%2'")
                             .arg(db->jmeno(), jmeno)) > 0;
    }
    QString zaznam;
    QByteArray puvodniPath;
};
} // namespace

// Walks the page buttons over three pages. Then it checks the copies spin box limits and how the
// zoom slider maps to the preview.
TEST_F(Nahled, StrankyAKopie) {
    Stranky r(3);
    auto d = otevri(r.s);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Kavlin05 tisk - náhled výstupu"));
    auto* strana = prvek<QLabel>(d.get(), "LabelStrana");
    auto* pocet = prvek<QLabel>(d.get(), "LabelPocetStran");
    // A fatal check, so the step table below never runs against a different page count.
    ASSERT_EQ(d->pocetStran(), 3);
    EXPECT_EQ(pocet->text(), QStringLiteral("3"));
    EXPECT_TRUE(pocet->font().bold());
    struct {
        const char* tlacitko;
        int strana;
    } kroky[] = {{"suiButtonPredchozi", 1}, {"suiButtonPosledni", 3}, {"suiButtonDalsi", 3},
                 {"suiButtonPredchozi", 2}, {"suiButtonDalsi", 3},    {"suiButtonPrvni", 1},
                 {"suiButtonDalsi", 2}};
    // From page 1: Predchozi stays on 1 and Posledni goes to 3. Dalsi at the end stays on 3,
    // Predchozi gives 2 and Dalsi 3 again. Prvni returns to 1 and Dalsi gives 2. The label and the
    // preview's own page must agree after every click.
    for (const auto& k : kroky) {
        klik(d.get(), k.tlacitko);
        EXPECT_EQ(strana->text(), QString::number(k.strana)) << k.tlacitko;
        EXPECT_EQ(prvek<NahledSestavy>(d.get(), "QRPreview1")->currentPage(), k.strana)
            << k.tlacitko;
        EXPECT_EQ(pocet->text(), QStringLiteral("3"));
    }

    auto* kopie = prvek<QSpinBox>(d.get(), "suiSpinEdit1");
    EXPECT_EQ(kopie->value(), 1);
    // From 1, Down leaves 1, so the minimum is 1.
    QTest::keyClick(kopie, Qt::Key_Down);
    EXPECT_EQ(kopie->value(), 1);
    // Twelve Up presses from 1 would reach 13, but the value stops at 9, which is the maximum.
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(kopie, Qt::Key_Up);
    EXPECT_EQ(kopie->value(), 9);
    // Typing 0 over the selection and committing it must not leave fewer than one copy.
    kopie->selectAll();
    QTest::keyClicks(kopie, QStringLiteral("0"));
    kopie->interpretText();
    EXPECT_GE(kopie->value(), 1);

    auto* zoom = prvek<QSlider>(d.get(), "suiTrackBar1");
    // The slider starts at 50 while the preview shows 90, so the slider position and the zoom are
    // not the same number at first. After a move they agree, as 120 shows.
    EXPECT_EQ(zoom->value(), 50);
    EXPECT_EQ(prvek<NahledSestavy>(d.get(), "QRPreview1")->zoom(), 90);
    zoom->setValue(120);
    EXPECT_EQ(prvek<NahledSestavy>(d.get(), "QRPreview1")->zoom(), 120);
    d->close();
}

// Settings chosen in one opening are written to smesi.ini under TForm6 and read back by the next
// opening.
TEST_F(Nahled, UlozeneVlastnosti) {
    NastavSeznamTiskaren([] {
        return QStringList{QStringLiteral("Sklad"), QStringLiteral("Kancelář")};
    });
    // The folder hook always answers the same folder. The folder is created first because the
    // DoSlozky test shows that a missing folder is reported as an error.
    NastavVolbuSlozky(
        [this](const QString&, const QString&) { return prog + QStringLiteral("ven"); });
    QDir().mkpath(prog + QStringLiteral("ven"));
    Stranky r(1);
    {
        auto d = otevri(r.s);
        auto* t = prvek<QComboBox>(d.get(), "suiComboBox1");
        // Even with two printers listed, nothing is selected until the user picks one.
        EXPECT_EQ(t->currentIndex(), -1);
        EXPECT_TRUE(t->currentText().isEmpty());
        t->setCurrentIndex(1);
        prvek<QSlider>(d.get(), "suiTrackBar1")->setValue(150);
        prvek<QSpinBox>(d.get(), "suiSpinEdit1")->setValue(3);
        klik(d.get(), "suiButtonSlozka");
        // The preview's zoom is set after the slider moved, and the stored value is the preview's
        // 75, not the slider's 150. The two are stored under separate keys.
        prvek<NahledSestavy>(d.get(), "QRPreview1")->nastavZoom(75);
        // The block ends here, so the dialog is destroyed before the ini file is read.
        klik(d.get(), "suiButtonZpet");
    }
    IniSoubor ini(prog + QStringLiteral("smesi.ini"));
    const QString S = QStringLiteral("TForm6");
    EXPECT_EQ(ini.cti(S, QStringLiteral("suiComboBox1_ItemIndex")), QStringLiteral("1"));
    EXPECT_EQ(ini.cti(S, QStringLiteral("suiComboBox1_Text")), QStringLiteral("Kancelář"));
    EXPECT_EQ(ini.cti(S, QStringLiteral("suiTrackBar1_Position")), QStringLiteral("150"));
    EXPECT_EQ(ini.cti(S, QStringLiteral("QRPreview1_Zoom")), QStringLiteral("75"));
    EXPECT_EQ(ini.cti(S, QStringLiteral("suiSpinEdit1_Value")), QStringLiteral("3"));
    EXPECT_EQ(ini.cti(S, QStringLiteral("LMDBrowseDlg1_SelectedFolder")),
              prog + QStringLiteral("ven"));
    // A second opening with the same report restores every stored value.
    auto d = otevri(r.s);
    EXPECT_EQ(prvek<QComboBox>(d.get(), "suiComboBox1")->currentText(), QStringLiteral("Kancelář"));
    EXPECT_EQ(prvek<QSlider>(d.get(), "suiTrackBar1")->value(), 150);
    EXPECT_EQ(prvek<NahledSestavy>(d.get(), "QRPreview1")->zoom(), 75);
    EXPECT_EQ(prvek<QSpinBox>(d.get(), "suiSpinEdit1")->value(), 3);
    d->close();
}

// Printing with no printer selected is refused with a warning. With one selected, the printer hook
// turns the output into a PDF file whose text can be checked.
TEST_F(Nahled, TiskBezTiskarnyAJakoPdf) {
    // Fixes the data so that the report's total is a known amount.
    sql(QStringLiteral("update smesi set nc = 56 where cislodokla = '2026100001' and smes = '1'"));
    NastavSeznamTiskaren([] { return QStringList{QStringLiteral("Kancelář")}; });
    const QString vytisk = prog + QStringLiteral("vytisk.pdf");
    // The lambda holds vytisk by reference; TearDown clears the hook before vytisk goes away.
    NastavPripravuTiskarny([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(vytisk);
    });
    TfTsmesi f(*stav, data(QStringLiteral("2026100001")));
    auto d = otevri(f.sestava());
    klik(d.get(), "suiButtonTisk");
    ASSERT_EQ(texty(), QStringList{QStringLiteral("Není vybrána tiskárna.")});
    EXPECT_EQ(zpravy[0].ikona, Ikona::Varovani);
    EXPECT_EQ(zpravy[0].tlacitka, QStringList{QStringLiteral("OK")});
    // The refused print writes nothing.
    EXPECT_FALSE(QFile::exists(vytisk));

    prvek<QComboBox>(d.get(), "suiComboBox1")->setCurrentIndex(0);
    prvek<QSpinBox>(d.get(), "suiSpinEdit1")->setValue(2);
    klik(d.get(), "suiButtonTisk");
    // Two presses of two copies each end with a two-page file. The file therefore holds one
    // print's copies, not both prints added together.
    klik(d.get(), "suiButtonTisk"); // the second print runs the report again
    ASSERT_TRUE(QFile::exists(vytisk));
    // Two copies, each a full run with the same total.
    EXPECT_EQ(pdf::PocetStran(vytisk), 2);
    for (int s = 1; s <= 2; ++s)
        EXPECT_EQ(RadkySTextem(pdf::Text(vytisk, s), QStringLiteral("Celkem Kč")),
                  QStringList{QStringLiteral("Celkem Kč 450,00")});
    // Closing with Zpet files the PDF in doklady as type 17 for tag 17.
    klik(d.get(), "suiButtonZpet");
    QByteArray ulozene;
    EXPECT_EQ(ulozeno(17, QStringLiteral("2026100001"), &ulozene),
              QStringLiteral("míchací protokol"));
    zapis(prog + QStringLiteral("ulozene.pdf"), ulozene);
    EXPECT_EQ(
        RadkySTextem(pdf::Text(prog + QStringLiteral("ulozene.pdf")), QStringLiteral("Celkem Kč")),
        QStringList{QStringLiteral("Celkem Kč 450,00")});
    // Still only the first warning, so neither the printing nor the filing adds a message.
    EXPECT_EQ(texty().size(), 1);
}

// The folder button saves the protocol PDF into a chosen folder. An empty answer means cancelled;
// the start folder of each choice is recorded.
TEST_F(Nahled, DoSlozky) {
    const QString slozka = prog + QStringLiteral("archiv");
    QDir().mkpath(slozka);
    QStringList zacatky;
    QString odpoved;
    NastavVolbuSlozky([&](const QString& titulek, const QString& zacatek) {
        EXPECT_EQ(titulek, QStringLiteral("Kavlin05 - složka pro doklad"));
        zacatky << zacatek;
        return odpoved;
    });
    TfTsmesi f(*stav, data(QStringLiteral("2026100001")));
    auto d = otevri(f.sestava());
    // odpoved is still empty here, so the choice counts as cancelled and the dialog says nothing.
    klik(d.get(), "suiButtonSlozka"); // cancelled
    EXPECT_TRUE(zpravy.isEmpty());
    odpoved = slozka;
    // The working directory is moved away first, so the check below shows the dialog itself sets
    // it back to prog.
    QDir::setCurrent(slozka);
    klik(d.get(), "suiButtonSlozka");
    const QString soubor = slozka + QStringLiteral("/2026100001SM.pdf");
    ASSERT_TRUE(QFile::exists(soubor));
    EXPECT_TRUE(pdf::Text(soubor).contains(QStringLiteral("Míchací protokol")));
    // The file on disk ends in upper-case SM, but the message names it in lower case.
    EXPECT_EQ(texty(), QStringList{QStringLiteral("Protokol uložen do 2026100001sm.pdf!")});
    EXPECT_EQ(zpravy[0].ikona, Ikona::Informace);
    EXPECT_EQ(QDir::currentPath() + QLatin1Char('/'), prog);
    // The next choice starts where the last one ended; a folder that is gone is reported.
    odpoved = prog + QStringLiteral("neni");
    klik(d.get(), "suiButtonSlozka");
    // Two empty starts (the cancelled choice and the first saved one), then the folder of the last
    // successful save.
    EXPECT_EQ(zacatky, (QStringList{QString(), QString(), slozka}));
    ASSERT_EQ(zpravy.size(), 2);
    // A folder that does not exist gives a Stop message in place of the saved message.
    EXPECT_EQ(zpravy[1].ikona, Ikona::Stop);
    EXPECT_FALSE(zpravy[1].text.startsWith(QStringLiteral("Protokol uložen")));
    d->close();
}

// The mail button is enabled only for a well-formed address. Sending writes the PDF under prog/pdf
// and hands it to the mail program with the sender from the TFmozno section.
TEST_F(Nahled, EmailPostovnimKlientem) {
    zapis(prog + QStringLiteral("smesi.ini"),
          "[TFmozno]\r\nEditEmail_Text=prodej@osiva-bela.cz\r\n");
    TfTsmesi f(*stav, data(QStringLiteral("2026100001")));
    auto d = otevri(f.sestava());
    auto* email = prvek<QLineEdit>(d.get(), "suiEditEmail");
    auto* tlacitko = prvek<QPushButton>(d.get(), "suiButtonEmail");
    // The address field starts empty, so the button is off.
    EXPECT_FALSE(tlacitko->isEnabled());
    // Typed letter by letter: the button follows the text after every change.
    struct {
        const char* text;
        bool povoleno;
    } kroky[] = {{"odberatel", false},
                 {"odberatel@", false},
                 {"odberatel@zahrada", false},
                 {"odberatel@zahrada.cz", true},
                 {".odberatel@zahrada.cz", false},
                 {"odberatel@zahrada.cz@x", false}};
    // Only the address with a local part, one @ and a dotted domain enables the button. A missing
    // @, a domain without a dot, a leading dot or a second @ all keep it off.
    for (const auto& k : kroky) {
        email->clear();
        QTest::keyClicks(email, QString::fromLatin1(k.text));
        EXPECT_EQ(tlacitko->isEnabled(), k.povoleno) << k.text;
    }
    email->clear();
    QTest::keyClicks(email, QStringLiteral("odberatel@zahrada.cz"));
    ASSERT_TRUE(tlacitko->isEnabled());
    // Maximised before sending, so the check after the call shows that sending does not change the
    // window state.
    d->showMaximized();
    QTest::mouseClick(tlacitko, Qt::LeftButton);
    EXPECT_TRUE(zpravy.isEmpty()) << qPrintable(texty().join(QLatin1Char('|')));
    const QString priloha = prog + QStringLiteral("pdf/2026100001SM.pdf");
    EXPECT_TRUE(QFile::exists(priloha));
    // Exactly one call is recorded: subject, body and attachment as separate arguments, and the
    // recipient with the sender as a mailto address.
    const auto volani = ZaznamyVolani(zaznam);
    ASSERT_EQ(volani.size(), 1);
    EXPECT_EQ(
        volani[0],
        (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"),
                     QStringLiteral("Smes 2026100001"), QStringLiteral("--body"),
                     QStringLiteral("V priloze zasiláme smes cislo: 2026100001\n\n"
                                    "Generovano systemem Kavlin05 - 11.12.2026 10:00:00"),
                     QStringLiteral("--attach"), priloha,
                     QStringLiteral("mailto:odberatel@zahrada.cz?from=prodej@osiva-bela.cz")}));
    EXPECT_TRUE(d->isMaximized());

    // The mail program gives up: the message, and the attachment stays.
    qputenv("SMESI_XDG_EMAIL_KOD", "5");
    // With the code set to 5 the call fails, the error message is shown and the attachment is not
    // removed.
    QTest::mouseClick(tlacitko, Qt::LeftButton);
    EXPECT_EQ(texty(), QStringList{QStringLiteral("Chyba při odesílání e-mailu!")});
    EXPECT_TRUE(QFile::exists(priloha));
    d->close();
}

// Calls PosliMail directly and checks the arguments each combination of fields produces. The
// return value is 0 on success, the program's exit code on failure, and -1 when no program can be
// started.
TEST_F(Nahled, PosliMailArgumenty) {
    // The space in the file name must arrive as part of one argument, not split it.
    const QString priloha = prog + QStringLiteral("a b.pdf");
    EXPECT_EQ(PosliMail(QStringLiteral("Předmět"), QStringLiteral("text"), priloha, {}, {}, {}, {},
                        {}, {}),
              0);
    EXPECT_EQ(PosliMail(QStringLiteral("P"), {}, {}, QStringLiteral("kopie@x.cz"), {},
                        QStringLiteral("komu@x.cz"), QStringLiteral("Jan Novák"), {}, {}),
              0);
    qputenv("SMESI_XDG_EMAIL_KOD", "1");
    // The exit code 1 set above comes back as the result.
    EXPECT_EQ(PosliMail({}, {}, {}, {}, {}, {}, {}, QStringLiteral("od@x.cz"), {}), 1);
    const auto v = ZaznamyVolani(zaznam);
    ASSERT_EQ(v.size(), 3);
    // Without a recipient the compose window gets no address at all.
    EXPECT_EQ(v[0], (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"),
                                 QStringLiteral("Předmět"), QStringLiteral("--body"),
                                 QStringLiteral("text"), QStringLiteral("--attach"), priloha}));
    // A copy address comes before the subject as --cc. A recipient with a name becomes a quoted
    // name followed by the address in angle brackets.
    EXPECT_EQ(v[1],
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--cc"),
                           QStringLiteral("kopie@x.cz"), QStringLiteral("--subject"),
                           QStringLiteral("P"), QStringLiteral("\"Jan Novák\" <komu@x.cz>")}));
    // With only a sender, the mailto address has an empty recipient and just the from field.
    EXPECT_EQ(v[2],
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("mailto:?from=od@x.cz")}));
    // No hand-over program at all.
    qputenv("PATH", prog.toUtf8());
    // PATH now holds only prog, so the hand-over program cannot be found. TearDown restores PATH.
    EXPECT_EQ(PosliMail(QStringLiteral("P"), {}, {}, {}, {}, {}, {}, {}, {}), -1);
}

// Closing the dialog files the report's PDF in doklady via a scratch file and a temporary table,
// then removes both. The trace, the SQL log and a second filing are checked.
TEST_F(Nahled, ZavreniUkladaPdf) {
    stav->sled.zacni(prog);
    const QString log = prog + QStringLiteral("sql.log");
    // The SQL log goes to its own file so its statements can be searched below.
    relace.log().nastavSoubor(log);
    relace.log().zapni(true);
    sql(QStringLiteral("update smesi set nc = 56 where cislodokla = '2026100001' and smes = '1'"));
    TfTsmesi f(*stav, data(QStringLiteral("2026100001")));
    {
        auto d = otevri(f.sestava());
        // The scratch file of an earlier run goes when the dialog is shown.
        EXPECT_FALSE(QFile::exists(prog + QStringLiteral("data/dok.pdf")));
        // The same report exported separately serves as the reference PDF for the filed one.
        OrbeluExport(f.sestava(), prog + QStringLiteral("nahled.pdf"));
        klik(d.get(), "suiButtonZpet");
        EXPECT_FALSE(d->isVisible());
    }
    QByteArray obsah;
    EXPECT_EQ(ulozeno(17, QStringLiteral("2026100001"), &obsah),
              QStringLiteral("míchací protokol"));
    zapis(prog + QStringLiteral("ulozene.pdf"), obsah);
    // The filed bytes are written out so the PDF checker can open them.
    EXPECT_EQ(pdf::Kontrola(prog + QStringLiteral("ulozene.pdf")), 0);
    // At a fixed clock the stored PDF is the exported one, byte for byte but its time.
    EXPECT_EQ(BezCasu(obsah), BezCasu(cti(prog + QStringLiteral("nahled.pdf"))));
    EXPECT_FALSE(QFile::exists(prog + QStringLiteral("data/dok.pdf")));
    // The table name carries the workstation part (the DU test looks for tmpDUpdf17), and it must
    // be gone after closing.
    EXPECT_FALSE(tabulkaExistuje(QStringLiteral("tmp00pdf17")));
    // The filing leaves the objednavka column empty.
    EXPECT_EQ(db->hodnota(QStringLiteral("select objednavka from doklady where typ = 17")),
              QString());

    QStringList kody;
    for (const QString& r : stav->sled.radky())
        kody << r.section(QLatin1Char(' '), 0, 0);
    // The first traced line is skipped. The closing must produce exactly this run of codes, in
    // this order.
    EXPECT_EQ(kody.mid(1),
              (QStringList{QStringLiteral("691"), QStringLiteral("692"), QStringLiteral("693"),
                           QStringLiteral("694"), QStringLiteral("695"), QStringLiteral("696"),
                           QStringLiteral("697")}));

    // The log has every statement of the closing but the PDF's bytes, and is on again.
    const QByteArray l = cti(log);
    EXPECT_TRUE(relace.log().jeZapnuto());
    EXPECT_TRUE(l.contains("CREATE TABLE `tmp00pdf17`")) << l.constData();
    EXPECT_TRUE(l.contains("insert into doklady"));
    EXPECT_TRUE(l.contains("DROP TABLE IF EXISTS `tmp00pdf17`"));
    // The PDF's bytes, and the values part of the insert that carries them, are kept out of the
    // log. The surrounding statements are still logged.
    EXPECT_FALSE(l.contains("%PDF"));
    EXPECT_FALSE(l.contains("values (17"));

    // A second preview replaces the row with its later PDF.
    sql(QStringLiteral("update smesi set nc = 57 where cislodokla = '2026100001' and smes = '1'"));
    TfTsmesi g(*stav, data(QStringLiteral("2026100001")));
    // The temporary pointer lives to the end of the statement, so the dialog is closed and then
    // destroyed before the count.
    otevri(g.sestava())->close();
    // Still one row of type 17: the second filing replaced the first and did not add a row.
    EXPECT_EQ(db->pocet(QStringLiteral("doklady"), QStringLiteral("typ = 17")), 1);
    EXPECT_EQ(ulozeno(17, QStringLiteral("2026100001"), &obsah),
              QStringLiteral("míchací protokol"));
    zapis(prog + QStringLiteral("druhe.pdf"), obsah);
    EXPECT_EQ(
        RadkySTextem(pdf::Text(prog + QStringLiteral("druhe.pdf")), QStringLiteral("Celkem Kč")),
        QStringList{QStringLiteral("Celkem Kč 1 450,00")});
}

// With workstation DU, closing files nothing: the row count is unchanged and neither a temporary
// table nor a scratch file is left.
TEST_F(Nahled, PracovisteDU) {
    stav->CisloPC = QStringLiteral("DU");
    const int predtim = db->pocet(QStringLiteral("doklady"));
    Stranky r(1);
    otevri(r.s)->close();
    EXPECT_EQ(db->pocet(QStringLiteral("doklady")), predtim);
    EXPECT_FALSE(tabulkaExistuje(QStringLiteral("tmpDUpdf17")));
    EXPECT_FALSE(QFile::exists(prog + QStringLiteral("data/dok.pdf")));
}

// For tag 20, the PDF goes into type 19 as well, but only when the ini setting is on and
// OdeslanoUKZUZ is true. The type 19 row holds the same bytes as the type 20 row.
TEST_F(Nahled, MichaciProtokolMezioULC) {
    Stranky r(1);
    struct {
        bool nastaveni, odeslano;
        int radku19;
    } pripady[] = {{false, true, 0}, {true, false, 0}, {true, true, 1}};
    for (const auto& p : pripady) {
        // The table is emptied for each case, so the type 19 count belongs to that case alone.
        sql(QStringLiteral("delete from doklady"));
        zapis(prog + QStringLiteral("smesi.ini"),
              p.nastaveni ? "[TFmozno]\r\nsuiCheckBoxMPdoULC_Checked=True\r\n" : "");
        auto d = otevri(r.s, 20);
        // Set after opening and before closing, so the flag counts at the moment of filing.
        d->OdeslanoUKZUZ = p.odeslano;
        d->close();
        EXPECT_EQ(ulozeno(20, QStringLiteral("2026100001")),
                  QStringLiteral("míchací protokol UKZUZ"));
        EXPECT_EQ(db->pocet(QStringLiteral("doklady"), QStringLiteral("typ = 19")), p.radku19);
        if (p.radku19) {
            QByteArray a, b;
            EXPECT_EQ(ulozeno(19, QStringLiteral("mp2026100001-0126"), &a),
                      QStringLiteral("ULC míchací proto"));
            ulozeno(20, QStringLiteral("2026100001"), &b);
            EXPECT_EQ(a, b);
        }
        EXPECT_FALSE(tabulkaExistuje(QStringLiteral("tmp00pdf20")));
    }
}

// A failure while filing at closing is shown with its own text. The dialog still closes, and the
// button, cursor, busy window, table and scratch file are all left as before.
TEST_F(Nahled, ChybaPriZavreni) {
    // The scratch PDF cannot be written (data/ is a file), or the table is gone.
    for (int pripad = 0; pripad < 2; ++pripad) {
        zpravy.clear();
        Stranky r(1);
        auto d = otevri(r.s);
        QString cast;
        if (pripad == 0) {
            // data becomes a plain file, so data/dok.pdf cannot be created.
            QDir(prog + QStringLiteral("data")).removeRecursively();
            zapis(prog + QStringLiteral("data"), "soubor místo složky");
            cast = QStringLiteral("dok.pdf");
        } else {
            // Undoes the first case's file and restores the folder, so only the dropped table can
            // fail this time.
            QFile::remove(prog + QStringLiteral("data"));
            QDir().mkpath(prog + QStringLiteral("data"));
            sql(QStringLiteral("drop table doklady"));
            cast = QStringLiteral("doklady");
        }
        klik(d.get(), "suiButtonZpet");
        // The error's own message; the dialog closes all the same and leaves nothing behind.
        ASSERT_EQ(zpravy.size(), 1) << pripad;
        EXPECT_TRUE(zpravy[0].text.contains(cast)) << qPrintable(zpravy[0].text);
        EXPECT_EQ(zpravy[0].ikona, Ikona::Stop);
        EXPECT_FALSE(d->isVisible());
        // The button is usable again after the failure.
        EXPECT_TRUE(prvek<QPushButton>(d.get(), "suiButtonZpet")->isEnabled());
        // No override cursor and no visible busy window remain once the error is shown.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->objectName() == QLatin1String("OknoPracuji") && w->isVisible());
        EXPECT_FALSE(tabulkaExistuje(QStringLiteral("tmp00pdf17")));
        EXPECT_FALSE(QFile::exists(prog + QStringLiteral("data/dok.pdf")));
    }
}

// Runs tag 17 with its own row refused, and tag 20 with only its type 19 copy refused. In the
// second case the type 20 insert would succeed on its own, yet its older row must stay.
TEST_F(Nahled, NezdareneVlozeniPonechaPredchoziPdf) {
    // The insert into doklady fails (a trigger of the test refuses the row of one kind):
    // the earlier PDFs stay as they were, the user is told, nothing is left behind. For the
    // mixing protocol filed among the ULČ documents too, a refused second row keeps the
    // first one's earlier PDF as well: the filing goes as a whole or not at all.
    struct {
        int tag;
        int odmitnutyTyp;
    } pripady[] = {{17, 17}, {20, 19}};
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.tag);
        zpravy.clear();
        sql(QStringLiteral("delete from doklady"));
        zapis(prog + QStringLiteral("smesi.ini"),
              "[TFmozno]\r\nsuiCheckBoxMPdoULC_Checked=True\r\n");
        const QString klic19 = QStringLiteral("mp2026100001-0126");
        // Older rows of the same keys exist first, so any partial filing would show as changed
        // content.
        sql(QStringLiteral("insert into doklady (typ, cislodokladu, popis, obsah) values "
                           "(%1, '2026100001', 'starsi', 'PDF %1'), "
                           "(19, '%2', 'starsi', 'PDF 19')")
                .arg(p.tag)
                .arg(klic19));
        // The trigger raises a user error with its own message for the chosen type only, so the
        // other inserts work.
        sql(QStringLiteral("create trigger zk_odmitni before insert on doklady for each row "
                           "if new.typ = %1 then signal sqlstate '45000' set message_text = "
                           "'doklady jsou zamceny'; end if")
                .arg(p.odmitnutyTyp));
        Stranky r(1);
        auto d = otevri(r.s, p.tag);
        d->OdeslanoUKZUZ = true;
        klik(d.get(), "suiButtonZpet");

        ASSERT_EQ(zpravy.size(), 1);
        EXPECT_TRUE(zpravy[0].text.contains(QStringLiteral("doklady jsou zamceny")))
            << qPrintable(zpravy[0].text);
        EXPECT_EQ(zpravy[0].ikona, Ikona::Stop);
        EXPECT_FALSE(d->isVisible());
        QByteArray obsah;
        // The older row keeps its description and content.
        EXPECT_EQ(ulozeno(p.tag, QStringLiteral("2026100001"), &obsah), QStringLiteral("starsi"));
        EXPECT_EQ(obsah, QByteArray("PDF ") + QByteArray::number(p.tag));
        EXPECT_EQ(ulozeno(19, klic19, &obsah), QStringLiteral("starsi"));
        EXPECT_EQ(obsah, QByteArray("PDF 19"));
        EXPECT_FALSE(tabulkaExistuje(QStringLiteral("tmp00pdf%1").arg(p.tag)));
        EXPECT_FALSE(QFile::exists(prog + QStringLiteral("data/dok.pdf")));
        EXPECT_TRUE(prvek<QPushButton>(d.get(), "suiButtonZpet")->isEnabled());

        // Nothing of the failed filing stays open on the session: with the trigger gone the
        // next closing files the new PDF, in no more round trips than before the filing
        // was one transaction (seven, as a kind filed once took; ten with the ULČ copy).
        sql(QStringLiteral("drop trigger zk_odmitni"));
        auto e = otevri(r.s, p.tag);
        e->OdeslanoUKZUZ = true;
        // Counts only the statements sent on the session's connection during this closing.
        const qint64 pred = relace.spojeni().pocetPrikazu();
        klik(e.get(), "suiButtonZpet");
        EXPECT_LE(relace.spojeni().pocetPrikazu() - pred, 7);
        // No new message after the successful closing.
        EXPECT_EQ(zpravy.size(), 1);
        EXPECT_EQ(ulozeno(p.tag, QStringLiteral("2026100001"), &obsah), DruhPodleTagu(p.tag).popis);
        EXPECT_TRUE(obsah.startsWith("%PDF"));
        EXPECT_EQ(db->pocet(QStringLiteral("doklady"), QStringLiteral("typ = 19")), 1);
        // For tag 17 nothing is filed into type 19, so the older type 19 row stays. For tag 20 it
        // is replaced.
        EXPECT_EQ(ulozeno(19, klic19, &obsah) == QStringLiteral("starsi"), p.tag == 17);
    }
}

// TiskSM shows the preview modally and does not return until it closes, so the handler is queued
// before the call.
TEST_F(Nahled, TiskSMZNabidky) {
    stav->sled.zacni(prog);
    int stran = 0;
    bool maximalizovano = false;
    QString titulek;
    // The preview is modal: act on it once it is up, then close it with "zpět".
    std::function<void()> obsluha = [&] {
        auto* d = qobject_cast<TForm6*>(QApplication::activeModalWidget());
        if (!d || d->pocetStran() == 0) {
            QTimer::singleShot(20, obsluha);
            return;
        }
        stran = d->pocetStran();
        maximalizovano = d->isMaximized();
        titulek = d->windowTitle();
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("suiButtonZpet")),
                          Qt::LeftButton);
    };
    QTimer::singleShot(0, obsluha);
    TiskSM(*stav, QStringLiteral("2026100001"), nullptr);
    EXPECT_EQ(stran, 1);
    EXPECT_TRUE(maximalizovano);
    EXPECT_EQ(titulek, QStringLiteral("Kavlin05 tisk - náhled výstupu"));
    EXPECT_EQ(ulozeno(17, QStringLiteral("2026100001")), QStringLiteral("míchací protokol"));
    QStringList kody;
    for (const QString& r : stav->sled.radky())
        kody << r.section(QLatin1Char(' '), 0, 0);
    // The closing's run of codes from ZavreniUkladaPdf appears inside TiskSM's own codes, after
    // the first two and before the last three.
    EXPECT_EQ(kody.mid(1).join(QLatin1Char(' ')),
              QStringLiteral("501 502 691 692 693 694 695 696 697 503 504 505"));
}

// Scrolling moves the page indicator, and the page buttons then step from the scrolled-to page.
TEST_F(Nahled, StranaPodlePosunu) {
    // The indicator and the page buttons follow the page that the user scrolled to.
    Stranky r(3);
    auto d = otevri(r.s);
    auto* strana = prvek<QLabel>(d.get(), "LabelStrana");
    auto* pohled = prvek<NahledSestavy>(d.get(), "QRPreview1")->findChild<QGraphicsView*>();
    ASSERT_NE(pohled, nullptr);
    QScrollBar* posuvnik = pohled->verticalScrollBar();
    ASSERT_GT(posuvnik->maximum(), 0);
    struct {
        int poloha; // in thousandths of the scroll range
        int stranaPoPosunu;
        const char* tlacitko;
        int stranaPoKliku;
    } kroky[] = {{1000, 3, "suiButtonPredchozi", 2},
                 {0, 1, "suiButtonDalsi", 2},
                 {500, 2, "suiButtonDalsi", 3},
                 {1000, 3, "suiButtonDalsi", 3},
                 {0, 1, "suiButtonPredchozi", 1}};
    for (const auto& k : kroky) {
        // Multiplying before dividing keeps the fraction in integer arithmetic; for example, a
        // maximum of 2000 at 500 thousandths gives 1000.
        posuvnik->setValue(posuvnik->maximum() * k.poloha / 1000);
        // The short wait lets the scroll change reach the indicator before it is read.
        QTest::qWait(10);
        EXPECT_EQ(strana->text(), QString::number(k.stranaPoPosunu)) << k.poloha;
        EXPECT_EQ(d->aktualniStrana(), k.stranaPoPosunu) << k.poloha;
        // After scrolling to the end Predchozi gives 2, and from the middle Dalsi gives 3. The
        // step starts from where the view was, not from the last click.
        klik(d.get(), k.tlacitko);
        EXPECT_EQ(prvek<NahledSestavy>(d.get(), "QRPreview1")->currentPage(), k.stranaPoKliku)
            << k.poloha << k.tlacitko;
        EXPECT_EQ(strana->text(), QString::number(k.stranaPoKliku)) << k.poloha << k.tlacitko;
    }
    d->close();
}

TEST_F(Nahled, VelikostOkna) {
    // A first opening fits an office laptop's 1 366 × 768 screen with its title bar.
    const QSize v = TForm6::VychoziVelikost(QRect(0, 0, 1366, 740));
    EXPECT_LE(v.width(), 1366 - 20);
    EXPECT_LE(v.height(), 740 - 40);
    EXPECT_GE(v.width(), 1000);
    EXPECT_GE(v.height(), 600);
    Stranky r(2);
    auto d = otevri(r.s);
    EXPECT_LE(d->width(), 1366);
    EXPECT_LE(d->height(), 768 - 30);
    // Narrower than the small screen, every control stays whole and apart.
    for (int sirka : {1366, 1024, 800}) {
        d->resize(sirka, 600);
        QTest::qWait(10);
        // A minimum size larger than the requested width would clamp the resize, so every later
        // check would measure a different width.
        ASSERT_EQ(d->width(), sirka) << "the controls need more room than " << sirka;
        QList<QWidget*> prvky;
        for (QWidget* w : d->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                prvky << w;
        // Only direct children are checked, so at least 15 must be visible, or the layout checks
        // below would prove little.
        ASSERT_GE(prvky.size(), 15);
        for (qsizetype i = 0; i < prvky.size(); ++i) {
            const QRect a = prvky[i]->geometry();
            EXPECT_TRUE(d->rect().contains(a)) << sirka << qPrintable(prvky[i]->objectName());
            // Captions are not cut.
            QString popis;
            if (auto* b = qobject_cast<QPushButton*>(prvky[i]))
                popis = b->text();
            else if (auto* l = qobject_cast<QLabel*>(prvky[i]))
                popis = l->text();
            // Each line of a multi-line caption must fit the widget's width on its own.
            for (const QString& radek : popis.split(QLatin1Char('\n')))
                EXPECT_LE(prvky[i]->fontMetrics().horizontalAdvance(radek), a.width())
                    << sirka << qPrintable(radek);
            // Every pair of visible controls is compared once, so no two may overlap.
            for (qsizetype j = i + 1; j < prvky.size(); ++j)
                EXPECT_FALSE(a.intersects(prvky[j]->geometry()))
                    << sirka << ": " << qPrintable(prvky[i]->objectName()) << " / "
                    << qPrintable(prvky[j]->objectName());
        }
    }
    d->close();
}

// The window state and geometry are remembered from one opening to the next. A stored size too
// large for this screen is pulled back within it.
TEST_F(Nahled, OknoSiPamatujeVelikost) {
    Stranky r(1);
    // Opened as the program opens it, handled once it is up, closed with "zpět".
    auto spust = [&](const std::function<void(TForm6&)>& obsluha) {
        TForm6 d(*stav, 17, QStringLiteral("2026100001"), r.s);
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
            obsluha(d);
            klik(&d, "suiButtonZpet");
        });
        d.spust();
    };
    // The first opening fills the screen.
    spust([](TForm6& d) {
        EXPECT_TRUE(d.isMaximized());
        d.showNormal();
        // The normal geometry set here is what the second opening must restore.
        d.setGeometry(40, 50, 720, 500);
    });
    spust([](TForm6& d) {
        EXPECT_FALSE(d.isMaximized());
        EXPECT_EQ(d.geometry(), QRect(40, 50, 720, 500));
        d.showMaximized();
    });
    // Maximised again by the user: maximised next time, with its own size to return to.
    spust([](TForm6& d) {
        EXPECT_TRUE(d.isMaximized());
        // Reopened maximised, the dialog still knows the normal geometry to return to.
        EXPECT_EQ(d.normalGeometry(), QRect(40, 50, 720, 500));
    });
    // A size stored on a larger screen is brought within this one.
    IniSoubor ini(prog + QStringLiteral("smesi.ini"));
    // A width of 5000 and a left edge of 3000 describe a window far outside an ordinary screen.
    ini.zapis(QStringLiteral("TForm6"), QStringLiteral("TForm6_Width"), QStringLiteral("5000"));
    ini.zapis(QStringLiteral("TForm6"), QStringLiteral("TForm6_Left"), QStringLiteral("3000"));
    spust([](TForm6& d) {
        const QRect plocha = d.screen()->availableGeometry();
        EXPECT_TRUE(plocha.contains(d.normalGeometry()))
            << d.normalGeometry().x() << " " << d.normalGeometry().width();
    });
}

// Sending through the real xdg-email, with a script as the mail program. The script records the
// mailto address it receives and exits with SMESI_KLIENT_KOD, 0 by default.
TEST_F(Nahled, EmailPresXdgEmail) {
    // The desktop's own xdg-email, with a mail program that records the address it is
    // given: chosen through $MAILER, which needs no desktop session.
    ASSERT_TRUE(QFile::exists(QStringLiteral("/usr/bin/xdg-email")));
    const QString klient = prog + QStringLiteral("klient.sh");
    const QString prijato = prog + QStringLiteral("prijato.txt");
    zapis(klient,
          "#!/bin/sh\nprintf '%s' \"$1\" >\"$SMESI_PRIJATO\"\nexit \"${SMESI_KLIENT_KOD:-0}\"\n");
    QFile::setPermissions(klient, QFile::permissions(klient) | QFileDevice::ExeOwner);
    qputenv("PATH", "/usr/bin:/bin");
    qputenv("MAILER", klient.toUtf8());
    qputenv("SMESI_PRIJATO", prijato.toUtf8());
    qputenv("XDG_CURRENT_DESKTOP", "X-Generic");
    zapis(prog + QStringLiteral("smesi.ini"),
          "[TFmozno]\r\nEditEmail_Text=prodej@osiva-bela.cz\r\n");
    TfTsmesi f(*stav, data(QStringLiteral("2026100001")));
    auto d = otevri(f.sestava());
    QTest::keyClicks(prvek<QLineEdit>(d.get(), "suiEditEmail"),
                     QStringLiteral("odberatel@zahrada.cz"));
    klik(d.get(), "suiButtonEmail");
    EXPECT_TRUE(zpravy.isEmpty()) << qPrintable(texty().join(QLatin1Char('|')));
    const QString adresa = QString::fromUtf8(cti(prijato));
    ASSERT_TRUE(adresa.startsWith(QStringLiteral("mailto:odberatel@zahrada.cz?")))
        << qPrintable(adresa);
    QHash<QString, QString> pole;
    // The query after ? is split on & into fields. Each value is taken after its first = and
    // percent-decoded, so a value containing = stays whole.
    for (const QString& kus : adresa.section(QLatin1Char('?'), 1).split(QLatin1Char('&')))
        pole.insert(kus.section(QLatin1Char('='), 0, 0),
                    QUrl::fromPercentEncoding(kus.section(QLatin1Char('='), 1).toLatin1()));
    // A mailto address ends each line with CR LF, once.
    EXPECT_FALSE(adresa.contains(QStringLiteral("%0D%0D"))) << qPrintable(adresa);
    EXPECT_EQ(pole.value(QStringLiteral("body")),
              QStringLiteral("V priloze zasiláme smes cislo: 2026100001\r\n\r\n"
                             "Generovano systemem Kavlin05 - 11.12.2026 10:00:00"));
    EXPECT_EQ(pole.value(QStringLiteral("subject")), QStringLiteral("Smes 2026100001"));
    EXPECT_EQ(pole.value(QStringLiteral("from")), QStringLiteral("prodej@osiva-bela.cz"));
    // The attachment is named by its canonical path, so the expectation resolves it the same way.
    EXPECT_EQ(pole.value(QStringLiteral("attach")),
              QFileInfo(prog + QStringLiteral("pdf/2026100001SM.pdf")).canonicalFilePath());

    // The mail program fails: the hand-over reports it.
    qputenv("SMESI_KLIENT_KOD", "1");
    klik(d.get(), "suiButtonEmail");
    // An exit code of 1 from the script becomes the error message.
    EXPECT_EQ(texty(), QStringList{QStringLiteral("Chyba při odesílání e-mailu!")});
    // These variables are cleared here; PATH is restored by TearDown.
    qunsetenv("SMESI_KLIENT_KOD");
    qunsetenv("MAILER");
    qunsetenv("SMESI_PRIJATO");
    qunsetenv("XDG_CURRENT_DESKTOP");
    d->close();
}

// With pallets switched on, only two statements run from the TiskSM call until the preview has
// pages.
TEST_F(Nahled, TiskSMDvemaDotazy) {
    // At a cost centre with pallets, from the menu's call to the preview showing its pages:
    // the document's rows and the pallets of all of them, one query each.
    stav->PaletyStrediska = true;
    Spojeni& s = relace.spojeni();
    // The count starts before TiskSM and is read inside the handler, so the closing's own
    // statements are not included.
    const qint64 pred = s.pocetPrikazu();
    qint64 doNahledu = -1;
    QString text;
    // The same polling as in TiskSMZNabidky: it requeues itself every 20 ms until the modal
    // preview has pages.
    std::function<void()> obsluha = [&] {
        auto* d = qobject_cast<TForm6*>(QApplication::activeModalWidget());
        if (!d || d->pocetStran() == 0) {
            QTimer::singleShot(20, obsluha);
            return;
        }
        doNahledu = s.pocetPrikazu() - pred;
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("suiButtonZpet")),
                          Qt::LeftButton);
    };
    QTimer::singleShot(0, obsluha);
    TiskSM(*stav, QStringLiteral("2026200001"), nullptr);
    EXPECT_EQ(doNahledu, 2);
    // The filed PDF has the pallets.
    QByteArray obsah;
    ulozeno(17, QStringLiteral("2026200001"), &obsah);
    zapis(prog + QStringLiteral("ulozene.pdf"), obsah);
    // The pallet line appears in the filed PDF, so the pallet data reached the report.
    EXPECT_TRUE(Jednoduse(pdf::Text(prog + QStringLiteral("ulozene.pdf")))
                    .contains(QStringLiteral("A-01 (40 x 25 kg) č. 101")));
}
