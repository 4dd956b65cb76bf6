// Hostile values in the shared database. Another module of the suite stores a value (over
// its own utf8mb4 connection) in a stock card's text columns and in a mixture's
// description; this program then reads it in the document list, filters the list by it,
// takes the card into a new mixture and posts it. Each case ends with the database checked
// for the rows it must and must not have.
//
// To add a case, add a row to Hodnoty(): a name, the value, and optionally a description
// of another document that an unescaped or pattern-matched filter would wrongly show.
#include "dotaz.h"
#include "editordokladu.h"
#include "filtr.h"
#include "hodnoty.h"
#include "kodovani.h"
#include "modelvysledku.h"
#include "najdi.h"
#include "otevreni.h"
#include "sadaokna.h"
#include "seznamdokladu.h"
#include "testdb.h"
#include "tform1.h"
#include "vyberkaret.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

struct Hodnota {
    const char* nazev;
    QString text;
    QString navnada; // another document's description that the filter must not show
};

QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

std::vector<Hodnota> Hodnoty() {
    return {
        {"apostrof", S("O'Neil ''Bečva'"), {}},
        {"zpetne lomitko", S("C:\\osiva\\n\\'x"), S("C:osivanx")},
        {"NUL", S("před") + QChar(0) + S("po"), S("před")},
        {"Ctrl-Z", S("před\x1Apo"), S("před")},
        {"strednik", S("x'; delete from skarta; --"), {}},
        {"CR/LF", S("řádek 1\r\nřádek 2"), S("řádek 1")},
        {"procento", S("50%"), S("50 procent")},
        {"podtrzitko", S("a_c"), S("abc")},
        {"10 000 znaku", QString(10000, QChar(u'ž')), {}},
        // Characters Windows-1250 has no place for: the connection would read them as "?".
        {"mimo Windows-1250", S("Směs ØÅ 中 🌱"), S("Směs ?? ? ?")},
    };
}

// A literal for the other module's utf8mb4 connection (the mariadb client).
QString Utf8Literal(const QString& v) {
    QString t;
    for (QChar c : v) {
        switch (c.unicode()) {
        case 0:
            t += QStringLiteral("\\0");
            break;
        case 0x1A:
            t += QStringLiteral("\\Z");
            break;
        case '\r':
            t += QStringLiteral("\\r");
            break;
        case '\n':
            t += QStringLiteral("\\n");
            break;
        case '\'':
            t += QStringLiteral("\\'");
            break;
        case '\\':
            t += QStringLiteral("\\\\");
            break;
        default:
            t += c;
        }
    }
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// Runs statements as another module of the suite does: its own connection in utf8mb4.
void JinyModul(const TestDb& db, const QStringList& prikazy) {
    const QString soubor = TestTmpDir() + QStringLiteral("jiny_modul.sql");
    QFile f(soubor);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("SET sql_mode = 'STRICT_ALL_TABLES';\n").toUtf8());
    for (const QString& p : prikazy)
        f.write((p + QStringLiteral(";\n")).toUtf8());
    f.close();
    QString chyba;
    ASSERT_TRUE(NactiSqlSoubor(db.jmeno(), soubor, &chyba)) << chyba.toStdString();
}

// The rows of a table outside a condition, as one fingerprint.
QString Otisk(TestDb& db, const QString& tabulka, const QString& sloupce,
              const QString& mimo = QStringLiteral("0")) {
    return db.hodnota(QStringLiteral("select concat(count(*), ':', ifnull(md5(group_concat(md5("
                                     "concat_ws('|', %1)) order by id separator '')), '')) "
                                     "from %2 where not (%3)")
                          .arg(sloupce, tabulka, mimo));
}
const QString SloupceKarty = QStringLiteral(
    "partiecela, lomeni, stredisko, zustatek, smesi, nazevosiva, popis, poznamka, poznamkam, "
    "ulc, nc, naz_odru");
const QString SloupceSmesi =
    QStringLiteral("cislodokla, partiecela, lomeni, smes, popis, nazevosiva, mnozstvi, stredisko");

class NepratelskeHodnoty : public SadaOkna {};

} // namespace

