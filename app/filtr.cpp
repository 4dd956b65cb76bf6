/*
 * Builds the list filter one condition per call, as SQL text and as a readable description, and
 * keeps it in two history files of one filter per line, the last line being the current filter.
 * PridejPodminku extends a StavFiltru. RadekHistorie and ZRadkuHistorie escape and unescape line
 * breaks so that each filter fits on one file line. FiltrJePlatny admits a stored condition line
 * only when it has the shape PridejPodminku builds, and nacti and smazPosledni apply that check
 * before handing a filter on. Both files are read and written in CP1250, the conditions file
 * beside the descriptions file.
 */
#include "filtr.h"

#include "hodnoty.h"
#include "kodovani.h"
#include "soubory.h"

#include <QDate>
#include <QFile>
#include <QSaveFile>

// A function-local static: built on the first call and shared by reference after that.
const QStringList& OperatoryFiltru() {
    static const QStringList o = {QStringLiteral(" = "), QStringLiteral(" <> "),
                                  QStringLiteral(" > "), QStringLiteral(" >= "),
                                  QStringLiteral(" < "), QStringLiteral(" <= ")};
    return o;
}

QString OperatorVMenu(int i) {
    // QStringList::value gives an empty string for an index outside 0..5, so such an index yields
    // four blanks; " = " (three characters) becomes " =  ".
    return OperatoryFiltru().value(i).leftJustified(4, QLatin1Char(' '));
}

StavFiltru PridejPodminku(const StavFiltru& f, const QString& pole, const QString& titulek,
                          TypPole typ, const QString& text, const QString& hodnota,
                          const QString& op) {
    // bezUvozovek is the form used in the description and sqlHodnota the form used in SQL. For
    // Cele, " 42 " becomes 42 unquoted, and a text that is not a number becomes 0 because
    // toLongLong fails to zero.
    QString sqlHodnota, bezUvozovek;
    switch (typ) {
    case TypPole::Cele:
        bezUvozovek = QString::number(hodnota.trimmed().toLongLong());
        sqlHodnota = bezUvozovek;
        break;
    case TypPole::Datum:
        // Only the first ten characters are parsed and then reformatted. An unparsable date gives
        // an invalid QDate whose text is empty, so the condition compares against an empty
        // literal.
        bezUvozovek = QDate::fromString(hodnota.left(10), QStringLiteral("yyyy-MM-dd"))
                          .toString(QStringLiteral("yyyy-MM-dd"));
        sqlHodnota = SqlText(bezUvozovek);
        break;
    case TypPole::DatumCas:
        // Date and time to the second, taken from the first 19 characters without being checked.
        bezUvozovek = hodnota.left(19);
        sqlHodnota = SqlText(bezUvozovek);
        break;
    case TypPole::Cislo:
        // The raw value with its decimal point: the displayed "58,4" would compare as 58.
        bezUvozovek = text;
        sqlHodnota = SqlText(hodnota.trimmed());
        break;
    default:
        bezUvozovek = text;
        sqlHodnota = SqlText(text);
    }
    StavFiltru n;
    // The first condition opens with "where " and later ones are joined with " AND ", the shape
    // FiltrJePlatny accepts. Descriptions are joined with ", ".
    if (f.sql.isEmpty()) {
        n.sql = QStringLiteral("where ") + pole + op + sqlHodnota;
        n.popis = titulek + op + (typ == TypPole::Cele ? bezUvozovek : text);
    } else {
        n.sql = f.sql + QStringLiteral(" AND ") + pole + op + sqlHodnota;
        n.popis = f.popis + QStringLiteral(", ") + titulek + op + bezUvozovek;
    }
    return n;
}

bool PoleMimoCp1250(const QString& pole, const QString& mimo) {
    // Matches whole comma-separated names, ignoring case and skipping empty parts. "nazev" against
    // "NAZEV,popis" is true, and an empty field name is never found.
    return !pole.isEmpty() &&
           mimo.split(QLatin1Char(','), Qt::SkipEmptyParts).contains(pole, Qt::CaseInsensitive);
}

