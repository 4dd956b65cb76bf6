// The labels' plain rules: the places of a sheet, the weight texts, the packaging texts,
// the pallet export into KOTR.DBF (read back by an independent reader) and the saved
// texts' file.
#include "carovykod.h"
#include "dbf.h"
#include "kodovani.h"
#include "nezavislyctenar.h"
#include "pracovnitabulky.h"
#include "stitky.h"
#include "testdb.h"
#include "vysledek.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {
Desetinne D(const char* t) {
    return *Desetinne::zTextu(QString::fromLatin1(t));
}
} // namespace

// The start place follows the dialog's picture (1 top left, 2 top right, 3 bottom left,
// 4 bottom right), while the report fills a sheet column by column: report place 1 is the
// bottom left one, which shows the picture's third record.
TEST(StitkyVzorku, MistaNaArchu) {
    EXPECT_EQ(PocetMistStitku(0), 0);
    EXPECT_EQ(PocetMistStitku(1), 4);
    EXPECT_EQ(PocetMistStitku(4), 4);
    EXPECT_EQ(PocetMistStitku(8), 8);
    EXPECT_EQ(PocetMistStitku(9), 12);
    struct {
        int zaznamu;
        QList<int> naMistech; // record shown by each report place
    } pripady[] = {
        // Four records (start 1 with four labels, or start 4 with one): the whole sheet in
        // the picture's order, so record 1 is at the top right and record 3 at the bottom
        // right.
        {4, {0, 2, 1, 3}},
        // Start 2 with one label: the label (record 1) at the top right; the bottom left
        // place is empty.
        {2, {0, -1, 1, -1}},
        // Start 3 with six labels: eight records over two sheets.
        {8, {0, 2, 1, 3, 4, 6, 5, 7}},
        // A second sheet that is only partly used.
        {5, {0, 2, 1, 3, 4, -1, -1, -1}},
    };
    for (const auto& p : pripady) {
        QList<int> skutecne;
        for (int m = 0; m < PocetMistStitku(p.zaznamu); ++m)
            skutecne << ZaznamNaMiste(m, p.zaznamu);
        EXPECT_EQ(skutecne, p.naMistech) << p.zaznamu;
    }
}

