/*
 * Builds and fills the three-band report for the mixture document that TiskSM prints. The
 * constructor lays out the title, detail and summary bands once, and hooks a predTiskem callback
 * to each. At the start of each run, zacatekBehu resets the running total and the pallet cache and
 * reloads the settings and the logo. After that, the title callback fills the header fields, the
 * detail callback fills one record and adds to or subtracts from the total, and the summary prints
 * the total. Pallets are fetched by one query at the first detail row that needs them, then kept
 * by row id for the rest of the run.
 */
#include "tsmesi.h"

#include "dotaz.h"
#include "formaty.h"
#include "hodnoty.h"
#include "nastavenismesi.h"
#include "tform6.h"

namespace {
// Applied by TextMaskou to each row's purchase price `nc`. The row value and the total use
// TextSOddelovaci instead.
const QString MaskaCeny = QStringLiteral("## ### ###.00");
// The title's column headings and the line under them; a logo reaching down to them
// moves them, and the title's bottom, below itself.
constexpr double VyskaTitulu = 136;
constexpr double ZahlaviY = 112;
// The line sits 18 below the headings (130 − 112) and 6 above the title's bottom (136 − 130). Keep
// these gaps when moving any of the three.
constexpr double CaraZahlaviY = 130;

} // namespace

// Only the layout is built here. Everything that must be fresh for each run is reset in
// zacatekBehu, which the report calls through priZacatku.
TfTsmesi::TfTsmesi(StavProgramu& stav, Vysledek data) : SestavaDokladu(stav, std::move(data)) {
    vytvorRozvrzeni();
}

