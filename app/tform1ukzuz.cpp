// The main window's command that sends the mixing protocol of the selected document to
// the authority.
#include "dotaz.h"
#include "modelvysledku.h"
#include "seznamdokladu.h"
#include "tfodesukzuz.h"
#include "tform1.h"

void TForm1::OdeslatProtokolUKZUZClick() {
    const int r = radekProPrikaz({QStringLiteral("cislodokla")});
    if (r < 0)
        return;
    const Vysledek& v = m_seznam->modelSeznamu()->vysledek();
    const QString cislo = v.text(r, QStringLiteral("cislodokla"));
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
