// The pallets of a lot against the database: plans built field by field as the dialog
// builds them and written by their script, numbering from the highest pallet (also with
// two workstations at once), and the picker's table with the withdrawals it gives.
#include "dbf.h"
#include "hodiny.h"
#include "odberypalet.h"
#include "planpalet.h"
#include "polepracovnich.h"
#include "pracovnitabulky.h"
#include "relace.h"
#include "testdb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace {
const QDate Dnes(2026, 12, 13);

Desetinne D(const char* t) {
    return *Desetinne::zTextu(QString::fromLatin1(t));
}

PartiePalet Partie(const QString& partiecela = QStringLiteral("26-0126-00800-01")) {
    return {partiecela,
            0,
            QStringLiteral("20"),
            QStringLiteral("jílek vytrvalý"),
            QStringLiteral("Bača"),
            QStringLiteral("C1"),
            QStringLiteral("Jílek 'Bača' C1")};
}

// Runs a script through the program's executor on a connection of its own.
VysledekSkriptu Proved(TestDb& db, const QStringList& skript, int* opakovani = nullptr) {
    Relace r;
    r.souborChyb = TestTmpDir() + QStringLiteral("sme.err");
    EXPECT_TRUE(r.spojeni().pripoj(db.parametry())) << r.spojeni().chyba().toStdString();
    r.PosliUvodniPrikazy();
    r.skript().pridej(skript);
    const VysledekSkriptu v = r.ProvedSkript();
    if (opakovani)
        *opakovani = v.opakovani;
    return v;
}

// "pocet x vahao1" of each pallet row of the lot, by number.
QString RadkyPalet(TestDb& db, const QString& partiecela) {
    return db.hodnota(
        QStringLiteral(
            "select group_concat(concat(pocet, 'x', trim(trailing '.' from trim(trailing '0' from "
            "vahao1)), ' ', mj) order by cislo "
            "separator ', ') from sklpalety where partiecela = '%1'")
            .arg(partiecela));
}
} // namespace

