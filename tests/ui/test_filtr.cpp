/*
 * Tests the list filter from its parts up to the window. PridejPodminku adds a typed condition to
 * a StavFiltru holding SQL and a description, and HistorieFiltru keeps each step in files so the
 * last can be undone. RadekHistorie and ZRadkuHistorie turn texts into single history lines and
 * back, and FiltrJePlatny judges whether a stored SQL text has the accepted shape. The window
 * tests start TForm1 on TestDb(true), whose list holds four documents. They check that filters
 * made from a cell, restored at restart or found damaged select the right rows and leave the data
 * as it was.
 */
#include "dotaz.h"
#include "filtr.h"
#include "hledat.h"
#include "hodnoty.h"
#include "ini.h"
#include "sadaokna.h"
#include "seznamdokladu.h"
#include "testdb.h"
#include "tform1.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {
// Returns the file as text, or an empty string if it cannot be opened.
QString obsah(const QString& cesta) {
    QFile f(cesta);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}
} // namespace

// The first condition starts the SQL with where, and later ones join with AND; descriptions join
// with a comma. Dates and numbers go into SQL as their SQL value in quotes and whole numbers bare,
// while text has quotes and backslashes doubled and its description stays raw.
TEST(Filtr, PodminkyPodleTypu) {
    StavFiltru f;
    f = PridejPodminku(f, QStringLiteral("datum"), QStringLiteral("DATUM"), TypPole::Datum,
                       QStringLiteral("12.03.2026"), QStringLiteral("2026-03-12"),
                       QStringLiteral(" >= "));
    f = PridejPodminku(f, QStringLiteral("datum"), QStringLiteral("DATUM"), TypPole::Datum,
                       QStringLiteral("30.09.2026"), QStringLiteral("2026-09-30"),
                       QStringLiteral(" <= "));
    EXPECT_EQ(f.sql, QStringLiteral("where datum >= '2026-03-12' AND datum <= '2026-09-30'"));
    EXPECT_EQ(f.popis, QStringLiteral("DATUM >= 12.03.2026, DATUM <= 2026-09-30"));
    f = PridejPodminku(f, QStringLiteral("lomeni"), QStringLiteral("LOMENI"), TypPole::Cele,
                       QStringLiteral("1"), QStringLiteral("1"), QStringLiteral(" <> "));
    EXPECT_TRUE(f.sql.endsWith(QStringLiteral(" AND lomeni <> 1")));
    f = PridejPodminku(f, QStringLiteral("popis"), QStringLiteral("POPIS"), TypPole::Text,
                       QStringLiteral("O'Neil \\"), QStringLiteral("O'Neil \\"),
                       QStringLiteral(" = "));
    EXPECT_TRUE(f.sql.endsWith(QStringLiteral(" AND popis = 'O''Neil \\\\'")))
        << f.sql.toStdString();
    EXPECT_TRUE(f.popis.endsWith(QStringLiteral(", POPIS = O'Neil \\")));
    StavFiltru c =
        PridejPodminku({}, QStringLiteral("nc"), QStringLiteral("NC"), TypPole::Cislo,
                       QStringLiteral("58,4"), QStringLiteral("58.4000"), QStringLiteral(" > "));
    EXPECT_EQ(c.sql, QStringLiteral("where nc > '58.4000'"));
    EXPECT_EQ(c.popis, QStringLiteral("NC > 58,4"));
    EXPECT_EQ(OperatorVMenu(0), QStringLiteral(" =  "));
    EXPECT_EQ(OperatorVMenu(3), QStringLiteral(" >= "));
}

TEST(Filtr, HistorieAZpetPoJedne) {
    // History files are this base path with .Fi_ and .Te_ appended.
    const QString zaklad = TestTmpDir() + QStringLiteral("smesihla");
    HistorieFiltru h(zaklad);
    EXPECT_EQ(h.nacti().sql, QString()); // missing files: no filter
    StavFiltru f;
    QList<StavFiltru> kroky;
    for (const char* p : {"stredisko", "rokd", "popis"}) {
        f = PridejPodminku(f, QString::fromLatin1(p), QString::fromLatin1(p).toUpper(),
                           TypPole::Text, QStringLiteral("á"), QStringLiteral("á"),
                           QStringLiteral(" = "));
        ASSERT_TRUE(h.pridej(f));
        kroky << f;
    }
    EXPECT_EQ(h.nacti().sql, kroky[2].sql);
    // Each smazPosledni drops the newest step and returns the one before; the third call, with
    // nothing left, returns no SQL with the description Žádný filtr and leaves both files empty.
    StavFiltru z = h.smazPosledni();
    EXPECT_EQ(z.sql, kroky[1].sql);
    EXPECT_EQ(z.popis, kroky[1].popis);
    EXPECT_EQ(h.nacti().popis, kroky[1].popis);
    h.smazPosledni();
    z = h.smazPosledni();
    EXPECT_EQ(z.sql, QString());
    EXPECT_EQ(z.popis, QStringLiteral("Žádný filtr"));
    EXPECT_EQ(obsah(zaklad + QStringLiteral(".Fi_")), QString());
    EXPECT_EQ(obsah(zaklad + QStringLiteral(".Te_")), QString());
}

