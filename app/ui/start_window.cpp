// The start window shown before the main window.
#include "app/ui/start_window.h"

#include "app/pictures/help_pictures.h"
#include "app/ui/drawing_view.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

TitlePicture::TitlePicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    // The title drawing is scaled into this fixed 560 x 330 rectangle.
    setFixedSize(560, 330);
}

void TitlePicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintDrawing(p, titlePicture(), QRectF(rect()), font());
}

// A top-level window with no frame or title bar.
StartWindow::StartWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Start"));
    setWindowTitle(QStringLiteral("Velmora"));
    auto* layout = new QVBoxLayout(this);
    // Only the bottom margin is kept, so the picture meets the window's edges.
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(new TitlePicture(this));
    auto* enter = new QPushButton(QStringLiteral("ENTER"), this);
    enter->setObjectName(QStringLiteral("Command1"));
    // As the default button, ENTER also answers the Return key.
    enter->setDefault(true);
    enter->setMinimumWidth(140);
    layout->addWidget(enter, 0, Qt::AlignHCenter);
    connect(enter, &QPushButton::clicked, this, [this] {
        // Closing comes before the signal, so the start window is already gone when a receiver
        // shows the main window.
        close();
        emit entered();
    });
}

}  // namespace velmora
