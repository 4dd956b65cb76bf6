// The mixing protocol's request, the authority's response and the check before sending,
// without a server: the document's rows are built by hand as the reads return them.
// The tables of cases are plain UTF-8 literals.
#undef QT_NO_CAST_FROM_ASCII
#include "kodovani.h"
#include "kontrolaukzuz.h"
#include "protokolukzuz.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <ostream>
// Lets GoogleTest print QString values in failure messages as quoted text rather than as raw
// object bytes.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {
// A result set of text columns as the reads return them (cells in Windows-1250).
Vysledek Tabulka(const QStringList& sloupce, const QList<QStringList>& radky) {
    // Each column is described by a name and a type, and cells are added in column order, so each
    // row must list its values in the order of the given column names.
    Vysledek v;
    for (const QString& s : sloupce) {
        PolePopis p;
        p.jmeno = s;
        // Only "mnozstvi" and "poceto" are numeric columns; every other column, including the
        // date, is text.
        p.typ = (s == QLatin1String("mnozstvi") || s == QLatin1String("poceto")) ? TypPole::Cislo
                                                                                 : TypPole::Text;
        v.pridejPole(p);
    }
    for (const QStringList& r : radky) {
        QVector<Vysledek::Bunka> b;
        for (const QString& c : r)
            b.push_back(DoCp1250Ztratove(c));
        v.pridejRadek(b);
    }
    return v;
}

// Header row order: document number, full lot, name, quantity, date. Later cases change a header
// value by index, for example 2 for the name and 3 for the quantity.
const QStringList SloupceHlavicky = {QStringLiteral("cislodokla"), QStringLiteral("partiecela"),
                                     QStringLiteral("nazevosiva"), QStringLiteral("mnozstvi"),
                                     QStringLiteral("datum")};
// Positions matter to the hand-made rows: 2 is the full lot, 4 the quantity, 7 the variety code, 8
// the category and 9 the variety name, which are the indexes zmen edits below.
const QStringList SloupceSlozky = {QStringLiteral("cislodokla"), QStringLiteral("partie"),
                                   QStringLiteral("partiecela"), QStringLiteral("nazevosiva"),
                                   QStringLiteral("mnozstvi"),   QStringLiteral("ulc"),
                                   QStringLiteral("druh"),       QStringLiteral("odruda"),
                                   QStringLiteral("stupen"),     QStringLiteral("naz_odru")};

// The small document of the expected file: two components (one whose variety the
// directory knows by code, one by name only), one made by a calculation (its lot's 10th
// character "9" is its own decision number), two packaging lines.
PodkladyUkzuz Doklad() {
    PodkladyUkzuz p;
    p.hlavicka = Tabulka(SloupceHlavicky, {{"2026100002", "26-0126-00202-01",
                                            "Travní směs Sportovní", "1000.0000", "2026-09-08"}});
    // The three quantities add up exactly to the header's 1000: 600 + 250.5 + 149.5 = 1000. This
    // is why the clean document passes the sum check in KontrolaUkzuz.
    p.slozky = Tabulka(SloupceSlozky,
                       {{"2026100002", "260010101", "26-0126-00101-01", "Jílek vytrvalý Lesan C1",
                         "600.0000", "C26-10234", "4410", "93518", "C1", "Lesan"},
                        {"2026100002", "260011101", "26-0126-00111-01", "Jílek vytrvalý Marnik C1",
                         "250.5000", "C26-11001", "4410", "94102", "SE", "Marnik"},
                        {"2026100002", "260910161", "26-0126-09101-61", "Kostřava luční Pradlo O",
                         "149.5000", "", "4430", "61207", "O", "Pradlo"}});
    // The counts 10 + 5 give the 15 that the Obaly test expects for CelkovyPocetObalu.
    p.obaly = Tabulka({QStringLiteral("navesky"), QStringLiteral("poceto")},
                      {{"A1-A10", "10.0000"}, {"B1-B5", "5.0000"}});
    // The key is the pair of variety code and species code, and the value holds a number and a
    // name. The Marnik entry below carries 0 as its number.
    p.odrudy.insert({QStringLiteral("93518"), QStringLiteral("4410")},
                    {3518, QStringLiteral("Lesan")});
    p.odrudy.insert({QStringLiteral("94102"), QStringLiteral("4410")},
                    {0, QStringLiteral("Marnik úř.")});
    return p;
}

