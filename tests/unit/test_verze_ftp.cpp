// The version check's transfer against a real FTP server on loopback: the comparison, the
// downloads and their limits, hostile servers and TLS.
#include "verzeftp.h"

TEST_F(VerzeFtp, StejneRazitkoNeniNovaVerze) {
    ftp.zverejni(QStringLiteral("setupkv.ver"), SouborVerze("2026-12-01 08:05:09"));
    ftp.zverejni(QStringLiteral("setupkv.exe"), "MZ");
    p.souborSetup = QStringLiteral("setupkv.exe");
    EXPECT_EQ(PorovnejVerzi(ftp.server(), p), QStringLiteral("N"));
    EXPECT_EQ(Precti(p.logVerze), QByteArray("Verze programu: 2026-12-01 08:05:09\r\n"
                                             "Verze internet: 2026-12-01 08:05:09\r\n"));
    // The version file is kept under its own name; the setup program is not fetched.
    EXPECT_EQ(Precti(dir + QStringLiteral("setupkv.ver")), SouborVerze("2026-12-01 08:05:09"));
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("setupkv.exe")));
    EXPECT_EQ(Pocet(ftp.prikazy(), {QStringLiteral("RETR")}), 1);
}

TEST_F(VerzeFtp, NovejsiStahneSetupBajtPoBajtu) {
    // Line ends and bytes that a text-mode transfer would change or stop at.
    QByteArray setup("MZ\x90\x00\x03\r\n\n\r\x1a\xff\xfe", 13);
    for (int i = 0; i < 70000; ++i)
        setup.append(static_cast<char>((i * 7919) & 0xff));
    ftp.zverejni(QStringLiteral("setupkv.ver"), SouborVerze("2026-12-01 08:05:10"));
    ftp.zverejni(QStringLiteral("setupkv.exe"), setup);
    p.souborSetup = QStringLiteral("setupkv.exe");
    EXPECT_EQ(PorovnejVerzi(ftp.server(), p), QStringLiteral("A"));
    EXPECT_EQ(Precti(dir + QStringLiteral("setupkv.exe")), setup);
    EXPECT_TRUE(QFileInfo(dir + QStringLiteral("setupkv.exe")).isExecutable());
    const QStringList c = ftp.prikazy();
    // One session: the server directory, binary type, both files, no second login.
    EXPECT_EQ(Pocet(c, {QStringLiteral("USER")}), 1);
    EXPECT_TRUE(c.contains(QStringLiteral("CWD vortek")));
    EXPECT_TRUE(c.contains(QStringLiteral("CWD kavlin05")));
    EXPECT_TRUE(c.contains(QStringLiteral("TYPE I")));
    EXPECT_FALSE(c.contains(QStringLiteral("TYPE A")));
    EXPECT_TRUE(c.contains(QStringLiteral("RETR setupkv.ver")));
    EXPECT_TRUE(c.contains(QStringLiteral("RETR setupkv.exe")));
}

TEST_F(VerzeFtp, ChybejiciMistniProgramJeVzdyStarsi) {
    ftp.zverejni(QStringLiteral("setupkv.ver"), SouborVerze("2001-01-01 00:00:00"));
    p.mistniSoubor = dir + QStringLiteral("grem.exe");
    EXPECT_EQ(PorovnejVerzi(ftp.server(), p), QStringLiteral("A"));
    EXPECT_EQ(Precti(p.logVerze),
              QByteArray("Verze programu: \r\nVerze internet: 2001-01-01 00:00:00\r\n"));
}

TEST_F(VerzeFtp, PoskozenySouborVerzeNeniNovaVerze) {
    struct Pripad {
        const char* nazev;
        QByteArray obsah;
        QByteArray vzdalene; // as verze.log shows it
    };
    const Pripad pripady[] = {
        {"one line", "setupkv.exe\t5.26.12.1\t2099-01-01 00:00:00\r\n", ""},
        {"two fields", "x\r\nsetupkv.exe\t2099-01-01 00:00:00\r\n", ""},
        // Windows-1250 text where the stamp belongs; letters would sort above any digit.
        {"garbage stamp", "x\r\nsetupkv.exe\t5.26\tnov\xe9 vyd\xe1n\xed brzy\r\n",
         "nov\xe9 vyd\xe1n\xed brzy"},
        {"empty", "", ""},
    };
    ftp.zverejni(QStringLiteral("setupkv.exe"), "MZ");
    p.souborSetup = QStringLiteral("setupkv.exe");
    for (const Pripad& c : pripady) {
        ftp.zverejni(QStringLiteral("setupkv.ver"), c.obsah);
        EXPECT_EQ(PorovnejVerzi(ftp.server(), p), QStringLiteral("N")) << c.nazev;
        EXPECT_EQ(Precti(p.logVerze),
                  "Verze programu: 2026-12-01 08:05:09\r\nVerze internet: " + c.vzdalene + "\r\n")
            << c.nazev;
        EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("setupkv.exe"))) << c.nazev;
    }
}

