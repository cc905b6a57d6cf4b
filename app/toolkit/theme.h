#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QRectF>
#include <QString>
#include <QStringView>

#include <optional>

// Every colour the screens draw with, named for what it is used for. A screen never writes a
// colour of its own: it takes one from here, in code (Theme::ink) or in a style sheet ("@ink",
// see themed() below). A new colour or size also goes into the names themed() knows (theme.cpp).
namespace Theme {

// Grounds and surfaces.
inline constexpr QColor headerStrip{22, 96, 136};  // header strips of pages and panels
inline constexpr QColor pageBody{241, 244, 248};   // the light body under a header strip
inline constexpr QColor surface{255, 255, 255};    // cards, panels, dialogs, bars and fields on a page
inline constexpr QColor snackBar{50, 50, 50};      // the short message along the bottom
inline constexpr QColor fieldFill{238, 238, 238};  // the well the amount is typed in
inline constexpr QColor answerFill{224, 224, 224}; // the answer under an open question
inline constexpr QColor selection{227, 242, 253};  // a selected row
inline constexpr QColor searchFill{227, 242, 253}; // a search field
inline constexpr QColor searchFillFocus{214, 234, 252};
inline constexpr QColor pressedCard{238, 242, 246}; // a card while it is pressed
inline constexpr QColor hoverFill{238, 240, 250};   // an outlined button under the mouse
inline constexpr QColor scrim{0, 0, 0, 138};        // the barrier over the page beneath a dialog

// Text, and icons drawn in the colours of text.
inline constexpr QColor ink{33, 33, 33};            // text
inline constexpr QColor inkStrong{0, 0, 0};         // text at full strength: answers, field text
inline constexpr QColor inkDialog{31, 31, 31};      // the text of a dialog
inline constexpr QColor inkDialogTitle{90, 90, 90}; // the small title of a picker dialog
inline constexpr QColor inkLabel{66, 66, 66};       // field labels
inline constexpr QColor inkSoft{97, 97, 97};        // secondary text
inline constexpr QColor inkFaint{117, 117, 117};    // hints, empty states
inline constexpr QColor inkDisabled{191, 191, 191}; // days that cannot be chosen
inline constexpr QColor inkMuted{0, 0, 0, 138};     // inbox entries already read
inline constexpr QColor tableText{40, 40, 40};      // the cells of the payment history
inline constexpr QColor tableHeading{60, 60, 60};   // the column titles above them
inline constexpr QColor placeholder{128, 128, 128}; // the hint in an empty card field
inline constexpr QColor onAccent{255, 255, 255};    // text and icons on a header strip or a filled button

// Accents, and text that stands out.
inline constexpr QColor indigo{63, 81, 181};
inline constexpr QColor teal{0, 150, 136};
inline constexpr QColor amber{255, 193, 7};
inline constexpr QColor linkBlue{33, 150, 243};
inline constexpr QColor linkOnDark{3, 169, 244};     // a link on a dark page
inline constexpr QColor cardFigure{21, 101, 192};    // the large value of an info card
inline constexpr QColor emphasis{46, 125, 50};       // the profile link in the drawer, support contacts
inline constexpr QColor billerName{27, 94, 32};      // a biller's name in the catalogue
inline constexpr QColor payeeName{139, 0, 0};        // the biller being paid from the wallet
inline constexpr QColor dueNotSet{0, 0, 128};        // "Set Date" in place of a due date
inline constexpr QColor closedQuestion{13, 71, 161}; // a question whose answer is hidden
inline constexpr QColor unreadMessage{13, 71, 161};  // an inbox message not read yet
inline constexpr QColor calendarEvent{25, 118, 210}; // the bills due on the chosen days
inline constexpr QColor searchIcon{84, 110, 122};
inline constexpr QColor noteBar{0, 0, 0};      // the bar beside a note card
inline constexpr QColor categoryMark{0, 0, 0}; // the circle behind a category's "+"

// Outcomes.
inline constexpr QColor error{211, 47, 47};        // field messages, failures
inline constexpr QColor errorDeep{183, 28, 28};    // failures on a light card
inline constexpr QColor dueOverdue{183, 28, 28};   // "Overdue by 2 days"
inline constexpr QColor dueNear{178, 84, 0};       // "Due today", "Due tomorrow"
inline constexpr QColor dueLater{97, 97, 97};      // "Due in 5 days"
inline constexpr QColor success{46, 125, 50};      // a bill paid
inline constexpr QColor topUpSuccess{27, 94, 32};  // the wallet topped up
inline constexpr QColor refused{255, 0, 0};        // a wallet payment refused
inline constexpr QColor unconfirmed{230, 126, 34}; // a payment whose outcome is unknown
inline constexpr QColor profileSaved{67, 160, 71};
inline constexpr QColor profileNotSaved{229, 57, 53};

// Filled buttons and the keyboard focus.
inline constexpr QColor focusRing{22, 96, 160}; // the ring round the control that has the keyboard
inline constexpr QColor registerButton{25, 118, 210};
inline constexpr QColor checkoutButton{13, 42, 92};
inline constexpr QColor walletGreen{46, 125, 50}; // paying from the wallet: its button and spinner
inline constexpr QColor walletGreenDisabled{129, 167, 132};
inline constexpr QColor walletGreenFocus{27, 94, 32};
inline constexpr QColor payAmount{144, 202, 249};            // the amount on the wallet's pay button
inline constexpr QColor payButtonFocus{144, 202, 249};       // the focus edge of a pay button
inline constexpr QColor amountButtonFocus{13, 71, 161};      // the focus edge of the amount popup's button
inline constexpr QColor saveButtonFocus{21, 101, 192};       // the biller editor's save button with the focus
inline constexpr QColor stripButtonFocus{13, 60, 87};        // the focus edge of a button in the header strip's colour
inline constexpr QColor textButtonFocus{232, 234, 246};      // a dialog's text button with the focus
inline constexpr QColor focusFill{227, 242, 253};            // a text button on a card with the focus
inline constexpr QColor onAccentFocus{255, 255, 255, 51};    // a button on a header strip with the focus
inline constexpr QColor backControlFocus{255, 255, 255, 63}; // the account pages' back arrow, hovered or focused
inline constexpr QColor focusShade{0, 0, 0, 25};             // an icon button on a card, hovered or focused
inline constexpr QColor bannerFocus{0, 0, 0, 30};            // the error banner's close button with the focus
inline constexpr QColor linkFocus{127, 127, 127, 38};        // a link button with the focus, on any ground
inline constexpr QColor eyeFocus{127, 127, 127, 63};         // the password eye with the focus, on any ground
inline constexpr QColor pressedShade{0, 0, 0, 40};           // over a round button while it is pressed

// Edges and shadows.
inline constexpr QColor hairline{0, 0, 0, 30};             // the one-pixel edges of the bars
inline constexpr QColor fieldEdge{158, 158, 158};          // the underline or outline of a field
inline constexpr QColor boxedFieldEdge{189, 189, 189};     // the border of the payer form's fields
inline constexpr QColor cardFieldEdge{158, 158, 158, 179}; // the border of the card form's fields
inline constexpr QColor divider{189, 189, 189};
inline constexpr QColor rowDivider{236, 239, 241}; // between the rows of a list on a card
inline constexpr QColor listEdge{66, 66, 66};      // the outline of a row of an outlined list
inline constexpr QColor cardButtonEdge{0, 0, 0, 24};
inline constexpr QColor entryEdge{0, 0, 0, 28};  // round an inbox entry
inline constexpr QColor shadowNear{0, 0, 0, 26}; // a card's shadow, close under it
inline constexpr QColor shadowFar{0, 0, 0, 18};  // and a little further down

// The fields of a form on a dark page; their text is onAccent.
inline constexpr QColor darkFieldHint{255, 255, 255, 170};
inline constexpr QColor darkFieldLine{255, 255, 255, 140};
inline constexpr QColor darkFieldFocus{129, 212, 250};
inline constexpr QColor darkFieldIcon{255, 255, 255, 210};
inline constexpr QColor darkFieldError{255, 138, 128};

// The introduction's page dots; the current one is indigo.
inline constexpr QColor pagerDot{158, 158, 158};

// The month calendar's days.
inline constexpr QColor calendarToday{159, 168, 218};
inline constexpr QColor calendarSelected{92, 107, 192};
inline constexpr QColor calendarRangeEnd{102, 153, 255};
inline constexpr QColor calendarRangeBand{187, 221, 255};
inline constexpr QColor calendarMarker{38, 50, 56}; // the dots under a day with bills

// The picture of a payment card, which looks like a card whatever the theme around it.
inline constexpr QColor cardFace{139, 0, 0};
inline constexpr QColor cardPrint{255, 255, 255}; // number, names and brand on the face
inline constexpr QColor cardChip{226, 192, 104};
inline constexpr QColor cardStripe{20, 20, 20};
inline constexpr QColor cardSignature{245, 245, 245};
inline constexpr QColor cardCvvBox{255, 255, 255};
inline constexpr QColor cardCvvText{0, 0, 0};

// The gap between a heading and its cards and between two cards: roomier in a tall window.
inline int sectionSpacing(int windowHeight)
{
    return windowHeight >= 745 ? 20 : 15;
}

} // namespace Theme

