// What the result windows share: where they read their file, the heading that
// names the data the shown results belong to, and how they answer when no
// result can be shown (a message, the window left as it was) or when the data
// on screen have changed since the run (nothing shown, and why).
#pragma once

#include <QString>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>

#include "app/model/run_stamp.h"

class QLabel;

namespace velmora {

class ResultWindow : public QWidget {
    Q_OBJECT
public:
    // The working folder of the result files, and whether the solver is
    // still running there.
    void setSource(const QString& folder, std::function<bool()> solverRunning);
    // Asked before every reading (the main window's button or the window's own).
    void setResultCheck(std::function<ResultCheck()> check);

    // Reads the window's file afresh and shows it; false, with the reason
    // told to the engineer, when no result can be shown.
    bool refresh();

    // Holds what is shown against the model as it stands: results whose data
    // have changed are taken off the screen with a note naming the data they
    // belong to, and come back when the data are those of the run again.
    void holdAgainst(const SectionModel& model);

    // The reason the last refresh showed nothing new; empty after a success.
    QString lastMessage() const { return lastMessage_; }
    // The heading above the results: the data they belong to, or the note
    // that they belong to other data.
    QLabel* heading() const { return heading_; }
    // Whether results are on show (not taken off for changed data).
    bool showsCurrentResults() const;

protected:
    explicit ResultWindow(QWidget* parent);

    void changeEvent(QEvent* event) override;

    // Reads the file and shows it; false, with tellNoResult, when it cannot.
    virtual bool readAndShow() = 0;

    // The part of the window that holds the results (grid, plot, check).
    QWidget* body() const { return body_; }

    std::filesystem::path folder() const;
    bool solverRunning() const;

    // Tells the engineer why nothing new is shown, in a box that does not
    // hold up the rest of the program; the window keeps what it showed.
    void tellNoResult(const QString& message);
    // Shows the window in front after a successful reading.
    void presentResult();

private:
    void showStale(const QString& note);

    QString folder_;
    std::function<bool()> solverRunning_;
    std::function<ResultCheck()> check_;
    std::optional<RunStamp> shown_;
    QString lastMessage_;
    QLabel* heading_ = nullptr;
    QWidget* body_ = nullptr;
};

}  // namespace velmora
