// Plain operations of the printed documents and of mail: number texts, the mixture
// document's rows and pallet lines, the two address checks.
#include "adresa.h"
#include "formaty.h"
#include "posta.h"
#include "radkytisku.h"

#include <gtest/gtest.h>

namespace {
// Parses a literal with a decimal point into Desetinne and dereferences the result unchecked, so
// every value in these tables must be text that zTextu accepts.
Desetinne D(const char* t) {
    return *Desetinne::zTextu(QString::fromLatin1(t));
}
// TextSOddelovaci groups thousands with this no-break space, whereas TextMaskou prints the plain
// space written in its mask.
const QString Nbsp = QString(QChar(0x00A0));
} // namespace

// The cases show how a mask reads: "#" prints a digit only when it is needed, "0" always prints
// one, "." becomes a comma, and "#.##" drops trailing zeros (2.5 gives "2,5", 7 gives "7"). A
// negative value that rounds to zero loses its sign: -0.004 gives "0,00".
TEST(Formaty, Maska) {
    struct {
        const char* hodnota;
        const char* maska;
        QString text;
    } pripady[] = {
        {"55.55", "## ### ###.00", QStringLiteral("55,55")},
        {"1234.5", "## ### ###.00", QStringLiteral("1 234,50")},
        {"1234567.891", "## ### ###.00", QStringLiteral("1 234 567,89")},
        {"0.8", "## ### ###.00", QStringLiteral("0,80")},
        {"0", "## ### ###.00", QStringLiteral("0,00")},
        // Halves away from zero, also below zero.
        {"2.005", "## ### ###.00", QStringLiteral("2,01")},
        {"-1234.565", "## ### ###.00", QStringLiteral("-1 234,57")},
        {"-0.004", "## ### ###.00", QStringLiteral("0,00")},
        // More digits than places are all kept; the literal stays between digits.
        {"123456789012", "## ### ###.00", QStringLiteral("123456 789 012,00")},
        {"5", "000", QStringLiteral("005")},
        {"2.5", "#.##", QStringLiteral("2,5")},
        {"7", "#.##", QStringLiteral("7")},
    };
    // Value and mask are streamed with each failure so the failing row of the table can be found.
    for (const auto& p : pripady)
        EXPECT_EQ(TextMaskou(D(p.hodnota), QString::fromLatin1(p.maska)), p.text)
            << p.hodnota << " " << p.maska;
}

// Rounding to the given places happens before grouping, so 999.995 carries into a new group and
// gives "1 000,00". TextProsty has no grouping and drops trailing zeros: 25.0000 gives "25", and
// 84.1667 keeps all four places.
TEST(Formaty, OddelovaceAProstyText) {
    EXPECT_EQ(TextSOddelovaci(D("55550"), 2),
              QStringLiteral("55") + Nbsp + QStringLiteral("550,00"));
    EXPECT_EQ(TextSOddelovaci(D("-1234567.5"), 2), QStringLiteral("-1") + Nbsp +
                                                       QStringLiteral("234") + Nbsp +
                                                       QStringLiteral("567,50"));
    EXPECT_EQ(TextSOddelovaci(D("999.995"), 2),
              QStringLiteral("1") + Nbsp + QStringLiteral("000,00"));
    EXPECT_EQ(TextSOddelovaci(D("0"), 2), QStringLiteral("0,00"));
    EXPECT_EQ(TextProsty(D("1262.5")), QStringLiteral("1262,5"));
    EXPECT_EQ(TextProsty(D("25.0000")), QStringLiteral("25"));
    EXPECT_EQ(TextProsty(D("84.1667")), QStringLiteral("84,1667"));
}

TEST(TiskSM, HodnotaRadku) {
    EXPECT_EQ(HodnotaRadku(D("55.55"), D("1000")), D("55550"));
    EXPECT_EQ(HodnotaRadku(D("51.2"), D("1262.5")), D("64640"));
    EXPECT_EQ(HodnotaRadku(D("98.5"), D("237.5")), D("23393.75"));
    // 0.0001 × 49.5 = 0.00495: exactly below the half, though 0.0050 after four places.
    EXPECT_EQ(HodnotaRadku(D("0.0001"), D("49.5")), D("0"));
    // 0.0001 × 50 = 0.005 is exactly a half, so it rounds up to 0.01; the negative case below
    // mirrors it to -0.01.
    EXPECT_EQ(HodnotaRadku(D("0.0001"), D("50")), D("0.01"));
    EXPECT_EQ(HodnotaRadku(D("-0.0001"), D("50")), D("-0.01"));
}

