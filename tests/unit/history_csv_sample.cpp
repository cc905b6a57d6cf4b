// Reads a get-payment-history answer ({"payment_history": [...]}) on stdin and writes the history's
// CSV to stdout, byte for byte, so that read_history_csv.py can read it back with Python's csv module.
#include "models/history_csv.h"

#include <QFile>

#include <cstdio>

int main()
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return 2;
    const auto history = readPaymentHistory(in.readAll());
    if (history.isFailed()) {
        std::fprintf(stderr, "%s\n", qPrintable(history.error()));
        return 1;
    }
    const QByteArray csv = HistoryCsv::write(history.value());
    return std::fwrite(csv.constData(), 1, size_t(csv.size()), stdout) == size_t(csv.size()) ? 0 : 1;
}