class FiltrOkno : public SadaOkna {
protected:
    std::unique_ptr<TForm1> spust(const TestDb& db) { return spustNaStredisku(db); }
};

// A filter made from the rokd cell of the 2025 document is kept in history and restored by the
// next start.
TEST_F(FiltrOkno, FiltrZBunkyPrezijeRestart) {
    TestDb db(true);
    auto okno = spust(db);
    ModelVysledku* m = okno->seznam()->modelSeznamu();
    ASSERT_EQ(m->rowCount(), 4);
    // The cell "rokd" of the document from 2025.
    int r = -1;
    for (int i = 0; i < m->rowCount(); ++i)
        if (m->text(i, QStringLiteral("rokd")) == QLatin1String("2025"))
            r = i;
    ASSERT_GE(r, 0);
    okno->seznam()->gridSeznam()->setCurrentIndex(m->index(r, m->sloupec(QStringLiteral("rokd"))));
    QMenu* menu = okno->seznam()->menuSeznamu();
    // The FILTR_n entries are built from the current cell when the menu is about to show, so the
    // signal is emitted without opening the menu; FILTR_2 is the <> entry.
    emit menu->aboutToShow();
    QAction* a = okno->akce(QStringLiteral("FILTR_2"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text(), QStringLiteral("ROKD <> 2025"));
    a->trigger();
    EXPECT_EQ(okno->stav().FiltrSQL, QStringLiteral("where rokd <> '2025'"));
    EXPECT_EQ(m->rowCount(), 3);
    EXPECT_EQ(okno->seznam()->titulek(),
              QStringLiteral("Seznam dokladů Směsi - filtr: ROKD <> 2025"));
    okno->akce(QStringLiteral("FILTRzobrazitfiltr1"))->trigger();
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("ROKD <> 2025")});
    okno->close();

    auto druhe = spust(db);
    EXPECT_EQ(druhe->stav().FiltrSQL, QStringLiteral("where rokd <> '2025'"));
    EXPECT_EQ(druhe->seznam()->modelSeznamu()->rowCount(), 3);
    // Clearing the whole filter reloads all 4 documents and resets the description.
    druhe->akce(QStringLiteral("FILTRsmazatcelfiltr1"))->trigger();
    EXPECT_EQ(druhe->seznam()->modelSeznamu()->rowCount(), 4);
    EXPECT_EQ(druhe->stav().FiltrPopis, QStringLiteral("Žádný filtr"));
}

// The stored condition has a valid shape, so it is run; the server's error naming the column is
// shown, and the list stays closed until the last condition is removed.
TEST_F(FiltrOkno, ChybnyFiltrZavreSeznam) {
    TestDb db(true);
    QFile f(prog + QStringLiteral("smesihla.Fi_"));
    f.open(QIODevice::WriteOnly);
    f.write("where neni_sloupec = 1\r\n");
    f.close();
    auto okno = spust(db);
    ASSERT_EQ(zpravy.size(), 1);
    EXPECT_TRUE(zpravy[0].contains(QStringLiteral("neni_sloupec"))) << zpravy[0].toStdString();
    EXPECT_FALSE(okno->seznam()->modelSeznamu()->otevreno());
    okno->akce(QStringLiteral("FILTRsmazatposledn1"))->trigger();
    EXPECT_EQ(okno->seznam()->modelSeznamu()->rowCount(), 4);
}

