#pragma once
// Statements of the document list, built line by line as they are sent.
#include <QString>
#include <QStringList>

// The list's computed column: the names of the row's text columns whose value the
// Windows-1250 connection cannot carry (comma-separated; empty when the row reads exactly).
inline constexpr char SloupecMimoCp1250[] = "mimocp1250";

// The list: every header row of the cost centre, optionally one year ("" for all years),
// with the filter's "where …" first when one is set, and the column SloupecMimoCp1250.
QStringList UdelejSQL(const QString& stredisko, const QString& filtrSQL, const QString& rok,
                      const QString& trideni);
QStringList SqlPaletyStrediska(const QString& stredisko);
// The component rows of a document, with the column SloupecMimoCp1250.
QStringList SqlRadkyDokladu(const QString& cislodokla);
QStringList SqlPaletyRadku(const QString& cislodokla, const QString& partiecela, qint64 lomeni);
// The rows and every pallet of the document whose number is in the variable @CiDo (the
// list after a posting, in the posting's own round trip).
QStringList SqlRadkyNovehoDokladu();
QStringList SqlPaletyNovehoDokladu();
// "order by <field>" or "order by <field> DESC"; a field name that is not a plain
// identifier gives the initial order instead.
QString TrideniPodle(const QString& pole, bool sestupne);
