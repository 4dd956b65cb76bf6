// The main window's print items of the mixing protocol and of the breakdown.
#include "modelvysledku.h"
#include "seznamdokladu.h"
#include "tfodesukzuz.h"
#include "tform1.h"
#include "tfrozpis.h"
#include "tsmesim2.h"

void TForm1::NabidniOdeslaniProtokolu(const QString& cislodokla) {
    // The sending dialog in its print mode closes itself after a successful send; the print
    // goes on either way, with the time of receipt or "neodesláno".
    OdesliProtokolUKZUZ(m_stav, m_volby.adresar, cislodokla, true, this);
}

void TForm1::Tiskmichacihoprotokolu1Click() {
    const int r = radekProPrikaz({QStringLiteral("cislodokla")});
    if (r < 0)
        return;
    const QString cislo = m_seznam->modelSeznamu()->text(r, QStringLiteral("cislodokla"));
    // The time of receipt is what the printed copy is for: an unsent protocol is offered
    // for sending first.
    if (m_seznam->modelSeznamu()->vysledek().jeNull(
            r, m_seznam->modelSeznamu()->vysledek().index(QStringLiteral("slonaukzuz"))))
        NabidniOdeslaniProtokolu(cislo);
    TiskMichacihoProtokolu(m_stav, cislo, this);
    m_seznam->UdelejSQL(cislo);
}

void TForm1::Tiskrozpisu1Click() {
    const int r = radekProPrikaz({QStringLiteral("cislodokla")});
    if (r < 0)
        return;
    const ModelVysledku* m = m_seznam->modelSeznamu();
    const QString cislo = m->text(r, QStringLiteral("cislodokla"));
    {
        TFrozpis rozpis(m_stav, cislo, m->text(r, QStringLiteral("nazevosiva")),
                        m->vysledek().cislo(r, QStringLiteral("mnozstvi")),
                        m->text(r, QStringLiteral("mj")), this);
        rozpis.exec();
    }
    m_seznam->UdelejSQL(cislo);
}
