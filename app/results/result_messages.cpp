/*
 * Turns a result file's state, or its records' status, into one sentence for the engineer. Each
 * text goes through say() and has %1 filled in with the file's name by fillIn(). The record
 * statuses Missing, Stale and Running reuse resultStateMessage, so both paths give the same words.
 */
#include "app/results/result_messages.h"

#include "app/lang/messages.h"

namespace velmora {

std::string resultStateMessage(ResultState state, std::string_view name)
{
    const std::string file(name);
    switch (state) {
    // Ready means there is nothing to explain, so the caller gets an empty string.
    case ResultState::Ready:
        return {};
    case ResultState::Missing:
        return fillIn(say("Nessun risultato disponibile: il file %1 non si trova nella cartella di lavoro. Eseguire "
                          "prima l'analisi."),
                      {file});
    case ResultState::Stale:
        return fillIn(say("Nessun risultato disponibile: il file %1 non è stato scritto dall'ultima analisi richiesta "
                          "(è più vecchio di 1.in)."),
                      {file});
    case ResultState::Running:
        return say("Nessun risultato disponibile: il calcolo è ancora in corso.");

    }
    // Reached only for a value outside the listed enumerators, which gives an empty string as
    // Ready does.
    return {};
}

std::string recordsStatusMessage(RecordsStatus status, std::string_view name)
{
    const std::string file(name);
    switch (status) {
    case RecordsStatus::Ok:
        return {};
    case RecordsStatus::Missing:
        // Delegating keeps the wording for a missing, stale or running file identical to that of
        // resultStateMessage.
        return resultStateMessage(ResultState::Missing, name);
    case RecordsStatus::Stale:
        return resultStateMessage(ResultState::Stale, name);
    case RecordsStatus::Running:
        return resultStateMessage(ResultState::Running, name);
    case RecordsStatus::Unreadable:
        return fillIn(say("Nessun risultato disponibile: il file %1 non si può leggere."), {file});
    case RecordsStatus::NotNumeric:
        return fillIn(say("Nessun risultato disponibile: il file %1 contiene campi che non sono numeri (valori troppo "
                          "grandi per il loro campo?)."),
                      {file});
    case RecordsStatus::Short:
        return fillIn(say("Nessun risultato disponibile: il file %1 è incompleto (meno record di quanti ne scrive "
                          "un'analisi conclusa)."),
                      {file});
    case RecordsStatus::Extra:
        return fillIn(say("Nessun risultato disponibile: il file %1 contiene più record di quanti ne scrive l'analisi "
                          "richiesta."),
                      {file});
    case RecordsStatus::Misnumbered:
        // Each block of the file must number its points from 1 to 60.
        return fillIn(say("Nessun risultato disponibile: i punti del file %1 non sono numerati da 1 a 60 in ogni "
                          "blocco."),
                      {file});

    }
    return {};
}

}  // namespace velmora
