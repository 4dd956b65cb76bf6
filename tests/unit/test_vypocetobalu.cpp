// The packaging arithmetic of a mixture, without a window: one package's weight and the
// line's seed in the base unit, the colour of the sum, the stock card's package count.
#include "vypocetobalu.h"

#include <gtest/gtest.h>

TEST(PravidlaObalu, VahaVeZakladniJednotceABarvaSouctu) {
    const auto d = [](const char* t) { return *Desetinne::zTextu(QString::fromLatin1(t)); };
    VypocetObalu v = SpoctiObal(d("25"), d("40"), QStringLiteral("t"));
    EXPECT_EQ(v.vahao1, d("0.025"));
    EXPECT_EQ(v.mnozstvi, d("1"));
    // 250 g bags in tonnes: the one-bag weight rounds at four places, the line does not.
    v = SpoctiObal(d("0.25"), d("40"), QStringLiteral("t"));
    EXPECT_EQ(v.vahao1, d("0.0003"));
    EXPECT_EQ(v.mnozstvi, d("0.01"));
    v = SpoctiObal(d("500"), d("2"), QStringLiteral("kg"));
    EXPECT_EQ(v.vahao1, d("500"));
    EXPECT_EQ(v.mnozstvi, d("1000"));

    EXPECT_EQ(BarvaSouctuObalu(d("1500"), d("1000")), QColor(255, 0, 0));
    EXPECT_EQ(BarvaSouctuObalu(d("1000"), d("1000")), QColor(0, 128, 0));
    EXPECT_EQ(BarvaSouctuObalu(d("500"), d("1000")), QColor(0, 0, 0));

    EXPECT_EQ(PocetObaluKarty(d("1000"), d("25")), 40);
    EXPECT_EQ(PocetObaluKarty(d("1010"), d("25")), 40) << "40.4 packages";
    EXPECT_EQ(PocetObaluKarty(d("1012.5"), d("25")), 41) << "40.5 rounds up";
    EXPECT_EQ(PocetObaluKarty(d("1012.4999"), d("25")), 40) << "40.499996, not 40.5000 and up";
    EXPECT_EQ(PocetObaluKarty(d("1000"), Desetinne()), std::nullopt);
}
