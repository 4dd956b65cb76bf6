/*
 * Shared building blocks for printed protocol reports. SestavaDokladu keeps a query result and
 * lays out the pages: portrait, 10 mm margins, a header band carrying the document number from
 * page 2 on, and a footer with a rule, an imprint line and a mark. The free functions add a title,
 * logo, packaging memo and print-time elements to a band, and fill them before printing.
 * PosunPodLogem records the title's element positions before the logo is loaded and pushes them
 * below the logo afterwards.
 */
#include "pasmaprotokolu.h"

#include "hodiny.h"
#include "paticka.h"
#include "protokol.h"
#include "relace.h"

#include <QFile>

namespace {
const QString JmenoLoga = QStringLiteral("QRImageLogo");
} // namespace

SestavaDokladu::SestavaDokladu(StavProgramu& stav, Vysledek data)
    : m_stav(stav), m_data(std::move(data)) {}

// Reads from the record the report is printing; hlavicka always reads result row 0.
QString SestavaDokladu::pole(const QString& jmeno) const {
    return m_data.text(m_sestava.zaznam(), jmeno);
}

QString SestavaDokladu::hlavicka(const QString& jmeno) const {
    return m_data.text(0, jmeno);
}

// Returns the printable width so that callers can place their own elements across the page. The
// record count is asked from the result at print time, not fixed here.
double SestavaDokladu::zalozStranky(const QString& nazev, const QString& vPaticce) {
    Sestava& s = m_sestava;
    s.nazev = nazev;
    s.orientace = QPageLayout::Portrait;
    s.okrajeMm = QMarginsF(10, 10, 10, 10);
    s.sloupcu = 1;
    const double W = s.plocha().width();
    s.pocetZaznamu = [this] { return m_data.pocetRadku(); };

    Pasmo h;
    h.vyska = 24;
    h.pridej(Text(QStringLiteral("QRLabelProtokol"), {0, 2, 70, 18}, P(10), Qt::AlignLeft,
                  QStringLiteral("Protokol")));
    h.pridej(Text(QStringLiteral("QRDBTextCisloH"), {70, 2, 200, 18}, P(10, true)));
    // From the second page on only: the first carries the title.
    h.predTiskem = [this](Pasmo& b) {
        if (m_sestava.strana() == 1)
            return false;
        b.prvek(QStringLiteral("QRDBTextCisloH")).text = hlavicka(QStringLiteral("cislodokla"));
        return true;
    };
    s.hlavicka = std::move(h);

    Pasmo pa;
    pa.vyska = 30;
    pa.pridej(Cara(QStringLiteral("QRShapeCaraPaticka"), {0, 4}, {W, 4}, 0.5));
    pa.pridej(Text(QStringLiteral("QRLabelImpresum"), {0, 9, W - 80, 12}, P(7)));
    Prvek znacka = Obrazek(QStringLiteral("QRImagePaticka"), {W - 60, 8, 60, 20}, ZnackaPaticky());
    znacka.prizpusobit = true;
    pa.pridej(znacka);
    // vPaticce is captured by value, so the caller's string need not outlive this call.
    pa.predTiskem = [this, vPaticce](Pasmo& b) {
        b.prvek(QStringLiteral("QRLabelImpresum")).text =
            QStringLiteral("Kavlin05 - směsi ") + VerzeProgramu() + QStringLiteral("   ·   ") +
            vPaticce + QLatin1Char(' ') + hlavicka(QStringLiteral("cislodokla")) +
            QStringLiteral("   ·   strana ") + QString::number(m_sestava.strana());
        return true;
    };
    s.paticka = std::move(pa);
    return W;
}

Prvek Nadpis(const QString& jmeno, const QRectF& misto, const QString& text,
             Qt::Alignment zarovnani) {
    Prvek p = Text(jmeno, misto, P(18, true), zarovnani, text);
    p.pismo.barva = QColor(0, 0, 128);
    return p;
}

