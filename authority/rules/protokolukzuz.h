#pragma once
// The mixing protocol as the authority's web service takes it: an XML request put together
// from five templates that the program carries, filled from the document's rows.
#include "ini.h"
#include "vysledek.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// The account at the authority (settings dialog, panel "ÚKZÚZ") and the company number.
struct NastaveniUkzuz {
    QString uzivatel;
    QString heslo;
    QString idSzr;
    QString ico;
    // smesi.ini, section "TFmozno"; a missing key gives its default (password and company
    // number from the build).
    static NastaveniUkzuz zIni(const IniSoubor& smesiIni);
};

// The identifier the request carries and the response must return: company number, "20",
// document number.
QString IdentifikatorPozadavku(const QString& ico, const QString& cislodokla);

// The five templates in the order of the request; each is a resource of the program.
QStringList JmenaSablon();
// The text of one template ("sme01.xml" …); empty for an unknown name.
QString Sablona(const QString& jmeno);
// Writes the five templates into the directory (ending with a separator); false and the
// message when one cannot be written.
bool ZapisSablony(const QString& adresar, QString* chyba = nullptr);

// Characters 2 to 13 of the full lot number, "/", its last two characters:
// 21-0011-02602-03 -> 1-0011-02602/03.
QString PartieUkzuz(const QString& partiecela);
// The authority's category from the generation: SE… RMP; C, A, B, H… C; O… O; else Z.
QString KategorieUkzuz(const QString& stupen);
// A quantity in kilograms for the request: thousandfold when the base unit is "t", the
// shortest text with a decimal point (12.5 t -> "12500", 2.25 kg -> "2.25").
QString MnozstviKg(Desetinne mnozstvi, const QString& zaklMj);
// A value made safe for the request: "&" removed (as the authority has always received
// it), then the XML special characters escaped and control characters dropped.
QString HodnotaXml(const QString& hodnota);
// Fills the placeholders (%NAME%, letter case ignored) of one template in a single pass:
// a value put in is never read again, so a value holding "%ROK%" stays as it is.
// Placeholders without a value stay in the text.
QString VyplnSablonu(const QString& sablona, const QHash<QString, QString>& hodnoty);

// The authority's code or name of a variety, from the directory's table "odruda".
struct OdrudaUkzuz {
    qint64 kodUkzuz = 0;
    QString nazev;
};
using KlicOdrudy = QPair<QString, QString>; // variety code, species code
// The variety codes read as whole numbers; codes above this one are looked up.
inline constexpr qint64 PrvniHledanaOdruda = 93274;

// The varieties of the components that must be looked up (in the components' order, each
// once). A non-empty code that is not a whole number is refused: *chyba names the component
// and the code, and nothing may be sent.
std::optional<QList<KlicOdrudy>> HledaneOdrudy(const Vysledek& slozky, QString* chyba);

struct PodkladyUkzuz {
    Vysledek hlavicka;                     // the header row (smes = 1)
    Vysledek slozky;                       // the reported components, in the server's order
    Vysledek obaly;                        // the packaging lines
    QHash<KlicOdrudy, OdrudaUkzuz> odrudy; // the varieties found (the others are absent)
};

// The request text (line ends "\n"), or nullopt with the message when it cannot be built.
std::optional<QString> SestavPozadavek(const PodkladyUkzuz& p, const NastaveniUkzuz& n,
                                       const QString& zaklMj, QString* chyba);
// The bytes of "smes.xml": UTF-8, every line ended by CR LF, no XML declaration.
QByteArray PozadavekKUlozeni(const QString& text);

// The sender program's arguments: web-service address from the build, the password last.
QStringList ArgumentyOdesilatele(const QString& heslo);
inline constexpr const char* ProgramOdesilatele = "vOKOsComSender2.exe";
