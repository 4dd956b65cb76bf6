#include "hodnoty.h"
#include "relace.h"
#include "testdb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <chrono>
#include <thread>

namespace {
// A table of our own next to the suite's, so the text tests see exactly what was stored.
void zalozTabulku(Spojeni& s) {
    ASSERT_TRUE(s.proved(QStringLiteral(
        "create table zkouska (id int auto_increment primary key, t varchar(60), u varchar(60) "
        "character set cp1250, b longblob) default charset utf8mb4")))
        << s.chyba().toStdString();
}
} // namespace

TEST(Spojeni, CeskyTextTamAZpetObemaSmery) {
    TestDb db;
    Spojeni& s = db.spojeni();
    zalozTabulku(s);
    const QString texty[] = {QStringLiteral("Jetel luční – směs pícní"),
                             QStringLiteral("ÚKZÚZ Brno"),
                             QStringLiteral("26-0126-00123-01 Řepka ozimá ŽĎÁR")};
    for (const QString& t : texty)
        ASSERT_TRUE(s.proved(QStringLiteral("insert into zkouska (t, u) values (") + SqlText(t) +
                             QStringLiteral(", ") + SqlText(t) + QStringLiteral(")")));
    Vysledek v;
    ASSERT_TRUE(s.proved(QStringLiteral("select t, u, hex(t) from zkouska order by id"), &v));
    ASSERT_EQ(v.pocetRadku(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(v.text(i, 0), texty[i]); // utf8mb4 column: the server converted both ways
        EXPECT_EQ(v.text(i, 1), texty[i]); // cp1250 column
    }
    // Stored as real UTF-8 in the utf8mb4 column, not as cp1250 bytes.
    EXPECT_EQ(v.text(1, 2),
              QString::fromLatin1(QStringLiteral("ÚKZÚZ Brno").toUtf8().toHex().toUpper()));
    // The suite's own tables hold Czech text the same way.
    ASSERT_TRUE(
        s.proved(QStringLiteral("insert into smesi (cislodokla, partie, nazevosiva, popis) values "
                                "('2620000001', '260012301', 'Jílek vytrvalý', 'směs pro ÚKZÚZ')")))
        << s.chyba().toStdString();
    EXPECT_EQ(db.hodnota(QStringLiteral("select concat(nazevosiva, '|', popis) from smesi")),
              QStringLiteral("Jílek vytrvalý|směs pro ÚKZÚZ"));
}

TEST(Spojeni, ZvlastniZnakyUlozenyPresne) {
    TestDb db;
    Spojeni& s = db.spojeni();
    zalozTabulku(s);
    const QString hodnoty[] = {QStringLiteral("O'Neil"),
                               QStringLiteral("konec\\"),
                               QStringLiteral("a\\' or 1=1 -- "),
                               QStringLiteral("x; drop table zkouska;"),
                               QStringLiteral("100 % \"čistá\""),
                               QStringLiteral("nul") + QChar(0) + QStringLiteral("bajt"),
                               QStringLiteral("řádek\r\ndruhý\x1a")};
    for (const QString& h : hodnoty)
        ASSERT_TRUE(s.proved(QStringLiteral("insert into zkouska (t) values (") + SqlText(h) +
                             QStringLiteral(")")))
            << s.chyba().toStdString();
    Vysledek v;
    ASSERT_TRUE(s.proved(QStringLiteral("select t from zkouska order by id"), &v));
    ASSERT_EQ(v.pocetRadku(), static_cast<int>(std::size(hodnoty)));
    for (int i = 0; i < v.pocetRadku(); ++i)
        EXPECT_EQ(v.text(i, 0), hodnoty[i]) << i;
}

TEST(Spojeni, ZnakMimoCp1250OdmitnutPredOdeslanim) {
    TestDb db;
    Spojeni& s = db.spojeni();
    zalozTabulku(s);
    qint64 pred = s.pocetPrikazu();
    EXPECT_FALSE(s.proved(QStringLiteral("insert into zkouska (t) values ('✓ hotovo')")));
    EXPECT_EQ(s.pocetPrikazu(), pred); // nothing reached the server
    EXPECT_TRUE(s.chyba().contains(QStringLiteral("✓")));
    EXPECT_EQ(db.pocet(QStringLiteral("zkouska")), 0);
}

TEST(Spojeni, BinarniParametr) {
    TestDb db;
    Spojeni& s = db.spojeni();
    zalozTabulku(s);
    QByteArray pdf("%PDF-1.4\n\0\x01\xff'\\;", 16);
    QStringList log;
    s.nastavMonitor([&](const UdalostSql& u) { log << u.text; });
    ASSERT_TRUE(
        s.provedSBinarnim(QStringLiteral("insert into zkouska (t, b) values ('pdf', ?)"), pdf))
        << s.chyba().toStdString();
    Vysledek v;
    ASSERT_TRUE(s.proved(QStringLiteral("select b from zkouska"), &v));
    EXPECT_EQ(v.bajty(0, 0), pdf);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first(), QStringLiteral("insert into zkouska (t, b) values ('pdf', ?)"));
}

class SkriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        puvodniAdresar = QDir::currentPath();
        QDir::setCurrent(TestTmpDir());
    }
    void TearDown() override { QDir::setCurrent(puvodniAdresar); }
    QString puvodniAdresar;
};

TEST_F(SkriptTest, ChybaPatehoPrikazuVraciVseAZapiseSmeErr) {
    TestDb db;
    Relace r;
    ASSERT_TRUE(r.spojeni().pripoj(db.parametry()));
    Spojeni& s = r.spojeni();
    ASSERT_TRUE(
        s.proved(QStringLiteral("insert into skarta (partiecela, lomeni, stredisko, zustatek) "
                                "values ('26-0126-00123-01', 0, '20', 100)")));
    auto skript = [&](const QString& spatny) {
        r.skript().vymaz();
        r.skript().pridej(QStringLiteral("BEGIN;"));
        r.skript().pridej(QStringLiteral("update skarta set zustatek = zustatek - 10"));
        r.skript().pridej(QStringLiteral(" where partiecela = '26-0126-00123-01';"));
        r.skript().pridej(
            QStringLiteral("insert into smesi (cislodokla, popis) values ('2620000001', 'a;b');"));
        r.skript().pridej(QStringLiteral("SET @CiDo = '2620000001';"));
        r.skript().pridej(spatny);
        r.skript().pridej(QStringLiteral("insert into smesi (cislodokla) values (@CiDo);"));
        r.skript().pridej(QStringLiteral("COMMIT;"));
    };
    skript(QStringLiteral("insert into neexistuje values (1);"));
    VysledekSkriptu v = r.ProvedSkript();
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.chybnyPrikaz, 4);
    EXPECT_FALSE(s.jePripojeno()); // the failure path disconnects

    EXPECT_EQ(db.hodnota(QStringLiteral("select zustatek from skarta")).toDouble(), 100.0);
    EXPECT_EQ(db.pocet(QStringLiteral("smesi")), 0);

    QFile f(QStringLiteral("sme.err"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString text = QString::fromLatin1(f.readAll());
    f.close();
    QStringList radky = text.split(QStringLiteral("\r\n"));
    ASSERT_GE(radky.size(), 14);
    EXPECT_EQ(radky[0], QString(57, QLatin1Char('-')));
    EXPECT_TRUE(radky[1].startsWith(QStringLiteral("Smesi ")));
    EXPECT_EQ(radky[2], QStringLiteral("radek 4"));
    EXPECT_TRUE(radky[3].startsWith(QStringLiteral("chyba ")) &&
                radky[3].contains(QStringLiteral("neexistuje")));
    EXPECT_EQ(radky[4], QStringLiteral("--"));
    EXPECT_EQ(radky.mid(5, 8), r.skript().radky());

    // A second failure in the same run appends a second block.
    ASSERT_TRUE(r.spojeni().pripoj(db.parametry()));
    skript(QStringLiteral("insert into smesi (neni_sloupec) values (1);"));
    EXPECT_FALSE(r.ProvedSkript().ok);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    text = QString::fromLatin1(f.readAll());
    EXPECT_EQ(text.count(QString(57, QLatin1Char('-'))), 2);
    EXPECT_EQ(text.count(QStringLiteral("radek 4")), 2);
}

TEST_F(SkriptTest, ZablokovaniSeOpakujeBezUkonceni) {
    TestDb db;
    ASSERT_TRUE(db.spojeni().proved(
        QStringLiteral("insert into skarta (partiecela, lomeni, stredisko, zustatek) "
                       "values ('26-0126-00123-01', 0, '20', 100)")));
    // Another workstation holds the card while our posting runs; it lets go after a while.
    Spojeni jiny;
    ASSERT_TRUE(jiny.pripoj(db.parametry()));
    ASSERT_TRUE(jiny.proved(QStringLiteral("BEGIN")));
    ASSERT_TRUE(jiny.proved(QStringLiteral("update skarta set zustatek = zustatek - 1")));
    std::thread uvolni([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        jiny.proved(QStringLiteral("COMMIT"));
    });
    Relace r;
    ASSERT_TRUE(r.spojeni().pripoj(db.parametry()));
    ASSERT_TRUE(r.spojeni().proved(QStringLiteral("set session innodb_lock_wait_timeout = 1")));
    r.skript().pridej({QStringLiteral("BEGIN;"),
                       QStringLiteral("insert into smesi (cislodokla) values ('2620000001');"),
                       QStringLiteral("update skarta set zustatek = zustatek - 10;"),
                       QStringLiteral("COMMIT;")});
    const VysledekSkriptu v = r.ProvedSkript();
    uvolni.join();
    ASSERT_TRUE(v.ok) << v.chyba.toStdString();
    EXPECT_GE(v.opakovani, 1);
    EXPECT_TRUE(r.spojeni().jePripojeno());
    EXPECT_FALSE(QFile::exists(QStringLiteral("sme.err")));
    EXPECT_EQ(db.hodnota(QStringLiteral("select round(zustatek) from skarta")),
              QStringLiteral("89"));
    EXPECT_EQ(db.pocet(QStringLiteral("smesi")),
              1); // the insert of the first, undone run is not doubled
}

TEST_F(SkriptTest, KomentarNaKonciPrikazuNespojiDalsi) {
    TestDb db;
    Relace r;
    ASSERT_TRUE(r.spojeni().pripoj(db.parametry()));
    r.skript().pridej(QStringLiteral("BEGIN;"));
    r.skript().pridej(QStringLiteral("insert into smesi (cislodokla) values ('1') -- first"));
    r.skript().pridej(QStringLiteral(";insert into smesi (cislodokla) values ('2') # second"));
    r.skript().pridej(QStringLiteral(";insert into neni values (3);"));
    r.skript().pridej(QStringLiteral("COMMIT;"));
    VysledekSkriptu v = r.ProvedSkript();
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.chybnyPrikaz, 3);
    ASSERT_TRUE(r.spojeni().pripoj(db.parametry()));
    r.skript().vymaz();
    r.skript().pridej(QStringLiteral("insert into smesi (cislodokla) values ('1') -- first"));
    r.skript().pridej(QStringLiteral(";insert into smesi (cislodokla) values ('2') # second"));
    ASSERT_TRUE(r.ProvedSkript().ok) << r.spojeni().chyba().toStdString();
    EXPECT_EQ(db.pocet(QStringLiteral("smesi")), 2);
}

