// The mixing protocol's request for a mixture of 200 components, database reads included:
// the header, components and packaging in one round trip over a link with 25 ms each way,
// the varieties over their own connection to the directory database, the request built
// from its templates; round trips and ms of each part.
//
//   bench_ukzuz [--runs N] [--port P] [--delay MS]
#include "benchserver.h"
#include "hodnoty.h"
#include "kontrolaukzuz.h"
#include "latencniproxy.h"
#include "podkladyukzuz.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

#ifndef SMESI_ZDROJE
#define SMESI_ZDROJE "."
#endif

namespace {
constexpr int Slozek = 200;
constexpr int Odrud = 40; // distinct varieties above 93274, each used by five components

[[noreturn]] void Konec(const QString& zprava) {
    throw std::runtime_error(zprava.toStdString());
}

void Proved(Spojeni& s, const QString& sql) {
    if (!s.proved(sql))
        Konec(s.chyba());
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
} // namespace

static int Beh(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser volby;
    volby.addHelpOption();
    const QCommandLineOption behy(QStringLiteral("runs"), QStringLiteral("Requests built."),
                                  QStringLiteral("N"), QStringLiteral("5"));
    const QCommandLineOption portVolba(QStringLiteral("port"),
                                       QStringLiteral("Port of the private server."),
                                       QStringLiteral("P"), QStringLiteral("33348"));
    const QCommandLineOption zpozdeni(QStringLiteral("delay"),
                                      QStringLiteral("Delay of each direction in ms."),
                                      QStringLiteral("MS"), QStringLiteral("25"));
    volby.addOptions({behy, portVolba, zpozdeni});
    volby.process(app);
    const int pocetBehu = std::max(1, volby.value(behy).toInt());
    const int port = volby.value(portVolba).toInt();
    const int ms = volby.value(zpozdeni).toInt();

    QTemporaryDir tmp;
    if (!tmp.isValid())
        Konec(QStringLiteral("no temporary directory"));
    PrivatniServer server(tmp.path() + QStringLiteral("/server"), port);
    std::printf("starting the private server on 127.0.0.1:%d ...\n", port);
    std::fflush(stdout);
    if (!server.spust())
        Konec(QStringLiteral("the server did not start; see %1/server/").arg(tmp.path()));
    QString chyba;
    Spojeni k;
    if (!ZalozKavlin(k, port, &chyba))
        Konec(chyba);
    Proved(k, QStringLiteral("create database vortek"));
    if (!NactiSql(port, QStringLiteral("vortek"), QStringLiteral(SMESI_ZDROJE "/sql/directory.sql"),
                  &chyba))
        Konec(QStringLiteral("directory.sql: ") + chyba);
    Proved(k, QStringLiteral("SET names cp1250;"));
    const QString cislo = QStringLiteral("2026200099");
    QStringList radky;
    radky << QStringLiteral("(%1, '260099901', '26-0126-00999-01', 'Travní směs Louka', %2, '1', "
                            "'', '', 'C', '2026-05-18')")
                 .arg(SqlText(cislo))
                 .arg(Slozek * 5);
    QStringList odrudy;
    for (int i = 0; i < Odrud; ++i)
        odrudy << QStringLiteral("('%1', '4410', %2, 'Odrůda %3')")
                      .arg(95000 + i)
                      .arg(5000 + i)
                      .arg(i);
    Proved(k, QStringLiteral("insert into vortek.odruda (kod, druh, kod_ukzuz, nazev) values ") +
                  odrudy.join(QLatin1Char(',')));
    for (int i = 0; i < Slozek; ++i)
        radky << QStringLiteral("(%1, '26%2', '26-0126-%3-01', 'Jílek vytrvalý', 5, '0', '4410', "
                                "'%4', 'C1', '2026-05-18')")
                     .arg(SqlText(cislo))
                     .arg(1000 + i, 5, 10, QLatin1Char('0'))
                     .arg(1000 + i, 5, 10, QLatin1Char('0'))
                     .arg(i % 2 ? 61207 : 95000 + i % Odrud);
    Proved(k, QStringLiteral("insert into smesi (cislodokla, partie, partiecela, nazevosiva, "
                             "mnozstvi, smes, druh, odruda, stupen, datum) values ") +
                  radky.join(QLatin1Char(',')));
    Proved(k, QStringLiteral("insert into smesiobal (cislodokla, poceto, navesky) values "
                             "(%1, 20, 'A1-A20'), (%1, 10, 'B1-B10'), (%1, 2, 'C1-C2')")
                  .arg(SqlText(cislo)));

    LatencniProxy proxy("127.0.0.1", port, std::chrono::milliseconds(ms));
    std::string chybaProxy;
    if (!proxy.spust(0, &chybaProxy))
        Konec(QString::fromStdString(chybaProxy));
    Spojeni s;
    ParametrySpojeni p;
    p.host = QStringLiteral("127.0.0.1");
    p.port = proxy.port();
    if (!s.pripoj(p) || !s.proved(QStringLiteral("SET names cp1250;")))
        Konec(s.chyba());
    AdresarovyServer adresar;
    adresar.host = QStringLiteral("127.0.0.1");
    adresar.port = proxy.port();
    adresar.uzivatel = QStringLiteral("root");
    NastaveniUkzuz n;
    n.uzivatel = QStringLiteral("USER");
    n.idSzr = QStringLiteral("ID-ID");
    n.ico = QStringLiteral("27184731");

    std::vector<double> msCelkem, msCteni, msOdrud, msSestaveni, msKontroly;
    qint64 prikazuCteni = 0;
    LatencniProxy::Pocty obratyCteni, obratyOdrud;
    qsizetype bajtu = 0;
    for (int b = 0; b < pocetBehu; ++b) {
        QElapsedTimer c;
        c.start();
        const auto p0 = proxy.pocty();
        const qint64 k0 = s.pocetPrikazu();
        PodkladyUkzuz pod;
        if (!NactiPodklady(s, cislo, &pod, &chyba))
            Konec(chyba);
        const double tCteni = static_cast<double>(c.nsecsElapsed()) / 1e6;
        prikazuCteni = s.pocetPrikazu() - k0;
        const auto p1 = proxy.pocty();
        obratyCteni = p1 - p0;
        const auto klice = HledaneOdrudy(pod.slozky, &chyba);
        if (!klice || !NactiOdrudy(adresar, *klice, &pod.odrudy, &chyba))
            Konec(chyba);
        const double tOdrud = static_cast<double>(c.nsecsElapsed()) / 1e6 - tCteni;
        obratyOdrud = proxy.pocty() - p1;
        QElapsedTimer cs;
        cs.start();
        const std::optional<QString> text = SestavPozadavek(pod, n, QStringLiteral("kg"), &chyba);
        if (!text)
            Konec(chyba);
        const QByteArray ulozeny = PozadavekKUlozeni(*text);
        const double tSestaveni = static_cast<double>(cs.nsecsElapsed()) / 1e6;
        msCelkem.push_back(static_cast<double>(c.nsecsElapsed()) / 1e6);
        QElapsedTimer ck;
        ck.start();
        const QStringList nalezy = KontrolaPredOdeslanim(*text);
        msKontroly.push_back(static_cast<double>(ck.nsecsElapsed()) / 1e6);
        if (!nalezy.isEmpty())
            Konec(nalezy.join(QLatin1Char('\n')));
        msCteni.push_back(tCteni);
        msOdrud.push_back(tOdrud);
        msSestaveni.push_back(tSestaveni);
        bajtu = ulozeny.size();
    }
    std::printf("\nrequest of %d components (%d varieties looked up), %lld bytes, %d ms added each "
                "way, median of %d runs\n",
                Slozek, Odrud, static_cast<long long>(bajtu), ms, pocetBehu);
    std::printf("  three reads:       %lld command(s), %lld round trip(s), %.1f ms\n",
                static_cast<long long>(prikazuCteni), static_cast<long long>(obratyCteni.obratu),
                Median(msCteni));
    std::printf("  varieties:         %lld round trips (connecting included), %.1f ms\n",
                static_cast<long long>(obratyOdrud.obratu), Median(msOdrud));
    std::printf("  building + UTF-8:  %.2f ms\n", Median(msSestaveni));
    std::printf("  all of it:         %.1f ms\n", Median(msCelkem));
    std::printf("  check before sending (not included): %.2f ms\n", Median(msKontroly));
    return 0;
}

int main(int argc, char** argv) {
    try {
        return Beh(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_ukzuz: %s\n", e.what());
        return 1;
    }
}
