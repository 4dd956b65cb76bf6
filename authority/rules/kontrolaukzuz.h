#pragma once
// What the authority answered, and what it would refuse before anything is sent.
#include <QByteArray>
#include <QString>
#include <QStringList>

// The response check: one for an element named exactly "vOKO:RequestID" whose text is the
// identifier, one for each element named "Ulozeno" whose text is "true". A response that
// is not well-formed XML counts 0.
int PocitadloOdpovedi(const QByteArray& odpoved, const QString& identifikator);
// Accepted when the counter is exactly 2.
bool OdpovedPrijata(const QByteArray& odpoved, const QString& identifikator);

// The check before sending, read from the request itself so that it judges what would be
// sent: the lot numbers in the authority's form (digit, "-", four digits, "-", five digits,
// "/", two digits), the mixture's name (not empty, at most 100 characters), every component
// with a variety and a category and a quantity above 0, the components adding up to the
// mixture's weight (to 0.0001 kg), at least one component. One line per finding; none for
// a request the authority would take.
QStringList KontrolaPredOdeslanim(const QString& pozadavek);
