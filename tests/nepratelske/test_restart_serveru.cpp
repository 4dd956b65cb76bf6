// A database server stopped and started again under an open session, as after an update or
// a crash of the server: the session must come back by itself with its session statements,
// say so, and never repeat a write it cannot know the fate of. The server is a private one
// of this test (the shared test server must stay up for the other tests).
#include "modelvysledku.h"
#include "relace.h"
#include "sadaokna.h"
#include "seznamdokladu.h"
#include "testdb.h"
#include "tform1.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTableView>
#include <QTcpServer>

namespace {

class SoukromyServer {
public:
    SoukromyServer() : m_adresar(TestTmpDir() + QStringLiteral("server")) {}
    ~SoukromyServer() { zastav(); }

    // A port whose neighbour (the server's extra port) is free too.
    bool vyberPort() {
        for (int pokus = 0; pokus < 20; ++pokus) {
            QTcpServer a, b;
            if (!a.listen(QHostAddress::LocalHost))
                continue;
            const quint16 p = a.serverPort();
            if (p < 65535 && b.listen(QHostAddress::LocalHost, p + 1)) {
                m_port = p;
                return true;
            }
        }
        return false;
    }
    bool spust() { return skript({QStringLiteral("start"), m_adresar, QString::number(m_port)}); }
    bool zastav() {
        if (m_port == 0)
            return true;
        return skript({QStringLiteral("stop"), m_adresar});
    }
    bool nactiSuite(const QString& databaze, bool sDaty = false) {
        if (!klient({QStringLiteral("-e"), QStringLiteral("create database ") + databaze}, {}))
            return false;
        return klient({databaze}, TestSqlDir() + QStringLiteral("/suite.sql")) &&
               (!sDaty || klient({databaze}, TestSqlDir() + QStringLiteral("/demo.sql")));
    }
    int port() const { return m_port; }
    const QString& chyba() const { return m_chyba; }

private:
    bool skript(const QStringList& argumenty) {
        QProcess p;
        p.start(TestToolsDir() + QStringLiteral("/mariadb-private.sh"), argumenty);
        const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit &&
                        p.exitCode() == 0;
        if (!ok)
            m_chyba = QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput());
        return ok;
    }
    bool klient(const QStringList& argumenty, const QString& vstup) {
        QProcess p;
        if (!vstup.isEmpty())
            p.setStandardInputFile(vstup);
        p.start(QStringLiteral("mariadb"),
                QStringList{QStringLiteral("--no-defaults"), QStringLiteral("-h127.0.0.1"),
                            QStringLiteral("-P%1").arg(m_port), QStringLiteral("-uroot"),
                            QStringLiteral("--default-character-set=utf8mb4")} +
                    argumenty);
        const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit &&
                        p.exitCode() == 0;
        if (!ok)
            m_chyba = QString::fromUtf8(p.readAllStandardError());
        return ok;
    }

    QString m_adresar;
    int m_port = 0;
    QString m_chyba;
};

} // namespace

