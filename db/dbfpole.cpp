/*
 * Reads and writes the fields of a dBase table's current record, converting between typed values
 * (text, decimal, integer, date, logical) and the fixed-width bytes held in the record buffer
 * m_zaznam. Every getter and setter first resolves the field name through polePro, or poleProZapis
 * for writes, which also requires the edit or insert state and records any failure in m_chyba.
 * Memo fields never touch the buffer here: new texts wait in m_memoNove until the record is saved.
 * kopirujRadek fills the buffer from one row of a query result. nastavFiltr restricts navigation
 * to records whose character field equals one value.
 */
#include "dbf.h"

#include "dbfvnitrni.h"
#include "kodovani.h"
#include "vysledek.h"

#include <QRegularExpression>

#include <cmath>
#include <cstring>

using namespace DbfVnitrni;

namespace {

// Only ASCII spaces are removed, not tabs, so the filter value matches stored text, which is
// compared with its trailing blanks dropped.
QString mezeryVprava(QString s) {
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s;
}
// The stored text of a number for a field with the given decimals.
QByteArray textCislaPole(Desetinne v, int desetin) {
    // Desetinne keeps at most Mista places, so a field with more decimals is padded with zeros.
    // With four places, a field of 6 decimals writes 1.5 as "1.5000" plus "00".
    int d = std::min(desetin, Desetinne::Mista);
    QString t = v.text(d);
    if (desetin > d)
        t += QString(desetin - d, QLatin1Char('0'));
    return t.toLatin1();
}

// The exact decimal parse is tried first. The double fallback accepts only magnitudes below 9e14;
// anything larger or unparsable yields nullopt and is left to the caller.
std::optional<Desetinne> cisloZeServeru(const QString& t) {
    if (auto d = Desetinne::zTextu(t))
        return d;
    // Doubles may arrive in exponent form ("1e-05").
    bool ok = false;
    double x = t.trimmed().toDouble(&ok);
    if (ok && std::abs(x) < 9.0e14)
        return Desetinne::zDouble(x);
    return std::nullopt;
}
QDate datumZTextu(const QString& vstup) {
    // "dd.mm.yyyy" as shown, "yyyy-mm-dd" as the server sends it (a date-time keeps only its
    // date part), or dBase's own "yyyymmdd".
    QString t = vstup.trimmed().section(QLatin1Char(' '), 0, 0);
    if (t.isEmpty())
        return {};
    for (const char* f : {"d.M.yyyy", "yyyy-MM-dd", "yyyyMMdd"}) {
        QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid())
            return d;
    }
    return {};
}
} // namespace

// ---------------------------------------------------------------- fields

int TabulkaDbf::polePro(const QString& jmeno) const {
    // Returns the field index, or -1 after storing a message in m_chyba. The message tells an
    // unknown field apart from a closed table.
    int i = indexPole(jmeno);
    if (i < 0)
        m_chyba = jeOtevrena() ? QStringLiteral("Tabulka „%1“ nemá pole %2.").arg(m_cesta, jmeno)
                               : QStringLiteral("Tabulka není otevřena (pole %1).").arg(jmeno);
    return i;
}

int TabulkaDbf::poleProZapis(const QString& jmeno) {
    int i = polePro(jmeno);
    // The state check runs only for a known field, so an unknown name still reports polePro's
    // message.
    if (i >= 0 && m_stav != Stav::Uprava && m_stav != Stav::Vkladani) {
        m_chyba = QStringLiteral("Tabulka „%1“ není v režimu úprav; pole %2 nelze zapsat.")
                      .arg(m_cesta, m_pole[i].jmeno);
        return -1;
    }
    return i;
}

QString TabulkaDbf::chybaPole(int i, const QString& co) const {
    return QStringLiteral("%1 (pole %2 tabulky „%3“)").arg(co, m_pole[i].jmeno, m_cesta);
}

QByteArray TabulkaDbf::syrove(int i) const {
    // The field's bytes sit at offset m_posun[i] with width delka; i must be a valid field index.
    return m_zaznam.mid(m_posun[i], m_pole[i].delka);
}

void TabulkaDbf::nastavSyrove(int i, const QByteArray& hodnota) {
    const DefinicePole& d = m_pole[i];
    // The value is cut to the field width. Numbers are right-justified and everything else
    // left-justified with spaces, so an empty value blanks the field. Example: "42" in a numeric
    // field of width 5 becomes "   42".
    QByteArray b = hodnota.left(d.delka);
    if (d.typ == TypDbf::Cislo)
        b = b.rightJustified(d.delka, ' ');
    else
        b = b.leftJustified(d.delka, ' ');
    std::memcpy(m_zaznam.data() + m_posun[i], b.constData(), static_cast<size_t>(d.delka));
}

