#pragma once
// The Code 128 bar code of the labels, subset C: pairs of digits, so a text of an even
// number of digits and nothing else. zint encodes the symbol; the bars are drawn here
// straight into the picture, with no file in between.
#include <QImage>
#include <QString>

// Whether subset C can hold the text: not empty, digits only, an even number of them.
bool LzeKodovatC(const QString& text);

// The text of a pallet label's bar code: "0" followed by the digits of the lot number
// ("21-0011-02602-03" → "021001102602" + "03"). The hyphens of the lot cannot be encoded
// in subset C, so they are left out rather than turning every label into an error picture.
QString TextKoduPalety(const QString& partiecela);

// Pixels per module of the drawn symbol and the quiet zone on each side, in modules.
inline constexpr int SirkaModulu = 2;
inline constexpr int KlidovaZona = 10;

// Draws text as a Code 128 subset C symbol into obrazek, vyska pixels high (white
// background, black bars). With zobrazitText the digits stand under the bars, inside the
// same height. Orientation "V" turns the picture a quarter turn anticlockwise (its top edge
// becomes its left edge); anything else leaves it horizontal. An empty text, one subset C
// cannot encode or a failure of the encoder gives the grey error picture
// "CHYBA ČÁR.KODU" (200 × 50) instead. Always answers 1: a bar code never stops a report.
int KresliCarovyKod(const QString& text, QImage& obrazek, int vyska, bool zobrazitText,
                    const QString& orientace);

// The error picture on its own.
QImage ObrazekChybyKodu();
