// The pallets through the real main window over a link with 25 ms each way: "Založení
// palet" of 99 standard and 5 odd pallets (round trips and ms from the button to the dialog
// closed), and the pallet picker opened for a card with 200 chosen pallets (ms from
// "Převzít" to the picker showing all of them).
#include "benchokno.h"
#include "benchserver.h"
#include "dotaz.h"
#include "editordokladu.h"
#include "latencniproxy.h"
#include "seznamdokladu.h"
#include "spojeni.h"
#include "tform1.h"
#include "tfsklpalety.h"
#include "tfzapalety.h"
#include "vyberkaret.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {
// Polls without a delay, so that the time to the dialog is measured to the event.
void NaDialogu(std::function<void(QWidget*)> akce) {
    // Each zero-delay timer looks for the active modal widget and queues itself again while there
    // is none, so akce runs from the event loop of the dialog as soon as it is open; a widget of
    // the wrong type makes the callbacks below return without doing anything.
    QTimer::singleShot(0, [akce = std::move(akce)]() mutable {
        if (QWidget* d = QApplication::activeModalWidget())
            akce(d);
        else
            NaDialogu(std::move(akce));
    });
}

// Takes a copy, so the caller's order is kept; for an even count it returns the upper middle, e.g.
// {3, 5, 8, 9} gives index 2, which is 8; an empty vector gives 0.
qint64 Median(std::vector<qint64> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
} // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets the real windows run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int port = 33581;
    QTemporaryDir tmp;
    PrivatniServer server(tmp.path() + QStringLiteral("/db"), port);
    Spojeni s;
    if (!SpustKavlin(server, s, port))
        return 1;
    // A posted mixture whose lot of 3 970 packages gets its pallets, and a component lot
    // standing on 200 pallets.
    s.proved(QStringLiteral(
        "insert into kavlin (UcetniRok, CislovaniD, SM_JAKNC, SM_vyrobky, zakl_mj, kontejnery_DO, "
        "uzavreneuo) values ('1', 0, 0, 'A', 'kg', 0, '202001')"));
    // The mixture lot of 99 250 kg matches its card below: 3 970 packages of 25 kg each.
    s.proved(QStringLiteral(
        "insert into smesi (cislodokla, rokd, stredisko, smes, partie, podnik, partiecela, "
        "lomeni, naz_dru, naz_odru, stupen, nazevosiva, mnozstvi, mj, datum) values "
        "('2026200001', '2026', '20', 1, '260080001', '0126', '26-0126-00800-01', 0, 'jílek', "
        "'Bača', 'C1', 'Jílek Bača C1', 99250, 'kg', '2026-11-20')"));
    s.proved(QStringLiteral(
        "insert into skarta (partiecela, lomeni, stredisko, partie, podnik, nomenkla, nazevosiva, "
        "zustatek, mj, nc, ulc, vahao1, poceto1) values "
        "('26-0126-00800-01', 0, '20', '260080001', '0126', '1', 'Jílek Bača C1', 99250, 'kg', "
        "10, 'C1', 25, 3970),"
        "('26-0126-00101-01', 0, '20', '260010101', '0126', '2', 'Jetel', 200000, 'kg', 10, "
        "'C1', 25, 8000)"));
    // 200 pallets numbered 1000 to 1199 at places B-1000 to B-1199, each holding 40 packages, all
    // on the component lot 26-0126-00101-01.
    QStringList palety;
    for (int i = 0; i < 200; ++i)
        palety << QStringLiteral("(%1, '26-0126-00101-01', 0, '20', 'B-%1', 40, 25, 'kg', 1000, "
                                 "0, 1000, 40, 1000, '2026-04-20')")
                      .arg(1000 + i);
    s.proved(QStringLiteral("insert into sklpalety (cislo, partiecela, lomeni, stredisko, misto, "
                            "pocet, vahao1, mj, celkem, zbytek, zustatek, puvpocet, puvzusta, "
                            "datumbal) values ") +
             palety.join(QLatin1Char(',')));

    // Only the window talks through the proxy (its port goes to SpustOknoBenchmarku); the setup
    // and the final check use s directly, outside the counted round trips.
    LatencniProxy proxy("127.0.0.1", port, std::chrono::milliseconds(25));
    std::string pchyba;
    if (!proxy.spust(0, &pchyba))
        return 1;
    const QString koren = tmp.path() + QStringLiteral("/sada/");
    const std::unique_ptr<TForm1> uk =
        SpustOknoBenchmarku(koren, proxy.port(), {QStringLiteral("Založit palety?")}, true);
    if (!uk)
        return 1;
    TForm1& okno = *uk;
    // The run count comes from "--runs N", default 5; a non-numeric N gives 0 through atoi, and
    // then no runs at all.
    const int behu = argc > 2 && QByteArray(argv[1]) == "--runs" ? std::atoi(argv[2]) : 5;

    std::printf("Založení palet, 99 standard and 5 odd pallets, 25 ms each way:\n");
    std::vector<qint64> casy;
    for (int beh = 0; beh < behu; ++beh) {
        qint64 ms = -1;
        LatencniProxy::Pocty po;
        qint64 prikazu = 0;
        // Queued before the trigger, because the dialog can only be reached from the event loop
        // that runs while it is open.
        NaDialogu([&](QWidget* w) {
            auto* d = qobject_cast<TFzapalety*>(w);
            if (!d)
                return;
            // 99 pallets of 40 make 3 960 packages, and 5 odd pallets of 2 make the remaining 10,
            // which together give the lot's 3 970.
            d->findChild<QSpinBox*>(QStringLiteral("SpinEditP"))->setValue(40);
            d->findChild<QSpinBox*>(QStringLiteral("SpinEditM"))->setValue(5);
            for (int j = 0; j < 5; ++j)
                d->findChild<QSpinBox*>(QStringLiteral("SpinEditO%1").arg(j + 1))->setValue(2);
            Spojeni& sp = okno.relace().spojeni();
            const LatencniProxy::Pocty pred = proxy.pocty();
            const qint64 prikazyPred = sp.pocetPrikazu();
            QElapsedTimer u;
            u.start();
            // Only the click is timed, and the round trips and commands are differences taken
            // around it; ms stays -1 if the dialog was never found.
            d->findChild<QPushButton*>(QStringLiteral("suiButtonZalozit"))->click();
            ms = u.elapsed();
            po = proxy.pocty() - pred;
            prikazu = sp.pocetPrikazu() - prikazyPred;
        });
        okno.akce(QStringLiteral("Zaloenpalet1"))->trigger();
        casy.push_back(ms);
        std::printf("  run %d: round trips %lld (commands %lld), %lld ms, %lld bytes to the "
                    "server\n",
                    beh + 1, static_cast<long long>(po.obratu), static_cast<long long>(prikazu),
                    static_cast<long long>(ms), static_cast<long long>(po.bajtuKServeru));
    }
    // Checks the result directly on the server: how many pallets the mixture lot now has, and how
    // many distinct numbers among them.
    Vysledek kontrola;
    s.proved(QStringLiteral("select count(*), count(distinct cislo) from sklpalety where "
                            "partiecela = '26-0126-00800-01'"),
             &kontrola);
    std::printf("  median %lld ms of %d; pallets %s, distinct numbers %s\n",
                static_cast<long long>(Median(casy)), behu, qPrintable(kontrola.text(0, 0)),
                qPrintable(kontrola.text(0, 1)));

    std::printf("Pallet picker for a card with 200 chosen pallets, 25 ms each way:\n");
    casy.clear();
    okno.akce(QStringLiteral("Novdoklad1"))->trigger();
    EditorDokladu* e = okno.editor();
    auto* karty = e->findChild<VyberKaret*>(QStringLiteral("VyberKaret"));
    e->findChild<QPushButton*>(QStringLiteral("suiButton21"))->click();
    for (int beh = 0; beh < behu; ++beh) {
        // Filtering to lot 260010101 and selecting every row of the pallet grid chooses all 200
        // pallets before the picker opens.
        karty->filtrujPartii(QStringLiteral("260010101"));
        karty->show();
        QTableView* g = karty->gridPalet();
        g->selectAll();
        qint64 ms = -1;
        int radku = 0;
        LatencniProxy::Pocty po;
        QElapsedTimer u;
        NaDialogu([&](QWidget* w) {
            auto* d = qobject_cast<TFsklpalety*>(w);
            if (!d)
                return;
            ms = u.elapsed();
            // po holds the counts taken just before the click and becomes the difference here.
            po = proxy.pocty() - po;
            radku =
                d->findChild<QTableView*>(QStringLiteral("suiDBGridPalety"))->model()->rowCount();
            // Closing the picker ends its modal loop, so the click below returns and the next run
            // can start.
            d->findChild<QPushButton*>(QStringLiteral("suiButtonZpet"))->click();
        });
        po = proxy.pocty();
        u.start();
        karty->findChild<QPushButton*>(QStringLiteral("suiButton19"))->click();
        casy.push_back(ms);
        std::printf("  run %d: %d rows shown after %lld ms, round trips %lld\n", beh + 1, radku,
                    static_cast<long long>(ms), static_cast<long long>(po.obratu));
    }
    std::printf("  median %lld ms of %d\n", static_cast<long long>(Median(casy)), behu);
    // The window is closed before the proxy stops, so it can still reach the server while closing.
    okno.close();
    proxy.zastav();
    return 0;
}
