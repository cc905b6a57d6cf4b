#!/usr/bin/env python3
"""Reads the payment history's CSV back with Python's csv module, as a spreadsheet import would.

Usage: read_history_csv.py <history_csv_sample executable>. The payments below go to the
executable as a service answer; every cell must come back as written (with a single quote before
each character where a text could start a formula), and every line must end with CRLF. Every
amount cell is a plain number or text that starts with a single quote, which no spreadsheet adds
up. Read again with ";" and with a tab as the separator, as spreadsheets in other locales do, no
cell may start a formula either: only numbers may start with a sign.
"""
import csv
import io
import json
import re
import subprocess
import sys

HOSTILE = [
    "Plain Water Co",
    "",
    "Smith, Jones & Co",
    'The "Best" Power',
    '"',
    "two\r\nlines",
    "bare\nfeed",
    "bare\rreturn",
    '=HYPERLINK("http://evil.example","click")',
    "+1+cmd|' /C calc'!A0",
    "-2+3",
    "@SUM(A1:A9)",
    "\t=1",
    "\r=1",
    'Acme;=HYPERLINK("http://evil.example","click")',
    "Acme\t=1+1",
    "Acme;\t@SUM(A1)",
    'q";=1',
    "a,+1;-2\t@3\r\n=4",
    "-5.00",
    "'already quoted'",
    "Тепловые сети 東京電力 Ünïcø∂e",
]

# (date as sent, amount as sent, date cell, amount cell)
DATES_AND_AMOUNTS = [
    ("2024-03-05", "1234.5", "2024-03-05", "1234.50"),
    ("2024-02-29T23:30:00-05:00", "-5", "2024-03-01", "-5.00"),
    ("2024-01-01 08:00:00", "0", "2024-01-01", "0.00"),
    ("not a date", "1,234.50", "'not a date", "'1,234.50"),
    ("2024-03-05T10:00:00+01:00", "12,50", "2024-03-05", "'12,50"),
    ("=NOW()", "-1+1", "'=NOW()", "'-1+1"),
]


FORMULA_STARTS = "=+-@\t\r"
CELL_STARTS = ",;\t\"\r\n"
NUMBER = re.compile(r"-?[0-9]+(\.[0-9]+)?")


def made_safe(text):
    safe = ""
    for i, c in enumerate(text):
        if c in FORMULA_STARTS and (i == 0 or text[i - 1] in CELL_STARTS):
            safe += "'"
        safe += c
    return safe


def formula_cells(raw, delimiter):
    """The cells that a spreadsheet reading with `delimiter` would take for a formula."""
    rows = csv.reader(io.StringIO(raw.decode("utf-8"), newline=""), delimiter=delimiter)
    return [cell for row in rows for cell in row if cell[:1] and cell[0] in "=+-@" and not NUMBER.fullmatch(cell)]


def main():
    payments, expected = [], []
    for i, text in enumerate(HOSTILE):
        date, amount, date_cell, amount_cell = DATES_AND_AMOUNTS[i % len(DATES_AND_AMOUNTS)]
        payments.append({"date_paid": date, "paid_amount": amount, "biller": text, "transaction_id": text})
        expected.append([made_safe(text), made_safe(text), date_cell, amount_cell])

    answer = json.dumps({"payment_history": payments}).encode("utf-8")
    raw = subprocess.run([sys.argv[1]], input=answer, stdout=subprocess.PIPE, check=True).stdout

    failures = []
    if not raw.startswith(b"Payment Id,Biller,Date,Amount\r\n"):
        failures.append("the file does not start with the header line (or starts with a byte order mark)")
    # Outside the quoted fields, every line break is CRLF and the last line has one.
    bare = re.sub(rb'"(?:[^"]|"")*"', b"", raw)
    if re.search(rb"\r(?!\n)|(?<!\r)\n", bare) or not raw.endswith(b"\r\n"):
        failures.append("a line does not end with CRLF")

    rows = list(csv.reader(io.StringIO(raw.decode("utf-8"), newline=""), strict=True))
    if rows[:1] != [["Payment Id", "Biller", "Date", "Amount"]]:
        failures.append(f"header read as {rows[:1]!r}")
    for row in rows[1:]:
        amount = row[3] if len(row) > 3 else ""
        if amount and not NUMBER.fullmatch(amount) and not amount.startswith("'"):
            failures.append(f"an amount a spreadsheet may read as a number, though the client could not: {amount!r}")
    if len(rows) - 1 != len(expected):
        failures.append(f"{len(rows) - 1} records read, {len(expected)} written")
    for got, want in zip(rows[1:], expected):
        if got != want:
            failures.append(f"read {got!r}, expected {want!r}")

    for delimiter in (",", ";", "\t"):
        for cell in formula_cells(raw, delimiter):
            failures.append(f"read with {delimiter!r} as the separator, a cell starts a formula: {cell!r}")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
