// Helpers the window tests share: a catcher for the modal message boxes a
// refusal shows, and the lookup of a control by its name.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <QWidget>

// Closes every message box that opens while it lives and keeps its text, so
// a refusal shown by a dialog does not stop the test.
class MessageCatcher {
public:
    MessageCatcher()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->done(0);
            }
        });
        timer_.start();
    }
    QStringList texts;

private:
    QTimer timer_;
};

template <class Widget = QWidget>
Widget* child(QWidget* parent, const char* name)
{
    auto* found = parent->findChild<Widget*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s in %s", name, qPrintable(parent->objectName()));
    return found;
}
