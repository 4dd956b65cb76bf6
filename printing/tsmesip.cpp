/*
 * Produces the breakdown sheet of a mixture for one VariantaRozpisu. udelejRozpis creates a
 * temporary table named after the station and the process, and fills it, optionally rescales it
 * and reads its components in one round trip, together with the packaging query. It then writes
 * the packaging file, turns the component rows into a script, saves the script as asm.txt in
 * CP1250, runs it through the session's script, and reads the table back sorted. TfTsmesiP prints
 * those rows through TForm6 kind 43, after which the table is dropped. The title shows row 0 and
 * the packaging, and each component gets a large three-line block.
 */
#include "tsmesip.h"

#include "dotaz.h"
#include "formaty.h"
#include "kurzor.h"
#include "nastavenismesi.h"
#include "protokol.h"
#include "provedskript.h"
#include "radkycp1250.h"
#include "radkytisku.h"
#include "rozpis.h"
#include "stanice.h"
#include "tform6.h"
#include "transakce.h"
#include "tsmesim2.h"

#include <QCoreApplication>
#include <QDir>
#include <optional>

namespace {
// Everything of the title from this height down moves below a logo that reaches it.
constexpr double PodNadpisem = 48;
// The heading line sits 16 below the headings and 6 above the title's bottom.
constexpr double VyskaTitulu = 292;
constexpr double MemoY = 176;
constexpr double ZahlaviY = 270;
constexpr double CaraZahlaviY = 286;
} // namespace

TfTsmesiP::TfTsmesiP(StavProgramu& stav, Vysledek data, QString souborObalu)
    : SestavaDokladu(stav, std::move(data)), m_souborObalu(std::move(souborObalu)) {
    vytvorRozvrzeni();
}

