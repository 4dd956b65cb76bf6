/*
 * Checks the program's value helpers: exact decimal arithmetic with half-away-from-zero rounding,
 * reading numbers and showing them the Czech way, the empty-date rule, the kept price-list time,
 * and the builders of SQL literals and Windows-1250 text. Most tests run a table of inputs through
 * one helper, compare text output and stream the input into the failure message, so a failing row
 * names itself. Decimals are made from text through the local helper, so every case starts from an
 * exact value and not from a binary double.
 */
#include "casceniku.h"
#include "desetinne.h"
#include "hodnoty.h"
#include "kodovani.h"
#include "prazdnedatum.h"

#include <gtest/gtest.h>

namespace {
// Parses a literal and unwraps the optional without a check; every text these tests pass to it is
// a valid number, so a new case must use one too.
Desetinne D(const char* t) {
    return *Desetinne::zTextu(QString::fromUtf8(t));
}
} // namespace

TEST(Zaokrouhli, PulkyOdNuly) {
    struct Pripad {
        const char* hodnota;
        int mist;
        const char* ocekavano;
    } pripady[] = {
        {"1000.5", 2, "1000.50"}, {"-2.5", 0, "-3"},       {"2.5", 0, "3"},
        {"2.4999", 0, "2"},       {"-2.4999", 0, "-2"},    {"0.005", 2, "0.01"},
        {"-0.005", 2, "-0.01"},   {"0.0049", 2, "0.00"},   {"123.4567", 4, "123.4567"},
        {"0", 2, "0.00"},         {"99.995", 2, "100.00"},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(Zaokrouhli(D(p.hodnota), p.mist).text(p.mist).toStdString(), p.ocekavano)
            << p.hodnota << " to " << p.mist;
}

TEST(Desetinne, SoucinJePresny) {
    // In binary floating point 10.005 * 100 is 1000.4999…, which would round down.
    EXPECT_EQ(Zaokrouhli(D("10.005") * D("100"), 2).text(2), QStringLiteral("1000.50"));
    EXPECT_EQ((D("0.1") + D("0.2")).text(), QStringLiteral("0.3"));
    EXPECT_EQ((D("1.5") * D("-1.5")).text(), QStringLiteral("-2.25"));
    // Plain division keeps four places: 1/3 gives 0.3333 and 2/3 rounds up to 0.6667. A zero
    // divisor gives an empty optional instead of a value.
    EXPECT_EQ(D("1").deleno(D("3"))->text(), QStringLiteral("0.3333"));
    EXPECT_EQ(D("2").deleno(D("3"))->text(), QStringLiteral("0.6667"));
    EXPECT_FALSE(D("2").deleno(D("0")).has_value());
}

// A product or quotient of exact decimals rounded once, from its exact value, to the
// places asked for; the cases are those where rounding to four places first would differ.
TEST(Desetinne, ZaokrouhleniJednou) {
    // The operation is picked per case, so one table covers the product, the quotient and the
    // product over a divisor, each rounded straight to the places asked for.
    enum Op { Soucin, Podil, SoucinPodil };
    struct Pripad {
        Op op;
        const char* a;
        const char* b;
        const char* c; // divisor of a × b / c
        int mist;
        const char* ocekavano; // nullptr: no result (zero divisor)
    } pripady[] = {
        {Soucin, "0.3", "8.3165", nullptr, 2, "2.49"}, // 2.49495, via 2.4950 it was 2.50
        {Soucin, "-0.3", "8.3165", nullptr, 2, "-2.49"},
        {Soucin, "0.7", "2.1428", nullptr, 0, "1"}, // 1.49996
        {Soucin, "10.005", "100", nullptr, 2, "1000.50"},
        {Soucin, "0.0001", "0.5", nullptr, 4, "0.0001"}, // an exact half away from zero
        {Soucin, "-0.0001", "0.5", nullptr, 4, "-0.0001"},
        {Soucin, "0.0001", "0.4999", nullptr, 4, "0.0000"},
        {Soucin, "900000000", "900000", nullptr, 2, "810000000000000.00"}, // beyond 64 bits
        {Podil, "1", "200.004", nullptr, 2, "0.00"}, // 0.0049999…, via 0.0050 it was 0.01
        {Podil, "2200.5", "200", nullptr, 2, "11.00"},
        {Podil, "-1", "8", nullptr, 2, "-0.13"}, // -0.125
        {Podil, "2", "3", nullptr, 0, "1"},
        {Podil, "1", "3", nullptr, 4, "0.3333"},
        {Podil, "1", "0", nullptr, 2, nullptr},
        {SoucinPodil, "9.999", "0.0005", "100", 4, "0.0000"}, // 0.000049995
        {SoucinPodil, "200", "40", "100", 4, "80.0000"},
        {SoucinPodil, "333.3333", "33.3333", "100", 4, "111.1110"}, // 111.11098888…
        {SoucinPodil, "1", "1", "0", 4, nullptr},
    };
    for (const auto& p : pripady) {
        std::optional<Desetinne> v;
        switch (p.op) {
        case Soucin:
            v = Desetinne::soucin(D(p.a), D(p.b), p.mist);
            break;
        case Podil:
            v = Desetinne::podil(D(p.a), D(p.b), p.mist);
            break;
        case SoucinPodil:
            v = Desetinne::soucinPodil(D(p.a), D(p.b), D(p.c), p.mist);
            break;
        }
        // A null expected text marks a zero divisor, where the call must return no value; value_or
        // keeps the comparison defined if a result is unexpectedly missing.
        if (!p.ocekavano)
            EXPECT_FALSE(v.has_value()) << p.a << " " << p.b;
        else
            EXPECT_EQ(v.value_or(Desetinne()).text(p.mist).toStdString(), p.ocekavano)
                << p.a << " " << p.b << " to " << p.mist;
    }
}

// Input may use a comma or a point, blanks as thousands separators and around the number, and a
// leading sign. More than four places rounds half away from zero, so 0.00005 reads as 0.0001.
// Empty text, letters, a second separator, a lone sign and exponent notation all give no value.
TEST(Desetinne, CteniTextu) {
    struct Pripad {
        const char* vstup;
        const char* ocekavano; // nullptr: not a number
    } pripady[] = {
        {"123,5", "123.5"},    {" 1 234,50 ", "1234.5"}, {"-0,0001", "-0.0001"},
        {"0.00005", "0.0001"}, {"-0.00005", "-0.0001"},  {"+7", "7"},
        {"", nullptr},         {"abc", nullptr},         {"1,2,3", nullptr},
        {"-", nullptr},        {"12e3", nullptr},
    };
    for (const auto& p : pripady) {
        auto v = Desetinne::zTextu(QString::fromUtf8(p.vstup));
        if (!p.ocekavano)
            EXPECT_FALSE(v.has_value()) << p.vstup;
        else
            EXPECT_EQ(v.value_or(Desetinne()).text().toStdString(), p.ocekavano) << p.vstup;
    }
}

// The server's fixed decimals and exact values read the same: comma, no trailing zeros, and
// a whole number's zeros before the point stay.
TEST(Desetinne, CeskyTvar) {
    struct Pripad {
        const char* zeServeru;
        const char* ocekavano;
    } pripady[] = {
        {"25.5000", "25,5"}, {"100.0000", "100"}, {"100", "100"},       {"-0.0500", "-0,05"},
        {"0.0000", "0"},     {"1200", "1200"},    {"3.1416", "3,1416"}, {"", ""},
    };
    for (const auto& p : pripady) {
        EXPECT_EQ(CisloCesky(QString::fromLatin1(p.zeServeru)).toStdString(), p.ocekavano)
            << p.zeServeru;
        // Server text that parses is also formatted from the parsed value, so both overloads of
        // CisloCesky must agree; the empty text does not parse and is checked only as text.
        if (const auto d = Desetinne::zTextu(QString::fromLatin1(p.zeServeru))) {
            EXPECT_EQ(CisloCesky(*d).toStdString(), p.ocekavano) << p.zeServeru;
        }
    }
}

// An invalid date and the dates before 11 November 1999 checked here all become 1 January 1900; 11
// November 1999 itself is kept as it is.
TEST(PrazdneDatum, PredListopadem1999NeboZadneJePrazdne) {
    EXPECT_EQ(DatumNeboPrazdne(QDate()), QDate(1900, 1, 1));
    EXPECT_EQ(DatumNeboPrazdne(QDate(1999, 11, 10)), QDate(1900, 1, 1));
    EXPECT_EQ(DatumNeboPrazdne(QDate(1911, 11, 11)), QDate(1900, 1, 1));
    EXPECT_EQ(DatumNeboPrazdne(QDate(1999, 11, 11)), QDate(1999, 11, 11));
    EXPECT_EQ(DatumNeboPrazdne(QDate(2026, 2, 14)), QDate(2026, 2, 14));
}

// The kept time moves only forward, unless either side is unknown: then the server's
// answer wins, so a picker re-reads rather than keep a list of unknown age.
TEST(CasCeniku, NovyCasNahradiDrzenyJenKdyzJePozdejsiNeboNeznamy) {
    const QDateTime rano(QDate(2026, 3, 2), QTime(8, 0));
    const QDateTime poledne(QDate(2026, 3, 2), QTime(12, 0));
    // The first argument is the kept time and the second the server's answer: noon stays noon
    // against a morning answer, and an invalid answer replaces even a valid kept time.
    EXPECT_EQ(NovyCasCeniku(rano, poledne), poledne);
    EXPECT_EQ(NovyCasCeniku(poledne, rano), poledne);
    EXPECT_EQ(NovyCasCeniku(poledne, poledne), poledne);
    EXPECT_EQ(NovyCasCeniku(QDateTime(), rano), rano);
    EXPECT_FALSE(NovyCasCeniku(poledne, QDateTime()).isValid());
}

// A number is written with a leading zero, so 123,5 gives 0123.5 and 0 gives 00, and a negative
// one is wrapped as (0-5). Empty or non-numeric input, including text carrying SQL, falls back to
// 00.
TEST(HodnotySql, NulovyTvar) {
    struct Pripad {
        const char* vstup;
        const char* ocekavano;
    } pripady[] = {
        {"123,5", "0123.5"},
        {"0", "00"},
        {"-5", "(0-5)"},
        {"", "00"},
        {"1,25", "01.25"},
        {"x", "00"},
        {"1;drop table smesi", "00"},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(SqlCislo0(QString::fromUtf8(p.vstup)).toStdString(), p.ocekavano) << p.vstup;
    EXPECT_EQ(SqlCislo0(D("-5")), QStringLiteral("(0-5)"));
    EXPECT_EQ(SqlCislo0(D("0")), QStringLiteral("00"));
}

TEST(HodnotySql, TextovyLiteral) {
    EXPECT_EQ(SqlText(QStringLiteral("O'Neil")), QStringLiteral("'O''Neil'"));
    // A trailing backslash must not escape the closing quote.
    EXPECT_EQ(SqlText(QStringLiteral("C:\\")), QStringLiteral("'C:\\\\'"));
    // The backslash is doubled as well as the quote, so a backslash followed by a quote inside the
    // value cannot close the literal early.
    EXPECT_EQ(SqlText(QStringLiteral("a\\' or 1=1 -- ")), QStringLiteral("'a\\\\'' or 1=1 -- '"));
    // A NUL character is written as the two-character escape of a backslash and a zero.
    EXPECT_EQ(SqlText(QString(QChar(0)) + QStringLiteral("x")), QStringLiteral("'\\0x'"));
    // The double-quoted form doubles double quotes and leaves single quotes alone; the
    // single-quoted form does the reverse.
    EXPECT_EQ(SqlTextUvozovky(QStringLiteral("say \"hi\" it's")),
              QStringLiteral("\"say \"\"hi\"\" it's\""));
    EXPECT_EQ(SqlText(QStringLiteral("say \"hi\"")), QStringLiteral("'say \"hi\"'"));
    EXPECT_EQ(SqlDatum(QDate(2026, 3, 5)), QStringLiteral("'2026-03-05'"));
    // An invalid date is written as 1900-01-01, the same empty date that DatumNeboPrazdne gives.
    EXPECT_EQ(SqlDatum(QDate()), QStringLiteral("'1900-01-01'"));
}

TEST(Kodovani, Cp1250TamAZpet) {
    // Every character of this sentence, including the dash and the low and high quotes, lies in
    // Windows-1250, so each takes one byte and decodes back unchanged.
    const QString cesky = QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy – ÚKZÚZ „směs“");
    QByteArray b;
    ASSERT_TRUE(DoCp1250(cesky, b));
    EXPECT_EQ(b.size(), cesky.size()); // one byte per character
    EXPECT_EQ(ZCp1250(b), cesky);
    QString chyba;
    // A character the code page lacks makes the conversion fail, and the error text names that
    // character.
    EXPECT_FALSE(DoCp1250(QStringLiteral("směs ✓"), b, &chyba));
    EXPECT_TRUE(chyba.contains(QStringLiteral("✓"))) << chyba.toStdString();
    // The result is ñ, the first character in the text that the code page lacks; the emoji after
    // it is not reported.
    EXPECT_EQ(NezobrazitelnyZnak(QStringLiteral("ok € ñ ł 😀")), QStringLiteral("ñ"));
}
