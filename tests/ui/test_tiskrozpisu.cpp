// The breakdown: the three variants printed from the dialog and through udelejRozpis, read
// back from the PDF each files in doklady; the stored rows untouched, the scratch table
// gone, the script's copy and the packaging file.
#include "kodovani.h"
#include "najdi.h"
#include "stanice.h"
#include "tform6.h"
#include "tfrozpis.h"
#include "tiskpomocnik.h"
#include "tsmesip.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
const QString Cislo = QStringLiteral("2026100008");

class TiskRozpisu : public TiskTest {
protected:
    void SetUp() override {
        TiskTest::SetUp();
        if (HasFatalFailure())
            return;
        // A mixture of 2 000 kg at Hlinsko: a lot in 25 kg bags (not a whole number of
        // them), one in 500 kg big-bags (exactly one), one without a package weight, and
        // a lot in tiny packages whose line is longer than the column.
        sql(QStringLiteral(
            "insert into smesi (cislodokla, stredisko, podnik, lomeni, partiecela, nazevosiva, "
            "mnozstvi, mj, pr, datum, smes, druh, naz_dru, naz_odru, stupen, popis) values "
            "('2026100008', '10', '0126', 0, '26-0126-00208-01', 'Směs k rozpisu', 2000, 'kg', "
            "100, '2026-12-02', '1', '9910', 'travní směs', 'Rozpisová', 'C', 'pro hřiště'),"
            "('2026100008', '10', '0126', 0, '26-0126-00501-01', 'Jílek', 1234, 'kg', 61.7, "
            "'2026-12-02', '0', '4410', 'jílek vytrvalý', 'Lesan', 'C1', ''),"
            "('2026100008', '10', '0126', 1, '26-0126-00502-01', 'Kostřava', 500, 'kg', 25, "
            "'2026-12-02', '0', '4430', 'kostřava luční', 'Pradlo', 'C2', ''),"
            "('2026100008', '10', '0126', 0, '26-0126-00503-01', 'Bojínek', 253.6299, 'kg', "
            "12.6815, '2026-12-02', '0', '4450', 'bojínek luční', 'Sedlan', 'C1', ''),"
            "('2026100008', '10', '0126', 0, '26-0126-00504-01', 'Lipnice', 12.3701, 'kg', "
            "0.6185, '2026-12-02', '0', '4460', 'lipnice luční', 'Slezanka', 'C1', '')"));
        sql(QStringLiteral(
            "insert into skarta (partiecela, lomeni, stredisko, vahao1, zahrpartie, ulozeno) "
            "values ('26-0126-00501-01', 0, '10', 25, '', 'Regál A1'),"
            "('26-0126-00502-01', 1, '10', 500, 'DE-4411', 'Hala 2'),"
            "('26-0126-00503-01', 0, '10', 0, '', 'Sklad volně'),"
            "('26-0126-00504-01', 0, '10', 0.0003, '', 'Skříň 3')"));
        sql(QStringLiteral("insert into smesiobal (cislodokla, stredisko, nazevosiva, poceto, "
                           "vahao1kg, navesky) values ('2026100008', '10', 'Pytel PP 25 kg', 80, "
                           "25, 'R1-R80')"));
    }

    // Runs the action, closes the preview that it opens with "zpět" and answers the PDF the
    // preview filed as the breakdown (written out for the readers).
    QString sPreviewem(const std::function<void()>& akce) {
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
        akce();
        Vysledek v;
        EXPECT_TRUE(db->spojeni().proved(
            QStringLiteral("select obsah, popis from doklady where typ = 43 and cislodokladu = "
                           "'%1'")
                .arg(Cislo),
            &v));
        if (v.pocetRadku() != 1)
            return {};
        EXPECT_EQ(v.text(0, 1), QStringLiteral("míchací protokol rozpis"));
        const QString cesta = prog + QStringLiteral("rozpis.pdf");
        zapis(cesta, v.bajty(0, 0));
        return cesta;
    }
    QString rozpis(int varianta, const char* celkem, const char* davka, qint64 pocet,
                   const char* zbytek) {
        VariantaRozpisu v;
        v.varianta = varianta;
        v.celkem = *Desetinne::zTextu(QString::fromLatin1(celkem));
        v.davka = *Desetinne::zTextu(QString::fromLatin1(davka));
        v.pocet = pocet;
        v.zbytek = *Desetinne::zTextu(QString::fromLatin1(zbytek));
        return sPreviewem([&] { udelejRozpis(*stav, Cislo, v, nullptr); });
    }
    QString kontrolniSoucet() { return db->hodnota(QStringLiteral("checksum table smesi")); }
    int docasnychTabulek() {
        return db->pocet(
            QStringLiteral("information_schema.tables"),
            QStringLiteral("table_schema = '%1' and table_name like 'tmp%'").arg(db->jmeno()));
    }
};
} // namespace