QString ZpravaFiltrMimoCp1250(const QString& titulek) {
    return QStringLiteral("Hodnota ve sloupci %1 obsahuje znaky, které tento program neumí "
                          "zobrazit; zobrazený text není uložená hodnota, podle něj nelze "
                          "filtrovat.")
        .arg(titulek);
}

QString RadekHistorie(const QString& text) {
    // A text that starts with a backslash must be escaped too, or reading it back would take that
    // backslash for the marker. For example, "a", LF, "b" is written as backslash, "a", backslash,
    // "n", "b".
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')) &&
        !text.startsWith(QLatin1Char('\\')))
        return text;
    QString r(QLatin1Char('\\'));
    r.reserve(text.size() + 8);
    for (QChar c : text) {
        if (c == QLatin1Char('\\'))
            r += QLatin1String("\\\\");
        else if (c == QLatin1Char('\r'))
            r += QLatin1String("\\r");
        else if (c == QLatin1Char('\n'))
            r += QLatin1String("\\n");
        else
            r += c;
    }
    return r;
}

QString ZRadkuHistorie(const QString& radek) {
    if (!radek.startsWith(QLatin1Char('\\')))
        return radek;
    QString t;
    t.reserve(radek.size());
    // Decoding starts after the marker. A backslash followed by r or n gives CR or LF, and
    // followed by any other character gives that character, so a doubled backslash gives one. A
    // lone backslash at the very end is kept as it is.
    for (qsizetype i = 1; i < radek.size(); ++i) {
        const QChar c = radek[i];
        if (c != QLatin1Char('\\') || i + 1 >= radek.size()) {
            t += c;
            continue;
        }
        const QChar d = radek[++i];
        t += d == QLatin1Char('r')   ? QChar(QLatin1Char('\r'))
             : d == QLatin1Char('n') ? QChar(QLatin1Char('\n'))
                                     : d;
    }
    return t;
}

bool FiltrJePlatny(const QString& sql) {
    // Walks the text as the server's lexer would (backslash escapes are on: the session's
    // SQL mode is empty), accepting only what PridejPodminku writes.
    const qsizetype n = sql.size();
    // A single left-to-right pass in which i only moves forward. Each condition must end exactly
    // at the end of the text or be followed by " AND ".
    qsizetype i = 0;
    auto slovo = [&](QLatin1String s) {
        if (sql.mid(i, s.size()).compare(s, Qt::CaseInsensitive) != 0)
            return false;
        i += s.size();
        return true;
    };
    if (!slovo(QLatin1String("where ")))
        return false;
    for (;;) {
        // The field: a plain identifier.
        const qsizetype zacatek = i;
        // Only ASCII letters, digits and underscores are allowed. isLetterOrNumber alone would
        // also accept non-ASCII letters, hence the test below 128.
        while (i < n && (sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('_')) &&
               sql[i].unicode() < 128)
            ++i;
        if (i == zacatek || sql[zacatek].isDigit())
            return false;
        // The operator, longest first.
        bool op = false;
        for (const char* o : {" <> ", " >= ", " <= ", " = ", " > ", " < "}) {
            if (sql.mid(i, qsizetype(qstrlen(o))) == QLatin1String(o)) {
                i += qstrlen(o);
                op = true;
                break;
            }
        }
        if (!op)
            return false;
        // The value: an integer or one quoted literal.
        if (i < n && sql[i] == QLatin1Char('\'')) {
            ++i;
            bool zavreno = false;
            while (i < n) {
                const QChar c = sql[i];
                // A backslash skips itself and the next character, so an escaped quote does not
                // close the literal, and a doubled quote counts as one quote. A backslash as the
                // last character pushes i past n, the literal ends unclosed and the filter is
                // refused.
                if (c == QLatin1Char('\\')) {
                    i += 2;
                } else if (c == QLatin1Char('\'')) {
                    if (i + 1 < n && sql[i + 1] == QLatin1Char('\'')) {
                        i += 2;
                    } else {
                        ++i;
                        zavreno = true;
                        break;
                    }
                } else {
                    ++i;
                }
            }
            if (!zavreno)
                return false;
        } else {
            // An optional minus followed by at least one ASCII digit. A lone "-" is refused, and
            // "1.5" fails at the dot, which is neither the end nor " AND ".
            if (i < n && sql[i] == QLatin1Char('-'))
                ++i;
            const qsizetype cislice = i;
            while (i < n && sql[i].isDigit() && sql[i].unicode() < 128)
                ++i;
            if (i == cislice)
                return false;
        }
        if (i == n)
            return true;
        if (!slovo(QLatin1String(" AND ")))
            return false;
    }
}

