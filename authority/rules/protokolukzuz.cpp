/*
 * Turns a document's rows into the authority's XML request. The header template sme01 is filled
 * from the header row, sme0o from the summed packaging lines, sme02 goes in unchanged, sme0p is
 * filled once per reported component, and sme03 closes the text. Text values pass through
 * HodnotaXml before VyplnSablonu places them. HledaneOdrudy checks the variety codes before
 * anything is built, and PozadavekKUlozeni turns the text into the bytes to save. The templates
 * are the program's resources, and ZapisSablony copies them out.
 */
#include "protokolukzuz.h"

#include "nastavenismesi.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#ifndef SMESI_UKZUZ_ADRESA
#define SMESI_UKZUZ_ADRESA ""
#endif
#ifndef SMESI_UKZUZ_HESLO
#define SMESI_UKZUZ_HESLO ""
#endif
#ifndef SMESI_UKZUZ_ICO
#define SMESI_UKZUZ_ICO ""
#endif

NastaveniUkzuz NastaveniUkzuz::zIni(const IniSoubor& ini) {
    // The build's password and company number are the defaults for keys the ini file lacks.
    const NastaveniSmesi::UctUkzuz u = NastaveniSmesi(ini).uctUkzuz(
        QStringLiteral(SMESI_UKZUZ_HESLO), QStringLiteral(SMESI_UKZUZ_ICO));
    return {u.uzivatel, u.heslo, u.idSzr, u.ico};
}

QString IdentifikatorPozadavku(const QString& ico, const QString& cislodokla) {
    // Plain concatenation of the three parts: company number 12345678 and document 7 give
    // "12345678207".
    return ico + QStringLiteral("20") + cislodokla;
}

QStringList JmenaSablon() {
    return {QStringLiteral("sme01.xml"), QStringLiteral("sme0o.xml"), QStringLiteral("sme02.xml"),
            QStringLiteral("sme0p.xml"), QStringLiteral("sme03.xml")};
}

