/*
 * Each function returns its statement as a list of fragments. Every value goes through SqlText,
 * and the list and rows statements add the check column. UdelejSQL puts a caller's filter between
 * "from smesi" and the cost centre condition. The statements for a new document name the server
 * variable @CiDo instead of a number, so they can go in the posting's own batch.
 */
#include "seznamsql.h"

#include "hodnoty.h"
#include "kodovani.h"
#include "otevreni.h"

#include <QRegularExpression>

namespace {
// The check column of a row of smesi, computed with the rows: no round trip more.
QString kontrolaCp1250() {
    // Aliased to SloupecMimoCp1250, the name under which the list and rows panes read the column.
    return SqlSloupceMimoCp1250(SloupceTextuSmesi()) + QStringLiteral(" as ") +
           QLatin1String(SloupecMimoCp1250);
}
} // namespace

QStringList UdelejSQL(const QString& stredisko, const QString& filtrSQL, const QString& rok,
                      const QString& trideni) {
    QStringList s;
    // The filter's "where" follows "from smesi".
    s << QStringLiteral("select *, ") + kontrolaCp1250() + QStringLiteral(" from smesi");
    s << filtrSQL;
    // A set filter brings its own "where", so the cost centre is joined with AND; for example
    // "where x = 1" becomes "… from smesi where x = 1 AND stredisko = …". With no filter this line
    // opens the where clause.
    if (!filtrSQL.isEmpty())
        s << QStringLiteral(" AND stredisko = ") + SqlText(stredisko);
    else
        s << QStringLiteral(" where stredisko = ") + SqlText(stredisko);
    // Header rows carry smes = 1; SqlRadkyDokladu takes the same table's component rows with smes
    // = 0.
    s << QStringLiteral(" and smes = 1");
    if (!rok.isEmpty())
        s << QStringLiteral(" AND rokd = ") + SqlText(rok);
    // The ordering comes last, normally as built by TrideniPodle.
    s << trideni;
    return s;
}

QStringList SqlPaletyStrediska(const QString& stredisko) {
    return {QStringLiteral("select PALETY from strtopc"),
            QStringLiteral(" where STRED = ") + SqlText(stredisko)};
}

QStringList SqlRadkyDokladu(const QString& cislodokla) {
    return {QStringLiteral("select smesi.*, ") + kontrolaCp1250() + QStringLiteral(" from smesi"),
            QStringLiteral(" where cislodokla = ") + SqlText(cislodokla),
            QStringLiteral(" and smesi.smes = 0")};
}

QStringList SqlPaletyRadku(const QString& cislodokla, const QString& partiecela, qint64 lomeni) {
    return {QStringLiteral("select * from smesipa"),
            QStringLiteral(" where cislodokla = ") + SqlText(cislodokla),
            QStringLiteral(" AND partiecela = ") + SqlText(partiecela),
            QStringLiteral(" AND lomeni = ") + QString::number(lomeni)};
}

QStringList SqlRadkyNovehoDokladu() {
    return {QStringLiteral("select smesi.* from smesi"),
            QStringLiteral(" where cislodokla = @CiDo"), QStringLiteral(" and smesi.smes = 0")};
}

QStringList SqlPaletyNovehoDokladu() {
    return {QStringLiteral("select * from smesipa"), QStringLiteral(" where cislodokla = @CiDo")};
}

QString TrideniPodle(const QString& pole, bool sestupne) {
    // The field goes into the statement unquoted, so only a plain identifier passes. ("cena",
    // true) gives "order by cena DESC", while "", "smesi.cena" or "a b" fall back to cislodokla
    // descending.
    static const QRegularExpression identifikator(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifikator.match(pole).hasMatch())
        return QStringLiteral("order by cislodokla  DESC");
    return QStringLiteral("order by ") + pole + (sestupne ? QStringLiteral(" DESC") : QString());
}