TEST(StitkyVzorku, Hmotnost) {
    struct {
        const char* mnozstvi;
        const char* mj;
        QString text;
    } pripady[] = {
        {"1.2", "t", QStringLiteral("1200")},
        {"0.0125", "t", QStringLiteral("12,5")},
        {"1262.5", "kg", QStringLiteral("1262,5")},
        {"1000", "kg ", QStringLiteral("1000")},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(HmotnostStitku(D(p.mnozstvi), QString::fromLatin1(p.mj)), p.text) << p.mnozstvi;
}

TEST(StitkyVzorku, SouboryObalu) {
    Vysledek obaly;
    for (const char* j : {"poceto", "vahao1kg", "navesky"})
        obaly.pridejPole({QString::fromLatin1(j), TypPole::Text, 70, 0});
    obaly.pridejRadek({QByteArray("40.0000"), QByteArray("25.0000"), QByteArray("101-140")});
    obaly.pridejRadek(
        {QByteArray("2.0000"), QByteArray("12.5000"), DoCp1250Ztratove(QStringLiteral("Č 7,8"))});
    const TextyObalu t = TextyObaluStitku(obaly);
    EXPECT_EQ(t.pocty, QStringLiteral("40 x 25 kg,   2 x 12,5 kg,   "));
    EXPECT_EQ(t.navesky, QStringLiteral("101-140,   Č 7,8,   "));

    const QString adr = TestTmpDir();
    QString chyba;
    ASSERT_TRUE(ZapisSouboryObalu(adr, obaly, &chyba)) << qPrintable(chyba);
    EXPECT_EQ(PrvniRadekSouboru(adr + QStringLiteral("tsmeso2.txt")), t.pocty);
    EXPECT_EQ(PrvniRadekSouboru(adr + QStringLiteral("tsmeso3.txt")), t.navesky);
    QFile f(adr + QStringLiteral("tsmeso3.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("101-140,   \xc8 7,8")); // Windows-1250
    f.close();

    // A document without packaging leaves neither file, not the earlier ones.
    Vysledek prazdne;
    ASSERT_TRUE(ZapisSouboryObalu(adr, prazdne, &chyba));
    EXPECT_FALSE(QFile::exists(adr + QStringLiteral("tsmeso2.txt")));
    EXPECT_FALSE(QFile::exists(adr + QStringLiteral("tsmeso3.txt")));
    EXPECT_EQ(PrvniRadekSouboru(adr + QStringLiteral("tsmeso2.txt")), QString());
}

TEST(StitkyPalet, RadekVahy) {
    EXPECT_EQ(
        RadekVahyPalety(D("40"), D("25"), QStringLiteral("kg"), CelkemPalety(D("40"), D("25"))),
        QStringLiteral("40  x  25 kg  =  1000 kg"));
    EXPECT_EQ(CelkemPalety(D("30"), D("25")), D("750"));
    // The count is printed as a whole number; the weights keep their decimals.
    EXPECT_EQ(RadekVahyPalety(D("12.7"), D("12.5"), QStringLiteral("kg "), D("158.75")),
              QStringLiteral("12  x  12,5 kg  =  158,75 kg"));
}

TEST(StitkyPalet, VahaKotr) {
    EXPECT_EQ(VahaKotr(1, D("500"), QStringLiteral("kg"), D("500")), QStringLiteral("1 x 500 kg"));
    EXPECT_EQ(VahaKotr(40, D("25"), QStringLiteral("kg"), D("1000")),
              QStringLiteral("40 x 25 kg = 1000 kg"));
    EXPECT_EQ(VahaKotr(0, D("500"), QStringLiteral("kg"), D("0")),
              QStringLiteral("0 x 500 kg = 0 kg"));
}

TEST(StitkyPalet, TextKodu) {
    // The lot's hyphens cannot be encoded in subset C; its digits follow the "0".
    EXPECT_EQ(TextKoduPalety(QStringLiteral("21-0011-02602-03")), QStringLiteral("02100110260203"));
    EXPECT_EQ(TextKoduPalety(QStringLiteral("21-0011-02602-03")).size(), 14);
    EXPECT_TRUE(LzeKodovatC(TextKoduPalety(QStringLiteral("21-0011-02602-03"))));
    struct {
        const char* text;
        bool lze;
    } pripady[] = {{"", false},    {"0", false},    {"00", true},    {"123", false},
                   {"1234", true}, {"12A4", false}, {"0-21", false}, {"021001102602", true}};
    for (const auto& p : pripady)
        EXPECT_EQ(LzeKodovatC(QString::fromLatin1(p.text)), p.lze) << p.text;
    // A damaged lot with an odd number of digits stays unencodable: the error picture.
    EXPECT_FALSE(LzeKodovatC(TextKoduPalety(QStringLiteral("21-0011-0260A-03"))));
}

TEST(StitkyPalet, ExportDoKotr) {
    const QString adr = TestTmpDir();
    ASSERT_TRUE(QFile::copy(TestToolsDir() + QStringLiteral("/KOTR.DBF"),
                            adr + QStringLiteral("KOTR.DBF")));
    QFile::setPermissions(adr + QStringLiteral("KOTR.DBF"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Vysledek p;
    for (const char* j : {"cislo", "partiecela", "lomeni", "naz_dru", "naz_odru", "stupen", "misto",
                          "pocet", "vahao1", "mj", "celkem", "datumbal", "DRUH", "NAZEV", "NAZEVA",
                          "NAZEVL", "NAZEVN", "NAZEVF"})
        p.pridejPole({QString::fromLatin1(j), TypPole::Text, 40, 0});
    auto radek = [&](const char* cislo, const char* pocet, const char* vaha, const char* celkem,
                     const char* datum) {
        QVector<Vysledek::Bunka> r;
        for (const QString& t :
             {QString::fromLatin1(cislo), QStringLiteral("21-0011-02602-03"), QStringLiteral("0"),
              QStringLiteral("jílek vytrvalý"), QStringLiteral("Lesan"), QStringLiteral("C1"),
              QStringLiteral("Hala B/1"), QString::fromLatin1(pocet), QString::fromLatin1(vaha),
              QStringLiteral("kg"), QString::fromLatin1(celkem), QString::fromLatin1(datum),
              QStringLiteral("4410"), QStringLiteral("jílek vytrvalý"),
              QStringLiteral("perennial ryegrass"), QStringLiteral("Lolium perenne L."),
              QStringLiteral("Deutsches Weidelgras"), QStringLiteral("ray-grass anglais")})
            r << Vysledek::Bunka(DoCp1250Ztratove(t));
        p.pridejRadek(r);
    };
    radek("7", "1", "500.0000", "500.0000", "2026-04-25");
    radek("8", "40", "25.0000", "1000.0000", "1900-01-01");

    TabulkaDbf kotr;
    QString chyba;
    ASSERT_TRUE(PripravKotr(adr, kotr, &chyba)) << qPrintable(chyba);
    ASSERT_TRUE(ZapisPaletyDoKotr(kotr, p, &chyba)) << qPrintable(chyba);
    ASSERT_TRUE(kotr.zavri());

    const CteniDbfread c = PrectiNezavisle(adr + QStringLiteral("KOTR.DBF"));
    ASSERT_TRUE(c.ok) << qPrintable(c.chyba);
    ASSERT_EQ(c.zaznamy.size(), 2);
    auto pole = [&](int r, const char* j) {
        return c.zaznamy[r].value(QString::fromLatin1(j)).toString();
    };
    EXPECT_EQ(pole(0, "vaha"), QStringLiteral("1 x 500 kg"));
    EXPECT_EQ(pole(1, "vaha"), QStringLiteral("40 x 25 kg = 1000 kg"));
    EXPECT_EQ(pole(0, "druh"), QStringLiteral("jílek vytrvalý"));
    EXPECT_EQ(pole(0, "odruda"), QStringLiteral("Lesan"));
    EXPECT_EQ(pole(0, "partie"), QStringLiteral("21-0011-02602-03"));
    EXPECT_EQ(pole(0, "cislo"), QStringLiteral("7"));
    EXPECT_EQ(pole(0, "misto"), QStringLiteral("Hala B/1"));
    EXPECT_EQ(pole(0, "datumbal"), QStringLiteral("25.04.2026"));
    EXPECT_EQ(pole(1, "datumbal"), QString()); // the suite's empty date
    EXPECT_EQ(pole(0, "nazeva"), QStringLiteral("perennial ryegrass"));
    EXPECT_EQ(pole(0, "nazevl"), QStringLiteral("Lolium perenne L."));
    EXPECT_EQ(pole(0, "nazevf"), QStringLiteral("ray-grass anglais"));

    // The next export empties the file first.
    TabulkaDbf znovu;
    ASSERT_TRUE(PripravKotr(adr, znovu, &chyba)) << qPrintable(chyba);
    ASSERT_TRUE(znovu.zavri());
    const CteniDbfread prazdne = PrectiNezavisle(adr + QStringLiteral("KOTR.DBF"));
    ASSERT_TRUE(prazdne.ok) << qPrintable(prazdne.chyba);
    EXPECT_EQ(prazdne.zaznamy.size(), 0);
    EXPECT_EQ(prazdne.smazanych, 0);
}

TEST(UlozeneTexty, Soubor) {
    const QString cesta = TestTmpDir() + QStringLiteral("SIDLO.txt");
    EXPECT_TRUE(NactiUlozeneTexty(cesta).isEmpty());
    {
        QFile f(cesta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Hlinsko\r\n\x8erd\xe1rna\r\n\r\nposledn\xed bez konce");
    }
    const QStringList texty = NactiUlozeneTexty(cesta);
    EXPECT_EQ(texty, (QStringList{QStringLiteral("Hlinsko"), QStringLiteral("Žrdárna"), QString(),
                                  QStringLiteral("poslední bez konce")}));
    ASSERT_TRUE(ZapisUlozeneTexty(cesta, texty));
    EXPECT_EQ(NactiUlozeneTexty(cesta), texty);
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Hlinsko\r\n\x8erd\xe1rna\r\n\r\nposledn\xed bez konce\r\n"));
}
