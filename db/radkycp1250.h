#pragma once
// The program's small text files (the packaging lines, the copies of the scripts sent, the
// saved texts of the labels) are read by older tools too: Windows-1250, CR LF after every
// line.
#include <QString>
#include <QStringList>

// Writes the lines, replacing the file in one step so that a failed write leaves the old
// one whole; a character without a Windows-1250 form becomes '?'. False and why when
// the file cannot be written.
bool ZapisRadkyCp1250(const QString& cesta, const QStringList& radky, QString* chyba = nullptr);
// The file's lines without their line breaks, or none when there is no file.
QStringList CtiRadkyCp1250(const QString& cesta);
