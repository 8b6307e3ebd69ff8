// Takes the desktop's "open this file" in place of a spreadsheet program, so
// that a window test sees what an export would open, whatever the machine has.
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

class Opener : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};