TEST_F(NepratelskeHodnoty, CtenaFiltrovanaVzataDoSmesiAZapsana) {
    TestDb db;
    ASSERT_NO_FATAL_FAILURE(JinyModul(
        db, {QStringLiteral("insert into strtopc (stred, nazevstr, palety) values ('10', "
                            "'Sklad', 0)"),
             QStringLiteral("insert into kavlin (UcetniRok, CislovaniD, SM_JAKNC, SM_vyrobky, "
                            "zakl_mj, kontejnery_DO, uzavreneuo) values ('1', 0, 1, 'N', 'kg', "
                            "50, '202001')")}));
    const QString rok = QString::number(QDate::currentDate().year());
    const auto hodnoty = Hodnoty();
    // Every case's rows first, so each case also shows that the others' rows are untouched.
    QStringList prikazy;
    for (size_t i = 0; i < hodnoty.size(); ++i) {
        const Hodnota& h = hodnoty[i];
        const QString c = QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        prikazy << QStringLiteral(
                       "insert into skarta (partiecela, lomeni, stredisko, partie, podnik, "
                       "nomenkla, nazevosiva, naz_odru, popis, poznamka, poznamkam, zustatek, "
                       "mj, nc, pc, ulc) values ('26-0126-1%1-01', 0, '10', '261%1' '01', '0126', "
                       "'1441', %2, %3, %4, %5, %6, 100, 'kg', 10, 12, 'C1')")
                       .arg(c, Utf8Literal(h.text.left(28)), Utf8Literal(h.text.left(40)),
                            Utf8Literal(h.text.left(40)), Utf8Literal(h.text.left(100)),
                            Utf8Literal(h.text));
        prikazy << QStringLiteral("insert into smesi (cislodokla, rokd, stredisko, smes, "
                                  "partiecela, popis) values ('991000%1', '%2', '10', 1, "
                                  "'26-0126-3%1-01', %3)")
                       .arg(c, rok, Utf8Literal(h.text.left(40)));
        if (!h.navnada.isEmpty())
            prikazy << QStringLiteral("insert into smesi (cislodokla, rokd, stredisko, smes, "
                                      "partiecela, popis) values ('992000%1', '%2', '10', 1, "
                                      "'26-0126-4%1-01', %3)")
                           .arg(c, rok, Utf8Literal(h.navnada));
    }
    ASSERT_NO_FATAL_FAILURE(JinyModul(db, prikazy));

    smesiIni().zapis(QStringLiteral("TForm1"), QStringLiteral("suiComboBoxRok_ItemIndex"),
                     QStringLiteral("1"));
    auto uk = spustNaStredisku(db);
    TForm1& okno = *uk;
    ASSERT_TRUE(okno.fazeZobrazeniHotova()) << zpravy.join(QLatin1Char('|')).toStdString();
    EditorDokladu* e = okno.editor();

    for (size_t i = 0; i < hodnoty.size(); ++i) {
        const Hodnota& h = hodnoty[i];
        SCOPED_TRACE(h.nazev);
        zpravy.clear();
        const QString c = QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        const QString karta = QStringLiteral("26-0126-1%1-01").arg(c);
        const QString smes = QStringLiteral("26-0126-2%1-01").arg(c);
        const QString doklad = QStringLiteral("991000") + c;
        const bool cp1250 = NezobrazitelnyZnak(h.text).isEmpty();

        // 1. The list shows the other module's document with its description as stored.
        okno.NavratDoSeznamu(doklad);
        ModelVysledku* m = okno.seznam()->modelSeznamu();
        int r = -1;
        for (int j = 0; j < m->rowCount(); ++j)
            if (m->text(j, QStringLiteral("cislodokla")) == doklad)
                r = j;
        ASSERT_GE(r, 0);
        // A row that cannot be read exactly is marked and its tooltip says which column.
        const QModelIndex bunka = m->index(r, 0);
        EXPECT_EQ(m->data(bunka, Qt::BackgroundRole).value<QColor>() == QColor(255, 200, 0),
                  !cp1250);
        EXPECT_EQ(m->data(bunka, Qt::ToolTipRole).toString().contains(QStringLiteral("popis")),
                  !cp1250);
        if (cp1250) {
            EXPECT_EQ(m->text(r, QStringLiteral("popis")), h.text.left(40));
        }
        // The decoy really holds its text and is not marked.
        for (int j = 0; j < m->rowCount(); ++j) {
            if (m->text(j, QStringLiteral("cislodokla")) == QStringLiteral("992000") + c) {
                EXPECT_NE(m->data(m->index(j, 0), Qt::BackgroundRole).value<QColor>(),
                          QColor(255, 200, 0));
            }
        }

        // 2. The "=" filter from that cell shows that document and never the decoy. (The
        // comparison is the column's collation: letter case and control characters do not
        // count, so the documents of NUL and Ctrl-Z show each other; that is the server's.)
        // From a cell that was not read exactly it is refused, and no filter is set.
        const int sloupec = m->sloupec(QStringLiteral("popis"));
        ASSERT_GE(sloupec, 0);
        QTableView* g = okno.seznam()->gridSeznam();
        g->setCurrentIndex(g->model()->index(r, sloupec));
        emit okno.seznam()->menuSeznamu()->aboutToShow();
        zpravy.clear();
        okno.akce(QStringLiteral("FILTR_1"))->trigger();
        QStringList ukazane;
        for (int j = 0; j < m->rowCount(); ++j)
            ukazane << m->text(j, QStringLiteral("cislodokla"));
        if (cp1250) {
            EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(ukazane.contains(doklad)) << ukazane.join(QLatin1Char(',')).toStdString();
            EXPECT_FALSE(ukazane.contains(QStringLiteral("992000") + c))
                << ukazane.join(QLatin1Char(',')).toStdString();
        } else {
            EXPECT_EQ(zpravy, QStringList{ZpravaFiltrMimoCp1250(QStringLiteral("POPIS"))});
            EXPECT_TRUE(okno.stav().FiltrSQL.isEmpty()) << okno.stav().FiltrSQL.toStdString();
            EXPECT_EQ(HistorieFiltru().nacti().sql, QString());
            EXPECT_EQ(okno.seznam()->titulek(), QStringLiteral("Seznam dokladů Směsi"));
        }
        okno.akce(QStringLiteral("FILTRsmazatcelfiltr1"))->trigger();

        // 3. A new mixture takes the card; 4. it is posted.
        const QString karty = Otisk(db, QStringLiteral("skarta"), SloupceKarty);
        const QString smesi = Otisk(db, QStringLiteral("smesi"), SloupceSmesi);
        const int cisdokl = db.pocet(QStringLiteral("cisdokl"));
        const QString texty = QStringLiteral("nazevosiva, naz_odru, popis, poznamka, poznamkam");
        const QString textyKarty = Otisk(db, QStringLiteral("skarta"), texty,
                                         QStringLiteral("partiecela <> '%1'").arg(karta));
        const QString tyto = QStringLiteral("partiecela in ('%1', '%2')").arg(karta, smes);
        const QString jineKarty = Otisk(db, QStringLiteral("skarta"), SloupceKarty, tyto);
        okno.akce(QStringLiteral("Novdoklad1"))->trigger();
        ASSERT_TRUE(okno.editorOtevren());
        najdi<QDateEdit>(e, "DBDateEditDATUM")->setDate(QDate::currentDate());
        ASSERT_TRUE(e->kontrolaPole(najdi<QDateEdit>(e, "DBDateEditDATUM")));
        QLineEdit* partie = poleHlavicky(e, QStringLiteral("PARTIE"));
        partie->setText(QStringLiteral("262") + c + QStringLiteral("01"));
        ASSERT_TRUE(e->kontrolaPole(partie));
        poleHlavicky(e, QStringLiteral("POPIS"))->setText(h.text.left(40));
        emit poleHlavicky(e, QStringLiteral("POPIS"))->editingFinished();
        tlacitko(e, "suiButton21")->click();
        // The card is found in the whole list (what was read of its lot may differ).
        tlacitko(e, "suiButton12")->click();
        VyberKaret* v = najdi<VyberKaret>(e, "VyberKaret");
        int rk = -1;
        for (int j = 0; j < v->pocetZobrazenych(); ++j) {
            v->vyberRadek(j);
            if (v->karta(QStringLiteral("nomenkla")) == QLatin1String("1441") &&
                v->karta(QStringLiteral("partiecela")).startsWith(QStringLiteral("26-0126-1") + c))
                rk = j;
        }
        ASSERT_GE(rk, 0);
        v->vyberRadek(rk);
        zpravy.clear();
        najdi<QPushButton>(v, "suiButton19")->click();
        const QString mimo = QStringLiteral("nazevosiva,naz_odru");
        if (!cp1250) {
            // Refused and said why; nothing reaches the line or the database.
            EXPECT_EQ(zpravy, QStringList{ZpravaKartaMimoCp1250(mimo)});
            EXPECT_EQ(poleRadku(e, QStringLiteral("PARTIECELA"))->text().trimmed(), QString());
            tlacitko(e, "suiButton14")->click();
            tlacitko(e, "suiButton16")->click();
            EXPECT_FALSE(okno.editorOtevren());
            EXPECT_EQ(Otisk(db, QStringLiteral("skarta"), SloupceKarty), karty);
            EXPECT_EQ(Otisk(db, QStringLiteral("smesi"), SloupceSmesi), smesi);
            EXPECT_EQ(db.pocet(QStringLiteral("cisdokl")), cisdokl);
            continue;
        }
        EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();
        poleRadku(e, QStringLiteral("MNOZSTVI"))->setText(QStringLiteral("10"));
        poleRadku(e, QStringLiteral("PR"))->setText(QStringLiteral("100"));
        tlacitko(e, "suiButton13")->click();
        zpravy.clear();
        tlacitko(e, "suiButton15")->click();
        EXPECT_EQ(zpravy, QStringList{QStringLiteral("Zapsat provedené změny?")});
        EXPECT_FALSE(okno.editorOtevren());

        // The line carries the card's texts byte for byte, the header the description.
        const QString novy =
            db.hodnota(QStringLiteral("select cislodokla from smesi where smes = 1 and "
                                      "partiecela = '%1'")
                           .arg(smes));
        ASSERT_FALSE(novy.isEmpty());
        EXPECT_EQ(db.pocet(QStringLiteral("smesi"), QStringLiteral("cislodokla = '%1'").arg(novy)),
                  2);
        EXPECT_EQ(db.hodnota(
                      QStringLiteral(
                          "select concat(hex(s.nazevosiva) = hex(k.nazevosiva), "
                          "hex(s.naz_odru) = hex(k.naz_odru)) from smesi s join skarta k on "
                          "k.partiecela = s.partiecela and k.stredisko = '10' where s.cislodokla = "
                          "'%1' and s.smes = 0 and s.partiecela = '%2'")
                          .arg(novy, karta)),
                  QStringLiteral("11"));
        EXPECT_EQ(db.hodnota(QStringLiteral("select hex(s.popis) = hex(o.popis) from smesi s, "
                                            "smesi o where s.cislodokla = '%1' and s.smes = 1 "
                                            "and o.cislodokla = '%2'")
                                 .arg(novy, doklad)),
                  QStringLiteral("1"));
        // The card gave 10, the mixture has its card; nothing else changed.
        EXPECT_EQ(db.hodnota(QStringLiteral("select round(zustatek) from skarta where "
                                            "partiecela = '%1'")
                                 .arg(karta)),
                  QStringLiteral("90"));
        EXPECT_EQ(db.pocet(QStringLiteral("skarta"), QStringLiteral("partiecela = '%1'").arg(smes)),
                  1);
        EXPECT_EQ(Otisk(db, QStringLiteral("skarta"), SloupceKarty, tyto), jineKarty);
        // The card's own texts, the long note among them, are as the other module left them.
        EXPECT_EQ(Otisk(db, QStringLiteral("skarta"), texty,
                        QStringLiteral("partiecela <> '%1'").arg(karta)),
                  textyKarty);
        EXPECT_EQ(Otisk(db, QStringLiteral("smesi"), SloupceSmesi,
                        QStringLiteral("cislodokla = '%1'").arg(novy)),
                  smesi);

        // 5. The posted mixture read back into the editor and posted again unchanged keeps
        // its texts byte for byte.
        const QString zapsano = Otisk(db, QStringLiteral("smesi"), SloupceSmesi,
                                      QStringLiteral("cislodokla <> '%1'").arg(novy));
        const QString vsechnyKarty = Otisk(db, QStringLiteral("skarta"), SloupceKarty);
        ASSERT_TRUE(okno.seznam()->vyber(novy));
        zpravy.clear();
        okno.akce(QStringLiteral("Opravit1"))->trigger();
        ASSERT_TRUE(okno.editorOtevren()) << zpravy.join(QLatin1Char('|')).toStdString();
        tlacitko(e, "suiButton15")->click();
        EXPECT_EQ(zpravy, QStringList{QStringLiteral("Zapsat provedené změny?")});
        EXPECT_FALSE(okno.editorOtevren());
        EXPECT_EQ(Otisk(db, QStringLiteral("smesi"), SloupceSmesi,
                        QStringLiteral("cislodokla <> '%1'").arg(novy)),
                  zapsano);
        EXPECT_EQ(Otisk(db, QStringLiteral("skarta"), SloupceKarty), vsechnyKarty);
    }
}

