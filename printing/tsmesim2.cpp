/*
 * Builds the mixing protocol report (TForm6 kind 20) and fetches the data it prints.
 * PripravProtokol reads the packaging and the rows in one round trip, writes the packaging to the
 * file that SouborObaluProtokolu names, and hands the rows back. TiskMichacihoProtokolu calls it
 * under a wait cursor, then builds TfTsmesiM2 with that same file name and runs the preview. At
 * each run, zacatekBehu reloads the settings, the logo and the packaging file into the title. The
 * callbacks then fill the supplier box from the settings and the mixture from row 0, print only
 * the component rows as lines, and show the receipt state from Odeslano.
 */
#include "tsmesim2.h"

#include "dotaz.h"
#include "formaty.h"
#include "kurzor.h"
#include "protokol.h"
#include "tform6.h"

#include <QDir>
#include <optional>

namespace {
// Everything of the title from this height down moves below a logo that reaches it.
constexpr double PodNadpisem = 46;
// The heading line sits 16 below the headings and 6 above the title's bottom. The packaging memo
// at 196 starts 8 below the supplier box, which ends at 48 + 140 = 188.
constexpr double VyskaTitulu = 308;
constexpr double MemoY = 196;
constexpr double ZahlaviY = 286;
constexpr double CaraZahlaviY = 302;
} // namespace

// The packaging file name is kept so that every run's zacatekBehu can reread the file.
TfTsmesiM2::TfTsmesiM2(StavProgramu& stav, Vysledek data, QString souborObalu)
    : SestavaDokladu(stav, std::move(data)), m_souborObalu(std::move(souborObalu)) {
    vytvorRozvrzeni();
}

bool TfTsmesiM2::Odeslano() const {
    // Gives false for an empty result. Otherwise the answer depends only on whether row 0's
    // `slonaukzuz` is null, whatever its value.
    return m_data.pocetRadku() > 0 && !m_data.jeNull(0, m_data.index(QStringLiteral("slonaukzuz")));
}

