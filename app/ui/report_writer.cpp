/*
 * Lays out and paints a calculation report as an A4 PDF. writeReportPdf runs the Pages layout
 * twice over the same QPdfWriter: first without a painter, only to count the pages, then with a
 * QPainter so that every footer can show the total. Pages keeps a single cursor y_ that every
 * block moves down. needSpace closes the page with its footer and opens the next with its running
 * head when a block would cross bottom_. The output goes through QSaveFile, so the PDF appears at
 * the path only on commit.
 */
#include "app/ui/report_writer.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

#include "app/ui/drawing_view.h"
#include "app/ui/results/state_window.h"

namespace velmora {

namespace {

// Used both for the writer and for turning the millimetre margin into dots: 15 mm at 300 dpi is
// about 177 dots.
constexpr int kResolution = 300;            // dots per inch of the page
constexpr double kMarginMm = 15.0;
// A figure's designed height is capped at this fraction of bottom_, so one figure never takes more
// than about two fifths of the usable page.
constexpr double kFigureMaxShare = 0.42;    // of the page's text height
// Where less room is left on a page, a figure is drawn down to this share of
// its size there before it moves on to the next page: a plot down to about
// half, the ultimate state (its numbers are in the summary lines under it)
// down to a third, so that it does not leave a third of a page empty.
constexpr double kFigureMinShare = 0.55;
constexpr double kStateMinShare = 0.3;
// The state panel is painted in this pixel space and scaled whole to its target, so its aspect
// stays 960/500 = 1.92 whatever the page.
constexpr double kStatePixelsWide = 960.0;  // the state figure's layout, screen pixels
constexpr double kStatePixelsHigh = 500.0;
// Each cell gets this share of the font's line height as padding on either side; the measured
// width adds it twice, so a column is its widest text plus 1.2 line heights.
constexpr double kCellPad = 0.6;            // of the table font's height, left and right

QString qs(const std::string& text) { return QString::fromStdString(text); }

QFont fontOf(double points, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    // Letter by letter: no ligatures, so that "fi" is searched and copied as two letters.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.1);
    return f;
}

// The size a panel wants, width over height.
double aspectOf(const ReportPanel& panel)
{
    // A Drawing gives its own width over height; any other panel is taken as a state figure of 960
    // by 500 pixels.
    if (const auto* d = std::get_if<Drawing>(&panel)) return d->width / d->height;
    return kStatePixelsWide / kStatePixelsHigh;
}

// Lays the report out page by page; the same code counts the pages (no
// painter) and then paints them.
class Pages {
public:
    // With a null painter nothing is drawn and no newPage is issued, but every height is measured
    // with the writer's metrics, so both passes break the pages at the same places; pageCount is 0
    // in the counting pass.
    Pages(const Report& report, QPdfWriter& writer, QPainter* painter, int pageCount)
        : report_(report), writer_(writer), painter_(painter), pageCount_(pageCount)
    {
        const double dotsPerMm = kResolution / 25.4;
        margin_ = kMarginMm * dotsPerMm;
        pageWidth_ = writer.width();
        pageHeight_ = writer.height();
        left_ = 0;   // the writer's page rectangle already excludes the margins
        width_ = pageWidth_;
        // The footer's band: content stops 1.8 lines of the 8 pt footer font above the page's
        // foot, and finishPage draws the page number in the last of those lines.
        bottom_ = pageHeight_ - lineHeight(fontOf(8)) * 1.8;
    }

    // Returns the number of pages used, which the counting pass hands to the painting pass as
    // pageCount_.
    int layOut()
    {
        startPage(true);
        titleBlock();
        for (const ReportSection& s : report_.sections) section(s);
        closing();
        finishPage();
        return page_;
    }

private:
    bool drawing() const { return painter_ != nullptr; }
    double lineHeight(const QFont& f) const { return QFontMetricsF(f, &writer_).height(); }
    double textWidth(const QFont& f, const QString& t) const { return QFontMetricsF(f, &writer_).horizontalAdvance(t); }

