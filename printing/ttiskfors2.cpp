/*
 * Turns the label records of a DBF work table into a two-column sheet of sample labels and prints
 * it through the preview. TiskStitkuVzorku asks for the count and the starting place, fetches the
 * packaging and the label row in one call, and writes the packaging texts to files. It then
 * rebuilds the work table with blank records before the copies and reads it back into a
 * TTiskForS2. That object builds one detail band, and detailPredTiskem fills it for each place on
 * the sheet from its record list and from the packaging files.
 */
#include "ttiskfors2.h"

#include "protokol.h"

#include "dbf.h"
#include "dotaz.h"
#include "formaty.h"
#include "kurzor.h"
#include "nastavenismesi.h"
#include "pracovnitabulky.h"
#include "prostynahled.h"
#include "stitky.h"
#include "tfstit.h"

#include <QDir>

namespace {
constexpr double SirkaStitku = 387;
constexpr double VyskaStitku = 559;
constexpr double XHodnot = 122;
constexpr double SirkaHodnot = 236;

Pismo Popisek() {
    return P(8, false, true);
}
} // namespace

QList<ZaznamStitku> NactiZaznamyStitku(TabulkaDbf& t) {
    QList<ZaznamStitku> z;
    // Reading stops at the first failed move, at a table with no record, or at the end.
    for (bool ok = t.prvni(); ok && t.maZaznam() && !t.jeKonec(); ok = t.dalsi()) {
        ZaznamStitku s;
        s.partiecela = t.text(QStringLiteral("partiecela"));
        s.nazevosiva = t.text(QStringLiteral("nazevosiva"));
        s.popis = t.text(QStringLiteral("popis"));
        s.cinnost = t.text(QStringLiteral("cinnost"));
        s.mnozstvi = t.cislo(QStringLiteral("mnozstvi"));
        s.mj = t.text(QStringLiteral("mj"));
        s.stredisko = t.text(QStringLiteral("stredisko"));
        z << s;
    }
    return z;
}

TTiskForS2::TTiskForS2(const QString& adresar, QList<ZaznamStitku> zaznamy)
    : m_adresar(adresar), m_zaznamy(std::move(zaznamy)) {
    m_sestava.nazev = QStringLiteral("Štítky na vzorky");
    m_sestava.orientace = QPageLayout::Portrait;
    m_sestava.okrajeMm = QMarginsF(0, 0, 5, 0);
    m_sestava.sloupcu = 2;
    m_sestava.mezeraSloupcu = 0;
    m_oddelovac = NastaveniSmesi(adresar).oddelovacDilu();
    vytvorRozvrzeni();
    // The lambda captures this, so the count follows m_zaznamy and is valid only while this object
    // lives.
    m_sestava.pocetZaznamu = [this] { return PocetMistStitku(m_zaznamy.size()); };
}