TEST_F(VerzeFtp, SelhaniDavaE) {
    ftp.zverejni(QStringLiteral("setupkv.ver"), SouborVerze("2099-01-01 00:00:00"));
    ftp.zverejni(QStringLiteral("setupkv.exe"), QByteArray(100000, 'x'));
    p.souborSetup = QStringLiteral("setupkv.exe");
    QString chyba;

    ServerAktualizaci spatneHeslo = ftp.server();
    spatneHeslo.heslo = QStringLiteral("jine");
    EXPECT_EQ(PorovnejVerzi(spatneHeslo, p, &chyba), QStringLiteral("E")) << "login refused";
    EXPECT_FALSE(chyba.isEmpty());

    PorovnaniVerze chybi = p;
    chybi.souborVerze = QStringLiteral("setupgrem.ver");
    EXPECT_EQ(PorovnejVerzi(ftp.server(), chybi), QStringLiteral("E")) << "version file missing";
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("setupgrem.ver")));

    ServerAktualizaci spatnyPort = ftp.server();
    spatnyPort.port = 0; // "_FTPport" was not a number
    EXPECT_EQ(PorovnejVerzi(spatnyPort, p), QStringLiteral("E"));
    // Nothing was fetched, so neither comparison wrote verze.log.
    EXPECT_FALSE(QFileInfo::exists(p.logVerze));
}

TEST_F(VerzeFtp, SetupPreruseny) {
    FtpServer preruseny;
    ASSERT_TRUE(preruseny.spust({QStringLiteral("--cut"), QStringLiteral("setupkv.exe")}))
        << preruseny.chyba();
    preruseny.zverejni(QStringLiteral("setupkv.ver"), SouborVerze("2099-01-01 00:00:00"));
    preruseny.zverejni(QStringLiteral("setupkv.exe"), QByteArray(100000, 'x'));
    Zapis(dir + QStringLiteral("setupkv.exe"), "the previous setup");
    p.souborSetup = QStringLiteral("setupkv.exe");
    QString chyba;
    EXPECT_EQ(PorovnejVerzi(preruseny.server(), p, &chyba), QStringLiteral("E"));
    EXPECT_FALSE(chyba.isEmpty());
    // The half that arrived never replaces a complete file.
    EXPECT_EQ(Precti(dir + QStringLiteral("setupkv.exe")), QByteArray("the previous setup"));
    EXPECT_EQ(QDir(dir).entryList({QStringLiteral("setupkv.exe*")}, QDir::Files),
              QStringList{QStringLiteral("setupkv.exe")});
    // The version file had been fetched: the comparison is logged.
    EXPECT_TRUE(Precti(p.logVerze).startsWith("Verze programu: "));
}

TEST(VerzeBezServeru, NedostupnyANemyServerDavajiEBezVisnuti) {
    PorovnaniVerze p;
    p.souborVerze = QStringLiteral("setupkv.ver");
    p.cilovyAdresar = TestTmpDir();
    p.logVerze = p.cilovyAdresar + QStringLiteral("verze.log");
    ServerAktualizaci s;
    s.host = QStringLiteral("127.0.0.1");
    s.casPripojeni = 2;
    s.casOdpovedi = 2;

    // A port nobody listens on: refused at once.
    {
        QTcpServer volny;
        ASSERT_TRUE(volny.listen(QHostAddress::LocalHost));
        s.port = volny.serverPort();
    }
    EXPECT_EQ(PorovnejVerzi(s, p), QStringLiteral("E"));

    // A server that accepts the connection and never greets: the time-outs end it.
    QTcpServer nemy;
    ASSERT_TRUE(nemy.listen(QHostAddress::LocalHost));
    s.port = nemy.serverPort();
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(PorovnejVerzi(s, p), QStringLiteral("E"));
    EXPECT_LT(t.elapsed(), 10000);
    EXPECT_FALSE(QFileInfo::exists(p.logVerze));
}

