#include "core/atomic_save.h"

#include <QCoreApplication>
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
        return QCoreApplication::translate("atomic_save", "The disk is full");
    case EDQUOT:
        return QCoreApplication::translate("atomic_save", "Your disk quota is used up");
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("atomic_save", "You do not have permission to save there");
    case EROFS:
        return QCoreApplication::translate("atomic_save", "The disk is read-only");
    case ENOENT:
    case ENOTDIR:
        return QCoreApplication::translate("atomic_save", "The folder does not exist");
    case EISDIR:
        return QCoreApplication::translate("atomic_save", "A folder of that name is in the way");
    case ENAMETOOLONG:
        return QCoreApplication::translate("atomic_save", "The name is too long");
    case EIO:
        return QCoreApplication::translate("atomic_save", "The disk could not be written");
    case EFBIG:
        return QCoreApplication::translate("atomic_save", "The file is too large for the disk");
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
            QCoreApplication::translate("atomic_save",
                                        "%1 could not be saved in %2: %3. Choose another folder and try again.")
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