// A lot stored by another module with characters Windows-1250 cannot hold reads as
// "26-0126-??001-01", the very number of another card. The picker finds it out on the
// server, marks the row, says why, and does not take it into a mixture; the card whose
// number really holds "?" is taken and posted as it is.
TEST_F(NepratelskeHodnoty, PartieMimoCp1250SeNevezmeDoSmesi) {
    TestDb db;
    ASSERT_NO_FATAL_FAILURE(JinyModul(
        db,
        {QStringLiteral("insert into strtopc (stred, nazevstr, palety) values ('10', 'Sklad', 0)"),
         QStringLiteral("insert into kavlin (UcetniRok, CislovaniD, SM_JAKNC, SM_vyrobky, "
                        "zakl_mj, kontejnery_DO, uzavreneuo) values ('1', 0, 1, 'N', 'kg', 50, "
                        "'202001')"),
         QStringLiteral("insert into skarta (partiecela, lomeni, stredisko, partie, podnik, "
                        "nomenkla, nazevosiva, zustatek, mj, nc, ulc) values "
                        "('26-0126-ØÅ001-01', 0, '10', '26ØÅ00101', '0126', '1441', 'Jílek', "
                        "100, 'kg', 10, 'C1'),"
                        "('26-0126-??001-01', 0, '10', '26??00101', '0126', '1443', 'Jetel', "
                        "100, 'kg', 12, 'C2'),"
                        "('26-0126-00101-01', 0, '10', '260010101', '0126', '1444', "
                        "'Jílek ''Bečva'' – 🌱', 100, 'kg', 12, 'C3')")}));

    // On the server: which columns of each card the connection cannot carry.
    Vysledek v;
    ASSERT_TRUE(db.spojeni().proved(
        SqlKartyVyberu(QStringLiteral("10"), false, false).join(QLatin1Char('\n')), &v))
        << db.spojeni().chyba().toStdString();
    QStringList mimo;
    for (int i = 0; i < v.pocetRadku(); ++i)
        mimo << v.text(i, QStringLiteral("nomenkla")) + QLatin1Char(':') +
                    v.text(i, QStringLiteral("mimocp1250"));
    mimo.sort();
    EXPECT_EQ(mimo, (QStringList{QStringLiteral("1441:partiecela,partie"), QStringLiteral("1443:"),
                                 QStringLiteral("1444:nazevosiva")}));

    auto uk = spustNaStredisku(db);
    TForm1& okno = *uk;
    ASSERT_TRUE(okno.fazeZobrazeniHotova()) << zpravy.join(QLatin1Char('|')).toStdString();
    EditorDokladu* e = okno.editor();
    okno.akce(QStringLiteral("Novdoklad1"))->trigger();
    najdi<QDateEdit>(e, "DBDateEditDATUM")->setDate(QDate::currentDate());
    ASSERT_TRUE(e->kontrolaPole(najdi<QDateEdit>(e, "DBDateEditDATUM")));
    QLineEdit* partie = poleHlavicky(e, QStringLiteral("PARTIE"));
    partie->setText(QStringLiteral("260080001"));
    ASSERT_TRUE(e->kontrolaPole(partie));
    tlacitko(e, "suiButton21")->click();
    tlacitko(e, "suiButton12")->click();
    VyberKaret* vk = najdi<VyberKaret>(e, "VyberKaret");
    ASSERT_EQ(vk->pocetZobrazenych(), 3);
    auto vyber = [&](const char* nomenkla) {
        for (int j = 0; j < vk->pocetZobrazenych(); ++j) {
            vk->vyberRadek(j);
            if (vk->karta(QStringLiteral("nomenkla")) == QLatin1String(nomenkla))
                return j;
        }
        return -1;
    };
    const QString karty = Otisk(db, QStringLiteral("skarta"), SloupceKarty);
    struct Pripad {
        const char* nomenkla;
        const char* sloupce;
    } odmitnute[] = {{"1441", "partiecela,partie"}, {"1444", "nazevosiva"}};
    for (const auto& p : odmitnute) {
        const int r = vyber(p.nomenkla);
        ASSERT_GE(r, 0);
        // Marked in the list and in the card's details, with the reason.
        const QModelIndex i = vk->grid()->model()->index(r, 0);
        EXPECT_EQ(vk->grid()->model()->data(i, Qt::BackgroundRole).value<QColor>(),
                  QColor(255, 200, 0));
        const QLabel* detaily = vk->findChild<QLabel*>(QStringLiteral("LabelDetailyKarty"));
        ASSERT_TRUE(detaily);
        EXPECT_TRUE(detaily->text().contains(QStringLiteral("Nelze vzít do směsi")));
        EXPECT_TRUE(detaily->text().contains(QString::fromLatin1(p.sloupce)));
        zpravy.clear();
        najdi<QPushButton>(vk, "suiButton19")->click();
        EXPECT_EQ(zpravy, QStringList{ZpravaKartaMimoCp1250(QString::fromLatin1(p.sloupce))});
        EXPECT_EQ(poleRadku(e, QStringLiteral("PARTIECELA"))->text().trimmed(), QString());
    }
    // The card that really is "26-0126-??001-01" is not marked and is taken.
    const int r = vyber("1443");
    ASSERT_GE(r, 0);
    EXPECT_NE(vk->grid()
                  ->model()
                  ->data(vk->grid()->model()->index(r, 0), Qt::BackgroundRole)
                  .value<QColor>(),
              QColor(255, 200, 0));
    zpravy.clear();
    najdi<QPushButton>(vk, "suiButton19")->click();
    EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(poleRadku(e, QStringLiteral("PARTIECELA"))->text(),
              QStringLiteral("26-0126-??001-01"));
    poleRadku(e, QStringLiteral("MNOZSTVI"))->setText(QStringLiteral("10"));
    poleRadku(e, QStringLiteral("PR"))->setText(QStringLiteral("100"));
    tlacitko(e, "suiButton13")->click();
    EXPECT_EQ(Otisk(db, QStringLiteral("skarta"), SloupceKarty), karty);
    zpravy.clear();
    tlacitko(e, "suiButton15")->click();
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Zapsat provedené změny?")});
    EXPECT_FALSE(okno.editorOtevren());
    EXPECT_EQ(db.hodnota(QStringLiteral("select group_concat(concat(hex(partiecela), ':', "
                                        "round(zustatek)) order by nomenkla) from skarta where "
                                        "nomenkla <> ''")),
              QStringLiteral("32362D303132362DC398C3853030312D3031:100,"
                             "32362D303132362D3F3F3030312D3031:90,"
                             "32362D303132362D30303130312D3031:100"));
    EXPECT_EQ(db.pocet(QStringLiteral("smesi"),
                       QStringLiteral("smes = 0 and binary partiecela = '26-0126-??001-01'")),
              1);
}