TEST_F(VerzeFtp, PasivniRezimJenBezPresnehoFalse) {
    ftp.zverejni(QStringLiteral("setupkv.ver"), SouborVerze("2026-12-01 08:05:09"));
    const QString iniCesta = dir + QStringLiteral("Kavlin05.ini");
    IniSoubor ini(iniCesta);
    const QString logon = QStringLiteral("LogON");
    ini.zapis(logon, QStringLiteral("_FTP"), QStringLiteral("127.0.0.1"));
    ini.zapis(logon, QStringLiteral("_FTPport"), QString::number(ftp.port()));
    ini.zapis(logon, QStringLiteral("_FTPpassword"), kHeslo);
    struct Pripad {
        const char* hodnota; // nullptr: key absent
        bool pasivne;
    };
    for (const Pripad& c : {Pripad{nullptr, true}, Pripad{"false", true}, Pripad{"True", true},
                            Pripad{"False", false}}) {
        if (c.hodnota)
            ini.zapis(logon, QStringLiteral("_FTPpassive"), QString::fromUtf8(c.hodnota));
        const int predtim = static_cast<int>(ftp.prikazy().size());
        EXPECT_EQ(PorovnejVerzi(ServerAktualizaci::zIni(ini), p), QStringLiteral("N"))
            << (c.hodnota ? c.hodnota : "absent");
        const QStringList nove = ftp.prikazy().mid(predtim);
        const int pasivni = Pocet(nove, {QStringLiteral("PASV"), QStringLiteral("EPSV")});
        const int aktivni = Pocet(nove, {QStringLiteral("PORT"), QStringLiteral("EPRT")});
        const char* jak = c.hodnota ? c.hodnota : "absent";
        if (c.pasivne) {
            EXPECT_GE(pasivni, 1) << jak;
            EXPECT_EQ(aktivni, 0) << jak;
        } else {
            EXPECT_EQ(pasivni, 0) << jak;
            EXPECT_GE(aktivni, 1) << jak;
        }
    }
}

// A hostile or broken update server: each case must end soon, with the answer it names,
// with no setup program left behind and nothing held beyond the size limits.
TEST_F(VerzeFtp, NepratelskyServerNevisiANezahltiPamet) {
    const QByteArray dobrySetup = QByteArray(300000, 'S');
    struct Pripad {
        const char* nazev;
        QStringList volby;   // of tools/ftp-test-server.py
        QByteArray verze;    // the published version file
        const char* odpoved; // the comparison's answer
        bool logVerze;       // whether the comparison got far enough to write verze.log
        const char* chyba;   // a piece of the error text; nullptr: any
    };
    QByteArray velkaVerze = SouborVerze("2099-01-01 00:00:00");
    velkaVerze += QByteArray(5000, '#') + "\r\n"; // a version file is a few lines
    const Pripad pripady[] = {
        {"no greeting",
         {QStringLiteral("--no-greeting")},
         SouborVerze("2099-01-01 00:00:00"),
         "E",
         false,
         nullptr},
        // Two bytes a second beat the 1 byte/s low-speed limit: only the overall limit ends it.
        {"version file trickles",
         {QStringLiteral("--trickle"), QStringLiteral("setupkv.ver")},
         SouborVerze("2099-01-01 00:00:00"),
         "E",
         false,
         nullptr},
        {"endless version file",
         {QStringLiteral("--endless"), QStringLiteral("setupkv.ver")},
         SouborVerze("2099-01-01 00:00:00"),
         "E",
         false,
         "4096"},
        {"version file over the limit", {}, velkaVerze, "E", false, "4096"},
        {"endless setup program",
         {QStringLiteral("--endless"), QStringLiteral("setupkv.exe")},
         SouborVerze("2099-01-01 00:00:00"),
         "E",
         true,
         "1000000"},
        {"setup program trickles",
         {QStringLiteral("--trickle"), QStringLiteral("setupkv.exe")},
         SouborVerze("2099-01-01 00:00:00"),
         "E",
         true,
         nullptr},
        {"impossible stamp", {}, SouborVerze("2099-13-45 99:99:99"), "N", true, nullptr},
    };
    for (const Pripad& c : pripady) {
        FtpServer zly;
        ASSERT_TRUE(zly.spust(c.volby)) << zly.chyba();
        zly.zverejni(QStringLiteral("setupkv.ver"), c.verze);
        zly.zverejni(QStringLiteral("setupkv.exe"), dobrySetup);
        QFile::remove(p.logVerze);
        QFile::remove(dir + QStringLiteral("setupkv.ver"));
        Zapis(dir + QStringLiteral("setupkv.exe"), "the previous setup");
        ServerAktualizaci s = zly.server();
        s.casPripojeni = 2;
        s.casOdpovedi = 2;
        s.casPomalehoPrenosu = 2;
        s.casKontroly = 3;
        s.casSetupu = 3;
        s.rychlostSetupu = 1; // only the overall limit stops a trickling setup program here
        s.nejvetsiSetup = 1000000;
        PorovnaniVerze pc = p;
        pc.souborSetup = QStringLiteral("setupkv.exe");
        QString chyba;
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(PorovnejVerzi(s, pc, &chyba), QString::fromLatin1(c.odpoved)) << c.nazev;
        EXPECT_LT(t.elapsed(), 6000) << c.nazev;
        if (c.chyba) {
            EXPECT_TRUE(chyba.contains(QLatin1String(c.chyba)))
                << c.nazev << ": " << chyba.toStdString();
        }
        EXPECT_EQ(QFileInfo::exists(p.logVerze), c.logVerze) << c.nazev;
        // A version file that did not arrive whole is not kept.
        if (!c.logVerze) {
            EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("setupkv.ver"))) << c.nazev;
        }
        // Whatever arrived of a setup program never replaces the one there was.
        EXPECT_EQ(Precti(dir + QStringLiteral("setupkv.exe")), QByteArray("the previous setup"))
            << c.nazev;
        EXPECT_EQ(QDir(dir).entryList({QStringLiteral("setupkv.exe*")}, QDir::Files),
                  QStringList{QStringLiteral("setupkv.exe")})
            << c.nazev;
    }
}

