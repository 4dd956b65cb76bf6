// The labels from the real windows: the bar code read back by a scanner program, the
// sample labels' places on the sheet, the pallet label's dialog, copies and bar code, the
// export to the label program and the saved texts.
#include "carovykod.h"
#include "dbf.h"
#include "ini.h"
#include "modelvysledku.h"
#include "najdi.h"
#include "nezavislyctenar.h"
#include "pdfnastroje.h"
#include "prostynahled.h"
#include "sadaokna.h"
#include "seznamdokladu.h"
#include "stitky.h"
#include "tfstit.h"
#include "tfstitpal.h"
#include "tftextuloz.h"
#include "ttiskfors2.h"
#include "vystup.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>

namespace {
// Runs akce on the first modal window of type T that opens, from inside its event loop.
template <class T> void AzSeOtevre(std::function<void(T*)> akce) {
    // The timer lives on the heap because it must outlast this call: the caller next triggers the
    // action whose modal dialog blocks in its own event loop, and only that loop fires the timer.
    // So AzSeOtevre has to be called before the trigger or click that opens the window.
    auto* t = new QTimer;
    t->setInterval(20);
    // Every 20 ms the current modal widget is checked; until one of type T is active nothing
    // happens and the timer keeps polling.
    QObject::connect(t, &QTimer::timeout, [t, akce] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // The timer is stopped before akce runs because akce usually opens a further modal
            // window, whose nested event loop would otherwise let this timer fire again and run
            // akce a second time on the same window.
            t->stop();
            t->deleteLater();
            akce(w);
        }
    });
    t->start();
}

// Text with every run of blanks made one blank, so that a layout's spacing does not matter.
QString Jednoduse(QString t) {
    // Non-breaking spaces become plain blanks first, then simplified() trims the ends and folds
    // each run of whitespace to one blank, so "30  x  25 kg" becomes "30 x 25 kg".
    return t.replace(QChar(0x00A0), QLatin1Char(' ')).simplified();
}

QString Spust(const QString& program, const QStringList& argumenty) {
    // Trimming drops the trailing newline a command-line tool prints, so results compare with bare
    // strings.
    return pdf::Spust(program, argumenty).trimmed();
}

// What a scanner reads from a picture file: zbarimg's text of every symbol found.
QString Precti(const QString& obrazek) {
    // --raw prints only each symbol's data, without the symbology prefix, and -q suppresses the
    // scan summary; when no symbol is found the result is empty, which the error-picture checks
    // rely on.
    return Spust(QStringLiteral("zbarimg"),
                 {QStringLiteral("--raw"), QStringLiteral("-q"), obrazek});
}

// The first page of a PDF as a PNG at that resolution.
QString StranaJakoPng(const QString& soubor, int dpi = 150) {
    const QString koren = soubor + QStringLiteral("-str");
    // Only page 1 is rendered (-f 1 -l 1), and -singlefile makes pdftoppm name the output koren
    // plus ".png" without a page number, which is the path returned below.
    pdf::Spust(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                QStringLiteral("1"), QStringLiteral("-singlefile"), soubor, koren});
    return koren + QStringLiteral(".png");
}

// The text of one place of a sample-label sheet (1 top left, 2 top right, 3 bottom left,
// 4 bottom right), read from that area of the page alone.
QString TextMista(const QString& soubor, int strana, int misto) {
    // One sheet place in PDF points at 0.75 point per unit: 387 × 0.75 = 290.25 and 559 × 0.75 =
    // 419.25, rounded below to 290 and 419.
    const double sirka = 387 * 0.75, vyska = 559 * 0.75; // points
    // Places go row by row: place 3 gives column (3 − 1) % 2 = 0 and row (3 − 1) / 2 = 1, so x = 0
    // and y = 419.
    const int x = ((misto - 1) % 2) * qRound(sirka), y = ((misto - 1) / 2) * qRound(vyska);
    // pdftotext crops to the place shrunk by 2 points on each side (-W and -H are 4 less), so text
    // on a shared border is not picked up from the neighbour; "-" sends the text to standard
    // output, and simplified() makes an empty place equal an empty string.
    return pdf::Spust(QStringLiteral("pdftotext"),
                      {QStringLiteral("-f"), QString::number(strana), QStringLiteral("-l"),
                       QString::number(strana), QStringLiteral("-x"), QString::number(x + 2),
                       QStringLiteral("-y"), QString::number(y + 2), QStringLiteral("-W"),
                       QString::number(qRound(sirka) - 4), QStringLiteral("-H"),
                       QString::number(qRound(vyska) - 4), QStringLiteral("-layout"),
                       QStringLiteral("-enc"), QStringLiteral("UTF-8"), soubor,
                       QStringLiteral("-")})
        .simplified();
}

