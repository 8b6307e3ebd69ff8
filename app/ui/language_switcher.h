// The interface language of the running program: one switcher for the whole
// application puts the captions of the chosen language on every window.
//
// Windows need nothing but the object names of the caption table (the window's
// own name and its controls' names). A switch applies the captions at once to
// every window that exists, shown or hidden; a window created later gets them
// when it is first shown. After its captions are set a window receives a
// QEvent::LanguageChange, so that texts it chooses itself (a label that
// depends on the shape kind) can follow the language.
#pragma once

#include <QObject>
#include <QString>

#include "app/lang/language.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace velmora {

class LanguageSwitcher : public QObject {
    Q_OBJECT
public:
    // The one switcher of the application, created on first use.
    static LanguageSwitcher& instance();

    // Reads `lingua.txt` in the folder `Language` of `programFolder` and puts
    // that language on every window: the start of a run.
    void start(const QString& programFolder);

    LanguageCode code() const { return currentLanguage(); }

    // A choice from the menu: the language is applied and `lingua.txt`
    // written at once. A language whose file is missing gives the designed
    // Italian captions and the code of Italian.
    void choose(LanguageCode code);
    // Writes the current code into `lingua.txt` ("ESCI").
    bool store() const;

    // Puts the current captions on one window and its controls.
    void applyTo(QWidget* window) const;

    // The menu "Lingua" (`mnuLingua`) with its three checkable items, added to
    // `bar` before the action `before` (at the end when null).
    QMenu* addMenu(QMenuBar* bar, QAction* before = nullptr);

signals:
    void languageChanged(velmora::LanguageCode code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit LanguageSwitcher(QObject* parent);
    void load(LanguageCode code);
    void setCaptions(QWidget* window) const;
    static void tellChanged(QWidget* window);
    void applyToAll() const;

    QString programFolder_;
    bool menuShown_ = false;
};

}  // namespace velmora
