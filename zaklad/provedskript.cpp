/*
 * Runs a session's script and tells the user how it went. A busy database or a failed row check
 * gets a message. A failure that ocekavana did not accept gets an SQL error message and then an
 * end to the program, either through pozadavekKonce or through a queued quit of the application.
 */
#include "provedskript.h"

#include "dotaz.h"

#include <QCoreApplication>
#include <QMetaObject>

QString ZpravaZaneprazdneno() {
    return QStringLiteral("Databáze je zaneprázdněná (jiná stanice zapisuje), nic nebylo "
                          "zapsáno. Zkuste zápis znovu.");
}

QString ZpravaNesouhlasi(const QString& co) {
    return QStringLiteral("Nic nebylo zapsáno: ") + co +
           QStringLiteral(" v databázi není nebo ji mezitím změnila jiná stanice. Zkontrolujte "
                          "doklad a zkuste zápis znovu.");
}

bool ProvedSkriptSHlasenim(Relace& relace, const std::function<void()>& pozadavekKonce,
                           VysledekSkriptu* vysledek, const OcekavanaChyba& ocekavana,
                           const QStringList& nasledne, QList<Vysledek>* odpovedi) {
    VysledekSkriptu v = relace.ProvedSkript(ocekavana, nasledne, odpovedi);
    // konec is true only for a failure that ocekavana did not accept. An accepted failure returns
    // false with no end message.
    const bool ok = v.ok, konec = !v.ok && !v.ocekavana;
    if (v.zaneprazdneno)
        dotaz(ZpravaZaneprazdneno(), {QStringLiteral("OK")}, Ikona::Varovani);
    else if (!v.nesouhlasi.isEmpty())
        dotaz(ZpravaNesouhlasi(v.nesouhlasi), {QStringLiteral("OK")}, Ikona::Stop);
    // The messages above have already read v, so it is moved out only now.
    if (vysledek)
        *vysledek = std::move(v);
    if (!konec)
        return ok;
    dotaz(QStringLiteral("Nastala chyba SQL. Program bude ukončen."), {QStringLiteral("OK")},
          Ikona::Varovani);
    if (pozadavekKonce)
        pozadavekKonce();
    else if (QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    return false;
}