// A complete sample-label record; mnozstvi is parsed as decimal text and mj names its unit, so
// ("t", "1.2") means 1.2 tonnes.
ZaznamStitku Stitek(const QString& mj = QStringLiteral("kg"), const char* mnozstvi = "1000") {
    ZaznamStitku z;
    z.partiecela = QStringLiteral("26-0126-00201-01");
    z.nazevosiva = QStringLiteral("Travní směs Parková");
    z.popis = QStringLiteral("parková směs");
    z.cinnost = QStringLiteral("jiné než pícní využití");
    z.mnozstvi = *Desetinne::zTextu(QString::fromLatin1(mnozstvi));
    z.mj = mj;
    z.stredisko = QStringLiteral("10");
    return z;
}

// The records the print makes: start − 1 blank ones, then one per label.
QList<ZaznamStitku> Zaznamy(int zacatek, int pocet, const ZaznamStitku& z = Stitek()) {
    QList<ZaznamStitku> r;
    // With zacatek 1 or less no blank records are added; zacatek 3 adds two, which take places 1
    // and 2.
    for (int i = 0; i < zacatek - 1; ++i)
        r << ZaznamStitku();
    for (int i = 0; i < pocet; ++i)
        r << z;
    return r;
}
} // namespace

TEST(CarovyKod, CteSeJakoTextAOtaci) {
    // The expected scan below, "02100110260203", is a 0 followed by the 13 digits of the lot
    // without its dashes: 14 digits, seven pairs.
    const QString text = TextKoduPalety(QStringLiteral("21-0011-02602-03"));
    QImage h;
    // The fourth argument is false here, and the picture is exactly 60 pixels high, as checked
    // below.
    ASSERT_EQ(KresliCarovyKod(text, h, 60, false, QStringLiteral("H")), 1);
    // Subset C: start, seven pairs, check character and stop, with the quiet zones.
    EXPECT_EQ(h.width(), (35 + 11 * 7 + 2 * KlidovaZona) * SirkaModulu);
    EXPECT_EQ(h.height(), 60);
    const QString dir = TestTmpDir();
    ASSERT_TRUE(h.save(dir + QStringLiteral("h.png")));
    EXPECT_EQ(Precti(dir + QStringLiteral("h.png")), QStringLiteral("02100110260203"));

    // "V": a quarter turn anticlockwise, pixel (x, y) to (y, width − 1 − x).
    QImage v;
    // Both pictures are drawn with the same flag, so only the orientation differs and the pixel
    // comparison below can demand an exact match.
    KresliCarovyKod(text, v, 60, true, QStringLiteral("V"));
    QImage hs;
    KresliCarovyKod(text, hs, 60, true, QStringLiteral("H"));
    // A quarter turn swaps width and height.
    ASSERT_EQ(v.size(), hs.size().transposed());
    int ruznych = 0;
    for (int y = 0; y < hs.height(); ++y)
        for (int x = 0; x < hs.width(); ++x)
            ruznych += hs.pixel(x, y) != v.pixel(y, hs.width() - 1 - x);
    EXPECT_EQ(ruznych, 0);
    ASSERT_TRUE(v.save(dir + QStringLiteral("v.png")));
    EXPECT_EQ(Precti(dir + QStringLiteral("v.png")), QStringLiteral("02100110260203"));
    // The digits under the bars are drawn into the bottom of the picture, black on white.
    int tmavychDole = 0;
    // The row 4 pixels above the bottom crosses the digits; a row through the bars would be dark
    // over much of its width, so under a third dark pixels shows text there.
    for (int x = 0; x < hs.width(); ++x)
        tmavychDole += qGray(hs.pixel(x, hs.height() - 4)) < 128;
    EXPECT_GT(tmavychDole, 0);
    EXPECT_LT(tmavychDole, hs.width() / 3);
}

TEST(CarovyKod, ChybovyObrazek) {
    const QImage chyba = ObrazekChybyKodu();
    EXPECT_EQ(chyba.size(), QSize(200, 50));
    // Grey text and nothing else.
    int sedych = 0, jinych = 0;
    for (int y = 0; y < chyba.height(); ++y)
        for (int x = 0; x < chyba.width(); ++x) {
            const QRgb p = chyba.pixel(x, y);
            // White background pixels are skipped; every other pixel must be a grey with equal
            // channels at 128 or lighter, counted in sedych, while any coloured or darker one
            // counts in jinych.
            if (p == qRgb(255, 255, 255))
                continue;
            (qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) >= 128 ? sedych : jinych)++;
        }
    EXPECT_GT(sedych, 100);
    EXPECT_EQ(jinych, 0);
    // Empty text, a letter, an odd number of digits and a lot still with its dashes all give the
    // error picture, and the call still returns 1.
    for (const char* t : {"", "12A4", "123", "21-0011-02602-03"}) {
        QImage o;
        EXPECT_EQ(KresliCarovyKod(QString::fromLatin1(t), o, 25, false, QStringLiteral("H")), 1);
        EXPECT_EQ(o, chyba) << t;
    }
}