TEST_F(SkriptTest, PromenneACallVJednomPrujezdu) {
    TestDb db;
    Relace r;
    ASSERT_TRUE(r.spojeni().pripoj(db.parametry()));
    Spojeni& s = r.spojeni();
    ASSERT_TRUE(s.proved(
        QStringLiteral("create procedure dva_vysledky() begin select 1 as a; select 2 as b; end")));
    QStringList udalosti;
    s.nastavMonitor(
        [&](const UdalostSql& u) { udalosti << u.kategorie + QLatin1Char(':') + u.text; });
    r.skript().pridej(QStringLiteral("BEGIN;"));
    r.skript().pridej(QStringLiteral("SET @CiDo = '2620000007';"));
    r.skript().pridej(QStringLiteral("call dva_vysledky();"));
    r.skript().pridej(
        QStringLiteral("insert into smesi (cislodokla, popis) values (@CiDo, 'po volání');"));
    r.skript().pridej(QStringLiteral("select @CiDo;"));
    r.skript().pridej(QStringLiteral("COMMIT;"));
    qint64 pred = s.pocetPrikazu();
    VysledekSkriptu v = r.ProvedSkript();
    ASSERT_TRUE(v.ok) << v.chyba.toStdString();
    EXPECT_EQ(s.pocetPrikazu() - pred, 1);
    EXPECT_EQ(v.vysledek.text(0, 0), QStringLiteral("2620000007")); // the last rows returned
    EXPECT_EQ(db.hodnota(QStringLiteral("select cislodokla from smesi where popis = 'po volání'")),
              QStringLiteral("2620000007"));
    EXPECT_EQ(udalosti,
              (QStringList{QStringLiteral("Transaction:BEGIN"),
                           QStringLiteral("Execute:SET @CiDo = '2620000007'"),
                           QStringLiteral("Execute:call dva_vysledky()"),
                           QStringLiteral("Execute:insert into smesi (cislodokla, popis) values "
                                          "(@CiDo, 'po volání')"),
                           QStringLiteral("Execute:select @CiDo"),
                           QStringLiteral("Transaction:COMMIT")}));
    // A text given as one statement never carries a second one: refused before it is sent.
    pred = s.pocetPrikazu();
    EXPECT_FALSE(s.proved(QStringLiteral("select 1; delete from smesi")));
    EXPECT_EQ(s.pocetPrikazu(), pred);
    EXPECT_EQ(db.pocet(QStringLiteral("smesi")), 1);
    EXPECT_TRUE(s.proved(QStringLiteral("select 'a;b' as t; ")));
    EXPECT_TRUE(s.proved(QStringLiteral("select 1")));
}

