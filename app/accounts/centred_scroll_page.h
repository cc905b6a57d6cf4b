#pragma once

class QBoxLayout;
class QWidget;

// Lays `centre` out in the middle of `page`, scrolling when the window is too small for it. The
// scroll area and its content are transparent, so the page paints its own background; the first
// control of `centre`, not the frame, takes the first Tab stop.
void setCentredScrollContent(QWidget *page, QWidget *centre);

// A layout that holds `centre` in the middle of `outer`, both ways, between stretches rather than
// aligned: a layout asks an aligned item for its height at the whole row's width, which is too
// little for wrapped lines in a narrower centre.
void addCentred(QBoxLayout *outer, QWidget *centre);