void TfTsmesiM2::vytvorRozvrzeni() {
    Sestava& s = m_sestava;
    const double W = zalozStranky(QStringLiteral("Míchací protokol směsi"),
                                  QStringLiteral("míchací protokol směsi"));
    s.priZacatku = [this] { zacatekBehu(); };

    Pasmo t;
    t.vyska = VyskaTitulu;
    t.pridej(Logo());
    t.pridej(Nadpis(QStringLiteral("QRLabelNadpis"), {0, 8, W, 34},
                    QStringLiteral("Míchací protokol směsi"), Qt::AlignHCenter));
    t.pridej(
        Text(QStringLiteral("QRDBTextCislo"), {W - 200, 0, 200, 22}, P(12, true), Qt::AlignRight));

    // The supplier's box in the right half.
    const double xb = W / 2 + 6;
    // The box runs from just right of the middle (W/2 + 6) to 4 short of the right edge.
    const double wb = W - xb - 4;
    t.pridej(Ramecek(QStringLiteral("QRShapeDodavatel"), {xb, 48, wb, 140}, QColor(160, 160, 160)));
    t.pridej(Text(QStringLiteral("QRLabelDodavatel"), {xb, 51, wb - 12, 13}, P(8, false, true),
                  Qt::AlignRight, QStringLiteral("dodavatel")));
    // Captions start 6 inside the box and values 78 inside it. Values end 10 before the page edge.
    const double xc = xb + 6, xv = xb + 78, wv = W - xv - 10;
    // Adds one line of the box: the caption "QRLabel" + jmeno at y + 3 and the value item named by
    // `text` at y. Example: ("Firma", "QRLabelFirma", "Firmapopis", 78) adds QRLabelFirmapopis at
    // (xc, 81) and QRLabelFirma at (xv, 78). A null caption adds only the value.
    auto radekBoxu = [&](const char* popisek, const char* text, const char* jmeno, double y) {
        if (popisek)
            t.pridej(Text(QStringLiteral("QRLabel") + QLatin1String(jmeno), {xc, y + 3, 70, 13},
                          P(8), Qt::AlignLeft, QString::fromUtf8(popisek)));
        t.pridej(Text(QLatin1String(text), {xv, y, wv, 17}, P(10)));
    };
    radekBoxu("IČO/stř.", "QRLabelICO", "ICOpopis", 60);
    radekBoxu("Firma", "QRLabelFirma", "Firmapopis", 78);
    // The `sidlo` value has no caption and sits between the firm line (78) and the street line
    // (112).
    radekBoxu(nullptr, "QRLabelSidlo", "", 94);
    radekBoxu("Ulice a č.", "QRLabelUlice", "Ulicepopis", 112);
    radekBoxu("Místo", "QRLabelMisto", "Mistopopis", 130);
    radekBoxu("Středisko", "QRLabelStredisko", "Strediskopopis", 148);
    radekBoxu("Telefon,fax", "QRLabelTelefon", "Telefonpopis", 166);

    // The mixture in the left half.
    const double wl = W / 2 - 10, xl = SloupecHodnot;
    t.pridej(Popisek("QRLabelNazevSmesi", "Název směsi", 50));
    t.pridej(Text(QStringLiteral("QRDBTextNazDru"), {xl, 50, wl - xl, 17}, P(10)));
    t.pridej(Text(QStringLiteral("QRDBTextNazOdru"), {xl, 66, wl - xl, 17}, P(10)));
    t.pridej(Text(QStringLiteral("QRDBTextPopis"), {xl, 82, wl - xl, 17}, P(10)));
    // This caption is longer than the others, so the date value starts 40 further right and is
    // right-aligned.
    t.pridej(Popisek("QRLabelDatumMichani", "Datum míchání směsi", 104, 120));
    t.pridej(Text(QStringLiteral("QRDBTextDatum"), {xl + 40, 104, wl - xl - 40, 17}, P(10, true),
                  Qt::AlignRight));
    t.pridej(Popisek("QRLabelPartie", "Číslo Partie", 124));
    t.pridej(Text(QStringLiteral("QRLabelPartieText"), {xl, 124, wl - xl, 17}, P(10, true)));
    t.pridej(Popisek("QRLabelHmotnost", "Hmotnost", 144));
    t.pridej(Text(QStringLiteral("QRDBTextMnozstviT"), {xl, 145, 110, 16}, P(9), Qt::AlignRight));
    t.pridej(Text(QStringLiteral("QRDBTextMjT"), {xl + 114, 145, 40, 16}, P(9)));
    t.pridej(Popisek("QRLabelSmesPro", "Směs pro", 164));
    t.pridej(Text(QStringLiteral("QRDBTextCinnost"), {xl, 164, wl - xl, 17}, P(10)));

    // The packaging memo is placed at MemoY. NactiObaly fills it at each run from the packaging
    // file.
    PridejObaly(t, MemoY, W);

    // The heading columns match the detail fields: 0, 124, 356, 420, 562 and 626 to the edge.
    const double yz = ZahlaviY;
    t.pridej(Text(QStringLiteral("QRLabelZPartie"), {0, yz, 120, 14}, P(8), Qt::AlignLeft,
                  QStringLiteral("Partie")));
    t.pridej(Text(QStringLiteral("QRLabelZDruh"), {124, yz, 230, 14}, P(8), Qt::AlignLeft,
                  QStringLiteral("Druh, odrůda")));
    t.pridej(Text(QStringLiteral("QRLabelZGenerace"), {356, yz, 60, 14}, P(8), Qt::AlignRight,
                  QStringLiteral("Generace")));
    t.pridej(Text(QStringLiteral("QRLabelZMnozstvi"), {420, yz, 110, 14}, P(8), Qt::AlignRight,
                  QStringLiteral("Použité množství")));
    t.pridej(Text(QStringLiteral("QRLabelZProcent"), {562, yz, 54, 14}, P(8), Qt::AlignRight,
                  QStringLiteral("%")));
    t.pridej(Text(QStringLiteral("QRLabelZULC"), {626, yz, W - 626, 14}, P(8), Qt::AlignLeft,
                  QStringLiteral("ULČ")));
    t.pridej(Cara(QStringLiteral("QRShapeCaraZahlavi"), {0, CaraZahlaviY}, {W, CaraZahlaviY}));
    // 46 lies between the heading's bottom (8 + 34 = 42) and the supplier box top (48). The
    // heading and the document number stay in place, and everything from the box down moves.
    m_podLogem = PosunPodLogem(t, PodNadpisem);
    t.predTiskem = [this](Pasmo& b) { return titulPredTiskem(b); };
    s.titul = std::move(t);

    Pasmo d;
    // Two 15-high name lines, at 3 and at 18, fit in 36.
    d.vyska = 36;
    d.pridej(Text(QStringLiteral("QRDBTextPartie"), {0, 3, 122, 15}, P(9)));
    d.pridej(Text(QStringLiteral("QRLabelNazev1"), {124, 3, 232, 15}, P(9)));
    d.pridej(Text(QStringLiteral("QRLabelNazev2"), {124, 18, 232, 15}, P(9)));
    d.pridej(Text(QStringLiteral("QRDBTextStupen"), {356, 3, 60, 15}, P(9), Qt::AlignRight));
    d.pridej(Text(QStringLiteral("QRDBTextMnozstvi"), {420, 3, 110, 15}, P(9), Qt::AlignRight));
    d.pridej(Text(QStringLiteral("QRDBTextMj"), {534, 3, 26, 15}, P(9)));
    d.pridej(Text(QStringLiteral("QRDBTextPr"), {562, 3, 54, 15}, P(9), Qt::AlignRight));
    d.pridej(Text(QStringLiteral("QRDBTextULC"), {626, 3, W - 626, 15}, P(9)));
    d.predTiskem = [this](Pasmo& b) { return detailPredTiskem(b); };
    s.detail = std::move(d);

    Pasmo su;
    su.vyska = 150;
    su.pridej(Ramecek(QStringLiteral("QRShapeUKZUZ"), {0, 10, W, 30}));
    su.pridej(Text(QStringLiteral("QRLabelUKZUZ"), {8, 17, 150, 16}, P(9, true)));
    su.pridej(Text(QStringLiteral("QRDBTextSlonaukzuz"), {160, 16, 240, 18}, P(10, true)));
    // The printed-on line at y 48 under the ÚKZÚZ box (10 + 30 = 40), filled by VyplnVytisteno.
    PridejVytisteno(su, 48);
    su.pridej(Text(QStringLiteral("QRLabelRazitko"), {W - 260, 70, 260, 14}, P(8), Qt::AlignLeft,
                   QStringLiteral("Razítko a podpis dodavatele")));
    su.predTiskem = [this](Pasmo& b) { return souhrnPredTiskem(b); };
    s.souhrn = std::move(su);
}

