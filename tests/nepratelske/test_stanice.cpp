// Hostile workstation numbers: the number names this workstation's scratch tables and PDF
// files, so a value that is not a plain name is refused at start, and every scratch table
// name is quoted so that even a value that got through could not end the name.
#include "hodnoty.h"
#include "kdejeskl.h"
#include "relace.h"
#include "sadaokna.h"
#include "stanice.h"
#include "stavprogramu.h"
#include "testdb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
const QString Utok = QStringLiteral("01smesi; drop table skarta; --");

class CisloStanice : public SadaOkna {
protected:
    // ../Kavlin05.ini on the test database; its key CisloPC only when given.
    void kavlin(const TestDb& db, const std::optional<QString>& cisloPC) {
        QString t = QStringLiteral("[LogON]\r\nIP=127.0.0.1\r\nSQLport=%1\r\nDatabase=%2\r\n")
                        .arg(TestPort())
                        .arg(db.jmeno());
        if (cisloPC)
            t += QStringLiteral("CisloPC=") + *cisloPC + QStringLiteral("\r\n");
        zapisSoubor(koren + QStringLiteral("Kavlin05.ini"), t);
    }
};
} // namespace

TEST(CisloPC, PovolenaJenJmena) {
    struct Pripad {
        QString cislo;
        bool platne;
    } pripady[] = {{QStringLiteral("00"), true},           {QStringLiteral("01"), true},
                   {QStringLiteral("DU"), true},           {QStringLiteral("pc12345678"), true},
                   {QStringLiteral("pc123456789"), false}, {QString(), false},
                   {QStringLiteral("PC-1"), false},        {QStringLiteral("0 1"), false},
                   {QStringLiteral("*"), false},           {QStringLiteral("../01"), false},
                   {QStringLiteral("0`1"), false},         {QStringLiteral("Č1"), false},
                   {QStringLiteral("01\r\n"), false},      {Utok, false}};
    for (const auto& p : pripady)
        EXPECT_EQ(PlatneCisloPC(p.cislo), p.platne) << p.cislo.toStdString();
}

// A number that got through (here set directly) still cannot end the scratch table's name:
// the lookup of a lot's movements runs, and no table is dropped.
TEST(CisloPC, JmenoTabulkyVzdyVUvozovkach) {
    TestDb db;
    ASSERT_TRUE(db.spojeni().proved(
        QStringLiteral("insert into skarta (partiecela, lomeni, stredisko, zustatek) values "
                       "('26-0126-00101-01', 0, '10', 5)")));
    EXPECT_EQ(SqlJmeno(QStringLiteral("a`b")), QStringLiteral("`a``b`"));
    Relace r;
    ASSERT_TRUE(r.spojeni().pripoj(db.parametry()));
    for (const QString& cislo :
         {Utok, QStringLiteral("PC-1"), QStringLiteral("x`; drop table skarta; -- ")}) {
        StavProgramu stav(r);
        stav.CisloPC = cislo;
        EXPECT_TRUE(r.spojeni().provedVice(
            PrikazyKdeJeSkl(cislo, QStringLiteral("26-0126-00101-01"), 0), nullptr))
            << cislo.toStdString() << ": " << r.spojeni().chyba().toStdString();
        EXPECT_EQ(db.pocet(QStringLiteral("skarta")), 1) << cislo.toStdString();
        // The table is there under exactly the name made of the number.
        EXPECT_EQ(db.hodnota(QStringLiteral("select count(*) from information_schema.tables where "
                                            "table_schema = database() and table_name = ") +
                             SqlText(QStringLiteral("tmp") + cislo + QStringLiteral("smesi"))),
                  QStringLiteral("1"))
            << cislo.toStdString();
        EXPECT_TRUE(r.spojeni().proved(QStringLiteral("drop table ") + TabulkaPohybu(cislo)));
    }
}

// At start a refused number is said with its value and its file, the session is not
// opened and the program ends; the PDFs of other workstations are left alone at the end.
TEST_F(CisloStanice, NeplatneCisloUkonciStart) {
    struct Pripad {
        std::optional<QString> kavlin; // key CisloPC of ../Kavlin05.ini
        std::optional<QString> smesi;  // key EditcisloPC_Text of smesi.ini
        bool startuje;
        const char* soubor; // the file the message names
    } pripady[] = {
        {Utok, {}, false, "Kavlin05.ini"},
        {{}, QStringLiteral("PC-1"), false, "smesi.ini"},
        {QString(), QStringLiteral("01"), false, "Kavlin05.ini"},
        {QStringLiteral("*"), {}, false, "Kavlin05.ini"},
        {{}, {}, true, nullptr},
        {QStringLiteral("01"), QStringLiteral("PC-1"), true, nullptr},
        {{}, QStringLiteral("DU"), true, nullptr},
    };
    for (const auto& p : pripady) {
        TestDb db(true);
        zpravy.clear();
        kavlin(db, p.kavlin);
        QFile::remove(prog + QStringLiteral("smesi.ini"));
        if (p.smesi)
            smesiIni().zapis(QStringLiteral("TFmozno"), QStringLiteral("EditcisloPC_Text"),
                             *p.smesi);
        smesiIni().zapis(QStringLiteral("TForm1"), QStringLiteral("Label1_Caption"),
                         QStringLiteral("10"));
        const QString pdf = koren + QStringLiteral("pdf/");
        QDir().mkpath(pdf);
        zapisSoubor(pdf + QStringLiteral("sm07123.pdf"), QStringLiteral("jina stanice"));
        const QString popis = p.kavlin.value_or(QStringLiteral("<bez>")) + QStringLiteral(" / ") +
                              p.smesi.value_or(QStringLiteral("<bez>"));
        const int audit = db.pocet(QStringLiteral("historiem"));
        auto okno = spust();
        EXPECT_EQ(okno->fazeZobrazeniHotova(), p.startuje) << popis.toStdString();
        if (p.startuje) {
            EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(db.pocet(QStringLiteral("historiem"),
                               QStringLiteral("pc = ") + SqlText(okno->stav().CisloPC)),
                      1);
        } else {
            ASSERT_EQ(zpravy.size(), 1) << popis.toStdString();
            const QString cislo = p.kavlin ? *p.kavlin : *p.smesi;
            EXPECT_TRUE(zpravy[0].contains(QLatin1Char('"') + cislo + QLatin1Char('"')))
                << zpravy[0].toStdString();
            EXPECT_TRUE(zpravy[0].contains(QString::fromLatin1(p.soubor)))
                << zpravy[0].toStdString();
            EXPECT_TRUE(okno->konci());
            EXPECT_FALSE(okno->relace().spojeni().jePripojeno());
            EXPECT_EQ(db.pocet(QStringLiteral("historiem")), audit);
        }
        okno->close();
        EXPECT_TRUE(QFile::exists(pdf + QStringLiteral("sm07123.pdf"))) << popis.toStdString();
        EXPECT_EQ(db.hodnota(QStringLiteral("select count(*) from information_schema.tables where "
                                            "table_schema = database() and table_name = 'skarta'")),
                  QStringLiteral("1"));
    }
}
