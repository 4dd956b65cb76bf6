// The main window's items "Tisk míchacího protokolu" (Ctrl+M) and "Tisk rozpisu" (Ctrl+R):
// from the keyboard on the selected document, through the preview that files the PDF, and
// back in the list on the same document.
#include "sadaokna.h"
#include "seznamdokladu.h"
#include "tform6.h"
#include "tfrozpis.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {
class TiskZOkna : public SadaOkna {
protected:
    // Closes the next preview with "zpět" once it shows its pages, and counts it.
    void zavriNahled() {
        auto* obsluha = new std::function<void()>;
        *obsluha = [this, obsluha] {
            auto* d = qobject_cast<TForm6*>(QApplication::activeModalWidget());
            if (!d || d->pocetStran() == 0) {
                QTimer::singleShot(20, *obsluha);
                return;
            }
            ++nahledu;
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("suiButtonZpet")),
                              Qt::LeftButton);
            delete obsluha;
        };
        QTimer::singleShot(0, *obsluha);
    }
    int nahledu = 0;
};
} // namespace

TEST_F(TiskZOkna, ProtokolARozpisZKlavesnice) {
    TestDb db(true);
    auto okno = spustNaStredisku(db);
    ASSERT_TRUE(okno->fazeZobrazeniHotova());
    const QString cislo = QStringLiteral("2026100002");
    ASSERT_TRUE(okno->seznam()->vyber(cislo));
    for (const char* polozka : {"Tisk míchacího protokolu", "Tisk rozpisu"}) {
        QAction* a = nullptr;
        for (QAction* x : okno->findChildren<QAction*>())
            if (x->text() == QString::fromUtf8(polozka))
                a = x;
        ASSERT_NE(a, nullptr) << polozka;
        EXPECT_TRUE(a->isEnabled()) << polozka;
    }

    // The protocol of an unsent document is offered for sending first; declined, it prints
    // unsent and is filed.
    bool nabidnuto = false;
    std::function<void()> vOdeslani = [&] {
        QWidget* d = QApplication::activeModalWidget();
        if (!d || d->objectName() != QStringLiteral("TFodesUKZUZ")) {
            QTimer::singleShot(20, vOdeslani);
            return;
        }
        nabidnuto = true;
        zavriNahled();
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("suiButtonZpet")),
                          Qt::LeftButton);
    };
    QTimer::singleShot(0, vOdeslani);
    QTest::keyClick(okno->seznam()->gridSeznam(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(nabidnuto);
    EXPECT_EQ(nahledu, 1);
    EXPECT_EQ(db.hodnota(QStringLiteral(
                  "select popis from doklady where typ = 20 and cislodokladu = '2026100002'")),
              QStringLiteral("míchací protokol UKZUZ"));
    EXPECT_EQ(okno->seznam()->vybranyDoklad(), cislo);

    // The breakdown's dialog for the same document: "Celkem", then "Zpět".
    bool dialog = false;
    std::function<void()> vRozpisu = [&] {
        auto* d = qobject_cast<TFrozpis*>(QApplication::activeModalWidget());
        if (!d) {
            QTimer::singleShot(20, vRozpisu);
            return;
        }
        dialog = true;
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("LabelCislo"))->text(), cislo);
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("LabelCelkem"))->text(),
                  QStringLiteral("1 000"));
        zavriNahled();
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("suiButtonCelkem")),
                          Qt::LeftButton);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("suiButtonZpet")),
                          Qt::LeftButton);
    };
    QTimer::singleShot(0, vRozpisu);
    // The closed preview handed the focus back; the shortcut is the main window's.
    okno->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
    QTest::keyClick(okno->seznam()->gridSeznam(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(dialog);
    EXPECT_EQ(nahledu, 2);
    EXPECT_EQ(db.hodnota(QStringLiteral("select group_concat(typ, ' ', cislodokladu, ' ', popis) "
                                        "from doklady where typ = 43")),
              QStringLiteral("43 2026100002 míchací protokol rozpis"));
    EXPECT_EQ(okno->seznam()->vybranyDoklad(), cislo);
    EXPECT_TRUE(zpravy.isEmpty()) << qPrintable(zpravy.join(QLatin1Char('\n')));
}
