/*
 * Checks the XML exchanged with the authority's service. PocitadloOdpovedi and OdpovedPrijata
 * judge a response by counting two markers. Precti reads an outgoing request into a Protokol
 * holding Slozka records. KontrolaPredOdeslanim turns that record into a list of Czech messages,
 * and an empty list means no problem was found.
 */
#include "kontrolaukzuz.h"

#include "desetinne.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <optional>

// Elements are matched by qualified name, prefix included. A hit is a "vOKO:RequestID" whose whole
// text equals identifikator, or an unprefixed "Ulozeno" whose text is "true".
int PocitadloOdpovedi(const QByteArray& odpoved, const QString& identifikator) {
    QXmlStreamReader r(odpoved);
    int pocitadlo = 0;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView jmeno = r.qualifiedName();
        if (jmeno == QLatin1String("vOKO:RequestID")) {
            // readElementText also gathers the text of nested elements and leaves the reader at
            // the element's end.
            if (r.readElementText(QXmlStreamReader::IncludeChildElements) == identifikator)
                ++pocitadlo;
        } else if (jmeno == QLatin1String("Ulozeno")) {
            if (r.readElementText(QXmlStreamReader::IncludeChildElements) == QLatin1String("true"))
                ++pocitadlo;
        }
    }
    // A response that is malformed or cut short counts 0, whatever hits came before the error.
    return r.hasError() ? 0 : pocitadlo;
}

bool OdpovedPrijata(const QByteArray& odpoved, const QString& identifikator) {
    // The hits must add up to exactly 2. For example, a matching RequestID with Ulozeno "true"
    // passes, while a missing or false Ulozeno gives 1.
    return PocitadloOdpovedi(odpoved, identifikator) == 2;
}

namespace {
struct Slozka {
    // Raw texts of one component, appended piece by piece while reading.
    QString odruda, nazevOdrudy, kategorie, generace, mnozstvi, partie;
};

struct Protokol {
    QString nazev, partie, hmotnost;
    bool maNazev = false;
    QList<Slozka> slozky;
};

bool FormaPartie(const QString& partie) {
    // Anchored form of the number shown in the message, such as 0-0000-00000/00: one digit, four,
    // five, then two after the slash.
    static const QRegularExpression re(QStringLiteral("^[0-9]-[0-9]{4}-[0-9]{5}/[0-9]{2}$"));
    return re.match(partie).hasMatch();
}

// The request read element by element; the path of local names tells where a text belongs.
std::optional<Protokol> Precti(const QString& pozadavek, QString* chyba) {
    // Unlike the response check, the path here uses local names, so namespace prefixes do not
    // matter.
    QXmlStreamReader r(pozadavek);
    Protokol p;
    QStringList cesta;
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            cesta << r.name().toString();
            // A new component starts only for a Slozka directly under SlozkaCol. All text that
            // follows goes to the last one started.
            if (cesta.endsWith(QStringLiteral("Slozka")) && cesta.size() >= 2 &&
                cesta.at(cesta.size() - 2) == QLatin1String("SlozkaCol"))
                p.slozky.push_back({});
            if (cesta.endsWith(QStringLiteral("NazevSmesi")))
                p.maNazev = true;
        } else if (t == QXmlStreamReader::EndElement) {
            cesta.removeLast();
        } else if (t == QXmlStreamReader::Characters && !r.isWhitespace()) {
            const QString text = r.text().toString();
            // value() gives an empty string when the path is too short, so text near the root
            // compares safely.
            const QString posledni = cesta.value(cesta.size() - 1);
            const QString rodic = cesta.value(cesta.size() - 2);
            // Any text under a Slozka, at any depth, belongs to the last component. For example,
            // Slozka/Kategorie/Kod "C1" goes to kategorie, because any child of Kategorie or
            // Generace counts.
            if (cesta.contains(QStringLiteral("Slozka")) && !p.slozky.isEmpty()) {
                Slozka& s = p.slozky.last();
                if (rodic == QLatin1String("Odruda") && posledni == QLatin1String("Kod"))
                    s.odruda += text;
                else if (rodic == QLatin1String("Odruda") && posledni == QLatin1String("Nazev"))
                    s.nazevOdrudy += text;
                else if (rodic == QLatin1String("Kategorie"))
                    s.kategorie += text;
                else if (rodic == QLatin1String("Generace"))
                    s.generace += text;
                else if (posledni == QLatin1String("MnozstviPouzite"))
                    s.mnozstvi += text;
                else if (posledni == QLatin1String("CisloPartie"))
                    s.partie += text;
            } else if (posledni == QLatin1String("NazevSmesi")) {
                // Texts are appended because one element's character data can arrive as several
                // Characters pieces.
                p.nazev += text;
            } else if (posledni == QLatin1String("RegistracniCisloPartie")) {
                p.partie += text;
            } else if (posledni == QLatin1String("HmotnostPartie")) {
                p.hmotnost += text;
            }
        }
    }
    // On a parse error the partly read protocol is dropped and only the reader's message is kept.
    if (r.hasError()) {
        *chyba = r.errorString();
        return std::nullopt;
    }
    return p;
}
} // namespace

QStringList KontrolaPredOdeslanim(const QString& pozadavek) {
    QStringList n;
    QString chyba;
    const std::optional<Protokol> p = Precti(pozadavek, &chyba);
    if (!p)
        return {QStringLiteral("Požadavek není platné XML: %1").arg(chyba)};
    if (!FormaPartie(p->partie))
        n << QStringLiteral("Partie směsi \"%1\" nemá tvar čísla partie ÚKZÚZ (0-0000-00000/00).")
                 .arg(p->partie);
    if (p->nazev.trimmed().isEmpty())
        n << QStringLiteral("Směs nemá název.");
    else if (p->nazev.size() > 100)
        n << QStringLiteral("Název směsi má %1 znaků, nejvýše 100.").arg(p->nazev.size());
    if (p->slozky.isEmpty())
        n << QStringLiteral("Protokol nemá žádnou složku.");
    Desetinne soucet;
    for (const Slozka& s : p->slozky) {
        // Each component's messages are prefixed with its own lot number, which may be empty.
        const QString kdo = QStringLiteral("Složka %1: ").arg(s.partie);
        if (!FormaPartie(s.partie))
            n << kdo + QStringLiteral("partie nemá tvar čísla partie ÚKZÚZ (0-0000-00000/00).");
        if (s.odruda.trimmed().isEmpty() && s.nazevOdrudy.trimmed().isEmpty())
            n << kdo + QStringLiteral("chybí odrůda.");
        if (s.kategorie.trimmed().isEmpty() || s.generace.trimmed().isEmpty())
            n << kdo + QStringLiteral("chybí kategorie.");
        const Desetinne m = Desetinne::zTextuNeboNula(s.mnozstvi);
        if (m.jeNula())
            n << kdo + QStringLiteral("množství je 0.");
        // A zero amount is reported and still added, so it also counts in the sum check.
        soucet += m;
    }
    const Desetinne hmotnost = Desetinne::zTextuNeboNula(p->hmotnost);
    // Compared only when there are components. For example, 300 and 200 against 500 pass, while
    // 300 and 201 give the message with both totals.
    if (!p->slozky.isEmpty() && soucet != hmotnost)
        n << QStringLiteral("Součet množství složek %1 kg nesouhlasí s hmotností směsi %2 kg.")
                 .arg(soucet.text(), hmotnost.text());
    return n;
}
