#pragma once
// The compact text of a packaging line's tags ("1234500-4599,1234601") from the runs of
// official tags that the tags module printed for a lot, and the statements that ask the
// tags module for those runs.
#include <QString>
#include <QVector>

// One printed run of tags.
struct BehNavesek {
    QString odcis;
    QString docis;
    qint64 pocet = 0;
};

// The width of the tags columns.
inline constexpr int DelkaNavesek = 70;

// The last number of a run shortened to the characters from the first position (counted
// from the end, at least the 4th-last, at most the 11th-last) where both numbers agree.
// All digits: written as a number without leading zeros. Any other character in the part
// (tag numbers of other makers carry letters): the part is written as it stands, so a
// letter never stops the program and nothing of the number is lost.
QString KratkyDocis(const QString& odcis, const QString& docis);
// One entry: odcis alone for a single tag (or a run without a last number), otherwise
// odcis + "-" + the short form of docis.
QString ZaznamBehu(const BehNavesek& beh);
// The entries in the order given, joined with "," (no space).
QString SpojNavesky(const QVector<BehNavesek>& behy);

struct TextNavesek {
    QString text;
    bool zkraceno = false;
};
// The text cut to DelkaNavesek characters; zkraceno tells whether anything was cut.
TextNavesek OrizniNavesky(const QString& text);

// The check for the tags module's procedure in the connected database.
QString SqlProceduraNavesek(const QString& databaze);
// The call that fills _nnavesky_partie for a lot.
QString SqlSeznamNavesek(const QString& partiecela);
