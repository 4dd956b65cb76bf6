// Screenshots of the main windows against the demo database, for looking at what a user
// sees: run by tools/screenshot.sh under Xvfb (a 1 366 × 768 screen) in the demo's program
// directory.
#include "dotaz.h"
#include "editordokladu.h"
#include "hledat.h"
#include "seznamdokladu.h"
#include "tfmozno.h"
#include "tfnavesky.h"
#include "tform1.h"
#include "tform6.h"
#include "tfstredisko.h"
#include "tsmesi.h"
#include <QLabel>
#include <QLineEdit>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {
void uloz(QWidget* w, const QString& soubor) {
    QTest::qWait(300);
    w->grab().save(soubor);
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // As the program itself: numbers in the Czech form.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    const QString cil = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("snimky");
    QDir().mkpath(cil);
    NastavOdpovidac([](const ZaznamDotazu& z) {
        qWarning("dotaz: %s", qPrintable(z.text));
        return 1;
    });
    VolbyStartu v;
    v.adresarProgramu = QDir::currentPath();
    v.prvniArgument = QStringLiteral("modul");
    TForm1 okno(v);
    // The windows at the sizes they choose themselves, as a user first sees them.
    okno.show();
    (void)QTest::qWaitFor([&] { return okno.fazeZobrazeniHotova(); }, 15000);
    uloz(&okno, cil + QStringLiteral("/hlavni-okno.png"));
    // The editor with a posted document of the demo.
    if (okno.seznam()->vyber(QStringLiteral("2026100001"))) {
        okno.akce(QStringLiteral("Opravit1"))->trigger();
        uloz(&okno, cil + QStringLiteral("/editor.png"));
        // A new line with the stock-card picker open.
        if (auto* b = okno.findChild<QPushButton*>(QStringLiteral("suiButton21")))
            b->click();
        if (auto* b = okno.findChild<QPushButton*>(QStringLiteral("suiButton12")))
            b->click();
        uloz(&okno, cil + QStringLiteral("/editor-karty.png"));
        if (auto* b = okno.findChild<QPushButton*>(QStringLiteral("suiButton14")))
            b->click();
        if (auto* t = okno.findChild<QTabWidget*>(QStringLiteral("suiPageControl1"))) {
            t->setCurrentIndex(1);
            uloz(&okno, cil + QStringLiteral("/editor-obaly.png"));
            t->setCurrentIndex(0);
        }
        if (auto* zpet = okno.findChild<QPushButton*>(QStringLiteral("suiButton16")))
            zpet->click();
    }
    // At the cost centre with pallets: a typed lot looked up, the picker with its pallets.
    okno.stav().stredisko = QStringLiteral("20");
    okno.findChild<QLabel*>(QStringLiteral("Label1"))->setText(QStringLiteral("20"));
    okno.NavratDoSeznamu();
    okno.akce(QStringLiteral("Novdoklad1"))->trigger();
    if (okno.editorOtevren()) {
        EditorDokladu* e = okno.editor();
        auto* pridat = e->findChild<QPushButton*>(QStringLiteral("suiButton21"));
        auto* partie = e->findChild<QLineEdit*>(QStringLiteral("EditPARTIE"));
        auto* zpet = e->findChild<QPushButton*>(QStringLiteral("suiButton16"));
        if (pridat && partie && zpet) {
            pridat->click();
            partie->setText(QStringLiteral("260011201"));
            e->kontrolaPole(partie);
            uloz(&okno, cil + QStringLiteral("/editor-karty-palety.png"));
            zpet->click();
        }
    }
    okno.stav().stredisko = QStringLiteral("10");
    okno.findChild<QLabel*>(QStringLiteral("Label1"))->setText(QStringLiteral("10"));
    okno.NavratDoSeznamu();
    // The list's context menu and the search dialog.
    {
        QTableView* g = okno.seznam()->gridSeznam();
        g->setCurrentIndex(okno.seznam()->modelSeznamu()->index(1, 1));
        QMenu* m = okno.seznam()->menuSeznamu();
        emit m->aboutToShow();
        m->popup(okno.mapToGlobal(QPoint(300, 120)));
        uloz(m, cil + QStringLiteral("/menu-seznamu.png"));
        m->hide();
        TFhledat h(okno.seznam()->modelSeznamu(), 1, TFhledat::SloupceProHledani(g), 1, &okno);
        h.show();
        uloz(&h, cil + QStringLiteral("/hledat.png"));
        h.close();
    }
    TFmozno nastaveni(IniSoubor(QDir::currentPath() + QStringLiteral("/smesi.ini")),
                      okno.stav().CisloPC, &okno);
    nastaveni.show();
    uloz(&nastaveni, cil + QStringLiteral("/nastaveni.png"));
    nastaveni.close();
    TFstredisko volba({QStringLiteral("10"), QStringLiteral("20")}, okno.stav().stredisko, &okno);
    volba.show();
    uloz(&volba, cil + QStringLiteral("/volba-strediska.png"));
    volba.close();
    // The print preview of a demo document at its first opening, and the same at the
    // size of its restored window; grabbed with the screen around it so its fit shows.
    {
        // As at its first opening: the size left by an earlier run of this tool is dropped.
        const IniSoubor ini(QDir::currentPath() + QStringLiteral("/smesi.ini"));
        for (const char* k : {"Left", "Top", "Width", "Height", "Maximalizovano"})
            ini.smazKlic(QStringLiteral("TForm6"), QStringLiteral("TForm6_") + QLatin1String(k));
        Vysledek data;
        okno.relace().spojeni().proved(
            DotazTiskuSM(QStringLiteral("2026100001")).join(QLatin1Char('\n')), &data);
        TfTsmesi dokument(okno.stav(), std::move(data));
        okno.stav().CisloPC = QStringLiteral("DU"); // nothing is filed from the screenshots
        TForm6 nahled(okno.stav(), 17, QStringLiteral("2026100001"), dokument.sestava(), &okno);
        QTimer::singleShot(0, [&] {
            QTest::qWait(600);
            QScreen* o = nahled.screen();
            o->grabWindow(0).save(cil + QStringLiteral("/nahled.png"));
            nahled.showNormal();
            QTest::qWait(400);
            o->grabWindow(0).save(cil + QStringLiteral("/nahled-okno.png"));
            nahled.resize(900, nahled.height());
            QTest::qWait(400);
            nahled.grab().save(cil + QStringLiteral("/nahled-uzky.png"));
            nahled.reject();
        });
        nahled.spust();
    }
    // The register of printed tags of a demo lot.
    {
        TFnavesky navesky(okno.stav(), QStringLiteral("26-0126-00201-01"), &okno);
        navesky.show();
        QTest::qWait(300);
        navesky.screen()->grabWindow(0).save(cil + QStringLiteral("/navesky.png"));
        navesky.close();
    }
    okno.close();
    return 0;
}