// The settings are copied into members, so the callbacks of this run all use one consistent read.
void TfTsmesiM2::zacatekBehu() {
    // Every run reads its settings and the packaging file afresh, so each copy prints what
    // is set at that moment.
    const NastaveniSmesi nastaveni(m_stav.adresarProgramu);
    m_naKg = nastaveni.naKg();
    m_oddelovacDilu = nastaveni.oddelovacDilu();
    m_dodavatel = nastaveni.dodavatel();

    NactiLogo(*m_sestava.titul);
    // Reads the file that PripravProtokol wrote just before the report was built.
    NactiObaly(*m_sestava.titul, m_souborObalu);
}

bool TfTsmesiM2::titulPredTiskem(Pasmo& b) {
    m_podLogem.proved(b);

    const NastaveniSmesi::Dodavatel& d = m_dodavatel;
    b.prvek(QStringLiteral("QRDBTextCislo")).text = hlavicka(QStringLiteral("cislodokla"));
    b.prvek(QStringLiteral("QRLabelICO")).text = d.ico;
    b.prvek(QStringLiteral("QRLabelFirma")).text = d.nazev;
    b.prvek(QStringLiteral("QRLabelSidlo")).text = d.sidlo;
    b.prvek(QStringLiteral("QRLabelUlice")).text = d.ulice;
    // The postcode and the post office share one line, separated by two spaces, as do the phone
    // and fax below.
    b.prvek(QStringLiteral("QRLabelMisto")).text = d.psc + QStringLiteral("  ") + d.posta;
    b.prvek(QStringLiteral("QRLabelStredisko")).text = hlavicka(QStringLiteral("stredisko")) +
                                                       QStringLiteral("  ") +
                                                       hlavicka(QStringLiteral("nazevstr"));
    b.prvek(QStringLiteral("QRLabelTelefon")).text = d.telefon + QStringLiteral("  ") + d.fax;

    b.prvek(QStringLiteral("QRDBTextNazDru")).text = hlavicka(QStringLiteral("naz_dru"));
    b.prvek(QStringLiteral("QRDBTextNazOdru")).text = hlavicka(QStringLiteral("naz_odru"));
    b.prvek(QStringLiteral("QRDBTextPopis")).text = hlavicka(QStringLiteral("popis"));
    b.prvek(QStringLiteral("QRDBTextDatum")).text =
        DatumTitulu(m_data.datum(0, QStringLiteral("datum")));
    // With no rows, the lot, the weight and the unit stay empty. The lot is shown with the
    // configured separator between its parts.
    b.prvek(QStringLiteral("QRLabelPartieText")).text =
        m_data.pocetRadku() > 0
            ? ZobrazeniPartie(hlavicka(QStringLiteral("partiecela")), m_oddelovacDilu)
            : QString();
    // MnozstviProTisk gives both the quantity text and its unit, converted according to m_naKg.
    // The title shows them only when there is a header row.
    const MnozstviTisku m = MnozstviProTisk(m_data.cislo(0, QStringLiteral("mnozstvi")),
                                            hlavicka(QStringLiteral("mj")), m_naKg);
    b.prvek(QStringLiteral("QRDBTextMnozstviT")).text =
        m_data.pocetRadku() > 0 ? m.mnozstvi : QString();
    b.prvek(QStringLiteral("QRDBTextMjT")).text = m_data.pocetRadku() > 0 ? m.mj : QString();
    b.prvek(QStringLiteral("QRDBTextCinnost")).text = hlavicka(QStringLiteral("cinnost"));
    return true;
}

