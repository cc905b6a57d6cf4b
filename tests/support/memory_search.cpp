/*
 * Reads the process's own readable mappings and looks in each for a byte string handed over with
 * every byte raised by one. The comparison undoes that shift byte by byte, so it never assembles
 * the plain string. Mappings are read in chunks of 1 MiB, and the end of one chunk is carried to
 * the front of the next. The two encoders at the end build the shifted form.
 */
#include "memory_search.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr qsizetype chunkSize = 1 << 20;

// Where the secret starts in [from, to), or `to`: memchr finds the candidates for its first byte.
const char *findPlusOne(const char *from, const char *to, const QByteArray &secretPlusOne)
{
    // The casts let the shift wrap: a given 0x00 stands for 0xff, and the comparison below wraps
    // the same way.
    const int first = static_cast<unsigned char>(secretPlusOne.at(0) - 1);
    const qsizetype length = secretPlusOne.size();
    for (const char *at = from; to - at >= length; ++at) {
        // Only starts with room for the whole secret are scanned: with 10 bytes left and a length
        // of 3, the first 8.
        at = static_cast<const char *>(memchr(at, first, size_t(to - at - length + 1)));
        if (!at)
            return to;
        qsizetype i = 1;
        while (i < length && char(at[i] + 1) == secretPlusOne.at(i))
            ++i;
        if (i == length)
            return at;
    }
    return to;
}

} // namespace

QStringList placesHoldingSecret(const QByteArray &secretPlusOne)
{
    QStringList places;
    // An empty secret has no first byte for findPlusOne to read and would make the overlap -1.
    if (secretPlusOne.isEmpty())
        return places;
    // The read buffer gets copies of whatever it reads, so it lives in a mapping of its own that
    // the search skips, and is cleared before it is given back.
    const qsizetype overlap = secretPlusOne.size() - 1;
    const size_t bufferSize = size_t(chunkSize + overlap);
    void *mapped = mmap(nullptr, bufferSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // A search that could not run returns an entry, so it is not mistaken for one that found
    // nothing.
    if (mapped == MAP_FAILED)
        return {QStringLiteral("(no buffer to search with)")};
    char *buffer = static_cast<char *>(mapped);
    const auto bufferStart = reinterpret_cast<quintptr>(buffer);

    QFile maps(QStringLiteral("/proc/self/maps"));
    const int mem = open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
    if (!maps.open(QIODevice::ReadOnly) || mem < 0) {
        munmap(mapped, bufferSize);
        return {QStringLiteral("(memory not readable)")};
    }
    const QList<QByteArray> lines = maps.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2 || !fields.at(1).startsWith('r'))
            continue;
        const QList<QByteArray> range = fields.at(0).split('-');
        bool startOk = false;
        bool endOk = false;
        const quintptr start = range.value(0).toULongLong(&startOk, 16);
        const quintptr end = range.value(1).toULongLong(&endOk, 16);
        if (!startOk || !endOk || start == bufferStart)
            continue;
        const QString name = fields.size() > 5 ? QString::fromUtf8(fields.at(5)) : QString::fromLatin1(fields.at(0));
        qsizetype carried = 0; // the tail of the previous chunk, for a secret across the seam
        for (quintptr at = start; at < end; at += chunkSize) {
            const qsizetype wanted = qsizetype(std::min<quintptr>(chunkSize, end - at));
            const ssize_t got = pread(mem, buffer + carried, size_t(wanted), off_t(at));
            // A mapping can be listed as readable and still refuse the read; the search then goes
            // on with the next mapping.
            if (got <= 0)
                break;
            const char *from = buffer;
            const char *to = buffer + carried + got;
            while (true) {
                from = findPlusOne(from, to, secretPlusOne);
                if (from == to)
                    break;
                places << name;
                ++from;
            }
            // For a 4-byte secret the last 3 bytes move to the front: a copy split over the seam
            // is whole in the next round, and 3 bytes alone cannot be counted twice.
            carried = std::min<qsizetype>(overlap, carried + got);
            std::copy(to - carried, to, buffer);
        }
    }
    close(mem);
    // A plain memset just before munmap could be optimised away.
    explicit_bzero(buffer, bufferSize);
    munmap(mapped, bufferSize);
    return places;
}

QByteArray plusOneUtf8(const QString &text)
{
    QByteArray plusOne;
    for (const QChar c : text) // the secrets searched for are ASCII
        plusOne += char(c.toLatin1() + 1);
    return plusOne;
}

QByteArray plusOneUtf16(const QString &text)
{
    QByteArray plusOne;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // Low byte first, as a little-endian machine keeps a QString: 'A' (0x0041) becomes 0x42,
        // 0x01.
        plusOne += char((unit & 0xff) + 1);
        plusOne += char((unit >> 8) + 1);
    }
    return plusOne;
}
