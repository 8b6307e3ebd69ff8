// The start window: the title picture of Velmora and "ENTER".
#pragma once

#include <QWidget>

namespace velmora {

// The title picture: the product name over a reinforced-concrete
// cross-section with its bars, neutral axis and compressed zone.
class TitlePicture : public QWidget {
    Q_OBJECT
public:
    explicit TitlePicture(QWidget* parent = nullptr);
protected:
    void paintEvent(QPaintEvent* event) override;
};

class StartWindow : public QWidget {
    Q_OBJECT
public:
    explicit StartWindow(QWidget* parent = nullptr);
signals:
    // "ENTER": the start window has closed; the main window is due.
    void entered();
};

}  // namespace velmora
