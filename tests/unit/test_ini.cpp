/*
 * Tests the INI reader and writer and the settings and logs built on it. IniSoubor matches
 * sections and keys whatever their case, keeps the other lines and bytes of a file when it writes
 * one key, and writes Windows-1250; objects for one path share a single parse that is redone when
 * the file changes on disk. NastaveniSmesi reads the program settings from smesi.ini in a given
 * folder. The later tests check that new settings, SQL log and script error files get owner-only
 * modes while existing ones keep theirs.
 */
#include "ini.h"
#include "kodovani.h"
#include "nastavenismesi.h"
#include "relace.h"
#include "sqllog.h"
#include "testdb.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {
// Reads a whole file for byte comparison; a file that cannot be opened reads as an empty array.
QByteArray precti(const QString& cesta) {
    QFile f(cesta);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
// Writes raw bytes over any earlier content, so a test sets line ends and code page exactly.
void zapisBajty(const QString& cesta, const QByteArray& b) {
    QFile f(cesta);
    f.open(QIODevice::WriteOnly);
    f.write(b);
}
} // namespace

// With no file each read returns the default passed in, for text, boolean and integer keys alike.
TEST(Ini, ChybejiciSouborDavaVychozi) {
    IniSoubor ini(TestTmpDir() + QStringLiteral("neni.ini"));
    EXPECT_EQ(ini.cti(QStringLiteral("TFmozno"), QStringLiteral("EditIP_Text"),
                      QStringLiteral("localhost")),
              QStringLiteral("localhost"));
    EXPECT_TRUE(ini.ctiBool(QStringLiteral("TFmozno"), QStringLiteral("x"), true));
    EXPECT_EQ(ini.ctiInt(QStringLiteral("a"), QStringLiteral("b"), 7), 7);
}

// Without smesi.ini every setting has the default the program always started with.
TEST(NastaveniSmesi, BezSouboruVychoziHodnoty) {
    // Takes only the folder; the settings file name is appended to it, as the path check shows.
    const NastaveniSmesi n(TestTmpDir());
    EXPECT_TRUE(n.ini().cesta().endsWith(QStringLiteral("/smesi.ini")));
    EXPECT_EQ(n.cisloPC(), QStringLiteral("00"));
    EXPECT_EQ(n.podnik(), QStringLiteral("0126"));
    EXPECT_TRUE(n.testVerze());
    EXPECT_FALSE(n.potvrzovat());
    EXPECT_FALSE(n.mpDoUlc());
    EXPECT_EQ(n.email(), QString());
    EXPECT_EQ(n.hostSql(), QStringLiteral("localhost"));
    EXPECT_FALSE(n.jmenoOsiva());
}

// A file as the settings dialog writes it reads back under the same sections and keys; a
// switch's odd value keeps the reading each switch always had.
TEST(NastaveniSmesi, UlozenySouborSePrecteZpet) {
    const QString adr = TestTmpDir();
    // The content mimics the dialog's output: CRLF line ends, switches written as True or False,
    // and one switch kept in the TForm3 section instead of TFmozno.
    zapisBajty(adr + QStringLiteral("smesi.ini"),
               QByteArray("[TFmozno]\r\nEditcisloPC_Text=07\r\nEditpodnik_Text=0311\r\n"
                          "suiCheckBoxTestVerze_Checked=False\r\n"
                          "suiCheckBoxPotvrzovat_Checked=ano\r\n"
                          "suiCheckBoxMPdoULC_Checked=True\r\nEditEmail_Text=sklad@firma.cz\r\n"
                          "EditIP_Text=10.1.2.3\r\n[TForm3]\r\nsuiCheckBox1_Checked=True\r\n"));
    const NastaveniSmesi n(adr);
    EXPECT_EQ(n.cisloPC(), QStringLiteral("07"));
    EXPECT_EQ(n.podnik(), QStringLiteral("0311"));
    EXPECT_FALSE(n.testVerze());
    EXPECT_TRUE(n.potvrzovat()); // anything but "False" allows the change
    EXPECT_TRUE(n.mpDoUlc());
    EXPECT_EQ(n.email(), QStringLiteral("sklad@firma.cz"));
    EXPECT_EQ(n.hostSql(), QStringLiteral("10.1.2.3"));
    EXPECT_TRUE(n.jmenoOsiva());

    // The other switches read anything but "True" as off.
    n.ini().zapis(QStringLiteral("TFmozno"), QStringLiteral("suiCheckBoxMPdoULC_Checked"),
                  QStringLiteral("true"));
    n.ini().zapis(QStringLiteral("TFmozno"), QStringLiteral("suiCheckBoxTestVerze_Checked"),
                  QStringLiteral("1"));
    // The writes through ini() are seen by the same settings object at once; both switches compare
    // against the exact text True, so lower-case true and 1 read as off.
    EXPECT_FALSE(n.mpDoUlc());
    EXPECT_FALSE(n.testVerze());
}