TEST(RestartServeru, RelaceSeObnoviSRelacnimiPrikazyAZapisSeNezopakuje) {
    SoukromyServer server;
    ASSERT_TRUE(server.vyberPort());
    ASSERT_TRUE(server.spust()) << server.chyba().toStdString();
    ASSERT_TRUE(server.nactiSuite(QStringLiteral("kavlin"))) << server.chyba().toStdString();

    const QString adr = TestTmpDir();
    IniSoubor smesi(adr + QStringLiteral("smesi.ini"));
    IniSoubor kavlin(adr + QStringLiteral("Kavlin05.ini"));
    kavlin.zapis(QStringLiteral("LogON"), QStringLiteral("IP"), QStringLiteral("127.0.0.1"));
    kavlin.zapis(QStringLiteral("LogON"), QStringLiteral("SQLport"),
                 QString::number(server.port()));
    Relace r;
    QString chyba;
    ASSERT_TRUE(r.UrciParametry(smesi, kavlin, QStringLiteral("07"), AdresarovyServer(), &chyba))
        << chyba.toStdString();
    ASSERT_TRUE(r.OtevriSpojeni(r.nastaveni().sqlPort, QString(), QStringLiteral("07"), QString(),
                                QStringLiteral("Směsi")));
    QStringList oznameni;
    Spojeni& s = r.spojeni();
    s.nastavOznameniObnoveni([&](const QString& t) { oznameni << t; });
    auto hodnota = [&](const QString& sql) {
        Vysledek v;
        return s.proved(sql, &v) ? v.text(0, 0) : QStringLiteral("<chyba> ") + s.chyba();
    };
    const QString vloz = QStringLiteral("insert into smesi (cislodokla, popis) values ('%1', 'x')");
    ASSERT_TRUE(s.proved(vloz.arg(QStringLiteral("2620000001")))) << s.chyba().toStdString();

    // The server is down: the statement fails with a message that says why, and the
    // session waits for the server rather than ending.
    ASSERT_TRUE(server.zastav()) << server.chyba().toStdString();
    EXPECT_FALSE(s.proved(QStringLiteral("select count(*) from smesi")));
    EXPECT_TRUE(s.chyba().contains(QStringLiteral("nepodařilo se je obnovit")))
        << s.chyba().toStdString();
    EXPECT_TRUE(oznameni.isEmpty());

    // Up again: the next action works, on a session set up as at the start.
    ASSERT_TRUE(server.spust()) << server.chyba().toStdString();
    EXPECT_EQ(hodnota(QStringLiteral("select count(*) from smesi")), QStringLiteral("1"));
    EXPECT_EQ(oznameni, QStringList{QStringLiteral("Spojení s databází bylo obnoveno.")});
    EXPECT_EQ(hodnota(QStringLiteral("select @@session.sql_mode")), QString());
    EXPECT_EQ(hodnota(QStringLiteral("select @@session.character_set_client")),
              QStringLiteral("cp1250"));
    EXPECT_EQ(hodnota(QStringLiteral("select count(*) from historiem")), QStringLiteral("1"));

    // Restarted while the session was idle, and the next statement writes: it is not
    // repeated behind the user's back; repeated by the user, it goes through once.
    ASSERT_TRUE(server.zastav()) << server.chyba().toStdString();
    ASSERT_TRUE(server.spust()) << server.chyba().toStdString();
    EXPECT_FALSE(s.proved(vloz.arg(QStringLiteral("2620000002"))));
    EXPECT_TRUE(s.chyba().contains(QStringLiteral("nebyl zopakován"))) << s.chyba().toStdString();
    EXPECT_EQ(oznameni.size(), 1); // the error tells of the reconnection; no second notice
    EXPECT_EQ(hodnota(QStringLiteral("select group_concat(cislodokla order by cislodokla) "
                                     "from smesi")),
              QStringLiteral("2620000001"));
    ASSERT_TRUE(s.proved(vloz.arg(QStringLiteral("2620000002")))) << s.chyba().toStdString();
    EXPECT_EQ(hodnota(QStringLiteral("select group_concat(cislodokla order by cislodokla) "
                                     "from smesi")),
              QStringLiteral("2620000001,2620000002"));
    EXPECT_EQ(s.pocetObnoveni(), 2);
    EXPECT_EQ(hodnota(QStringLiteral("select count(*) from historiem")), QStringLiteral("1"));
}

// The same under the open main window: the list keeps working after the restart, the user
// is told once, and the window still closes with its end steps.
class RestartPodOknem : public SadaOkna {};

TEST_F(RestartPodOknem, SeznamFungujeDalAUzivatelSeDozvi) {
    SoukromyServer server;
    ASSERT_TRUE(server.vyberPort());
    ASSERT_TRUE(server.spust()) << server.chyba().toStdString();
    ASSERT_TRUE(server.nactiSuite(QStringLiteral("kavlin"), true)) << server.chyba().toStdString();
    zapisSoubor(koren + QStringLiteral("Kavlin05.ini"),
                QStringLiteral("[LogON]\r\nIP=127.0.0.1\r\nSQLport=%1\r\nDatabase=kavlin\r\n"
                               "CisloPC=05\r\n")
                    .arg(server.port()));
    zapisSoubor(prog + QStringLiteral("smesi.ini"),
                QStringLiteral("[TForm1]\r\nLabel1_Caption=20\r\n"));
    auto okno = spust();
    ASSERT_TRUE(okno->fazeZobrazeniHotova());
    ASSERT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();
    ModelVysledku* m = okno->seznam()->modelSeznamu();
    ASSERT_EQ(m->rowCount(), 2);
    Vysledek v;
    ASSERT_TRUE(
        okno->relace().spojeni().proved(QStringLiteral("select count(*) from historiem"), &v));
    const QString auditu = v.text(0, 0);

    ASSERT_TRUE(server.zastav()) << server.chyba().toStdString();
    ASSERT_TRUE(server.spust()) << server.chyba().toStdString();
    // Moving in the list reads the document's rows; rebuilding it reads the list again.
    okno->seznam()->gridSeznam()->setCurrentIndex(m->index(1, 0));
    EXPECT_GT(okno->seznam()->modelRadku()->rowCount(), 0);
    ASSERT_TRUE(okno->seznam()->UdelejSQL());
    EXPECT_EQ(m->rowCount(), 2);
    QTest::qWait(50); // the message comes once the action is over
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Spojení s databází bylo obnoveno.")});
    EXPECT_EQ(okno->relace().spojeni().pocetObnoveni(), 1);

    ASSERT_TRUE(okno->relace().spojeni().proved(
        QStringLiteral("select (select count(*) from historiem), @@session.sql_mode"), &v));
    EXPECT_EQ(v.text(0, 0), auditu); // no second start row
    EXPECT_EQ(v.text(0, 1), QString());
    okno->close();
    EXPECT_FALSE(okno->relace().spojeni().jePripojeno());
}