QByteArray TabulkaDbf::memoBajty(int i) const {
    // A text set since the last save takes precedence over the stored one, which lets reads see
    // unsaved memo edits.
    auto it = m_memoNove.constFind(i);
    if (it != m_memoNove.cend())
        return it.value();
    // The field holds the memo's block number as decimal text; a blank field means no text and
    // gives empty bytes.
    QByteArray t = syrove(i).trimmed();
    QByteArray obsah;
    if (!t.isEmpty())
        ctiMemo(static_cast<quint32>(t.toULongLong()), obsah);
    return obsah;
}

QString TabulkaDbf::text(const QString& jmeno) const {
    int i = polePro(jmeno);
    if (i < 0)
        return {};
    const DefinicePole& d = m_pole[i];
    QByteArray b = syrove(i);
    // Each type is converted for display. Numbers become Czech text with a comma and no trailing
    // zeros, and raw digits are kept when they do not parse. Dates come out as dd.MM.yyyy, or
    // empty when blank. Logical bytes T/t/Y/y read as "T", F/f/N/n as "F", and anything else, such
    // as a blank or "?", as empty.
    switch (d.typ) {
    case TypDbf::Znak:
        return ZCp1250(bezKoncovychMezer(b));
    case TypDbf::Cislo: {
        QByteArray t = b.trimmed();
        if (t.isEmpty())
            return {};
        if (auto v = Desetinne::zTextu(QString::fromLatin1(t)))
            return CisloCesky(*v);
        return QString::fromLatin1(t);
    }
    case TypDbf::Datum: {
        QDate dt = datum(jmeno);
        return dt.isValid() ? dt.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    }
    case TypDbf::Memo:
        return ZCp1250(memoBajty(i));
    case TypDbf::Logicke:
        if (b == "T" || b == "t" || b == "Y" || b == "y")
            return QStringLiteral("T");
        if (b == "F" || b == "f" || b == "N" || b == "n")
            return QStringLiteral("F");
        return {};
    }
    return {};
}

Desetinne TabulkaDbf::cislo(const QString& jmeno) const {
    int i = polePro(jmeno);
    if (i < 0)
        return {};
    // Logical "T" gives 1 and any other logical value 0. Character and memo text goes through the
    // same parser, so a comma decimal is accepted. Date fields and unknown names give the default
    // value.
    switch (m_pole[i].typ) {
    case TypDbf::Cislo:
        return Desetinne::zTextuNeboNula(QString::fromLatin1(syrove(i).trimmed()));
    case TypDbf::Logicke:
        return Desetinne::zCeleho(text(jmeno) == QLatin1String("T") ? 1 : 0);
    case TypDbf::Znak:
    case TypDbf::Memo:
        return Desetinne::zTextuNeboNula(text(jmeno));
    case TypDbf::Datum:
        break;
    }
    return {};
}

qint64 TabulkaDbf::cele(const QString& jmeno) const {
    int i = polePro(jmeno);
    if (i < 0)
        return 0;
    // Plain integer digits are read directly, so values beyond the 14 whole digits of Desetinne
    // stay exact.
    QString t = m_pole[i].typ == TypDbf::Cislo ? QString::fromLatin1(syrove(i).trimmed())
                                               : text(jmeno).trimmed();
    bool ok = false;
    qint64 n = t.toLongLong(&ok);
    if (ok)
        return n;
    // A fraction is cut towards zero, as an integer field of the dataset reads it.
    return cislo(jmeno).desetitisiciny() / Desetinne::Jednotka;
}

QDate TabulkaDbf::datum(const QString& jmeno) const {
    int i = polePro(jmeno);
    if (i < 0)
        return {};
    // Date fields store yyyyMMdd, so a blank field parses to an invalid date. Character fields
    // accept any format datumZTextu knows, and other types give an invalid date.
    if (m_pole[i].typ == TypDbf::Datum)
        return QDate::fromString(QString::fromLatin1(syrove(i)), QStringLiteral("yyyyMMdd"));
    if (m_pole[i].typ == TypDbf::Znak)
        return datumZTextu(text(jmeno));
    return {};
}

