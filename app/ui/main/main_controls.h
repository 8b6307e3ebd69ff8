// Controls of the main window's panels made with their names and tooltips.
#pragma once

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

namespace velmora {

// Gives a control its name and, when there is one, its tooltip.
template <class Widget>
Widget* named(Widget* widget, const QString& name, const QString& tip = {})
{
    if (!name.isEmpty()) widget->setObjectName(name);
    if (!tip.isEmpty()) widget->setToolTip(tip);
    return widget;
}

inline QPushButton* makeButton(const QString& name, const QString& caption, const QString& tip, QWidget* parent)
{
    return named(new QPushButton(caption, parent), name, tip);
}

inline QLabel* makeLabel(const QString& name, const QString& caption, QWidget* parent)
{
    return named(new QLabel(caption, parent), name);
}

inline QLineEdit* makeBox(const QString& name, const QString& text, const QString& tip, QWidget* parent)
{
    return named(new QLineEdit(text, parent), name, tip);
}

// The bold heading of an area ("Dati", "Elaborazioni").
inline QLabel* makeHeading(const QString& name, const QString& caption, QWidget* parent)
{
    QLabel* heading = makeLabel(name, caption, parent);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    heading->setFont(font);
    return heading;
}

}  // namespace velmora
