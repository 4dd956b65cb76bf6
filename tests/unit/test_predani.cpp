// The plain rules of the hand-overs: the calculation module's command line and hand-back
// number, the process check, the mail of the laboratory protocols and its addresses, the
// PDF tool.
#include "kalkulace.h"
#include "kodovani.h"
#include "posta.h"
#include "testdb.h"
#include "ulckomponent.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {
// The literal is read with a decimal dot and dereferenced unchecked, the same as in the other test
// files.
Desetinne D(const char* t) {
    return *Desetinne::zTextu(QString::fromLatin1(t));
}
} // namespace

// The command line starts with "/NKA" and the four document values, then the packaging numbers
// with a decimal comma and no trailing zeros ("1262.5000" becomes "1262,5"), the two packaging
// texts, the document number and the last value.
TEST(Kalkulace, Argumenty) {
    const DokladKalkulace d{QStringLiteral("10"), QStringLiteral("26-0126-00500-01"),
                            QStringLiteral("0126"), QStringLiteral("3"),
                            QStringLiteral("2610000001")};
    // Numbers as the grid shows them: decimal comma, no trailing zeros, no grouping.
    const ObalKalkulace o{D("1262.5000"), D("12.5"), QStringLiteral("600000000012"),
                          QStringLiteral("1234500-4599, \"1234601\""), D("101")};
    EXPECT_EQ(
        ArgumentyKalkulace(d, o),
        (QStringList{QStringLiteral("/NKA"), QStringLiteral("10"),
                     QStringLiteral("26-0126-00500-01"), QStringLiteral("0126"),
                     QStringLiteral("3"), QStringLiteral("1262,5"), QStringLiteral("12,5"),
                     QStringLiteral("600000000012"), QStringLiteral("1234500-4599, \"1234601\""),
                     QStringLiteral("2610000001"), QStringLiteral("101")}));
    // A document without packaging lines hands over empty values.
    EXPECT_EQ(ArgumentyKalkulace(d, ObalKalkulace{}).mid(5),
              (QStringList{QStringLiteral("0"), QStringLiteral("0"), QString(), QString(),
                           QStringLiteral("2610000001"), QStringLiteral("0")}));
}

// CisloKalkulace trims outer blanks, tabs and line ends from the file's bytes, keeps inner blanks,
// and decodes the bytes as Windows-1250.
TEST(Kalkulace, CisloZeSouboru) {
    const struct {
        QByteArray obsah;
        const char* cislo;
    } pripady[] = {
        {"KA0042\r\n", "KA0042"}, // as the module writes it
        {"KA0042", "KA0042"},
        {" \t2604711 \r\n\r\n", "2604711"},
        {"\r\n", ""},
        {"", ""},
        {"12 34\r\n", "12 34"},                               // inner blanks are the number's own
        {DoCp1250Ztratove(QStringLiteral("Č-7\r\n")), "Č-7"}, // Windows-1250
    };
    for (const auto& p : pripady)
        EXPECT_EQ(CisloKalkulace(p.obsah), QString::fromUtf8(p.cislo)) << p.obsah.toStdString();
    // Inside the quoted value every single quote is doubled and every backslash is doubled, so the
    // whole input remains one SQL string literal, and the id is quoted as well.
    EXPECT_EQ(PrikazCislaKalkulace(QStringLiteral("7'; drop table smesi; --\\"), 15),
              QStringLiteral("UPDATE smesiobal SET cislopv9='7''; drop table smesi; --\\\\' where "
                             "id = '15'"));
}

// A process counts when its name, or the file name of its path or of its first argument, equals
// the program's name regardless of case, or when its path equals the full path; a longer name or a
// later argument such as less's file does not count.
TEST(Kalkulace, JeProgram) {
    const QString cesta = QStringLiteral("/opt/suite/smesi/hurn.exe");
    const struct {
        BeziciProces p;
        bool je;
    } pripady[] = {
        // A script started through its first line carries its own name.
        {{1,
          QStringLiteral("hurn.exe"),
          QStringLiteral("/usr/bin/dash"),
          {QStringLiteral("/bin/sh"), QStringLiteral("/x/hurn.exe")}},
         true},
        {{1, QStringLiteral("HURN.EXE"), {}, {}}, true},
        {{1, QStringLiteral("wine"), QStringLiteral("/x/Hurn.Exe"), {}}, true},
        {{1,
          QStringLiteral("wine64"),
          QStringLiteral("/usr/bin/wine64"),
          {QStringLiteral("C:\\suite\\hurn.exe")}},
         false}, // a Windows path is no file name here
        {{1,
          QStringLiteral("wine64"),
          QStringLiteral("/usr/bin/wine64"),
          {QStringLiteral("/OPT/suite/smesi/HURN.EXE")}},
         true},
        {{1, QStringLiteral("ka"), QStringLiteral("/opt/suite/smesi/hurn.exe"), {}}, true},
        {{1, QStringLiteral("hurn.exe.sh"), QStringLiteral("/x/hurn.exe.sh"), {}}, false},
        {{1,
          QStringLiteral("less"),
          QStringLiteral("/usr/bin/less"),
          {QStringLiteral("less"), QStringLiteral("hurn.exe")}},
         false}, // a program that only reads a file of that name
        {{1, QString(), QString(), {}}, false},
    };
    // The process name and path are printed so that a failing row can be identified.
    for (const auto& p : pripady)
        EXPECT_EQ(JeProgram(p.p, QStringLiteral("hurn.exe"), cesta), p.je)
            << p.p.jmeno.toStdString() << " " << p.p.cesta.toStdString();
}

