#include "carovykod.h"

#include <QFont>
#include <QPainter>
#include <QTransform>

#include <zint.h>

#include <memory>

bool LzeKodovatC(const QString& text) {
    if (text.isEmpty() || text.size() % 2 != 0)
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString TextKoduPalety(const QString& partiecela) {
    QString t = QStringLiteral("0");
    for (QChar c : partiecela)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            t += c;
    return t;
}

namespace {
// One font for the few texts drawn into pictures: the report's Tahoma where installed,
// else its usual stand-ins.
QFont PismoObrazku(int body, bool tucne) {
    QFont f;
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"),
                   QStringLiteral("DejaVu Sans")});
    f.setPointSize(body);
    f.setBold(tucne);
    return f;
}

struct ZintSymbol {
    zint_symbol* s = ZBarcode_Create();
    ~ZintSymbol() {
        if (s)
            ZBarcode_Delete(s);
    }
};

bool JeModul(const zint_symbol* s, int x) {
    return (s->encoded_data[0][x >> 3] >> (x & 7)) & 1;
}

// The symbol's modules, true for a bar; empty when zint refused the text or did not stay
// in subset C (start C, one character per pair, check character and stop: 35 + 5.5 per
// digit modules).
QList<bool> Moduly(const QString& text) {
    ZintSymbol z;
    if (!z.s)
        return {};
    z.s->symbology = BARCODE_CODE128;
    const QByteArray data = text.toLatin1();
    if (ZBarcode_Encode(z.s, reinterpret_cast<const unsigned char*>(data.constData()),
                        static_cast<int>(data.size())) >= ZINT_ERROR)
        return {};
    if (z.s->rows != 1 || z.s->width != 35 + 11 * static_cast<int>(data.size()) / 2)
        return {};
    QList<bool> m;
    m.reserve(z.s->width);
    for (int x = 0; x < z.s->width; ++x)
        m << JeModul(z.s, x);
    return m;
}
} // namespace

QImage ObrazekChybyKodu() {
    QImage o(200, 50, QImage::Format_RGB32);
    o.fill(Qt::white);
    QPainter p(&o);
    p.setFont(PismoObrazku(10, true));
    p.setPen(QColor(128, 128, 128));
    p.drawText(QRect(10, 10, 190, 40), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("CHYBA ČÁR.KODU"));
    return o;
}

int KresliCarovyKod(const QString& text, QImage& obrazek, int vyska, bool zobrazitText,
                    const QString& orientace) {
    const QList<bool> moduly = LzeKodovatC(text) ? Moduly(text) : QList<bool>();
    if (moduly.isEmpty() || vyska <= 0) {
        obrazek = ObrazekChybyKodu();
        return 1;
    }
    const int sirka = (moduly.size() + 2 * KlidovaZona) * SirkaModulu;
    QImage o(sirka, vyska, QImage::Format_RGB32);
    o.fill(Qt::white);
    QPainter p(&o);
    int vyskaCar = vyska;
    if (zobrazitText) {
        // The digits take the bottom of the picture; the bars keep at least half of it.
        const QFont f = PismoObrazku(8, false);
        const int vyskaTextu = qMin(vyska / 2, QFontMetrics(f).height());
        vyskaCar = vyska - vyskaTextu;
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRect(0, vyskaCar, sirka, vyskaTextu), Qt::AlignHCenter | Qt::AlignTop, text);
    }
    for (int x = 0; x < moduly.size(); ++x)
        if (moduly[x])
            p.fillRect((KlidovaZona + x) * SirkaModulu, 0, SirkaModulu, vyskaCar, Qt::black);
    p.end();
    if (orientace == QLatin1String("V"))
        o = o.transformed(QTransform().rotate(-90));
    obrazek = o;
    return 1;
}
