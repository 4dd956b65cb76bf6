// The main window's command that sends the mixing protocol of the selected document to
// the authority.
#include "dotaz.h"
#include "filtr.h"
#include "modelvysledku.h"
#include "seznamdokladu.h"
#include "tfodesukzuz.h"
#include "tform1.h"

void TForm1::OdeslatProtokolUKZUZClick() {
    const int r = m_seznam->vybranyRadek();
    if (r < 0)
        return;
    const Vysledek& v = m_seznam->modelSeznamu()->vysledek();
    const QString cislo = v.text(r, QStringLiteral("cislodokla"));
    if (cislo.isEmpty())
        return;
    // A number the list could not read exactly may be another document's.
    if (PoleMimoCp1250(QStringLiteral("cislodokla"), m_seznam->mimoCp1250(r))) {
        dotaz(QStringLiteral("Číslo dokladu %1 nelze přečíst přesně (obsahuje znaky mimo "
                             "Windows-1250); protokol nelze odeslat.")
                  .arg(cislo),
              {QStringLiteral("OK")}, Ikona::Stop, this);
        return;
    }
    if (!v.jeNull(r, v.index(QStringLiteral("slonaukzuz")))) {
        dotaz(QStringLiteral("Protokol odeslán ") +
                  v.datumCas(r, QStringLiteral("slonaukzuz"))
                      .toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")),
              {QStringLiteral("OK")}, Ikona::Informace, this);
        return;
    }
    OdesliProtokolUKZUZ(m_stav, m_volby.adresar, cislo, false, this);
    // The list shows the new date at once; an open document stays open below it.
    if (editorOtevren())
        m_seznam->UdelejSQL(cislo);
    else
        NavratDoSeznamu(cislo);
}
