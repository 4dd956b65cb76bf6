// The breakdown and the mixing protocol of a 40-component mixture through the real main
// window connected over a link with 25 ms each way: round trips, commands and wall time
// from the click to the preview showing its pages ("Míchačka" in the dialog "Rozpis", and
// the menu item "Tisk míchacího protokolu"), for a few prints each and their median. The
// preview is then closed as a user closes it (its PDF filed), outside the measured time.
#include "benchokno.h"
#include "benchserver.h"
#include "dotaz.h"
#include "latencniproxy.h"
#include "seznamdokladu.h"
#include "spojeni.h"
#include "tform1.h"
#include "tform6.h"
#include "tfrozpis.h"

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
// The mixture header row plus this many component rows.
constexpr int Slozek = 40;
const QString Cislo = QStringLiteral("2026300002");

// The 40 components at 2.5 each add up to the header's 100, and the 160 bags of 25 kg add up to
// its 4 000 kg; the lots are numbered 26-0126-02000-01 to 26-0126-02039-01.
bool Doklad(Spojeni& s) {
    QString sql = QStringLiteral(
        "insert into smesi (cislodokla, rokd, stredisko, podnik, partiecela, nazevosiva, "
        "mnozstvi, mj, pr, nc, datum, smes, naz_dru, naz_odru, stupen) values ");
    sql += QStringLiteral("('%1', '2026', '20', '0126', '26-0126-09998-01', 'Směs ke mísení', "
                          "4000, 'kg', 100, 12, '2026-12-01', '1', 'travní směs', 'Velká', 'C')")
               .arg(Cislo);
    QString karty = QStringLiteral(
        "insert into skarta (partiecela, lomeni, stredisko, vahao1, ulozeno) values ");
    for (int i = 0; i < Slozek; ++i) {
        const QString partie =
            QStringLiteral("26-0126-%1-01").arg(2000 + i, 5, 10, QLatin1Char('0'));
        sql += QStringLiteral(", ('%1', '2026', '20', '0126', '%2', 'Složka %3', 100, 'kg', 2.5, "
                              "10, '2026-12-01', '0', 'jílek', 'Složka%3', 'C1')")
                   .arg(Cislo, partie)
                   .arg(i);
        // The first card gets no leading comma; the storage place cycles through hala 0 to hala 3.
        karty += QStringLiteral("%1('%2', 0, '20', 25, 'hala %3')")
                     .arg(i == 0 ? QString() : QStringLiteral(", "), partie)
                     .arg(i % 4);
    }
    return s.proved(sql) && s.proved(karty) &&
           s.proved(QStringLiteral("insert into smesiobal (cislodokla, stredisko, nazevosiva, "
                                   "poceto, vahao1kg, navesky) values ('%1', '20', 'Pytel PP 25 "
                                   "kg', 160, 25, 'A1-A160')")
                        .arg(Cislo));
}

// ms stays -1 unless the preview was reached and measured.
struct Mereni {
    qint64 ms = -1, obratu = 0, prikazu = 0;
    int stran = 0;
};

// Returns the first action whose text matches exactly, or null, which ends main.
QAction* Polozka(TForm1& okno, const char* text) {
    for (QAction* a : okno.findChildren<QAction*>())
        if (a->text() == QString::fromUtf8(text))
            return a;
    return nullptr;
}