TEST_F(TiskRozpisu, TriVarianty) {
    const QString soucet = kontrolniSoucet();
    ASSERT_FALSE(soucet.isEmpty());
    struct {
        int varianta;
        const char* davka;
        qint64 pocet;
        const char* zbytek;
        const char* titul;
        // The lines of the four components: the breakdown line, the description's end.
        const char* radky[4];
        const char* popisy[4];
    } pripady[] = {
        {1,
         "600",
         3,
         "200",
         "Rozpis celkem 2000 kg",
         {"26-0126-00501-01 /0 49x á 25 kg +9 kg", "26-0126-00502-01 /1 1x á 500 kg",
          "26-0126-00503-01 /0", "26-0126-00504-01 /0 41233x á 0,0003 kg +0,0002 k"},
         {", 61,7 % = 1234 kg", ", DE-4411 , 25 % = 500 kg", ", 12,6815 % = 253,6299 kg",
          ", 0,6185 % = 12,3701 kg"}},
        // One batch: every component × 600/2000.
        {2,
         "600",
         3,
         "200",
         "Rozpis míchačka 600 kg x 3",
         {"26-0126-00501-01 /0 14x á 25 kg +20,2 kg", "26-0126-00502-01 /1 0x á 500 kg +150 kg",
          "26-0126-00503-01 /0", "26-0126-00504-01 /0 12370x á 0,0003 kg"},
         {", 61,7 % = 370,2 kg", ", DE-4411 , 25 % = 150 kg", ", 12,6815 % = 76,089 kg",
          ", 0,6185 % = 3,711 kg"}},
        // The remainder: × 200/2000.
        {3,
         "600",
         3,
         "200",
         "Rozpis zbytek 200 kg",
         {"26-0126-00501-01 /0 4x á 25 kg +23,4 kg", "26-0126-00502-01 /1 0x á 500 kg +50 kg",
          "26-0126-00503-01 /0", "26-0126-00504-01 /0 4123x á 0,0003 kg +0,0001 kg"},
         {", 61,7 % = 123,4 kg", ", DE-4411 , 25 % = 50 kg", ", 12,6815 % = 25,363 kg",
          ", 0,6185 % = 1,237 kg"}},
        // A remainder of 0: nothing between "zbytek" and "kg", every quantity 0.
        {3,
         "500",
         4,
         "0",
         "Rozpis zbytek kg",
         {"26-0126-00501-01 /0 0x á 25 kg", "26-0126-00502-01 /1 0x á 500 kg",
          "26-0126-00503-01 /0", "26-0126-00504-01 /0 0x á 0,0003 kg"},
         {", 61,7 % = 0 kg", ", DE-4411 , 25 % = 0 kg", ", 12,6815 % = 0 kg", ", 0,6185 % = 0 kg"}},
    };
    for (const auto& p : pripady) {
        const QString soubor = rozpis(p.varianta, "2000", p.davka, p.pocet, p.zbytek);
        ASSERT_FALSE(soubor.isEmpty()) << p.titul;
        const QString text = pdf::Text(soubor);
        const QString j = Jednoduse(text);
        EXPECT_EQ(RadkySTextem(text, QString::fromUtf8(p.titul)).size(), 1) << p.titul << "\n"
                                                                            << qPrintable(text);
        // The title's weight is the whole mixture's in every variant.
        EXPECT_EQ(RadkySTextem(text, QStringLiteral("Hmotnost 2000 kg")).size(), 1) << p.titul;
        for (const char* kus : {"Míchací protokol směsi", "2026100008", "10 Sklad Hlinsko",
                                "Název směsi travní směs Rozpisová pro hřiště",
                                "Číslo Partie 26-0126-00208-01", "Datum míchání směsi 02.12.2026",
                                "Pytel PP 25 kg 80 x 25 kg R1-R80", "Použité množství", "Uloženo",
                                "Vytištěno: 11.12.2026 10:00:00", "Připravil komponenty, podpis"})
            EXPECT_TRUE(j.contains(QString::fromUtf8(kus))) << kus << "\n" << qPrintable(text);
        const char* ulozeno[] = {"Regál A1", "Hala 2", "Sklad volně", "Skříň 3"};
        const char* druhy[] = {"jílek vytrvalý Lesan C1", "kostřava luční Pradlo C2",
                               "bojínek luční Sedlan C1", "lipnice luční Slezanka C1"};
        for (int i = 0; i < 4; ++i) {
            // The line is the whole text line: a component without a package weight has
            // nothing after its lot.
            EXPECT_EQ(RadkySTextem(text, QString::fromUtf8(p.radky[i])),
                      QStringList{QString::fromUtf8(p.radky[i])})
                << p.titul << " " << i << "\n"
                << qPrintable(text);
            EXPECT_EQ(RadkySTextem(text, QString::fromUtf8(druhy[i]) + QLatin1Char(' ') +
                                             QString::fromUtf8(p.popisy[i]))
                          .size(),
                      1)
                << p.titul << " " << druhy[i] << p.popisy[i] << "\n"
                << qPrintable(text);
            EXPECT_EQ(RadkySTextem(text, QString::fromUtf8(ulozeno[i])),
                      QStringList{QString::fromUtf8(ulozeno[i])})
                << p.titul;
        }
        // The mixture's own row is not a component line: its lot only in the title.
        EXPECT_EQ(j.count(QStringLiteral("26-0126-00208-01")), 1);
        EXPECT_FALSE(j.contains(QStringLiteral("Směs k rozpisu")));
        // Only the scratch table was written, and it is gone.
        EXPECT_EQ(kontrolniSoucet(), soucet) << p.titul;
        EXPECT_EQ(docasnychTabulek(), 0) << p.titul;
        EXPECT_EQ(db->pocet(QStringLiteral("doklady"), QStringLiteral("typ = 43")), 1);
    }

    // The last script's copy: the variant line into the header, a line per component.
    const QStringList asmTxt =
        ZCp1250(cti(prog + QStringLiteral("asm.txt"))).split(QStringLiteral("\r\n"));
    const QString t = TabulkaStanice(QStringLiteral("00"),
                                     QStringLiteral("smesi") +
                                         QString::number(QCoreApplication::applicationPid()));
    ASSERT_EQ(asmTxt.size(), 13) << qPrintable(asmTxt.join(QLatin1Char('\n')));
    EXPECT_EQ(asmTxt[0], QStringLiteral("BEGIN;"));
    EXPECT_EQ(asmTxt[1], QStringLiteral("UPDATE ") + t + QStringLiteral(" SET nazevosiva="));
    EXPECT_EQ(asmTxt[2], QStringLiteral("'zbytek  kg' where smes=1;"));
    EXPECT_EQ(asmTxt[3],
              QStringLiteral("UPDATE ") + t + QStringLiteral(" SET nazevosiva='0x á 25 kg'"));
    EXPECT_TRUE(asmTxt[4].startsWith(QStringLiteral(" where id='"))) << qPrintable(asmTxt[4]);
    EXPECT_EQ(asmTxt[11], QStringLiteral("COMMIT;"));
    EXPECT_EQ(asmTxt[12], QString());
    EXPECT_EQ(cti(prog + QStringLiteral("tsmeso2.txt")),
              QByteArray("Pytel PP 25 kg  80 x 25 kg   R1-R80\r\n"));
}

