#pragma once
// The check of the components' official laboratory numbers (ULČ): the list of a document's
// component lots with the ULČ of their stock cards and the stored protocols, and what
// printing and mailing those protocols need.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// The document's component lots (each lot once) with the ULČ and name of the stock card at
// the document's cost centre and the number of the stored protocol ("" when none).
QString DotazUlcKomponent(const QString& cislodokla);
// One stored protocol.
QString DotazProtokoluUlc(const QString& ulc);
// The stored protocols of several ULČ in one statement, oldest first: "cislodokladu", "obsah".
QString DotazProtokoluUlc(const QStringList& ulc);

// The addresses of the field "E-mail", separated by ";", each without surrounding blanks; a
// ";" at the very end closes the last address rather than starting an empty one.
QStringList AdresyEmailu(const QString& pole);
// Sending is offered when the field holds at least one address and every one passes the
// check.
bool LzeOdeslat(const QString& pole, const std::function<bool(const QString&)>& jeEmail);
// The recipients handed to the mail program: the addresses joined by "; ".
QString PrijemciEmailu(const QString& pole);
// The body of the mail with the protocols: the list of their ULČ, each after ", ".
QString TextMailuUlc(const QStringList& ulc, const QDateTime& kdy);

// The PDF tool: "pdfm/pdftk" in the program directory, else pdftk on the system path; ""
// when neither exists.
QString NajdiPdftk(const QString& adresarProgramu);
// Its arguments joining the inputs in order into one output file.
QStringList ArgumentyPdftk(const QStringList& vstupy, const QString& vystup);
