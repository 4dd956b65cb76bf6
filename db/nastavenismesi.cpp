/*
 * Reads the program's settings from one profile file in the given directory through IniSoubor,
 * each getter naming a fixed section and key and giving its own default for a missing file or key.
 * IniSoubor keeps the parsed content per path, so repeated getters reread the file only when it
 * changed on disk.
 */
#include "nastavenismesi.h"

// The directory is joined to the file name as plain text, so it must end with a path separator.
NastaveniSmesi::NastaveniSmesi(const QString& adresar) : m_ini(adresar + QLatin1String(Soubor)) {}

QString NastaveniSmesi::cti(const char* sekce, const char* klic, const QString& vychozi) const {
    return m_ini.cti(QLatin1String(sekce), QLatin1String(klic), vychozi);
}

// The switches compare with the exact texts the dialog writes ("True"/"False"), as the
// stored files always did: a value that is neither keeps each switch's own reading.
QString NastaveniSmesi::cisloPC() const {
    return cti(SekceVoleb, "EditcisloPC_Text", QStringLiteral("00"));
}

QString NastaveniSmesi::podnik() const {
    return cti(SekceVoleb, "Editpodnik_Text", QStringLiteral("0126"));
}

// A missing key reads as on; any text but exactly "True", such as "true" or "1", reads as off.
bool NastaveniSmesi::testVerze() const {
    return cti(SekceVoleb, "suiCheckBoxTestVerze_Checked", QStringLiteral("True")) ==
           QLatin1String("True");
}

// The test is inverted here: only exactly "False" is off, so an empty value or "0" reads as on.
bool NastaveniSmesi::potvrzovat() const {
    return cti(SekceVoleb, "suiCheckBoxPotvrzovat_Checked", QStringLiteral("False")) !=
           QLatin1String("False");
}

bool NastaveniSmesi::mpDoUlc() const {
    return cti(SekceVoleb, "suiCheckBoxMPdoULC_Checked", QStringLiteral("False")) ==
           QLatin1String("True");
}

QString NastaveniSmesi::email() const {
    return cti(SekceVoleb, "EditEmail_Text");
}

QString NastaveniSmesi::hostSql() const {
    return cti(SekceVoleb, "EditIP_Text", QStringLiteral("localhost"));
}

// No default is given, so a missing key yields an empty text and the switch reads as off.
bool NastaveniSmesi::jmenoOsiva() const {
    return cti(SekceTisku, "suiCheckBox1_Checked") == QLatin1String("True");
}

bool NastaveniSmesi::naKg() const {
    return cti(SekceVoleb, "suiCheckBoxTnaKG_Checked", QStringLiteral("False")) ==
           QLatin1String("True");
}

QString NastaveniSmesi::oddelovacDilu() const {
    return cti(SekceVoleb, "suiComboBoxOddDiluPartie_Text", QStringLiteral("/"));
}

NastaveniSmesi::Dodavatel NastaveniSmesi::dodavatel() const {
    Dodavatel d;
    d.nazev = cti(SekceVoleb, "Editnazev_Text");
    d.sidlo = cti(SekceVoleb, "Editsidlo_Text");
    d.ulice = cti(SekceVoleb, "Editulice_Text");
    d.psc = cti(SekceVoleb, "EditPSC_Text");
    d.posta = cti(SekceVoleb, "Editposta_Text");
    d.ico = cti(SekceVoleb, "EditICO_Text");
    d.telefon = cti(SekceVoleb, "EditTelefon_Text");
    d.fax = cti(SekceVoleb, "EditFax_Text");
    return d;
}

QString NastaveniSmesi::mistoOdberu() const {
    return cti(SekceVoleb, "EditKDEVYSTA_Text");
}

// The password and ICO defaults come from the caller; the ICO uses the same key as the supplier's.
NastaveniSmesi::UctUkzuz NastaveniSmesi::uctUkzuz(const QString& vychoziHeslo,
                                                  const QString& vychoziIco) const {
    UctUkzuz u;
    u.uzivatel = cti(SekceVoleb, "EditUkzJmeno_Text", QStringLiteral("USER"));
    u.heslo = cti(SekceVoleb, "EditUkzHeslo_Text", vychoziHeslo);
    u.idSzr = cti(SekceVoleb, "EditUkzID_Text", QStringLiteral("ID-ID"));
    u.ico = cti(SekceVoleb, "EditICO_Text", vychoziIco);
    return u;
}