// The sizes of text, in pixels, from the smallest up. Widgets take them in code
// (pixelFont(TextSize::body)) or in a style sheet ("font-size: @body").
namespace TextSize {

inline constexpr int micro = 10;      // the smallest print: names under logos, labels on the card picture
inline constexpr int tiny = 11;       // counts on badges, names in the catalogue
inline constexpr int caption = 12;    // messages under fields, counters
inline constexpr int footnote = 13;   // warnings, the reason under a failure, weekday names
inline constexpr int subhead = 14;    // secondary lines, links, the snack bar
inline constexpr int body = 15;       // text, fields and most buttons
inline constexpr int callout = 16;    // action buttons, subtitles
inline constexpr int heading = 17;    // the heading of a card or popup
inline constexpr int title = 18;      // the title of a section or dialog
inline constexpr int pageTitle = 20;  // the title in a page's header strip
inline constexpr int largeTitle = 22; // the title of a main screen's header
inline constexpr int display = 25;    // the introduction's headline
inline constexpr int figure = 26;     // the large value of an info card

} // namespace TextSize

// A style sheet with the theme's values put in: "@name" becomes the colour Theme::name
// ("#212121", or "rgba(0, 0, 0, 138)" for a colour the ground shows through) or the size
// TextSize::name ("15px"). A name the theme does not know stops a debug build.
QString themed(QStringView sheet);

// What "@name" stands for in a style sheet, or nothing when the theme has no such value.
std::optional<QString> themeToken(QStringView name);

// A colour as a style sheet writes it, for a colour handed over at run time.
QString cssColor(const QColor &color);

// The named colours of the account and introduction screens.
namespace AppColor {

inline const QColor splashPageBackground{62, 180, 137};
inline const QColor splashPageBackground2{120, 135, 55, 76};
inline const QColor splashPageBackground3{75, 233, 233, 76};
inline const QColor loginPageBackground{94, 167, 200};
inline const QColor registerPageBackground{1, 31, 31};
inline const QColor registerPageHeaderColor1{1, 31, 31};
inline const QColor logoutBackground{94, 167, 203};

// The registration and verification wait screens fill the window with this, left to right.
inline QLinearGradient registerPageGradient(const QRectF &area)
{
    QLinearGradient gradient(area.topLeft(), area.topRight());
    gradient.setColorAt(0, registerPageBackground);
    gradient.setColorAt(1, registerPageHeaderColor1);
    return gradient;
}

} // namespace AppColor
