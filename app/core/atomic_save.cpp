#include "core/atomic_save.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

AsyncResult<Unit> saveAtomically(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    const auto failure = [&info](const QString &why) {
        return AsyncResult<Unit>::failed(
            QStringLiteral("%1 could not be saved in %2: %3. Choose another folder and try again.")
                .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()), why));
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return failure(why);
    }
    if (!file.commit())
        return failure(file.errorString());
    return AsyncResult<Unit>::done({});
}