// The ico is the identifier the request ID begins with, as IdentifikatorPozadavku shows below.
NastaveniUkzuz Ucet() {
    NastaveniUkzuz n;
    n.uzivatel = QStringLiteral("USER");
    n.idSzr = QStringLiteral("ID-ID");
    n.ico = QStringLiteral("27184731");
    return n;
}

// A build failure is reported through EXPECT with the returned message and yields an empty string,
// so callers go on and fail on their own comparisons.
QString Sestav(const PodkladyUkzuz& p, const QString& mj = QStringLiteral("kg")) {
    QString chyba;
    const std::optional<QString> t = SestavPozadavek(p, Ucet(), mj, &chyba);
    EXPECT_TRUE(t.has_value()) << chyba.toStdString();
    return t.value_or(QString());
}

// xmllint's verdict on the bytes as they would be saved.
bool DobrePostavene(const QByteArray& xml, QString* hlaseni) {
    // Requires xmllint on the PATH. The "-" argument makes it read the document from standard
    // input, and its standard error becomes the message shown on failure.
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")});
    if (!p.waitForStarted()) {
        *hlaseni = QStringLiteral("xmllint nelze spustit");
        return false;
    }
    p.write(xml);
    p.closeWriteChannel();
    // Closing the write channel first lets xmllint see the end of input; waitForFinished uses Qt's
    // default timeout.
    p.waitForFinished();
    *hlaseni = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The do/while(0) wrapper makes the macro a single statement, and h_ keeps the message local to
// each use.
#define EXPECT_DOBRE_POSTAVENE(text)                                                               \
    do {                                                                                           \
        QString h_;                                                                                \
        EXPECT_TRUE(DobrePostavene(PozadavekKUlozeni(text), &h_)) << h_.toStdString();             \
    } while (0)

// The text of the first element with this name.
QString Prvek(const QString& xml, const QString& jmeno, int kolikaty = 0) {
    // Only a bare opening tag without attributes matches, and the text runs up to the next "<". An
    // element holding child elements therefore reads as empty.
    const QString o = QLatin1Char('<') + jmeno + QLatin1Char('>');
    qsizetype i = -1;
    // kolikaty counts from zero. If fewer occurrences exist, the marker text "<chybí>" is returned
    // instead of throwing.
    for (int k = 0; k <= kolikaty; ++k) {
        i = xml.indexOf(o, i + 1);
        if (i < 0)
            return QStringLiteral("<chybí>");
    }
    i += o.size();
    return xml.mid(i, xml.indexOf(QLatin1Char('<'), i) - i);
}
} // namespace

