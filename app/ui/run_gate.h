// The check made before a window starts the solver: nothing when the run may
// go on, otherwise why not, in words for the engineer (a data dialog open
// with edits not yet confirmed, say).
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace velmora {

using RunGate = std::function<std::optional<QString>()>;

// True when `gate` (or no gate) lets the run go on; otherwise its reason is
// shown over `window` as an error titled `title`, and false.
bool runMayStart(const RunGate& gate, QWidget* window, const QString& title);

}  // namespace velmora
