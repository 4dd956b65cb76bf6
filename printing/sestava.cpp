/*
 * Draws a banded report on A4 pages of a paged paint device. A Sestava holds optional bands
 * (hlavicka, titul, detail, souhrn, paticka), each a Pasmo of Prvek elements placed in layout
 * units, and tiskni runs one Beh over the device for every copy. Within a copy the detail band is
 * drawn once per record of pocetZaznamu, down the columns and onto new pages, and the summary
 * follows below the lowest column. Each band's predTiskem can hide it before drawing, and the
 * first error recorded through nastavChybu stops the run.
 */
#include "sestava.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

double MmNaJednotky(double mm) {
    // Millimetres to inches, then to layout units: 210 mm is 8.27 inches, times JednotekNaPalec.
    return mm / 25.4 * JednotekNaPalec;
}

QString RodinaPisma(const QString& rodina) {
    // Answers are cached per lower-cased family name for the life of the program, so the installed
    // families are listed once per requested font.
    static QHash<QString, QString> nalezene;
    const QString klic = rodina.toLower();
    if (auto it = nalezene.constFind(klic); it != nalezene.constEnd())
        return *it;
    QStringList kandidati;
    if (klic == QLatin1String("tahoma"))
        // Tahoma is a narrow Verdana; DejaVu Sans is Verdana's width, its condensed cut
        // Tahoma's.
        kandidati = {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"),
                     QStringLiteral("DejaVu Sans")};
    else if (klic.startsWith(QLatin1String("arial")))
        // "Arial CE" is Arial with the Central European code page: the same letters.
        kandidati = {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                     QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")};
    else
        kandidati = {rodina, QStringLiteral("DejaVu Sans")};
    const QStringList instalovane = QFontDatabase::families();
    QString vysledek = rodina;
    // The first installed candidate wins, in the candidate list's spelling; with none installed
    // the requested name is kept and Qt's own substitution decides.
    for (const QString& k : kandidati) {
        if (instalovane.contains(k, Qt::CaseInsensitive)) {
            vysledek = k;
            break;
        }
    }
    nalezene.insert(klic, vysledek);
    return vysledek;
}

Prvek Text(const QString& jmeno, QRectF misto, Pismo pismo, Qt::Alignment zarovnani,
           const QString& text) {
    Prvek p;
    p.jmeno = jmeno;
    p.druh = DruhPrvku::Text;
    p.misto = misto;
    p.pismo = std::move(pismo);
    p.zarovnani = zarovnani;
    p.text = text;
    return p;
}

Prvek Memo(const QString& jmeno, QRectF misto, Pismo pismo, bool zalamovat, bool roztahovat) {
    // A memo starts as a text element and only changes its kind and flow flags.
    Prvek p = Text(jmeno, misto, std::move(pismo));
    p.druh = DruhPrvku::Memo;
    p.zalamovat = zalamovat;
    p.roztahovat = roztahovat;
    return p;
}

Prvek Ramecek(const QString& jmeno, QRectF misto, QColor stin, double tloustka) {
    Prvek p;
    p.jmeno = jmeno;
    p.druh = DruhPrvku::Ramecek;
    p.misto = misto;
    p.stin = stin;
    p.tloustka = tloustka;
    // A shadowed box is filled, or the shadow would show through it.
    if (stin.isValid())
        p.vypln = QColor(Qt::white);
    return p;
}

Prvek Cara(const QString& jmeno, QPointF od, QPointF po, double tloustka) {
    Prvek p;
    p.jmeno = jmeno;
    p.druh = DruhPrvku::Cara;
    // QRectF(od, po) keeps od as its top-left and po as its bottom-right even when po lies left of
    // or above od, so the corner-to-corner line always runs from od to po.
    p.misto = QRectF(od, po);
    p.tloustka = tloustka;
    return p;
}

Prvek Obrazek(const QString& jmeno, QRectF misto, const QImage& obrazek) {
    Prvek p;
    p.jmeno = jmeno;
    p.druh = DruhPrvku::Obrazek;
    p.misto = misto;
    p.obrazek = obrazek;
    return p;
}

Prvek& Pasmo::pridej(Prvek p) {
    prvky.push_back(std::move(p));
    return prvky.back();
}

Prvek& Pasmo::prvek(const QString& jmeno) {
    for (Prvek& p : prvky)
        if (p.jmeno == jmeno)
            return p;
    // An element name missing from the band ends the program, so callers' names must match the
    // layout exactly.
    qFatal("band element %s missing from the layout", qPrintable(jmeno));
}

void Sestava::nastavChybu(const QString& chyba) {
    // Only the first error of a run is kept.
    if (m_chyba.isEmpty())
        m_chyba = chyba;
}

QSizeF Sestava::velikostStrany() const {
    const QSizeF mm = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    const QSizeF s(MmNaJednotky(mm.width()), MmNaJednotky(mm.height()));
    return orientace == QPageLayout::Landscape ? s.transposed() : s;
}

QRectF Sestava::plocha() const {
    const QSizeF s = velikostStrany();
    return QRectF(QPointF(MmNaJednotky(okrajeMm.left()), MmNaJednotky(okrajeMm.top())),
                  QPointF(s.width() - MmNaJednotky(okrajeMm.right()),
                          s.height() - MmNaJednotky(okrajeMm.bottom())));
}

double Sestava::sirkaSloupce() const {
    // n columns share the width left after n − 1 gaps: a 700-unit area, two columns and a 20-unit
    // gap give 340 each; sloupcu below 1 counts as 1.
    const int n = qMax(1, sloupcu);
    return (plocha().width() - (n - 1) * mezeraSloupcu) / n;
}

namespace {
// A text element is one line: its line breaks print as blanks.
QString JedenRadek(QString text) {
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// The places where a line may be cut: between whole characters (graphemes), never inside
// one.
QList<qsizetype> Hranice(const QString& text) {
    QList<qsizetype> h;
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, text);
    // The finder starts at 0 and returns -1 after the last boundary, so the list holds 0, each
    // grapheme end and the length: n characters give n + 1 entries.
    for (qsizetype i = 0; i >= 0; i = f.toNextBoundary())
        h << i;
    return h;
}
} // namespace

QString CastKteraSeVejde(const QString& radek, const QFontMetricsF& fm, double sirka,
                         Qt::Alignment zarovnani) {
    // A small tolerance keeps a text that measures a hair over the width from losing a character
    // to rounding.
    constexpr double rezerva = 0.01;
    if (fm.horizontalAdvance(radek) <= sirka + rezerva)
        return radek;
    const QList<qsizetype> h = Hranice(radek);
    const qsizetype n = h.size() - 1; // whole characters
    // The characters kept: [h[od], h[po]). A left-aligned text keeps its start, a
    // right-aligned one its end, a centred one its middle, as the field shows them.
    qsizetype od = 0, po = n;
    auto vejde = [&] {
        return fm.horizontalAdvance(radek.mid(h[od], h[po] - h[od])) <= sirka + rezerva;
    };
    if (zarovnani & Qt::AlignRight) {
        while (od < po && !vejde())
            ++od;
    } else if (zarovnani & Qt::AlignHCenter) {
        // A centred text loses characters alternately from its end and its start, end first:
        // "ABCDE" two characters too wide becomes "BCD".
        bool zleva = false;
        while (od < po && !vejde()) {
            if (zleva)
                ++od;
            else
                --po;
            zleva = !zleva;
        }
    } else {
        while (od < po && !vejde())
            --po;
    }
    // When nothing fits, od meets po and the result is empty.
    return radek.mid(h[od], h[po] - h[od]);
}

// One run: the painter, the scale from units to the device's pixels and the position on
// the page.
class Sestava::Beh {
public:
    Beh(Sestava& s, QPagedPaintDevice& z) : m_s(s), m_z(z) {}

    bool zacni() {
        if (!m_p.begin(&m_z)) {
            m_s.nastavChybu(QStringLiteral("Výstup sestavy nelze otevřít."));
            return false;
        }
        m_p.setRenderHint(QPainter::Antialiasing);
        m_p.setRenderHint(QPainter::TextAntialiasing);
        m_p.setRenderHint(QPainter::SmoothPixmapTransform);
        // m_fx and m_fy turn layout units into device pixels: the device's logical DPI divided by
        // the units per inch.
        m_fx = m_z.logicalDpiX() / JednotekNaPalec;
        m_fy = m_z.logicalDpiY() / JednotekNaPalec;
        return true;
    }
    void skonci() { m_p.end(); }

    bool kopie(bool prvni) {
        // Every copy after the first starts on a fresh page of the same device.
        if (!prvni)
            m_z.newPage();
        Sestava& s = m_s;
        // Page and record restart for each copy, and pocetZaznamu is read only after priZacatku
        // has run.
        s.m_strana = 1;
        s.m_zaznam = 0;
        if (s.priZacatku)
            s.priZacatku();
        const int n = s.pocetZaznamu ? s.pocetZaznamu() : 0;
        if (!zacniStranu())
            return false;
        for (int i = 0; i < n; ++i) {
            s.m_zaznam = i;
            if (!s.detail)
                break;
            Pasmo& d = *s.detail;
            // A detail band whose predTiskem answers false skips its record, unless an error was
            // set meanwhile, which ends the run.
            if (d.predTiskem && !d.predTiskem(d)) {
                if (!s.m_chyba.isEmpty())
                    return false;
                continue;
            }
            if (!s.m_chyba.isEmpty())
                return false;
            const double h = vyska(d);
            // A band moves on only when it overflows the bottom and its column already holds
            // something, so a band taller than a whole column is still drawn once at the column's
            // top instead of moving forever.
            if (m_y + h > m_dno + 0.01 && m_y > m_hornySloupce + 0.01) {
                // Next column while one is left, otherwise a new page starting again at column 0.
                if (m_sloupec + 1 < qMax(1, s.sloupcu)) {
                    ++m_sloupec;
                    m_y = m_hornySloupce;
                } else if (!dalsiStrana()) {
                    return false;
                }
            }
            kresli(d, s.plocha().left() + m_sloupec * (s.sirkaSloupce() + s.mezeraSloupcu), m_y, h);
            m_y += h;
        }
        if (s.souhrn) {
            Pasmo& su = *s.souhrn;
            if (!su.predTiskem || su.predTiskem(su)) {
                if (!s.m_chyba.isEmpty())
                    return false;
                // The summary spans the page under the lowest column.
                m_y = qMax(m_y, m_nejnize);
                const double h = vyska(su);
                // A summary that does not fit goes to a new page below its header; it is not moved
                // a second time.
                if (m_y + h > m_dno + 0.01 && !dalsiStrana())
                    return false;
                kresli(su, s.plocha().left(), m_y, h);
                m_y += h;
            }
            if (!s.m_chyba.isEmpty())
                return false;
        }
        // The last page gets its footer here.
        return zakonciStranu();
    }

    int stran() const { return m_stranJedneKopie; }

private:
    bool zacniStranu() {
        Sestava& s = m_s;
        const QRectF pl = s.plocha();
        m_y = pl.top();
        m_sloupec = 0;
        m_nejnize = m_y;
        // The header prints on every page and the title only on page 1, both without a fit check;
        // the columns begin below them.
        if (s.hlavicka) {
            Pasmo& h = *s.hlavicka;
            if (!h.predTiskem || h.predTiskem(h)) {
                const double v = vyska(h);
                kresli(h, pl.left(), m_y, v);
                m_y += v;
            }
        }
        if (s.m_strana == 1 && s.titul) {
            Pasmo& t = *s.titul;
            if (!t.predTiskem || t.predTiskem(t)) {
                const double v = vyska(t);
                kresli(t, pl.left(), m_y, v);
                m_y += v;
            }
        }
        m_hornySloupce = m_y;
        double paticka = 0;
        if (s.paticka)
            paticka = s.paticka->vyska;
        // The bottom limit reserves the footer's fixed vyska, which is exactly the height the
        // footer is drawn at.
        m_dno = pl.bottom() - paticka;
        return s.m_chyba.isEmpty();
    }

    bool zakonciStranu() {
        Sestava& s = m_s;
        if (s.paticka) {
            Pasmo& p = *s.paticka;
            if (!p.predTiskem || p.predTiskem(p))
                kresli(p, s.plocha().left(), s.plocha().bottom() - p.vyska, p.vyska);
        }
        // The page count reported is the highest page number any copy reached.
        m_stranJedneKopie = qMax(m_stranJedneKopie, s.m_strana);
        return s.m_chyba.isEmpty();
    }

    bool dalsiStrana() {
        // The footer is drawn before the page break and the page number rises before the next
        // header, so each band sees its own page.
        if (!zakonciStranu())
            return false;
        m_z.newPage();
        ++m_s.m_strana;
        return zacniStranu();
    }

    QFont font(const Pismo& p) const {
        QFont f(RodinaPisma(p.rodina));
        f.setPointSizeF(p.body);
        f.setBold(p.tucne);
        f.setItalic(p.kurziva);
        // Outlines without hinting measure the same on the screen, the printer and the PDF.
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setStyleStrategy(QFont::PreferOutline);
        return f;
    }

    int priznaky(const Prvek& e) const {
        int f = static_cast<int>(e.zarovnani);
        // Without a vertical alignment, text sits at the top.
        if (!(e.zarovnani & Qt::AlignVertical_Mask))
            f |= Qt::AlignTop;
        f |= e.zalamovat ? Qt::TextWordWrap : Qt::TextSingleLine;
        return f;
    }

    // A memo's lines: its own lines, each wrapped at the width when the memo wraps.
    QStringList radkyMema(const Prvek& e, const QFont& f, const QFontMetricsF& fm,
                          double sirka) const {
        QStringList radky;
        // Lines that already fit, and every line of a memo that does not wrap, pass whole; cutting
        // them to the width is left to the drawing.
        for (const QString& vlastni : e.text.split(QLatin1Char('\n'))) {
            if (!e.zalamovat || fm.horizontalAdvance(vlastni) <= sirka) {
                radky << vlastni;
                continue;
            }
            // QTextLayout breaks at word boundaries, or anywhere when a word is wider than the
            // line; each line is trimmed of the blanks at its break.
            QTextLayout sazba(vlastni, f, &m_z);
            QTextOption volby;
            volby.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            sazba.setTextOption(volby);
            sazba.beginLayout();
            for (QTextLine l = sazba.createLine(); l.isValid(); l = sazba.createLine()) {
                l.setLineWidth(sirka);
                radky << vlastni.mid(l.textStart(), l.textLength()).trimmed();
            }
            sazba.endLayout();
        }
        return radky;
    }

    // The height of a memo's text in units.
    double vyskaTextu(const Prvek& e) const {
        if (e.text.isEmpty())
            return 0;
        QFontMetricsF fm(font(e.pismo), &m_z);
        // The width goes in device pixels to match the device's metrics, and the total of lines ×
        // line spacing is divided by m_fy back into units.
        return radkyMema(e, font(e.pismo), fm, e.misto.width() * m_fx).size() * fm.lineSpacing() /
               m_fy;
    }

    double vyska(const Pasmo& b) const {
        double h = b.vyska;
        for (const Prvek& e : b.prvky)
            if (e.druh == DruhPrvku::Memo && e.roztahovat && e.viditelny)
                h = qMax(h, e.misto.top() + vyskaTextu(e) + 2);
        return h;
    }

    QRectF naZarizeni(const QRectF& r) const {
        return QRectF(r.left() * m_fx, r.top() * m_fy, r.width() * m_fx, r.height() * m_fy);
    }

    void kresli(const Pasmo& b, double x, double y, double h) {
        // m_nejnize follows the lowest band bottom so far, which places the summary.
        m_nejnize = qMax(m_nejnize, y + h);
        m_p.save();
        // Elements are clipped to the band's height and from its left edge to the page's right
        // edge; save and restore keep the clip from outlasting the band.
        m_p.setClipRect(naZarizeni(QRectF(x, y, m_s.velikostStrany().width() - x, h)));
        for (const Prvek& e : b.prvky) {
            if (e.viditelny)
                kresli(e, e.misto.translated(x, y), h - e.misto.top());
        }
        m_p.restore();
    }

    void kresli(const Prvek& e, const QRectF& misto, double zbyvaVPasmu) {
        const QRectF r = naZarizeni(misto);
        switch (e.druh) {
        case DruhPrvku::Text:
        case DruhPrvku::Memo: {
            if (e.text.isEmpty())
                return;
            m_p.setFont(font(e.pismo));
            m_p.setPen(e.pismo.barva);
            QRectF cil = r;
            // A stretching memo takes all of the band below its top when that is taller than its
            // own box.
            if (e.druh == DruhPrvku::Memo && e.roztahovat)
                cil.setHeight(qMax(r.height(), zbyvaVPasmu * m_fy));
            // Only what fits the element is drawn, cut at whole characters; what a clip
            // would hide would still be in the PDF's text, found by a search or a copy.
            QFontMetricsF fm(m_p.font(), &m_z);
            // Wrapping flags are removed and TextSingleLine forced, because the lines are already
            // broken and cut before drawing.
            const int radkove = priznaky(e) & ~(Qt::TextWordWrap | Qt::TextSingleLine);
            if (e.otoceni == 90) {
                m_p.save();
                // Rotated text: the origin moves to the box's bottom left and turns by −90°, so
                // text runs upward and the box's height becomes the line's width.
                m_p.translate(cil.bottomLeft());
                m_p.rotate(-90);
                m_p.drawText(QRectF(0, 0, cil.height(), cil.width()), radkove | Qt::TextSingleLine,
                             CastKteraSeVejde(JedenRadek(e.text), fm, cil.height(), e.zarovnani));
                m_p.restore();
            } else if (e.druh == DruhPrvku::Text) {
                m_p.drawText(cil, radkove | Qt::TextSingleLine,
                             CastKteraSeVejde(JedenRadek(e.text), fm, cil.width(), e.zarovnani));
            } else {
                // A memo line by line: wrapped at the width or cut at it, and only the
                // lines that fit its height (a stretching memo has grown to hold all).
                double ry = cil.top();
                for (const QString& radek : radkyMema(e, m_p.font(), fm, cil.width())) {
                    // The loop stops at the first line whose full height would pass the bottom by
                    // over half a pixel, but the first line always prints.
                    if (ry + fm.height() > cil.bottom() + 0.5 && ry > cil.top())
                        break;
                    m_p.drawText(QRectF(cil.left(), ry, cil.width(), fm.lineSpacing()),
                                 radkove | Qt::TextSingleLine,
                                 CastKteraSeVejde(radek, fm, cil.width(), e.zarovnani));
                    ry += fm.lineSpacing();
                }
            }
            return;
        }
        case DruhPrvku::Ramecek: {
            const double t = e.tloustka * m_fx;
            // The shadow is the box shifted by posunStinu, painted before the fill covers its
            // inner part.
            if (e.stin.isValid())
                m_p.fillRect(r.translated(e.posunStinu * m_fx, e.posunStinu * m_fy), e.stin);
            if (e.vypln.isValid())
                m_p.fillRect(r, e.vypln);
            QPen pero(e.barvaCary, t);
            pero.setJoinStyle(Qt::MiterJoin);
            m_p.setPen(pero);
            m_p.setBrush(Qt::NoBrush);
            // Insetting by half the pen width keeps the whole stroke inside the element's
            // rectangle.
            m_p.drawRect(r.adjusted(t / 2, t / 2, -t / 2, -t / 2));
            return;
        }
        case DruhPrvku::Cara:
            m_p.setPen(QPen(e.barvaCary, e.tloustka * m_fx));
            m_p.drawLine(r.topLeft(), r.bottomRight());
            return;
        case DruhPrvku::Obrazek: {
            if (e.obrazek.isNull())
                return;
            QRectF cil;
            if (e.prizpusobit) {
                // Fitting scales the picture to the box, keeping its proportions, anchored at the
                // top left.
                QSizeF s = QSizeF(e.obrazek.size()).scaled(r.size(), Qt::KeepAspectRatio);
                cil = QRectF(r.topLeft(), s);
            } else {
                // Own size: one pixel of the picture is one layout unit.
                cil = QRectF(r.topLeft(),
                             QSizeF(e.obrazek.width() * m_fx, e.obrazek.height() * m_fy));
            }
            m_p.save();
            // The clip keeps a picture drawn at its own size from spilling out of its box.
            m_p.setClipRect(r, Qt::IntersectClip);
            if (e.ostre)
                m_p.setRenderHint(QPainter::SmoothPixmapTransform, false);
            m_p.drawImage(cil, e.obrazek);
            m_p.restore();
            return;
        }
        }
    }

    Sestava& m_s;
    QPagedPaintDevice& m_z;
    QPainter m_p;
    double m_fx = 1, m_fy = 1;
    // m_y is the next band's top, m_dno the lowest bottom a band may reach, m_hornySloupce where
    // each column starts below header and title, and m_nejnize the lowest band bottom drawn on the
    // page, all in layout units.
    double m_y = 0, m_dno = 0, m_hornySloupce = 0, m_nejnize = 0;
    int m_sloupec = 0;
    int m_stranJedneKopie = 0;
};

int Sestava::tiskni(QPagedPaintDevice& zarizeni, int kopii) {
    m_chyba.clear();
    m_strana = 0;
    // The device gets A4 with no margins; the report's margins come from plocha, so positions are
    // measured from the sheet's edge.
    zarizeni.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientace, QMarginsF(0, 0, 0, 0)));
    Beh b(*this, zarizeni);
    if (!b.zacni())
        return -1;
    bool ok = true;
    // At least one copy prints, and the first failing copy ends the loop; the painter is ended
    // either way.
    for (int k = 0; ok && k < qMax(1, kopii); ++k)
        ok = b.kopie(k == 0);
    b.skonci();
    // After the run m_strana reads 0 again; the answer is one copy's page count, or -1 on failure.
    m_strana = 0;
    return ok ? b.stran() : -1;
}