// Section and key names match whatever their case, blanks around a value are trimmed and enclosing
// double quotes are removed.
TEST(Ini, VelikostPismenAUvozovky) {
    QString cesta = TestTmpDir() + QStringLiteral("k.ini");
    zapisBajty(cesta, QByteArray("; suite file\r\n[LogON]\r\nIP = 10.0.0.5 \r\nUser=\"spravce\"\r\n"
                                 "[kavlin]\r\nPassword=\r\n"));
    IniSoubor ini(cesta);
    EXPECT_EQ(ini.cti(QStringLiteral("logon"), QStringLiteral("ip")), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(ini.cti(QStringLiteral("LOGON"), QStringLiteral("USER")), QStringLiteral("spravce"));
    // A key that is present but empty gives the empty text, not the default.
    EXPECT_EQ(ini.cti(QStringLiteral("Kavlin"), QStringLiteral("Password"), QStringLiteral("x")),
              QString());
    EXPECT_TRUE(ini.obsahuje(QStringLiteral("KAVLIN"), QStringLiteral("password")));
}

TEST(Ini, ZapisZachovaOstatniRadkyACp1250) {
    QString cesta = TestTmpDir() + QStringLiteral("smesi.ini");
    QByteArray puvodni;
    DoCp1250(QStringLiteral("[TForm1]\r\nLabel1_Caption=20\r\n; poznámka\r\n\r\n[TFmozno]\r\n"
                            "Editpodnik_Text=0126\r\nEditFirma_Text=Osiva Žďár\r\n"),
             puvodni);
    zapisBajty(cesta, puvodni);
    IniSoubor ini(cesta);
    // The section is found whatever its case, and the existing line is rewritten with the key as
    // spelled in this call, so EDITPODNIK_TEXT replaces Editpodnik_Text.
    ASSERT_TRUE(ini.zapis(QStringLiteral("tfmozno"), QStringLiteral("EDITPODNIK_TEXT"),
                          QStringLiteral("0999")));
    // A new key in an existing section goes right after that section's last key, ahead of the
    // comment and blank line that follow it.
    ASSERT_TRUE(ini.zapis(QStringLiteral("TForm1"), QStringLiteral("OvcSplitter1_Position"),
                          QStringLiteral("412")));
    // A section not yet in the file is appended at the end after one blank line.
    ASSERT_TRUE(
        ini.zapis(QStringLiteral("Dnes"), QStringLiteral("Datum"), QStringLiteral("2026-12-11")));
    QByteArray ocekavano;
    DoCp1250(QStringLiteral(
                 "[TForm1]\r\nLabel1_Caption=20\r\nOvcSplitter1_Position=412\r\n; poznámka\r\n\r\n"
                 "[TFmozno]\r\nEDITPODNIK_TEXT=0999\r\nEditFirma_Text=Osiva Žďár\r\n\r\n"
                 "[Dnes]\r\nDatum=2026-12-11\r\n"),
             ocekavano);
    EXPECT_EQ(precti(cesta), ocekavano);
    // The rewritten file reads back with its Czech letters intact, so the code page held through
    // the write.
    EXPECT_EQ(ini.cti(QStringLiteral("TFmozno"), QStringLiteral("EditFirma_Text")),
              QStringLiteral("Osiva Žďár"));
    // A value that the code page cannot hold is refused and the file stays as it was.
    EXPECT_FALSE(ini.zapis(QStringLiteral("TFmozno"), QStringLiteral("x"), QStringLiteral("✓")));
    EXPECT_EQ(precti(cesta), ocekavano);
}

namespace {
// The mode a newly created file must have: read and write for the owner, nothing for group or
// others.
QFileDevice::Permissions jenVlastnik() {
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}
QFileDevice::Permissions prava(const QString& cesta) {
    // The user bits repeat the owner's; only the three classes count.
    return QFile::permissions(cesta) &
           (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
            QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
}
} // namespace

// Two thousand extra sections make a parse costly enough to matter; two hundred reads through two
// objects on one path may cost at most one parse, counted by the static pocetCteni.
TEST(Ini, CteSeJednouAZapisJeHnedVidet) {
    const QString cesta = TestTmpDir() + QStringLiteral("smesi.ini");
    QByteArray obsah = "[TFmozno]\r\nEditIP_Text=db1\r\n";
    for (int i = 0; i < 2000; ++i)
        obsah += "[Okno" + QByteArray::number(i) + "]\r\nLeft=1\r\nTop=2\r\n";
    zapisBajty(cesta, obsah);
    IniSoubor a(cesta), b(cesta);
    const qint64 pred = IniSoubor::pocetCteni();
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(a.cti(QStringLiteral("TFmozno"), QStringLiteral("EditIP_Text")),
                  QStringLiteral("db1"));
        ASSERT_EQ(b.ctiInt(QStringLiteral("Okno1999"), QStringLiteral("top"), 0), 2);
    }
    EXPECT_LE(IniSoubor::pocetCteni() - pred, 1); // parsed once for both objects
    // A write through one object is read through the other at once, and both keys stay.
    ASSERT_TRUE(
        a.zapis(QStringLiteral("TFmozno"), QStringLiteral("EditIP_Text"), QStringLiteral("db2")));
    ASSERT_TRUE(b.zapis(QStringLiteral("Nova"), QStringLiteral("Klic"), QStringLiteral("x")));
    EXPECT_EQ(b.cti(QStringLiteral("TFmozno"), QStringLiteral("EditIP_Text")),
              QStringLiteral("db2"));
    EXPECT_EQ(a.cti(QStringLiteral("NOVA"), QStringLiteral("klic")), QStringLiteral("x"));
    // The new value sits inside the first section without disturbing the sections after it, and
    // the new section went to the end after a blank line.
    EXPECT_TRUE(precti(cesta).startsWith("[TFmozno]\r\nEditIP_Text=db2\r\n[Okno0]\r\n"));
    EXPECT_TRUE(precti(cesta).endsWith("Top=2\r\n\r\n[Nova]\r\nKlic=x\r\n"));
    // A key deleted through one object is gone for the other as well.
    ASSERT_TRUE(a.smazKlic(QStringLiteral("nova"), QStringLiteral("KLIC")));
    EXPECT_FALSE(b.obsahuje(QStringLiteral("Nova"), QStringLiteral("Klic")));
    // Keys come back in file order and with the file's spelling, although the section is named
    // here in lower case.
    EXPECT_EQ(b.klice(QStringLiteral("okno7")),
              (QStringList{QStringLiteral("Left"), QStringLiteral("Top")}));
}

TEST(Ini, ZmenuJinymProgramemVidiDalsiPouziti) {
    const QString cesta = TestTmpDir() + QStringLiteral("Kavlin05.ini");
    IniSoubor ini(cesta);
    struct Pripad {
        const char* obsah;
        const char* ip;
        bool staryCas; // the other program keeps the file's time as it was
    } pripady[] = {
        {"[LogON]\r\nIP=10.0.0.1\r\n", "10.0.0.1", false},
        {"[LogON]\r\nIP=10.0.0.2\r\n", "10.0.0.2", false}, // same size, at once
        {"[LogON]\r\nIP=10.0.0.3\r\n", "10.0.0.3", true},  // same size and time
        {"[LogON]\r\nIP=10.0.0.4\r\n", "10.0.0.4", true},
        {"", "-", false},
    };
    // Cases three and four share size and this old modification time, so only the content tells
    // them apart; a reread that trusted size and time alone would return the previous address.
    const QDateTime davno = QDateTime::currentDateTime().addDays(-3);
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.obsah);
        zapisBajty(cesta, p.obsah);
        if (p.staryCas) {
            QFile f(cesta);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(davno, QFileDevice::FileModificationTime));
        }
        EXPECT_EQ(ini.cti(QStringLiteral("LogON"), QStringLiteral("IP"), QStringLiteral("-")),
                  QString::fromLatin1(p.ip));
    }
    // With the file gone, reads fall back to the default, so no parsed copy outlives the file.
    QFile::remove(cesta);
    EXPECT_EQ(ini.cti(QStringLiteral("LogON"), QStringLiteral("IP"), QStringLiteral("-")),
              QStringLiteral("-"));
}