bool TabulkaDbf::jePrazdne(const QString& jmeno) const {
    int i = polePro(jmeno);
    // An unknown field counts as empty. A memo is judged by its text, not by its block pointer.
    if (i < 0)
        return true;
    if (m_pole[i].typ == TypDbf::Memo)
        return memoBajty(i).isEmpty();
    return syrove(i).trimmed().isEmpty();
}

bool TabulkaDbf::nastavZnaky(int i, const QString& hodnota, bool oriznout) {
    const DefinicePole& d = m_pole[i];
    QByteArray b;
    QString chyba;
    // The text is converted to code page bytes first; a character the conversion cannot represent
    // fails the write with the converter's message.
    if (!DoCp1250(hodnota, b, &chyba)) {
        m_chyba = chybaPole(i, chyba);
        return false;
    }
    if (d.typ == TypDbf::Memo) {
        // 0x1A marks the end of a memo text in the memo file (ctiMemo stops there), so a text
        // containing it would be cut short on reading.
        if (b.contains(KonecSouboru)) {
            m_chyba = chybaPole(i, QStringLiteral("Text poznámky nesmí obsahovat znak 0x1A."));
            return false;
        }
        m_memoNove.insert(i, b);
        return true;
    }
    // The length check is on the converted bytes, not on characters. Without oriznout, an overlong
    // value fails and leaves the field unchanged.
    if (b.size() > d.delka) {
        if (!oriznout) {
            m_chyba = QStringLiteral("Hodnota „%1“ se nevejde do pole %2 (šířka %3) tabulky „%4“.")
                          .arg(hodnota, d.jmeno)
                          .arg(d.delka)
                          .arg(m_cesta);
            return false;
        }
        b.truncate(d.delka);
    }
    nastavSyrove(i, b);
    return true;
}

bool TabulkaDbf::nastavCisloPole(int i, Desetinne hodnota) {
    const DefinicePole& d = m_pole[i];
    QByteArray t = textCislaPole(hodnota, d.desetin);
    // A number is never truncated. Example: 123.456 in a field of width 5 with 2 decimals becomes
    // "123.46", six bytes, and is rejected.
    if (t.size() > d.delka) {
        m_chyba = QStringLiteral("Číslo %1 se nevejde do pole %2 (šířka %3, desetinných míst %4) "
                                 "tabulky „%5“.")
                      .arg(QString::fromLatin1(t), d.jmeno)
                      .arg(d.delka)
                      .arg(d.desetin)
                      .arg(m_cesta);
        return false;
    }
    nastavSyrove(i, t);
    return true;
}

bool TabulkaDbf::nastavTextCisla(int i, const QString& cislo) {
    // An integer is written from its digits: an exact decimal holds only 14 whole digits.
    const DefinicePole& d = m_pole[i];
    QString t = cislo.trimmed();
    bool ok = false;
    qint64 n = t.toLongLong(&ok);
    // Example: "12" for a field with 2 decimals is written as "12.00". If it is wider than the
    // field, the decimal path below decides the error.
    if (ok) {
        QString s = QString::number(n);
        if (d.desetin > 0)
            s += QLatin1Char('.') + QString(d.desetin, QLatin1Char('0'));
        if (s.size() <= d.delka) {
            nastavSyrove(i, s.toLatin1());
            return true;
        }
    }
    std::optional<Desetinne> v = Desetinne::zTextu(t);
    if (!v) {
        // A valid integer that Desetinne cannot hold gets the "does not fit" message. One that
        // parses but is still too wide gets nastavCisloPole's message.
        m_chyba = ok ? QStringLiteral("Číslo %1 se nevejde do pole %2 (šířka %3) tabulky „%4“.")
                           .arg(t, d.jmeno)
                           .arg(d.delka)
                           .arg(m_cesta)
                     : chybaPole(i, QStringLiteral("Hodnota „%1“ není číslo.").arg(cislo));
        return false;
    }
    return nastavCisloPole(i, *v);
}

