#pragma once
// The hand-over of a packaging line to the suite's calculation module "hurn.exe", the
// number it hands back in "pv9smes.txt", and the check that the module is not running.
#include "desetinne.h"

#include <QByteArray>
#include <QLatin1String>
#include <QList>
#include <QString>
#include <QStringList>

inline constexpr QLatin1String ProgramKalkulace("hurn.exe");
inline constexpr QLatin1String SouborCislaKalkulace("pv9smes.txt");

// The mixture document as the list shows it, and the current cost centre.
struct DokladKalkulace {
    QString stredisko;
    QString partiecela;
    QString podnik;
    QString lomeni;
    QString cislodokla;
};

// The chosen packaging line of "smesiob.dbf".
struct ObalKalkulace {
    Desetinne mnozstvi;
    Desetinne vahao1;
    QString nomenkla;
    QString navesky;
    Desetinne poceto;
};

// The module's arguments after its name: "/NKA", the document's cost centre, lot,
// enterprise and sub-lot, the line's quantity, weight of one package, item code and tags,
// the document number, the number of packages. Numbers as the grid shows them, with the
// decimal comma. Each value is one argument, so a blank or a quote inside stays in it.
QStringList ArgumentyKalkulace(const DokladKalkulace& d, const ObalKalkulace& o);

// The calculation number in the module's hand-back file (Windows-1250): its text without
// the line break the module ends it with and without other surrounding white space; empty
// when the file holds nothing else.
QString CisloKalkulace(const QByteArray& obsah);
// The statement that records the number on the packaging line.
QString PrikazCislaKalkulace(const QString& cislo, qint64 id);

// A process of the system as its process list names it.
struct BeziciProces {
    qint64 pid = 0;
    QString jmeno;         // the name the system gives it (a script's own file name)
    QString cesta;         // its executable's full path ("" when not readable)
    QStringList argumenty; // its command line, the program first
};
// The running processes (zombies left out); empty where the system offers no list.
QList<BeziciProces> BeziciProcesy();
// Whether the process is the program `jmeno` (by its file name, ignoring case) or runs the
// file `cesta` (the full path, ignoring case), by the system's name for it, its
// executable or the program of its command line.
bool JeProgram(const BeziciProces& p, const QString& jmeno, const QString& cesta);