TEST(Ini, NeplatneBajtyZustanouPriZapisu) {
    // A byte that Windows-1250 does not define survives a write of another key unchanged.
    const QString cesta = TestTmpDir() + QStringLiteral("smesi.ini");
    zapisBajty(cesta, QByteArray("[TForm3]\r\nNazev=A\x81\x98Z\r\n"));
    IniSoubor ini(cesta);
    ASSERT_TRUE(
        ini.zapis(QStringLiteral("Dnes"), QStringLiteral("Datum"), QStringLiteral("2026-12-13")));
    // The undefined bytes come back untouched, byte for byte, while the new section is appended
    // after them.
    EXPECT_EQ(precti(cesta), QByteArray("[TForm3]\r\nNazev=A\x81\x98Z\r\n\r\n[Dnes]\r\n"
                                        "Datum=2026-12-13\r\n"));
}

TEST(Ini, NovySouborCteJenVlastnikAStaremuSePravaNemeni) {
    const QString adr = TestTmpDir();
    const QString nova = adr + QStringLiteral("smesi.ini");
    // A file that a write creates gets owner-only read and write.
    ASSERT_TRUE(IniSoubor(nova).zapis(
        QStringLiteral("TFmozno"), QStringLiteral("EditUkzHeslo_Text"), QStringLiteral("tajne")));
    EXPECT_EQ(prava(nova), jenVlastnik());
    // An existing file keeps its mode through a write, neither widened nor changed.
    const QString stara = adr + QStringLiteral("Kavlin05.ini");
    zapisBajty(stara, "[LogON]\r\nIP=x\r\n");
    const auto pravaStare =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    // The user bits are added only because prava masks them off; owner, group and other are what
    // the write must leave as they were.
    ASSERT_TRUE(
        QFile::setPermissions(stara, pravaStare | QFileDevice::ReadUser | QFileDevice::WriteUser));
    ASSERT_TRUE(
        IniSoubor(stara).zapis(QStringLiteral("LogON"), QStringLiteral("IP"), QStringLiteral("y")));
    EXPECT_EQ(prava(stara), pravaStare);

    // The SQL log is created the same way and grows in place.
    const QString log = adr + QStringLiteral("sqllog/sm202612.log");
    QDir().mkpath(adr + QStringLiteral("sqllog"));
    // The log gets its file and is switched on before any entry; two zapis calls of the same event
    // leave two category lines in one file, so the second appends instead of replacing.
    SqlLog l;
    l.nastavSoubor(log);
    l.zapni(true);
    UdalostSql u;
    u.cas = QDateTime::currentDateTime();
    u.kategorie = QStringLiteral("Execute");
    u.text = QStringLiteral("select 1");
    l.zapis(u);
    l.zapis(u);
    EXPECT_EQ(prava(log), jenVlastnik());
    EXPECT_EQ(precti(log).count("cat: Execute"), 2);
}

