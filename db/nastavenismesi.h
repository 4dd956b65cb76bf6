#pragma once
// The module's own settings file, smesi.ini in the program directory: its name, sections,
// keys and defaults in one place. The keys are those the settings dialog stores under its
// controls' names, so files written by earlier versions keep their meaning.
#include "ini.h"

class NastaveniSmesi {
public:
    static constexpr const char* Soubor = "smesi.ini";
    // The settings dialog's section, and the report dialog's.
    static constexpr const char* SekceVoleb = "TFmozno";
    static constexpr const char* SekceTisku = "TForm3";

    // adresar ends with a separator (or is empty for the working directory).
    explicit NastaveniSmesi(const QString& adresar);
    explicit NastaveniSmesi(IniSoubor ini) : m_ini(std::move(ini)) {}

    // The file itself, for the windows that store their place and size in it.
    const IniSoubor& ini() const { return m_ini; }

    // The workstation's number ("00" when none is stored).
    QString cisloPC() const;
    // The company code of lots ("0126").
    QString podnik() const;
    // Whether a new version is looked for at start (yes unless stored otherwise).
    bool testVerze() const;
    // Whether "Potvrzená SM" may be changed (only an explicit "False" or none forbids it).
    bool potvrzovat() const;
    // Whether posting writes the MP number into the ULČ and the date into VZ.
    bool mpDoUlc() const;
    // The sender of mailed documents.
    QString email() const;
    // The database host guess before ../Kavlin05.ini is read ("localhost").
    QString hostSql() const;
    // Whether the report names the seed by its own name (the report dialog's first box).
    bool jmenoOsiva() const;

    // The protocols' settings: quantities held in tonnes printed in kilograms, and the
    // separator before the last two characters of a printed lot ("/").
    bool naKg() const;
    QString oddelovacDilu() const;
    // The supplier as the protocols print it.
    struct Dodavatel {
        QString nazev, sidlo, ulice, psc, posta, ico, telefon, fax;
    };
    Dodavatel dodavatel() const;
    // Where control samples are taken, as the sample labels print it.
    QString mistoOdberu() const;
    // The account at the seed authority; a missing password or company number is the
    // build's default.
    struct UctUkzuz {
        QString uzivatel, heslo, idSzr, ico;
    };
    UctUkzuz uctUkzuz(const QString& vychoziHeslo, const QString& vychoziIco) const;

private:
    QString cti(const char* sekce, const char* klic, const QString& vychozi = {}) const;
    IniSoubor m_ini;
};