    // The first page gets no running head and no newPage, since the writer already has a page
    // open; every later page starts with the head line and a rule under it, leaving y_ two head
    // lines down.
    void startPage(bool first)
    {
        ++page_;
        if (!first && drawing()) writer_.newPage();
        y_ = 0;
        if (!first) {
            const QFont f = fontOf(7.5);
            const QString head = qs(report_.titleBlock.program + " — " + report_.titleBlock.title +
                                    (report_.titleBlock.project.empty() ? "" : " — " + report_.titleBlock.project));
            if (drawing()) {
                painter_->setFont(f);
                painter_->setPen(QColor(90, 90, 90));
                painter_->drawText(QRectF(left_, y_, width_, lineHeight(f)), Qt::AlignLeft | Qt::AlignVCenter, head);
                painter_->drawLine(QPointF(left_, y_ + lineHeight(f) * 1.2), QPointF(left_ + width_, y_ + lineHeight(f) * 1.2));
            }
            y_ += lineHeight(f) * 2.0;
        }
    }

    // Only the painting pass draws the footer, e.g. "page 3 of 7" in the words of the report's
    // language, with the total taken from the counting pass.
    void finishPage()
    {
        if (!drawing()) return;
        const QFont f = fontOf(8);
        painter_->setFont(f);
        painter_->setPen(QColor(60, 60, 60));
        const QString text = qs(reportWord(ReportWord::Page, report_.language)) + QStringLiteral(" %1 ").arg(page_) +
                             qs(reportWord(ReportWord::Of, report_.language)) + QStringLiteral(" %1").arg(pageCount_);
        painter_->drawText(QRectF(left_, pageHeight_ - lineHeight(f), width_, lineHeight(f)),
                           Qt::AlignRight | Qt::AlignVCenter, text);
    }

    // A block that fits exactly (y_ + height == bottom_) stays on the page; a block taller than an
    // empty page is started on a fresh page and is not split.
    void needSpace(double height)
    {
        if (y_ + height <= bottom_) return;
        finishPage();
        startPage(false);
    }

    // The height of `text` wrapped over the text width.
    double wrappedHeight(const std::string& text, const QFont& f) const
    {
        // Measured in a box 1e6 dots high, so the height is limited only by the wrapping over
        // width_.
        return QFontMetricsF(f, &writer_).boundingRect(QRectF(0, 0, width_, 1e6), Qt::TextWordWrap, qs(text)).height();
    }

    // Wrapped text over the text width.
    void paragraph(const std::string& text, const QFont& f, double after, const QColor& colour = Qt::black)
    {
        const double height = wrappedHeight(text, f);
        needSpace(height);
        if (drawing()) {
            painter_->setFont(f);
            painter_->setPen(colour);
            painter_->drawText(QRectF(left_, y_, width_, height + 2), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                               qs(text));
        }
        y_ += height + after;
    }

    void titleBlock()
    {
        const ReportTitleBlock& t = report_.titleBlock;
        const LanguageCode lang = report_.language;
        const QFont title = fontOf(18, true), body = fontOf(9.5);
        const double line = lineHeight(body);
        // Height: the title at 1.4 of its lines, then the four rows at 1.15 lines each (4.6, after
        // a 0.3 offset) inside five body lines, plus one more line below them.
        const double height = lineHeight(title) * 1.4 + 5 * line + line;
        if (drawing()) {
            painter_->setPen(QPen(QColor(40, 40, 40), 3));
            painter_->setBrush(QColor(240, 240, 236));
            painter_->drawRect(QRectF(left_, y_, width_, height));
            painter_->setBrush(Qt::NoBrush);
            painter_->setFont(title);
            painter_->setPen(Qt::black);
            painter_->drawText(QRectF(left_ + line, y_ + line * 0.4, width_ - 2 * line, lineHeight(title)),
                               Qt::AlignLeft | Qt::AlignVCenter, qs(t.title));
            const std::pair<ReportWord, std::string> rows[] = {
                {ReportWord::Project, t.project},
                {ReportWord::DateTime, t.dateTime},
                {ReportWord::Program, t.program + " " + reportWord(ReportWord::Version, lang) + " " + t.version},
                {ReportWord::Units, t.units},
            };
            double y = y_ + lineHeight(title) * 1.4 + line * 0.3;
            painter_->setFont(body);
            for (const auto& [w, value] : rows) {
                painter_->drawText(QPointF(left_ + line, y + QFontMetricsF(body, &writer_).ascent()),
                                   qs(reportWord(w, lang)) + QStringLiteral(":"));
                // Values start at 28% of the text width, so all labels share one column.
                painter_->drawText(QPointF(left_ + width_ * 0.28, y + QFontMetricsF(body, &writer_).ascent()), qs(value));
                y += line * 1.15;
            }
        }
        // The counting pass moves y_ by the same height without drawing anything.
        y_ += height + line;
    }

