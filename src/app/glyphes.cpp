/*
 * Paints the toolbar glyphs by hand, so no icon theme is needed. DessinerGlyphe gives an
 * antialiased painter on a transparent 20-pixel square to Dessiner, whose switch draws one picture
 * per TGlyphe value. The small helpers draw shared pieces, a page, ruled lines, a pencil and a
 * pair of window frames, which several cases stack in order. Every coordinate is a pixel inside
 * that square.
 */
#include "app/glyphes.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace krt {

namespace {

// Every coordinate below assumes this square; changing the size alone leaves the drawings small in
// the corner or cut off.
constexpr int kTaille = 20;

// White 12×16 page at (4,2); the CompteRendu, Ordres, Saisie and Modification cases call it first
// and draw over it.
void Document(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(4, 2, 12, 16);
}

void Lignes(QPainter& p, int debut, int nombre) {
    p.setPen(QPen(QColor(90, 90, 160), 1));
    for (int i = 0; i < nombre; ++i) p.drawLine(6, debut + 3 * i, 14, debut + 3 * i);
}

// A slanted pencil from its point at (7,17) to the upper right, drawn after the page so it sits on
// top.
void Crayon(QPainter& p) {
    p.setPen(QPen(QColor(120, 70, 10), 1));
    p.setBrush(QColor(240, 190, 60));
    QPolygon crayon;
    crayon << QPoint(7, 17) << QPoint(8, 13) << QPoint(16, 5) << QPoint(18, 7) << QPoint(10, 15);
    p.drawPolygon(crayon);
}

// Draws a first, then b, so b overlaps a where they meet, as the Cascade case uses.
void Fenetres(QPainter& p, const QRect& a, const QRect& b) {
    p.setPen(QPen(QColor(40, 60, 110), 1));
    for (const QRect& r : {a, b}) {
        p.setBrush(Qt::white);
        p.drawRect(r);
        // The strip starts one pixel inside and is one pixel narrower, so the frame's top and left
        // lines stay visible.
        p.fillRect(r.x() + 1, r.y() + 1, r.width() - 1, 3, QColor(70, 110, 190));
    }
}

// Each call gets a fresh painter from DessinerGlyphe, so every case sets the pen, brush and font
// it needs.
void Dessiner(QPainter& p, TGlyphe g) {
    switch (g) {
        case TGlyphe::Aucun:
            // Aucun leaves the pixmap fully transparent, which is what menu-only actions get.
            break;
        case TGlyphe::Journee:
            p.setPen(QPen(QColor(60, 60, 60), 1));
            p.setBrush(Qt::white);
            p.drawRect(2, 3, 16, 15);
            p.fillRect(3, 4, 15, 4, QColor(200, 50, 50));
            p.setPen(Qt::black);
            p.setFont(QFont("Sans", 7, QFont::Bold));
            p.drawText(QRect(2, 8, 16, 10), Qt::AlignCenter, "J");
            break;
        case TGlyphe::Equipe: {
            p.setPen(QPen(QColor(30, 60, 20), 1));
            p.setBrush(QColor(60, 150, 60));
            QPolygon maillot;
            maillot << QPoint(6, 2) << QPoint(14, 2) << QPoint(19, 6) << QPoint(16, 9) << QPoint(15, 8)
                    << QPoint(15, 18) << QPoint(5, 18) << QPoint(5, 8) << QPoint(4, 9) << QPoint(1, 6);
            p.drawPolygon(maillot);
            break;
        }
        case TGlyphe::CompteRendu:
            Document(p);
            Lignes(p, 5, 4);
            break;
        case TGlyphe::Ordres:
            Document(p);
            p.setPen(QColor(20, 90, 20));
            p.setFont(QFont("Sans", 7, QFont::Bold));
            // The text is centred in the page rectangle drawn just before.
            p.drawText(QRect(4, 3, 12, 15), Qt::AlignCenter, "11");
            break;
        case TGlyphe::Verification:
            // A 3-pixel pen with round caps and joins, so the stroke ends are rounded.
            p.setPen(QPen(QColor(30, 140, 40), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygon({QPoint(3, 10), QPoint(8, 15), QPoint(17, 4)}));
            break;
        case TGlyphe::Tableau:
            // Une grille aux rangées colorées comme celles du tableau de la journée.
            p.setPen(QPen(QColor(60, 60, 60), 1));
            p.setBrush(Qt::white);
            p.drawRect(2, 3, 16, 14);
            p.fillRect(3, 4, 15, 3, QColor(70, 110, 190));
            p.fillRect(3, 8, 15, 3, QColor(120, 200, 120));
            p.fillRect(3, 11, 15, 3, QColor(230, 120, 100));
            p.fillRect(3, 14, 15, 3, QColor(190, 190, 190));
            p.setPen(QPen(QColor(60, 60, 60), 1));
            // A vertical line at x = 7 splits off a narrow first column across all four bands.
            p.drawLine(7, 4, 7, 17);
            break;
        case TGlyphe::Saisie:
            Document(p);
            Crayon(p);
            break;
        case TGlyphe::Modification:
            Document(p);
            // The same page as CompteRendu with only two lines, then the pencil on top.
            Lignes(p, 5, 2);
            Crayon(p);
            break;
        case TGlyphe::Courrier:
            p.setPen(QPen(QColor(60, 60, 60), 1));
            p.setBrush(QColor(250, 240, 200));
            p.drawRect(2, 5, 16, 11);
            p.drawPolyline(QPolygon({QPoint(2, 5), QPoint(10, 11), QPoint(18, 5)}));
            break;
        case TGlyphe::Releve:
            p.setPen(QPen(QColor(60, 60, 60), 1));
            p.setBrush(QColor(250, 240, 200));
            // A small envelope in the upper left, then a downward arrow on the right made of a
            // line and an open chevron.
            p.drawRect(1, 2, 13, 9);
            p.drawPolyline(QPolygon({QPoint(1, 2), QPoint(7, 7), QPoint(14, 2)}));
            p.setPen(QPen(QColor(30, 120, 40), 2));
            p.drawLine(15, 9, 15, 17);
            p.drawPolyline(QPolygon({QPoint(12, 14), QPoint(15, 17), QPoint(18, 14)}));
            break;
        case TGlyphe::MosaiqueVerticale:
            Fenetres(p, QRect(1, 3, 8, 14), QRect(11, 3, 8, 14));
            break;
        case TGlyphe::MosaiqueHorizontale:
            Fenetres(p, QRect(2, 1, 16, 8), QRect(2, 11, 16, 8));
            break;
        case TGlyphe::Cascade:
            // The second frame is offset by (6,7) and drawn last, so it covers the first one's
            // lower right.
            Fenetres(p, QRect(1, 1, 12, 10), QRect(7, 8, 12, 10));
            break;
        case TGlyphe::APropos:
            p.setPen(QPen(QColor(30, 70, 160), 1));
            p.setBrush(QColor(60, 110, 210));
            p.drawEllipse(2, 2, 16, 16);
            p.setPen(Qt::white);
            p.setFont(QFont("Serif", 10, QFont::Bold));
            p.drawText(QRect(2, 2, 16, 16), Qt::AlignCenter, "i");
            break;
        case TGlyphe::Quitter:
            p.setPen(QPen(QColor(90, 50, 20), 1));
            p.setBrush(QColor(170, 110, 60));
            p.drawRect(5, 2, 10, 16);
            p.setBrush(QColor(230, 200, 80));
            p.drawEllipse(12, 10, 2, 2);
            break;
    }
}

}  // namespace

QIcon DessinerGlyphe(TGlyphe glyphe) {
    QPixmap image(kTaille, kTaille);
    // The new pixmap is filled with transparency first, because its contents start undefined.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Dessiner(p, glyphe);
    // Painting is ended before the pixmap is wrapped in the icon.
    p.end();
    return QIcon(image);
}

}  // namespace krt