// The fixture's namespace-host placeholder is replaced with the build's value before comparing.
TEST(PozadavekUkzuz, ShodaSOcekavanymSouborem) {
    QFile f(QStringLiteral(SMESI_UKZUZ_FIXTURES "/smes.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray ocekavany = f.readAll();
    ocekavany.replace("@SMESI_UKZUZ_NS_HOST@", SMESI_UKZUZ_NS_HOST);
    const QByteArray ulozeny = PozadavekKUlozeni(Sestav(Doklad()));
    // The comparison is done as text first for a readable diff, then as bytes. After that come the
    // checks that there is no XML declaration, no blank line, and that every line feed is preceded
    // by a carriage return.
    EXPECT_EQ(QString::fromUtf8(ulozeny), QString::fromUtf8(ocekavany));
    EXPECT_EQ(ulozeny, ocekavany);
    EXPECT_FALSE(ulozeny.startsWith("<?xml"));
    EXPECT_FALSE(ulozeny.contains("\n\n"));
    EXPECT_EQ(ulozeny.count("\r\n"), ulozeny.count('\n'));
    EXPECT_DOBRE_POSTAVENE(Sestav(Doklad()));
}

// Every named template must be written, must be non-empty, and must equal what Sablona returns. An
// unknown name gives an empty template.
TEST(PozadavekUkzuz, SablonyZapsaneDoAdresare) {
    QTemporaryDir d;
    ASSERT_TRUE(ZapisSablony(d.path() + QLatin1Char('/')));
    for (const QString& j : JmenaSablon()) {
        QFile f(d.path() + QLatin1Char('/') + j);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << j.toStdString();
        const QString t = QString::fromUtf8(f.readAll());
        EXPECT_FALSE(t.isEmpty());
        EXPECT_EQ(t, Sablona(j));
        EXPECT_FALSE(t.contains(QLatin1Char('@'))) << "namespace host left unconfigured";
    }
    EXPECT_TRUE(Sablona(QStringLiteral("sme99.xml")).isEmpty());
}

TEST(PozadavekUkzuz, PravidlaHodnot) {
    struct {
        const char* partiecela;
        const char* ukzuz;
    } partie[] = {{"21-0011-02602-03", "1-0011-02602/03"}, {"26-0126-00101-01", "6-0126-00101/01"}};
    // The leading digit is dropped and the last hyphen becomes "/": "26-0126-00101-01" becomes
    // "6-0126-00101/01".
    for (const auto& p : partie)
        EXPECT_EQ(PartieUkzuz(QString::fromLatin1(p.partiecela)), QString::fromLatin1(p.ukzuz));

    struct {
        const char* stupen;
        const char* kategorie;
    } kategorie[] = {{"SE", "RMP"}, {"SE1", "RMP"}, {"C1", "C"}, {"A", "C"},  {"B2", "C"},
                     {"H", "C"},    {"O", "O"},     {"OS", "O"}, {"S", "Z"},  {"c1", "Z"},
                     {"se", "Z"},   {"o", "Z"},     {"", "Z"},   {"ZS", "Z"}, {"E", "Z"}};
    for (const auto& k : kategorie)
        EXPECT_EQ(KategorieUkzuz(QString::fromLatin1(k.stupen)), QString::fromLatin1(k.kategorie))
            << k.stupen;

    struct {
        const char* mnozstvi;
        const char* mj;
        const char* kg;
    } kg[] = {{"12.5", "t", "12500"}, {"2.25", "t", "2250"},
              {"2.25", "kg", "2.25"}, {"1000.0000", "kg", "1000"},
              {"0.0001", "t", "0.1"}, {"1234567.5", "kg", "1234567.5"},
              {"0", "t", "0"}};
    for (const auto& k : kg)
        EXPECT_EQ(MnozstviKg(Desetinne::zTextuNeboNula(QString::fromLatin1(k.mnozstvi)),
                             QString::fromLatin1(k.mj)),
                  QString::fromLatin1(k.kg))
            << k.mnozstvi << " " << k.mj;

    // The identifier begins with the ico and ends with the document number.
    EXPECT_EQ(IdentifikatorPozadavku(QStringLiteral("27184731"), QStringLiteral("2026100002")),
              QStringLiteral("27184731202026100002"));
    // "<", ">", double and single quotes become entities, while "&" and the control character \x01
    // are removed rather than escaped, so "A&B" becomes "AB".
    EXPECT_EQ(HodnotaXml(QStringLiteral("A&B <\"x\"> 'y'\x01")),
              QStringLiteral("AB &lt;&quot;x&quot;&gt; &apos;y&apos;"));
}

// With the unit "t", both header and component are converted: 12.5 gives 12500 and 2.25 gives
// 2250.
TEST(PozadavekUkzuz, TunyNaKilogramy) {
    PodkladyUkzuz p = Doklad();
    p.hlavicka = Tabulka(SloupceHlavicky,
                         {{"2026100002", "26-0126-00202-01", "Směs", "12.5000", "2026-09-08"}});
    p.slozky = Tabulka(SloupceSlozky, {{"2026100002", "260010101", "26-0126-00101-01", "Jílek",
                                        "2.2500", "", "4410", "61207", "C1", "Tapir"}});
    const QString t = Sestav(p, QStringLiteral("t"));
    EXPECT_EQ(Prvek(t, QStringLiteral("oos:HmotnostPartie")), QStringLiteral("12500"));
    EXPECT_EQ(Prvek(t, QStringLiteral("oos:MnozstviPouzite")), QStringLiteral("2250"));
    EXPECT_DOBRE_POSTAVENE(t);
}

TEST(PozadavekUkzuz, Obaly) {
    PodkladyUkzuz p = Doklad();
    QString t = Sestav(p);
    // Label ranges are joined with a trailing comma after each one.
    EXPECT_EQ(Prvek(t, QStringLiteral("oos:CislaNavesek")), QStringLiteral("A1-A10,B1-B5,"));
    EXPECT_EQ(Prvek(t, QStringLiteral("oos:CelkovyPocetObalu")), QStringLiteral("15"));
    EXPECT_EQ(Prvek(t, QStringLiteral("oos:HmotnostBaleni")), QStringLiteral("0"));
    EXPECT_DOBRE_POSTAVENE(t);

    // With no packaging rows, the labels are empty and the total count falls back to 1.
    p.obaly = Tabulka({QStringLiteral("navesky"), QStringLiteral("poceto")}, {});
    t = Sestav(p);
    EXPECT_EQ(Prvek(t, QStringLiteral("oos:CislaNavesek")), QString());
    EXPECT_EQ(Prvek(t, QStringLiteral("oos:CelkovyPocetObalu")), QStringLiteral("1"));
    EXPECT_DOBRE_POSTAVENE(t);
}

// Values are escaped and never read for placeholders again: the ampersand goes as it always
// went, "<" and quotes keep the request well-formed, "%ROK%" in a name stays a name.
TEST(PozadavekUkzuz, HodnotyZustanouHodnotami) {
    PodkladyUkzuz p = Doklad();
    p.hlavicka = Tabulka(SloupceHlavicky, {{"2026100002", "26-0126-00202-01",
                                            "Směs <A&B> \"%ROK%\" %druh%", "1000", "2026-09-08"}});
    p.slozky =
        Tabulka(SloupceSlozky, {{"2026100002", "260010101", "26-0126-00101-01", "Jílek", "1000",
                                 "%ULC%<1>", "4410", "61207", "C1", "Tap&ir %STUPEN%"}});
    NastaveniUkzuz n = Ucet();
    n.uzivatel = QStringLiteral("Novák \"&\" <%ID_SZR%>");
    QString chyba;
    const QString t = SestavPozadavek(p, n, QStringLiteral("kg"), &chyba).value_or(QString());
    ASSERT_FALSE(t.isEmpty()) << chyba.toStdString();
    EXPECT_DOBRE_POSTAVENE(t);
    EXPECT_EQ(Prvek(t, QStringLiteral("oos:NazevSmesi")),
              QStringLiteral("Směs &lt;AB&gt; &quot;%ROK%&quot; %druh%"));
    // The year comes from the date "2026-09-08", not from the "%ROK%" text inside the name.
    EXPECT_EQ(Prvek(t, QStringLiteral("oos:RokUR")), QStringLiteral("2026"));
    EXPECT_EQ(Prvek(t, QStringLiteral("oos:CisloRozhodnuti")), QStringLiteral("%ULC%&lt;1&gt;"));
    // The name element carries the escaped variety name, with the ampersand dropped.
    EXPECT_EQ(Prvek(t, QStringLiteral("oos:Nazev")), QStringLiteral("Tapir %STUPEN%"));
    // The user setting goes into the dn attribute escaped, while the ID-ID setting appears
    // separately in subjectID.
    EXPECT_TRUE(t.contains(QStringLiteral("dn=\"Novák &quot;&quot; &lt;%ID_SZR%&gt;\"")));
    EXPECT_TRUE(t.contains(QStringLiteral("subjectID=\"ID-ID\"")));
    EXPECT_FALSE(t.contains(QStringLiteral("&&")));
}

// A variety code that is not a number stops the build, and the message names the component's full
// lot and quotes the code.
TEST(PozadavekUkzuz, OdrudaKteraNeniCislo) {
    PodkladyUkzuz p = Doklad();
    p.slozky = Tabulka(SloupceSlozky, {{"2026100002", "260010101", "26-0126-00101-01", "Jílek",
                                        "1000", "", "4410", "93A18", "C1", "Lesan"}});
    QString chyba;
    EXPECT_FALSE(SestavPozadavek(p, Ucet(), QStringLiteral("kg"), &chyba).has_value());
    EXPECT_TRUE(chyba.contains(QStringLiteral("26-0126-00101-01"))) << chyba.toStdString();
    EXPECT_TRUE(chyba.contains(QStringLiteral("\"93A18\""))) << chyba.toStdString();

    // Only codes above 93274 are looked up, each once; an empty code is no variety.
    p.slozky = Tabulka(SloupceSlozky, {{"", "", "", "", "1", "", "4410", "93518", "", ""},
                                       {"", "", "", "", "1", "", "4410", "93274", "", ""},
                                       {"", "", "", "", "1", "", "4420", "93518", "", ""},
                                       {"", "", "", "", "1", "", "4410", "93518", "", ""},
                                       {"", "", "", "", "1", "", "4410", "", "", ""}});
    // Lookups are keyed by the pair of code and species: "93518" under 4410 and under 4420 stay
    // separate, the repeat is dropped, and first-seen order is kept. "93274" is excluded because
    // it is not above the limit.
    const auto k = HledaneOdrudy(p.slozky, &chyba);
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(*k, (QList<KlicOdrudy>{{QStringLiteral("93518"), QStringLiteral("4410")},
                                     {QStringLiteral("93518"), QStringLiteral("4420")}}));
}

// OdpovedPrijata is true exactly when the counter is 2. In these cases 2 needs the matching
// unprefixed RequestID and a single lowercase "true" with no spaces. A wrong ID or value gives 1,
// a doubled confirmation gives 3, and input that is empty or has an unclosed element gives 0.
TEST(OdpovedUkzuz, Prijeti) {
    const QString id = QStringLiteral("27184731202026100002");
    auto odpoved = [](const char* requestId, const char* ulozeno) {
        return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<SOAP:Envelope "
                          "xmlns:SOAP=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP:Body>"
                          "<vOKO:Response xmlns:vOKO=\"urn:v\">") +
               requestId + "<vOKO:ResponseContent>" + ulozeno +
               "</vOKO:ResponseContent></vOKO:Response></SOAP:Body></SOAP:Envelope>";
    };
    const char* spravneId = "<vOKO:RequestID>27184731202026100002</vOKO:RequestID>";
    struct {
        QByteArray xml;
        int pocitadlo;
    } pripady[] = {{odpoved(spravneId, "<Ulozeno>true</Ulozeno>"), 2},
                   {odpoved(spravneId, "<Ulozeno>false</Ulozeno>"), 1},
                   {odpoved("<vOKO:RequestID>27184731202026100003</vOKO:RequestID>",
                            "<Ulozeno>true</Ulozeno>"),
                    1},
                   {odpoved(spravneId, "<Ulozeno>True</Ulozeno>"), 1},
                   {odpoved(spravneId, "<Ulozeno> true</Ulozeno>"), 1},
                   // The prefix belongs to the name the service writes.
                   {odpoved("<v:RequestID xmlns:v=\"urn:v\">27184731202026100002</v:RequestID>",
                            "<Ulozeno>true</Ulozeno>"),
                    1},
                   {odpoved(spravneId, "<x:Ulozeno xmlns:x=\"urn:x\">true</x:Ulozeno>"), 1},
                   // Exactly two: a repeated confirmation is not a clear answer.
                   {odpoved(spravneId, "<Ulozeno>true</Ulozeno><Ulozeno>true</Ulozeno>"), 3},
                   {odpoved(spravneId, "<Ulozeno>true</Ulozeno><Ulozeno>"), 0},
                   {QByteArray(), 0},
                   {QByteArray("<Ulozeno>true</Ulozeno>"), 1}};
    int i = 0;
    for (const auto& p : pripady) {
        EXPECT_EQ(PocitadloOdpovedi(p.xml, id), p.pocitadlo) << "case " << i;
        EXPECT_EQ(OdpovedPrijata(p.xml, id), p.pocitadlo == 2) << "case " << i;
        ++i;
    }
}

// The check works on the built request text and returns its findings as Czech messages. The clean
// document yields none.
TEST(KontrolaUkzuz, NalezyPredOdeslanim) {
    const PodkladyUkzuz cisty = Doklad();
    EXPECT_EQ(KontrolaPredOdeslanim(Sestav(cisty)), QStringList());

    // Quantities 600 + 400 match the header's 1000, so only the one field each case changes
    // produces a finding.
    const QStringList a = {
        "2026100002", "260010101", "26-0126-00101-01", "Jílek", "600", "", "4410", "61207",
        "C1",         "Tapir"};
    const QStringList b = {
        "2026100002", "260010201", "26-0126-00102-01", "Kostřava", "400", "", "4430", "61442",
        "C2",         "Rubína"};
    // The row is taken by value, so a and b stay unchanged for the other cases.
    auto zmen = [](QStringList r, int i, const char* v) {
        r[i] = QString::fromUtf8(v);
        return r;
    };
    struct Pripad {
        const char* nazev;
        QStringList hlavicka;
        QList<QStringList> slozky;
        QStringList nalezy;
    };
    const QStringList h = {"2026100002", "26-0126-00202-01", "Směs", "1000", "2026-09-08"};
    // The name limit is 100 characters, so exactly 100 passes and 101 is reported.
    const QString sto(100, QLatin1Char('x'));
    // In "quantity 0" the header is lowered to 600 so that the sum still agrees and only the zero
    // finding appears. "Sum off by 0.0001" shows that the sum is compared exactly, with no
    // tolerance.
    const Pripad pripady[] = {
        {"clean", h, {a, b}, {}},
        {"lot of the mixture",
         zmen(h, 1, "26-0126-0202-01"),
         {a, b},
         {"Partie směsi \"6-0126-0202-/01\" nemá tvar čísla partie ÚKZÚZ (0-0000-00000/00)."}},
        {"lot of a component",
         h,
         {zmen(a, 2, "26-01X6-00101-01"), b},
         {"Složka 6-01X6-00101/01: partie nemá tvar čísla partie ÚKZÚZ (0-0000-00000/00)."}},
        {"empty name", zmen(h, 2, "  "), {a, b}, {"Směs nemá název."}},
        {"name of 100", zmen(h, 2, sto.toUtf8().constData()), {a, b}, {}},
        {"name of 101",
         zmen(h, 2, (sto + QLatin1Char('y')).toUtf8().constData()),
         {a, b},
         {"Název směsi má 101 znaků, nejvýše 100."}},
        {"no variety",
         h,
         {zmen(zmen(a, 7, ""), 9, ""), b},
         {"Složka 6-0126-00101/01: chybí odrůda."}},
        {"no category", h, {a, zmen(b, 8, "")}, {"Složka 6-0126-00102/01: chybí kategorie."}},
        {"quantity 0",
         zmen(h, 3, "600"),
         {a, zmen(b, 4, "0")},
         {"Složka 6-0126-00102/01: množství je 0."}},
        {"sum off by 0.0001",
         zmen(h, 3, "1000.0001"),
         {a, b},
         {"Součet množství složek 1000 kg nesouhlasí s hmotností směsi 1000.0001 kg."}},
        {"no components", h, {}, {"Protokol nemá žádnou složku."}},
    };
    // Each case starts from a copy of the clean document, and the request must stay well-formed
    // even when the check reports findings.
    for (const Pripad& p : pripady) {
        PodkladyUkzuz d = cisty;
        d.hlavicka = Tabulka(SloupceHlavicky, {p.hlavicka});
        d.slozky = Tabulka(SloupceSlozky, p.slozky);
        const QString t = Sestav(d);
        EXPECT_DOBRE_POSTAVENE(t);
        EXPECT_EQ(KontrolaPredOdeslanim(t), p.nalezy) << p.nazev;
    }
    // Text that is not well-formed XML yields exactly one finding.
    EXPECT_EQ(KontrolaPredOdeslanim(QStringLiteral("<a><b></a>")).size(), 1);
}
