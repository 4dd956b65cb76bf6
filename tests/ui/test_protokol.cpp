// The printed mixing protocol through its PDF: sent and unsent, the supplier and the
// mixture in the title, the packaging memo and its font, quantities in kilograms, the lot
// display, the component lines, and the rows it files in doklady.
#include "ini.h"
#include "protokol.h"
#include "tform6.h"
#include "tiskpomocnik.h"
#include "tsmesim2.h"

#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {
// Word boxes with their height (pdftotext -bbox), for the size of a font.
struct Box {
    double y = 0, vyska = 0;
    QString text;
};
QVector<Box> Boxy(const QString& soubor) {
    const QString html = pdf::Spust(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-bbox"), soubor, QStringLiteral("-")});
    static const QRegularExpression re(
        QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QVector<Box> v;
    auto it = re.globalMatch(html);
    while (it.hasNext()) {
        auto m = it.next();
        v.push_back({m.captured(1).toDouble(), m.captured(2).toDouble() - m.captured(1).toDouble(),
                     m.captured(3)});
    }
    return v;
}

class Protokol : public TiskTest {
protected:
    // The protocol of that document exported to a PDF file, as the preview makes it.
    QString pdfProtokolu(const QString& cislo) {
        Vysledek data;
        QString chyba;
        EXPECT_TRUE(PripravProtokol(*stav, cislo, &data, &chyba)) << qPrintable(chyba);
        TfTsmesiM2 f(*stav, std::move(data), SouborObaluProtokolu(*stav));
        const QString cesta = prog + QStringLiteral("mp.pdf");
        OrbeluExport(f.sestava(), cesta);
        return cesta;
    }
    // Prints the protocol as the menu does, closes the preview with "zpět" and answers the
    // PDF it filed (written out for the readers).
    QString tiskni(const QString& cislo) {
        std::function<void()> obsluha = [&] {
            auto* d = qobject_cast<TForm6*>(QApplication::activeModalWidget());
            if (!d || d->pocetStran() == 0) {
                QTimer::singleShot(20, obsluha);
                return;
            }
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("suiButtonZpet")),
                              Qt::LeftButton);
        };
        QTimer::singleShot(0, obsluha);
        TiskMichacihoProtokolu(*stav, cislo, nullptr);
        Vysledek v;
        EXPECT_TRUE(db->spojeni().proved(
            QStringLiteral("select obsah from doklady where typ = 20 and cislodokladu = '%1'")
                .arg(cislo),
            &v));
        if (v.pocetRadku() != 1)
            return {};
        const QString cesta = prog + QStringLiteral("ulozeny.pdf");
        zapis(cesta, v.bajty(0, 0));
        return cesta;
    }
    void nastaveni(const QByteArray& radky) {
        zapis(prog + QStringLiteral("smesi.ini"), "[TFmozno]\r\n" + radky);
    }
    // A mixture at Hlinsko in tonnes: 1.5 t of two components.
    void DokladVTunach() {
        sql(QStringLiteral(
            "insert into smesi (cislodokla, stredisko, podnik, partiecela, nazevosiva, mnozstvi, "
            "mj, pr, datum, smes, druh, naz_dru, naz_odru, stupen, popis, cinnost, jazyk) values "
            "('2026100009', '10', '0126', '26-0126-00209-01', 'Směs v tunách', 1.5, 't', 100, "
            "'2026-12-01', '1', '9910', 'travní směs', 'Tunová', 'C', 'pro test', 'pícní', 'C'),"
            "('2026100009', '10', '0126', '26-0126-00101-01', 'Jílek', 0.75, 't', 50, "
            "'2026-12-01', '0', '4410', 'jílek vytrvalý', 'Lesan', 'C1', '', '', 'A'),"
            "('2026100009', '10', '0126', '26-0126-00102-01', 'Kostřava', 0.75, 't', 50, "
            "'2026-12-01', '0', '4430', 'kostřava luční', 'Pradlo', 'C2', '', '', 'N')"));
    }
};
} // namespace

