// INI reading on a big smesi.ini: a file of stored window properties grown to 26 MB, the
// keys of the start read from it, one key written, the keys read again.
//   bench_ini [--mb 26] [--reads 100]
#include "ini.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int mb = 26, cteni = 100;
    const QStringList a = app.arguments();
    for (int i = 1; i + 1 < a.size(); ++i) {
        if (a[i] == QLatin1String("--mb"))
            mb = a[i + 1].toInt();
        else if (a[i] == QLatin1String("--reads"))
            cteni = a[i + 1].toInt();
    }
    QTemporaryDir adr;
    const QString cesta = adr.filePath(QStringLiteral("smesi.ini"));
    {
        QByteArray b;
        b.reserve(qsizetype(mb + 1) * 1024 * 1024);
        for (int i = 0; b.size() < qsizetype(mb) * 1024 * 1024; ++i) {
            b += "[TFokno" + QByteArray::number(i) + "]\r\n";
            for (int k = 0; k < 40; ++k)
                b += "Sloupec" + QByteArray::number(k) + "_Width=" + QByteArray::number(i + k) +
                     "\r\n";
        }
        b += "[TFmozno]\r\nEditIP_Text=db\r\nEditcisloPC_Text=05\r\nEditpodnik_Text=0126\r\n";
        QFile f(cesta);
        if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(cesta));
            return 1;
        }
        std::printf("file: %.1f MB\n", double(b.size()) / (1024 * 1024));
    }
    const QStringList klice = {QStringLiteral("EditIP_Text"), QStringLiteral("EditcisloPC_Text"),
                               QStringLiteral("Editpodnik_Text"), QStringLiteral("Nic_Text")};
    auto ctiVse = [&](int n) {
        QElapsedTimer t;
        t.start();
        qsizetype delka = 0;
        for (int i = 0; i < n; ++i)
            delka +=
                IniSoubor(cesta).cti(QStringLiteral("TFmozno"), klice[i % klice.size()]).size();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        std::printf("  %d key reads: %.1f ms (%.3f ms per read, %lld chars)\n", n, ms, ms / n,
                    static_cast<long long>(delka));
    };
    // A file changed in the last two seconds has its bytes compared at every use (its times
    // may not show a second change within the same clock tick); the start meets a settled one.
    QThread::msleep(2100);
    std::printf("first read (parse):\n");
    ctiVse(1);
    std::printf("reads:\n");
    ctiVse(cteni);
    QElapsedTimer t;
    t.start();
    IniSoubor(cesta).zapis(QStringLiteral("Dnes"), QStringLiteral("Datum"),
                           QStringLiteral("2026-12-13"));
    std::printf("one key written: %.1f ms\n", double(t.nsecsElapsed()) / 1e6);
    std::printf("reads within 2 s of the write (bytes compared):\n");
    ctiVse(cteni);
    QThread::msleep(2100);
    std::printf("reads after that:\n");
    ctiVse(cteni);
    return 0;
}
