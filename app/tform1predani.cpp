// The main window's hand-overs of the selected document: a packaging line to the
// calculation module, the components' laboratory protocols.
#include "seznamdokladu.h"
#include "tfkontfa.h"
#include "tform1.h"
#include "tfsmeska.h"

#include <QTableView>

void TForm1::GeneraceKalkulace1Click() {
    // The packaging work table belongs to an open document while the editor is shown.
    if (!m_pracovni || editorOtevren())
        return;
    const int r = radekProPrikaz({QStringLiteral("cislodokla"), QStringLiteral("partiecela"),
                                  QStringLiteral("podnik"), QStringLiteral("lomeni")});
    if (r < 0)
        return;
    const ModelVysledku* m = m_seznam->modelSeznamu();
    DokladKalkulace d;
    d.stredisko = m_stav.stredisko;
    d.partiecela = m->text(r, QStringLiteral("partiecela"));
    d.podnik = m->text(r, QStringLiteral("podnik"));
    d.lomeni = m->text(r, QStringLiteral("lomeni"));
    d.cislodokla = m->text(r, QStringLiteral("cislodokla"));
    GeneraceKalkulace(m_stav, *m_pracovni, d, this);
}

void TForm1::TiskULkomponent1Click() {
    const int r = radekProPrikaz({QStringLiteral("cislodokla")});
    if (r >= 0)
        KontrolaUlcKomponent(m_stav,
                             m_seznam->modelSeznamu()->text(r, QStringLiteral("cislodokla")), this);
}