TEST_F(Protokol, OdeslanyANeodeslany) {
    // 2026100001 was received by ÚKZÚZ, 2026100002 was not; the ULČ copy is filed only for
    // the one received, and only with the setting on.
    struct {
        const char* cislo;
        bool ulc;
        const char* souhrn;
        int radku19;
    } pripady[] = {
        {"2026100001", true, "přijato na ÚKZÚZ: 13.03.2026 10:41:07", 1},
        {"2026100001", false, "přijato na ÚKZÚZ: 13.03.2026 10:41:07", 0},
        {"2026100002", true, "neodesláno", 0},
    };
    for (const auto& p : pripady) {
        const QString cislo = QString::fromLatin1(p.cislo);
        sql(QStringLiteral("delete from doklady"));
        nastaveni(QByteArray("Editnazev_Text=Osiva B\xECl\xE1 a.s.\r\nEditICO_Text=25478541\r\n") +
                  (p.ulc ? "suiCheckBoxMPdoULC_Checked=True\r\n" : ""));
        const QString soubor = tiskni(cislo);
        ASSERT_FALSE(soubor.isEmpty()) << p.cislo;
        const QString j = Jednoduse(pdf::Text(soubor));
        EXPECT_TRUE(j.contains(QString::fromUtf8(p.souhrn))) << p.cislo << "\n" << qPrintable(j);
        EXPECT_EQ(j.contains(QStringLiteral("neodesláno")), cislo == QLatin1String("2026100002"));
        EXPECT_TRUE(j.contains(QStringLiteral("Vytištěno: 11.12.2026 10:00:00")));
        EXPECT_EQ(db->hodnota(QStringLiteral("select popis from doklady where typ = 20 and "
                                             "cislodokladu = '%1'")
                                  .arg(cislo)),
                  QStringLiteral("míchací protokol UKZUZ"));
        EXPECT_EQ(db->pocet(QStringLiteral("doklady"),
                            QStringLiteral("typ = 19 and cislodokladu = 'mp%1-0126' and "
                                           "popis = 'ULC míchací proto'")
                                .arg(cislo)),
                  p.radku19)
            << p.cislo;
        EXPECT_EQ(db->pocet(QStringLiteral("doklady")), 1 + p.radku19);
    }
}

TEST_F(Protokol, TitulASlozky) {
    nastaveni(QByteArray("Editnazev_Text=Osiva B\xECl\xE1 a.s.\r\nEditsidlo_Text=B\xECl\xE1 u "
                         "Hlinska\r\nEditulice_Text=N\xE1\x64ra\x9En\xED 12\r\nEditPSC_Text=539 "
                         "01\r\nEditposta_Text=Hlinsko\r\nEditICO_Text=25478541\r\n"
                         "EditTelefon_Text=469 311 111\r\nEditFax_Text=469 311 112\r\n"));
    // One component in English for its name's second line.
    sql(QStringLiteral("update smesi set jazyk = 'A' where cislodokla = '2026100001' and "
                       "partiecela = '26-0126-00101-01'"));
    const QString text = pdf::Text(pdfProtokolu(QStringLiteral("2026100001")));
    const QString j = Jednoduse(text);
    for (const char* kus : {"Míchací protokol směsi",
                            "2026100001",
                            "dodavatel",
                            "IČO/stř. 25478541",
                            "Firma Osiva Bělá a.s.",
                            "Bělá u Hlinska",
                            "Ulice a č. Nádražní 12",
                            "Místo 539 01 Hlinsko",
                            "Středisko 10 Sklad Hlinsko",
                            "Telefon,fax 469 311 111 469 311 112",
                            "Název směsi",
                            "travní směs",
                            "Parková",
                            "parková směs, zakázka Město Hlinsko",
                            "Datum míchání směsi",
                            "12.03.2026",
                            "Číslo Partie 6-0126-00201/01",
                            "Hmotnost 1000 kg",
                            "Směs pro jiné než pícní využití",
                            "Obaly",
                            "Hmot.balení",
                            "Návěsky",
                            "Pytel PP 25 kg 20 x 25 kg 2620100001-20",
                            "Big-bag 500 kg 1 x 500 kg 2620100021",
                            "Partie",
                            "Druh, odrůda",
                            "Generace",
                            "Použité množství",
                            "%",
                            "ULČ",
                            "Razítko a podpis dodavatele"})
        EXPECT_TRUE(j.contains(QString::fromUtf8(kus))) << kus << "\n" << qPrintable(text);
    // Component lines: lot, species and variety, generation, quantity, unit, share, ULČ;
    // the English name under the first.
    for (const char* radek : {"26-0126-00101-01 jílek vytrvalý, Lesan C1 500 kg 50 C26-10234",
                              "26-0126-00102-01 kostřava luční, Pradlo C2 300 kg 30 C26-10311",
                              "26-0126-00104-01 bojínek luční, Sedlan C1 200 kg 20 C26-10512"})
        EXPECT_EQ(RadkySTextem(text, QString::fromUtf8(radek)).size(), 1) << radek;
    EXPECT_EQ(RadkySTextem(text, QStringLiteral("perennial ryegrass")),
              QStringList{QStringLiteral("perennial ryegrass")});
    // Czech components have no second line.
    EXPECT_FALSE(j.contains(QStringLiteral("meadow fescue")));
    // The mixture's own row is the title's, never a component line: its lot stands only
    // in the title's display, and its name pair only in the title.
    EXPECT_FALSE(j.contains(QStringLiteral("26-0126-00201-01")));
    EXPECT_TRUE(RadkySTextem(text, QStringLiteral("travní směs, Parková")).isEmpty());
    // The protocol's packaging file in its own line format.
    EXPECT_EQ(cti(prog + QStringLiteral("tsmeso2.txt")),
              QByteArray("Pytel PP 25 kg  20 x 25 kg   2620100001-20\r\n"
                         "Big-bag 500 kg  1 x 500 kg   2620100021\r\n"));
}