TEST(Spojeni, DavkaVraciOdpovedKazdehoPrikazuAHodnotyZustanouHodnotami) {
    TestDb db;
    Spojeni& s = db.spojeni();
    zalozTabulku(s);
    // A typed value that tries to end its literal and start a statement of its own.
    const QString zly = QStringLiteral("x'); delete from zkouska; -- \\'; drop table zkouska; #");
    ASSERT_TRUE(s.proved(QStringLiteral("insert into zkouska (t) values (") + SqlText(zly) +
                         QStringLiteral(")")))
        << s.chyba().toStdString();
    QList<Vysledek> odpovedi;
    int chybny = -1;
    const qint64 pred = s.pocetPrikazu();
    ASSERT_TRUE(s.provedVice({QStringLiteral("select t from zkouska where t = ") + SqlText(zly),
                              QStringLiteral("set @a = 1"),
                              QStringLiteral("select count(*) as n from zkouska")},
                             &chybny, nullptr, &odpovedi));
    EXPECT_EQ(s.pocetPrikazu() - pred, 1);
    ASSERT_EQ(odpovedi.size(), 3);
    EXPECT_EQ(odpovedi[0].text(0, 0), zly);
    EXPECT_EQ(odpovedi[1].pocetPoli(), 0);
    EXPECT_EQ(odpovedi[2].text(0, 0), QStringLiteral("1"));

    // A failing statement: the answers of those before it are there, nothing after it ran.
    ASSERT_FALSE(s.provedVice({QStringLiteral("select 7"), QStringLiteral("select * from neni"),
                               QStringLiteral("insert into zkouska (t) values ('po chybě')")},
                              &chybny, nullptr, &odpovedi));
    EXPECT_EQ(chybny, 1);
    ASSERT_EQ(odpovedi.size(), 1);
    EXPECT_EQ(odpovedi[0].text(0, 0), QStringLiteral("7"));
    EXPECT_EQ(db.pocet(QStringLiteral("zkouska")), 1);
    EXPECT_TRUE(s.proved(QStringLiteral("select 1")));

    // A piece that carries a second statement (text read back from a file, say) stops the
    // whole batch before it is sent: nothing of it runs, not even the pieces before it.
    const qint64 predOdmitnutim = s.pocetPrikazu();
    ASSERT_FALSE(
        s.provedVice({QStringLiteral("insert into zkouska (t) values ('první')"),
                      QStringLiteral("select 1; delete from zkouska"), QStringLiteral("select 2")},
                     &chybny, nullptr, &odpovedi));
    EXPECT_EQ(chybny, 1);
    EXPECT_EQ(s.pocetPrikazu(), predOdmitnutim);
    EXPECT_EQ(db.pocet(QStringLiteral("zkouska")), 1);
    // A stored program's definition keeps its own ";" and is still one statement.
    ASSERT_TRUE(s.provedVice({QStringLiteral("create procedure zk_p() begin select 1; end"),
                              QStringLiteral("drop procedure zk_p")},
                             &chybny))
        << s.chyba().toStdString();
}