void TfTsmesiP::vytvorRozvrzeni() {
    Sestava& s = m_sestava;
    const double W =
        zalozStranky(QStringLiteral("Míchací protokol směsi - rozpis"), QStringLiteral("rozpis"));
    s.priZacatku = [this] { zacatekBehu(); };

    Pasmo t;
    t.vyska = VyskaTitulu;
    t.pridej(Logo());
    t.pridej(Nadpis(QStringLiteral("QRLabelNadpis"), {0, 8, W, 34},
                    QStringLiteral("Míchací protokol směsi"), Qt::AlignHCenter));
    t.pridej(
        Text(QStringLiteral("QRDBTextCislo"), {W - 200, 0, 200, 22}, P(12, true), Qt::AlignRight));
    // Sits under the number, which occupies 0–22, at 24–41.
    t.pridej(
        Text(QStringLiteral("QRLabelStredisko"), {W - 260, 24, 260, 17}, P(10), Qt::AlignRight));

    t.pridej(Nadpis(QStringLiteral("QRLabelRozpis"), {0, 52, 100, 32}, QStringLiteral("Rozpis"),
                    Qt::AlignLeft));
    // The variant's name, at 16 points, beside the "Rozpis" heading (52–84).
    t.pridej(Text(QStringLiteral("QRDBTextVarianta"), {104, 54, W - 104, 30}, P(16, true)));

    const double xl = SloupecHodnot;
    t.pridej(Popisek("QRLabelNazevSmesi", "Název směsi", 94));
    t.pridej(Text(QStringLiteral("QRLabelNazev"), {xl, 94, W - xl, 17}, P(10)));
    t.pridej(Popisek("QRLabelPartie", "Číslo Partie", 114));
    t.pridej(Text(QStringLiteral("QRDBTextPartieT"), {xl, 114, 200, 17}, P(10, true)));
    t.pridej(Popisek("QRLabelHmotnost", "Hmotnost", 134));
    t.pridej(Text(QStringLiteral("QRDBTextMnozstviT"), {xl, 134, 110, 17}, P(10), Qt::AlignRight));
    t.pridej(Text(QStringLiteral("QRDBTextMjT"), {xl + 114, 134, 40, 17}, P(10)));
    t.pridej(Popisek("QRLabelDatumMichani", "Datum míchání směsi", 154, 120));
    t.pridej(Text(QStringLiteral("QRDBTextDatum"), {xl + 40, 154, 110, 17}, P(10)));

    PridejObaly(t, MemoY, W);

    const double yz = ZahlaviY;
    t.pridej(Text(QStringLiteral("QRLabelZPartie"), {0, yz, 120, 14}, P(8), Qt::AlignLeft,
                  QStringLiteral("Partie")));
    t.pridej(Text(QStringLiteral("QRLabelZDruh"), {124, yz, 140, 14}, P(8), Qt::AlignLeft,
                  QStringLiteral("Druh, odrůda")));
    t.pridej(Text(QStringLiteral("QRLabelZMnozstvi"), {286, yz, 200, 14}, P(8), Qt::AlignLeft,
                  QStringLiteral("Použité množství")));
    t.pridej(Text(QStringLiteral("QRLabelZUlozeno"), {W - 160, yz, 160, 14}, P(8), Qt::AlignRight,
                  QStringLiteral("Uloženo")));
    t.pridej(Cara(QStringLiteral("QRShapeCaraZahlavi"), {0, CaraZahlaviY}, {W, CaraZahlaviY}));
    // 48 is below the heading (8 + 34), the number and the cost centre line (24 + 17 = 41). These
    // stay in place, while "Rozpis" at 52 and everything under it moves.
    m_podLogem = PosunPodLogem(t, PodNadpisem);
    t.predTiskem = [this](Pasmo& b) { return titulPredTiskem(b); };
    s.titul = std::move(t);

    Pasmo d;
    // Three lines at 4, 32 and 56, then a thin (0.3) separator at 85, the band's last point.
    d.vyska = 86;
    d.pridej(Text(QStringLiteral("QRDBTextPartie"), {0, 4, 232, 26}, P(16, true)));
    d.pridej(Text(QStringLiteral("QRExprLomeni"), {232, 4, 50, 26}, P(16, true)));
    d.pridej(Text(QStringLiteral("QRDBTextRozpis"), {286, 4, W - 286, 26}, P(16, true)));
    d.pridej(Text(QStringLiteral("QRLabelPopis"), {0, 32, W, 22}, P(14)));
    d.pridej(Text(QStringLiteral("QRDBTextUlozeno"), {0, 56, W, 26}, P(16, true), Qt::AlignRight));
    d.pridej(Cara(QStringLiteral("QRShapeCaraRadku"), {0, 85}, {W, 85}, 0.3));
    d.predTiskem = [this](Pasmo& b) { return detailPredTiskem(b); };
    s.detail = std::move(d);

    Pasmo su;
    su.vyska = 120;
    su.pridej(Cara(QStringLiteral("QRShapeCaraSouhrn"), {0, 4}, {W, 4}));
    PridejVytisteno(su, 10);
    // Three signature captions, one per third. The first two are 8 narrower, which leaves a gap
    // before the next.
    const double tretina = W / 3;
    su.pridej(Text(QStringLiteral("QRLabelVystavil"), {0, 40, tretina - 8, 14}, P(8), Qt::AlignLeft,
                   QStringLiteral("Vystavil, razítko a podpis ")));
    su.pridej(Text(QStringLiteral("QRLabelPripravil"), {tretina, 40, tretina - 8, 14}, P(8),
                   Qt::AlignLeft, QStringLiteral("Připravil komponenty, podpis")));
    su.pridej(Text(QStringLiteral("QRLabelMichal"), {2 * tretina, 40, tretina, 14}, P(8),
                   Qt::AlignLeft, QStringLiteral("Pracovník, který míchal směs, podpis ")));
    // Captures nothing: the summary only fills the printed-on line.
    su.predTiskem = [](Pasmo& b) {
        VyplnVytisteno(b);
        return true;
    };
    s.souhrn = std::move(su);
}

// Unlike the protocol, only the per-kilogram setting is read; the supplier is not shown here.
void TfTsmesiP::zacatekBehu() {
    m_naKg = NastaveniSmesi(m_stav.adresarProgramu).naKg();
    NactiLogo(*m_sestava.titul);
    NactiObaly(*m_sestava.titul, m_souborObalu);
}

