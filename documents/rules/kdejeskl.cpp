/*
 * Builds the statements that gather the movements of one lot and sub-lot into a workstation's
 * scratch table. The table is dropped and recreated from the PV rows, then the DL, VN, VP, KA, SM
 * and KS rows are appended, and three updates copy a purchase price onto the KA, SM and KS rows.
 * The statements come back as plain text, which the caller runs in the given order, with a
 * parallel list of trace checkpoints. JmenoTabulkyPohybu and TabulkaPohybu name that table from
 * the workstation number, and the lookup uses the quoted form.
 */
#include "kdejeskl.h"

#include "hodnoty.h"
#include "stanice.h"

#include <QVector>

QString JmenoTabulkyPohybu(const QString& cisloPC) {
    return JmenoTabulkyStanice(cisloPC, QStringLiteral("smesi"));
}

QString TabulkaPohybu(const QString& cisloPC) {
    return TabulkaStanice(cisloPC, QStringLiteral("smesi"));
}

QStringList PrikazyKdeJeSkl(const QString& cisloPC, const QString& partiecela, qint64 lomeni,
                            QVector<int>* body) {
    // The lot goes in quoted by SqlText and the sub-lot as a bare integer, so lomeni 3 gives
    // "lomeni = 3" in every statement.
    const QString t = TabulkaPohybu(cisloPC);
    const QString lot = SqlText(partiecela);
    const QString lo = QString::number(lomeni);
    // Column list of the VP, KA, SM and KS inserts. The select fills it by position, so in the SM
    // and KS inserts the smes value lands in pohyb.
    const QString sloupce = QStringLiteral(" (doklad,cislodokla,pohyb,datum,datumzauct,mnozstvi)");
    QStringList p;
    QVector<int> b;
    // Appends a statement and its checkpoint together, so p and b keep the same length and b[i]
    // belongs to p[i]. A checkpoint of 0 marks a statement after which nothing is traced.
    auto pridej = [&](const QStringList& radky, int bod) {
        p << radky.join(QLatin1Char('\n'));
        b << bod;
    };
    pridej({QStringLiteral("drop table if exists ") + t}, 402);
    // The create takes its columns from this select, so only it gives the table its nc and
    // cislofakt columns. Every later insert and update relies on them and must run after it.
    pridej({QStringLiteral("create table ") + t,
            QStringLiteral(
                " select \"PV\" as doklad,pv.cislodokla,pv.dp as pohyb,pv.datum,pv.datumzauct,"
                "pvrad.hmotnostpv as mnozstvi,pv.cislofakt,pvrad.nc"),
            QStringLiteral(" from pvrad"),
            QStringLiteral(" LEFT JOIN pv ON pv.cislodokla=pvrad.cislodokla"),
            QStringLiteral(" where pvrad.partiecela = ") + lot,
            QStringLiteral(" and pvrad.lomeni = ") + lo},
           403);
    // DL rows name no pohyb, nc or cislofakt, so those columns stay unset in them.
    pridej({QStringLiteral("insert into ") + t +
                QStringLiteral(" (doklad,cislodokla,datum,datumzauct,mnozstvi)"),
            QStringLiteral(
                " select \"DL\" as doklad,dl.cislodokla,dl.datumvn1,dl.datumzauct,dlrad.hmotnostvn "
                "as mnozstvi"),
            QStringLiteral(" from dlrad"),
            QStringLiteral(" LEFT JOIN dl ON dl.cislodokla=dlrad.cislodokla"),
            QStringLiteral(" where dlrad.partiecela = ") + lot,
            QStringLiteral(" and dlrad.lomeni = ") + lo},
           404);
    pridej(
        {QStringLiteral("insert into ") + t +
             QStringLiteral(" (doklad,cislodokla,pohyb,datum,datumzauct,mnozstvi,cislofakt)"),
         QStringLiteral(
             " select \"VN\" as doklad,vn.cislodokla,vn.druhvydeje as pohyb,vn.datumvn1 as datum,"
             "vn.datumzauct,vnrad.hmotnostvn as mnozstvi,vn.cislofakt"),
         QStringLiteral(" from vnrad"),
         QStringLiteral(" LEFT JOIN vn ON vn.cislodokla=vnrad.cislodokla"),
         QStringLiteral(" where vnrad.partiecela = ") + lot,
         QStringLiteral(" and vnrad.lomeni = ") + lo},
        405);
    pridej({QStringLiteral("insert into ") + t + sloupce,
            QStringLiteral(" select \"VP\" as doklad,cislodokla,pohyb,datum,datumzauct, mnozstvi"),
            QStringLiteral(" from vp where "), QStringLiteral(" vp.partiecela = ") + lot,
            QStringLiteral(" and vp.lomeni = ") + lo},
           406);
    // KA rows leave out the pv9 rows with pohyb "9"; those rows serve only the next update as the
    // source of the price.
    pridej({QStringLiteral("insert into ") + t + sloupce,
            QStringLiteral(" select \"KA\" as doklad,cislodokla,pohyb,datum,datumzauct, mnozstvi"),
            QStringLiteral(" from pv9 where "), QStringLiteral(" pv9.partiecela = ") + lot,
            QStringLiteral(" and pv9.lomeni = ") + lo, QStringLiteral(" and pv9.pohyb <> \"9\"")},
           0);
    // Each KA row takes NC from the pv9 row with the same document number and pohyb "9". This must
    // follow the KA insert, or it finds no rows to update.
    pridej(
        {QStringLiteral("UPDATE ") + t + QStringLiteral(" x, pv9 a SET x.NC=a.NC"),
         QStringLiteral(" where x.doklad=\"KA\" and x.cislodokla=a.CISLODOKLA and a.POHYB=\"9\"")},
        407);
    pridej({QStringLiteral("insert into ") + t + sloupce,
            QStringLiteral(" select \"SM\" as doklad,cislodokla,smes,datum,datumzauct, mnozstvi"),
            QStringLiteral(" from smesi where "), QStringLiteral(" smesi.partiecela = ") + lot,
            QStringLiteral(" and smesi.lomeni = ") + lo,
            QStringLiteral(" and smesi.smes <> \"1\"")},
           0);
    // As for KA: each SM row takes NC from its document's smesi row with smes "1", which is the
    // line the insert above leaves out.
    pridej(
        {QStringLiteral("UPDATE ") + t + QStringLiteral(" x, smesi a SET x.NC=a.NC"),
         QStringLiteral(" where x.doklad=\"SM\" and x.cislodokla=a.CISLODOKLA and a.smes=\"1\"")},
        408);
    pridej({QStringLiteral("insert into ") + t + sloupce,
            QStringLiteral(" select \"KS\" as doklad,cislodokla,smes,datum,datumzauct, mnozstvi"),
            QStringLiteral(" from krsmesi where "), QStringLiteral(" krsmesi.partiecela = ") + lot,
            QStringLiteral(" and krsmesi.lomeni = ") + lo},
           0);
    // Each KS row takes NC from its document's krsmesi row with smes "1".
    pridej(
        {QStringLiteral("UPDATE ") + t + QStringLiteral(" x, krsmesi a SET x.NC=a.NC"),
         QStringLiteral(" where x.doklad=\"KS\" and x.cislodokla=a.CISLODOKLA and a.smes=\"1\"")},
        409);
    // The checkpoints are handed back only when a pointer is given; the statements are returned
    // either way.
    if (body)
        *body = b;
    return p;
}
