#pragma once
// The mixing protocol ("Míchací protokol směsi", report kind 20): the supplier, the
// mixture's name, lot, weight, use and packaging, one line per component lot, and when
// the protocol was received by ÚKZÚZ.
#include "nastavenismesi.h"
#include "pasmaprotokolu.h"

#include <QString>

class QWidget;

class TfTsmesiM2 : public SestavaDokladu {
public:
    // data: the rows of DotazProtokolu, header first; soubor: the packaging file.
    TfTsmesiM2(StavProgramu& stav, Vysledek data, QString souborObalu);

    bool NaKg() const { return m_naKg; }
    const QString& OddelovacDilu() const { return m_oddelovacDilu; }
    // Whether the protocol has been received by ÚKZÚZ (the header's `slonaukzuz`).
    bool Odeslano() const;

private:
    void vytvorRozvrzeni();
    void zacatekBehu();
    bool titulPredTiskem(Pasmo& p);
    bool detailPredTiskem(Pasmo& p);
    bool souhrnPredTiskem(Pasmo& p);

    QString m_souborObalu;
    bool m_naKg = false;
    QString m_oddelovacDilu = QStringLiteral("/");
    NastaveniSmesi::Dodavatel m_dodavatel;
    PosunPodLogem m_podLogem;
};

// The packaging file of the protocol and the breakdown, in the program directory.
QString SouborObaluProtokolu(const StavProgramu& stav);
// Writes the document's packaging file and reads its rows for the protocol (one round
// trip); false and why when either fails.
bool PripravProtokol(StavProgramu& stav, const QString& cislodokla, Vysledek* data, QString* chyba);

// Prints the mixing protocol of that document through the preview dialog (kind 20): writes
// the packaging file "tsmeso2.txt" into the program directory, reads the document's rows,
// and returns when the preview has been closed and its PDF filed (among the ULČ documents
// too when that is set and the protocol was received). The offer to send an unsent
// protocol first is the caller's.
void TiskMichacihoProtokolu(StavProgramu& stav, const QString& cislodokla, QWidget* rodic);
