/*
 * Tests the version-check rules that need no server. It takes the release stamp out of the
 * published version file's text and compares a remote stamp with a local one. It reads the local
 * program's modification time as a stamp, and it reads the update server's settings, where the
 * LogON keys of an ini file override the built-in values. Each rule is tested through its free
 * function, so no test depends on another's state except through the ini file written in the test
 * directory.
 */
#include "ini.h"
#include "testdb.h"
#include "verzepravidla.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

// The stamp comes from the second line: its third tab-separated field, cut to nineteen characters.
// CR, LF and CRLF all end a line. A shorter field comes back whole ("2026-12-01"). An empty third
// field, only two fields, a single line, empty text, or spaces in place of tabs all give an empty
// stamp.
TEST(RazitkoZeSouboruVerze, RadekDvaPoleTriPrvnichDevatenactZnaku) {
    struct Pripad {
        const char* nazev;
        const char* obsah;
        const char* razitko;
    };
    const Pripad pripady[] = {
        {"crlf", "Kavlin05\r\nsetupkv.exe\t5.26\t2026-12-01 08:05:09\t1234\r\n",
         "2026-12-01 08:05:09"},
        {"lf", "x\nsetupkv.exe\t5.26\t2026-12-01 08:05:09\n", "2026-12-01 08:05:09"},
        {"cr", "x\rsetupkv.exe\t5.26\t2026-12-01 08:05:09\r", "2026-12-01 08:05:09"},
        {"delsi pole", "x\na\tb\t2026-12-01 08:05:09.123 CET\n", "2026-12-01 08:05:09"},
        {"kratsi pole", "x\na\tb\t2026-12-01\n", "2026-12-01"},
        {"bez konce radku", "x\na\tb\t2026-12-01 08:05:09", "2026-12-01 08:05:09"},
        {"jen tri pole", "x\na\tb\t\n", ""},
        {"dve pole", "x\nsetupkv.exe\t2026-12-01 08:05:09\n", ""},
        {"jeden radek", "a\tb\t2026-12-01 08:05:09", ""},
        {"prazdny", "", ""},
        {"mezery misto tabulatoru", "x\na b 2026-12-01 08:05:09\n", ""},
    };
    for (const Pripad& p : pripady)
        EXPECT_EQ(RazitkoZeSouboruVerze(QString::fromUtf8(p.obsah)), QString::fromUtf8(p.razitko))
            << p.nazev;
}

// A remote stamp counts only when, without separators, it is fourteen digits that form a real date
// and time. Then it must sort above the local one. An empty local stamp loses to any valid remote
// stamp, and equal stamps are not newer. A wall-clock hour that local time skips is still
// accepted.
TEST(JeNovejsiVerze, CislicePorovnaneJakoText) {
    struct Pripad {
        const char* vzdalene;
        const char* mistni;
        bool novejsi;
    };
    const Pripad pripady[] = {
        {"2026-12-01 08:05:09", "2026-12-01 08:05:09", false}, // equal
        {"2026-12-01 08:05:10", "2026-12-01 08:05:09", true},
        {"2026-12-01 08:05:09", "2026-12-01 08:05:10", false},
        {"2027-01-01 00:00:00", "2026-12-31 23:59:59", true},
        {"2026-12-01 08:05:09", "", true},  // no local program: anything published is newer
        {"", "2026-12-01 08:05:09", false}, // no stamp published
        {"", "", false},
        {"garbage-stamp-xx", "2026-12-01 08:05:09", false}, // letters sort above digits
        {"2026-12-01", "", false},                          // eight digits are no release stamp
        {"2026-12-01 08:05:0x", "", false},
        {"2026/12/01 08.05.09", "", false}, // other separators stay in and spoil it
        // Fourteen digits that are no date and time are no release stamp either.
        {"2099-13-45 99:99:99", "2026-12-01 08:05:09", false},
        {"2099-00-10 10:00:00", "", false},
        {"2027-02-29 10:00:00", "", false}, // not a leap year
        {"2028-02-29 10:00:00", "2026-12-01 08:05:09", true},
        {"2027-04-31 10:00:00", "", false},
        {"2027-01-01 24:00:00", "", false},
        {"2027-01-01 23:60:00", "", false},
        {"2027-01-01 23:59:60", "", false},
        {"2026-03-29 02:30:00", "2026-01-01 00:00:00", true}, // a skipped local hour counts
    };
    for (const Pripad& p : pripady)
        EXPECT_EQ(JeNovejsiVerze(QString::fromUtf8(p.vzdalene), QString::fromUtf8(p.mistni)),
                  p.novejsi)
            << p.vzdalene << " / " << p.mistni;
    // Fourteen digits of fixed width compare as text in the same order as the moments they stand
    // for, so dropping the dashes, the space and the colons is enough to order them.
    EXPECT_EQ(RazitkoBezOddelovacu(QStringLiteral("2026-12-01 08:05:09")),
              QStringLiteral("20261201080509"));
}

