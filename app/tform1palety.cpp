// The pallets in the main window: "Založení palet" for the document selected in the list,
// and the pallet picker, made once here and lent to the editor.
#include "editordokladu.h"
#include "modelvysledku.h"
#include "pracovnitabulky.h"
#include "seznamdokladu.h"
#include "tform1.h"
#include "tfsklpalety.h"
#include "tfzapalety.h"

#include <QAction>

// Called from vytvorMenu once the editor exists. It connects the menu item, makes the picker once
// as a child of the window, and gives the editor a callback that lends the picker to it.
void TForm1::pripojPalety(QAction* zalozeniPalet) {
    connect(zalozeniPalet, &QAction::triggered, this, &TForm1::Zalozenipalet1Click);
    m_sklpalety = new TFsklpalety(m_stav, this);
    m_editor->nastavVyberPalet([this](const Vysledek& palety, const QList<int>& radky,
                                      const QString& partiecela, const QString& nazevosiva,
                                      Desetinne mnozstvi) -> std::optional<QList<OdberPalety>> {
        // Without work tables there is no file for the chosen pallets, so the editor gets no
        // choice.
        if (!m_pracovni)
            return std::nullopt;
        return m_sklpalety->Vyber(m_pracovni->cesta(SouborVybranychPalet), palety, radky,
                                  partiecela, nazevosiva, mnozstvi);
    });
}

void TForm1::Zalozenipalet1Click() {
    // The item does nothing for a cost centre without pallets, or when no row can hand on its name
    // and lot columns.
    if (!m_stav.PaletyStrediska)
        return;
    // The names and the lot go into the new pallets.
    const int r = radekProPrikaz({QStringLiteral("partiecela"), QStringLiteral("stredisko"),
                                  QStringLiteral("naz_dru"), QStringLiteral("naz_odru"),
                                  QStringLiteral("stupen"), QStringLiteral("nazevosiva"),
                                  QStringLiteral("mj")});
    if (r < 0)
        return;
    const Vysledek& v = m_seznam->modelSeznamu()->vysledek();
    auto t = [&](const char* p) { return v.text(r, QString::fromLatin1(p)); };
    PartiePalet partie;
    partie.partiecela = t("partiecela");
    partie.lomeni = v.cele(r, QStringLiteral("lomeni"));
    partie.stredisko = t("stredisko");
    partie.naz_dru = t("naz_dru");
    partie.naz_odru = t("naz_odru");
    partie.stupen = t("stupen");
    partie.nazevosiva = t("nazevosiva");
    // The dialog gets the row's amount and unit, and is shown only if its card loads.
    TFzapalety d(m_stav, partie, v.cislo(r, QStringLiteral("mnozstvi")), t("mj"), this);
    if (d.NactiKartu())
        d.exec();
}
