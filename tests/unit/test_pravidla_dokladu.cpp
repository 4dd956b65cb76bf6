// The rules of the editor's header fields and component lines, as plain functions: what
// each refuses with which message, and what the header takes from a typed value.
#include "dbf.h"
#include "dokladtest.h"
#include "hlavickadokladu.h"
#include "polepracovnich.h"
#include "pracovnitabulky.h"
#include "radky.h"
#include "testdb.h"

#include <gtest/gtest.h>

namespace {
// Each caller passes a literal with a decimal dot, decoded as Latin-1, and the result of
// Desetinne::zTextu is dereferenced without a check.
Desetinne D(const char* t) {
    return *Desetinne::zTextu(QString::fromLatin1(t));
}

// UTF-8 decoding keeps the Czech letters of the expected messages and texts intact when they are
// compared with the rules' QStrings.
QString S(const char* t) {
    return QString::fromUtf8(t);
}

// A refusal as text for comparison: "" when the value is taken.
std::string Text(const Odmitnuti& o) {
    // Returning a std::string lets EXPECT_EQ compare the result directly with a table's const
    // char* message and print both sides when they differ.
    return o ? o->toStdString() : std::string();
}
} // namespace

// Each row pairs a rule with an input at one of its edges: a 9-character lot is taken while 5, 10
// and 0 characters are refused, the enterprise needs exactly 4 characters, and a sub-lot is
// refused from 60 up or when it is not an integer.
TEST(PravidlaHlavicky, PartiePodnikALomeni) {
    struct Pripad {
        // A pointer to a free function lets one table mix the three rules, since each takes a
        // QString and returns an Odmitnuti.
        Odmitnuti (*pravidlo)(const QString&);
        const char* text;
        const char* zprava; // "": taken
    } pripady[] = {
        {KontrolaPartieSmesi, "26001", "Špatně zadaná partie."},
        {KontrolaPartieSmesi, "2600101010", "Špatně zadaná partie."},
        {KontrolaPartieSmesi, "", "Špatně zadaná partie."},
        {KontrolaPartieSmesi, "AABBBBBCC", ""},
        {KontrolaPodniku, "PP", "Špatně zadaný žadatel."},
        {KontrolaPodniku, "PPPPP", "Špatně zadaný žadatel."},
        {KontrolaPodniku, "PPPP", ""},
        {KontrolaLomeni, "60", "Nelze zadat lomení větší než 60."},
        {KontrolaLomeni, "99", "Nelze zadat lomení větší než 60."},
        {KontrolaLomeni, "x", "Lomení musí být celé číslo."},
        {KontrolaLomeni, "1,5", "Lomení musí být celé číslo."},
        {KontrolaLomeni, "59", ""},
        {KontrolaLomeni, " 7 ", ""},
        {KontrolaLomeni, "", ""},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(Text(p.pravidlo(S(p.text))), p.zprava) << p.text;
    // The padding that the rule accepts in " 7 " is also trimmed when the number is read.
    EXPECT_EQ(LomeniZTextu(QStringLiteral(" 7 ")), 7);
    EXPECT_EQ(LomeniZTextu(QString()), 0); // an empty sub-lot is stored as 0
}

// RozlozPartiiSmesi splits a 9-digit lot into 2, 5 and 2 digits and puts the given enterprise
// between them, so "260010101" becomes "26-0126-00101-01".
TEST(PravidlaHlavicky, PartieSPodnikemABez) {
    struct Pripad {
        const char* partie;
        const char* partiecela;
        const char* podnik;
        bool sPodnikem;
    } pripady[] = {
        {"260010101", "26-0126-00101-01", "0126", true},
        // A "55" lot keeps its short number and has no enterprise or sub-lot.
        {"551234567", "551234567", "    ", false},
        {"505555555", "50-0126-55555-55", "0126", true},
    };
    for (const auto& p : pripady) {
        // "0126" is the enterprise used to fill the full lot whenever the lot is not kept short.
        const PartieSmesi r = RozlozPartiiSmesi(S(p.partie), QStringLiteral("0126"));
        EXPECT_EQ(r.partiecela, S(p.partiecela)) << p.partie;
        EXPECT_EQ(r.podnik, S(p.podnik)) << p.partie;
        EXPECT_EQ(r.sPodnikem, p.sPodnikem) << p.partie;
    }
}

// Taking "today" as 13.12.2026, the accepted range runs from 01.01.1990 to one year after today,
// both ends included, so 13.12.2027 passes and 14.12.2027 does not, and an invalid QDate is
// refused.
TEST(PravidlaHlavicky, DatumMichani) {
    const QDate dnes(2026, 12, 13);
    struct {
        QDate d;
        bool ok;
    } pripady[] = {{QDate(1989, 12, 31), false},
                   {QDate(1990, 1, 1), true},
                   {QDate(2026, 11, 20), true},
                   {QDate(2027, 12, 13), true},
                   {QDate(2027, 12, 14), false},
                   {QDate(6003, 11, 20), false},
                   {QDate(), false}};
    for (const auto& p : pripady) {
        EXPECT_EQ(DatumMichaniVRozsahu(p.d, dnes), p.ok) << p.d.toString().toStdString();
        // The refusal must appear exactly when the range check fails, so the rule and the plain
        // predicate cannot drift apart.
        EXPECT_EQ(KontrolaDatumuMichani(p.d, dnes).has_value(), !p.ok)
            << p.d.toString().toStdString();
    }
    // The message writes dates as dd.MM.yyyy, joins its two sentences with "\r", and its upper
    // bound is today plus one year.
    EXPECT_EQ(Text(KontrolaDatumuMichani(QDate(6003, 11, 20), dnes)),
              "Datum míchání 20.11.6003 není přípustné.\rZadejte datum od 01.01.1990 do "
              "13.12.2027.");
}

// uzavreneuo is a yyyyMM text: any date in that month or earlier is refused, a later one is taken,
// and an empty text means that no period is closed yet.
TEST(PravidlaHlavicky, UzavreneObdobi) {
    const char* uzavreno = "Datum je v již uzavřeném ÚO!";
    struct {
        QDate d;
        const char* uzavreneuo;
        const char* zprava;
    } pripady[] = {
        {QDate(2026, 9, 30), "202609", uzavreno},
        {QDate(2026, 1, 1), "202609", uzavreno},
        {QDate(2026, 10, 1), "202609", ""},
        {QDate(2027, 1, 1), "202612", ""},
        {QDate(2026, 9, 30), "", ""}, // no period closed yet
        // A date before 11.11.1999 is stored as the empty date, which every closed period holds.
        {QDate(1900, 1, 1), "199001", uzavreno},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(Text(KontrolaUzavrenehoObdobi(p.d, S(p.uzavreneuo))), p.zprava)
            << p.d.toString().toStdString() << " " << p.uzavreneuo;
}

// The rule takes day.month.year with or without leading zeros, trims the padding, refuses an ISO
// date or an impossible day, and takes an empty text.
TEST(PravidlaHlavicky, DatumUlc) {
    struct {
        const char* text;
        const char* zprava;
        QDate datum;
        const char* zobrazeno;
    } pripady[] = {
        {"", "", QDate(1900, 1, 1), ""},
        {"5.5.2026", "", QDate(2026, 5, 5), "05.05.2026"},
        {" 05.05.2026 ", "", QDate(2026, 5, 5), "05.05.2026"},
        {"11.11.1999", "", QDate(1999, 11, 11), "11.11.1999"},
        // Older dates are the sentinels of older data: the empty date.
        {"10.11.1999", "", QDate(1900, 1, 1), ""},
        {"32.1.2026", "Chybně zadané datum ULČ: 32.1.2026", QDate(), ""},
        {"2026-05-05", "Chybně zadané datum ULČ: 2026-05-05", QDate(), ""},
    };
    for (const auto& p : pripady) {
        EXPECT_EQ(Text(KontrolaDatumuUlc(S(p.text))), p.zprava) << p.text;
        // DatumUlc and TextDatumu are checked only for texts the rule took.
        if (*p.zprava)
            continue;
        EXPECT_EQ(DatumUlc(S(p.text)), p.datum) << p.text;
        EXPECT_EQ(TextDatumu(DatumUlc(S(p.text))), S(p.zobrazeno)) << p.text;
    }
    // An invalid QDate is shown as empty, just like the stored empty date of 1900.
    EXPECT_EQ(TextDatumu(QDate()), QString());
}

// The quantity is required while the percentage may be empty; a decimal comma and a negative
// quantity are taken, but "5%" is not.
TEST(PravidlaRadku, CislaZustatekAProcenta) {
    struct {
        const char* mnozstvi;
        const char* pr;
        bool ok;
    } cisla[] = {{"10", "", true},    {"10,5", "33,3", true}, {"-2", "0", true},  {"", "", false},
                 {"abc", "1", false}, {"10", "x", false},     {"10", "5%", false}};
    for (const auto& c : cisla)
        EXPECT_EQ(Text(KontrolaCiselRadku(S(c.mnozstvi), S(c.pr))),
                  c.ok ? "" : "Množství a procento musí být čísla.")
            << c.mnozstvi << " " << c.pr;

    // A correction may take the card's balance and what the document took before.
    struct {
        // A row is allowed when the quantity is at most the balance plus what was taken before, so
        // 110 against 80 + 30 passes and 110.0001 is refused.
        const char* mnozstvi;
        const char* zustatek;
        const char* vzato;
        bool ok;
    } zustatky[] = {{"110", "80", "30", true},
                    {"110.0001", "80", "30", false},
                    {"80", "80", "0", true},
                    {"81", "80", "0", false},
                    {"1", "0", "0", false}};
    for (const auto& z : zustatky)
        EXPECT_EQ(Text(KontrolaZustatku(D(z.mnozstvi), D(z.zustatek), D(z.vzato))),
                  z.ok ? "" : "Nelze vydat! Na kartě je menší zůstatek.")
            << z.mnozstvi;

    // A sum of exactly 100 percent is still taken, and the smallest excess over it is refused.
    EXPECT_EQ(Text(KontrolaSouctuProcent(D("100"))), "");
    EXPECT_EQ(Text(KontrolaSouctuProcent(D("100.0001"))), "Překročen součet procent!");

    // The quantity is total × percent / 100: 150 × 33.33 / 100 = 49.995, while 1 × 33.33333 / 100
    // = 0.3333333 is cut to the four places that text() shows.
    struct {
        const char* celkem;
        const char* pr;
        const char* mnozstvi;
    } procenta[] = {{"200", "40", "80"},
                    {"150", "33.33", "49.995"},
                    {"1", "33.33333", "0.3333"}, // to the places of a quantity
                    {"0", "50", "0"},
                    {"200", "0", "0"}};
    for (const auto& p : procenta)
        EXPECT_EQ(MnozstviZProcenta(D(p.celkem), D(p.pr)).text(), S(p.mnozstvi))
            << p.celkem << " " << p.pr;
}

// The work tables as the editor leaves them, without a server.
class PravidlaRadkuTabulky : public ::testing::Test {
protected:
    // VytvorBezServeru reports success with an empty QString, and ASSERT stops the test before any
    // rule runs on tables that are missing.
    void SetUp() override { ASSERT_EQ(VytvorBezServeru(t), QString()); }
    // The short lot is built back from a 16-character full lot by taking its first two characters,
    // the five at index 8 and the last two, so "26-0126-00101-01" gives "260010101"; shorter texts
    // such as "MIC" are kept as they are.
    static RadekDokladu Radek(const char* partiecela, qint64 lomeni, const char* mnozstvi,
                              const char* smes = "0") {
        RadekDokladu r;
        r.cislodokla = QStringLiteral("2610000001");
        r.partiecela = QString::fromLatin1(partiecela);
        r.partie = r.partiecela.size() == 16
                       ? r.partiecela.left(2) + r.partiecela.mid(8, 5) + r.partiecela.right(2)
                       : r.partiecela;
        r.lomeni = lomeni;
        r.mnozstvi = D(mnozstvi);
        r.smes = QString::fromLatin1(smes);
        return r;
    }
    // This member is built with the temporary directory before SetUp fills it with the work
    // tables.
    PracovniTabulky t{TestTmpDir()};
};

// PuvodneVzato adds the original lines that match both the full lot and the sub-lot: 30 + 20.5 =
// 50.5, while the mixture's own line of 1000 (smes "1") is left out.
TEST_F(PravidlaRadkuTabulky, PuvodneVzato) {
    const QString x = QStringLiteral("26-0126-00101-01");
    // A new document has no lines read at the opening.
    t.puvodniRadky().zavri();
    // Closed tables must give zero rather than fail.
    EXPECT_TRUE(PuvodneVzato(t.puvodniRadky(), x, 0).jeNula());
    // The tables are created again because the line above closed them.
    ASSERT_EQ(VytvorBezServeru(t), QString());
    for (const RadekDokladu& r :
         {Radek("26-0126-00101-01", 0, "1000", "1"), // the mixture itself, of the same lot
          Radek("26-0126-00101-01", 0, "30"), Radek("26-0126-00101-01", 0, "20.5"),
          Radek("26-0126-00101-01", 1, "5"), Radek("26-0126-00102-01", 0, "7")})
        ASSERT_EQ(Pridej(t.puvodniRadky(), r), QString());
    struct {
        const char* partiecela;
        qint64 lomeni;
        const char* vzato;
    } pripady[] = {{"26-0126-00101-01", 0, "50.5"},
                   {"26-0126-00101-01", 1, "5"},
                   {"26-0126-00102-01", 0, "7"},
                   {"26-0126-00103-01", 0, "0"}};
    // A lot that has no original line gives "0".
    for (const auto& p : pripady)
        EXPECT_EQ(
            PuvodneVzato(t.puvodniRadky(), QString::fromLatin1(p.partiecela), p.lomeni).text(),
            QString::fromLatin1(p.vzato))
            << p.partiecela << " " << p.lomeni;
}

// The totals come from the two components only, 100 + 100 = 200 and 50 + 50 = 100 percent; the
// price is the weighted sum divided by that 200.
TEST_F(PravidlaRadkuTabulky, SouctyACenaDoHlavicky) {
    RadekDokladu h = Radek("26-0126-00500-01", 0, "0", "1");
    ASSERT_EQ(Pridej(t.hlavicka(), h), QString());
    RadekDokladu a = Radek("26-0126-00101-01", 0, "100");
    a.pr = D("50");
    a.nc = D("10.005");
    RadekDokladu b = Radek("26-0126-00102-01", 0, "100");
    b.pr = D("50");
    b.nc = D("12");
    RadekDokladu prace = Radek("MIC", 0, "200");
    prace.nc = D("0.8");
    for (const RadekDokladu& r : {a, b, prace})
        ASSERT_EQ(Pridej(t.radky(), r), QString());
    // This moves to the header's single record, which the calls that follow read and write.
    ASSERT_TRUE(t.hlavicka().prvni());
    // The work line is in the price of own products only, never in the totals.
    SouctyDoHlavicky(t.radky(), t.hlavicka());
    EXPECT_EQ(t.hlavicka().cislo(PoleSmesi::MNOZSTVI).text(), QStringLiteral("200"));
    EXPECT_EQ(t.hlavicka().cislo(PoleSmesi::PR).text(), QStringLiteral("100"));
    // With the work line included the price is (1000.5 + 1200 + 160) / 200 = 11.8025, shown as
    // "11.80"; without it the price is 2200.5 / 200 = 11.0025, shown as "11.00".
    CenaDoHlavicky(t.radky(), t.hlavicka(), true);
    EXPECT_EQ(t.hlavicka().cislo(PoleSmesi::NC).text(2), QStringLiteral("11.80"));
    CenaDoHlavicky(t.radky(), t.hlavicka(), false);
    EXPECT_EQ(t.hlavicka().cislo(PoleSmesi::NC).text(2), QStringLiteral("11.00"));
    ASSERT_TRUE(t.hlavicka().uloz());
    // After saving, the table still holds one record, so the updates changed the header in place
    // instead of adding a record.
    EXPECT_EQ(t.hlavicka().pocet(), 1);
}
