#pragma once
// When the price list last changed, as the server's table status tells it; the program
// keeps the time so a picker can see that its copy of the list is stale.
#include <QDateTime>

class Spojeni;

// The time to keep after the server answered zjisteny: the server's time when it is
// later than the kept one, and also when either is unknown (invalid), so an unknown time
// never hides a change.
QDateTime NovyCasCeniku(const QDateTime& drzeny, const QDateTime& zjisteny);
// Asks the server and updates cas by that rule; cas stays as it was when the query fails.
void ObnovCasCeniku(Spojeni& s, QDateTime& cas);
