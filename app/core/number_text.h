#pragma once

#include <QString>

#include <optional>

// A double written in its shortest decimal form that reads back as the same number, in plain
// (not exponent) notation, with at least one digit after the point: 12 -> "12.0",
// 0.1 + 0.2 -> "0.30000000000000004". Never rounded to cents.
QString shortestDecimal(double value);

// Reads a decimal number written as text (surrounding blanks allowed). Fails on anything else,
// and on values that are not finite.
std::optional<double> readDecimal(const QString &text);
