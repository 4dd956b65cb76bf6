#pragma once
// The packaging arithmetic of a mixture: one package's weight and a line's seed in the
// base unit, the colour of the sum against the mixture, the stock card's package count.
#include "desetinne.h"

#include <QColor>
#include <QString>
#include <optional>

// The weight of one package in the base unit and the seed of the line, from the typed
// kilograms and count: kilograms divided by 1000 when the base unit is "t". The line's
// quantity is the exact product divided once, so grams per package are not lost to the
// four decimals of the one-package weight.
struct VypocetObalu {
    Desetinne vahao1;
    Desetinne mnozstvi;
};
VypocetObalu SpoctiObal(Desetinne vahao1kg, Desetinne poceto, const QString& zakl_mj);

// The colour of the "Obaly" sum: red above the mixture's quantity, green equal, black below.
QColor BarvaSouctuObalu(Desetinne soucet, Desetinne mnozstviSmesi);

// The card's number of packages: the mixture's quantity over the card's seed weight in one
// package, rounded to whole packages half away from zero; none while that weight is 0.
std::optional<qint64> PocetObaluKarty(Desetinne mnozstviSmesi, Desetinne vahao1Karty);