// Another module wrote characters Windows-1250 cannot hold into one of the texts that
// opening a posted mixture for correction copies. Opened, those texts would read as "?" and
// the posting would store them so: the correction is refused on the server's finding, says
// which columns, and the database stays as it was. A document whose texts really hold "?"
// opens.
TEST_F(NepratelskeHodnoty, OpravaDokladuSTextemMimoCp1250) {
    TestDb db;
    const QString rok = QString::number(QDate::currentDate().year());
    struct Pripad {
        const char* nazev;
        const char* sloupce; // as the refusal names them; none: the document opens
        const char* popis = "Směs ? 'x'";
        const char* nazevSlozky = "Jílek";
        const char* partieSlozky = "26-0126-001%1-01";
        const char* navesky = "N?1";
        const char* poznamkaPalety = "";
        const char* obalKarty = "";
    } pripady[] = {
        {"cp1250, otazniky", nullptr},
        {"popis", "popis", "Směs 🌱 ØÅ"},
        {"nazev slozky", "nazevosiva", "Směs", "Jílek Ø"},
        {"partie slozky", "partiecela, smesipa.partiecela", "Směs", "Jílek", "26-0126-Ø1%1-01"},
        {"popis i nazev", "nazevosiva, popis", "中", "Jílek 🌱"},
        {"navesky obalu", "smesiobal.navesky", "Směs", "Jílek", "26-0126-001%1-01", "Ø"},
        {"poznamka palety", "smesipa.poznamka", "Směs", "Jílek", "26-0126-001%1-01", "",
         "paleta 中"},
        {"navesky karty smesi", "skarta.navesky", "Směs", "Jílek", "26-0126-001%1-01", "", "", "🌱"},
    };
    QStringList prikazy{
        QStringLiteral("insert into strtopc (stred, nazevstr, palety) values ('10', 'Sklad', 1)"),
        QStringLiteral("insert into kavlin (UcetniRok, CislovaniD, SM_JAKNC, SM_vyrobky, "
                       "zakl_mj, kontejnery_DO, uzavreneuo) values ('1', 0, 0, 'N', 'kg', 50, "
                       "'202001')")};
    const int n = static_cast<int>(std::size(pripady));
    for (int i = 0; i < n; ++i) {
        const Pripad& p = pripady[i];
        const QString doklad = QStringLiteral("261000000%1").arg(i);
        const QString smes = QStringLiteral("26-0126-005%1-01").arg(i);
        const QString slozka = S(p.partieSlozky).arg(i);
        prikazy << QStringLiteral(
                       "insert into smesi (cislodokla, rokd, stredisko, partie, podnik, lomeni, "
                       "partiecela, nazevosiva, popis, mnozstvi, mj, pr, nc, datum, smes, ulc, "
                       "datumzauct) values "
                       "('%1', '%2', '10', '26005%3', '0126', 0, '%4', 'Směs', %5, 100, 'kg', "
                       "100, 10, '%2-05-04', 1, 'C1', '1900-01-01'),"
                       "('%1', '%2', '10', '26001%3', '0126', 0, %6, %7, '', 100, 'kg', 100, 10, "
                       "'%2-05-04', 0, 'C2', '1900-01-01')")
                       .arg(doklad, rok, QString::number(i) + QStringLiteral("01"), smes,
                            Utf8Literal(S(p.popis)), Utf8Literal(slozka),
                            Utf8Literal(S(p.nazevSlozky)))
                << QStringLiteral("insert into smesiobal (cislodokla, stredisko, nomenkla, "
                                  "nazevosiva, mnozstvi, mj, navesky) values ('%1', '10', '9001', "
                                  "'Pytel', 4, 'ks', %2)")
                       .arg(doklad, Utf8Literal(S(p.navesky)))
                << QStringLiteral("insert into smesipa (cislodokla, cislo, partiecela, lomeni, "
                                  "stredisko, pocet, vahao1, mj, celkem, poznamka) values ('%1', "
                                  "%2, %3, 0, '10', 4, 25, 'kg', 100, %4)")
                       .arg(doklad, QString::number(i + 1), Utf8Literal(slozka),
                            Utf8Literal(S(p.poznamkaPalety)))
                << QStringLiteral("insert into skarta (partiecela, lomeni, stredisko, partie, "
                                  "podnik, nomenkla, nazevosiva, zustatek, smesi, mj, nc, ulc, "
                                  "navesky) values "
                                  "(%1, 0, '10', '26001%2', '0126', '1441', %3, 400, 100, 'kg', "
                                  "10, 'C2', ''),"
                                  "('%4', 0, '10', '26005%2', '0126', '', 'Směs', 100, 0, 'kg', "
                                  "10, 'C1', %5)")
                       .arg(Utf8Literal(slozka), QString::number(i) + QStringLiteral("01"),
                            Utf8Literal(S(p.nazevSlozky)), smes, Utf8Literal(S(p.obalKarty)));
    }
    // A document number that reads as another's.
    prikazy << QStringLiteral("insert into smesi (cislodokla, rokd, stredisko, partiecela, "
                              "popis, datum, smes) values "
                              "('2610Ø00009', '%1', '10', '26-0126-00591-01', 'Číslo', "
                              "'%1-05-04', 1),"
                              "('2610?00009', '%1', '10', '26-0126-00592-01', 'Návnada', "
                              "'%1-05-04', 1)")
                   .arg(rok);
    ASSERT_NO_FATAL_FAILURE(JinyModul(db, prikazy));
    auto otisk = [&] {
        return Otisk(db, QStringLiteral("smesi"),
                     QStringLiteral("cislodokla, partiecela, smes, "
                                    "popis, nazevosiva, mnozstvi")) +
               Otisk(db, QStringLiteral("smesiobal"), QStringLiteral("cislodokla, navesky")) +
               Otisk(db, QStringLiteral("smesipa"), QStringLiteral("cislodokla, poznamka, pocet")) +
               Otisk(db, QStringLiteral("skarta"), SloupceKarty + QStringLiteral(", navesky"));
    };
    auto uk = spustNaStredisku(db);
    TForm1& okno = *uk;
    ASSERT_TRUE(okno.fazeZobrazeniHotova()) << zpravy.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(okno.stav().PaletyStrediska);
    for (int i = 0; i < n; ++i) {
        const Pripad& p = pripady[i];
        SCOPED_TRACE(p.nazev);
        const QString doklad = QStringLiteral("261000000%1").arg(i);
        const QString pred = otisk();
        ASSERT_TRUE(okno.seznam()->vyber(doklad));
        zpravy.clear();
        okno.akce(QStringLiteral("Opravit1"))->trigger();
        if (!p.sloupce) {
            ASSERT_TRUE(okno.editorOtevren()) << zpravy.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(poleHlavicky(okno.editor(), QStringLiteral("POPIS"))->text(), S(p.popis));
            tlacitko(okno.editor(), "suiButton16")->click();
            EXPECT_FALSE(okno.editorOtevren());
        } else {
            EXPECT_FALSE(okno.editorOtevren());
            EXPECT_EQ(zpravy, QStringList{ZpravaDokladMimoCp1250(doklad, S(p.sloupce))});
            // Were it opened, posting it unchanged would show what it costs.
            if (okno.editorOtevren() && tlacitko(okno.editor(), "suiButton15")->isEnabled())
                tlacitko(okno.editor(), "suiButton15")->click();
            // The list stands at the refused document.
            EXPECT_EQ(okno.seznam()->vybranyDoklad(), doklad);
        }
        EXPECT_EQ(otisk(), pred);
    }
    EXPECT_EQ(db.pocet(QStringLiteral("smesi"), QStringLiteral("binary popis like '%?%'")), 1);

    // Both read as "2610?00009": the marked one is refused in the list (opened by its number
    // as read it would be the other), the one really so numbered opens.
    const QString cislo = QStringLiteral("2610?00009");
    ModelVysledku* m = okno.seznam()->modelSeznamu();
    int oznaceny = -1, skutecny = -1;
    for (int j = 0; j < m->rowCount(); ++j)
        if (m->text(j, QStringLiteral("cislodokla")) == cislo)
            (okno.seznam()->mimoCp1250(j).isEmpty() ? skutecny : oznaceny) = j;
    ASSERT_GE(oznaceny, 0);
    ASSERT_GE(skutecny, 0);
    EXPECT_EQ(okno.seznam()->mimoCp1250(oznaceny), QStringLiteral("cislodokla"));
    const QString pred = otisk();
    okno.seznam()->gridSeznam()->setCurrentIndex(m->index(oznaceny, 0));
    zpravy.clear();
    okno.akce(QStringLiteral("Opravit1"))->trigger();
    EXPECT_FALSE(okno.editorOtevren());
    EXPECT_EQ(zpravy, QStringList{ZpravaDokladMimoCp1250(cislo, QStringLiteral("cislodokla"))});
    EXPECT_EQ(otisk(), pred);
    okno.seznam()->gridSeznam()->setCurrentIndex(m->index(skutecny, 0));
    zpravy.clear();
    okno.akce(QStringLiteral("Opravit1"))->trigger();
    ASSERT_TRUE(okno.editorOtevren()) << zpravy.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(poleHlavicky(okno.editor(), QStringLiteral("POPIS"))->text(),
              QStringLiteral("Návnada"));
    tlacitko(okno.editor(), "suiButton16")->click();
}

