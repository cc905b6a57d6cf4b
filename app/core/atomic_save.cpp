#include "core/atomic_save.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace {

// The reasons a save most often fails, in words; Qt's own text for the rest. Qt reports some of
// these, a full disk among them, as "Unknown error".
QString reasonFor(int error, const QString &qtText)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("The disk is full");
    case EDQUOT:
        return QStringLiteral("Your disk quota is used up");
    case EACCES:
    case EPERM:
        return QStringLiteral("You do not have permission to save there");
    case EROFS:
        return QStringLiteral("The disk is read-only");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("The folder does not exist");
    case EISDIR:
        return QStringLiteral("A folder of that name is in the way");
    case ENAMETOOLONG:
        return QStringLiteral("The name is too long");
    case EIO:
        return QStringLiteral("The disk could not be written");
    case EFBIG:
        return QStringLiteral("The file is too large for the disk");
    default:
        return qtText;
    }
}

} // namespace

AsyncResult<Unit> saveAtomically(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    QSaveFile file(path);
    const auto failure = [&info, &file] {
        const QString why = reasonFor(errno, file.errorString());
        file.cancelWriting();
        return AsyncResult<Unit>::failed(
            QStringLiteral("%1 could not be saved in %2: %3. Choose another folder and try again.")
                .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()), why));
    };
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failure();
    // A new file is the user's alone (payments, bills); one that was there keeps its mode.
    if (!info.exists())
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (file.write(bytes) != bytes.size() || !file.flush())
        return failure();
    if (!file.commit())
        return failure();
    return AsyncResult<Unit>::done({});
}
