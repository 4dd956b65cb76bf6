/*
 * Independent packaging calculations on Desetinne values, with no shared state.
 */
#include "vypocetobalu.h"

VypocetObalu SpoctiObal(Desetinne vahao1kg, Desetinne poceto, const QString& zakl_mj) {
    const Desetinne kg = poceto * vahao1kg;
    if (zakl_mj != QLatin1String("t"))
        return {vahao1kg, kg};
    const Desetinne tisic = Desetinne::zCeleho(1000);
    // Example in tonnes: 12.5 kg with 3 packages gives vahao1 0.0125 and mnozstvi 37.5/1000 =
    // 0.0375; any other unit keeps kilograms.
    return {vahao1kg.deleno(tisic).value_or(Desetinne()), kg.deleno(tisic).value_or(Desetinne())};
}

QColor BarvaSouctuObalu(Desetinne soucet, Desetinne mnozstviSmesi) {
    if (soucet > mnozstviSmesi)
        return QColor(255, 0, 0);
    if (soucet == mnozstviSmesi)
        return QColor(0, 128, 0);
    return QColor(0, 0, 0);
}

std::optional<qint64> PocetObaluKarty(Desetinne mnozstviSmesi, Desetinne vahao1Karty) {
    const auto podil = Desetinne::podil(mnozstviSmesi, vahao1Karty, 0);
    if (!podil)
        return std::nullopt;
    return podil->desetitisiciny() / Desetinne::Jednotka;
}
