#pragma once

class QWidget;

// Lays `centre` out in the middle of `page`, scrolling when the window is too small for it. The
// scroll area and its content are transparent, so the page paints its own background; the first
// control of `centre`, not the frame, takes the first Tab stop.
void setCentredScrollContent(QWidget *page, QWidget *centre);
