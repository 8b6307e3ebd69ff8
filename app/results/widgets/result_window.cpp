/*
 * Shared base of the result windows. It stores the working folder and a callback telling whether
 * the solver still runs. A refresh ends in one of two ways: tellNoResult keeps the reason in
 * lastMessage_ and opens a box that does not block, or presentResult clears that reason and brings
 * the window forward.
 */
#include "result_window.h"

#include <QMessageBox>

namespace velmora {

ResultWindow::ResultWindow(QWidget* parent) : QWidget(parent, Qt::Window) {}

void ResultWindow::setSource(const QString& folder, std::function<bool()> solverRunning)
{
    folder_ = folder;
    solverRunning_ = std::move(solverRunning);
}

std::filesystem::path ResultWindow::folder() const
{
    return std::filesystem::path(folder_.toStdString());
}

bool ResultWindow::solverRunning() const { return solverRunning_ && solverRunning_(); }

void ResultWindow::tellNoResult(const QString& message)
{
    lastMessage_ = message;
    // The box sits over this window when it is shown or has no parent, otherwise over the parent,
    // so it is never tied to a hidden window.
    QWidget* over = isVisible() || !parentWidget() ? static_cast<QWidget*>(this) : parentWidget();
    auto* box = new QMessageBox(QMessageBox::Information, windowTitle(), message, QMessageBox::Ok, over);
    box->setObjectName(QStringLiteral("NoResultMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void ResultWindow::presentResult()
{
    lastMessage_.clear();
    show();
    raise();
    activateWindow();
}

}  // namespace velmora