// The search dialog is modal, so its handling is queued on a zero timer before the action opens it
// and runs inside the dialog's event loop; an ASSERT in that lambda only leaves the lambda.
TEST_F(FiltrOkno, HledaniVSeznamu) {
    TestDb db(true);
    auto okno = spust(db);
    ModelVysledku* m = okno->seznam()->modelSeznamu();
    QTableView* g = okno->seznam()->gridSeznam();
    g->setCurrentIndex(m->index(0, m->sloupec(QStringLiteral("cislodokla"))));
    auto hledej = [&](const QString& text, bool prevzit) {
        QTimer::singleShot(0, [&, text, prevzit] {
            auto* d = qobject_cast<TFhledat*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            QLineEdit* e = d->findChild<QLineEdit*>();
            ASSERT_TRUE(e);
            QTest::keyClicks(e, text);
            if (prevzit)
                d->prevzit();
            else
                d->reject();
        });
        okno->akce(QStringLiteral("Hledatdokladvseznamu1"))->trigger();
    };
    hledej(QStringLiteral("2025100001"), true);
    EXPECT_EQ(okno->seznam()->vybranyDoklad(), QStringLiteral("2025100001"));
    EXPECT_GT(okno->seznam()->modelRadku()->rowCount(), 0); // the panes refreshed once
    hledej(QStringLiteral("2026100002"), false);
    EXPECT_EQ(okno->seznam()->vybranyDoklad(), QStringLiteral("2025100001")); // "storno" stays
}

// Every text becomes a line without CR or LF and reads back exactly, including a literal
// backslash-r, a trailing backslash and an empty text.
TEST(Filtr, RadekHistorieDrziZalomeniAStareRadky) {
    // Texts with line breaks stay one line and come back the same; plain texts are written
    // as they always were, so older files read unchanged.
    for (const QString& t :
         {QStringLiteral("where popis = 'x\r\n; delete from smesi; --'"),
          QStringLiteral("POPIS = první\r\ndruhý\rtřetí\nčtvrtý"), QStringLiteral("\\r je text"),
          QStringLiteral("where popis = 'C:\\\\data\\\\'"), QStringLiteral("a\\"), QString()}) {
        const QString r = RadekHistorie(t);
        EXPECT_FALSE(r.contains(QLatin1Char('\r')) || r.contains(QLatin1Char('\n')))
            << r.toStdString();
        EXPECT_EQ(ZRadkuHistorie(r), t);
    }
    // A text needing no escape is written unchanged, and a backslash that escaping did not produce
    // reads back as it is.
    EXPECT_EQ(RadekHistorie(QStringLiteral("where rokd <> '2025'")),
              QStringLiteral("where rokd <> '2025'"));
    EXPECT_EQ(ZRadkuHistorie(QStringLiteral("POPIS = a\\b")), QStringLiteral("POPIS = a\\b"));
}

// Only the shape is judged: where, then conditions joined by AND, with literals closed by a quote
// and quotes doubled inside; a backslash escapes the next character, so 'x\' stays open. An
// unknown column passes, while a semicolon outside a literal, comments, OR, a subquery, a trailing
// AND, an identifier starting with a digit, adjacent literals and empty text fail.
TEST(Filtr, JenTvarFiltruJePlatny) {
    struct Pripad {
        const char* sql;
        bool platny;
    } pripady[] = {
        {"where rokd <> '2025'", true},
        {"where datum >= '2026-03-12' AND datum <= '2026-09-30' AND lomeni <> -1", true},
        {"where popis = 'O''Neil \\\\' AND nc > '58.4000'", true},
        {"where popis = 'x\r\n; delete from smesi; --'", true}, // one literal
        {"where neni_sloupec = 1", true},
        {"; delete from smesi; --'", false},
        {"where popis = 'x", false},
        {"where popis = 'x\\'", false}, // the escaped quote does not close it
        {"where rokd = 1; delete from smesi", false},
        {"where rokd = 1 -- ", false},
        {"where rokd = 1 or 1=1", false},
        {"where rokd = 1 AND ", false},
        {"where rokd = (select 1)", false},
        {"where 1rokd = 1", false},
        {"where rokd = 1 /*! ; delete from smesi */", false},
        {"where rokd = 'a' 'b'", false},
        {"", false},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.sql);
        EXPECT_EQ(FiltrJePlatny(QString::fromUtf8(p.sql)), p.platny);
    }
}

