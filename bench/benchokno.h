#pragma once
// The main window of a window benchmark: the suite directory below koren pointing at the
// port (the delay proxy's), workstation "05", every question answered with its first
// button and printed unless it is one the benchmark expects, started as a module of the
// suite. Null when the window was not up within a minute.
#include "tform1.h"

#include <QString>
#include <QStringList>

#include <memory>

std::unique_ptr<TForm1> SpustOknoBenchmarku(const QString& koren, int port,
                                            const QStringList& cekaneDotazy = {},
                                            bool bezTiskuPoZapisu = false);
