#pragma once
// The database side of the mixing protocol: the ULČ refresh, the document's rows for the
// request, the varieties from the directory server and the record of acceptance.
#include "protokolukzuz.h"
#include "relace.h"
#include "spojeni.h"

// Copies the ULČ of each row's stock card into the document's rows.
QString PrikazObnovyUlc(const QString& cislodokla);
// Header, reported components (a work line's short "partie" is never reported) and
// packaging lines, in this order.
QStringList PrikazyPodkladu(const QString& cislodokla);
// The record of the authority's acceptance on every row of the document.
QString PrikazOdeslano(const QString& cislodokla);

// The three reads in one round trip.
bool NactiPodklady(Spojeni& s, const QString& cislodokla, PodkladyUkzuz* p, QString* chyba);
// The varieties looked up over a connection of their own to the directory server (its
// database "vortek", the built-in account), all in one round trip; the connection is closed
// before this returns. Nothing is connected when there is nothing to look up.
bool NactiOdrudy(const AdresarovyServer& adresar, const QList<KlicOdrudy>& klice,
                 QHash<KlicOdrudy, OdrudaUkzuz>* odrudy, QString* chyba);

// The request of a document from the database: the reads, the varieties, the text.
std::optional<QString> PripravPozadavek(Spojeni& s, const AdresarovyServer& adresar,
                                        const QString& cislodokla, const NastaveniUkzuz& n,
                                        const QString& zaklMj, QString* chyba);
