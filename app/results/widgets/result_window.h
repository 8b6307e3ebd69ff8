// What the result windows share: where they read their file, and how they
// answer when no result can be shown (a message, the window left as it was).
#pragma once

#include <QString>
#include <QWidget>

#include <filesystem>
#include <functional>

namespace velmora {

class ResultWindow : public QWidget {
    Q_OBJECT
public:
    // The working folder of the result files, and whether the solver is
    // still running there.
    void setSource(const QString& folder, std::function<bool()> solverRunning);

    // Reads the window's file afresh and shows it; false, with the reason
    // told to the engineer, when no result can be shown.
    virtual bool refresh() = 0;

    // The reason the last refresh showed nothing new; empty after a success.
    QString lastMessage() const { return lastMessage_; }

protected:
    explicit ResultWindow(QWidget* parent);

    std::filesystem::path folder() const;
    bool solverRunning() const;

    // Tells the engineer why nothing new is shown, in a box that does not
    // hold up the rest of the program; the window keeps what it showed.
    void tellNoResult(const QString& message);
    // Shows the window in front after a successful reading.
    void presentResult();

private:
    QString folder_;
    std::function<bool()> solverRunning_;
    QString lastMessage_;
};

}  // namespace velmora