// A connection lost outside a transaction is made again, with the session statements;
// a cut transaction is never replayed. The program's own session is killed from another
// connection, as an administrator or a restarted server would end it.
class ObnoveniSpojeni : public SkriptTest {
protected:
    void SetUp() override {
        SkriptTest::SetUp();
        IniSoubor kavlin(QDir::currentPath() + QStringLiteral("/Kavlin05.ini"));
        kavlin.zapis(QStringLiteral("LogON"), QStringLiteral("IP"), QStringLiteral("127.0.0.1"));
        kavlin.zapis(QStringLiteral("LogON"), QStringLiteral("SQLport"),
                     QString::number(TestPort()));
        kavlin.zapis(QStringLiteral("LogON"), QStringLiteral("Database"), db.jmeno());
        IniSoubor smesi(QDir::currentPath() + QStringLiteral("/smesi.ini"));
        QString chyba;
        ASSERT_TRUE(
            r.UrciParametry(smesi, kavlin, QStringLiteral("07"), AdresarovyServer(), &chyba))
            << chyba.toStdString();
        ASSERT_TRUE(r.OtevriSpojeni(r.nastaveni().sqlPort, QString(), QStringLiteral("07"),
                                    QString(), QStringLiteral("Směsi")));
        r.spojeni().nastavOznameniObnoveni([this](const QString& t) { oznameni << t; });
        r.spojeni().nastavMonitor([this](const UdalostSql& u) { udalosti << u.text; });
    }
    // Ends the program's session from the test's own connection.
    void zabij() {
        Vysledek v;
        ASSERT_TRUE(r.spojeni().proved(QStringLiteral("select connection_id()"), &v));
        ASSERT_TRUE(db.spojeni().proved(QStringLiteral("KILL ") + v.text(0, 0)))
            << db.spojeni().chyba().toStdString();
        udalosti.clear();
        // The server closes the socket at once; give it a moment to get there.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    QString hodnota(const QString& sql) {
        Vysledek v;
        return r.spojeni().proved(sql, &v) ? v.text(0, 0) : QStringLiteral("<chyba>");
    }
    TestDb db;
    Relace r;
    QStringList oznameni;
    QStringList udalosti;
};

TEST_F(ObnoveniSpojeni, CteniSeZopakujeSRelacnimiPrikazyBezDalsihoAuditu) {
    Spojeni& s = r.spojeni();
    const QString predtim = hodnota(QStringLiteral("select connection_id()"));
    zabij();
    Vysledek v;
    ASSERT_TRUE(s.proved(QStringLiteral("select count(*) from historiem"), &v))
        << s.chyba().toStdString();
    EXPECT_EQ(v.text(0, 0), QStringLiteral("1")); // the start's row, no second one
    EXPECT_EQ(oznameni, QStringList{QStringLiteral("Spojení s databází bylo obnoveno.")});
    EXPECT_EQ(s.pocetObnoveni(), 1);
    // The select failed once, the session statements went on the new connection, then the
    // select again.
    ASSERT_GE(udalosti.size(), 5);
    EXPECT_EQ(udalosti.mid(udalosti.size() - 3),
              (QStringList{QStringLiteral("set @@session.sql_mode=\"\""),
                           QStringLiteral("SET names cp1250;"),
                           QStringLiteral("select count(*) from historiem")}));
    EXPECT_NE(hodnota(QStringLiteral("select connection_id()")), predtim);
    EXPECT_EQ(hodnota(QStringLiteral("select @@session.sql_mode")), QString());
    EXPECT_EQ(hodnota(QStringLiteral("select @@session.character_set_connection")),
              QStringLiteral("cp1250"));
    EXPECT_EQ(db.pocet(QStringLiteral("historiem")), 1);
}

TEST_F(ObnoveniSpojeni, ZapisSeNezopakujeAleDalsiProjde) {
    Spojeni& s = r.spojeni();
    const QString vloz =
        QStringLiteral("insert into smesi (cislodokla, popis) values ('2620000001', 'x')");
    zabij();
    EXPECT_FALSE(s.proved(vloz));
    EXPECT_TRUE(s.chyba().contains(QStringLiteral("nebyl zopakován"))) << s.chyba().toStdString();
    EXPECT_TRUE(JeZtrataSpojeni(s.kodChyby()));
    EXPECT_TRUE(oznameni.isEmpty()); // the error says it already
    EXPECT_EQ(s.pocetObnoveni(), 1);
    EXPECT_EQ(db.pocet(QStringLiteral("smesi")), 0);
    // The connection is there again: the user repeats the action and it goes through.
    ASSERT_TRUE(s.proved(vloz)) << s.chyba().toStdString();
    EXPECT_EQ(db.pocet(QStringLiteral("smesi")), 1);

    // A batch that writes is not repeated either; one that only reads is.
    zabij();
    int chybny = -1;
    EXPECT_FALSE(s.provedVice({QStringLiteral("select 1"), vloz}, &chybny));
    EXPECT_EQ(chybny, 0);
    EXPECT_EQ(db.pocet(QStringLiteral("smesi")), 1);
    zabij();
    QList<Vysledek> odpovedi;
    ASSERT_TRUE(s.provedVice(
        {QStringLiteral("select count(*) from smesi"), QStringLiteral("select @@session.sql_mode")},
        &chybny, nullptr, &odpovedi))
        << s.chyba().toStdString();
    ASSERT_EQ(odpovedi.size(), 2);
    EXPECT_EQ(odpovedi[0].text(0, 0), QStringLiteral("1"));
    EXPECT_EQ(odpovedi[1].text(0, 0), QString());
    EXPECT_EQ(s.pocetObnoveni(), 3);

    // A stored document (binary parameter) is a write as well.
    zabij();
    EXPECT_FALSE(s.provedSBinarnim(QStringLiteral("update smesi set popis = ? where cislodokla = "
                                                  "'2620000001'"),
                                   QByteArray("pdf")));
    EXPECT_EQ(db.hodnota(QStringLiteral("select popis from smesi")), QStringLiteral("x"));
}

