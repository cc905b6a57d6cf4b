#pragma once

class QWidget;

// Puts the widgets inside `container` that Tab can reach right after `anchor` in the Tab order,
// in the order they were created, and returns the last of them (or `anchor` when there is none).
// For parts of a screen built after the rest, which Qt would otherwise reach last.
QWidget *chainTabOrderAfter(QWidget *anchor, QWidget *container);
