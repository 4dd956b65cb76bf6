/*
 * Implements Desetinne, a fixed-point decimal kept as a 64-bit count of ten-thousandths. The
 * parser accepts either a comma or a dot and rounds away the fifth decimal. Formatting rounds to a
 * requested number of places. Multiplication and division use 128-bit intermediates and
 * delZaokrouhli, so each result is rounded once, half away from zero. CisloCesky turns the dot
 * text into Czech form with a comma and no trailing zeros.
 */
#include "desetinne.h"

#include <cmath>
#include <cstdlib>

namespace {
std::int64_t delZaokrouhli(__int128 citatel, __int128 jmenovatel) {
    // The quotient of magnitudes is rounded and the sign put back afterwards, so halves round away
    // from zero: 7/2 gives 4, -7/2 gives -4, 4/3 gives 1 and 5/3 gives 2.
    bool zaporne = (citatel < 0) != (jmenovatel < 0);
    __int128 a = citatel < 0 ? -citatel : citatel;
    __int128 b = jmenovatel < 0 ? -jmenovatel : jmenovatel;
    // An exact half exists only for an even divisor and rounds up; for an odd one
    // b / 2 is (b - 1) / 2, which still rounds every remainder above a half up.
    __int128 q = (a + b / 2) / b;
    return static_cast<std::int64_t>(zaporne ? -q : q);
}

int omezMista(int n) {
    // Clamps a requested number of places to 0..Mista.
    return n < 0 ? 0 : (n > Desetinne::Mista ? Desetinne::Mista : n);
}

// 10^k for 0 <= k <= 8.
__int128 mocnina(int k) {
    __int128 m = 1;
    for (int i = 0; i < k; ++i)
        m *= 10;
    return m;
}

// A count of 10^-n units as ten-thousandths.
Desetinne zJednotek(std::int64_t jednotky, int n) {
    return Desetinne::zDesetitisicin(jednotky *
                                     static_cast<std::int64_t>(mocnina(Desetinne::Mista - n)));
}
} // namespace

std::optional<Desetinne> Desetinne::zTextu(const QString& vstup) {
    QString t = vstup.trimmed();
    // Spaces and non-breaking spaces are removed anywhere, so "1 234,5" parses as 1234.5.
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    if (t.isEmpty())
        return std::nullopt;
    bool zaporne = false;
    qsizetype i = 0;
    // At most one leading sign is allowed.
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        zaporne = t[0] == QLatin1Char('-');
        i = 1;
    }
    __int128 cele = 0;
    __int128 zlomek = 0;
    int mistZlomku = 0;
    bool carka = false, cislice = false;
    int dalsiCislice = -1; // the fifth decimal decides the rounding
    for (; i < t.size(); ++i) {
        QChar c = t[i];
        // A comma or a dot is the decimal point, and a second one rejects the text. "1." and ".5"
        // are accepted; a lone "," or "-" has no digit and fails.
        if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            if (carka)
                return std::nullopt;
            carka = true;
            continue;
        }
        // The check against '9' rejects digits of other scripts that isDigit accepts.
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
        cislice = true;
        int d = c.unicode() - '0';
        if (!carka) {
            cele = cele * 10 + d;
            // The whole part is checked digit by digit, so it must fit in an int64 after scaling
            // by Jednotka.
            if (cele > INT64_MAX / Jednotka)
                return std::nullopt;
        } else if (mistZlomku < Mista) {
            zlomek = zlomek * 10 + d;
            ++mistZlomku;
        } else if (dalsiCislice < 0) {
            dalsiCislice = d;
        }
    }
    if (!cislice)
        return std::nullopt;
    while (mistZlomku < Mista) {
        zlomek *= 10;
        ++mistZlomku;
    }
    __int128 celkem = cele * Jednotka + zlomek;
    // Only the first extra decimal counts, rounding the magnitude up at 5 or more: "0,12345" gives
    // 1234 + 1 = 1235 ten-thousandths.
    if (dalsiCislice >= 5)
        celkem += 1;
    return zDesetitisicin(static_cast<std::int64_t>(zaporne ? -celkem : celkem));
}

Desetinne Desetinne::zTextuNeboNula(const QString& text) {
    return zTextu(text).value_or(Desetinne());
}