// The heading columns line up with the detail fields below them: Partie and the lot at x 14,
// Nomenklatura at 166, Název at 268, quantity 404–484, % 512–582, and the price from 588 to the
// right edge W. A column moved in one band must be moved in the other.
void TfTsmesi::vytvorRozvrzeni() {
    Sestava& s = m_sestava;
    const double W =
        zalozStranky(QStringLiteral("Míchací protokol"), QStringLiteral("míchací protokol"));
    s.priZacatku = [this] { zacatekBehu(); };

    Pasmo t;
    t.vyska = VyskaTitulu;
    t.pridej(Logo());
    t.pridej(Nadpis(QStringLiteral("QRLabelNadpis"), {0, 6, W, 34},
                    QStringLiteral("Míchací protokol"), Qt::AlignHCenter));
    t.pridej(Text(QStringLiteral("QRDBTextCislo"), {0, 42, W, 22}, P(12, true), Qt::AlignHCenter));
    // The 210-wide box ends 4 short of the page width. Its captions start at xr + 8 and its values
    // at xr + 72, so the captions are 62 wide and fit inside the box.
    const double xr = W - 214;
    t.pridej(Ramecek(QStringLiteral("QRShapeBox"), {xr, 0, 210, 82}, QColor(160, 160, 160)));
    t.pridej(Text(QStringLiteral("QRLabelStr"), {xr + 8, 8, 62, 14}, P(8), Qt::AlignLeft,
                  QStringLiteral("Stř. ČSO")));
    t.pridej(Text(QStringLiteral("QRDBTextStredisko"), {xr + 72, 5, 130, 18}, P(10, true)));
    t.pridej(Text(QStringLiteral("QRLabelDatum"), {xr + 8, 30, 62, 14}, P(8), Qt::AlignLeft,
                  QStringLiteral("Datum")));
    t.pridej(Text(QStringLiteral("QRDBTextDatum"), {xr + 72, 27, 130, 18}, P(10, true)));
    t.pridej(Text(QStringLiteral("QRDBTextNazevStr"), {xr + 8, 54, 194, 18}, P(10)));
    const double yz = ZahlaviY;
    t.pridej(Text(QStringLiteral("QRLabelPartie"), {14, yz, 120, 14}, P(8), Qt::AlignLeft,
                  QStringLiteral("Partie")));
    t.pridej(Text(QStringLiteral("QRLabelNomenklatura"), {166, yz, 90, 14}, P(8), Qt::AlignLeft,
                  QStringLiteral("Nomenklatura")));
    t.pridej(Text(QStringLiteral("QRLabelNazev"), {268, yz, 134, 14}, P(8), Qt::AlignLeft,
                  QStringLiteral("Název")));
    t.pridej(Text(QStringLiteral("QRLabelMnozstvi"), {404, yz, 80, 14}, P(8), Qt::AlignRight,
                  QStringLiteral("Množství")));
    t.pridej(Text(QStringLiteral("QRLabelProcent"), {512, yz, 70, 14}, P(8), Qt::AlignRight,
                  QStringLiteral("%")));
    t.pridej(Text(QStringLiteral("QRLabelCena"), {588, yz, W - 588, 14}, P(8), Qt::AlignRight,
                  QStringLiteral("Nákupní cena")));
    t.pridej(Cara(QStringLiteral("QRShapeCaraZahlavi"), {0, CaraZahlaviY}, {W, CaraZahlaviY}));
    // Built from the finished title band with ZahlaviY as the threshold. titulPredTiskem applies
    // the shift each time the title prints.
    m_podLogem = PosunPodLogem(t, ZahlaviY);
    t.predTiskem = [this](Pasmo& b) { return titulPredTiskem(b); };
    s.titul = std::move(t);

    Pasmo d;
    // 61 is the height without pallets. detailPredTiskem sets it to 61 or 85 on every row.
    d.vyska = 61;
    d.pridej(Text(QStringLiteral("QRDBTextSmes"), {0, 2, 12, 16}, P(10)));
    d.pridej(Text(QStringLiteral("QRDBTextPartie"), {14, 3, 122, 15}, P(9, true)));
    d.pridej(Text(QStringLiteral("QRExprLomeni"), {134, 3, 30, 15}, P(9, true)));
    d.pridej(Text(QStringLiteral("QRDBTextNomenkla"), {166, 3, 90, 15}, P(9)));
    d.pridej(Text(QStringLiteral("QRLabelNazev1"), {268, 3, 134, 15}, P(9)));
    d.pridej(Text(QStringLiteral("QRDBTextMnozstvi"), {404, 3, 80, 15}, P(9), Qt::AlignRight));
    d.pridej(Text(QStringLiteral("QRDBTextMj"), {488, 3, 24, 15}, P(9)));
    d.pridej(Text(QStringLiteral("QRDBTextPr"), {512, 3, 70, 15}, P(9), Qt::AlignRight));
    d.pridej(Text(QStringLiteral("QRDBTextNc"), {588, 3, W - 588, 15}, P(9), Qt::AlignRight));
    d.pridej(Text(QStringLiteral("QRDBTextPopis"), {14, 19, 242, 15}, P(9)));
    d.pridej(Text(QStringLiteral("QRLabelNazev2"), {268, 19, 216, 15}, P(9)));
    d.pridej(Text(QStringLiteral("QRLabelHodnota"), {588, 20, W - 588, 14}, P(8), Qt::AlignRight));
    d.pridej(Text(QStringLiteral("QRLabelULC"), {14, 35, 250, 13},
                  P(8, false, false, QStringLiteral("Arial"))));
    // The pallet lines go here, one per line, unwrapped. The memo may grow (roztahovat) below its
    // 36-point box.
    d.pridej(Memo(QStringLiteral("QRMemoPalety"), {14, 48, W - 14, 36}, P(8, false, true),
                  /*zalamovat=*/false, /*roztahovat=*/true));
    d.predTiskem = [this](Pasmo& b) { return detailPredTiskem(b); };
    s.detail = std::move(d);

    Pasmo su;
    su.vyska = 64;
    su.pridej(Ramecek(QStringLiteral("QRShapeCelkem"), {0, 8, W, 28}));
    su.pridej(Text(QStringLiteral("QRLabelCelkem"), {8, 14, 120, 16}, P(9), Qt::AlignLeft,
                   QStringLiteral("Celkem Kč")));
    su.pridej(
        Text(QStringLiteral("QRLabelCelkemKc"), {400, 14, W - 408, 16}, P(9), Qt::AlignRight));
    // The printed-on line at y 44 under the total box (8 + 28 = 36). VyplnVytisteno fills it in
    // souhrnPredTiskem.
    PridejVytisteno(su, 44);
    su.predTiskem = [this](Pasmo& b) { return souhrnPredTiskem(b); };
    s.souhrn = std::move(su);
}