// Both outputs of TextLomeni are three characters long: "0126" with "1" gives " /1", and an empty
// text with "0" gives three spaces.
TEST(TiskSM, LomeniANazvy) {
    EXPECT_EQ(TextLomeni(QStringLiteral("0126"), QStringLiteral("1")), QStringLiteral(" /1"));
    EXPECT_EQ(TextLomeni(QString(), QStringLiteral("0")), QStringLiteral("   "));
    // With true, the full name is returned on the first line and the second line stays empty.
    const RadkyNazvu j =
        NazevRadku(true, QStringLiteral("Jílek vytrvalý Lesan C1"),
                   QStringLiteral("jílek vytrvalý"), QStringLiteral("Lesan"), QStringLiteral("C1"));
    EXPECT_EQ(j.prvni, QStringLiteral("Jílek vytrvalý Lesan C1"));
    EXPECT_TRUE(j.druhy.isEmpty());
    // With false, the first line is the species text, and the second joins variety and category
    // with two spaces.
    const RadkyNazvu n =
        NazevRadku(false, QStringLiteral("Jílek vytrvalý Lesan C1"),
                   QStringLiteral("jílek vytrvalý"), QStringLiteral("Lesan"), QStringLiteral("C1"));
    EXPECT_EQ(n.prvni, QStringLiteral("jílek vytrvalý"));
    EXPECT_EQ(n.druhy, QStringLiteral("Lesan  C1"));
}

// The last argument, 50, is the container limit, so lots 11 and 50 print neither count nor package
// weight, while 51 prints "9 x 0,5 kg". A remainder of 0 adds no "+ ...kg" part.
TEST(TiskSM, PolozkyPalet) {
    struct {
        const char* misto;
        qint64 cislo, pocet;
        const char* vaha;
        const char* zbytek;
        QString text;
    } pripady[] = {
        {"A-03", 103, 10, "25", "12.5", QStringLiteral("A-03  (10 x 25 kg + 12,5kg) č. 103")},
        {"A-01", 101, 40, "25", "0", QStringLiteral("A-01  (40 x 25 kg) č. 101")},
        // Up to kontejnery_DO (50): a container, no count and no package weight.
        {"Hala B/1", 11, 1, "500", "0", QStringLiteral("Hala B/1  () č. 11")},
        {"Hala B/2", 50, 1, "500", "7.25", QStringLiteral("Hala B/2  ( + 7,25kg) č. 50")},
        {"A-07", 51, 9, "0.5", "0", QStringLiteral("A-07  (9 x 0,5 kg) č. 51")},
    };
    // Each case checks the text padded with leftJustified and also that the result is exactly 45
    // characters, so the padding is done by PolozkaPalety itself.
    for (const auto& p : pripady) {
        const QString t = PolozkaPalety(QString::fromUtf8(p.misto), p.cislo, p.pocet, D(p.vaha),
                                        QStringLiteral("kg"), D(p.zbytek), 50);
        EXPECT_EQ(t, p.text.leftJustified(45)) << p.misto;
        EXPECT_EQ(t.size(), 45);
    }
    // A longer entry is not shortened.
    const QString dlouha = PolozkaPalety(QStringLiteral("Dlouhé místo skladu"), 999999, 1234,
                                         D("1234.5"), QStringLiteral("kg"), D("1234.5"), 0);
    // At 61 characters this entry exceeds the 45-character width and comes back whole, not cut.
    EXPECT_EQ(dlouha,
              QStringLiteral("Dlouhé místo skladu  (1234 x 1234,5 kg + 1234,5kg) č. 999999"));
}

// Entries are taken three at a time and joined with no separator after "Palety: ". A single
// leftover entry stands alone without the prefix (4 entries give "Palety: abc" and "d"), and an
// empty list gives no lines.
TEST(TiskSM, RadkyPalet) {
    const QStringList p{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                        QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f"),
                        QStringLiteral("g")};
    EXPECT_TRUE(RadkyPalet({}).isEmpty());
    EXPECT_EQ(RadkyPalet(p.mid(0, 1)), QStringList{QStringLiteral("a")});
    EXPECT_EQ(RadkyPalet(p.mid(0, 3)), QStringList{QStringLiteral("Palety: abc")});
    EXPECT_EQ(RadkyPalet(p.mid(0, 4)),
              (QStringList{QStringLiteral("Palety: abc"), QStringLiteral("d")}));
    EXPECT_EQ(RadkyPalet(p), (QStringList{QStringLiteral("Palety: abc"),
                                          QStringLiteral("Palety: def"), QStringLiteral("g")}));
}