// Each test gets a fresh directory with the settings the label print reads: the supplier's name,
// ID number and sampling place in smesi.ini under TFmozno, and the packaging line in tsmeso2.txt.
class StitkyVzorkuSestava : public ::testing::Test {
protected:
    void SetUp() override {
        adr = TestTmpDir();
        IniSoubor ini(adr + QStringLiteral("smesi.ini"));
        ini.zapis(QStringLiteral("TFmozno"), QStringLiteral("Editnazev_Text"),
                  QStringLiteral("Osiva Bělá a.s."));
        ini.zapis(QStringLiteral("TFmozno"), QStringLiteral("EditICO_Text"),
                  QStringLiteral("45192120"));
        ini.zapis(QStringLiteral("TFmozno"), QStringLiteral("EditKDEVYSTA_Text"),
                  QStringLiteral("Hlinsko, míchárna"));
        QFile f(adr + QStringLiteral("tsmeso2.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // This line is what follows "Počet obalů" on each label; TextMista's simplified() makes
        // the trailing blanks and CRLF irrelevant to the checks.
        f.write("40 x 25 kg,   \r\n");
    }
    // Builds the label report from the records and exports it; cislo numbers each file, so several
    // PDFs of one test never overwrite each other.
    QString pdfStitku(QList<ZaznamStitku> z) {
        TTiskForS2 s(adr, std::move(z));
        const QString cesta = adr + QStringLiteral("stitky%1.pdf").arg(++cislo);
        OrbeluExport(s.sestava(), cesta);
        return cesta;
    }
    QString adr;
    int cislo = 0;
};

TEST_F(StitkyVzorkuSestava, MistaNaArchu) {
    struct {
        int zacatek, pocet;
        QList<QList<bool>> plne; // per sheet, the picture's places 1..4
    } pripady[] = {
        {1, 4, {{true, true, true, true}}},
        {4, 1, {{false, false, false, true}}},
        {2, 1, {{false, true, false, false}}},
        {3, 6, {{false, false, true, true}, {true, true, true, true}}},
    };
    // Case {3, 6}: Zaznamy gives 2 blank records and 6 labels, 8 records, so sheet 1 has only
    // places 3 and 4 filled and sheet 2 all four.
    for (const auto& p : pripady) {
        const QString soubor = pdfStitku(Zaznamy(p.zacatek, p.pocet));
        ASSERT_EQ(pdf::PocetStran(soubor), p.plne.size()) << p.zacatek << "/" << p.pocet;
        for (int s = 0; s < p.plne.size(); ++s)
            for (int m = 1; m <= 4; ++m) {
                const QString t = TextMista(soubor, s + 1, m);
                if (p.plne[s][m - 1]) {
                    EXPECT_TRUE(t.contains(QStringLiteral("Dodavatel"))) << t.toStdString();
                    // By default the lot is printed with "/" before its last part; the next test
                    // shows the separator setting changing that.
                    EXPECT_TRUE(t.contains(QStringLiteral("6-0126-00201/01"))) << t.toStdString();
                } else {
                    // A blank place: no caption, no fixed text, no imprint.
                    EXPECT_EQ(t, QString())
                        << p.zacatek << "/" << p.pocet << " sheet " << s + 1 << " place " << m;
                }
            }
    }
}

TEST_F(StitkyVzorkuSestava, ObsahStitku) {
    // Unit "t" with quantity 1.2 must come out as "Hmotnost partie 1200 kg", a conversion to
    // kilograms checked below.
    const QString soubor = pdfStitku({Stitek(QStringLiteral("t"), "1.2")});
    const QString t = TextMista(soubor, 1, 1);
    for (const QString& kus :
         {QStringLiteral("Dodavatel"), QStringLiteral("Osiva Bělá a.s."),
          QStringLiteral("45192120"), QStringLiteral("Číslo partie 6-0126-00201/01"),
          QStringLiteral("Travní směs Parková"), QStringLiteral("parková směs"),
          QStringLiteral("jiné než pícní využití"), QStringLiteral("Země původu ČR"),
          QStringLiteral("Hmotnost partie 1200 kg"), QStringLiteral("Počet obalů 40 x 25 kg,"),
          QStringLiteral("Místo vzorkování Hlinsko, míchárna"),
          QStringLiteral("Účel vzorkování kontrolní"),
          QStringLiteral("Razítko a podpis vzorkovatele"),
          QStringLiteral("Razítko a podpis dodavatele")})
        EXPECT_TRUE(t.contains(kus)) << kus.toStdString() << "\n" << t.toStdString();
    // With the separator "-" the lot is printed as stored.
    IniSoubor(adr + QStringLiteral("smesi.ini"))
        .zapis(QStringLiteral("TFmozno"), QStringLiteral("suiComboBoxOddDiluPartie_Text"),
               QStringLiteral("-"));
    // A fresh print reads the separator just written, so the stored lot with its last "-" appears.
    EXPECT_TRUE(
        TextMista(pdfStitku({Stitek()}), 1, 1).contains(QStringLiteral("26-0126-00201-01")));
}

TEST(StitekPalety, CarovyKodNaStrance) {
    // Only the fields the label shows are set; the weight line comes from count 40, 25 kg each and
    // total 1000, printed as "40 x 25 kg = 1000 kg".
    DataStitkuPalety d;
    d.nazDru = QStringLiteral("jílek vytrvalý");
    d.nazOdru = QStringLiteral("Lesan");
    d.partiecela = QStringLiteral("21-0011-02602-03");
    d.radekVahy = RadekVahyPalety(Desetinne::zCeleho(40), Desetinne::zCeleho(25),
                                  QStringLiteral("kg"), Desetinne::zCeleho(1000));
    d.sidlo = QStringLiteral("Hlinsko");
    TTiskStitP stitek(d);
    const QString soubor = TestTmpDir() + QStringLiteral("paleta.pdf");
    OrbeluExport(stitek.sestava(), soubor);
    EXPECT_EQ(pdf::PocetStran(soubor), 1);
    // 842 × 595 points is A4 landscape.
    EXPECT_EQ(pdf::VelikostStrany(soubor), QStringLiteral("842 x 595"));
    const QString text = Jednoduse(pdf::Text(soubor));
    for (const QString& kus : {QStringLiteral("jílek vytrvalý"), QStringLiteral("Lesan"),
                               QStringLiteral("21-0011-02602-03"),
                               QStringLiteral("40 x 25 kg = 1000 kg"), QStringLiteral("Hlinsko")})
        EXPECT_TRUE(text.contains(kus)) << kus.toStdString();
    // The page rendered at 150 dpi must scan to the same digits as the bar code drawn alone.
    EXPECT_EQ(Precti(StranaJakoPng(soubor)), QStringLiteral("02100110260203"));

    // A lot whose digits subset C cannot hold still prints, with the error picture.
    d.partiecela = QStringLiteral("21-0011-0260-03");
    TTiskStitP chybny(d);
    EXPECT_EQ(chybny.carovyKod(), ObrazekChybyKodu());
    const QString soubor2 = TestTmpDir() + QStringLiteral("paleta2.pdf");
    OrbeluExport(chybny.sestava(), soubor2);
    EXPECT_TRUE(Jednoduse(pdf::Text(soubor2)).contains(QStringLiteral("21-0011-0260-03")));
    // An empty scan means no code was found on the page.
    EXPECT_EQ(Precti(StranaJakoPng(soubor2)), QString());
}

// The main window at a cost centre, with the document's header row selected.
class StitkyOkno : public SadaOkna {
protected:
    void SetUp() override {
        SadaOkna::SetUp();
        db = std::make_unique<TestDb>(true);
        // The data directory is needed because the label prints write their work tables there, as
        // smestvz.dbf and smestpal.dbf read back below show.
        QDir().mkpath(prog + QStringLiteral("data"));
        // Every printer chosen for a preview is turned into a PDF writer to prog/tisk.pdf, so the
        // tests read each print back as a file.
        NastavVolbuTiskarnyNahledu([this](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(prog + QStringLiteral("tisk.pdf"));
            return true;
        });
    }
    // The hook and SMESI_ZAZNAM are reset so they do not reach the next test, and the window is
    // destroyed before the base class tears down what it set up.
    void TearDown() override {
        NastavVolbuTiskarnyNahledu({});
        qunsetenv("SMESI_ZAZNAM");
        okno.reset();
        SadaOkna::TearDown();
    }
    void sql(const QString& prikaz) {
        // ASSERT_ in a void helper only returns from the helper, so a test goes on after a failed
        // command.
        ASSERT_TRUE(db->spojeni().proved(prikaz)) << qPrintable(db->spojeni().chyba());
    }
    void otevri(const QString& stredisko, const QString& cislo) {
        okno = spustNaStredisku(*db, stredisko);
        ASSERT_TRUE(okno->fazeZobrazeniHotova());
        najdi<QComboBox>(okno.get(), "suiComboBoxRok")->setCurrentIndex(0); // every year
        const ModelVysledku* m = okno->seznam()->modelSeznamu();
        // Setting the current index is what makes the row the chosen document; the final assert
        // stops the test if no row had the number.
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->vysledek().text(r, QStringLiteral("cislodokla")) == cislo) {
                okno->seznam()->gridSeznam()->setCurrentIndex(m->index(r, 0));
                break;
            }
        ASSERT_EQ(okno->seznam()->vybranyDoklad(), cislo);
    }
    std::unique_ptr<TestDb> db;
    std::unique_ptr<TForm1> okno;
};

TEST_F(StitkyOkno, StitkyNaVzorkyZHlavnihoOkna) {
    otevri(QStringLiteral("10"), QStringLiteral("2026100001"));
    // The packaging row is added after the window opened, yet 40 × 25 and the tags 101-140 appear
    // on the labels, so the print reads it when it runs.
    sql(QStringLiteral("insert into smesiobal (cislodokla, stredisko, poceto, vahao1kg, navesky) "
                       "values ('2026100001', '10', 40, 25, '101-140')"));
    QAction* a = okno->akce(QStringLiteral("Tiskttkunavzorek1"));
    ASSERT_TRUE(a && a->isEnabled());
    EXPECT_EQ(a->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));

