#pragma once

#include <QDateTime>
#include <QString>

// Entry, check and display rules of a payment card's four fields. The card form and the card
// preview share them, and the checkouts rely on the texts having exactly these shapes.
namespace CardRules {

constexpr int maxNumberDigits = 16;
constexpr int maxCvvDigits = 4;

// The digits of `typed` (at most 16) in groups of four separated by single spaces.
QString groupCardNumber(const QString &typed);
// Two digits, "/", two digits, built from the digits of `typed`; a first digit from 2 to 9 can
// only start a single-digit month, so a "0" goes in front of it.
QString formatExpiry(const QString &typed);
// The first four digits of `typed`.
QString limitCvv(const QString &typed);

// 13 to 16 digits, as grouped by groupCardNumber (16 characters or more, spaces included).
bool isValidCardNumber(const QString &grouped);
// "MM/YY" with a month from 1 to 12 whose last moment is not before `now` (local time).
bool isValidExpiry(const QString &expiry, const QDateTime &now);
bool isValidCvv(const QString &cvv);

// The number as the preview shows it: past eight digits, every digit between the first four and
// the last four becomes "*"; spaces stay. "XXXX XXXX XXXX XXXX" while it is empty.
QString maskedNumber(const QString &grouped);
// Every digit "*"; "XXX" while it is empty.
QString maskedCvv(const QString &cvv);

enum class Brand { Unknown, Visa, Mastercard, AmericanExpress, Discover, DinersClub, Jcb, UnionPay };

// The brand that the leading digits announce; spaces are ignored.
Brand detectBrand(const QString &number);
QString brandName(Brand brand);

} // namespace CardRules
