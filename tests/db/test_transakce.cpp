// The transaction and scratch-table guards: what each way out of a block leaves on the
// server, with the connection up and with it cut inside.
#include "testdb.h"
#include "transakce.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {
// The guarded work runs on a connection of its own; the test database's connection looks.
class Straze : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.spojeni().proved(QStringLiteral("create table zk (id int primary key)")));
        ASSERT_TRUE(s.pripoj(db.parametry())) << s.chyba().toStdString();
        s.nastavMonitor([this](const UdalostSql& u) { prikazy << u.text; });
    }
    bool vloz(int id) { return s.proved(QStringLiteral("insert into zk values (%1)").arg(id)); }
    bool existuje(const QString& tabulka) {
        return db.pocet(QStringLiteral("information_schema.tables"),
                        QStringLiteral("table_schema = '%1' and table_name = '%2'")
                            .arg(db.jmeno(), tabulka)) > 0;
    }
    // Ends the guarded connection from the looking one, as an administrator or a restarted
    // server would.
    void zabij() {
        Vysledek v;
        ASSERT_TRUE(s.proved(QStringLiteral("select connection_id()"), &v));
        ASSERT_TRUE(db.spojeni().proved(QStringLiteral("KILL ") + v.text(0, 0)));
        prikazy.clear();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    TestDb db;
    Spojeni s;
    QStringList prikazy;
};
} // namespace