TEST_F(Protokol, OddelovacDiluPartie) {
    struct {
        QByteArray nastaveni;
        const char* partie;
    } pripady[] = {
        {"", "6-0126-00201/01"},
        {"suiComboBoxOddDiluPartie_Text=/\r\n", "6-0126-00201/01"},
        {"suiComboBoxOddDiluPartie_Text=-\r\n", "26-0126-00201-01"},
        {"suiComboBoxOddDiluPartie_Text=.\r\n", "6-0126-00201.01"},
    };
    for (const auto& p : pripady) {
        nastaveni(p.nastaveni);
        const QString text = pdf::Text(pdfProtokolu(QStringLiteral("2026100001")));
        EXPECT_EQ(RadkySTextem(text, QStringLiteral("Číslo Partie"))
                      .value(0)
                      .section(QLatin1Char(' '), 2, 2),
                  QString::fromLatin1(p.partie))
            << qPrintable(text);
        // Separator "-" prints the mixture's lot as stored, once: in the title.
        EXPECT_EQ(Jednoduse(text).count(QStringLiteral("26-0126-00201-01")),
                  p.nastaveni.contains("=-") ? 1 : 0);
    }
}

TEST_F(Protokol, PismoObaluPodlePoctuRadku) {
    // Five rows print at 10 pt, six at 9 pt, seven at 8 pt: the height of the memo's words
    // goes with the font's size.
    const int radku[] = {5, 6, 7};
    const double body[] = {10, 9, 8};
    double vyska[3] = {};
    for (int i = 0; i < 3; ++i) {
        sql(QStringLiteral("delete from smesiobal where cislodokla = '2026100001'"));
        for (int r = 1; r <= radku[i]; ++r)
            sql(QStringLiteral("insert into smesiobal (cislodokla, stredisko, nazevosiva, poceto, "
                               "vahao1kg, navesky) values ('2026100001', '10', 'Obal%1', %1, 25, "
                               "'N%1')")
                    .arg(r));
        const QVector<Box> boxy = Boxy(pdfProtokolu(QStringLiteral("2026100001")));
        int nalezeno = 0;
        for (const Box& b : boxy)
            if (b.text.startsWith(QLatin1String("Obal")) && b.text != QLatin1String("Obaly")) {
                ++nalezeno;
                vyska[i] = b.vyska;
            }
        EXPECT_EQ(nalezeno, radku[i]);
        EXPECT_EQ(RadkySTextem(QString::fromLatin1(cti(prog + QStringLiteral("tsmeso2.txt"))),
                               QStringLiteral("x 25 kg"))
                      .size(),
                  radku[i]);
    }
    ASSERT_GT(vyska[2], 0);
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(vyska[i] / vyska[2], body[i] / body[2], 0.03) << radku[i];
}

TEST_F(Protokol, TunyVKilogramech) {
    DokladVTunach();
    struct {
        QByteArray nastaveni;
        const char* titul;
        const char* slozka;
    } pripady[] = {
        {"suiCheckBoxTnaKG_Checked=True\r\n", "Hmotnost 1500 kg", "750 kg 50"},
        {"", "Hmotnost 1,5 t", "0,75 t 50"},
    };
    for (const auto& p : pripady) {
        nastaveni(p.nastaveni);
        const QString text = pdf::Text(pdfProtokolu(QStringLiteral("2026100009")));
        EXPECT_EQ(RadkySTextem(text, QString::fromUtf8(p.titul)).size(), 1) << qPrintable(text);
        // Both components, each in the unit of the title.
        EXPECT_EQ(RadkySTextem(text, QString::fromUtf8(p.slozka)).size(), 2) << qPrintable(text);
    }
    // Name line 2 by the row's language: English and German here.
    const QString j = Jednoduse(pdf::Text(pdfProtokolu(QStringLiteral("2026100009"))));
    EXPECT_TRUE(j.contains(QStringLiteral("perennial ryegrass")));
    EXPECT_TRUE(j.contains(QStringLiteral("Wiesenschwingel")));
    // A document without packaging leaves no packaging file and an empty memo.
    EXPECT_FALSE(QFile::exists(prog + QStringLiteral("tsmeso2.txt")));
}

TEST_F(Protokol, VysokeLogoPosouvaTitul) {
    // A logo 120 units tall: the heading beside it keeps its place; the supplier's box,
    // the mixture, the column headings and the lines all start below the picture.
    vysokeLogo();
    SlovaPodLogem(pdfProtokolu(QStringLiteral("2026100001")),
                  {"dodavatel", "Název", "Obaly", "Generace", "26-0126-00101-01"});
}