// The local stamp is the file's modification time, formatted like a published stamp with two-digit
// fields. For example, 9:04:05 on 7 March gives "2026-03-07 09:04:05". A missing file or an empty
// path gives a null string.
TEST(MistniRazitko, CasPosledniZmenySNulouPredHodinou) {
    const QString soubor = TestTmpDir() + QStringLiteral("grem.exe");
    QFile f(soubor);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.flush(); // a later flush would move the time again
    // The time is built as local time, so the expected text holds in any time zone the test runs
    // in.
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 3, 7), QTime(9, 4, 5)),
                              QFileDevice::FileModificationTime));
    f.close();
    EXPECT_EQ(MistniRazitko(soubor), QStringLiteral("2026-03-07 09:04:05"));
    EXPECT_EQ(MistniRazitko(soubor + QStringLiteral(".neni")), QString());
    EXPECT_EQ(MistniRazitko(QString()), QString());
}

// With no LogON keys, zIni gives the built-in host and password, user "vortek", port 21 and
// passive mode. Each key written afterwards replaces its own field.
TEST(ServerAktualizaci, KliceLogOnNadVestavenymi) {
    const QString cesta = TestTmpDir() + QStringLiteral("Kavlin05.ini");
    IniSoubor ini(cesta);
    const ServerAktualizaci vest = ServerAktualizaci::vestaveny();
    ServerAktualizaci s = ServerAktualizaci::zIni(ini);
    EXPECT_EQ(s.host, vest.host);
    EXPECT_EQ(s.heslo, vest.heslo);
    EXPECT_EQ(s.uzivatel, QStringLiteral("vortek"));
    EXPECT_EQ(s.port, 21);
    EXPECT_TRUE(s.pasivne);

    // All server keys live in the LogON section under names that start with _FTP.
    const QString logon = QStringLiteral("LogON");
    ini.zapis(logon, QStringLiteral("_FTP"), QStringLiteral("ftp.example.invalid"));
    ini.zapis(logon, QStringLiteral("_FTPuser"), QStringLiteral("jiny"));
    ini.zapis(logon, QStringLiteral("_FTPpassword"), QStringLiteral("tajne"));
    ini.zapis(logon, QStringLiteral("_FTPport"), QStringLiteral("2121"));
    s = ServerAktualizaci::zIni(ini);
    EXPECT_EQ(s.host, QStringLiteral("ftp.example.invalid"));
    EXPECT_EQ(s.uzivatel, QStringLiteral("jiny"));
    EXPECT_EQ(s.heslo, QStringLiteral("tajne"));
    EXPECT_EQ(s.port, 2121);

    // Only the exact "False" switches passive transfer off.
    struct Pripad {
        const char* hodnota;
        bool pasivne;
    };
    for (const Pripad& p : {Pripad{"False", false}, Pripad{"false", true}, Pripad{"FALSE", true},
                            Pripad{"0", true}, Pripad{"True", true}, Pripad{"", true}}) {
        ini.zapis(logon, QStringLiteral("_FTPpassive"), QString::fromUtf8(p.hodnota));
        EXPECT_EQ(ServerAktualizaci::zIni(ini).pasivne, p.pasivne) << p.hodnota;
    }
    // A port that is not a number reads as 0, and a comparison against port 0 ends with "E".
    ini.zapis(logon, QStringLiteral("_FTPport"), QStringLiteral("dvacet"));
    EXPECT_EQ(ServerAktualizaci::zIni(ini).port, 0);
}
