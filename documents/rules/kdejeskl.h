#pragma once
// Where a lot went: the per-workstation table "tmp" + CisloPC + "smesi" with one row per
// document row of the suite that moved the lot.
#include <QString>
#include <QStringList>

// The plain name of the workstation's scratch table of a lot's movements, and the same
// name quoted for statements.
QString JmenoTabulkyPohybu(const QString& cisloPC);
QString TabulkaPohybu(const QString& cisloPC);
// The statements of the lookup in order, each as its lines joined by "\n"; the trace
// checkpoint written after each statement is in *body (402 … 409, 0 for none).
QStringList PrikazyKdeJeSkl(const QString& cisloPC, const QString& partiecela, qint64 lomeni,
                            QVector<int>* body = nullptr);