TEST_F(Straze, TransakcePotvrzenaZustaneJinakSeVrati) {
    {
        Transakce t(s);
        ASSERT_TRUE(t.zahajena()) << s.chyba().toStdString();
        ASSERT_TRUE(vloz(1));
        EXPECT_EQ(db.pocet(QStringLiteral("zk")), 0); // not seen before the commit
        EXPECT_TRUE(t.potvrd()) << s.chyba().toStdString();
    }
    EXPECT_EQ(db.pocet(QStringLiteral("zk")), 1);

    // Left without a commit: by the end of the block, by an exception, after a failure.
    {
        Transakce t(s);
        ASSERT_TRUE(vloz(2));
    }
    try {
        Transakce t(s);
        ASSERT_TRUE(vloz(3));
        throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    {
        Transakce t(s);
        ASSERT_TRUE(vloz(4));
        EXPECT_FALSE(s.proved(QStringLiteral("insert into neni_tabulka values (1)")));
    }
    EXPECT_EQ(db.pocet(QStringLiteral("zk")), 1);
    // The rollback went through and left the failing statement's error for the caller.
    EXPECT_TRUE(s.chyba().contains(QStringLiteral("neni_tabulka"))) << s.chyba().toStdString();
    EXPECT_EQ(prikazy.count(QStringLiteral("ROLLBACK")), 3);
    // The connection is out of the transaction: a plain statement stays.
    ASSERT_TRUE(vloz(5));
    EXPECT_EQ(db.pocet(QStringLiteral("zk")), 2);
}

TEST_F(Straze, TransakceBezSpojeni) {
    Spojeni nic;
    {
        Transakce t(nic);
        EXPECT_FALSE(t.zahajena());
        EXPECT_FALSE(t.potvrd());
    }
    EXPECT_FALSE(nic.chyba().isEmpty());
}

TEST_F(Straze, DocasnaTabulkaZrusenaNeboPonechana) {
    // A table of the name left behind by an interrupted run, of other columns, is replaced.
    ASSERT_TRUE(db.spojeni().proved(QStringLiteral("create table tmp07pdf17 (a int)")));
    ASSERT_TRUE(db.spojeni().proved(QStringLiteral("insert into tmp07pdf17 values (1)")));
    {
        DocasnaTabulka t(s, QStringLiteral("tmp07pdf17"));
        EXPECT_EQ(t.jmeno(), QStringLiteral("`tmp07pdf17`"));
        const qint64 pred = s.pocetPrikazu();
        ASSERT_TRUE(t.vytvor(QStringLiteral("select * from doklady limit 0,0")))
            << s.chyba().toStdString();
        EXPECT_EQ(s.pocetPrikazu() - pred, 1);
        EXPECT_EQ(db.pocet(QStringLiteral("tmp07pdf17")), 0);
        EXPECT_EQ(db.hodnota(QStringLiteral("select count(*) from information_schema.columns "
                                            "where table_schema = database() and "
                                            "table_name = 'tmp07pdf17' and column_name = 'obsah'")),
                  QStringLiteral("1"));
        // A failing statement of the block keeps its error through the drop.
        EXPECT_FALSE(s.proved(QStringLiteral("select * from neni_tabulka")));
    }
    EXPECT_FALSE(existuje(QStringLiteral("tmp07pdf17")));
    EXPECT_TRUE(s.chyba().contains(QStringLiteral("neni_tabulka"))) << s.chyba().toStdString();

    {
        DocasnaTabulka t(s, QStringLiteral("tmp07pdf20"));
        ASSERT_TRUE(t.vytvor(QStringLiteral("select * from doklady limit 0,0")));
        t.ponech();
    }
    EXPECT_TRUE(existuje(QStringLiteral("tmp07pdf20")));

    // Dropped at once, and not a second time at the end.
    prikazy.clear();
    {
        DocasnaTabulka t(s, QStringLiteral("tmp07pdf20"));
        EXPECT_TRUE(t.zrus());
        EXPECT_FALSE(existuje(QStringLiteral("tmp07pdf20")));
    }
    EXPECT_EQ(prikazy, QStringList{QStringLiteral("DROP TABLE IF EXISTS `tmp07pdf20`")});

    // The name is quoted: one that would end a statement stays a name.
    const QString zly = QStringLiteral("tmp` (a int); drop table doklady; --x");
    {
        DocasnaTabulka t(s, zly);
        ASSERT_TRUE(t.vytvor(QStringLiteral("select 1 as a"))) << s.chyba().toStdString();
        EXPECT_TRUE(existuje(zly));
    }
    EXPECT_FALSE(existuje(zly));
    EXPECT_TRUE(existuje(QStringLiteral("doklady")));
}

TEST_F(Straze, SpojeniPreruseneUvnitrTransakce) {
    // Cut with work done inside: the failed statement keeps its error, the guard's ROLLBACK
    // ends the interrupted state without making the connection again, and nothing of the
    // transaction is sent again afterwards.
    {
        Transakce t(s);
        ASSERT_TRUE(vloz(1));
        zabij();
        EXPECT_FALSE(vloz(2));
    }
    EXPECT_TRUE(JeZtrataSpojeni(s.kodChyby())) << s.kodChyby();
    EXPECT_EQ(s.pocetObnoveni(), 0);
    ASSERT_TRUE(vloz(3)) << s.chyba().toStdString();
    EXPECT_EQ(s.pocetObnoveni(), 1);
    EXPECT_EQ(db.hodnota(QStringLiteral("select group_concat(id) from zk")), QStringLiteral("3"));

    // Cut before the commit: the commit fails, and there is nothing left to roll back.
    {
        Transakce t(s);
        ASSERT_TRUE(vloz(4));
        zabij();
        EXPECT_FALSE(t.potvrd());
    }
    EXPECT_FALSE(prikazy.contains(QStringLiteral("ROLLBACK")));
    EXPECT_EQ(s.pocetObnoveni(), 1);
    EXPECT_EQ(db.pocet(QStringLiteral("zk")), 1);
    ASSERT_TRUE(vloz(5)) << s.chyba().toStdString();
    EXPECT_EQ(s.pocetObnoveni(), 2);
    EXPECT_EQ(db.hodnota(QStringLiteral("select group_concat(id order by id) from zk")),
              QStringLiteral("3,5"));
}

TEST_F(Straze, SpojeniPreruseneSDocasnouTabulkou) {
    // With a transaction inside: rolled back first, then the table dropped on the connection
    // made again.
    {
        DocasnaTabulka tmp(s, QStringLiteral("tmp07x"));
        ASSERT_TRUE(tmp.vytvor(QStringLiteral("select * from zk limit 0,0")));
        Transakce t(s);
        ASSERT_TRUE(s.proved(QStringLiteral("insert into tmp07x values (1)")));
        ASSERT_TRUE(vloz(1));
        zabij();
    }
    EXPECT_FALSE(existuje(QStringLiteral("tmp07x")));
    EXPECT_EQ(db.pocet(QStringLiteral("zk")), 0);

    // Cut with no transaction: the drop that found the loss is not repeated by the
    // connection, so the guard sends it once more.
    {
        DocasnaTabulka tmp(s, QStringLiteral("tmp07x"));
        ASSERT_TRUE(tmp.vytvor(QStringLiteral("select * from zk limit 0,0")));
        zabij();
    }
    EXPECT_FALSE(existuje(QStringLiteral("tmp07x")));
    EXPECT_EQ(prikazy.count(QStringLiteral("DROP TABLE IF EXISTS `tmp07x`")), 2);
}
