// The version check's messages from the menu, during the start and in the daily check of
// the sibling modules, against a real FTP server on loopback.
#include "dotaz.h"
#include "verze.h"
#include "verzeftp.h"

namespace {

// Waits for a stand-in's record line (it writes the line in pieces).
QString CekejNaZaznam(const QString& cesta) {
    for (int i = 0; i < 200; ++i) {
        const QByteArray b = Precti(cesta);
        if (b.endsWith('\n'))
            return QString::fromUtf8(b);
        QThread::msleep(50);
    }
    return QString::fromUtf8(Precti(cesta));
}

class PevnyDen {
public:
    explicit PevnyDen(QDate d) { nastav(d); }
    ~PevnyDen() { Hodiny::nastav({}); }
    void nastav(QDate d) {
        Hodiny::nastav([d] { return QDateTime(d, QTime(7, 30)); });
    }
};

class PracovniAdresar {
public:
    explicit PracovniAdresar(const QString& d) : m_puvodni(QDir::currentPath()) {
        QDir::setCurrent(d);
    }
    ~PracovniAdresar() { QDir::setCurrent(m_puvodni); }

private:
    QString m_puvodni;
};

struct Zaznamy {
    QList<ZaznamDotazu> dotazy;
    QStringList pracuji;
    QStringList uvodni;
    Zaznamy() {
        NastavOdpovidac([this](const ZaznamDotazu& z) {
            dotazy.append(z);
            return 1;
        });
    }
    ~Zaznamy() { NastavOdpovidac({}); }
    Prubeh pracujiFn() {
        return [this](const QString& t) { pracuji.append(t); };
    }
    Prubeh uvodniFn() {
        return [this](const QString& t) { uvodni.append(t); };
    }
};

// "Kontrola nové verze" from the menu and during the start.
class KontrolaVerze : public VerzeFtp {
protected:
    void SetUp() override {
        VerzeFtp::SetUp();
        qunsetenv("SMESI_ZAZNAM");
        // A program directory with a blank, to see the quotes of "/DIR=" hold it together.
        programDir = dir + QStringLiteral("Kavlin05 smesi/");
        QDir().mkpath(programDir);
        prac = dir + QStringLiteral("prac/");
        QDir().mkpath(prac);
        IniSoubor ini(prac + QStringLiteral("Kavlin05.ini"));
        const QString logon = QStringLiteral("LogON");
        ini.zapis(logon, QStringLiteral("_FTP"), QStringLiteral("127.0.0.1"));
        ini.zapis(logon, QStringLiteral("_FTPport"), QString::number(ftp.port()));
        ini.zapis(logon, QStringLiteral("_FTPpassword"), kHeslo);
        mista.adresarProgramu = programDir;
        mista.program = program;
    }
    IniSoubor kavlin() const { return IniSoubor(prac + QStringLiteral("Kavlin05.ini")); }
    QString programDir;
    QString prac;
    MistaVerze mista;
};

TEST_F(KontrolaVerze, NovaVerzeSpustiStazenySetupAKonci) {
    // The stand-in setup program itself is published; it records how it was started.
    ftp.zverejni(QStringLiteral("setupkv.ver"), SouborVerze("2099-01-01 00:00:00"));
    ftp.zverejni(QStringLiteral("setupkv.exe"),
                 Precti(TestToolsDir() + QStringLiteral("/setupkv.exe")));
    PracovniAdresar pa(prac);
    Zaznamy z;
    EXPECT_EQ(KontrolaNoveVerze(kavlin(), {}, z.pracujiFn(), mista), PoKontrole::UkoncitProgram);
    ASSERT_EQ(z.dotazy.size(), 1);
    EXPECT_EQ(z.dotazy[0].text,
              QStringLiteral("Nyní bude aktualizován program Směsi.\rNutný restart programu!"));
    EXPECT_EQ(z.dotazy[0].tlacitka, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(z.dotazy[0].ikona, Ikona::Informace);
    EXPECT_EQ(z.pracuji,
              (QStringList{QStringLiteral("Kavlin05 - kontrola nové verze"), QString()}));
    // Started from the working directory, where it was downloaded, with the program
    // directory (its trailing separator included) as one argument.
    EXPECT_EQ(CekejNaZaznam(prac + QStringLiteral("setupkv.exe.log")),
              QStringLiteral("setupkv.exe /DIR=") + programDir + QStringLiteral("\n"));
    EXPECT_TRUE(Precti(programDir + QStringLiteral("verze.log"))
                    .endsWith("Verze internet: 2099-01-01 00:00:00\r\n"));
}

TEST_F(KontrolaVerze, NeniNovaVerzeZMenuAPriStartu) {
    ftp.zverejni(QStringLiteral("setupkv.ver"), SouborVerze("2001-01-01 00:00:00"));
    PracovniAdresar pa(prac);
    {
        Zaznamy z;
        EXPECT_EQ(KontrolaNoveVerze(kavlin(), {}, z.pracujiFn(), mista), PoKontrole::Pokracovat);
        ASSERT_EQ(z.dotazy.size(), 1);
        EXPECT_EQ(z.dotazy[0].text, QStringLiteral("Není nová verze."));
        EXPECT_EQ(z.dotazy[0].ikona, Ikona::Informace);
        EXPECT_EQ(z.pracuji,
                  (QStringList{QStringLiteral("Kavlin05 - kontrola nové verze"), QString()}));
    }
    {
        // With the splash up the outcome is written on it and nothing else opens.
        Zaznamy z;
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(KontrolaNoveVerze(kavlin(), z.uvodniFn(), z.pracujiFn(), mista),
                  PoKontrole::Pokracovat);
        EXPECT_GE(t.elapsed(), 1500);
        EXPECT_TRUE(z.dotazy.isEmpty());
        EXPECT_TRUE(z.pracuji.isEmpty());
        EXPECT_EQ(z.uvodni, (QStringList{QStringLiteral("kontrola nové verze"),
                                         QStringLiteral("kontrola nové verze - není nová verze")}));
    }
    EXPECT_FALSE(QFileInfo::exists(prac + QStringLiteral("setupkv.exe.log")));
}

TEST_F(KontrolaVerze, ChybaPripojeni) {
    IniSoubor ini = kavlin();
    ini.zapis(QStringLiteral("LogON"), QStringLiteral("_FTPpassword"), QStringLiteral("spatne"));
    PracovniAdresar pa(prac);
    for (bool sUvodnim : {false, true}) {
        Zaznamy z;
        EXPECT_EQ(KontrolaNoveVerze(ini, sUvodnim ? z.uvodniFn() : Prubeh{}, z.pracujiFn(), mista),
                  PoKontrole::Pokracovat);
        ASSERT_EQ(z.dotazy.size(), 1);
        EXPECT_EQ(z.dotazy[0].text, QStringLiteral("Chyba připojení."));
        EXPECT_EQ(z.dotazy[0].ikona, Ikona::Stop);
    }
}

TEST_F(KontrolaVerze, DenniKontrolaModuluJednouZaDen) {
    PevnyDen den(QDate(2026, 12, 11));
    // grem.exe is older than its release, hurn.exe current, this program current.
    Zapis(prac + QStringLiteral("grem.exe"), "MZ");
    ZapisSCasem(programDir + QStringLiteral("grem.exe"), QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    Zapis(prac + QStringLiteral("hurn.exe"), "MZ");
    ZapisSCasem(programDir + QStringLiteral("hurn.exe"),
                QDateTime(QDate(2026, 12, 1), QTime(8, 5, 9)));
    ftp.zverejni(QStringLiteral("setupgrem.ver"), SouborVerze("2026-06-30 12:00:00"));
    ftp.zverejni(QStringLiteral("setuphurn.ver"), SouborVerze("2026-12-01 08:05:09"));
    ftp.zverejni(QStringLiteral("setupkv.ver"), SouborVerze("2026-12-01 08:05:09"));
    PracovniAdresar pa(prac);
    {
        Zaznamy z;
        EXPECT_EQ(
            DenniKontrolaVerzi(kavlin(), true, z.uvodniFn(), z.pracujiFn(), mista, ftp.server()),
            PoKontrole::Pokracovat);
        ASSERT_EQ(z.dotazy.size(), 1);
        EXPECT_EQ(z.dotazy[0].text,
                  QStringLiteral("POZOR nutná aktualizace modulu\rSKL - skladová karta"));
        EXPECT_EQ(z.dotazy[0].ikona, Ikona::Stop);
        const QString k = QStringLiteral("Kavlin05 - kontrola nové verze");
        EXPECT_EQ(z.pracuji, (QStringList{k, QString(), k, QString()}));
        EXPECT_EQ(z.uvodni.size(), 2);
        const QStringList c = ftp.prikazy();
        EXPECT_TRUE(c.contains(QStringLiteral("RETR setupgrem.ver")));
        EXPECT_TRUE(c.contains(QStringLiteral("RETR setuphurn.ver")));
        EXPECT_TRUE(c.contains(QStringLiteral("RETR setupkv.ver")));
        // Sibling modules are only compared, never fetched.
        EXPECT_EQ(Pocet(c, {QStringLiteral("RETR")}), 3);
    }
    const int predtim = static_cast<int>(ftp.prikazy().size());
    {
        Zaznamy z;
        EXPECT_EQ(
            DenniKontrolaVerzi(kavlin(), true, z.uvodniFn(), z.pracujiFn(), mista, ftp.server()),
            PoKontrole::Pokracovat);
        EXPECT_TRUE(z.dotazy.isEmpty());
        EXPECT_TRUE(z.pracuji.isEmpty());
        EXPECT_TRUE(z.uvodni.isEmpty());
    }
    EXPECT_EQ(ftp.prikazy().size(), predtim) << "the second start of the day checks nothing";
}

TEST_F(KontrolaVerze, DenniKontrolaVypnutaAChybejiciModuly) {
    PevnyDen den(QDate(2026, 12, 12));
    ftp.zverejni(QStringLiteral("setupkv.ver"), SouborVerze("2001-01-01 00:00:00"));
    PracovniAdresar pa(prac);
    for (bool testVerze : {false, true}) {
        // Off: nothing is checked, yet the day counts as checked, so the second start of
        // the day checks nothing even with the check switched on again.
        Zaznamy z;
        EXPECT_EQ(DenniKontrolaVerzi(kavlin(), testVerze, z.uvodniFn(), z.pracujiFn(), mista,
                                     ftp.server()),
                  PoKontrole::Pokracovat);
        EXPECT_TRUE(ftp.prikazy().isEmpty()) << testVerze;
        EXPECT_TRUE(z.dotazy.isEmpty()) << testVerze;
    }
    den.nastav(QDate(2026, 12, 13));
    {
        // Neither grem.exe nor hurn.exe in the working directory: only this program.
        Zaznamy z;
        EXPECT_EQ(DenniKontrolaVerzi(kavlin(), true, {}, z.pracujiFn(), mista, ftp.server()),
                  PoKontrole::Pokracovat);
        EXPECT_EQ(ftp.prikazy().filter(QStringLiteral("RETR")),
                  QStringList{QStringLiteral("RETR setupkv.ver")});
        ASSERT_EQ(z.dotazy.size(), 1);
        EXPECT_EQ(z.dotazy[0].text, QStringLiteral("Není nová verze."));
    }
}

} // namespace

TEST_F(KontrolaVerze, DenniKontrolySdileJedenCasovyLimit) {
    // Every version file trickles: the three checks of the start together wait no longer
    // than the one limit, and this program's check, left without time, says so.
    PevnyDen den(QDate(2026, 12, 14));
    const QStringList soubory{QStringLiteral("setupgrem.ver"), QStringLiteral("setuphurn.ver"),
                              QStringLiteral("setupkv.ver")};
    QStringList volby;
    for (const QString& s : soubory)
        volby << QStringLiteral("--trickle") << s;
    FtpServer pomaly;
    ASSERT_TRUE(pomaly.spust(volby)) << pomaly.chyba();
    for (const QString& s : soubory)
        pomaly.zverejni(s, SouborVerze("2099-01-01 00:00:00"));
    Zapis(prac + QStringLiteral("grem.exe"), "MZ");
    Zapis(prac + QStringLiteral("hurn.exe"), "MZ");
    IniSoubor ini = kavlin();
    ini.zapis(QStringLiteral("LogON"), QStringLiteral("_FTPport"), QString::number(pomaly.port()));
    ServerAktualizaci vestaveny = pomaly.server();
    vestaveny.casKontroly = 2;
    PracovniAdresar pa(prac);
    Zaznamy z;
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(DenniKontrolaVerzi(ini, true, {}, z.pracujiFn(), mista, vestaveny),
              PoKontrole::Pokracovat);
    EXPECT_LT(t.elapsed(), 4000);
    ASSERT_EQ(z.dotazy.size(), 1);
    EXPECT_EQ(z.dotazy[0].text, QStringLiteral("Chyba připojení."));
    EXPECT_FALSE(QFileInfo::exists(prac + QStringLiteral("setupkv.exe")));
    EXPECT_FALSE(QFileInfo::exists(programDir + QStringLiteral("verze.log")));
}