// Where the cost centre keeps pallets, a card that cannot be read exactly offers none: its
// number as read ("26-0126-??001-01") would find the pallets of the card really named so.
TEST_F(NepratelskeHodnoty, KartaMimoCp1250NenabiziCiziPalety) {
    TestDb db;
    ASSERT_NO_FATAL_FAILURE(JinyModul(
        db,
        {QStringLiteral("insert into strtopc (stred, nazevstr, palety) values ('10', 'Sklad', 1)"),
         QStringLiteral("insert into kavlin (UcetniRok, CislovaniD, SM_JAKNC, SM_vyrobky, "
                        "zakl_mj, kontejnery_DO, uzavreneuo) values ('1', 0, 1, 'N', 'kg', 50, "
                        "'202001')"),
         QStringLiteral("insert into skarta (partiecela, lomeni, stredisko, partie, podnik, "
                        "nomenkla, nazevosiva, zustatek, mj, nc, ulc) values "
                        "('26-0126-ØÅ001-01', 0, '10', '26ØÅ00101', '0126', '1441', 'Jílek', "
                        "100, 'kg', 10, 'C1'),"
                        "('26-0126-??001-01', 0, '10', '26??00101', '0126', '1443', 'Jetel', "
                        "100, 'kg', 12, 'C2')"),
         QStringLiteral("insert into sklpalety (cislo, partiecela, lomeni, stredisko, pocet, "
                        "vahao1, mj, celkem, zbytek, zustatek) values "
                        "(7, '26-0126-??001-01', 0, '10', 4, 25, 'kg', 100, 0, 100)")}));
    auto uk = spustNaStredisku(db);
    TForm1& okno = *uk;
    ASSERT_TRUE(okno.fazeZobrazeniHotova()) << zpravy.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(okno.stav().PaletyStrediska);
    EditorDokladu* e = okno.editor();
    okno.akce(QStringLiteral("Novdoklad1"))->trigger();
    tlacitko(e, "suiButton21")->click();
    tlacitko(e, "suiButton12")->click();
    VyberKaret* vk = najdi<VyberKaret>(e, "VyberKaret");
    ASSERT_EQ(vk->pocetZobrazenych(), 2);
    for (int j = 0; j < vk->pocetZobrazenych(); ++j) {
        vk->vyberRadek(j);
        const bool nepresna = vk->karta(QStringLiteral("nomenkla")) == QLatin1String("1441");
        EXPECT_EQ(vk->karta(QStringLiteral("partiecela")), QStringLiteral("26-0126-??001-01"));
        EXPECT_EQ(vk->pocetPalet(), nepresna ? 0 : 1);
        EXPECT_EQ(najdi<QGroupBox>(vk, "PanelPaletyKontejnery")->isHidden(), nepresna);
    }
}

