#pragma once
// The rules of opening a posted document for correction, as plain functions.
#include "desetinne.h"

#include <QString>
#include <QStringList>
#include <QVector>

enum class Zauctovani { Ne, Uctuje, Zauctovan };
// By the header's datumzauct as "yyyy-mm-dd" text: after 2002-11-11 posted, after
// 1900-01-01 being posted, otherwise (also none) not posted.
Zauctovani StavZauctovani(const QString& datumzauct);
QString ZpravaZauctovani(Zauctovani z);

struct PohybPartie {
    QString doklad;
    QString cislodokla;
    QString datumzauct; // as the server sends it; "" for none
    Desetinne nc;
};

struct KontrolaOpravy {
    int StavZapisu = 0;
    QStringList zpravy; // empty: no refusal
};

// The later movements of the mixed lot by SM_JAKNC; the scan ends after the first row
// that is refused. With SM_JAKNC 1 a row may be refused on both counts, and then both
// messages are given.
KontrolaOpravy KontrolaPohybu(const QVector<PohybPartie>& pohyby, int SM_JAKNC, Desetinne ncDokladu,
                              int stavZapisu);

// The text columns of smesi: what the document list shows and a correction copies into the
// work tables. A value the Windows-1250 connection cannot carry reads as another text there.
const QStringList& SloupceTextuSmesi();
// The header row of a document opened for correction, with the column "mimocp1250": the
// columns, among every row the opening copies (the document's rows, its packaging, its
// pallets where the cost centre keeps them, and the packaging of the mixture's stock card),
// whose value the connection cannot carry, comma-separated and empty when none. The server
// finds them in the same statement; columns of another table than smesi carry its name.
QString SqlHlavickyOpravy(const QString& cislodokla, bool palety, const QString& stredisko);
// The names the server gave, each once, in the order of the tables and their columns.
QString SloupceMimoCp1250Dokladu(const QString& zeServeru);
// The refusal of a correction of such a document.
QString ZpravaDokladMimoCp1250(const QString& cislodokla, const QString& sloupce);

// The stock cards offered for components.
QStringList SqlNactiSkl(const QString& stredisko, bool iKalkulace, bool iNeuznane);
// ObalKarty of the mixture's stock card.
QStringList SqlObalKarty(const QString& partiecela, qint64 lomeni, const QString& stredisko);

// The stock-card module's command lines, as arguments after the program name.
QStringList ArgumentyKarty(const QString& stredisko, const QString& partiecela,
                           const QString& lomeni);
QStringList ArgumentyHistorie(const QString& partiecela, const QString& lomeni,
                              const QString& partie, const QString& nazevosiva,
                              const QString& stredisko);
// The same as one command line: every part in double quotes, separated by single blanks.
QString PrikazovyRadek(const QString& program, const QStringList& argumenty);