TEST_F(TiskRozpisu, CelkemNula) {
    // A total of 0 (a base unit other than kg or t): a batch or remainder scales every
    // component to 0, without a division by zero on the way.
    const QString soucet = kontrolniSoucet();
    for (int varianta : {2, 3}) {
        const QString text = pdf::Text(rozpis(varianta, "0", "600", 0, "0"));
        EXPECT_EQ(RadkySTextem(text, QStringLiteral("26-0126-00501-01 /0 0x á 25 kg")).size(), 1)
            << qPrintable(text);
        EXPECT_EQ(RadkySTextem(text, QStringLiteral("% = 0 kg")).size(), 4) << qPrintable(text);
        EXPECT_EQ(kontrolniSoucet(), soucet);
        EXPECT_EQ(docasnychTabulek(), 0);
    }
}

TEST_F(TiskRozpisu, TabulkaZmiziIPriChybe) {
    // A step that fails after the scratch table was made: the error's own message, no
    // preview, no table left.
    sql(QStringLiteral("rename table smesiobal to smesiobal_jinde"));
    udelejRozpis(*stav, Cislo, VariantaRozpisu{}, nullptr);
    ASSERT_EQ(zpravy.size(), 1);
    EXPECT_TRUE(zpravy[0].text.contains(QStringLiteral("smesiobal"))) << qPrintable(zpravy[0].text);
    EXPECT_EQ(docasnychTabulek(), 0);
    EXPECT_EQ(db->pocet(QStringLiteral("doklady"), QStringLiteral("typ = 43")), 0);
    // A filing of the sheet that fails: told, the table gone all the same.
    sql(QStringLiteral("rename table smesiobal_jinde to smesiobal"));
    sql(QStringLiteral("create trigger zk_odmitni before insert on doklady for each row "
                       "signal sqlstate '45000' set message_text = 'doklady jsou zamceny'"));
    zpravy.clear();
    rozpis(1, "2000", "600", 3, "200");
    ASSERT_EQ(zpravy.size(), 1);
    EXPECT_TRUE(zpravy[0].text.contains(QStringLiteral("doklady jsou zamceny")));
    EXPECT_EQ(docasnychTabulek(), 0);
}