    void section(const ReportSection& s)
    {
        const QFont heading = fontOf(13, true);
        // A heading is not left alone at the foot of a page.
        needSpace(lineHeight(heading) * 1.5 + (bottom_ * 0.12));
        paragraph(s.heading, heading, lineHeight(heading) * 0.4, QColor(20, 40, 110));
        for (std::size_t k = 0; k < s.blocks.size(); ++k) {
            const ReportBlock& b = s.blocks[k];
            if (const auto* t = std::get_if<ReportText>(&b)) {
                // A line that names the figure after it stays on its page.
                const QFont body = fontOf(9.5);
                const double after = lineHeight(body) * 0.4;
                // When the next block is a figure with panels, the text, its gap, the figure at
                // its least height and the summary and caption under it must fit together;
                // otherwise both move to the next page.
                if (k + 1 < s.blocks.size())
                    if (const auto* next = std::get_if<ReportFigure>(&s.blocks[k + 1]); next && !next->panels.empty()) {
                        const FigureSize size = figureSize(*next);
                        needSpace(wrappedHeight(t->text, body) + after + size.least + size.under());
                    }
                paragraph(t->text, body, after);
                continue;
            }
            // Blocks of any other kind are skipped.
            if (const auto* table = std::get_if<ReportTable>(&b)) this->table(*table);
            else if (const auto* figure = std::get_if<ReportFigure>(&b)) this->figure(*figure);
        }
        y_ += lineHeight(heading) * 0.5;
    }

    void table(const ReportTable& t)
    {
        QFont f = fontOf(8);
        const std::size_t columns = t.header.size();
        // A table without header columns draws nothing; cells of a row beyond the header's count
        // are never drawn, and missing cells draw empty.
        if (columns == 0) return;
        std::vector<double> widths(columns, 0.0);
        const auto measure = [&](const QFont& font) {
            const double pad = 2 * kCellPad * lineHeight(font);
            std::fill(widths.begin(), widths.end(), 0.0);
            // Headers are measured in bold of the same size, since headerRow draws them in bold.
            for (std::size_t c = 0; c < columns; ++c) widths[c] = textWidth(fontOf(font.pointSizeF(), true), qs(t.header[c])) + pad;
            for (const auto& row : t.rows)
                for (std::size_t c = 0; c < columns && c < row.size(); ++c)
                    widths[c] = std::max(widths[c], textWidth(font, qs(row[c])) + pad);
            double total = 0;
            for (double w : widths) total += w;
            return total;
        };
        double total = measure(f);
        // A table wider than the page is set in a smaller type first.
        while (total > width_ && f.pointSizeF() > 5.5) {
            f.setPointSizeF(f.pointSizeF() - 0.5);
            total = measure(f);
        }
        // Still too wide at 5.5 pt: every column is scaled by the same factor, so the widths add
        // up to exactly width_.
        if (total > width_)
            for (double& w : widths) w *= width_ / total;
        const QFont bold = fontOf(f.pointSizeF(), true);
        const double rowHeight = lineHeight(f) * 1.35;
        const auto headerRow = [&] {
            // A header asks for room for itself and one row, so it never ends a page alone.
            needSpace(rowHeight * 2);
            row(t.header, widths, bold, rowHeight, QColor(225, 228, 235));
        };
        headerRow();
        for (std::size_t r = 0; r < t.rows.size(); ++r) {
            // Each row that would cross bottom_ goes to a new page, and the header is repeated
            // above it.
            if (y_ + rowHeight > bottom_) {
                finishPage();
                startPage(false);
                headerRow();
            }
            // The row whose index equals t.marked is shaded yellow; the invalid QColor given to
            // the other rows leaves them unshaded.
            row(t.rows[r], widths, f, rowHeight, int(r) == t.marked ? QColor(255, 236, 160) : QColor());
        }
        y_ += rowHeight * 0.6;
    }

