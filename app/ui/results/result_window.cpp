#include "app/ui/results/result_window.h"

#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

#include "app/ui/dialogs/entry_dialog.h"
#include "app/ui/said.h"

namespace velmora {

namespace {

// The texts of the heading, in one place for the translations.
const char* const kBelongsTo = "Risultati per %1";
const QString kCurrentStyle = QStringLiteral("QLabel { color: #202020; font-weight: bold; }");
const QString kStaleStyle =
    QStringLiteral("QLabel { color: #ffffff; background: #c00000; font-weight: bold; padding: 4px; }");

}  // namespace

ResultWindow::ResultWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("ResultHeading"));
    heading_->setWordWrap(true);
    heading_->hide();
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("ResultBody"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    // The heading keeps its height; with the results taken off it stays a
    // line at the top.
    heading_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(heading_);
    layout->addWidget(body_, 1);
    layout->addStretch(0);
}

void ResultWindow::setSource(const QString& folder, std::function<bool()> solverRunning)
{
    folder_ = folder;
    solverRunning_ = std::move(solverRunning);
}

void ResultWindow::setResultCheck(std::function<ResultCheck()> check) { check_ = std::move(check); }

bool ResultWindow::refresh()
{
    const ResultCheck checked = check_ ? check_() : ResultCheck{};
    if (!checked.problem.empty()) {
        const QString problem = QString::fromStdString(checked.problem);
        showStale(problem);
        tellNoResult(problem);
        return false;
    }
    if (!readAndShow()) {
        // Whatever was on show belongs to an earlier reading of the files:
        // it is taken off, and the heading says why nothing is shown.
        shown_.reset();
        showStale(lastMessage_);
        return false;
    }
    shown_ = checked.stamp;
    heading_->setVisible(shown_.has_value());
    if (shown_) {
        heading_->setStyleSheet(kCurrentStyle);
        heading_->setText(tx(kBelongsTo).arg(QString::fromStdString(belongsToText(*shown_))));
    }
    body_->show();
    return true;
}

void ResultWindow::holdAgainst(const SectionModel& model)
{
    if (!shown_) return;
    const std::vector<std::string> changes = changesSince(*shown_, model);
    if (!changes.empty()) {
        showStale(QString::fromStdString(staleNote(*shown_, changes)));
        return;
    }
    heading_->setStyleSheet(kCurrentStyle);
    heading_->setText(tx(kBelongsTo).arg(QString::fromStdString(belongsToText(*shown_))));

    body_->show();
}

void ResultWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The heading of results on show names their data in the language chosen.
    if (event->type() == QEvent::LanguageChange && shown_ && !body_->isHidden())
        heading_->setText(tx(kBelongsTo).arg(QString::fromStdString(belongsToText(*shown_))));
}

bool ResultWindow::showsCurrentResults() const { return shown_.has_value() && !body_->isHidden(); }

void ResultWindow::showStale(const QString& note)
{
    heading_->setStyleSheet(kStaleStyle);
    heading_->setText(note);
    heading_->show();
    body_->hide();
}

std::filesystem::path ResultWindow::folder() const
{
    return std::filesystem::path(folder_.toStdString());
}

bool ResultWindow::solverRunning() const { return solverRunning_ && solverRunning_(); }

void ResultWindow::tellNoResult(const QString& message)
{
    lastMessage_ = message;
    QWidget* over = isVisible() || !parentWidget() ? static_cast<QWidget*>(this) : parentWidget();
    auto* box = new QMessageBox(QMessageBox::Information, windowTitle(), message, QMessageBox::Ok, over);
    box->setObjectName(QStringLiteral("NoResultMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void ResultWindow::presentResult()
{
    lastMessage_.clear();
    // A window coming on the screen opens over the main window, not in a corner.
    if (!isVisible()) showCentred(this);
    show();
    raise();
    activateWindow();
}

}  // namespace velmora