void TTiskForS2::vytvorRozvrzeni() {
    const NastaveniSmesi nastaveni(m_adresar);
    const NastaveniSmesi::Dodavatel dodavatel = nastaveni.dodavatel();
    Pasmo d;
    d.vyska = VyskaStitku;
    // Both helpers capture the band d by reference. A caption sits at x 12 and is 106 wide, that
    // is XHodnot - 16. A value starts at x 122, is 236 wide and sits 2 higher, so its 10-point
    // text lines up with the 8-point caption.
    auto popisek = [&](const QString& jmeno, double y, const QString& text) {
        d.pridej(Text(jmeno, QRectF(12, y, XHodnot - 16, 16), Popisek(), Qt::AlignLeft, text));
    };
    auto hodnota = [&](const QString& jmeno, double y, Pismo pismo = P(10),
                       const QString& text = {}) {
        d.pridej(Text(jmeno, QRectF(XHodnot, y - 2, SirkaHodnot, 18), pismo, Qt::AlignLeft, text));
    };

    // Supplier: the caption and the identification at the left, the address lines beside.
    popisek(QStringLiteral("LabelDodavatel"), 12, QStringLiteral("Dodavatel"));
    d.pridej(Text(QStringLiteral("LabelICO"), QRectF(12, 30, XHodnot - 20, 14), P(8),
                  Qt::AlignRight, dodavatel.ico));
    d.pridej(Text(QStringLiteral("QRDBTextStredisko"), QRectF(12, 44, XHodnot - 20, 14), P(8),
                  Qt::AlignRight));
    const QStringList adresa = {dodavatel.nazev, dodavatel.sidlo, dodavatel.ulice,
                                (dodavatel.psc + QLatin1Char(' ') + dodavatel.posta).trimmed()};
    // The four address lines sit at y 12, 26, 40 and 54, above the first rule at 74.
    for (int i = 0; i < adresa.size(); ++i)
        d.pridej(Text(QStringLiteral("LabelAdresa%1").arg(i + 1),
                      QRectF(XHodnot, 12 + 14 * i, SirkaHodnot, 14), P(8), Qt::AlignLeft,
                      adresa[i]));
    d.pridej(Cara(QStringLiteral("Cara1"), QPointF(12, 74), QPointF(SirkaStitku - 24, 74), 0.5));

    popisek(QStringLiteral("LabelPartie"), 84, QStringLiteral("Číslo partie"));
    hodnota(QStringLiteral("QRLabelPartie"), 84, P(10, true));
    popisek(QStringLiteral("LabelNazev"), 110, QStringLiteral("Název směsi"));
    hodnota(QStringLiteral("QRDBTextNazev"), 110);
    hodnota(QStringLiteral("QRDBTextPopis"), 126);
    popisek(QStringLiteral("LabelCinnost"), 152, QStringLiteral("Směs pro"));
    hodnota(QStringLiteral("QRDBTextCinnost"), 152);
    popisek(QStringLiteral("LabelZeme"), 176, QStringLiteral("Země původu"));
    hodnota(QStringLiteral("QRLabelCR"), 176, P(10), QStringLiteral("ČR"));
    popisek(QStringLiteral("LabelHmotnost"), 200, QStringLiteral("Hmotnost partie"));
    // The weight right-aligned against its unit.
    d.pridej(Text(QStringLiteral("QRLabelHmotnost"), QRectF(XHodnot, 198, 70, 18), P(10),
                  Qt::AlignRight));
    d.pridej(Text(QStringLiteral("QRLabelKg"), QRectF(XHodnot + 74, 198, 30, 18), P(10),
                  Qt::AlignLeft, QStringLiteral("kg")));
    popisek(QStringLiteral("LabelObaly"), 226, QStringLiteral("Počet obalů"));
    d.pridej(Memo(QStringLiteral("QRMemoObaly"), QRectF(XHodnot, 224, SirkaHodnot, 48), P(9), true,
                  false));
    popisek(QStringLiteral("LabelNavesky"), 280, QStringLiteral("Čísla návěsek"));
    d.pridej(Memo(QStringLiteral("QRMemoNavesky"), QRectF(XHodnot, 278, SirkaHodnot, 48), P(9),
                  true, false));
    d.pridej(Cara(QStringLiteral("Cara2"), QPointF(12, 332), QPointF(SirkaStitku - 24, 332), 0.5));
    popisek(QStringLiteral("LabelMisto"), 340, QStringLiteral("Místo vzorkování"));
    hodnota(QStringLiteral("QRLabelMisto"), 340, P(10), nastaveni.mistoOdberu());
    popisek(QStringLiteral("LabelDatum"), 366, QStringLiteral("Datum vzorkování"));
    popisek(QStringLiteral("LabelUcel"), 392, QStringLiteral("Účel vzorkování"));
    hodnota(QStringLiteral("QRLabelUcel"), 392, P(10), QStringLiteral("kontrolní"));
    popisek(QStringLiteral("LabelRazitkoVzorkovatele"), 420,
            QStringLiteral("Razítko a podpis vzorkovatele"));
    // popisek makes captions 106 wide, which is too narrow for the stamp captions, so they are
    // widened to the value width.
    d.prvek(QStringLiteral("LabelRazitkoVzorkovatele")).misto.setWidth(SirkaHodnot);
    popisek(QStringLiteral("LabelRazitkoDodavatele"), 488,
            QStringLiteral("Razítko a podpis dodavatele"));
    d.prvek(QStringLiteral("LabelRazitkoDodavatele")).misto.setWidth(SirkaHodnot);

    // The imprint runs from the bottom to the top along the right edge.
    Prvek otisk = Text(QStringLiteral("QRLabelOtisk"), QRectF(SirkaStitku - 20, 12, 12, 535), P(7),
                       Qt::AlignLeft);
    otisk.otoceni = 90;
    d.pridej(otisk);

    // Runs before each place is printed and is the only code that fills the named elements with
    // the record's values.
    d.predTiskem = [this](Pasmo& p) { return detailPredTiskem(p); };
    m_sestava.detail = std::move(d);
}