// This reads the live process list: the test's own pid must be in it, with the application's path,
// and must be recognised by file name alone when the full path is empty.
TEST(Kalkulace, BeziciProcesyNajdouTentoProgram) {
    const QString ja = QCoreApplication::applicationFilePath();
    bool nalezen = false;
    for (const BeziciProces& p : BeziciProcesy())
        if (p.pid == QCoreApplication::applicationPid()) {
            nalezen = true;
            EXPECT_TRUE(JeProgram(p, QFileInfo(ja).fileName(), {}));
            EXPECT_EQ(p.cesta, ja);
        }
    EXPECT_TRUE(nalezen);
}

// The field is split on ";" with blanks trimmed, and a final separator is ignored; every address
// must pass JeEmail, and an empty field or a bare ";" cannot be sent.
TEST(UlcKomponent, Adresy) {
    const struct {
        const char* pole;
        bool lze;
        const char* prijemci;
    } pripady[] = {
        {"", false, ""},
        {";", false, ""},
        {"odberatel@zahrada.cz", true, "odberatel@zahrada.cz"},
        {"odberatel@zahrada.cz;", true, "odberatel@zahrada.cz"}, // a final ";" is ignored
        {"odberatel@zahrada.cz;druhy@zahrada.cz", true, "odberatel@zahrada.cz; druhy@zahrada.cz"},
        {"odberatel@zahrada.cz; druhy@zahrada.cz ;", true,
         "odberatel@zahrada.cz; druhy@zahrada.cz"},
        {"odberatel@zahrada.cz;neplatna", false, nullptr}, // an invalid second address
        {"neplatna;odberatel@zahrada.cz", false, nullptr},
        {"odberatel@zahrada.cz;;druhy@zahrada.cz", false, nullptr}, // an empty one between
        {"odberatel@zahrada", false, nullptr},
    };
    for (const auto& p : pripady) {
        const QString pole = QString::fromUtf8(p.pole);
        EXPECT_EQ(LzeOdeslat(pole, JeEmail), p.lze) << p.pole;
        // The recipients are compared only on rows whose field can be sent, and they are joined
        // with "; ".
        if (p.prijemci) {
            EXPECT_EQ(PrijemciEmailu(pole), QString::fromUtf8(p.prijemci)) << p.pole;
        }
    }
}

// Each protocol number is preceded by ", ", so the list starts with ": , ", and the time after the
// blank line is written as dd.MM.yyyy hh:mm:ss.
TEST(UlcKomponent, TextMailu) {
    const QDateTime kdy(QDate(2026, 12, 11), QTime(9, 5, 7));
    EXPECT_EQ(TextMailuUlc({QStringLiteral("C26-2"), QStringLiteral("C26-5")}, kdy),
              QStringLiteral("V priloze zasiláme ULCe: , C26-2, C26-5\r\n\r\n"
                             "Generovano systemem Kavlin05 - 11.12.2026 09:05:07"));
}

// Both queries double the single quotes and backslashes inside their literals.
TEST(UlcKomponent, DotazyChraniHodnoty) {
    EXPECT_TRUE(DotazUlcKomponent(QStringLiteral("26'1"))
                    .contains(QStringLiteral("smesi.cislodokla ='26''1'\n group by partiecela")));
    EXPECT_TRUE(DotazProtokoluUlc(QStringList{QStringLiteral("C'1"), QStringLiteral("C\\2")})
                    .contains(QStringLiteral("cislodokladu in ('C''1','C\\\\2')")));
}

// QStandardPaths::findExecutable returns an empty string when no pdftk is on the PATH, so the
// first expectation holds on a machine without the tool as well.
TEST(UlcKomponent, NastrojPdf) {
    const QString prog = TestTmpDir();
    const QString systemovy = QStandardPaths::findExecutable(QStringLiteral("pdftk"));
    EXPECT_EQ(NajdiPdftk(prog), systemovy);
    // The program directory's own tool comes first, once it can be run.
    QDir().mkpath(prog + QStringLiteral("pdfm"));
    QFile f(prog + QStringLiteral("pdfm/pdftk"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    // A file under pdfm that cannot be executed is passed over.
    EXPECT_EQ(NajdiPdftk(prog), systemovy);
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    EXPECT_EQ(NajdiPdftk(prog), QFileInfo(f).absoluteFilePath());
    // The arguments are the input files in order, then "cat output" and the target file.
    EXPECT_EQ(
        ArgumentyPdftk({QStringLiteral("a/1.pdf"), QStringLiteral("a/3.pdf")},
                       QStringLiteral("a/doku.pdf")),
        (QStringList{QStringLiteral("a/1.pdf"), QStringLiteral("a/3.pdf"), QStringLiteral("cat"),
                     QStringLiteral("output"), QStringLiteral("a/doku.pdf")}));
}
