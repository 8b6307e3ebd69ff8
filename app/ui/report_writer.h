// The calculation report printed as an A4 PDF with Qt's own PDF writer: the
// title block on the first page, a running head and "page i of n" on every
// page, the tables as text (selectable and searchable) repeated with their
// header across a page break, and the program's own drawings painted at the
// printer's resolution by the same painters as on screen.
#pragma once

#include <QString>

#include <optional>

#include "app/results/report_content.h"
#include "app/results/report_run.h"

namespace velmora {

// Writes `report` to `path` through a temporary file renamed at the end, so a
// failure leaves no PDF behind. The message for the engineer on failure.
std::optional<QString> writeReportPdf(const Report& report, const QString& path);

// The report of the runs made for `model`, written to `path`; the runs'
// refusal (nothing written) or the writer's failure as the message.
std::optional<QString> writeRunReport(const SectionModel& model, const ReportRun& run, const ReportRequest& request,
                                      const QString& path);

// The date and time of now as the report's title block shows it.
std::string reportDateTime();

}  // namespace velmora