// The select comes back as a list of lines. The single quote in "20'26" is doubled inside the
// quoted literal.
TEST(TiskSM, Dotazy) {
    EXPECT_EQ(DotazTiskuSM(QStringLiteral("20'26")),
              (QStringList{QStringLiteral("select smesi.*,"), QStringLiteral(" strtopc.NAZEVSTR"),
                           QStringLiteral(" from smesi"), QStringLiteral(" LEFT JOIN strtopc"),
                           QStringLiteral(" ON (smesi.stredisko=strtopc.stred)"),
                           QStringLiteral(" where smesi.cislodokla = '20''26'"),
                           QStringLiteral(" order by smesi.smes DESC,smesi.id")}));
    // The document number is quoted as every text value.
    EXPECT_TRUE(DotazPaletDokladu(QStringLiteral("20'26"))
                    .contains(QStringLiteral(" where smesi.cislodokla = '20''26'")));
}

// Each rejected case breaks one rule at a time: a domain without a full stop, a misplaced or
// doubled full stop, a label that starts with a digit or ends with a hyphen, a space, a carriage
// return inside quotes, or two addresses in one text.
TEST(Posta, JeEmail) {
    struct {
        const char* text;
        bool ok;
    } pripady[] = {
        {"a@b.cz", true},
        {"a@b", false},     // no full stop in the domain
        {"a.@b.cz", false}, // a full stop right before the at sign
        {"a@b-.cz", false}, // a label ending in a hyphen
        {"a@b.c-", false},
        {"a@1b.cz", false}, // a label starting with a digit
        {"a@b.2cz", false},
        {"a..b@c.cz", false},      // two full stops in a row in the local part
        {"\"a\\\"b\"@c.cz", true}, // a quoted local part with an escaped quote
        {"\"a b\".c@d.cz", true},
        {"\"a\r\"@d.cz", false},
        {"", false},
        {"jan.novak@osiva-bela.cz", true},
        {"a@b--c.d9", true},
        {".a@b.cz", false},
        {"a b@c.cz", false},
        {"a@b.cz.", false},
        {"a@b..cz", false},
        {"a@b.cz;c@d.cz", false},
    };
    // fromLatin1 is enough here because the table holds only ASCII and control characters.
    for (const auto& p : pripady)
        EXPECT_EQ(JeEmail(QString::fromLatin1(p.text)), p.ok) << p.text;
    // Letters of the code page above 127 are atom characters; those it lacks fail.
    EXPECT_TRUE(JeEmail(QStringLiteral("přemysl@osiva.cz")));
    EXPECT_FALSE(JeEmail(QStringLiteral("a@b.cz") + QChar(0x4E2D)));
}

TEST(Nahled, PouzitelnaAdresa) {
    struct {
        const char* text;
        bool ok;
    } pripady[] = {
        {"a@b.cz", true},    {"ab.cz", false}, // no "@"
        {".a@b.cz", false},                    // "." first
        {"a@bcz", false},                      // no "." at all
        {"a@b.cz@", true},                     // of two "@" the second is the last character
        {"a@b.cz@x", false}, {"a@b@c.cz", false}, {"a.b@", false}, // ends right after "@"
        {"@b.cz", true},     {"", false},
    };
    // The text is given with each failure to identify the row.
    for (const auto& p : pripady)
        EXPECT_EQ(PouzitelnaAdresa(QString::fromLatin1(p.text)), p.ok) << p.text;
}

// With "/", the leading "2" is dropped and the last hyphen becomes the separator. With "-", the
// lot comes back whole, and with an empty separator the last hyphen simply disappears. "AB" gives
// "B/AB", and an empty lot gives only the separator.
TEST(Formaty, ZobrazeniPartie) {
    struct {
        QString partie, oddelovac, text;
    } pripady[] = {
        {QStringLiteral("21-0011-02602-03"), QStringLiteral("/"),
         QStringLiteral("1-0011-02602/03")},
        {QStringLiteral("21-0011-02602-03"), QStringLiteral("-"),
         QStringLiteral("21-0011-02602-03")},
        {QStringLiteral("21-0011-02602-03"), QStringLiteral(""), QStringLiteral("1-0011-0260203")},
        {QStringLiteral("AB"), QStringLiteral("/"), QStringLiteral("B/AB")},
        {QString(), QStringLiteral("/"), QStringLiteral("/")},
    };
    // The lot is streamed with each failure to identify the row.
    for (const auto& p : pripady)
        EXPECT_EQ(ZobrazeniPartie(p.partie, p.oddelovac), p.text) << p.partie.toStdString();
}
