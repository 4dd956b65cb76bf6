// Hostile input: damaged and oversized INI files. The program's reading of its INI files
// must survive each with the defaults for whatever it cannot find, and a write of one key
// must still work and keep what could be read.
#include "ini.h"
#include "kodovani.h"
#include "relace.h"
#include "testdb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace {
void zapisBajty(const QString& cesta, const QByteArray& b) {
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(b), b.size());
}

QByteArray nahodne(qsizetype n, quint32 seme) {
    QRandomGenerator g(seme);
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = static_cast<char>(g.bounded(256));
    return b;
}

// About 26 MB of stored window properties, as years of a form-state store leave them,
// with the keys the start reads at the very end.
QByteArray velky() {
    QByteArray b;
    b.reserve(27 * 1024 * 1024);
    for (int i = 0; b.size() < 26 * 1024 * 1024; ++i) {
        b += "[TFokno" + QByteArray::number(i) + "]\r\n";
        for (int k = 0; k < 40; ++k)
            b += "Sloupec" + QByteArray::number(k) + "_Width=" + QByteArray::number(i + k) + "\r\n";
    }
    b += "[TFmozno]\r\nEditIP_Text=db.velky\r\n[LogON]\r\nSQLport=3307\r\n";
    return b;
}

struct Pripad {
    const char* nazev;
    QByteArray obsah;
    QByteArray host;     // the bytes of the database host the start settles on
    const char* sqlPort; // and the port text
};

// Garbage without "[": no line of it can open a section of its own.
QByteArray bezZavorek(QByteArray b) {
    return b.replace('[', 'x');
}
} // namespace

TEST(NepratelskeIni, PoskozeneAVelkeSouboryDajiVychozi) {
    const QByteArray dlouhy(5 * 1024 * 1024, 'x');
    const Pripad pripady[] = {
        {"prazdny", QByteArray(), "localhost", "3306"},
        {"useknuta hlavicka", "[TFmo", "localhost", "3306"},
        {"useknuty klic", "[TFmozno]\r\nEditIP_Te", "localhost", "3306"},
        {"useknuta hodnota", "[LogON]\r\nIP=10.0", "10.0", "3306"},
        {"binarni smeti", nahodne(64 * 1024, 7), "localhost", "3306"},
        {"smeti s hlavickou",
         "[LogON]\r\n" + bezZavorek(nahodne(4096, 11)) + "\r\nSQLport=3310\r\n", "localhost",
         "3310"},
        {"neplatne cp1250", "[Log\x81ON]\r\nIP=a\r\n[LogON]\r\nIP=h\x98st\r\n\x90\x83=\x88\r\n",
         "h\x98st", "3306"},
        {"NUL", QByteArray("[LogON]") + '\0' + "\r\nIP=a" + '\0' + "b\r\nSQLport=3308\r\n",
         QByteArray("a\0b", 3), "3308"},
        {"Ctrl-Z", "[LogON]\r\nIP=c\x1a\r\n\x1a\x1a\x1a", "c\x1a", "3306"},
        {"jen CR", "[LogON]\rIP=cr\rSQLport=1\r", "cr", "1"},
        {"jen LF", "[LogON]\nIP=lf\n", "lf", "3306"},
        {"dlouhy radek", "[LogON]\r\n" + dlouhy + "\r\nIP=za\r\n", "za", "3306"},
        {"dlouha hodnota", "[LogON]\r\nIP=" + dlouhy + "\r\n", dlouhy, "3306"},
        {"dlouhy bez konce", dlouhy, "localhost", "3306"},
        {"BOM", "\xef\xbb\xbf[LogON]\r\nIP=bom\r\n", "localhost", "3306"},
        {"26 MB", velky(), "db.velky", "3307"},
    };
    const QString adr = TestTmpDir();
    int n = 0;
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        // Each case is both files of the start at once: the module's and the suite's.
        const QString smesi = adr + QStringLiteral("smesi%1.ini").arg(n);
        const QString kavlin = adr + QStringLiteral("Kavlin%1.ini").arg(n++);
        zapisBajty(smesi, p.obsah);
        zapisBajty(kavlin, p.obsah);
        Relace r;
        QString chyba;
        const bool ok = r.UrciParametry(IniSoubor(smesi), IniSoubor(kavlin), QStringLiteral("00"),
                                        AdresarovyServer(), &chyba);
        const NastaveniSpojeni& s = r.nastaveni();
        const QString host = ZCp1250(p.host);
        EXPECT_EQ(s.parametry.host, host);
        EXPECT_EQ(s.sqlPort, QString::fromLatin1(p.sqlPort));
        EXPECT_EQ(ok, s.sqlPort.toInt() > 0) << chyba.toStdString();
        EXPECT_EQ(s.parametry.databaze, QStringLiteral("kavlin"));
        EXPECT_EQ(s.cisloPC, QStringLiteral("00"));
        EXPECT_EQ(s.ico, QStringLiteral("-"));
        EXPECT_TRUE(IniSoubor(smesi).ctiBool(QStringLiteral("TFmozno"),
                                             QStringLiteral("suiCheckBoxTestVerze_Checked"), true));

        // The date of the daily check is written, and what was read before reads the same.
        IniSoubor ini(smesi);
        ASSERT_TRUE(ini.zapis(QStringLiteral("Dnes"), QStringLiteral("Datum"),
                              QStringLiteral("2026-12-13")));
        EXPECT_EQ(ini.cti(QStringLiteral("Dnes"), QStringLiteral("Datum")),
                  QStringLiteral("2026-12-13"));
        Relace znovu;
        EXPECT_EQ(znovu.UrciParametry(IniSoubor(smesi), IniSoubor(kavlin), QStringLiteral("00"),
                                      AdresarovyServer(), &chyba),
                  ok);
        EXPECT_EQ(znovu.nastaveni().parametry.host, host);
        EXPECT_EQ(znovu.nastaveni().sqlPort, s.sqlPort);
        QFile::remove(smesi);
        QFile::remove(kavlin);
    }
}

TEST(NepratelskeIni, AdresarMistoSouboru) {
    // A directory where the file should be: defaults, and a write that says it failed.
    const QString cesta = TestTmpDir() + QStringLiteral("smesi.ini");
    ASSERT_TRUE(QDir().mkpath(cesta));
    IniSoubor ini(cesta);
    EXPECT_EQ(ini.cti(QStringLiteral("TFmozno"), QStringLiteral("EditcisloPC_Text"),
                      QStringLiteral("00")),
              QStringLiteral("00"));
    EXPECT_FALSE(ini.zapis(QStringLiteral("Dnes"), QStringLiteral("Datum"), QStringLiteral("x")));
    EXPECT_TRUE(ini.klice(QStringLiteral("TFmozno")).isEmpty());
}
