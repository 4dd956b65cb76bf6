// "Tisk dokladu" of a 200-row mixture at a cost centre with pallets, through the real main
// window connected over a link with 25 ms each way: round trips, commands and wall time
// from the menu item to the preview showing its pages, for each of a few prints and their
// median. The preview is then closed as a user closes it (its PDF filed), outside the
// measured time.
#include "benchokno.h"
#include "benchserver.h"
#include "dotaz.h"
#include "latencniproxy.h"
#include "seznamdokladu.h"
#include "spojeni.h"
#include "tform1.h"
#include "tform6.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
constexpr int Radku = 200;
const QString Cislo = QStringLiteral("2026300001");

// The 200 components at 0.5 each add up to the header's 100; the lots run from 26-0126-01000-01 to
// 26-0126-01199-01.
bool Doklad(Spojeni& s) {
    QString sql = QStringLiteral(
        "insert into smesi (cislodokla, rokd, stredisko, podnik, partiecela, nazevosiva, "
        "mnozstvi, mj, pr, nc, datum, smes, naz_dru, naz_odru, stupen) values ");
    sql += QStringLiteral("('%1', '2026', '20', '0126', '26-0126-09999-01', 'Velká směs', 20000, "
                          "'kg', 100, 12, '2026-12-01', '1', 'travní směs', 'Velká', 'C')")
               .arg(Cislo);
    for (int i = 0; i < Radku; ++i)
        sql += QStringLiteral(", ('%1', '2026', '20', '0126', '26-0126-%2-01', 'Složka %3', 100, "
                              "'kg', 0.5, 10, '2026-12-01', '0', 'jílek', 'Složka%3', 'C1')")
                   .arg(Cislo)
                   .arg(1000 + i, 5, 10, QLatin1Char('0'))
                   .arg(i);
    if (!s.proved(sql))
        return false;
    // Two pallets a row: 400 pallet entries.
    QString p = QStringLiteral("insert into smesipa (cislodokla, cislo, partiecela, lomeni, "
                               "stredisko, misto, pocet, vahao1, mj, zbytek) values ");
    // Pallet numbers 1000 + 2i + k run from 1000 to 1399 without repeats, and zbytek is 0 for a
    // row's first pallet and 1 for its second; only entry (0, 0) gets no leading comma.
    for (int i = 0; i < Radku; ++i)
        for (int k = 0; k < 2; ++k)
            p += QStringLiteral("%1('%2', %3, '26-0126-%4-01', 0, '20', 'H-%3', 2, 25, 'kg', %5)")
                     .arg(i + k == 0 ? QString() : QStringLiteral(", "))
                     .arg(Cislo)
                     .arg(1000 + 2 * i + k)
                     .arg(1000 + i, 5, 10, QLatin1Char('0'))
                     .arg(k);
    return s.proved(p);
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int port = 33376;
    QTemporaryDir tmp;
    PrivatniServer server(tmp.path() + QStringLiteral("/db"), port);
    Spojeni s;
    if (!SpustKavlin(server, s, port))
        return 1;
    s.proved(QStringLiteral(
        "insert into kavlin (UcetniRok, CislovaniD, SM_JAKNC, SM_vyrobky, zakl_mj, kontejnery_DO) "
        "values ('2026', 0, 0, 'A', 'kg', 50)"));
    if (!Doklad(s)) {
        std::fprintf(stderr, "%s\n", qPrintable(s.chyba()));
        return 1;
    }

    LatencniProxy proxy("127.0.0.1", port, std::chrono::milliseconds(25));
    std::string pchyba;
    if (!proxy.spust(0, &pchyba))
        return 1;
    const QString koren = tmp.path() + QStringLiteral("/sada/");
    const std::unique_ptr<TForm1> uk = SpustOknoBenchmarku(koren, proxy.port());
    if (!uk)
        return 1;
    TForm1& okno = *uk;
    if (!okno.seznam()->vyber(Cislo)) {
        std::fprintf(stderr, "document %s not in the list\n", qPrintable(Cislo));
        return 1;
    }
    QAction* tisk = nullptr;
    for (QAction* a : okno.findChildren<QAction*>())
        if (a->text() == QLatin1String("Tisk dokladu"))
            tisk = a;
    if (!tisk)
        return 1;

    // The run count comes from "--runs N", default 3.
    const int behu = argc > 2 && QByteArray(argv[1]) == "--runs" ? std::atoi(argv[2]) : 3;
    std::printf("Tisk dokladu (%d rows, 2 pallets each), 25 ms each way, click to preview:\n",
                Radku);
    std::vector<qint64> casy;
    Spojeni& sp = okno.relace().spojeni();
    for (int beh = 0; beh < behu; ++beh) {
        // The counters are taken before each run, so every run reports only its own traffic.
        LatencniProxy::Pocty pred = proxy.pocty();
        qint64 prikazyPred = sp.pocetPrikazu();
        qint64 ms = -1, obratu = 0, prikazu = 0;
        int stran = 0;
        QElapsedTimer u;
        // The preview is modal: measured as soon as it shows its pages, then closed.
        std::function<void()> obsluha = [&] {
            auto* d = qobject_cast<TForm6*>(QApplication::activeModalWidget());
            if (!d || d->pocetStran() == 0) {
                // singleShot queues a copy, which still refers to the loop's obsluha by reference;
                // that stays alive until trigger returns.
                QTimer::singleShot(1, obsluha);
                return;
            }
            ms = u.elapsed();
            obratu = (proxy.pocty() - pred).obratu;
            prikazu = sp.pocetPrikazu() - prikazyPred;
            stran = d->pocetStran();
            d->findChild<QPushButton*>(QStringLiteral("suiButtonZpet"))->click();
        };
        QTimer::singleShot(0, obsluha);
        u.start();
        // Returns only after the handler has closed the preview; ms stays -1 if it was never
        // found.
        tisk->trigger();
        casy.push_back(ms);
        std::printf("  run %d: round trips %lld (commands %lld), %lld ms, %d pages\n", beh + 1,
                    static_cast<long long>(obratu), static_cast<long long>(prikazu),
                    static_cast<long long>(ms), stran);
    }
    // The upper middle after sorting: with the default 3 runs, index 1.
    std::sort(casy.begin(), casy.end());
    std::printf("  median %lld ms of %d\n",
                static_cast<long long>(casy.empty() ? 0 : casy[casy.size() / 2]), behu);
    okno.close();
    proxy.zastav();
    return 0;
}
