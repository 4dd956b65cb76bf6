/*
 * Draws the footer mark into a transparent 240 × 80 picture: a stalk, three pairs of ellipses
 * along it and the text to its right, all in one colour.
 */
#include "paticka.h"

#include "sestava.h"

#include <QPainter>

QImage ZnackaPaticky() {
    QImage img(240, 80, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor zelena(46, 110, 52);
    p.setPen(QPen(zelena, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(40, 74), QPointF(40, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(zelena);
    // Pairs sit 18 pixels apart (y 22, 40, 58); in each, the second ellipse lies 8 lower and tilts
    // the other way, so the two fall on opposite sides of the stalk at x 40.
    for (int i = 0; i < 3; ++i) {
        const double y = 22 + i * 18;
        p.save();
        p.translate(40, y);
        p.rotate(-35);
        p.drawEllipse(QPointF(-14, 0), 14, 6);
        p.restore();
        p.save();
        p.translate(40, y + 8);
        p.rotate(35);
        p.drawEllipse(QPointF(14, 0), 14, 6);
        p.restore();
    }
    QFont f(RodinaPisma(QStringLiteral("Arial")));
    f.setPixelSize(34);
    f.setBold(true);
    p.setFont(f);
    p.setPen(zelena);
    p.drawText(QRectF(76, 14, 164, 56), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("K05"));
    return img;
}