TEST(Ini, SouborChybSkriptuCteJenVlastnik) {
    // A script that fails (here: no connection) leaves its block in the error file, which
    // holds the script's data: created for its owner only, an existing one keeps its mode.
    const QString adr = TestTmpDir();
    for (bool existuje : {false, true}) {
        SCOPED_TRACE(existuje);
        const QString cesta = adr + QStringLiteral("sme%1.err").arg(existuje);
        const auto pred = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                          QFileDevice::ReadGroup | QFileDevice::ReadOther;
        if (existuje) {
            zapisBajty(cesta, "starsi blok\r\n");
            ASSERT_TRUE(QFile::setPermissions(cesta, pred | QFileDevice::ReadUser |
                                                         QFileDevice::WriteUser));
        }
        Relace r;
        r.souborChyb = cesta;
        r.skript().pridej(QStringLiteral("BEGIN;"));
        r.skript().pridej(QStringLiteral("update skarta set zustatek = zustatek - 1;"));
        r.skript().pridej(QStringLiteral("COMMIT;"));
        EXPECT_FALSE(r.ProvedSkript().ok);
        EXPECT_EQ(prava(cesta), existuje ? pred : jenVlastnik());
        EXPECT_TRUE(precti(cesta).contains("update skarta set zustatek = zustatek - 1;"));
        // The failed block is appended, so an existing file keeps its earlier content first.
        EXPECT_EQ(precti(cesta).startsWith("starsi blok\r\n"), existuje);
    }
}