void TfTsmesi::zacatekBehu() {
    // Without this reset, a second run of the same report would add onto the total of the first.
    m_celkemKc = Desetinne();
    // Every run reads the pallets afresh, as it reads its settings.
    m_paletyNacteny = false;
    // Read from the program directory at each run. NazevRadku uses it to choose how the row's name
    // lines are composed.
    m_jmenoOsiva = NastaveniSmesi(m_stav.adresarProgramu).jmenoOsiva();
    NactiLogo(*m_sestava.titul);
}

bool TfTsmesi::titulPredTiskem(Pasmo& b) {
    // The shift is applied before any field is filled, so the fields are written into the already
    // moved band.
    m_podLogem.proved(b);
    // The title's fields show the first row, the mixture's own.
    b.prvek(QStringLiteral("QRDBTextCislo")).text = hlavicka(QStringLiteral("cislodokla"));
    b.prvek(QStringLiteral("QRDBTextStredisko")).text = hlavicka(QStringLiteral("stredisko"));
    b.prvek(QStringLiteral("QRDBTextDatum")).text =
        DatumTitulu(m_data.datum(0, QStringLiteral("datum")));
    b.prvek(QStringLiteral("QRDBTextNazevStr")).text = hlavicka(QStringLiteral("NAZEVSTR"));
    return true;
}

bool TfTsmesi::detailPredTiskem(Pasmo& b) {
    const int r = m_sestava.zaznam();
    // Rows whose `smes` is "1" add their value and all others subtract it. Example: a mixture row
    // worth 1000 with components worth 600 and 400 leaves a total of 1000 − 600 − 400 = 0. The
    // test is on the text "1", so an empty `smes` also subtracts.
    const Desetinne hodnota = HodnotaRadku(m_data.cislo(r, QStringLiteral("nc")),
                                           m_data.cislo(r, QStringLiteral("mnozstvi")));
    if (pole(QStringLiteral("smes")) == QLatin1String("1"))
        m_celkemKc += hodnota;
    else
        m_celkemKc -= hodnota;

    b.prvek(QStringLiteral("QRDBTextSmes")).text = pole(QStringLiteral("smes"));
    b.prvek(QStringLiteral("QRDBTextPartie")).text = pole(QStringLiteral("partiecela"));
    b.prvek(QStringLiteral("QRExprLomeni")).text =
        TextLomeni(pole(QStringLiteral("podnik")), pole(QStringLiteral("lomeni")));
    b.prvek(QStringLiteral("QRDBTextNomenkla")).text = pole(QStringLiteral("nomenkla"));
    b.prvek(QStringLiteral("QRDBTextMnozstvi")).text =
        TextProsty(m_data.cislo(r, QStringLiteral("mnozstvi")));
    b.prvek(QStringLiteral("QRDBTextMj")).text = pole(QStringLiteral("mj"));
    b.prvek(QStringLiteral("QRDBTextPr")).text = TextProsty(m_data.cislo(r, QStringLiteral("pr")));
    b.prvek(QStringLiteral("QRDBTextNc")).text =
        TextMaskou(m_data.cislo(r, QStringLiteral("nc")), MaskaCeny);
    b.prvek(QStringLiteral("QRDBTextPopis")).text = pole(QStringLiteral("popis"));
    b.prvek(QStringLiteral("QRLabelHodnota")).text = TextSOddelovaci(hodnota, 2);
    const RadkyNazvu n = NazevRadku(
        m_jmenoOsiva, pole(QStringLiteral("nazevosiva")), pole(QStringLiteral("naz_dru")),
        pole(QStringLiteral("naz_odru")), pole(QStringLiteral("stupen")));
    b.prvek(QStringLiteral("QRLabelNazev1")).text = n.prvni;
    b.prvek(QStringLiteral("QRLabelNazev2")).text = n.druhy;
    // Nothing here fills the ULČ line, so it is emptied for every row and no earlier row's text
    // can remain.
    b.prvek(QStringLiteral("QRLabelULC")).text.clear();

    // The same band object prints every row. Resetting the height here keeps a row without pallets
    // from inheriting 85 from the row before it.
    b.vyska = 61;
    Prvek& memo = b.prvek(QStringLiteral("QRMemoPalety"));
    memo.text.clear();
    // Cost centres without pallets print the short band with an empty memo, and the query is never
    // run.
    if (!m_stav.PaletyStrediska)
        return true;
    b.vyska = 85;
    // If loading fails, the error has already been handed to nastavChybu and the callback returns
    // false. m_paletyNacteny stays false, so a later row retries the query.
    if (!m_paletyNacteny && !nactiPalety())
        return false;
    // A row with no pallet entries gets an empty list from QHash::value, so the memo stays empty
    // while the band remains 85 high.
    memo.text = RadkyPalet(m_paletyRadku.value(m_data.cele(r, QStringLiteral("id"))))
                    .join(QLatin1Char('\n'));
    return true;
}