QString Sablona(const QString& jmeno) {
    // Only the five known names are read, so no other resource path can be reached; a resource
    // that fails to open also gives empty text.
    if (!JmenaSablon().contains(jmeno))
        return {};
    QFile f(QStringLiteral(":/ukzuz/") + jmeno);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

bool ZapisSablony(const QString& adresar, QString* chyba) {
    for (const QString& j : JmenaSablon()) {
        // QSaveFile replaces the file only on commit, so a failed write leaves the old file in
        // place, while templates written before the failure stay written.
        QSaveFile f(adresar + j);
        if (!f.open(QIODevice::WriteOnly) || f.write(Sablona(j).toUtf8()) < 0 || !f.commit()) {
            if (chyba)
                *chyba = QStringLiteral("Soubor %1 nelze zapsat: %2")
                             .arg(QDir::toNativeSeparators(adresar + j), f.errorString());
            return false;
        }
    }
    return true;
}

QString PartieUkzuz(const QString& partiecela) {
    // For "21-0011-02602-03", mid(1, 12) takes "1-0011-02602" and right(2) takes "03", giving
    // "1-0011-02602/03".
    return partiecela.mid(1, 12) + QLatin1Char('/') + partiecela.right(2);
}

QString KategorieUkzuz(const QString& stupen) {
    if (stupen.startsWith(QLatin1String("SE")))
        return QStringLiteral("RMP");
    // An empty generation gives a null character, which matches no letter and ends as "Z".
    const QChar z = stupen.isEmpty() ? QChar() : stupen.at(0);
    if (z == QLatin1Char('C') || z == QLatin1Char('A') || z == QLatin1Char('B') ||
        z == QLatin1Char('H'))
        return QStringLiteral("C");
    if (z == QLatin1Char('O'))
        return QStringLiteral("O");
    return QStringLiteral("Z");
}

QString MnozstviKg(Desetinne mnozstvi, const QString& zaklMj) {
    // Rounding comes first, on the quantity in its own unit; any unit other than "t" is taken as
    // kilograms already.
    Desetinne kg = Zaokrouhli(mnozstvi, 4);
    if (zaklMj == QLatin1String("t"))
        kg = kg * Desetinne::zCeleho(1000);
    return kg.text();
}

QString HodnotaXml(const QString& hodnota) {
    QString v;
    v.reserve(hodnota.size());
    for (QChar c : hodnota) {
        switch (c.unicode()) {
        case '&':
            // An ampersand is dropped rather than escaped, so "A&B <1>" becomes "AB &lt;1&gt;".
            break;
        case '<':
            v += QLatin1String("&lt;");
            break;
        case '>':
            v += QLatin1String("&gt;");
            break;
        case '"':
            v += QLatin1String("&quot;");
            break;
        case '\'':
            v += QLatin1String("&apos;");
            break;
        default:
            // XML 1.0 has no place for the other control characters, even escaped.
            if (c.unicode() >= 0x20 || c == QLatin1Char('\t'))
                v += c;
        }
    }
    return v;
}

QString VyplnSablonu(const QString& sablona, const QHash<QString, QString>& hodnoty) {
    QString v;
    v.reserve(sablona.size() + 256);
    qsizetype i = 0;
    const qsizetype n = sablona.size();
    // Each pass copies the text up to the next "%" and then looks for the closing one. With
    // "50%%ROK%" and ROK = "2024", the empty name between positions 2 and 3 is unknown, so "%" is
    // copied and scanning resumes at 3. There "%ROK%" is found, giving "50%2024". A lone "%" with
    // no partner is copied along with the rest.
    while (i < n) {
        const qsizetype od = sablona.indexOf(QLatin1Char('%'), i);
        if (od < 0) {
            v += QStringView(sablona).mid(i);
            break;
        }
        v += QStringView(sablona).mid(i, od - i);
        const qsizetype po = sablona.indexOf(QLatin1Char('%'), od + 1);
        if (po < 0) {
            v += QStringView(sablona).mid(od);
            break;
        }
        // The name is upper-cased, so the keys in hodnoty must be upper case to match.
        const QString jmeno = sablona.mid(od + 1, po - od - 1).toUpper();
        auto it = hodnoty.constFind(jmeno);
        if (it != hodnoty.constEnd()) {
            v += *it;
            i = po + 1;
        } else {
            // The closing sign may open the next placeholder.
            v += QStringView(sablona).mid(od, po - od);
            i = po;
        }
    }
    return v;
}

namespace {
// The code as a whole number the way the authority's lookup reads it; an empty code is
// no code (the component has no variety), not an error.
std::optional<qint64> KodOdrudy(const QString& odruda, bool* chybny) {
    *chybny = false;
    const QString t = odruda.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    // toLongLong refuses decimals and letters, so "12.0" or "12a" marks the code as chybny, while
    // " 12 " reads as 12 after trimming.
    const qint64 k = t.toLongLong(&ok);
    if (!ok) {
        *chybny = true;
        return std::nullopt;
    }
    return k;
}
} // namespace

std::optional<QList<KlicOdrudy>> HledaneOdrudy(const Vysledek& slozky, QString* chyba) {
    QList<KlicOdrudy> klice;
    for (int r = 0; r < slozky.pocetRadku(); ++r) {
        const QString odruda = slozky.text(r, QStringLiteral("odruda"));
        bool chybny = false;
        const std::optional<qint64> k = KodOdrudy(odruda, &chybny);
        if (chybny) {
            if (chyba)
                *chyba = QStringLiteral("Složka %1 (%2) má kód odrůdy \"%3\", který není celé "
                                        "číslo. Protokol nelze sestavit ani odeslat.")
                             .arg(slozky.text(r, QStringLiteral("partiecela")),
                                  slozky.text(r, QStringLiteral("nazevosiva")), odruda);
            return std::nullopt;
        }
        // Codes at or below PrvniHledanaOdruda are never looked up.
        if (k && *k > PrvniHledanaOdruda) {
            // The key keeps the code as stored, untrimmed, so SestavPozadavek finds it with the
            // same text; a repeated pair of code and species is asked for only once.
            const KlicOdrudy klic(odruda, slozky.text(r, QStringLiteral("druh")));
            if (!klice.contains(klic))
                klice.push_back(klic);
        }
    }
    return klice;
}

std::optional<QString> SestavPozadavek(const PodkladyUkzuz& p, const NastaveniUkzuz& n,
                                       const QString& zaklMj, QString* chyba) {
    const Vysledek& h = p.hlavicka;
    if (h.prazdny()) {
        if (chyba)
            *chyba = QStringLiteral("Hlavička dokladu nebyla nalezena.");
        return std::nullopt;
    }
    // The variety check is repeated here so that a PodkladyUkzuz built by any caller still gets
    // the refusal and its message.
    if (!HledaneOdrudy(p.slozky, chyba))
        return std::nullopt;
    auto t = [](const Vysledek& v, int r, const char* sloupec) {
        return v.text(r, QString::fromLatin1(sloupec));
    };
    auto x = [](const QString& s) { return HodnotaXml(s); };
    const QString cislo = t(h, 0, "cislodokla");
    const QDate datum = h.datum(0, QStringLiteral("datum"));

    QString text;
    QHash<QString, QString> hl;
    hl.insert(QStringLiteral("LOGINUSER"), x(n.uzivatel));
    hl.insert(QStringLiteral("ID_KAVLIN"), x(IdentifikatorPozadavku(n.ico, cislo)));
    hl.insert(QStringLiteral("ID_SZR"), x(n.idSzr));
    hl.insert(QStringLiteral("POBOCKAUKZUZ"), QStringLiteral("0"));
    hl.insert(QStringLiteral("ROK"), QString::number(datum.year()));
    hl.insert(QStringLiteral("CISLODOKLA"), x(cislo));
    hl.insert(QStringLiteral("NAZEVOSIVA"), x(t(h, 0, "nazevosiva")));
    hl.insert(QStringLiteral("MNOZSTVIKG"),
              MnozstviKg(h.cislo(0, QStringLiteral("mnozstvi")), zaklMj));
    hl.insert(QStringLiteral("PARTIESM"), x(PartieUkzuz(t(h, 0, "partiecela"))));
    hl.insert(QStringLiteral("DATUMMICH"), datum.toString(QStringLiteral("yyyy-MM-dd")));
    text += VyplnSablonu(Sablona(QStringLiteral("sme01.xml")), hl);

    QString navesky;
    qint64 pocet = 0;
    for (int r = 0; r < p.obaly.pocetRadku(); ++r) {
        // Every label is followed by a comma, the last one included: labels "A" and "B" give
        // "A,B,".
        navesky += t(p.obaly, r, "navesky") + QLatin1Char(',');
        pocet += Zaokrouhli(p.obaly.cislo(r, QStringLiteral("poceto")), 0).desetitisiciny() /
                 Desetinne::Jednotka;
    }
    // A document without packaging lines, or whose counts round to zero, still reports one
    // package.
    if (pocet == 0)
        pocet = 1;
    text += VyplnSablonu(Sablona(QStringLiteral("sme0o.xml")),
                         {{QStringLiteral("VAHAO1KG"), QStringLiteral("0")},
                          {QStringLiteral("NAVESKY"), x(navesky)},
                          {QStringLiteral("POCETO"), QString::number(pocet)}});

    text += Sablona(QStringLiteral("sme02.xml"));

    const QString slozka = Sablona(QStringLiteral("sme0p.xml"));
    const Vysledek& s = p.slozky;
    // Only the columns the component's template names are worth converting.
    QList<int> sloupce;
    // Column names are matched against the template's placeholders with letter case ignored; a
    // column the template does not name is never converted.
    for (int c = 0; c < s.pocetPoli(); ++c)
        if (slozka.contains(QLatin1Char('%') + s.pole()[c].jmeno + QLatin1Char('%'),
                            Qt::CaseInsensitive))
            sloupce << c;
    for (int r = 0; r < s.pocetRadku(); ++r) {
        QHash<QString, QString> hs;
        // The columns first; what the rules below decide replaces them, as the rules always
        // took precedence over the raw columns.
        for (int c : sloupce) {
            QString hodnota = s.text(r, c);
            // Decimal commas in number columns become points, so "2,5" goes out as "2.5".
            if (s.pole()[c].typ == TypPole::Cislo)
                hodnota.replace(QLatin1Char(','), QLatin1Char('.'));
            hs.insert(s.pole()[c].jmeno.toUpper(), x(hodnota));
        }
        const QString partiecela = t(s, r, "partiecela");
        const QString partie = x(PartieUkzuz(partiecela));
        hs.insert(QStringLiteral("PARTIECELAS"), partie);
        // When the tenth character of the full lot number is "9", the ULC placeholder takes the
        // converted lot number instead of the column; in 21-0011-02602-03 that character is "2",
        // so the column stays.
        if (partiecela.mid(9, 1) == QLatin1String("9"))
            hs.insert(QStringLiteral("ULC"), partie);
        const QString odruda = t(s, r, "odruda");
        bool chybny = false;
        const std::optional<qint64> kod = KodOdrudy(odruda, &chybny);
        // A variety found with a kodUkzuz below 1 goes out by name under NAZ_ODRU, otherwise as a
        // number under ODRUDA; a variety that was not found leaves the raw columns in place.
        if (kod && *kod > PrvniHledanaOdruda) {
            auto it = p.odrudy.constFind(KlicOdrudy(odruda, t(s, r, "druh")));
            if (it != p.odrudy.constEnd()) {
                if (it->kodUkzuz < 1)
                    hs.insert(QStringLiteral("NAZ_ODRU"), x(it->nazev));
                else
                    hs.insert(QStringLiteral("ODRUDA"), QString::number(it->kodUkzuz));
            }
        }
        hs.insert(QStringLiteral("KATEGORIE"), KategorieUkzuz(t(s, r, "stupen")));
        hs.insert(QStringLiteral("MNOZSTVIKG"),
                  MnozstviKg(s.cislo(r, QStringLiteral("mnozstvi")), zaklMj));
        text += VyplnSablonu(slozka, hs);
    }
    text += Sablona(QStringLiteral("sme03.xml"));
    return text;
}

QByteArray PozadavekKUlozeni(const QString& text) {
    QString t = text;
    // CR LF pairs are folded first so they are not doubled: "a\r\nb\n" becomes "a\r\nb\r\n", not
    // "a\r\r\nb\r\n".
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t.toUtf8();
}

QStringList ArgumentyOdesilatele(const QString& heslo) {
    // The web-service address is fixed at build time, and the password is always the final
    // argument.
    return {QStringLiteral("-u"), QStringLiteral(SMESI_UKZUZ_ADRESA),
            QStringLiteral("-s"), QStringLiteral("SHA512HASH"),
            QStringLiteral("-e"), QStringLiteral("SOA"),
            QStringLiteral("-a"), QStringLiteral("0"),
            QStringLiteral("-i"), QStringLiteral("smes.xml"),
            QStringLiteral("-o"), QStringLiteral("smeout.xml"),
            QStringLiteral("-p"), heslo};
}
