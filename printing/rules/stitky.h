#pragma once
// The rules of the labels: the sample labels' queries, packaging texts, weight and the
// places of a sheet; the pallet label's weight line; the pallet export for the suite's
// label program; the saved texts of the label fields.
#include "desetinne.h"

#include <QString>
#include <QStringList>

class TabulkaDbf;
class Vysledek;

// ---- Sample labels ----

// The header row with the stock-card columns the label prints, by its `id`.
QString DotazStitkuVzorku(qint64 id);

// The two packaging texts of the labels, one line each: "5 x 25 kg,   " per row, and the
// tags "1-20,   " per row.
struct TextyObalu {
    QString pocty;
    QString navesky;
};
TextyObalu TextyObaluStitku(const Vysledek& obaly);

inline constexpr const char* SouborPoctuObalu = "tsmeso2.txt";
inline constexpr const char* SouborNavesekObalu = "tsmeso3.txt";
// Deletes both files in adresar and, when the document has packaging rows, writes them
// anew (Windows-1250, one line each). Answers false with *chyba when a file cannot be
// deleted or written.
bool ZapisSouboryObalu(const QString& adresar, const Vysledek& obaly, QString* chyba);
// The first line of a Windows-1250 text file; empty when the file is missing.
QString PrvniRadekSouboru(const QString& cesta);

// The weight a label prints, in kg: a quantity in any other unit is in tonnes.
QString HmotnostStitku(Desetinne mnozstvi, const QString& mj);

// A sheet holds four labels. The start place and the records follow the dialog's picture:
// 1 top left, 2 top right, 3 bottom left, 4 bottom right, and so on for the next sheets.
inline constexpr int StitkuNaArchu = 4;
// The places the report lays out for that many records: whole sheets.
int PocetMistStitku(int zaznamu);
// The record (from 0) printed on a place of the report, -1 for a place left blank. The
// report fills each sheet column by column (top left, bottom left, top right, bottom
// right), so place k of a sheet shows the record of the picture's place at that spot.
int ZaznamNaMiste(int misto, int zaznamu);

// ---- Pallet labels ----

// The lot's stock card at the cost centre.
QString DotazKartyPalety(const QString& partiecela, const QString& lomeni,
                         const QString& stredisko);
// The packages' total weight.
Desetinne CelkemPalety(Desetinne poceto1, Desetinne vahao1);
// The weight line of the label: "40  x  25 kg  =  1000 kg" (the count as a whole number,
// two blanks around "x" and "=").
QString RadekVahyPalety(Desetinne poceto1, Desetinne vahao1, const QString& mj, Desetinne celkem);

// The lot's pallets with the species names in five languages, for the label program.
QString DotazPaletKotr(const QString& druh, const QString& partiecela, qint64 lomeni,
                       const QString& stredisko);
// The weight of one pallet as the label program prints it: "1 x 500 kg" for one package,
// "40 x 25 kg = 1000 kg" otherwise.
QString VahaKotr(qint64 pocet, Desetinne vahao1, const QString& mj, Desetinne celkem);
// One record per pallet row appended to the open "KOTR.DBF", each posted.
bool ZapisPaletyDoKotr(TabulkaDbf& kotr, const Vysledek& palety, QString* chyba);

// ---- Saved texts ----

// The saved texts of a field: the file's lines (Windows-1250); none when it is missing.
QStringList NactiUlozeneTexty(const QString& cesta);
// Writes the list back, one text per line (Windows-1250), replacing the file.
bool ZapisUlozeneTexty(const QString& cesta, const QStringList& texty, QString* chyba = nullptr);