bool TfTsmesiM2::detailPredTiskem(Pasmo& b) {
    // The mixture's own row is the title's; the lines are its components.
    if (pole(QStringLiteral("smes")) == QLatin1String("1"))
        return false;
    const int r = m_sestava.zaznam();
    b.prvek(QStringLiteral("QRDBTextPartie")).text = pole(QStringLiteral("partiecela"));
    b.prvek(QStringLiteral("QRLabelNazev1")).text =
        pole(QStringLiteral("naz_dru")) + QStringLiteral(",  ") + pole(QStringLiteral("naz_odru"));
    b.prvek(QStringLiteral("QRLabelNazev2")).text =
        NazevPodleJazyka(pole(QStringLiteral("jazyk")), pole(QStringLiteral("nazeva")),
                         pole(QStringLiteral("nazevf")), pole(QStringLiteral("nazevl")),
                         pole(QStringLiteral("nazevn")));
    b.prvek(QStringLiteral("QRDBTextStupen")).text = pole(QStringLiteral("stupen"));
    const MnozstviTisku m = MnozstviProTisk(m_data.cislo(r, QStringLiteral("mnozstvi")),
                                            pole(QStringLiteral("mj")), m_naKg);
    b.prvek(QStringLiteral("QRDBTextMnozstvi")).text = m.mnozstvi;
    b.prvek(QStringLiteral("QRDBTextMj")).text = m.mj;
    b.prvek(QStringLiteral("QRDBTextPr")).text = TextProsty(m_data.cislo(r, QStringLiteral("pr")));
    b.prvek(QStringLiteral("QRDBTextULC")).text = pole(QStringLiteral("ulc"));
    return true;
}

bool TfTsmesiM2::souhrnPredTiskem(Pasmo& b) {
    // Evaluated each time the summary prints, so the label and the date always agree with each
    // other.
    const bool odeslano = Odeslano();
    b.prvek(QStringLiteral("QRLabelUKZUZ")).text =
        odeslano ? QStringLiteral("přijato na ÚKZÚZ:") : QStringLiteral("neodesláno");
    b.prvek(QStringLiteral("QRDBTextSlonaukzuz")).text =
        odeslano ? m_data.datumCas(0, QStringLiteral("slonaukzuz"))
                       .toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))
                 : QString();
    VyplnVytisteno(b);
    return true;
}

// Sets the current directory first so the report's relative file names resolve in the program
// directory. Both queries go out in one provedVice call. A failed call or anything other than two
// answers fails with the connection's error. On any failure, *data is left unchanged.
bool PripravProtokol(StavProgramu& stav, const QString& cislodokla, Vysledek* data,
                     QString* chyba) {
    // The report's files (the packaging file, the logo) are the program directory's.
    QDir::setCurrent(stav.adresarProgramu);
    Spojeni& s = stav.relace.spojeni();
    // The packaging and the rows in one round trip.
    QList<Vysledek> odpovedi;
    int chybny = -1;
    if (!s.provedVice({DotazObaluDokladu(cislodokla).join(QLatin1Char('\n')),
                       DotazProtokolu(cislodokla).join(QLatin1Char('\n'))},
                      &chybny, nullptr, &odpovedi) ||
        odpovedi.size() != 2) {
        *chyba = s.chyba();
        return false;
    }
    // The packaging (answer 0) is written before the rows are handed over. If writing fails, chyba
    // comes from ZapisObalyDokladu.
    if (!ZapisObalyDokladu(SouborObaluProtokolu(stav), odpovedi[0], chyba))
        return false;
    *data = std::move(odpovedi[1]);
    return true;
}

QString SouborObaluProtokolu(const StavProgramu& stav) {
    // No separator is inserted, so adresarProgramu must already end with one.
    return stav.adresarProgramu + QStringLiteral("tsmeso2.txt");
}

void TiskMichacihoProtokolu(StavProgramu& stav, const QString& cislodokla, QWidget* rodic) {
    Vysledek data;
    QString chyba;
    // The wait cursor is held in an optional so it can be dropped before the error dialog or the
    // preview appears.
    std::optional<KurzorCekani> kurzor(std::in_place);
    if (!PripravProtokol(stav, cislodokla, &data, &chyba)) {
        kurzor.reset();
        dotaz(chyba, {QStringLiteral("OK")}, Ikona::Stop, rodic);
        return;
    }
    kurzor.reset();
    // Given the same file name that PripravProtokol just wrote, so the report prints that
    // packaging.
    TfTsmesiM2 formular(stav, std::move(data), SouborObaluProtokolu(stav));
    TForm6 nahled(stav, 20, cislodokla, formular.sestava(), rodic);
    nahled.Objednavka.clear();
    // What the document's own row says now, after a send that may just have happened.
    nahled.OdeslanoUKZUZ = formular.Odeslano();
    nahled.spust();
}
