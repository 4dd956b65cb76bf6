/*
 * Covers two separate pieces: how SkriptovyProcesor turns lines added one at a time into separate
 * statements without splitting inside quotes or comments, and how Sled, under a clock fixed
 * through Hodiny, creates its checkpoint log and removes older log files from the err directory
 * when it starts.
 */
#include "hodiny.h"
#include "skript.h"
#include "sled.h"
#include "testdb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

// Semicolons inside single, double or backtick quotes, after a doubled quote or an escaped
// backslash, or after "--" do not end a statement; the lines of one statement are joined with
// "\n", empty statements are dropped, and ":neni_parametr" stays as written.
TEST(Skript, DeleniNaPrikazy) {
    SkriptovyProcesor s;
    s.pridej(QStringLiteral("BEGIN;"));
    s.pridej(QStringLiteral("insert into smesi set popis = 'a;b', nazevosiva = \"c;\\\"d;\";"));
    s.pridej(QStringLiteral("insert into smesi set popis = 'it''s; fine' ,"));
    s.pridej(QStringLiteral("  partie = 'x\\\\';"));
    s.pridej(QStringLiteral("SET @a = :neni_parametr;"));
    s.pridej(QStringLiteral("select `a;b` from t -- comment; still comment"));
    s.pridej(QStringLiteral(";COMMIT;"));
    const QStringList p = s.prikazy();
    ASSERT_EQ(p.size(), 6);
    EXPECT_EQ(p[0], QStringLiteral("BEGIN"));
    EXPECT_EQ(p[1],
              QStringLiteral("insert into smesi set popis = 'a;b', nazevosiva = \"c;\\\"d;\""));
    EXPECT_EQ(p[2],
              QStringLiteral("insert into smesi set popis = 'it''s; fine' ,\n  partie = 'x\\\\'"));
    EXPECT_EQ(p[3], QStringLiteral("SET @a = :neni_parametr"));
    // The comment ends with its line, so the ";" that opens the next line closes this statement.
    EXPECT_EQ(p[4], QStringLiteral("select `a;b` from t -- comment; still comment"));
    EXPECT_EQ(p[5], QStringLiteral("COMMIT"));
}

TEST(Sled, UklidPatnactehoBrezna) {
    const QString adr = TestTmpDir();
    QDir().mkpath(adr + QStringLiteral("err"));
    const QStringList soubory = {
        QStringLiteral("sm2602031200.txt"), QStringLiteral("sm2602280101.txt"),
        QStringLiteral("sm2601140800.txt"), QStringLiteral("sm2603010900.txt"),
        QStringLiteral("sm2512010900.txt"), QStringLiteral("jine2602.txt")};
    for (const QString& s : soubory) {
        QFile f(adr + QStringLiteral("err/") + s);
        f.open(QIODevice::WriteOnly);
    }
    // The fixed clock names the new log sm260315083005.txt and sets the reference time for
    // removing old logs.
    Hodiny::nastav([] { return QDateTime(QDate(2026, 3, 15), QTime(8, 30, 5)); });
    Sled sled;
    sled.zacni(adr);
    sled.ZapisSled(101);
    sled.ZapisSled(102);
    sled.ukonci();
    // The clock is reset before the assertions, so a failing check cannot leave the fixed time in
    // place for later tests.
    Hodiny::nastav({});
    QStringList zbyle = QDir(adr + QStringLiteral("err")).entryList(QDir::Files, QDir::Name);
    // February (40 days back is 3 February) and January (60 days back is 14 January) go.
    EXPECT_EQ(
        zbyle,
        (QStringList{QStringLiteral("jine2602.txt"), QStringLiteral("sm2512010900.txt"),
                     QStringLiteral("sm2603010900.txt"), QStringLiteral("sm260315083005.txt")}));
    // Each line holds the checkpoint number and the time, ended with CR LF: 1 comes from zacni and
    // 999 from ukonci.
    QFile f(adr + QStringLiteral("err/sm260315083005.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Every checkpoint in order, the last one that of the end.
    EXPECT_EQ(f.readAll(), QByteArray("1 15.03.2026 08:30:05\r\n101 15.03.2026 08:30:05\r\n"
                                      "102 15.03.2026 08:30:05\r\n999 15.03.2026 08:30:05\r\n"));
}