namespace {
// The lines of a history file, each decoded.
QStringList radky(const QString& soubor, bool* existuje) {
    // *existuje tells a missing or unreadable file apart from one that exists but is empty.
    QFile f(soubor);
    *existuje = f.open(QIODevice::ReadOnly);
    if (!*existuje)
        return {};
    QString t = ZCp1250(f.readAll());
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList r = t.split(QLatin1Char('\n'));
    // Lines are written with CRLF, so splitting leaves a trailing empty string. Dropping trailing
    // empties makes last() the final filter.
    while (!r.isEmpty() && r.last().isEmpty())
        r.removeLast();
    for (QString& s : r)
        s = ZRadkuHistorie(s);
    return r;
}

bool zapis(const QString& soubor, const QStringList& r) {
    // QSaveFile replaces the file only on commit, so a failed write leaves the old lines in place.
    // An empty list leaves an empty file.
    QSaveFile f(soubor);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const QString& s : r)
        f.write(DoCp1250Ztratove(RadekHistorie(s)) + "\r\n");
    return f.commit();
}
} // namespace

StavFiltru HistorieFiltru::nacti(bool* odmitnut) const {
    bool a = false, b = false;
    // A missing file reads as no lines, which gives an empty field.
    const QStringList p = radky(souborPodminek(), &a), t = radky(souborPopisu(), &b);
    StavFiltru f{p.isEmpty() ? QString() : p.last(), t.isEmpty() ? QString() : t.last()};
    // An empty condition means no filter; it is not a refusal.
    const bool zly = !f.sql.isEmpty() && !FiltrJePlatny(f.sql);
    if (odmitnut)
        *odmitnut = zly;
    if (zly)
        return {};
    return f;
}

bool HistorieFiltru::pridej(const StavFiltru& f) const {
    // && stops at the first failure: when the conditions line cannot be appended, the descriptions
    // file is not touched.
    return PripojKSouboru(souborPodminek(), DoCp1250Ztratove(RadekHistorie(f.sql)) + "\r\n") &&
           PripojKSouboru(souborPopisu(), DoCp1250Ztratove(RadekHistorie(f.popis)) + "\r\n");
}

StavFiltru HistorieFiltru::smazVse() const {
    zapis(souborPodminek(), {});
    zapis(souborPopisu(), {});
    return {QString(), QStringLiteral("Žádný filtr")};
}

StavFiltru HistorieFiltru::smazPosledni() const {
    StavFiltru f{QString(), QStringLiteral("Žádný filtr")};
    // Pass 0 handles the conditions file and pass 1 the descriptions file.
    for (int i = 0; i < 2; ++i) {
        const QString soubor = i == 0 ? souborPodminek() : souborPopisu();
        bool existuje = false;
        QStringList r = radky(soubor, &existuje);
        if (!existuje)
            continue;
        // With fewer than two lines, removing the last one leaves nothing, so the file is emptied.
        // Otherwise the line before it becomes the current one.
        if (r.size() < 2) {
            r.clear();
        } else {
            r.removeLast();
            (i == 0 ? f.sql : f.popis) = r.last();
            // A condition line that is not a filter leaves no filter, as a missing one.
            if (i == 0 && !FiltrJePlatny(f.sql))
                f.sql.clear();
        }
        zapis(soubor, r);
    }
    // When the conditions end up empty (too few lines, a missing file or a refused line), both
    // files are emptied, so the descriptions file cannot keep a line that no longer matches any
    // condition.
    if (f.sql.isEmpty())
        return smazVse();
    return f;
}
