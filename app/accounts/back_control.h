#pragma once

class QPushButton;
class QWidget;

// A back arrow in the top-left corner of a page without a header strip (the account pages) that
// pops the page. It shows only while some route lies beneath the page; on the bottom route (the
// first screen of a start, or after the routes beneath were removed) there is nowhere to go back
// to, and it is hidden.
QPushButton *addBackControl(QWidget *page);
