#pragma once
// What the document reports share: the printed mixture document, the mixing protocol and
// its breakdown run one document's rows through the same page frame (the running header
// from the second page on, the footer naming the document), the same logo that pushes the
// title down, the same navy headings and, in the protocol and the breakdown, the same
// packaging memo.
#include "sestava.h"
#include "stavprogramu.h"
#include "vysledek.h"

#include <QHash>
#include <QString>

// One document's rows printed by a band report; the report keeps its own copy of the rows
// for every run.
class SestavaDokladu {
public:
    SestavaDokladu(const SestavaDokladu&) = delete;
    SestavaDokladu& operator=(const SestavaDokladu&) = delete;

    Sestava& sestava() { return m_sestava; }

protected:
    SestavaDokladu(StavProgramu& stav, Vysledek data);
    ~SestavaDokladu() = default;

    // A4 portrait in one column with 10 mm margins, one record per row, the header and
    // the footer, whose imprint names the document as `vPaticce`; answers the width.
    double zalozStranky(const QString& nazev, const QString& vPaticce);
    QString pole(const QString& jmeno) const;     // the current record's field text
    QString hlavicka(const QString& jmeno) const; // the first row's, the document's own

    StavProgramu& m_stav;
    Vysledek m_data;
    Sestava m_sestava;
};

// The column where the title's values start beside their captions.
constexpr double SloupecHodnot = 84;

// A heading in navy, 18 pt bold.
Prvek Nadpis(const QString& jmeno, const QRectF& misto, const QString& text,
             Qt::Alignment zarovnani);
// The title's logo ("QRImageLogo"), empty until NactiLogo.
Prvek Logo();
// The logo is the workstation's own "logo.bmp" in the working directory, at its own size
// (one pixel one layout unit); without the file the title prints without a picture.
void NactiLogo(Pasmo& titul);
// A caption at the title's left edge, 8 pt, 3 units below the top of the value beside it.
Prvek Popisek(const char* jmeno, const char* text, double y, double sirka = SloupecHodnot - 4);

// The packaging's captions and memo in a title at that height, from the values' column
// to the right edge.
void PridejObaly(Pasmo& titul, double y, double sirka);
// The memo filled from the packaging file, its font as small as its line count needs.
void NactiObaly(Pasmo& titul, const QString& soubor);

// "Vytištěno:" and the time of printing in a summary at that height.
void PridejVytisteno(Pasmo& souhrn, double y);
void VyplnVytisteno(Pasmo& souhrn);

// A date as the title prints it, nothing for none.
QString DatumTitulu(const QDate& datum);

// Everything of a title from one height down, which a logo reaching that height pushes
// below itself, the title growing by as much. Made once the title is laid out.
class PosunPodLogem {
public:
    PosunPodLogem() = default;
    PosunPodLogem(const Pasmo& titul, double od);
    void proved(Pasmo& titul) const;

private:
    double m_od = 0;
    double m_vyska = 0;
    QHash<QString, double> m_puvodniY;
};
