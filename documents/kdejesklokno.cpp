/*
 * Builds the lot's whereabouts table on the server in one batch and shows the database's message
 * if any statement fails.
 */
#include "kdejesklokno.h"

#include "dotaz.h"
#include "kurzor.h"
#include "stavprogramu.h"

#include <QVector>

bool KdeJeSkl(StavProgramu& stav, const QString& partiecela, qint64 lomeni) {
    KurzorCekani kurzor;
    stav.ZapisSled(401);
    QVector<int> body;
    const QStringList p = PrikazyKdeJeSkl(stav.CisloPC, partiecela, lomeni, &body);
    int chybny = -1;
    const bool ok = stav.relace.spojeni().provedVice(p, &chybny);
    // The checkpoints mark the steps that completed, as if each ran on its own.
    const int hotovo = ok ? static_cast<int>(p.size()) : chybny;
    // Only the statements before the failing index get their checkpoint logged, and a step whose
    // entry in body is 0 logs none.
    for (int i = 0; i < hotovo; ++i)
        if (body[i] > 0)
            stav.ZapisSled(body[i]);
    if (!ok) {
        dotaz(stav.relace.spojeni().chyba(), {QStringLiteral("OK")}, Ikona::Stop);
        return false;
    }
    return true;
}