TEST_F(ObnoveniSpojeni, PrerusenaTransakceSeNeobnoviDoJejihoKonce) {
    Spojeni& s = r.spojeni();
    ASSERT_TRUE(s.proved(QStringLiteral("BEGIN")));
    ASSERT_TRUE(s.proved(QStringLiteral("insert into smesi (cislodokla) values ('2620000001')")));
    zabij();
    EXPECT_FALSE(s.proved(QStringLiteral("insert into smesi (cislodokla) values ('2620000002')")));
    // Nothing of the transaction may go on a new connection, where it would run without it.
    EXPECT_FALSE(s.proved(QStringLiteral("select 1")));
    EXPECT_TRUE(s.chyba().contains(QStringLiteral("uprostřed transakce")))
        << s.chyba().toStdString();
    EXPECT_FALSE(s.proved(QStringLiteral("COMMIT")));
    EXPECT_EQ(s.pocetObnoveni(), 0);
    EXPECT_TRUE(oznameni.isEmpty());
    EXPECT_EQ(db.pocet(QStringLiteral("smesi")), 0);
    // Once the caller has ended it, the next statement finds the connection made again.
    EXPECT_EQ(hodnota(QStringLiteral("select count(*) from smesi")), QStringLiteral("0"));
    EXPECT_EQ(s.pocetObnoveni(), 1);
    EXPECT_EQ(oznameni.size(), 1);
}

TEST_F(ObnoveniSpojeni, PrerusenySkriptJdeCestouChyby) {
    // The connection dies while idle and the next thing sent is a posting script: the
    // script's failure path runs as for any cut script, and nothing is replayed.
    zabij();
    r.skript().pridej({QStringLiteral("BEGIN;"),
                       QStringLiteral("insert into smesi (cislodokla) values ('2620000001');"),
                       QStringLiteral("COMMIT;")});
    const VysledekSkriptu v = r.ProvedSkript();
    EXPECT_FALSE(v.ok);
    EXPECT_TRUE(JeZtrataSpojeni(v.kod)) << v.kod;
    EXPECT_FALSE(r.spojeni().jePripojeno());
    EXPECT_TRUE(QFile::exists(QStringLiteral("sme.err")));
    EXPECT_EQ(r.spojeni().pocetObnoveni(), 0);
    EXPECT_TRUE(oznameni.isEmpty());
    EXPECT_EQ(db.pocet(QStringLiteral("smesi")), 0);
}

TEST_F(ObnoveniSpojeni, NecinneSpojeniSeOveriPredZapisem) {
    // After a while without statements the connection is checked first, so a loss is found
    // before anything is sent and a write, a posting script included, goes through.
    Spojeni& s = r.spojeni();
    s.kontrolaPoNecinnostiS = 0;
    zabij();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(s.proved(QStringLiteral("insert into smesi (cislodokla) values ('2620000001')")))
        << s.chyba().toStdString();
    EXPECT_EQ(oznameni.size(), 1);
    zabij();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    r.skript().pridej({QStringLiteral("BEGIN;"),
                       QStringLiteral("insert into smesi (cislodokla) values ('2620000002');"),
                       QStringLiteral("COMMIT;")});
    const VysledekSkriptu v = r.ProvedSkript();
    ASSERT_TRUE(v.ok) << v.chyba.toStdString();
    EXPECT_EQ(s.pocetObnoveni(), 2);
    EXPECT_EQ(db.pocet(QStringLiteral("smesi")), 2);
    EXPECT_EQ(db.pocet(QStringLiteral("historiem")), 1);
    EXPECT_FALSE(QFile::exists(QStringLiteral("sme.err")));
}
