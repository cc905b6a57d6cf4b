#pragma once

#include <QString>

#include <functional>

class QPagedPaintDevice;

// A paper the client can save or print: its name for the user ("statement", "receipt"), the file
// name to suggest, and what paints it onto the pages of a device. `paint` runs on a pool thread,
// so it holds its own copy of everything it paints; it reports each page done and stops when told
// false.
struct Paper {
    using Progress = std::function<bool(int pagesDone, int pageCount)>;
    enum class Painted { Whole, Stopped, NotPainted };

    QString what;
    QString fileName;
    std::function<Painted(QPagedPaintDevice *device, const Progress &progress)> paint;
};
