/*
 * Asks the gate for a reason to refuse; a missing gate or an empty answer lets the run start.
 */
#include "app/ui/run_gate.h"

#include <QMessageBox>

namespace velmora {

bool runMayStart(const RunGate& gate, QWidget* window, const QString& title)
{
    if (!gate) return true;
    const std::optional<QString> problem = gate();
    if (!problem) return true;
    QMessageBox::critical(window, title, *problem);
    return false;
}

}  // namespace velmora
