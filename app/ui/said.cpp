// The program's own texts on widgets, in the language of the run.
#include "app/ui/said.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QVariant>
#include <QWidget>

#include "app/lang/messages.h"

namespace velmora {
namespace {

// Property names under which the Italian keys are kept on a control, so that retell can translate
// them again.
const char* const kTextKey = "velmoraText";
const char* const kTipKey = "velmoraTip";
const char* const kTitleKey = "velmoraTitle";

}  // namespace

// The caption setter is picked by type; any other object falls back to setProperty("text"), which
// reaches a Qt property of that name.
void putText(QObject* control, const QString& text)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control)) label->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control)) group->setTitle(text);
    else if (auto* menu = qobject_cast<QMenu*>(control)) menu->setTitle(text);
    else if (auto* action = qobject_cast<QAction*>(control)) action->setText(text);
    else control->setProperty("text", text);
}

// Objects that are neither widgets nor actions are left without a tooltip.
void putToolTip(QObject* control, const QString& text)
{
    if (auto* widget = qobject_cast<QWidget*>(control)) widget->setToolTip(text);
    else if (auto* action = qobject_cast<QAction*>(control)) action->setToolTip(text);
}

namespace {

// Only texts whose key was stored are translated again, and the title is applied only when the
// object is a widget.
void retellOne(QObject* object)
{
    const QVariant text = object->property(kTextKey);
    if (text.isValid()) putText(object, tx(text.toString()));
    const QVariant tip = object->property(kTipKey);
    if (tip.isValid()) putToolTip(object, tx(tip.toString()));
    const QVariant title = object->property(kTitleKey);
    if (title.isValid())
        if (auto* window = qobject_cast<QWidget*>(object)) window->setWindowTitle(tx(title.toString()));
}

}  // namespace

QString tx(const char* italian) { return QString::fromStdString(say(italian)); }

QString tx(const QString& italian) { return QString::fromStdString(say(italian.toStdString())); }

// The key is stored before the translated caption is set, so a later retell finds it.
void sayText(QObject* control, const char* italian)
{
    control->setProperty(kTextKey, QString::fromUtf8(italian));
    putText(control, tx(italian));
}

void sayToolTip(QObject* control, const char* italian)
{
    control->setProperty(kTipKey, QString::fromUtf8(italian));
    putToolTip(control, tx(italian));
}

void sayTitle(QWidget* window, const char* italian)
{
    window->setProperty(kTitleKey, QString::fromUtf8(italian));
    window->setWindowTitle(tx(italian));
}

// The root comes first, then every descendant found recursively, so a whole window is relabelled
// after a switch of language.
void retell(QObject* root)
{
    retellOne(root);
    for (QObject* object : root->findChildren<QObject*>()) retellOne(object);
}

}  // namespace velmora
