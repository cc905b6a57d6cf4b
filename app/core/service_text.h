#pragma once

#include <QString>

// Texts from the service are shown among the client's own words (labels, notifications, the tray).
// The bidirectional embedding, override and isolate controls (U+202A-U+202E, U+2066-U+2069) would
// let such a text reorder those words around it ("Pay ... now" read backwards), so every text read
// from an answer leaves them out. Letters of right-to-left scripts keep their natural direction.
QString withoutBidiControls(QString text);
