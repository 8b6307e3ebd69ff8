// The program's own texts on widgets, in the language of the run.
//
// `tx` gives a text of the message table (messages.h) as a QString, ready
// for QString::arg. A fixed text put on a control through `sayText`,
// `sayToolTip` or `sayTitle` keeps its Italian key on the control, so that a
// switch of language rewrites it together with the captions.
#pragma once

#include <QString>

class QObject;
class QWidget;

namespace velmora {

QString tx(const char* italian);
QString tx(const QString& italian);

void sayText(QObject* control, const char* italian);
void sayToolTip(QObject* control, const char* italian);
void sayTitle(QWidget* window, const char* italian);

// The caption of a button, label, group box, menu or action; the tooltip of
// a widget or action.
void putText(QObject* control, const QString& text);
void putToolTip(QObject* control, const QString& text);

// Rewrites every kept text of `root` and of the objects within it.
void retell(QObject* root);

}  // namespace velmora
