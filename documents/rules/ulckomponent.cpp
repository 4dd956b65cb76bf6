/*
 * Builds the SQL text and small helpers for checking the components' ULČ: the query joining a
 * document's component lots to their stock cards and stored protocols (doklady rows of type 19),
 * the protocol queries for one or several ULČ, the parsing of the e-mail field, the mail body, and
 * the location and arguments of pdftk for joining PDFs. Every caller-supplied value enters SQL
 * through SqlText, and the functions share no state.
 */
#include "ulckomponent.h"

#include "hodnoty.h"

#include <QFileInfo>
#include <QStandardPaths>

QString DotazUlcKomponent(const QString& cislodokla) {
    // Both joins are RIGHT JOINs, so each component row of smesi is kept even without a card or a
    // protocol, its card and protocol columns then NULL; grouping by partiecela leaves one row per
    // lot.
    return QStringList{
        QStringLiteral("select smesi.partiecela,smesi.lomeni,skarta.ulc,skarta.nazevosiva,"
                       "doklady.cislodokladu from doklady"),
        QStringLiteral(" RIGHT JOIN skarta ON (doklady.typ=19 and "
                       "doklady.cislodokladu=skarta.ulc)"),
        QStringLiteral(" RIGHT JOIN smesi ON (skarta.partiecela=smesi.partiecela and "
                       "skarta.lomeni=smesi.lomeni and skarta.stredisko=smesi.stredisko)"),
        QStringLiteral(" where smesi.smes=\"0\" and smesi.cislodokla =") + SqlText(cislodokla),
        QStringLiteral(" group by partiecela")}
        .join(QLatin1Char('\n'));
}

QString DotazProtokoluUlc(const QString& ulc) {
    return QStringLiteral("select obsah from doklady\n where typ = 19\n AND cislodokladu = ") +
           SqlText(ulc);
}

QString DotazProtokoluUlc(const QStringList& ulc) {
    QStringList hodnoty;
    for (const QString& u : ulc)
        hodnoty << SqlText(u);
    return QStringLiteral("select cislodokladu, obsah from doklady\n where typ = 19\n AND "
                          "cislodokladu in (") +
           hodnoty.join(QLatin1Char(',')) + QStringLiteral(")\n order by id");
}

QStringList AdresyEmailu(const QString& pole) {
    if (pole.trimmed().isEmpty())
        return {};
    QStringList adresy;
    // Example: "a@x; b@y;" splits into "a@x", " b@y" and "", trims them and drops the trailing
    // empty entry, giving two addresses; an empty entry between two ";" stays and reaches jeEmail.
    for (const QString& a : pole.split(QLatin1Char(';')))
        adresy << a.trimmed();
    if (adresy.size() > 1 && adresy.last().isEmpty())
        adresy.removeLast();
    return adresy;
}

bool LzeOdeslat(const QString& pole, const std::function<bool(const QString&)>& jeEmail) {
    const QStringList adresy = AdresyEmailu(pole);
    if (adresy.isEmpty())
        return false;
    for (const QString& a : adresy)
        if (!jeEmail(a))
            return false;
    return true;
}

QString PrijemciEmailu(const QString& pole) {
    return AdresyEmailu(pole).join(QStringLiteral("; "));
}

QString TextMailuUlc(const QStringList& ulc, const QDateTime& kdy) {
    QString seznam;
    for (const QString& u : ulc)
        seznam += QStringLiteral(", ") + u;
    return QStringLiteral("V priloze zasiláme ULCe: ") + seznam +
           QStringLiteral("\r\n\r\nGenerovano systemem Kavlin05 - ") +
           kdy.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

// The program directory is prefixed as given, so it must end with a separator;
// QStandardPaths::findExecutable returns an empty string when pdftk is not on the path.
QString NajdiPdftk(const QString& adresarProgramu) {
    const QFileInfo vlastni(adresarProgramu + QStringLiteral("pdfm/pdftk"));
    if (vlastni.isFile() && vlastni.isExecutable())
        return vlastni.absoluteFilePath();
    return QStandardPaths::findExecutable(QStringLiteral("pdftk"));
}

// Example: inputs "a.pdf", "b.pdf" and output "c.pdf" give a.pdf b.pdf cat output c.pdf.
QStringList ArgumentyPdftk(const QStringList& vstupy, const QString& vystup) {
    return vstupy + QStringList{QStringLiteral("cat"), QStringLiteral("output"), vystup};
}
