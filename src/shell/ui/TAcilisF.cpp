/*
 * Draws the splash picture in code (a gradient band with a simple clock face, the program name and
 * a loading line) and hands it to a QSplashScreen whose window title repeats the loading text.
 */
#include "TAcilisF.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// A clock face over a blue band with the program's name: no picture file to ship.
QPixmap picture()
{
    QPixmap pixmap(460, 260);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 0, pixmap.height());
    band.setColorAt(0, QColor(24, 64, 128));
    band.setColorAt(1, QColor(70, 130, 200));
    // The gradient covers the whole rectangle, so every pixel of the pixmap is painted before
    // anything else is drawn on it.
    painter.fillRect(pixmap.rect(), band);

    const QPointF centre(90, 110);
    painter.setPen(QPen(Qt::white, 4));
    painter.setBrush(QColor(255, 255, 255, 40));
    painter.drawEllipse(centre, 55, 55);
    for (int hour = 0; hour < 12; ++hour) {
        painter.save();
        painter.translate(centre);
        // Each tick is rotated 30 degrees about the centre. Hours 0, 3, 6 and 9 get a 10-pixel
        // tick (from -46 to -36); the others get a 5-pixel one.
        painter.rotate(hour * 30.0);
        painter.drawLine(QPointF(0, -46), QPointF(0, hour % 3 == 0 ? -36 : -41));
        painter.restore();
    }
    // Both hands start at the centre: the first points straight up for 38 pixels, the second goes
    // 28 right and 10 down.
    painter.drawLine(centre, centre + QPointF(0, -38));
    painter.drawLine(centre, centre + QPointF(28, 10));

    painter.setPen(Qt::white);
    QFont title = painter.font();
    title.setPointSize(20);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRectF(165, 55, 280, 40), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Tavora PDKS"));
    QFont subtitle = painter.font();
    subtitle.setPointSize(11);
    subtitle.setBold(false);
    painter.setFont(subtitle);
    painter.drawText(QRectF(165, 95, 280, 50), Qt::AlignLeft | Qt::TextWordWrap,
                     QStringLiteral("Personel Devam Kontrol Sistemi"));
    painter.drawText(QRectF(0, 200, pixmap.width(), 40), Qt::AlignCenter,
                     QStringLiteral("Yükleniyor Lütfen Bekleyiniz..."));
    return pixmap;
}

} // namespace

TAcilisF::TAcilisF()
    : QSplashScreen(picture())
{
    setWindowTitle(QStringLiteral("Yükleniyor Lütfen Bekleyiniz..."));
}
