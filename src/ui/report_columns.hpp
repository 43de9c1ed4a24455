// Tab stops that keep a report's columns apart, measured from the text the report holds.
#pragma once

#include <QList>
#include <QStringList>
#include <QtGlobal>

class QFontMetricsF;
class QPlainTextEdit;

namespace vialtra {

/// @brief The tab stops, in pixels from the left, that give each column room for its widest
/// entry and `gap` more, and at least `narrowest`: column c starts at stop c - 1. The columns are
/// those of tables, lines with tabs next to one another: a line's last entry ends the line, so it
/// does not widen its column ("-----VERIFICA INTERSEZIONE-----" spans the table below it), nor
/// does a line with tabs alone between lines without (a heading, the grade under its banner).
QList<qreal> column_tab_stops(const QStringList& lines, const QFontMetricsF& metrics, qreal gap, qreal narrowest = 0);

/// Sets the area's tab stops once, fitted to the columns of the text it holds now (see
/// column_tab_stops); beyond the last column the area's own tab distance applies.
void fit_columns(QPlainTextEdit& area, qreal gap, qreal narrowest = 0);

/// Keeps the area's tab stops fitted to the columns of the text it holds, as the text changes
/// (once per pass of the event loop); beyond the last column the area's own tab distance applies.
void keep_columns_apart(QPlainTextEdit& area, qreal gap);

}  // namespace vialtra