bool TfTsmesiP::titulPredTiskem(Pasmo& b) {
    m_podLogem.proved(b);

    // Fields that join several header values stay empty when there is no row, instead of showing
    // only their separators.
    const bool maHlavicku = m_data.pocetRadku() > 0;
    b.prvek(QStringLiteral("QRDBTextCislo")).text = hlavicka(QStringLiteral("cislodokla"));
    b.prvek(QStringLiteral("QRLabelStredisko")).text =
        maHlavicku ? hlavicka(QStringLiteral("stredisko")) + QLatin1Char(' ') +
                         hlavicka(QStringLiteral("nazevstr"))
                   : QString();
    b.prvek(QStringLiteral("QRDBTextVarianta")).text = hlavicka(QStringLiteral("nazevosiva"));
    b.prvek(QStringLiteral("QRLabelNazev")).text =
        maHlavicku ? hlavicka(QStringLiteral("naz_dru")) + QLatin1Char(' ') +
                         hlavicka(QStringLiteral("naz_odru")) + QStringLiteral("  ") +
                         hlavicka(QStringLiteral("popis"))
                   : QString();
    b.prvek(QStringLiteral("QRDBTextPartieT")).text = hlavicka(QStringLiteral("partiecela"));
    const MnozstviTisku m = MnozstviProTisk(m_data.cislo(0, QStringLiteral("mnozstvi")),
                                            hlavicka(QStringLiteral("mj")), m_naKg);
    b.prvek(QStringLiteral("QRDBTextMnozstviT")).text = maHlavicku ? m.mnozstvi : QString();
    b.prvek(QStringLiteral("QRDBTextMjT")).text = maHlavicku ? m.mj : QString();
    b.prvek(QStringLiteral("QRDBTextDatum")).text =
        DatumTitulu(m_data.datum(0, QStringLiteral("datum")));
    return true;
}

bool TfTsmesiP::detailPredTiskem(Pasmo& b) {
    // The mixture's own row carries the variant line, which the title prints.
    if (pole(QStringLiteral("smes")) == QLatin1String("1"))
        return false;
    const int r = m_sestava.zaznam();
    b.prvek(QStringLiteral("QRDBTextPartie")).text = pole(QStringLiteral("partiecela"));
    b.prvek(QStringLiteral("QRExprLomeni")).text =
        TextLomeni(pole(QStringLiteral("podnik")), pole(QStringLiteral("lomeni")));
    b.prvek(QStringLiteral("QRDBTextRozpis")).text = pole(QStringLiteral("nazevosiva"));
    // PopisSlozky composes the line from the names, `stupen`, `ZAHRPARTIE`, the share `pr` and the
    // quantity, converted according to m_naKg.
    b.prvek(QStringLiteral("QRLabelPopis")).text = PopisSlozky(
        pole(QStringLiteral("naz_dru")), pole(QStringLiteral("naz_odru")),
        pole(QStringLiteral("stupen")), pole(QStringLiteral("ZAHRPARTIE")),
        m_data.cislo(r, QStringLiteral("pr")), m_data.cislo(r, QStringLiteral("mnozstvi")), m_naKg);
    b.prvek(QStringLiteral("QRDBTextUlozeno")).text = pole(QStringLiteral("ulozeno"));
    return true;
}

// The process id makes the name differ between two instances running on one station. Example: PID
// 4312 gives JmenoTabulkyStanice(cisloPC, "smesi4312").
QString TabulkaRozpisu(const QString& cisloPC) {
    return JmenoTabulkyStanice(cisloPC, QStringLiteral("smesi") +
                                            QString::number(QCoreApplication::applicationPid()));
}

namespace {
// A stop-icon dialog with a single "OK".
void Chyba(const QString& text, QWidget* rodic) {
    dotaz(text, {QStringLiteral("OK")}, Ikona::Stop, rodic);
}
} // namespace