// Each plan as the user builds it in the dialog, the figures the dialog then shows, and the
// pallets its script writes: numbers go on from the highest pallet of any lot, and every
// pallet starts full (celkem, puvpocet, puvzusta and zustatek from its packages) today.
TEST(Palety, PlanyAJejichPalety) {
    struct Pripad {
        const char* nazev;
        qint64 poceto1;
        const char* vahao1;
        const char* mnozstvi;
        const char* mjHlavicky;
        const char* zakl_mj;
        std::function<void(PlanPalet&)> kroky;
        qint64 N, P, L;
        const char* celkem;
        bool zelene;
        const char* mj;
        const char* radky;
    };
    const QString st30 = QStringLiteral("30x25 kg, ").repeated(12);
    const Pripad pripady[] = {
        {"400 x 25 kg, 30 on a pallet", 400, "25", "10000", "kg", "kg",
         [](PlanPalet& p) { ZmenaNaPalete(p, 30); }, 13, 30, 40, "10000", true, "kg", nullptr},
        {"45 on a pallet", 400, "25", "10000", "kg", "kg",
         [](PlanPalet& p) { ZmenaNaPalete(p, 45); }, 9, 45, 40, "10000", true, "kg",
         "45x25 kg, 45x25 kg, 45x25 kg, 45x25 kg, 45x25 kg, 45x25 kg, 45x25 kg, 45x25 kg, "
         "40x25 kg"},
        {"2.5 pallets round to 2", 100, "25", "2500", "kg", "kg",
         [](PlanPalet& p) { ZmenaNaPalete(p, 40); }, 2, 40, 60, "2500", true, "kg",
         "40x25 kg, 60x25 kg"},
        {"one pallet takes everything", 400, "25", "10000", "kg", "kg",
         [](PlanPalet& p) {
             ZmenaNaPalete(p, 30);
             ZmenaPoctuPalet(p, 1);
         },
         1, 0, 400, "10000", true, "kg", "400x25 kg"},
        {"tonnes become kilograms", 400, "0.025", "10", "kg", "t",
         [](PlanPalet& p) { ZmenaNaPalete(p, 30); }, 13, 30, 40, "10000", true, "kg", nullptr},
        {"sowing units stay", 40, "2", "80", "VJ", "t", [](PlanPalet& p) { ZmenaNaPalete(p, 20); },
         2, 20, 20, "80", true, "VJ", "20x2 VJ, 20x2 VJ"},
        {"only odd pallets", 400, "25", "10000", "kg", "kg",
         [](PlanPalet& p) {
             ZmenaOdlisnych(p, 2);
             ZmenaOdlisne(p, 0, 10, D("25"));
             ZmenaOdlisne(p, 1, 5, D("12.5"));
         },
         0, 0, 0, "312.5", false, "kg", "10x25 kg, 5x12.5 kg"},
    };
    TestDb db;
    Hodiny::nastav([] { return QDateTime(Dnes, QTime(10, 0)); });
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.nazev);
        ASSERT_TRUE(db.spojeni().proved(QStringLiteral("delete from sklpalety")));
        // Another lot's pallet holds the highest number.
        ASSERT_TRUE(db.spojeni().proved(QStringLiteral(
            "insert into sklpalety (cislo, partiecela, stredisko) values (70, 'jina', '20')")));
        PlanPalet p =
            ZacatekPlanu(c.poceto1, D(c.vahao1), D(c.mnozstvi), QString::fromLatin1(c.mjHlavicky),
                         QString::fromLatin1(c.zakl_mj));
        c.kroky(p);
        EXPECT_EQ(p.N, c.N);
        EXPECT_EQ(p.P, c.P);
        EXPECT_EQ(p.L, c.L);
        EXPECT_EQ(Celkem(p), D(c.celkem));
        EXPECT_EQ(CelkemSouhlasi(p), c.zelene);
        EXPECT_EQ(p.mj, QString::fromLatin1(c.mj));

        const VysledekSkriptu v = Proved(db, SkriptPalet(p, Partie(), Hodiny::dnes()));
        ASSERT_TRUE(v.ok) << v.chyba.toStdString();
        const QString partie = QStringLiteral("26-0126-00800-01");
        const QString ocekavane =
            c.radky ? QString::fromLatin1(c.radky) : st30 + QStringLiteral("40x25 kg");
        EXPECT_EQ(RadkyPalet(db, partie), ocekavane);
        const int n = PocetPaletPlanu(p);
        EXPECT_EQ(db.hodnota(QStringLiteral("select concat(min(cislo), '-', max(cislo), '/', "
                                            "count(distinct cislo)) from sklpalety where "
                                            "partiecela = '%1'")
                                 .arg(partie)),
                  QStringLiteral("71-%1/%2").arg(70 + n).arg(n));
        // Every pallet full: the whole quantity on it and kept as its original state.
        EXPECT_EQ(db.pocet(QStringLiteral("sklpalety"),
                           QStringLiteral("partiecela = '%1' and celkem = pocet * vahao1 and "
                                          "puvpocet = pocet and puvzusta = celkem and zustatek = "
                                          "celkem and zbytek = 0 and datumbal = '2026-12-13' and "
                                          "ppohyb = '2026-12-13' and lomeni = 0 and stredisko = "
                                          "'20' and naz_dru = 'jílek vytrvalý' and naz_odru = "
                                          "'Bača' and stupen = 'C1' and nazevosiva = 'Jílek "
                                          "''Bača'' C1'")
                               .arg(partie)),
                  n);
    }
    Hodiny::nastav({});
}