// A zero-size placeholder, sized later by NactiLogo.
Prvek Logo() {
    return Obrazek(JmenoLoga, {0, 0, 0, 0});
}

// Looks for logo.bmp in the working directory. When it is missing the image is null and the
// element's size becomes empty, which PosunPodLogem then treats as no logo.
void NactiLogo(Pasmo& titul) {
    Prvek& logo = titul.prvek(JmenoLoga);
    logo.obrazek =
        QFile::exists(QStringLiteral("logo.bmp")) ? QImage(QStringLiteral("logo.bmp")) : QImage();
    logo.misto.setSize(QSizeF(logo.obrazek.size()));
}

// A caption 13 high, 3 below y, so it sits level with the memo's lines.
Prvek Popisek(const char* jmeno, const char* text, double y, double sirka) {
    return Text(QLatin1String(jmeno), {0, y + 3, sirka, 13}, P(8), Qt::AlignLeft,
                QString::fromUtf8(text));
}

// The three captions take the rows y, y + 14 and y + 28; the memo starts at SloupecHodnot and
// fills the rest of the width.
void PridejObaly(Pasmo& titul, double y, double sirka) {
    // The captions one under the other, the memo across the page beside them.
    titul.pridej(Popisek("QRLabelObaly", "Obaly", y));
    titul.pridej(Popisek("QRLabelHmotBaleni", "Hmot.balení", y + 14));
    titul.pridej(Popisek("QRLabelNavesky", "Návěsky", y + 28));
    titul.pridej(Memo(QStringLiteral("QRMemoObaly"), {SloupecHodnot, y, sirka - SloupecHodnot, 82},
                      P(8), /*zalamovat=*/false, /*roztahovat=*/true));
}

void NactiObaly(Pasmo& titul, const QString& soubor) {
    Prvek& memo = titul.prvek(QStringLiteral("QRMemoObaly"));
    const QStringList obaly = CtiSouborObalu(soubor);
    memo.text = obaly.join(QLatin1Char('\n'));
    // The font size follows the number of lines read.
    memo.pismo.body = VelikostPismaObalu(static_cast<int>(obaly.size()));
}

void PridejVytisteno(Pasmo& souhrn, double y) {
    souhrn.pridej(Text(QStringLiteral("QRLabelVytisteno"), {0, y, 56, 14}, P(8), Qt::AlignLeft,
                       QStringLiteral("Vytištěno:")));
    souhrn.pridej(Text(QStringLiteral("QRSysDataCas"), {58, y, 200, 14}, P(8)));
}

void VyplnVytisteno(Pasmo& souhrn) {
    souhrn.prvek(QStringLiteral("QRSysDataCas")).text =
        Hodiny::ted().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

QString DatumTitulu(const QDate& datum) {
    return datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Records the original top of every element at or below od except the logo, along with the band's
// height.
PosunPodLogem::PosunPodLogem(const Pasmo& titul, double od) : m_od(od), m_vyska(titul.vyska) {
    for (const Prvek& p : titul.prvky)
        if (p.jmeno != JmenoLoga && p.misto.top() >= od)
            m_puvodniY.insert(p.jmeno, p.misto.top());
}

// The shift is the logo's bottom plus 4 minus od, never below 0. For example, with od 40 and a
// logo 60 high at the top, the shift is 24: an element at 50 moves to 74 and the band grows by 24.
// Positions are set from the recorded originals, so calling this again does not add shifts up.
void PosunPodLogem::proved(Pasmo& titul) const {
    const QRectF logo = titul.prvek(JmenoLoga).misto;
    const double posun = logo.isEmpty() ? 0 : qMax(0.0, logo.bottom() + 4 - m_od);
    for (auto it = m_puvodniY.cbegin(); it != m_puvodniY.cend(); ++it)
        titul.prvek(it.key()).misto.moveTop(it.value() + posun);
    titul.vyska = m_vyska + posun;
}