// A description written by another module, filtered on with "=": the next start has the
// same filter, shows the same document and deletes nothing. Line breaks first, then the
// other values that SQL text or a line-based file could take apart.
TEST_F(FiltrOkno, NepratelskyPopisVeFiltruPrezijeRestart) {
    // Each description goes the whole way: written with SqlText, filtered on with FILTR_1 (the =
    // entry), saved, restored by the next start and taken back.
    TestDb db(true);
    const QString pripady[] = {QStringLiteral("x'\r\n; delete from smesi; --"),
                               QStringLiteral("x\r\n; delete from smesi; --"),
                               QStringLiteral("Směs pro louky\r\nřádek 2"),
                               QStringLiteral("\\x\rjen CR\\"),
                               QStringLiteral("O'Neil \\' or 1=1; --"),
                               QString::fromUtf8("a\0b", 3),
                               QStringLiteral("Ctrl-Z \x1a konec"),
                               QStringLiteral("100 % a_b"),
                               QStringLiteral("1; drop table skarta")};
    for (const QString& popis : pripady) {
        SCOPED_TRACE(popis.toStdString());
        ASSERT_TRUE(db.spojeni().proved(QStringLiteral("update smesi set popis = ") +
                                        SqlText(popis) +
                                        QStringLiteral(" where cislodokla = '2026100002'")));
        const int radku = db.pocet(QStringLiteral("smesi"));
        ASSERT_GT(radku, 0);
        // History from the previous pass is removed, so each start begins without a filter.
        QFile::remove(prog + QStringLiteral("smesihla.Fi_"));
        QFile::remove(prog + QStringLiteral("smesihla.Te_"));
        StavFiltru f;
        {
            auto okno = spust(db);
            ModelVysledku* m = okno->seznam()->modelSeznamu();
            int r = -1;
            for (int i = 0; i < m->rowCount(); ++i)
                if (m->text(i, QStringLiteral("cislodokla")) == QLatin1String("2026100002"))
                    r = i;
            ASSERT_GE(r, 0);
            okno->seznam()->gridSeznam()->setCurrentIndex(
                m->index(r, m->sloupec(QStringLiteral("popis"))));
            emit okno->seznam()->menuSeznamu()->aboutToShow();
            okno->akce(QStringLiteral("FILTR_1"))->trigger();
            ASSERT_EQ(m->rowCount(), 1);
            // The filter is captured before closing, so the restarted window can be compared with
            // it.
            f = {okno->stav().FiltrSQL, okno->stav().FiltrPopis};
            EXPECT_EQ(f.popis, QStringLiteral("POPIS = ") + popis);
            okno->close();
        }
        zpravy.clear();
        auto druhe = spust(db);
        ASSERT_TRUE(druhe->fazeZobrazeniHotova());
        EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();
        // The row counts of smesi and skarta show that no part of the description ran as SQL.
        EXPECT_EQ(db.pocet(QStringLiteral("smesi")), radku);
        EXPECT_GT(db.pocet(QStringLiteral("skarta")), 0);
        EXPECT_EQ(druhe->stav().FiltrSQL, f.sql);
        EXPECT_EQ(druhe->stav().FiltrPopis, f.popis);
        EXPECT_EQ(druhe->seznam()->modelSeznamu()->rowCount(), 1);
        // Taking the condition back works on the escaped line too.
        druhe->akce(QStringLiteral("FILTRsmazatposledn1"))->trigger();
        EXPECT_EQ(druhe->stav().FiltrSQL, QString());
        EXPECT_EQ(druhe->seznam()->modelSeznamu()->rowCount(), 4);
        druhe->close();
    }
}

// History files as the older program left them after such a filter: the last line is the
// rest of the cut literal. It is not run; the list opens without a filter.
TEST_F(FiltrOkno, PoskozenaHistorieSeNespusti) {
    TestDb db(true);
    const int radku = db.pocet(QStringLiteral("smesi"));
    QFile f(prog + QStringLiteral("smesihla.Fi_"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("where popis = 'x\r\n; delete from smesi; --'\r\n");
    f.close();
    // FiltrJePlatny rejects this text, so the start shows one message, keeps the filter empty and
    // leaves the row count as it was.
    auto okno = spust(db);
    ASSERT_TRUE(okno->fazeZobrazeniHotova());
    EXPECT_EQ(db.pocet(QStringLiteral("smesi")), radku);
    ASSERT_EQ(zpravy.size(), 1);
    EXPECT_TRUE(zpravy[0].startsWith(QStringLiteral("Uložený filtr seznamu není platná podmínka")))
        << zpravy[0].toStdString();
    EXPECT_EQ(okno->stav().FiltrSQL, QString());
    EXPECT_EQ(okno->seznam()->modelSeznamu()->rowCount(), 4);

    // Whatever puts a second statement into the list's filter, the batch is not sent.
    zpravy.clear();
    // FiltrSQL is set directly, past the history and its check, and UdelejSQL still refuses to
    // send it.
    okno->stav().FiltrSQL = QStringLiteral("where rokd = 1; delete from smesi");
    EXPECT_FALSE(okno->seznam()->UdelejSQL());
    EXPECT_EQ(db.pocet(QStringLiteral("smesi")), radku);
    ASSERT_EQ(zpravy.size(), 1);
    EXPECT_TRUE(zpravy[0].contains(QStringLiteral("více příkazů"))) << zpravy[0].toStdString();
}