    void row(const std::vector<std::string>& cells, const std::vector<double>& widths, const QFont& f, double height,
             const QColor& shade)
    {
        if (drawing()) {
            double x = left_;
            double total = 0;
            for (double w : widths) total += w;
            // The shading and the rule under the row span the columns' total width, not the
            // page's.
            if (shade.isValid()) painter_->fillRect(QRectF(x, y_, total, height), shade);
            painter_->setFont(f);
            painter_->setPen(QPen(QColor(150, 150, 150), 1));
            painter_->drawLine(QPointF(x, y_ + height), QPointF(x + total, y_ + height));
            painter_->setPen(Qt::black);
            const double pad = kCellPad * lineHeight(f);
            for (std::size_t c = 0; c < widths.size(); ++c) {
                const QString text = c < cells.size() ? qs(cells[c]) : QString();
                painter_->drawText(QRectF(x + pad, y_, widths[c] - 2 * pad, height),
                                   (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, text);
                x += widths[c];
            }
        }
        y_ += height;
    }

    // The room a figure takes: its drawings' height as designed, the least
    // it may be drawn at, and the summary lines and caption under it.
    struct FigureSize {
        // height is the drawings' designed height after the cap and least the smallest it may be
        // drawn at; summary and caption are the heights of the state lines and of the caption
        // under it.
        double height = 0, least = 0, summary = 0, caption = 0;
        double under() const { return summary + caption; }
    };
    FigureSize figureSize(const ReportFigure& fig) const
    {
        FigureSize size;
        const double gap = width_ * 0.02;
        // The panels share the width with 2% gaps: two panels on a width of 2000 dots get (2000 −
        // 40) / 2 = 980 dots each, and the tallest panel at that width sets the height.
        const double panelWidth = (width_ - gap * double(fig.panels.size() - 1)) / double(fig.panels.size());
        for (const ReportPanel& p : fig.panels) size.height = std::max(size.height, panelWidth / aspectOf(p));
        size.height = std::min(size.height, bottom_ * kFigureMaxShare);
        const QFont small = fontOf(8);
        bool state = false;
        for (const ReportPanel& p : fig.panels)
            if (const auto* s = std::get_if<StateFigure>(&p)) {
                state = true;
                for (const std::string& line : s->summary)
                    size.summary += wrappedHeight(line, small) + lineHeight(small) * 0.15;
            }
        // The gap under the drawings, then the caption's line.
        size.caption = lineHeight(small) * (fig.caption.empty() ? 0.3 : 1.9);
        // A single state panel in the figure lets it shrink to 30% of its height instead of 55%.
        size.least = size.height * (state ? kStateMinShare : kFigureMinShare);
        return size;
    }

    void figure(const ReportFigure& fig)
    {
        if (fig.panels.empty()) return;
        const double gap = width_ * 0.02;
        const double panelWidth = (width_ - gap * double(fig.panels.size() - 1)) / double(fig.panels.size());
        const QFont small = fontOf(8);
        const FigureSize size = figureSize(fig);
        double height = size.height;
        // A figure that nearly fits the rest of the page is drawn smaller
        // there rather than leaving the page partly empty.
        const double room = bottom_ - y_ - size.under();
        // Example: designed height 1000 and least 550, with 700 left above the summary and
        // caption, gives 700 here; with 400 left it keeps 1000 and needSpace moves it to the next
        // page.
        if (room < height && room >= size.least) height = room;
        needSpace(height + size.under());
        double x = left_;
        for (const ReportPanel& p : fig.panels) {
            const QRectF target(x, y_, panelWidth, height);
            if (drawing()) paintPanel(p, target);
            x += panelWidth + gap;
        }
        // This 0.3-line gap plus the caption's 1.6 lines add up to the 1.9 that figureSize
        // reserved; the last 0.5 line is not reserved.
        y_ += height + lineHeight(small) * 0.3;
        for (const ReportPanel& p : fig.panels)
            if (const auto* s = std::get_if<StateFigure>(&p))
                for (const std::string& line : s->summary) paragraph(line, small, lineHeight(small) * 0.15);
        if (!fig.caption.empty()) {
            if (drawing()) {
                QFont italic = small;
                italic.setItalic(true);
                painter_->setFont(italic);
                painter_->setPen(QColor(50, 50, 50));
                painter_->drawText(QRectF(left_, y_, width_, lineHeight(small)), Qt::AlignHCenter | Qt::AlignTop,
                                   qs(fig.caption));
            }
            y_ += lineHeight(small) * 1.6;
        }
        y_ += lineHeight(small) * 0.5;
    }

    // A drawing fitted into `target` as its window fits it into the widget.
    void paintPanel(const ReportPanel& panel, const QRectF& target)
    {
        QPainter& p = *painter_;
        p.save();
        // Pixel sizes of the screen (lines, texts) scaled with the drawing;
        // texts of the window's size at 11 pixels.
        QFont f = fontOf(8);
        f.setPixelSize(11);
        if (const auto* d = std::get_if<Drawing>(&panel)) {
            // k fits the drawing's own units into the target while keeping its aspect, times
            // kTwipsPerPixel; area is the target in the scaled units, so a drawing narrower than
            // the target leaves room to its right or below.
            const double k = std::min(target.width() / d->width, target.height() / d->height) * kTwipsPerPixel;
            p.translate(target.topLeft());
            p.scale(k, k);
            const QRectF area(0, 0, target.width() / k, target.height() / k);
            // A drawing without paper of its own (a plot) on a framed white sheet.
            if (!d->paper) {
                p.setPen(QPen(QColor(160, 160, 160), 1));
                p.fillRect(area, Qt::white);
                p.drawRect(area);
            }
            paintDrawing(p, *d, area, f);
        } else if (const auto* st = std::get_if<StateFigure>(&panel)) {
            // The state figure is scaled whole from its 960 by 500 pixel layout; the strain
            // drawing is placed to the right of the section drawing, at the section's width
            // divided by kTwipsPerPixel.
            const double k = std::min(target.width() / kStatePixelsWide, target.height() / kStatePixelsHigh);
            p.translate(target.topLeft());
            p.scale(k, k);
            paintDrawing(p, st->section, statePanelRoom(st->section, {0.0, 0.0}), f);
            paintDrawing(p, st->strains, statePanelRoom(st->strains, {st->section.width / kTwipsPerPixel, 0.0}), f);
        }
        p.restore();
    }

    void closing()
    {
        const QFont heading = fontOf(11, true);
        // Asks for three heading lines, so the closing heading is not left alone at a page's foot.
        needSpace(lineHeight(heading) * 3);
        paragraph(report_.closingHeading, heading, lineHeight(heading) * 0.3, QColor(20, 40, 110));
        for (const std::string& m : report_.messages) paragraph(m, fontOf(8.5), lineHeight(fontOf(8.5)) * 0.2);
    }

    const Report& report_;
    QPdfWriter& writer_;
    QPainter* painter_;
    int pageCount_ = 0;
    int page_ = 0;
    double margin_ = 0, pageWidth_ = 0, pageHeight_ = 0, left_ = 0, width_ = 0, bottom_ = 0, y_ = 0;
};

}  // namespace

std::string reportDateTime()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
}

std::optional<QString> writeRunReport(const SectionModel& model, const ReportRun& run, const ReportRequest& request,
                                      const QString& path)
{
    // A run the runner refused writes nothing and returns its refusal as the message.
    if (!run.refusal.empty()) return qs(run.refusal);
    return writeReportPdf(buildReport(model, run.results, request), path);
}

std::optional<QString> writeReportPdf(const Report& report, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Impossibile scrivere il file %1: %2").arg(path, file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setResolution(kResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
        writer.setTitle(qs(report.titleBlock.title + " - " + report.titleBlock.project));
        writer.setCreator(qs(report.titleBlock.program + " " + report.titleBlock.version));
        // Counting pass: no painter, only the number of pages.
        const int pages = Pages(report, writer, nullptr, 0).layOut();
        QPainter painter;
        if (!painter.begin(&writer)) {
            // Drops the temporary file, so nothing is left at the path.
            file.cancelWriting();
            return QStringLiteral("Impossibile scrivere il file %1.").arg(path);
        }
        Pages(report, writer, &painter, pages).layOut();
        // The writer is destroyed at the end of this block, which finishes the PDF before commit
        // renames the temporary file into place.
        painter.end();
    }
    if (!file.commit()) return QStringLiteral("Impossibile scrivere il file %1: %2").arg(path, file.errorString());
    return std::nullopt;
}

}  // namespace velmora