// Prints every run, then the upper middle of the sorted times, e.g. index 1 of 3.
void Vypis(const char* co, const std::vector<Mereni>& m) {
    std::vector<qint64> casy;
    for (size_t i = 0; i < m.size(); ++i) {
        std::printf("  %s run %zu: round trips %lld (commands %lld), %lld ms, %d pages\n", co,
                    i + 1, static_cast<long long>(m[i].obratu),
                    static_cast<long long>(m[i].prikazu), static_cast<long long>(m[i].ms),
                    m[i].stran);
        casy.push_back(m[i].ms);
    }
    std::sort(casy.begin(), casy.end());
    std::printf("  %s median %lld ms of %zu\n", co,
                static_cast<long long>(casy.empty() ? 0 : casy[casy.size() / 2]), casy.size());
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int port = 33377;
    QTemporaryDir tmp;
    PrivatniServer server(tmp.path() + QStringLiteral("/db"), port);
    Spojeni s;
    if (!SpustKavlin(server, s, port))
        return 1;
    s.proved(QStringLiteral(
        "insert into kavlin (UcetniRok, CislovaniD, SM_JAKNC, SM_vyrobky, zakl_mj, kontejnery_DO) "
        "values ('2026', 0, 0, 'A', 'kg', 50)"));
    // The protocol counts as sent, so that printing it does not offer the sending first.
    if (!Doklad(s) || !s.proved(QStringLiteral("update smesi set slonaukzuz = now()"))) {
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
    // Both menu items below are triggered with this document selected in the list.
    if (!okno.seznam()->vyber(Cislo)) {
        std::fprintf(stderr, "document %s not in the list\n", qPrintable(Cislo));
        return 1;
    }
    QAction* rozpis = Polozka(okno, "Tisk rozpisu");
    QAction* protokol = Polozka(okno, "Tisk míchacího protokolu");
    if (!rozpis || !protokol)
        return 1;

    const int behu = argc > 2 && QByteArray(argv[1]) == "--runs" ? std::atoi(argv[2]) : 3;
    Spojeni& sp = okno.relace().spojeni();
    LatencniProxy::Pocty pred;
    qint64 prikazyPred = 0;
    QElapsedTimer u;
    // Snapshots the counters just before a click, so each measurement covers only that one print.
    auto start = [&] {
        pred = proxy.pocty();
        prikazyPred = sp.pocetPrikazu();
        u.start();
    };
    // Measures as soon as the preview shows its pages, then closes it.
    auto nahled = [&](Mereni& m) {
        // Kept on the heap so it can keep queueing copies of itself after nahled returns; the copy
        // that finds the pages deletes it, and m must stay alive until then, which the unresized
        // vectors ensure.
        auto* obsluha = new std::function<void()>;
        *obsluha = [&, obsluha] {
            auto* d = qobject_cast<TForm6*>(QApplication::activeModalWidget());
            // Polls every millisecond until the modal preview exists and has at least one page.
            if (!d || d->pocetStran() == 0) {
                QTimer::singleShot(1, *obsluha);
                return;
            }
            m.ms = u.elapsed();
            m.obratu = (proxy.pocty() - pred).obratu;
            m.prikazu = sp.pocetPrikazu() - prikazyPred;
            m.stran = d->pocetStran();
            // Closing the preview ends its modal loop, so the click or trigger that opened it
            // returns.
            d->findChild<QPushButton*>(QStringLiteral("suiButtonZpet"))->click();
            delete obsluha;
        };
        QTimer::singleShot(0, *obsluha);
    };

    std::printf("Breakdown and protocol (%d components), 25 ms each way, click to preview:\n",
                Slozek);
    std::vector<Mereni> rozpisy(behu);
    // The dialog is modal too: set the batch, print "Míchačka" as often as asked, go back.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TFrozpis*>(QApplication::activeModalWidget());
        if (!d) {
            std::fprintf(stderr, "no dialog Rozpis\n");
            return;
        }
        d->findChild<QDoubleSpinBox*>(QStringLiteral("EditDavka"))->setValue(600);
        for (Mereni& m : rozpisy) {
            nahled(m);
            start();
            d->findChild<QPushButton*>(QStringLiteral("suiButtonMichacka"))->click();
        }
        d->findChild<QPushButton*>(QStringLiteral("suiButtonZpet"))->click();
    });
    // Returns only once the queued handler has pressed Zpět in Rozpis.
    rozpis->trigger();
    Vypis("Rozpis, Míchačka:", rozpisy);

    std::vector<Mereni> protokoly(behu);
    // The preview opens straight away, because the document was marked as sent during the setup.
    for (Mereni& m : protokoly) {
        nahled(m);
        start();
        protokol->trigger();
    }
    Vypis("Tisk míchacího protokolu:", protokoly);
    okno.close();
    proxy.zastav();
    return 0;
}
