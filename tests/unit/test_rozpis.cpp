// The plain parts of the mixing protocol and of the breakdown: the breakdown and variant
// lines, the batch arithmetic, the scaling statement, the packaging file and memo font,
// the name line by language and the quantities in kilograms.
#include "protokol.h"
#include "rozpis.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {
Desetinne D(const char* t) {
    return *Desetinne::zTextu(QString::fromLatin1(t));
}
} // namespace

TEST(Rozpis, RadekSlozky) {
    struct {
        const char* vahao1;
        const char* mnozstvi;
        const char* mj;
        const char* radek;
    } pripady[] = {
        // Base unit "t": package and rest in kg.
        {"0.025", "1.234", "t", "49x á 25 kg +9 kg"},
        {"0.025", "1.25", "t", "50x á 25 kg"}, // an exact multiple: no " +"
        {"0.5", "0.0001", "t", "0x á 500 kg +0,1 kg"},
        {"0.0333", "1", "t", "30x á 33,3 kg +1 kg"},
        // Base unit "kg": the same sheet from kilograms.
        {"25", "1234", "kg", "49x á 25 kg +9 kg"},
        {"25", "1250", "kg", "50x á 25 kg"},
        {"12.5", "100.3", "kg", "8x á 12,5 kg +0,3 kg"},
        {"0.0001", "0.0003", "kg", "3x á 0,0001 kg"},
        // Fewer than one package: all of it is the rest.
        {"25", "10", "kg", "0x á 25 kg +10 kg"},
        // No package weight (no stock card): no line.
        {"0", "500", "kg", ""},
        {"0", "0.5", "t", ""},
        // A component scaled to 0.
        {"25", "0", "kg", "0x á 25 kg"},
        // Another base unit prints no weights.
        {"25", "60", "ks", "2x á  kg + kg"},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(RadekRozpisu(D(p.vahao1), D(p.mnozstvi), QString::fromLatin1(p.mj)),
                  QString::fromUtf8(p.radek))
            << p.vahao1 << " " << p.mnozstvi << " " << p.mj;
}

TEST(Rozpis, DavkyAVarianty) {
    struct {
        const char* celkem;
        const char* davka;
        qint64 pocet;
        const char* zbytek;
        const char* varianta1;
        const char* varianta2;
        const char* varianta3;
    } pripady[] = {
        {"2000", "600", 3, "200", "celkem 2000 kg", "míchačka 600 kg  x 3", "zbytek 200 kg"},
        // A remainder of 0 prints nothing between "zbytek" and "kg".
        {"2000", "500", 4, "0", "celkem 2000 kg", "míchačka 500 kg  x 4", "zbytek  kg"},
        // A batch of 0: no whole batch, all of it remains.
        {"2000", "0", 0, "2000", "celkem 2000 kg", "míchačka  kg  x ", "zbytek 2000 kg"},
        // A batch above the total.
        {"1500", "2000", 0, "1500", "celkem 1500 kg", "míchačka 2000 kg  x ", "zbytek 1500 kg"},
        // Decimals: at most two, with the decimal comma, no grouping.
        {"1234.5", "250.25", 4, "233.5", "celkem 1234,5 kg", "míchačka 250,25 kg  x 4",
         "zbytek 233,5 kg"},
        {"1000.1234", "333.33", 3, "0.1334", "celkem 1000,12 kg", "míchačka 333,33 kg  x 3",
         "zbytek 0,13 kg"},
        // A total of 0 (an unknown base unit) prints none.
        {"0", "600", 0, "0", "celkem  kg", "míchačka 600 kg  x ", "zbytek  kg"},
    };
    for (const auto& p : pripady) {
        const Davky d = SpoctiDavky(D(p.celkem), D(p.davka));
        EXPECT_EQ(d.pocet, p.pocet) << p.celkem << " / " << p.davka;
        EXPECT_EQ(d.zbytek, D(p.zbytek)) << p.celkem << " / " << p.davka;
        const QString v[] = {QString::fromUtf8(p.varianta1), QString::fromUtf8(p.varianta2),
                             QString::fromUtf8(p.varianta3)};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(RadekVarianty(i + 1, D(p.celkem), D(p.davka), d.pocet, d.zbytek), v[i])
                << p.celkem << " / " << p.davka;
    }
}

TEST(Rozpis, CelkemVKg) {
    EXPECT_EQ(CelkemKg(D("2.25"), QStringLiteral("t")), D("2250"));
    EXPECT_EQ(CelkemKg(D("2000.5"), QStringLiteral("kg")), D("2000.5"));
    EXPECT_EQ(CelkemKg(D("2000"), QStringLiteral("ks")), D("0"));
}

TEST(Rozpis, PrepocetMnozstvi) {
    const QString t = QStringLiteral("`tmp00smesi7`");
    struct {
        int varianta;
        const char* celkem;
        const char* davka;
        const char* zbytek;
        const char* prikaz;
    } pripady[] = {
        {1, "2000", "600", "200", ""},
        {2, "2000", "600", "200",
         "UPDATE `tmp00smesi7`\n SET mnozstvi=mnozstvi*600/2000\n where smes = 0"},
        {3, "2000", "600", "200",
         "UPDATE `tmp00smesi7`\n SET mnozstvi=mnozstvi*200/2000\n where smes = 0"},
        {2, "1234.5", "250.25", "233.5",
         "UPDATE `tmp00smesi7`\n SET mnozstvi=mnozstvi*250.25/1234.5\n where smes = 0"},
        // A remainder of 0 scales to 0 as it is.
        {3, "2000", "500", "0",
         "UPDATE `tmp00smesi7`\n SET mnozstvi=mnozstvi*0/2000\n where smes = 0"},
        // A total of 0 never reaches the server as a division.
        {2, "0", "600", "0", "UPDATE `tmp00smesi7`\n SET mnozstvi=0\n where smes = 0"},
        {3, "0", "600", "0", "UPDATE `tmp00smesi7`\n SET mnozstvi=0\n where smes = 0"},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(PrikazPrepoctu(t, p.varianta, D(p.celkem), D(p.davka), D(p.zbytek)),
                  QString::fromLatin1(p.prikaz))
            << p.varianta << " " << p.celkem;
}

TEST(Rozpis, Skript) {
    const QStringList s = SkriptRozpisu(
        QStringLiteral("`tmp00smesi7`"), QStringLiteral("míchačka 600 kg  x 3"),
        {{QStringLiteral("12"), QStringLiteral("7x á 25 kg +5 kg")}, {QStringLiteral("13"), {}}});
    EXPECT_EQ(s, (QStringList{
                     QStringLiteral("BEGIN;"),
                     QStringLiteral("UPDATE `tmp00smesi7` SET nazevosiva="),
                     QStringLiteral("'míchačka 600 kg  x 3' where smes=1;"),
                     QStringLiteral("UPDATE `tmp00smesi7` SET nazevosiva='7x á 25 kg +5 kg'"),
                     QStringLiteral(" where id='12';"),
                     QStringLiteral("UPDATE `tmp00smesi7` SET nazevosiva=''"),
                     QStringLiteral(" where id='13';"),
                     QStringLiteral("COMMIT;"),
                 }));
}

TEST(Rozpis, PopisSlozky) {
    EXPECT_EQ(PopisSlozky(QStringLiteral("jílek vytrvalý"), QStringLiteral("Lesan"),
                          QStringLiteral("C1"), {}, D("50"), D("150"), false),
              QStringLiteral("jílek vytrvalý Lesan  C1 ,   50 % =  150 kg"));
    EXPECT_EQ(PopisSlozky(QStringLiteral("jílek vytrvalý"), QStringLiteral("Lesan"),
                          QStringLiteral("C1"), QStringLiteral("DE-4411"), D("12.5"), D("0.15"),
                          true),
              QStringLiteral("jílek vytrvalý Lesan  C1 ,   DE-4411 ,   12,5 % =  150 kg"));
}

TEST(Protokol, PismoObalu) {
    const int pismo[] = {10, 10, 10, 10, 10, 10, 9, 8, 8, 8};
    for (int radku = 0; radku < 10; ++radku)
        EXPECT_EQ(VelikostPismaObalu(radku), pismo[radku]) << radku;
}

TEST(Protokol, NazevPodleJazyka) {
    const QString a = QStringLiteral("perennial ryegrass"), f = QStringLiteral("ray-grass"),
                  l = QStringLiteral("Lolium perenne"), n = QStringLiteral("Weidelgras");
    struct {
        const char* jazyk;
        QString nazev;
    } pripady[] = {{"A", a}, {"F", f}, {"L", l}, {"N", n}, {"C", {}}, {"", {}}, {"a", {}}};
    for (const auto& p : pripady)
        EXPECT_EQ(NazevPodleJazyka(QString::fromLatin1(p.jazyk), a, f, l, n), p.nazev) << p.jazyk;
}

TEST(Protokol, MnozstviNaKg) {
    struct {
        const char* mnozstvi;
        const char* mj;
        bool naKg;
        const char* text;
        const char* jednotka;
    } pripady[] = {
        {"1.5", "t", true, "1500", "kg"},
        {"1.5", "t", false, "1,5", "t"},
        {"0.0125", "t", true, "12,5", "kg"},
        {"1000", "kg", false, "1000", "kg"},
    };
    for (const auto& p : pripady) {
        const MnozstviTisku m = MnozstviProTisk(D(p.mnozstvi), QString::fromLatin1(p.mj), p.naKg);
        EXPECT_EQ(m.mnozstvi, QString::fromLatin1(p.text)) << p.mnozstvi;
        EXPECT_EQ(m.mj, QString::fromLatin1(p.jednotka)) << p.mnozstvi;
    }
}

TEST(Protokol, SouborObalu) {
    QTemporaryDir adr;
    const QString cesta = adr.filePath(QStringLiteral("tsmeso2.txt"));
    const QStringList radky{
        RadekObalu(QStringLiteral("Pytel PP 25 kg"), D("20"), D("25"),
                   QStringLiteral("2620100001-20")),
        RadekObalu(QStringLiteral("Big-bag 500 kg"), D("1"), D("500"), {}),
        RadekObalu(QStringLiteral("Sáček 0,5 kg"), D("12"), D("0.5"), QStringLiteral("A1-A12,"))};
    ASSERT_TRUE(ZapisSouborObalu(cesta, radky));
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Windows-1250, a line break of CR LF after every line.
    EXPECT_EQ(f.readAll(), QByteArray("Pytel PP 25 kg  20 x 25 kg   2620100001-20\r\n"
                                      "Big-bag 500 kg  1 x 500 kg   \r\n"
                                      "S\xE1\xE8\x65k 0,5 kg  12 x 0,5 kg   A1-A12,\r\n"));
    f.close();
    EXPECT_EQ(CtiSouborObalu(cesta), radky);
    // A document without packaging leaves no file of an earlier print.
    ASSERT_TRUE(ZapisSouborObalu(cesta, {}));
    EXPECT_FALSE(QFile::exists(cesta));
    EXPECT_TRUE(CtiSouborObalu(cesta).isEmpty());
}