bool TabulkaDbf::nastavText(const QString& jmeno, const QString& hodnota, bool oriznout) {
    int i = poleProZapis(jmeno);
    if (i < 0)
        return false;
    // Number, date and logical fields treat blank input as clearing the field. A date is parsed
    // here and then written through nastavDatum, which checks the write state again by name.
    switch (m_pole[i].typ) {
    case TypDbf::Znak:
    case TypDbf::Memo:
        return nastavZnaky(i, hodnota, oriznout);
    case TypDbf::Cislo:
        if (hodnota.trimmed().isEmpty()) {
            nastavSyrove(i, {});
            return true;
        }
        return nastavTextCisla(i, hodnota);
    case TypDbf::Datum: {
        if (hodnota.trimmed().isEmpty()) {
            nastavSyrove(i, {});
            return true;
        }
        QDate d = datumZTextu(hodnota);
        if (!d.isValid()) {
            m_chyba = chybaPole(i, QStringLiteral("Hodnota „%1“ není datum.").arg(hodnota));
            return false;
        }
        return nastavDatum(jmeno, d);
    }
    case TypDbf::Logicke: {
        // Matching is case-insensitive after toUpper: T, A, Y or 1 store "T", and F, N or 0 store
        // "F".
        QString t = hodnota.trimmed().toUpper();
        if (t.isEmpty()) {
            nastavSyrove(i, {});
            return true;
        }
        if (t == QLatin1String("T") || t == QLatin1String("A") || t == QLatin1String("Y") ||
            t == QLatin1String("1")) {
            nastavSyrove(i, "T");
            return true;
        }
        if (t == QLatin1String("F") || t == QLatin1String("N") || t == QLatin1String("0")) {
            nastavSyrove(i, "F");
            return true;
        }
        m_chyba = chybaPole(i, QStringLiteral("Hodnota „%1“ není logická.").arg(hodnota));
        return false;
    }
    }
    return false;
}

bool TabulkaDbf::nastavCislo(const QString& jmeno, Desetinne hodnota) {
    int i = poleProZapis(jmeno);
    if (i < 0)
        return false;
    // A number goes to a character or memo field as Czech text without truncation, and to a
    // logical field as "T" for any nonzero value. Date fields reject it.
    switch (m_pole[i].typ) {
    case TypDbf::Cislo:
        return nastavCisloPole(i, hodnota);
    case TypDbf::Znak:
    case TypDbf::Memo:
        return nastavZnaky(i, CisloCesky(hodnota), false);
    case TypDbf::Logicke:
        nastavSyrove(i, hodnota.jeNula() ? "F" : "T");
        return true;
    case TypDbf::Datum:
        break;
    }
    m_chyba = chybaPole(i, QStringLiteral("Do pole data nelze zapsat číslo."));
    return false;
}

bool TabulkaDbf::nastavCele(const QString& jmeno, qint64 hodnota) {
    int i = poleProZapis(jmeno);
    if (i < 0)
        return false;
    switch (m_pole[i].typ) {
    case TypDbf::Cislo:
        // The integer goes through its digit string, so even values beyond 14 whole digits are
        // written exactly.
        return nastavTextCisla(i, QString::number(hodnota));
    case TypDbf::Znak:
    case TypDbf::Memo:
        return nastavZnaky(i, QString::number(hodnota), false);
    case TypDbf::Logicke:
        nastavSyrove(i, hodnota == 0 ? "F" : "T");
        return true;
    case TypDbf::Datum:
        break;
    }
    m_chyba = chybaPole(i, QStringLiteral("Do pole data nelze zapsat číslo."));
    return false;
}

bool TabulkaDbf::nastavDatum(const QString& jmeno, const QDate& hodnota) {
    int i = poleProZapis(jmeno);
    if (i < 0)
        return false;
    // An invalid date or one outside years 1..9999 does not fail: it clears the field, as an empty
    // string does for text fields.
    bool platne = hodnota.isValid() && hodnota.year() >= 1 && hodnota.year() <= 9999;
    switch (m_pole[i].typ) {
    case TypDbf::Datum:
        nastavSyrove(i, platne ? hodnota.toString(QStringLiteral("yyyyMMdd")).toLatin1()
                               : QByteArray());
        return true;
    case TypDbf::Znak:
    case TypDbf::Memo:
        return nastavZnaky(i, platne ? hodnota.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                           false);
    case TypDbf::Cislo:
    case TypDbf::Logicke:
        break;
    }
    m_chyba = chybaPole(i, QStringLiteral("Do tohoto pole nelze zapsat datum."));
    return false;
}

bool TabulkaDbf::vymazPole(const QString& jmeno) {
    int i = poleProZapis(jmeno);
    if (i < 0)
        return false;
    // A memo gets an empty pending text, so the save writes a blank pointer. Its old blocks remain
    // in the memo file until it is packed.
    if (m_pole[i].typ == TypDbf::Memo)
        m_memoNove.insert(i, {});
    else
        nastavSyrove(i, {});
    return true;
}

