// A stock card taken over into a component line together with the pallets the seed comes
// from.
#include "dbf.h"
#include "dotaz.h"
#include "editorradku.h"
#include "modeltabulky.h"
#include "modelvysledku.h"
#include "polepracovnich.h"
#include "pracovnitabulky.h"
#include "radky.h"
#include "stavprogramu.h"
#include "vyberkaret.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <algorithm>

void EditorRadku::prevezmiSPaletami() {
    if (!m_vyberPalet || !m_vyberKaret->lzePrevzit())
        return;
    QTableView* g = m_vyberKaret->gridPalet();
    const auto* model = qobject_cast<const ModelVysledku*>(g->model());
    if (!model)
        return;
    QList<int> vybrane;
    for (const QModelIndex& i : g->selectionModel()->selectedRows())
        vybrane << i.row();
    // In the order of the list, whatever order they were clicked in.
    std::sort(vybrane.begin(), vybrane.end());
    const QString partiecela = m_vyberKaret->karta(QStringLiteral("partiecela"));
    const qint64 lomeni = m_vyberKaret->karta(QStringLiteral("lomeni")).toLongLong();
    const std::optional<QList<OdberPalety>> odbery = m_vyberPalet(
        model->vysledek(), vybrane, partiecela, m_vyberKaret->karta(QStringLiteral("nazevosiva")),
        Desetinne::zTextuNeboNula(m_radekPole[PoleSmesi::MNOZSTVI]->text()));
    if (!odbery)
        return;
    const Desetinne mnozstvi = MnozstviRadkuZOdberu(SoucetOdberu(*odbery), m_stav.zakl_mj);

    // The pallets may not take more than the card may give: the check of a typed line, made
    // before anything of the line or its pallets changes, so that a refusal leaves both as
    // they were.
    if (!kartaUvolni(partiecela, lomeni, mnozstvi))
        return;

    // The line's earlier withdrawals (of the lot it had, and of the lot it takes now) are
    // replaced, never added to.
    TabulkaDbf& radek = m_tabulky->radky();
    TabulkaDbf& p = m_tabulky->palety();
    const QString drivePartie = radek.text(PoleSmesi::PARTIECELA);
    if (!drivePartie.isEmpty())
        SmazOdbery(p, drivePartie, radek.cele(PoleSmesi::LOMENI));
    SmazOdbery(p, partiecela, lomeni);
    QString chyba;
    const bool zapsano =
        PridejOdbery(p, m_tabulky->hlavicka().text(PoleSmesi::CISLODOKLA), *odbery, &chyba);
    m_modelPalety->obnov();
    if (!zapsano) {
        dotaz(chyba, {QStringLiteral("OK")}, Ikona::Stop);
        return;
    }
    m_radekPole[PoleSmesi::MNOZSTVI]->setText(CisloCesky(mnozstvi));
    prevezmiKartu(false);
    // Written as the line's own "Zapsat" writes it.
    suiButton13Click();
}
