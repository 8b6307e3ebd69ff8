// The start window shown before the main window.
#include "app/ui/start_window.h"

#include "app/ui/said.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {
namespace {

const QColor kSky(24, 48, 84);
const QColor kConcrete(196, 196, 190);
const QColor kCompressed(230, 150, 60);
const QColor kSteel(40, 40, 40);

}  // namespace

TitlePicture::TitlePicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    setFixedSize(560, 330);
}

void TitlePicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), kSky);

    // Cross-section: a 30 x 50 beam with four corner bars, the neutral axis
    // inclined by the biaxial bending and the compressed zone above it.
    const QRectF section(48, 60, 150, 230);
    p.fillRect(section, kConcrete);
    QPolygonF compressed;
    compressed << section.topLeft() << section.topRight() << QPointF(section.right(), section.top() + 60)
               << QPointF(section.left(), section.top() + 120);
    p.setPen(Qt::NoPen);
    p.setBrush(kCompressed);
    p.drawPolygon(compressed);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(section);
    p.setPen(QPen(Qt::white, 1.5, Qt::DashLine));
    p.drawLine(QPointF(section.left() - 20, section.top() + 130), QPointF(section.right() + 20, section.top() + 50));
    p.setPen(Qt::NoPen);
    p.setBrush(kSteel);
    const double cover = 16;
    for (const QPointF& bar : {QPointF(section.left() + cover, section.top() + cover),
                               QPointF(section.right() - cover, section.top() + cover),
                               QPointF(section.right() - cover, section.bottom() - cover),
                               QPointF(section.left() + cover, section.bottom() - cover),
                               QPointF(section.center().x(), section.bottom() - cover)})
        p.drawEllipse(bar, 7, 7);

    // The name and what the program does.
    p.setPen(Qt::white);
    QFont title = font();
    title.setPixelSize(54);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRectF(230, 70, 320, 80), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Velmora"));
    QFont subtitle = font();
    subtitle.setPixelSize(17);
    p.setFont(subtitle);
    p.drawText(QRectF(232, 150, 320, 90), Qt::AlignLeft | Qt::TextWordWrap,
               tx("Sezioni in cemento armato\npressoflessione deviata\nmomenti ultimi · dominio Mx-My · "
                  "momento-curvatura"));
}

StartWindow::StartWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Start"));
    setWindowTitle(QStringLiteral("Velmora"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(new TitlePicture(this));
    auto* enter = new QPushButton(QStringLiteral("ENTER"), this);
    enter->setObjectName(QStringLiteral("Command1"));
    enter->setDefault(true);
    enter->setMinimumWidth(140);
    layout->addWidget(enter, 0, Qt::AlignHCenter);
    connect(enter, &QPushButton::clicked, this, [this] {
        close();
        emit entered();
    });
}

}  // namespace velmora