// Entries are grouped by the result's `radek`, which is matched against the detail row's `id`.
// Several pallets of one row are appended in query order. Clearing first drops entries from a
// previous run.
bool TfTsmesi::nactiPalety() {
    // One query for the whole document: over a slow link a query per row would cost a
    // round trip per row.
    m_paletyRadku.clear();
    Vysledek palety;
    Spojeni& s = m_stav.relace.spojeni();
    if (!s.proved(DotazPaletDokladu(hlavicka(QStringLiteral("cislodokla"))).join(QLatin1Char('\n')),
                  &palety)) {
        m_sestava.nastavChybu(s.chyba());
        return false;
    }
    for (int i = 0; i < palety.pocetRadku(); ++i)
        m_paletyRadku[palety.cele(i, QStringLiteral("radek"))] << PolozkaPalety(
            palety.text(i, QStringLiteral("misto")), palety.cele(i, QStringLiteral("cislo")),
            palety.cele(i, QStringLiteral("pocet")), palety.cislo(i, QStringLiteral("vahao1")),
            palety.text(i, QStringLiteral("mj")), palety.cislo(i, QStringLiteral("zbytek")),
            m_stav.kontejnery_DO);
    m_paletyNacteny = true;
    return true;
}

bool TfTsmesi::souhrnPredTiskem(Pasmo& b) {
    // The signed sum built in detailPredTiskem, with two decimals.
    b.prvek(QStringLiteral("QRLabelCelkemKc")).text = TextSOddelovaci(m_celkemKc, 2);
    VyplnVytisteno(b);
    return true;
}

// ZapisSled 501–505 marks the steps of printing. If the query fails, a stop dialog is shown and
// nothing else is logged.
void TiskSM(StavProgramu& stav, const QString& cislodokla, QWidget* rodic) {
    stav.ZapisSled(501);
    Vysledek data;
    Spojeni& s = stav.relace.spojeni();
    if (!s.proved(DotazTiskuSM(cislodokla).join(QLatin1Char('\n')), &data)) {
        dotaz(s.chyba(), {QStringLiteral("OK")}, Ikona::Stop, rodic);
        return;
    }
    // Declared before the preview, so the report that TForm6 receives through sestava() outlives
    // it. The preview's inner scope ends before 504 is logged.
    TfTsmesi formular(stav, std::move(data));
    {
        TForm6 nahled(stav, 17, cislodokla, formular.sestava(), rodic);
        nahled.Objednavka.clear();
        stav.ZapisSled(502);
        nahled.spust();
        stav.ZapisSled(503);
    }
    stav.ZapisSled(504);
    stav.ZapisSled(505);
}