Desetinne Desetinne::zDouble(double d) {
    // Through the shortest decimal text of the double, so 0.1 becomes exactly 0.1000.
    return zTextuNeboNula(QString::number(d, 'f', 6));
}

QString Desetinne::text() const {
    // Full precision with trailing zeros dropped, so 2.5000 reads "2.5" and 3.0000 reads "3".
    QString s = text(Mista);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

QString Desetinne::text(int mist) const {
    if (mist < 0)
        mist = 0;
    if (mist > Mista)
        mist = Mista;
    // Example: 12345 ten-thousandths at 2 places rounds to 12300, which splits into 1 and 2300 and
    // prints as "1.23".
    std::int64_t r = Zaokrouhli(*this, mist).m_d;
    bool zaporne = r < 0;
    // Negating in unsigned arithmetic also handles the most negative int64.
    std::uint64_t a = zaporne ? 0 - static_cast<std::uint64_t>(r) : static_cast<std::uint64_t>(r);
    std::uint64_t cele = a / Jednotka;
    std::uint64_t zlomek = a % Jednotka;
    QString s = QString::number(cele);
    if (mist > 0) {
        QString z = QString::number(zlomek).rightJustified(Mista, QLatin1Char('0'));
        s += QLatin1Char('.') + z.left(mist);
    }
    if (zaporne && a != 0)
        s.prepend(QLatin1Char('-'));
    return s;
}

Desetinne Desetinne::operator*(Desetinne o) const {
    __int128 p = static_cast<__int128>(m_d) * o.m_d;
    // The raw product counts 10^-8 units and is divided back to ten-thousandths with rounding.
    return zDesetitisicin(delZaokrouhli(p, Jednotka));
}

std::optional<Desetinne> Desetinne::deleno(Desetinne o) const {
    if (o.m_d == 0)
        return std::nullopt;
    // The numerator is scaled by Jednotka first, so the quotient comes out in ten-thousandths.
    __int128 c = static_cast<__int128>(m_d) * Jednotka;
    return zDesetitisicin(delZaokrouhli(c, o.m_d));
}

Desetinne Desetinne::soucin(Desetinne a, Desetinne b, int n) {
    n = omezMista(n);
    // The product counts 10^-8 units; 10^(8-n) of them make one 10^-n unit.
    const __int128 p = static_cast<__int128>(a.m_d) * b.m_d;
    // Example: 1.2345 × 2 at n = 2 gives p = 246900000. Divided by 10^6 that is 246.9, which
    // rounds to 247, i.e. 2.47.
    return zJednotek(delZaokrouhli(p, mocnina(2 * Mista - n)), n);
}

std::optional<Desetinne> Desetinne::podil(Desetinne a, Desetinne b, int n) {
    if (b.m_d == 0)
        return std::nullopt;
    n = omezMista(n);
    // The scales of a and b cancel, and multiplying by 10^n gives 10^-n units. Example: 1 / 3 at n
    // = 2 is 1000000 / 30000, which is 33.3 and rounds to 33, i.e. 0.33.
    return zJednotek(delZaokrouhli(static_cast<__int128>(a.m_d) * mocnina(n), b.m_d), n);
}

std::optional<Desetinne> Desetinne::soucinPodil(Desetinne a, Desetinne b, Desetinne c, int n) {
    if (c.m_d == 0)
        return std::nullopt;
    n = omezMista(n);
    // (a·b / 10^8) / (c / 10^4) in 10^-n units is a·b / (c · 10^(4-n)).
    const __int128 p = static_cast<__int128>(a.m_d) * b.m_d;
    return zJednotek(delZaokrouhli(p, static_cast<__int128>(c.m_d) * mocnina(Mista - n)), n);
}

Desetinne Zaokrouhli(Desetinne hodnota, int n) {
    if (n >= Desetinne::Mista)
        return hodnota;
    if (n < 0)
        n = 0;
    // krok is the number of ten-thousandths in one unit of the n-th place; the value is rounded to
    // a multiple of it.
    std::int64_t krok = 1;
    for (int i = n; i < Desetinne::Mista; ++i)
        krok *= 10;
    return Desetinne::zDesetitisicin(delZaokrouhli(hodnota.desetitisiciny(), krok) * krok);
}

QString CisloCesky(QString t) {
    // Trailing zeros of the server's fixed decimals only clutter the text.
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString CisloCesky(Desetinne d) {
    return CisloCesky(d.text());
}