// The views of a lot (stock card, lot history, ULČ) get the texts as read: from a row whose
// lot or ULČ cannot be read exactly they would show another lot's card or another protocol.
// Such rows are marked in the list and the rows pane, the views refuse them and say why,
// and a lot that cannot be read exactly shows no pallets (those of the lot really so named
// would come). Clean rows of the same document keep every view.
TEST_F(NepratelskeHodnoty, PohledyZRadkuMimoCp1250) {
    TestDb db;
    const QString rok = QString::number(QDate::currentDate().year());
    ASSERT_NO_FATAL_FAILURE(JinyModul(
        db,
        {QStringLiteral("insert into strtopc (stred, nazevstr, palety) values ('10', 'Sklad', 1)"),
         QStringLiteral("insert into kavlin (UcetniRok, CislovaniD, SM_JAKNC, SM_vyrobky, "
                        "zakl_mj, kontejnery_DO, uzavreneuo) values ('1', 0, 1, 'N', 'kg', 50, "
                        "'202001')"),
         QStringLiteral("insert into smesi (cislodokla, rokd, stredisko, partie, partiecela, "
                        "nazevosiva, popis, mnozstvi, datum, smes, ulc) values "
                        "('2610000001', '%1', '10', '260050001', '26-0126-00500-01', 'Směs', "
                        "'Směs', 200, '%1-05-04', 1, 'C1Ø'),"
                        "('2610000001', '%1', '10', '26Ø010101', '26-0126-Ø0101-01', 'Jílek', '', "
                        "100, '%1-05-04', 0, 'C2'),"
                        "('2610000001', '%1', '10', '260010201', '26-0126-00102-01', 'Jetel', '', "
                        "100, '%1-05-04', 0, 'C3')")
             .arg(rok),
         QStringLiteral("insert into smesipa (cislodokla, cislo, partiecela, lomeni, stredisko, "
                        "pocet) values ('2610000001', 1, '26-0126-?0101-01', 0, '10', 4),"
                        "('2610000001', 2, '26-0126-00102-01', 0, '10', 4)")}));
    // The stock-card module stand-in records every call.
    {
        QFile f(prog + QStringLiteral("grem.exe"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho \"$*\" >> grem.zaznam\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", (prog + QStringLiteral(":")).toUtf8() + path);
    auto zaznam = [&] {
        QFile f(prog + QStringLiteral("grem.zaznam"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    auto uk = spustNaStredisku(db);
    TForm1& okno = *uk;
    ASSERT_TRUE(okno.fazeZobrazeniHotova()) << zpravy.join(QLatin1Char('|')).toStdString();
    const QColor znacka(255, 200, 0);
    ASSERT_TRUE(okno.seznam()->vyber(QStringLiteral("2610000001")));
    ModelVysledku* s = okno.seznam()->modelSeznamu();
    const int h = okno.seznam()->vybranyRadek();
    EXPECT_EQ(s->data(s->index(h, 0), Qt::BackgroundRole).value<QColor>(), znacka);
    EXPECT_TRUE(
        s->data(s->index(h, 0), Qt::ToolTipRole).toString().contains(QStringLiteral("ulc")));
    zpravy.clear();
    okno.akce(QStringLiteral("ZobrazitUL1"))->trigger();
    ASSERT_EQ(zpravy.size(), 1);
    EXPECT_TRUE(zpravy[0].contains(QStringLiteral("ulc"))) << zpravy[0].toStdString();
    zpravy.clear();
    okno.akce(QStringLiteral("Zobrazitsklkartu1"))->trigger();
    EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();

    ModelVysledku* r = okno.seznam()->modelRadku();
    ASSERT_EQ(r->rowCount(), 2);
    for (int j = 0; j < r->rowCount(); ++j) {
        const bool vadny = r->text(j, QStringLiteral("nazevosiva")) == S("Jílek");
        SCOPED_TRACE(vadny ? "Jilek" : "Jetel");
        okno.seznam()->gridRadky()->setCurrentIndex(r->index(j, 0));
        EXPECT_EQ(r->data(r->index(j, 0), Qt::BackgroundRole).value<QColor>() == znacka, vadny);
        EXPECT_EQ(r->data(r->index(j, 0), Qt::ToolTipRole)
                      .toString()
                      .contains(QStringLiteral("partie, partiecela")),
                  vadny);
        EXPECT_EQ(najdi<QTableView>(okno.seznam(), "DBGrid3")->model()->rowCount(), vadny ? 0 : 1);
        zpravy.clear();
        okno.akce(QStringLiteral("Historiepartie2"))->trigger();
        if (vadny) {
            ASSERT_EQ(zpravy.size(), 1);
            EXPECT_TRUE(zpravy[0].contains(QStringLiteral("partiecela, partie")))
                << zpravy[0].toStdString();
        } else {
            EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('|')).toStdString();
        }
    }
    qputenv("PATH", path);
    EXPECT_EQ(zaznam(), QStringLiteral("/TK 10 26-0126-00500-01 0\n"
                                       "/HP 26-0126-00102-01 0 260010201 Jetel 10\n"));
}

// Every command on the selected document hands its number or lot on (to a report, a dialog,
// an outside program); read from a marked row they would name another document or lot, so
// each is refused with the columns named, and nothing opens.
TEST_F(NepratelskeHodnoty, PrikazyNadRadkemMimoCp1250) {
    TestDb db;
    const QString rok = QString::number(QDate::currentDate().year());
    ASSERT_NO_FATAL_FAILURE(JinyModul(
        db,
        {QStringLiteral("insert into strtopc (stred, nazevstr, palety) values ('10', 'Sklad', 1)"),
         QStringLiteral("insert into kavlin (UcetniRok, CislovaniD, SM_JAKNC, SM_vyrobky, "
                        "zakl_mj, kontejnery_DO, uzavreneuo) values ('1', 0, 1, 'N', 'kg', 50, "
                        "'202001')"),
         QStringLiteral("insert into smesi (cislodokla, rokd, stredisko, partie, podnik, "
                        "partiecela, nazevosiva, popis, mnozstvi, mj, datum, smes) values "
                        "('2610Ø00009', '%1', '10', '26Ø059101', '0126', '26-0126-Ø0591-01', "
                        "'Směs', 'Směs', 100, 'kg', '%1-05-04', 1)")
             .arg(rok)}));
    auto uk = spustNaStredisku(db);
    TForm1& okno = *uk;
    ASSERT_TRUE(okno.fazeZobrazeniHotova()) << zpravy.join(QLatin1Char('|')).toStdString();
    ModelVysledku* m = okno.seznam()->modelSeznamu();
    ASSERT_EQ(m->rowCount(), 1);
    okno.seznam()->gridSeznam()->setCurrentIndex(m->index(0, 0));
    ASSERT_EQ(okno.seznam()->vybranyRadek(), 0);
    // A window a command opened despite the refusal is closed, and named.
    QStringList otevrene;
    QTimer hlidac;
    hlidac.setInterval(20);
    QObject::connect(&hlidac, &QTimer::timeout, [&] {
        QWidget* d = QApplication::activeModalWidget();
        if (d && !qobject_cast<QMessageBox*>(d)) {
            otevrene << QString::fromLatin1(d->metaObject()->className());
            d->close();
        }
    });
    hlidac.start();
    const struct {
        const char* polozka;
        const char* sloupce;
    } pripady[] = {
        {"Tisk míchacího protokolu", "cislodokla"},
        {"Tisk rozpisu", "cislodokla"},
        {"Tisk štítku na vzorek", "cislodokla"},
        {"Tisk štítku na paletu", "partiecela"},
        {"Tisk ULČ komponent", "cislodokla"},
        {"Generace Kalkulace", "cislodokla, partiecela"},
        {"Odeslat protokol na ÚKZÚZ", "cislodokla"},
        {"Založení palet", "partiecela"},
        {"Tisk štítků", "partiecela"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.polozka);
        QAction* a = nullptr;
        for (QAction* x : okno.findChildren<QAction*>())
            if (x->text() == QString::fromUtf8(p.polozka))
                a = x;
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled());
        zpravy.clear();
        a->trigger();
        QTest::qWait(50);
        ASSERT_EQ(zpravy.size(), 1) << zpravy.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(zpravy[0].contains(QStringLiteral("sloupcích %1 ").arg(S(p.sloupce))))
            << zpravy[0].toStdString();
        EXPECT_TRUE(otevrene.isEmpty()) << otevrene.join(QLatin1Char(',')).toStdString();
        otevrene.clear();
    }
    EXPECT_EQ(db.pocet(QStringLiteral("doklady")), 0);
}