bool TTiskForS2::detailPredTiskem(Pasmo& p) {
    // A negative index from ZaznamNaMiste gets a default record, whose empty lot makes the place
    // blank.
    const int i = ZaznamNaMiste(m_sestava.zaznam(), m_zaznamy.size());
    const ZaznamStitku z = i >= 0 ? m_zaznamy[i] : ZaznamStitku();
    // A blank place keeps its room on the sheet and prints nothing at all.
    const bool prazdny = z.partiecela.trimmed().isEmpty();
    // Visibility is set for every element on every call, in both directions. A blank place
    // therefore also hides the fixed captions, lines and supplier block.
    for (Prvek& e : p.prvky)
        e.viditelny = !prazdny;
    if (prazdny)
        return true;
    const QString partie = ZobrazeniPartie(z.partiecela, m_oddelovac);
    p.prvek(QStringLiteral("QRDBTextStredisko")).text = z.stredisko;
    p.prvek(QStringLiteral("QRLabelPartie")).text = partie;
    p.prvek(QStringLiteral("QRDBTextNazev")).text = z.nazevosiva;
    p.prvek(QStringLiteral("QRDBTextPopis")).text = z.popis;
    p.prvek(QStringLiteral("QRDBTextCinnost")).text = z.cinnost;
    p.prvek(QStringLiteral("QRLabelHmotnost")).text = HmotnostStitku(z.mnozstvi, z.mj);
    // The packaging and tag texts come from the files written by ZapisSouboryObalu before this
    // print, so every label of one print shows the same texts.
    p.prvek(QStringLiteral("QRMemoObaly")).text =
        PrvniRadekSouboru(m_adresar + QLatin1String(SouborPoctuObalu));
    p.prvek(QStringLiteral("QRMemoNavesky")).text =
        PrvniRadekSouboru(m_adresar + QLatin1String(SouborNavesekObalu));
    p.prvek(QStringLiteral("QRLabelOtisk")).text =
        QStringLiteral("Kontrolní vzorek partie ") + partie +
        QStringLiteral(" - štítek vytiskl program Kavlin05 - směsi");
    return true;
}

void TiskStitkuVzorku(StavProgramu& stav, const QString& cislodokla, qint64 id, QWidget* rodic) {
    const QString adr = stav.adresarProgramu;
    int pocet = 0, zacatek = 1;
    {
        TFstit dialog(NastaveniSmesi(adr).ini(), rodic);
        if (dialog.exec() != QDialog::Accepted)
            return;
        pocet = dialog.pocet();
        zacatek = dialog.zacatek();
    }
    Spojeni& s = stav.relace.spojeni();
    QList<ZaznamStitku> zaznamy;
    {
        // The wait cursor lasts only for this block, so it is gone once the preview opens.
        KurzorCekani kurzor;
        QString chyba;
        // The packaging and the label's row in one round trip.
        QList<Vysledek> odpovedi;
        int chybny = -1;
        // Any failure of the call, or an answer count other than two, takes the connection's
        // error. The packaging files are written only after both answers arrived.
        if (!s.provedVice(
                {DotazObaluDokladu(cislodokla).join(QLatin1Char('\n')), DotazStitkuVzorku(id)},
                &chybny, nullptr, &odpovedi) ||
            odpovedi.size() != 2)
            chyba = s.chyba();
        else
            ZapisSouboryObalu(adr, odpovedi[0], &chyba);
        // After a failure radek stays empty, so the copy loop below adds nothing.
        const Vysledek radek = chyba.isEmpty() ? odpovedi[1] : Vysledek();
        TabulkaDbf t;
        const QString cesta = adr + QStringLiteral("data/") + QLatin1String(SouborStitkuVzorku);
        if (chyba.isEmpty()) {
            QDir().mkpath(adr + QStringLiteral("data"));
            // The table is created with the columns of the label row's result.
            if (!t.vytvor(cesta, radek))
                chyba = t.chyba();
        }
        // Each loop stops at the first error. For a start place of 3, two blank records come
        // first, so the first label falls on the third place. A start of 1 adds none.
        for (int i = 0; chyba.isEmpty() && i < zacatek - 1; ++i)
            if (!t.pridej() || !t.uloz())
                chyba = t.chyba();
        // The label row, row 0 of the answer, is copied pocet times. An empty answer yields only
        // the blanks.
        for (int i = 0; chyba.isEmpty() && !radek.prazdny() && i < pocet; ++i)
            if (!t.pridej() || !t.kopirujRadek(radek, 0) || !t.uloz())
                chyba = t.chyba();
        if (chyba.isEmpty())
            zaznamy = NactiZaznamyStitku(t);
        // The table is closed on both the success and the error path, before the error is shown.
        t.zavri();
        if (!chyba.isEmpty()) {
            dotaz(chyba, {QStringLiteral("OK")}, Ikona::Stop, rodic);
            return;
        }
    }
    // The records are moved into the label object, which must outlive the preview because its
    // report calls back into it.
    TTiskForS2 stitky(adr, std::move(zaznamy));
    UkazNahled(stitky.sestava(), QStringLiteral("Štítky na vzorky"), 1, rodic);
}
