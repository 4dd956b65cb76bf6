// The main window's label commands: each takes the document selected in the list and
// hands its values to the labels' own functions.
#include "tform1.h"

#include "modelvysledku.h"
#include "seznamdokladu.h"
#include "tfstitpal.h"
#include "ttiskfors2.h"

// The sample label takes the document number as text and the row's id as an integer;
// radekProPrikaz is given the columns the command reads.
void TForm1::Tiskttkunavzorek1Click() {
    const int r = radekProPrikaz({QStringLiteral("cislodokla")});
    // A negative row means there is no row to act on, and no label is printed.
    if (r < 0)
        return;
    const Vysledek& v = m_seznam->modelSeznamu()->vysledek();
    const QString cislo = v.text(r, QStringLiteral("cislodokla"));
    TiskStitkuVzorku(m_stav, cislo, v.cele(r, QStringLiteral("id")), this);
}

void TForm1::Tiskttkunapaletu1Click() {
    // The single pallet label needs partiecela and lomeni, and passes both on as text.
    const int r = radekProPrikaz({QStringLiteral("partiecela"), QStringLiteral("lomeni")});
    if (r < 0)
        return;
    const Vysledek& v = m_seznam->modelSeznamu()->vysledek();
    TiskStitkuPalety(m_stav, v.text(r, QStringLiteral("partiecela")),
                     v.text(r, QStringLiteral("lomeni")), this);
}

void TForm1::Tiskttk1Click() {
    const int r = radekProPrikaz({QStringLiteral("druh"), QStringLiteral("partiecela"),
                                  QStringLiteral("lomeni"), QStringLiteral("stredisko")});
    if (r < 0)
        return;
    const Vysledek& v = m_seznam->modelSeznamu()->vysledek();
    // Unlike the single pallet label, lomeni is read here as an integer through cele, while druh,
    // partiecela and stredisko stay text.
    TiskStitkuPalet(m_stav, v.text(r, QStringLiteral("druh")),
                    v.text(r, QStringLiteral("partiecela")), v.cele(r, QStringLiteral("lomeni")),
                    v.text(r, QStringLiteral("stredisko")), this);
}