TEST_F(TiskRozpisu, DialogPocitaAZTisku) {
    struct {
        const char* mnozstvi;
        const char* zaklMj;
        const char* celkem;
    } jednotky[] = {{"2000", "kg", "2 000"}, {"2", "t", "2 000"}, {"2000", "ks", ""}};
    for (const auto& u : jednotky) {
        stav->zakl_mj = QString::fromLatin1(u.zaklMj);
        TFrozpis d(*stav, Cislo, QStringLiteral("Směs k rozpisu"),
                   *Desetinne::zTextu(QString::fromLatin1(u.mnozstvi)),
                   QString::fromLatin1(u.zaklMj));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Rozpis"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("LabelCelkem"))->text(),
                  QString::fromLatin1(u.celkem));
        // The batch starts at the total: one batch, nothing left.
        EXPECT_EQ(d.davka(), d.celkem());
    }
    stav->zakl_mj = QStringLiteral("kg");
    TFrozpis d(*stav, Cislo, QStringLiteral("Směs k rozpisu"), Desetinne::zCeleho(2000),
               QStringLiteral("kg"));
    d.show();
    struct {
        const char* napsano;
        const char* pocet;
        const char* zbytek;
    } pripady[] = {
        {"2000", "1", ""},       {"600", "3", "200"},   {"0", "", "2 000"},
        {"333,33", "6", "0,02"}, {"2500", "", "2 000"},
    };
    for (const auto& p : pripady) {
        QDoubleSpinBox* davka = najdi<QDoubleSpinBox>(&d, "EditDavka");
        davka->selectAll();
        QTest::keyClicks(davka, QString::fromLatin1(p.napsano));
        EXPECT_EQ(najdi<QLabel>(&d, "LabelPocet")->text(), QString::fromLatin1(p.pocet))
            << p.napsano;
        EXPECT_EQ(najdi<QLabel>(&d, "LabelZbytek")->text(), QString::fromLatin1(p.zbytek))
            << p.napsano;
    }
    // "Míchačka" with a batch of 600 prints that variant and leaves the dialog open.
    najdi<QDoubleSpinBox>(&d, "EditDavka")->selectAll();
    QTest::keyClicks(najdi<QDoubleSpinBox>(&d, "EditDavka"), QStringLiteral("600"));
    const QString text = pdf::Text(sPreviewem([&] {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("suiButtonMichacka")),
                          Qt::LeftButton);
    }));
    EXPECT_EQ(RadkySTextem(text, QStringLiteral("Rozpis míchačka 600 kg x 3")).size(), 1)
        << qPrintable(text);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(docasnychTabulek(), 0);
}

TEST_F(TiskRozpisu, VysokeLogoPosouvaTitul) {
    // A logo 120 units tall: the heading and the cost centre beside it keep their places;
    // "Rozpis", the mixture, the column headings and the lines start below the picture.
    vysokeLogo();
    SlovaPodLogem(rozpis(1, "2000", "600", 3, "200"),
                  {"Rozpis", "Název", "Obaly", "Uloženo", "26-0126-00501-01"});
}