    // dialog and stran are set inside the nested callbacks and checked once trigger returns, after
    // the dialog closed.
    bool dialog = false;
    int stran = 0;
    AzSeOtevre<TFstit>([&](TFstit* d) {
        dialog = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("  Tisk štítků na vzorky"));
        EXPECT_EQ(d->pocet(), 1);
        EXPECT_EQ(d->zacatek(), 1);
        // Count 3 with RadioButton2, which the checks below show as start place 2.
        najdi<QSpinBox>(d, "SpinEdit1")->setValue(3);
        najdi<QRadioButton>(d, "RadioButton2")->click();
        // The preview's watcher is armed before suiButtonTisk is clicked, since that click blocks
        // in the preview's modal loop.
        AzSeOtevre<ProstyNahled>([&](ProstyNahled* n) {
            stran = n->pocetStran();
            EXPECT_TRUE(n->tiskni());
            n->accept();
        });
        d->findChild<QPushButton*>(QStringLiteral("suiButtonTisk"))->click();
    });
    a->trigger();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(stran, 1);
    const QString soubor = prog + QStringLiteral("tisk.pdf");
    ASSERT_EQ(pdf::PocetStran(soubor), 1);
    // Start place 2 follows the picture: the top left place stays empty, the three labels
    // fill the top right and the bottom row.
    EXPECT_EQ(TextMista(soubor, 1, 1), QString());
    for (int m = 2; m <= 4; ++m) {
        const QString t = TextMista(soubor, 1, m);
        EXPECT_TRUE(t.contains(QStringLiteral("Travní směs Parková"))) << m;
        EXPECT_TRUE(t.contains(QStringLiteral("40 x 25 kg,"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("101-140,"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Hmotnost partie 1000 kg"))) << t.toStdString();
    }
    // The count is remembered; the records are in the label data file.
    EXPECT_EQ(smesiIni().cti(QStringLiteral("TFstit"), QStringLiteral("SpinEdit1_Value")),
              QStringLiteral("3"));
    const CteniDbfread c = PrectiNezavisle(prog + QStringLiteral("data/smestvz.dbf"));
    ASSERT_TRUE(c.ok) << qPrintable(c.chyba);
    // Four records: one blank for start place 2, then the three labels, the same layout Zaznamy
    // builds.
    ASSERT_EQ(c.zaznamy.size(), 4);
    EXPECT_EQ(c.zaznamy[0].value(QStringLiteral("partiecela")).toString(), QString());
    EXPECT_EQ(c.zaznamy[3].value(QStringLiteral("partiecela")).toString(),
              QStringLiteral("26-0126-00201-01"));

    // A header without a stock card prints all the same; cancelling prints nothing.
    sql(QStringLiteral("delete from skarta where partiecela = '26-0126-00201-01'"));
    // The first sheet is kept aside for a look; the next print makes a new file.
    QFile::rename(soubor, prog + QStringLiteral("vzorky-misto2.pdf"));
    // The dialog reopens with the remembered count 3.
    AzSeOtevre<TFstit>([&](TFstit* d) {
        EXPECT_EQ(d->pocet(), 3);
        najdi<QSpinBox>(d, "SpinEdit1")->setValue(1);
        AzSeOtevre<ProstyNahled>([&](ProstyNahled* n) {
            EXPECT_TRUE(n->tiskni());
            n->accept();
        });
        d->findChild<QPushButton*>(QStringLiteral("suiButtonTisk"))->click();
    });
    a->trigger();
    // With count 1 the single label lands in place 1.
    EXPECT_TRUE(TextMista(soubor, 1, 1).contains(QStringLiteral("6-0126-00201/01")));
    QFile::remove(soubor);
    // No preview watcher is armed here: suiButtonZpet closes the dialog without one opening.
    AzSeOtevre<TFstit>(
        [&](TFstit* d) { d->findChild<QPushButton*>(QStringLiteral("suiButtonZpet"))->click(); });
    a->trigger();
    EXPECT_FALSE(QFile::exists(soubor));
    // The fixture's zpravy list collects messages the windows showed; none is expected.
    EXPECT_TRUE(zpravy.isEmpty()) << qPrintable(zpravy.join(QLatin1Char('\n')));
}

TEST_F(StitkyOkno, StitekNaPaletuZHlavnihoOkna) {
    // The stock card gets 40 packs of 25, 1000 in all, and an empty sidlo, so the dialog starts
    // from these numbers and the place comes only from the saved-text pick.
    sql(QStringLiteral("update skarta set poceto1 = 40, vahao1 = 25, sidlo = '' "
                       "where partiecela = '26-0126-00201-01' and stredisko = '10'"));
    otevri(QStringLiteral("10"), QStringLiteral("2026100001"));
    {
        QFile f(prog + QStringLiteral("SIDLO.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The literal is split after \xed because the following "c" is a hex digit and would be
        // read into the escape; the bytes are written as they are, not as UTF-8.
        f.write("Hlinsko, m\xed"
                "ch\xe1rna\r\nLitovel\r\n");
    }
    QAction* a = okno->akce(QStringLiteral("Tiskttkunapaletu1"));
    ASSERT_TRUE(a && a->isEnabled());
    EXPECT_EQ(a->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));

    bool hotovo = false;
    AzSeOtevre<TFstitpal>([&](TFstitpal* d) {
        EXPECT_EQ(najdi<QLabel>(d, "DBTextSmesi")->text(), QStringLiteral("1000"));
        EXPECT_EQ(d->pole(QStringLiteral("partiecela"))->text(),
                  QStringLiteral("26-0126-00201-01"));
        // The count changed and the field left: the total follows at once.
        d->activateWindow();
        // The dialog is made the active window so that moving focus between its fields delivers
        // focus-out events, which is when the total is recalculated.
        QApplication::setActiveWindow(d);
        QLineEdit* pocet = d->pole(QStringLiteral("poceto1"));
        pocet->setFocus();
        pocet->selectAll();
        // Typing alone leaves the total at 1000; only leaving the field recalculates it as 30 × 25
        // = 750.
        QTest::keyClicks(pocet, QStringLiteral("30"));
        EXPECT_EQ(najdi<QLabel>(d, "DBTextSmesi")->text(), QStringLiteral("1000"));
        d->pole(QStringLiteral("vahao1"))->setFocus();
        EXPECT_EQ(najdi<QLabel>(d, "DBTextSmesi")->text(), QStringLiteral("750"));

        // "T" beside "Popis": the text picked lands in the field.
        AzSeOtevre<TftextUloz>([](TftextUloz* t) {
            najdi<QListWidget>(t, "ListBox1")->setCurrentRow(0);
            t->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
        });
        d->findChild<QPushButton*>(QStringLiteral("ButtonT_SIDLO"))->click();
        EXPECT_EQ(d->pole(QStringLiteral("sidlo"))->text(), QStringLiteral("Hlinsko, míchárna"));

        najdi<QSpinBox>(d, "SpinEditKopii")->setValue(5);
        // kopii is read before tiskni and the count checked again after, so the printer already
        // holds 5 copies when the preview opens and printing keeps them.
        int kopii = 0;
        AzSeOtevre<ProstyNahled>([&](ProstyNahled* n) {
            kopii = n->tiskarna()->copyCount();
            EXPECT_EQ(n->pocetStran(), 1);
            EXPECT_TRUE(n->tiskni());
            EXPECT_EQ(n->tiskarna()->copyCount(), 5);
            n->accept();
        });
        d->findChild<QPushButton*>(QStringLiteral("suiButtonTisk"))->click();
        EXPECT_EQ(kopii, 5);
        // posledniTisk keeps the weight line with the double blanks it was built with; the PDF
        // check below folds them with Jednoduse.
        EXPECT_EQ(d->posledniTisk().radekVahy, QStringLiteral("30  x  25 kg  =  750 kg"));
        // The dialog stays open for further labels until "Zpět".
        EXPECT_TRUE(d->isVisible());
        hotovo = true;
        d->findChild<QPushButton*>(QStringLiteral("suiButtonZpet"))->click();
    });
    a->trigger();
    ASSERT_TRUE(hotovo);
    const QString soubor = prog + QStringLiteral("tisk.pdf");
    // Five copies of the one-page label.
    ASSERT_EQ(pdf::PocetStran(soubor), 5);
    const QString text = Jednoduse(pdf::Text(soubor, 5));
    EXPECT_TRUE(text.contains(QStringLiteral("30 x 25 kg = 750 kg"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Hlinsko, míchárna"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("travní směs"))) << text.toStdString();
    // The scan is a 0 plus the 13 digits of lot 26-0126-00201-01.
    EXPECT_EQ(Precti(StranaJakoPng(soubor)), QStringLiteral("02601260020101"));
    // The work table holds what was printed.
    const CteniDbfread c = PrectiNezavisle(prog + QStringLiteral("data/smestpal.dbf"));
    ASSERT_TRUE(c.ok) << qPrintable(c.chyba);
    ASSERT_EQ(c.zaznamy.size(), 1);
    EXPECT_EQ(c.zaznamy[0].value(QStringLiteral("popis")).toString(),
              QStringLiteral("30  x  25 kg  =  750 kg"));
    EXPECT_TRUE(zpravy.isEmpty()) << qPrintable(zpravy.join(QLatin1Char('\n')));
}

TEST_F(StitkyOkno, ExportPaletProProgramStitku) {
    // The export writes into a copy of KOTR.DBF; the owner is given write permission because a
    // copy can keep a read-only source's permissions.
    ASSERT_TRUE(QFile::copy(TestToolsDir() + QStringLiteral("/KOTR.DBF"),
                            prog + QStringLiteral("data/KOTR.DBF")));
    QFile::setPermissions(prog + QStringLiteral("data/KOTR.DBF"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The module starts kotr.exe after writing KOTR.DBF; the file named by SMESI_ZAZNAM then holds
    // the call, checked below.
    ASSERT_TRUE(QFile::link(TestToolsDir() + QStringLiteral("/kotr.exe"),
                            prog + QStringLiteral("kotr.exe")));
    const QString zaznam = prog + QStringLiteral("volani.log");
    qputenv("SMESI_ZAZNAM", zaznam.toUtf8());
    // insert ignore leaves an existing 9920 row in place; the export takes names such as nazevn
    // from this table.
    sql(QStringLiteral(
        "insert ignore into cenikcj (druh, nazev, nazeva, nazevf, nazevl, nazevn) values "
        "('9920', 'jetelotravní směs', 'grass-clover mixture', 'mélange', "
        "'Mixtura', 'Klee-Gras-Mischung')"));
    sql(QStringLiteral("delete from sklpalety where partiecela = '26-0126-00211-01'"));
    // Rows 901 and 902 have lomeni 0; row 903 has lomeni 1 and is not exported, so exactly two
    // records are expected.
    sql(QStringLiteral(
        "insert into sklpalety (cislo, partiecela, lomeni, stredisko, naz_dru, naz_odru, stupen, "
        "misto, pocet, vahao1, mj, celkem, datumbal) values "
        "(901, '26-0126-00211-01', 0, '20', 'jetelotravní směs', 'Pastevní', 'C', 'Expedice 1', 1, "
        "500, 'kg', 500, '2026-05-19'), "
        "(902, '26-0126-00211-01', 0, '20', 'jetelotravní směs', 'Pastevní', 'C', 'Expedice 2', "
        "40, "
        "25, 'kg', 1000, '2026-05-20'), "
        "(903, '26-0126-00211-01', 1, '20', 'jiné lomení', '', '', '', 1, 1, 'kg', 1, "
        "'2026-05-20')"));
    otevri(QStringLiteral("20"), QStringLiteral("2026200001"));
    QAction* a = okno->akce(QStringLiteral("Tiskttk1"));
    ASSERT_TRUE(a && a->isEnabled());
    ASSERT_TRUE(najdi<QMenu>(okno.get(), "Palety1")->isEnabled());
    a->trigger();

    CteniDbfread c = PrectiNezavisle(prog + QStringLiteral("data/KOTR.DBF"));
    ASSERT_TRUE(c.ok) << qPrintable(c.chyba);
    ASSERT_EQ(c.zaznamy.size(), 2);
    auto pole = [&](int r, const char* j) {
        return c.zaznamy[r].value(QString::fromLatin1(j)).toString();
    };
    EXPECT_EQ(pole(0, "cislo"), QStringLiteral("901"));
    // A single pack is written without a total, "1 x 500 kg", while 40 packs get "= 1000 kg".
    EXPECT_EQ(pole(0, "vaha"), QStringLiteral("1 x 500 kg"));
    EXPECT_EQ(pole(1, "vaha"), QStringLiteral("40 x 25 kg = 1000 kg"));
    // The date is written day.month.year.
    EXPECT_EQ(pole(1, "datumbal"), QStringLiteral("20.05.2026"));
    EXPECT_EQ(pole(0, "druh"), QStringLiteral("jetelotravní směs"));
    EXPECT_EQ(pole(0, "nazev"), QStringLiteral("jetelotravní směs"));
    EXPECT_EQ(pole(0, "nazevn"), QStringLiteral("Klee-Gras-Mischung"));
    QFile z(zaznam);
    ASSERT_TRUE(z.open(QIODevice::ReadOnly));
    EXPECT_EQ(z.readAll(), QByteArray("kotr.exe /TS\n"));
    z.close();
    // The stand-in reads the file the module wrote: one label line per pallet.
    const QString vystup = Spust(prog + QStringLiteral("kotr.exe"), {QStringLiteral("/TS")});
    EXPECT_TRUE(vystup.contains(QStringLiteral("40 x 25 kg = 1000 kg"))) << vystup.toStdString();
    EXPECT_TRUE(vystup.endsWith(QStringLiteral("vytištěno štítků: 2"))) << vystup.toStdString();

    // A lot without pallets: an empty file, and the label program still started.
    sql(QStringLiteral(
        "delete from sklpalety where partiecela = '26-0126-00211-01' and lomeni = 0"));
    // The log is removed so that its content afterwards proves the program was started again.
    QFile::remove(zaznam);
    a->trigger();
    c = PrectiNezavisle(prog + QStringLiteral("data/KOTR.DBF"));
    ASSERT_TRUE(c.ok) << qPrintable(c.chyba);
    // smazanych 0 shows the file is rewritten empty rather than holding records marked deleted.
    EXPECT_EQ(c.zaznamy.size(), 0);
    EXPECT_EQ(c.smazanych, 0);
    ASSERT_TRUE(z.open(QIODevice::ReadOnly));
    EXPECT_EQ(z.readAll(), QByteArray("kotr.exe /TS\n"));
    EXPECT_TRUE(zpravy.isEmpty()) << qPrintable(zpravy.join(QLatin1Char('\n')));
}

// The window fixture with nothing added; the saved-text dialog is opened directly through
// UlozTexty.
class UlozeneTextyOkno : public SadaOkna {};

TEST_F(UlozeneTextyOkno, PridaniOdebraniAVyber) {
    // With key NAZ_DRU the list lives in prog/NAZ_DRU.txt, as NactiUlozeneTexty reads back below.
    const QString soubor = prog + QStringLiteral("NAZ_DRU.txt");
    // A missing file: an empty list; "OK" without a text warns, takes nothing, and the file
    // exists afterwards.
    std::optional<QString> v;
    AzSeOtevre<TftextUloz>([](TftextUloz* t) {
        EXPECT_EQ(t->windowTitle(), QStringLiteral("Uložené texty"));
        EXPECT_EQ(najdi<QListWidget>(t, "ListBox1")->count(), 0);
        EXPECT_FALSE(najdi<QWidget>(t, "PanelNovy")->isVisible());
        t->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
    });
    // UlozTexty returns only once the dialog has closed; nullopt means nothing was picked.
    v = UlozTexty(QStringLiteral("NAZ_DRU"), nullptr);
    EXPECT_FALSE(v);
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Není vybrán text.")});
    EXPECT_TRUE(QFile::exists(soubor));

    // "+", typing, "Zapsat": the text joins the list and the row hides again; picked and
    // confirmed it is the answer.
    AzSeOtevre<TftextUloz>([](TftextUloz* t) {
        // Each text goes through "+", the edit line and "Zapsat"; the list grows in the order
        // added.
        for (const QString& novy : {QStringLiteral("jílek vytrvalý"), QStringLiteral("kostřava")}) {
            t->findChild<QPushButton*>(QStringLiteral("ButtonPlus"))->click();
            EXPECT_TRUE(najdi<QWidget>(t, "PanelNovy")->isVisible());
            najdi<QLineEdit>(t, "Edit1")->insert(novy);
            t->findChild<QPushButton*>(QStringLiteral("ButtonZapsat"))->click();
            EXPECT_FALSE(najdi<QWidget>(t, "PanelNovy")->isVisible());
        }
        // "Zpět" hides the row without adding.
        t->findChild<QPushButton*>(QStringLiteral("ButtonPlus"))->click();
        najdi<QLineEdit>(t, "Edit1")->insert(QStringLiteral("nepřidat"));
        t->findChild<QPushButton*>(QStringLiteral("ButtonZpet"))->click();
        EXPECT_FALSE(najdi<QWidget>(t, "PanelNovy")->isVisible());
        // Row 1 is "kostřava", the second text added.
        najdi<QListWidget>(t, "ListBox1")->setCurrentRow(1);
        t->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
    });
    v = UlozTexty(QStringLiteral("NAZ_DRU"), nullptr);
    EXPECT_EQ(v, std::optional<QString>(QStringLiteral("kostřava")));
    // The file holds both texts in the order added; "nepřidat" is absent.
    EXPECT_EQ(NactiUlozeneTexty(soubor),
              (QStringList{QStringLiteral("jílek vytrvalý"), QStringLiteral("kostřava")}));

    // Removing and then cancelling: the removal stays.
    AzSeOtevre<TftextUloz>([](TftextUloz* t) {
        najdi<QListWidget>(t, "ListBox1")->setCurrentRow(0);
        t->findChild<QPushButton*>(QStringLiteral("ButtonMinus"))->click();
        EXPECT_EQ(najdi<QListWidget>(t, "ListBox1")->count(), 1);
        // reject makes UlozTexty return nullopt, while the file was already written when
        // ButtonMinus removed the row.
        t->reject();
    });
    v = UlozTexty(QStringLiteral("NAZ_DRU"), nullptr);
    EXPECT_FALSE(v);
    EXPECT_EQ(NactiUlozeneTexty(soubor), QStringList{QStringLiteral("kostřava")});
}
