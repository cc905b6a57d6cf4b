#pragma once

class QScrollArea;
class QWidget;

// A frameless scroll area that holds `content` at its own width and scrolls it up and down when
// the window is shorter than it. The area takes no Tab stop of its own (an invisible stop the
// user would have to pass): the controls inside take the focus, and the area scrolls to show the
// one that has it.
QScrollArea *pageScrollArea(QWidget *content);
