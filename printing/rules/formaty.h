#pragma once
// Number texts of the printed documents, in the program's locale (Czech: decimal comma,
// thousands grouped by a non-breaking space).
#include "desetinne.h"

#include <QString>

// A display mask of the report layouts: '#' an optional digit, '0' a required one, '.'
// the decimal separator, any other character a literal that stands between digits (so
// "## ### ###.00" groups thousands by blanks). Digits beyond the mask's places are kept.
// Unlike the masks of the suite's Windows reports a number below one keeps its "0".
QString TextMaskou(Desetinne hodnota, const QString& maska);
// Thousands separators and exactly that many decimals ("12 345,60").
QString TextSOddelovaci(Desetinne hodnota, int desetin);
// The plain text form: shortest, no thousands separators ("1262,5", "25", "-0,75").
QString TextProsty(Desetinne hodnota);

// The lot as the protocol and the labels print it: with the separator "-" the lot stays
// as stored; otherwise 12 characters from the second, the separator and the last two
// ("21-0011-02602-03" with "/" → "1-0011-02602/03"). A lot shorter than that keeps what
// it has, so a damaged lot is printed cut rather than padded.
QString ZobrazeniPartie(const QString& partiecela, const QString& oddelovac);