void udelejRozpis(StavProgramu& stav, const QString& cislodokla, const VariantaRozpisu& v,
                  QWidget* rodic) {
    // Packaging, logo and asm.txt are all resolved in the program directory.
    QDir::setCurrent(stav.adresarProgramu);
    const QString souborObalu = SouborObaluProtokolu(stav);
    Relace& relace = stav.relace;
    Spojeni& s = relace.spojeni();
    std::optional<KurzorCekani> kurzor(std::in_place);

    // Dropped on every way out: a failed statement, a failed report, the preview closed.
    DocasnaTabulka tmp(s, TabulkaRozpisu(stav.CisloPC));
    const QString t = tmp.jmeno();

    // Nothing of the first round trip waits for an answer: the table is made, scaled and
    // read together with the packaging.
    QStringList prvni{QStringLiteral("DROP TABLE IF EXISTS ") + t,
                      QStringLiteral("create table ") + t + QLatin1Char('\n') +
                          DefiniceTabulkyRozpisu(cislodokla),
                      DotazObaluDokladu(cislodokla).join(QLatin1Char('\n'))};
    // An empty command means no rescaling. The packaging answer is still index 2, because it comes
    // before this optional statement.
    const QString prepocet = PrikazPrepoctu(t, v.varianta, v.celkem, v.davka, v.zbytek);
    if (!prepocet.isEmpty())
        prvni << prepocet;
    // Reads the components (`smes` = 0). It is taken as odpovedi.last(), so its index does not
    // depend on whether the rescaling was added.
    prvni << QStringLiteral("select * from ") + t + QStringLiteral("\n where smes = 0");
    QList<Vysledek> odpovedi;
    int chybny = -1;
    // Every statement must return one answer. A count mismatch is treated like a failed call.
    if (!s.provedVice(prvni, &chybny, nullptr, &odpovedi) || odpovedi.size() != prvni.size()) {
        kurzor.reset();
        Chyba(s.chyba(), rodic);
        return;
    }

    QString chyba;
    if (!ZapisObalyDokladu(souborObalu, odpovedi[2], &chyba)) {
        kurzor.reset();
        Chyba(chyba, rodic);
        return;
    }

    const Vysledek& slozky = odpovedi.last();
    // Each script line pairs a component's `id` with its breakdown, computed from `vahao1`,
    // `mnozstvi` and the base unit.
    QList<RadekSkriptu> radky;
    for (int i = 0; i < slozky.pocetRadku(); ++i)
        radky << RadekSkriptu{slozky.text(i, QStringLiteral("id")),
                              RadekRozpisu(slozky.cislo(i, QStringLiteral("vahao1")),
                                           slozky.cislo(i, QStringLiteral("mnozstvi")),
                                           stav.zakl_mj)};
    const QStringList skript =
        SkriptRozpisu(t, RadekVarianty(v.varianta, v.celkem, v.davka, v.pocet, v.zbytek), radky);
    // The script is saved before it runs. A write failure stops here, before anything is sent.
    if (!ZapisRadkyCp1250(stav.adresarProgramu + QStringLiteral("asm.txt"), skript, &chyba)) {
        kurzor.reset();
        Chyba(chyba, rodic);
        return;
    }

    // The sheet's rows come back in the script's own round trip.
    relace.skript().vymaz();
    relace.skript().pridej(skript);
    QList<Vysledek> data;
    // `smes DESC` puts the mixture's own row (`smes` 1) first as the header, with the components
    // after it in `id` order. When ok is false, this function returns without a dialog of its own.
    const bool ok = ProvedSkriptSHlasenim(
        relace, stav.pozadavekKonce, nullptr, {},
        {QStringLiteral("select * from ") + t + QStringLiteral("\n order by smes DESC,id")}, &data);
    relace.skript().vymaz();
    kurzor.reset();
    if (!ok)
        return;
    // Exactly one result is expected, from the single final select.
    if (data.size() != 1) {
        Chyba(s.chyba(), rodic);
        return;
    }

    // Declared before the preview, so the report outlives it. The preview's scope closes before
    // the table is dropped.
    TfTsmesiP formular(stav, std::move(data[0]), souborObalu);
    {
        TForm6 nahled(stav, 43, cislodokla, formular.sestava(), rodic);
        nahled.Objednavka.clear();
        nahled.spust();
    }
    // Dropped explicitly here so that a failure can be reported. On the earlier returns,
    // DocasnaTabulka drops the table when it goes out of scope.
    if (!tmp.zrus())
        Chyba(s.chyba(), rodic);
}