// The dialog's arithmetic where the fields are changed in other orders.
TEST(Palety, PrepocetPoliPlanu) {
    PlanPalet p =
        ZacatekPlanu(400, D("25"), D("10000"), QStringLiteral("kg"), QStringLiteral("kg"));
    ZmenaNaPalete(p, 30);
    // The last pallet typed by hand: N and P stay, the total no longer adds up.
    ZmenaPosledni(p, 30);
    EXPECT_EQ(p.N, 13);
    EXPECT_EQ(Celkem(p), D("9750"));
    EXPECT_FALSE(CelkemSouhlasi(p));
    // More pallets than fit: the last one goes below nothing, and the total shows it.
    ZmenaPoctuPalet(p, 20);
    EXPECT_EQ(p.L, 400 - 19 * 30);
    EXPECT_EQ(Celkem(p), D("10000"));
    // Lowering M clears the count of the first row hidden; M 0 clears all.
    ZmenaOdlisnych(p, 3);
    for (int j = 0; j < 3; ++j)
        ZmenaOdlisne(p, j, j + 1, D("10"));
    ZmenaOdlisnych(p, 2);
    EXPECT_EQ(p.O[2], 0);
    EXPECT_EQ(p.O[1], 2);
    ZmenaOdlisnych(p, 0);
    EXPECT_EQ(p.O, (std::array<qint64, MaxOdlisnych>{}));
    // One package on a pallet would be 400 pallets; the field holds 99, the last the rest.
    ZmenaNaPalete(p, 1);
    EXPECT_EQ(p.N, MaxPalet);
    EXPECT_EQ(p.L, 400 - 98);

    struct {
        qint64 a, b, podil;
    } podily[] = {{400, 30, 13}, {400, 45, 9}, {100, 40, 2}, {140, 40, 4},
                  {60, 40, 2},   {5, 10, 0},   {15, 10, 2},  {25, 10, 2}};
    for (const auto& c : podily)
        EXPECT_EQ(PodilKSude(c.a, c.b), c.podil) << c.a << " / " << c.b;

    EXPECT_EQ(OtazkaZalozeni(p), QStringLiteral("Založit palety?\rStandardní: 99"));
    ZmenaPoctuPalet(p, 0);
    ZmenaOdlisnych(p, 2);
    EXPECT_EQ(OtazkaZalozeni(p), QStringLiteral("Založit palety?\rOdlišné: 2"));
    EXPECT_EQ(TextVahy(D("1234567.125")), QStringLiteral("1 234 567,13"));
    EXPECT_EQ(TextVahy(D("12.5")), QStringLiteral("12,5"));
    EXPECT_EQ(TextVahy(D("-1000")), QStringLiteral("-1 000"));
}

// An empty table has no highest number: the first pallet is 1. A name with a quote or a
// backslash stays a name.
TEST(Palety, PrvniPaletaPrazdneTabulky) {
    TestDb db;
    PlanPalet p = ZacatekPlanu(80, D("25"), D("2000"), QStringLiteral("kg"), QStringLiteral("kg"));
    ZmenaNaPalete(p, 40);
    PartiePalet partie = Partie();
    partie.naz_odru = QStringLiteral("O'Hara \\ 2');drop table sklpalety;--");
    const VysledekSkriptu v = Proved(db, SkriptPalet(p, partie, Dnes));
    ASSERT_TRUE(v.ok) << v.chyba.toStdString();
    EXPECT_EQ(
        db.hodnota(QStringLiteral("select group_concat(cislo order by cislo) from sklpalety")),
        QStringLiteral("1,2"));
    EXPECT_EQ(db.pocet(QStringLiteral("sklpalety"), QStringLiteral("naz_odru = 'O''Hara \\\\ "
                                                                   "2'');drop table "
                                                                   "sklpalety;--'")),
              2);
}

