#include "sled.h"

#include "hodiny.h"
#include "kodovani.h"
#include "soubory.h"

#include <QFile>

void Sled::UklidStarych(const QString& adresarProgramu, const QDate& dnes) {
    for (int dni : {40, 60})
        SmazSoubory(adresarProgramu + QStringLiteral("err/sm") +
                    dnes.addDays(-dni).toString(QStringLiteral("yyMM")) + QStringLiteral("*.txt"));
}

void Sled::zacni(const QString& adresarProgramu) {
    QDateTime ted = Hodiny::ted();
    UklidStarych(adresarProgramu, ted.date());
    m_soubor = adresarProgramu + QStringLiteral("err/sm") +
               ted.toString(QStringLiteral("yyMMddHHmmss")) + QStringLiteral(".txt");
    m_radky.clear();
    ZapisSled(1);
}

void Sled::ZapisSled(int kod) {
    if (m_soubor.isEmpty())
        return;
    m_radky << QString::number(kod) + QLatin1Char(' ') +
                   Hodiny::ted().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    uloz();
}

void Sled::ukonci() {
    if (m_soubor.isEmpty())
        return;
    ZapisSled(999);
    m_soubor.clear();
    m_radky.clear();
}

void Sled::uloz() const {
    // Only the new line is added: the file then holds the whole list as if written again,
    // without rewriting (and syncing to disk) a growing file at every checkpoint, which
    // cost a posting more than its own round trips. The first line starts the file anew.
    if (m_radky.isEmpty())
        return;
    QFile f(m_soubor);
    const bool prvni = m_radky.size() == 1;
    if (!f.open(prvni ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::Append))
        return;
    f.write(DoCp1250Ztratove(m_radky.last() + QLatin1String("\r\n")));
}
