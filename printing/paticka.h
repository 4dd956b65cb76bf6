#pragma once
// What the module's A4 documents share at the foot of every page.
#include <QImage>

// The small mark at the right of the footer: three seeds on a stalk, drawn once at a
// resolution that stays sharp in print.
QImage ZnackaPaticky();
