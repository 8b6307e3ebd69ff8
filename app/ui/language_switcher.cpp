// The interface language of the running program.
#include "app/ui/language_switcher.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <filesystem>
#include <set>

#include "app/ui/said.h"

namespace velmora {
namespace {

// The code whose captions a window carries, so that a window shown again
// keeps the texts it has set for itself since.
const char* const kAppliedCode = "velmoraLanguage";

std::filesystem::path folderOf(const QString& programFolder)
{
    return languageFolder(std::filesystem::path(programFolder.toStdU16String()));
}

// The objects named `name` that belong to `window`: its controls, its menus
// and their actions, but not the controls of the dialogs it owns, which are
// windows of their own.
void collectNamed(QObject* parent, const QString& name, QList<QObject*>& found)
{
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget->isWindow() && !qobject_cast<QMenu*>(widget)) continue;
        if (child->objectName() == name) found.append(child);
        collectNamed(child, name, found);
    }
}

// The windows the caption table names.
bool hasCaptions(const QString& windowName)
{
    static const std::set<QString> names = [] {
        std::set<QString> all;
        for (const CaptionTarget& t : captionTable()) all.insert(QString::fromLatin1(t.window));
        return all;
    }();
    return names.count(windowName) > 0;
}

struct MenuItem {
    LanguageCode code;
    const char* name;
    const char* text;
    QKeyCombination key;
};
// Always written in their own language, whatever the interface speaks.
const MenuItem kMenuItems[] = {
    {LanguageCode::Italian, "mnuItaliano", "Italiano", Qt::CTRL | Qt::Key_I},
    {LanguageCode::English, "mnuEnglish", "English", Qt::CTRL | Qt::Key_E},
    {LanguageCode::Spanish, "mnuEspanol", "Español", Qt::CTRL | Qt::Key_A},
};

}  // namespace

LanguageSwitcher& LanguageSwitcher::instance()
{
    static LanguageSwitcher* switcher = new LanguageSwitcher(QCoreApplication::instance());
    return *switcher;
}

LanguageSwitcher::LanguageSwitcher(QObject* parent) : QObject(parent)
{
    if (parent) parent->installEventFilter(this);
}

void LanguageSwitcher::start(const QString& programFolder)
{
    programFolder_ = programFolder;
    load(readLanguageCode(folderOf(programFolder_)));
    applyToAll();
    emit languageChanged(code());
}

void LanguageSwitcher::choose(LanguageCode code)
{
    load(code);
    store();
    applyToAll();
    emit languageChanged(this->code());
}

bool LanguageSwitcher::store() const
{
    return writeLanguageCode(folderOf(programFolder_), code());
}

void LanguageSwitcher::load(LanguageCode code)
{
    CaptionTexts captions = loadCaptions(folderOf(programFolder_), code);
    // Without its file a language cannot be shown: the built-in Italian.
    if (captions.builtIn()) code = LanguageCode::Italian;
    setCurrentLanguage(code, std::move(captions));
}

void LanguageSwitcher::setCaptions(QWidget* window) const
{
    const QString windowName = window->objectName();
    const CaptionTexts& captions = currentCaptions();
    for (const CaptionTarget& target : captionTable()) {
        if (windowName != QLatin1String(target.window)) continue;
        QList<QObject*> controls;
        collectNamed(window, QString::fromLatin1(target.control), controls);
        for (const CaptionAlias& alias : captionAliases())
            if (windowName == QLatin1String(alias.window) && qstrcmp(alias.control, target.control) == 0)
                collectNamed(window, QString::fromLatin1(alias.nameHere), controls);
        const QString text = QString::fromStdString(captions.textFor(target));
        for (QObject* control : controls) {
            if (target.role == CaptionRole::Caption) putText(control, text);
            else putToolTip(control, text);
        }
    }
    window->setProperty(kAppliedCode, int(code()));
    // Longer captions widen the window before it is drawn.
    if (window->layout()) window->layout()->activate();
}

void LanguageSwitcher::applyTo(QWidget* window) const
{
    setCaptions(window);
    tellChanged(window);
}

void LanguageSwitcher::tellChanged(QWidget* window)
{
    // Qt passes the notice on to the window's children, its dialogs too.
    QEvent changed(QEvent::LanguageChange);
    QCoreApplication::sendEvent(window, &changed);
}

void LanguageSwitcher::applyToAll() const
{
    // Every window has its captions before any hears of the switch, so that
    // a dialog told through its owner finds its own captions already written.
    QList<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (hasCaptions(window->objectName())) windows.append(window);
    for (QWidget* window : windows) setCaptions(window);
    // The program's own fixed texts of every window, captioned or not.
    for (QWidget* window : QApplication::topLevelWidgets()) retell(window);
    for (QWidget* window : windows)
        if (!window->parentWidget() || !windows.contains(window->parentWidget()->window())) tellChanged(window);
}

namespace {

// The language whose shortcut `event` is, if any.
const MenuItem* languageKey(QEvent* event)
{
    const auto* key = static_cast<QKeyEvent*>(event);
    for (const MenuItem& item : kMenuItems)
        if (key->keyCombination() == item.key) return &item;
    return nullptr;
}

}  // namespace

bool LanguageSwitcher::eventFilter(QObject* watched, QEvent* event)
{
    // The language keys work from every control of every window: a line edit
    // would take Ctrl+A as "select all" and a dialog of its own would not
    // reach the menu of the main window, so the keys are taken here before
    // any control sees them.
    if (menuShown_ && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        if (const MenuItem* item = languageKey(event)) {
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                choose(item->code);
            }
            return true;
        }
    }
    // A window met for the first time, or hidden through a switch that found
    // it, takes the current captions before it appears.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && hasCaptions(window->objectName()) &&
            window->property(kAppliedCode).toInt() != int(code()))
            applyTo(window);
    }
    return QObject::eventFilter(watched, event);
}

QMenu* LanguageSwitcher::addMenu(QMenuBar* bar, QAction* before)
{
    menuShown_ = true;
    auto* menu = new QMenu(QString::fromStdString(builtInCaption(73)), bar);
    menu->setObjectName(QStringLiteral("mnuLingua"));
    bar->insertMenu(before, menu);
    // One item checked at a time, drawn with check marks: the switcher checks
    // the item of the language it has put on, also when a chosen language
    // had to give way to Italian.
    auto* group = new QActionGroup(menu);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    for (const MenuItem& item : kMenuItems) {
        QAction* action = menu->addAction(QString::fromUtf8(item.text));
        action->setObjectName(QString::fromLatin1(item.name));
        // Shown in the menu; the keys themselves are taken by eventFilter.
        action->setShortcut(QKeySequence(item.key));
        action->setShortcutContext(Qt::ApplicationShortcut);
        action->setCheckable(true);
        action->setChecked(item.code == code());
        action->setData(int(item.code));
        group->addAction(action);
        const LanguageCode chosen = item.code;
        connect(action, &QAction::triggered, this, [this, chosen] { choose(chosen); });
    }
    connect(this, &LanguageSwitcher::languageChanged, group, [group](LanguageCode now) {
        for (QAction* action : group->actions()) action->setChecked(action->data().toInt() == int(now));
    });
    return menu;
}

}  // namespace velmora