// Two workstations create 13 pallets each at the same moment, several times over: the
// second waits for the first's numbers, so every pallet gets a number of its own and the
// numbers run on without a gap. So that they really meet, a third session holds the end of
// the numbers until both workstations are waiting at it, then lets them go together.
TEST(Palety, DveStaniceZakladajiNajednou) {
    TestDb db;
    ASSERT_TRUE(db.spojeni().proved(QStringLiteral(
        "insert into sklpalety (cislo, partiecela, stredisko) values (500, 'jina', '20')")));
    PlanPalet p =
        ZacatekPlanu(400, D("25"), D("10000"), QStringLiteral("kg"), QStringLiteral("kg"));
    ZmenaNaPalete(p, 30);
    ASSERT_EQ(PocetPaletPlanu(p), 13);
    constexpr int Kol = 3;
    int opakovani = 0;
    Spojeni& brana = db.spojeni();
    for (int kolo = 0; kolo < Kol; ++kolo) {
        ASSERT_TRUE(brana.proved(QStringLiteral("BEGIN")));
        ASSERT_TRUE(
            brana.proved(QStringLiteral("select id from sklpalety where cislo >= 0 for update")));
        VysledekSkriptu vysledky[2];
        auto stanice = [&](int i) {
            Relace r;
            r.souborChyb = TestTmpDir() + QStringLiteral("sme.err");
            if (!r.spojeni().pripoj(db.parametry()))
                return;
            r.PosliUvodniPrikazy();
            r.skript().pridej(SkriptPalet(
                p, Partie(QStringLiteral("26-0126-0090%1-0%2").arg(i).arg(kolo)), Dnes));
            vysledky[i] = r.ProvedSkript();
        };
        std::thread a(stanice, 0), b(stanice, 1);
        QString cekaji;
        for (int i = 0; i < 500 && cekaji != QLatin1String("2"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Held at the gate (a lock wait, or the optimizer's read of the highest number,
            // which takes its lock while the statement is still being optimized).
            cekaji = db.hodnota(QStringLiteral(
                "select count(*) from information_schema.processlist where db = database() and "
                "command = 'Query' and id <> connection_id()"));
        }
        EXPECT_EQ(cekaji, QStringLiteral("2")) << "round " << kolo;
        ASSERT_TRUE(brana.proved(QStringLiteral("COMMIT")));
        a.join();
        b.join();
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(vysledky[i].ok) << "round " << kolo << ", workstation " << i << ": "
                                        << vysledky[i].chyba.toStdString();
            opakovani += vysledky[i].opakovani;
        }
    }
    const int n = Kol * 2 * 13;
    EXPECT_EQ(db.hodnota(QStringLiteral("select concat(count(*), '/', count(distinct cislo), '/', "
                                        "min(cislo), '-', max(cislo)) from sklpalety where "
                                        "partiecela <> 'jina'")),
              QStringLiteral("%1/%1/501-%2").arg(n).arg(500 + n));
    // Each workstation's pallets of one round are its own run of 13 numbers.
    EXPECT_EQ(db.hodnota(QStringLiteral("select count(*) from (select partiecela from sklpalety "
                                        "where partiecela <> 'jina' group by partiecela having "
                                        "max(cislo) - min(cislo) = 12 and count(*) = 13) x")),
              QString::number(Kol * 2));
    RecordProperty("repeated_runs", opakovani);
    std::printf("repeated runs after a deadlock: %d\n", opakovani);
}

// The picker's table from two chosen pallets of 40 × 25 kg: the second lowered to 10
// packages and 12.5 kg loose gives 1000 and 262.5, together 50 packages and 1262.5 kg
// (1.2625 in tonnes); taking more than a pallet holds stops the recalculation there; a
// record left at nothing is not taken.
TEST(Palety, VyberPaletAOdbery) {
    TestDb db;
    ASSERT_TRUE(db.spojeni().proved(QStringLiteral(
        "insert into sklpalety (cislo, partiecela, lomeni, stredisko, misto, pocet, vahao1, mj, "
        "celkem, zbytek, zustatek, puvpocet, puvzusta, datumbal, poznamka) values "
        "(7, '26-0126-00101-01', 0, '20', 'A-07', 40, 25, 'kg', 1000, 0, 1000, 40, 1000, "
        "'2026-04-20', 'u vrat'),"
        "(8, '26-0126-00101-01', 0, '20', 'A-08', 40, 25, 'kg', 1000, 0, 1000, 40, 1000, "
        "'2026-04-21', ''),"
        "(9, '26-0126-00101-01', 0, '20', 'A-09', 30, 25, 'kg', 750, 5, 755, 40, 1000, "
        "'2026-04-22', '')")));
    Vysledek palety;
    ASSERT_TRUE(db.spojeni().proved(
        QStringLiteral("select sklpalety.* from sklpalety order by cislo"), &palety));
    const QString adr = TestTmpDir();
    Spojeni& s = db.spojeni();
    TabulkaDbf t;
    QString chyba;
    // The first and the third row chosen: the third holds 30 packages and 5 kg loose.
    ASSERT_TRUE(NaplnVyberPalet(s, adr + SouborVybranychPalet, t, palety, {0, 2}, &chyba))
        << chyba.toStdString();
    ASSERT_EQ(t.pocet(), 2);
    ASSERT_TRUE(NajedNaRadek(t, 1));
    EXPECT_EQ(t.cele(PolePalet::PUVPOCET), 30);
    EXPECT_EQ(t.cislo(QStringLiteral("PUVZUSTA")), D("755"));
    EXPECT_EQ(t.text(QStringLiteral("MISTO")), QStringLiteral("A-09"));
    // Chosen anew: the table is made again with only what is chosen now.
    ASSERT_TRUE(NaplnVyberPalet(s, adr + SouborVybranychPalet, t, palety, {0, 1}, &chyba));
    ASSERT_EQ(t.pocet(), 2);
    ASSERT_TRUE(NajedNaRadek(t, 0));
    EXPECT_EQ(t.text(QStringLiteral("POZNAMKA")), QStringLiteral("u vrat"));
    ASSERT_TRUE(NajedNaRadek(t, 1));
    ASSERT_TRUE(t.uprav());
    t.nastavCele(PolePalet::POCET, 10);
    t.nastavCislo(PolePalet::ZBYTEK, D("12.5"));
    ASSERT_TRUE(t.uloz());

    PrepocetVyberu v = PrepocitejVyber(t);
    EXPECT_EQ(v.prekroceno, -1);
    EXPECT_EQ(v.obalu, 50);
    EXPECT_EQ(v.mnozstvi, D("1262.5"));
    QList<OdberPalety> o = OdberyVyberu(t);
    ASSERT_EQ(o.size(), 2);
    EXPECT_EQ(o[0].zustatek, D("1000"));
    EXPECT_EQ(o[1].cislo, 8);
    EXPECT_EQ(o[1].celkem, D("250"));
    EXPECT_EQ(o[1].zustatek, D("262.5"));
    EXPECT_EQ(o[1].datumbal, QDate(2026, 4, 21));
    EXPECT_EQ(MnozstviRadkuZOdberu(SoucetOdberu(o), QStringLiteral("kg")), D("1262.5"));
    EXPECT_EQ(MnozstviRadkuZOdberu(SoucetOdberu(o), QStringLiteral("t")), D("1.2625"));

    // More than the first pallet holds: it is found and nothing after it counts.
    ASSERT_TRUE(NajedNaRadek(t, 0) && t.uprav());
    t.nastavCele(PolePalet::POCET, 41);
    ASSERT_TRUE(t.uloz());
    v = PrepocitejVyber(t);
    EXPECT_EQ(v.prekroceno, 0);
    EXPECT_EQ(v.obalu, 0);
    // Loose seed alone may also be too much.
    ASSERT_TRUE(NajedNaRadek(t, 0) && t.uprav());
    t.nastavCele(PolePalet::POCET, 40);
    t.nastavCislo(PolePalet::ZBYTEK, D("0.5"));
    ASSERT_TRUE(t.uloz());
    EXPECT_EQ(PrepocitejVyber(t).prekroceno, 0);
    // Nothing taken from the first: it is left out of the withdrawals.
    ASSERT_TRUE(NajedNaRadek(t, 0) && t.uprav());
    t.nastavCele(PolePalet::POCET, 0);
    t.nastavCislo(PolePalet::ZBYTEK, Desetinne());
    ASSERT_TRUE(t.uloz());
    v = PrepocitejVyber(t);
    EXPECT_EQ(v.mnozstvi, D("262.5"));
    o = OdberyVyberu(t);
    ASSERT_EQ(o.size(), 1);
    EXPECT_EQ(o[0].cislo, 8);

    // The document's pallet table: the lot's earlier withdrawals are replaced, another lot's
    // stay.
    TabulkaDbf smepal;
    ASSERT_TRUE(VytvorZeServeru(s, QStringLiteral("smesipa"), adr + SouborPalet, smepal));
    OdberPalety jina;
    jina.cislo = 99;
    jina.partiecela = QStringLiteral("26-0126-00102-01");
    jina.zustatek = D("5");
    ASSERT_TRUE(PridejOdbery(smepal, QStringLiteral("2026200001"), OdberyVyberu(t) << jina));
    ASSERT_TRUE(NajedNaRadek(t, 0) && t.uprav());
    t.nastavCele(PolePalet::POCET, 40);
    ASSERT_TRUE(t.uloz());
    PrepocitejVyber(t);
    ASSERT_TRUE(SmazOdbery(smepal, QStringLiteral("26-0126-00101-01"), 0));
    ASSERT_TRUE(PridejOdbery(smepal, QStringLiteral("2026200001"), OdberyVyberu(t)));
    QStringList zaznamy;
    for (bool ok = smepal.prvni(); ok && !smepal.jeKonec(); ok = smepal.dalsi())
        zaznamy << QStringLiteral("%1:%2:%3:%4")
                       .arg(smepal.text(PolePalet::CISLODOKLA))
                       .arg(smepal.cele(PolePalet::CISLO))
                       .arg(smepal.cele(PolePalet::POCET))
                       .arg(smepal.cislo(PolePalet::ZUSTATEK).text());
    EXPECT_EQ(zaznamy, (QStringList{QStringLiteral("2026200001:99:0:5"),
                                    QStringLiteral("2026200001:7:40:1000"),
                                    QStringLiteral("2026200001:8:10:262.5")}));
}