bool TabulkaDbf::kopirujRadek(const Vysledek& vysledek, int radek) {
    // The whole table must be in edit or insert state, checked once for all fields.
    if (!jeOtevrena() || (m_stav != Stav::Uprava && m_stav != Stav::Vkladani)) {
        m_chyba =
            QStringLiteral("Tabulka „%1“ není v režimu úprav; řádek nelze převzít.").arg(m_cesta);
        return false;
    }
    // Columns are matched by field name, and fields without a matching column keep their value.
    // The first failing field stops the copy, with earlier fields already written into the buffer.
    for (int i = 0; i < m_pole.size(); ++i) {
        const DefinicePole& d = m_pole[i];
        int s = vysledek.index(d.jmeno);
        if (s < 0)
            continue;
        if (vysledek.jeNull(radek, s)) {
            vymazPole(d.jmeno);
            continue;
        }
        QString t = vysledek.text(radek, s);
        bool ok = true;
        switch (d.typ) {
        case TypDbf::Znak:
        case TypDbf::Memo:
            ok = nastavZnaky(i, t, false);
            break;
        case TypDbf::Cislo:
            if (auto v = cisloZeServeru(t)) {
                // An integer-typed column is written from its digits and any other through the
                // decimal value.
                ok = vysledek.pole()[s].typ == TypPole::Cele ? nastavTextCisla(i, t)
                                                             : nastavCisloPole(i, *v);
            } else if (t.trimmed().isEmpty()) {
                nastavSyrove(i, {});
            } else {
                // Reached for non-numbers, which get the "not a number" error, and for integers
                // too large for both parsers, such as 17 digits, which nastavTextCisla still
                // writes exactly from their digits.
                ok = nastavTextCisla(i, t);
            }
            break;
        case TypDbf::Datum: {
            // The server's zero date ("0000-00-00") is no date at all.
            QDate dt = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
            nastavSyrove(i, dt.isValid() ? dt.toString(QStringLiteral("yyyyMMdd")).toLatin1()
                                         : QByteArray());
            break;
        }
        case TypDbf::Logicke:
            // This goes through nastavText by name, so the server's text gets the same T/A/Y/1 and
            // F/N/0 rules as user input.
            ok = nastavText(d.jmeno, t);
            break;
        }
        if (!ok)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- filter

bool TabulkaDbf::nastavFiltr(const QString& vyraz) {
    // Only the form name = 'value' or name = "value" is accepted, with a doubled quote standing
    // for one quote, e.g. 'it''s' for it's.
    static const QRegularExpression tvar(QStringLiteral(
        R"re(^\s*([A-Za-z0-9_]+)\s*=\s*(?:'((?:[^']|'')*)'|"((?:[^"]|"")*)")\s*$)re"));
    QRegularExpressionMatch m = tvar.match(vyraz);
    if (!m.hasMatch()) {
        m_chyba = QStringLiteral("Filtr „%1“ tabulky „%2“ není podporován; povolen je tvar "
                                 "pole = 'hodnota'.")
                      .arg(vyraz, m_cesta);
        return false;
    }
    // An unmatched group has start -1, which tells the two quote forms apart even when the value
    // is empty.
    QString hodnota = m.capturedStart(2) >= 0
                          ? m.captured(2).replace(QStringLiteral("''"), QStringLiteral("'"))
                          : m.captured(3).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return nastavFiltr(m.captured(1), hodnota);
}

bool TabulkaDbf::nastavFiltr(const QString& jmenoPole, const QString& hodnota) {
    // Any pending edit is saved first because the filter ends by moving to the first matching
    // record, which would discard it.
    if (!dokonci())
        return false;
    int i = polePro(jmenoPole);
    if (i < 0)
        return false;
    QByteArray b;
    QString chyba;
    if (!DoCp1250(mezeryVprava(hodnota), b, &chyba)) {
        m_chyba = chybaPole(i, chyba);
        return false;
    }
    // Encoding is checked before the field type. Only character fields filter, by exact,
    // case-sensitive byte equality.
    if (m_pole[i].typ != TypDbf::Znak) {
        m_chyba = chybaPole(i, QStringLiteral("Filtr je možný jen na textovém poli."));
        return false;
    }
    m_filtrPole = i;
    m_filtrHodnota = b;
    return prvni();
}

bool TabulkaDbf::zrusFiltr() {
    // Dropping the filter also saves a pending edit and moves to the first visible record.
    if (!dokonci())
        return false;
    m_filtrPole = -1;
    m_filtrHodnota.clear();
    return prvni();
}