// TLS is asked for on every connection; a plain server still serves the check, a server
// that offers TLS gets both connections encrypted, and a certificate that does not verify
// is refused rather than trusted.
TEST_F(VerzeFtp, TlsKdyzHoServerNabizi) {
    QByteArray setup(200000, '\0');
    for (int i = 0; i < setup.size(); ++i)
        setup[i] = static_cast<char>((i * 131) & 0xff);

    // Plain: the request for TLS is refused and the check goes on in plain FTP.
    ftp.zverejni(QStringLiteral("setupkv.ver"), SouborVerze("2099-01-01 00:00:00"));
    ftp.zverejni(QStringLiteral("setupkv.exe"), setup);
    p.souborSetup = QStringLiteral("setupkv.exe");
    QString chyba;
    EXPECT_EQ(PorovnejVerzi(ftp.server(), p, &chyba), QStringLiteral("A")) << chyba.toStdString();
    EXPECT_EQ(Precti(dir + QStringLiteral("setupkv.exe")), setup);
    QStringList c = ftp.prikazy();
    EXPECT_TRUE(c.contains(QStringLiteral("AUTH TLS")));
    EXPECT_FALSE(c.contains(QStringLiteral("PROT P")));

    // Offered: control and data connections are encrypted, the download is byte-exact.
    const QString cert = TestTmpDir() + QStringLiteral("server.pem");
    FtpServer tls;
    ASSERT_TRUE(tls.spust({QStringLiteral("--tls"), cert})) << tls.chyba();
    tls.zverejni(QStringLiteral("setupkv.ver"), SouborVerze("2099-01-01 00:00:00"));
    tls.zverejni(QStringLiteral("setupkv.exe"), setup);
    QFile::remove(dir + QStringLiteral("setupkv.exe"));
    ServerAktualizaci s = tls.server();
    s.certifikatyAutorit = cert;
    EXPECT_EQ(PorovnejVerzi(s, p, &chyba), QStringLiteral("A")) << chyba.toStdString();
    EXPECT_EQ(Precti(dir + QStringLiteral("setupkv.exe")), setup);
    c = tls.prikazy();
    ASSERT_FALSE(c.isEmpty());
    EXPECT_EQ(c.first(), QStringLiteral("AUTH TLS")); // before the user name and password
    EXPECT_TRUE(c.contains(QStringLiteral("PROT P")));
    EXPECT_EQ(Pocet(c, {QStringLiteral("USER")}), 1);

    // The same server with a certificate no trusted authority signed: refused.
    const int predtim = static_cast<int>(tls.prikazy().size());
    QFile::remove(dir + QStringLiteral("setupkv.exe"));
    QFile::remove(p.logVerze);
    EXPECT_EQ(PorovnejVerzi(tls.server(), p, &chyba), QStringLiteral("E"));
    EXPECT_FALSE(chyba.isEmpty());
    EXPECT_FALSE(tls.prikazy().mid(predtim).contains(QStringLiteral("PASS ***")));
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("setupkv.exe")));
    EXPECT_FALSE(QFileInfo::exists(p.logVerze));
}
