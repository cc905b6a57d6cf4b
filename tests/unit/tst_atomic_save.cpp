// Saving an export: the whole file or nothing, readable by its owner alone, and a failure that
// says what happened in words.
#include "core/atomic_save.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

class tst_atomic_save : public QObject {
    Q_OBJECT
private slots:
    void aNewFileIsTheOwnersAloneAnOldOneKeepsItsMode()
    {
        QTemporaryDir dir;
        // With umask 022 a plainly created file would be 0644, so if the bits for group and others
        // are missing, it is saveAtomically that keeps them off.
        const mode_t umaskBefore = ::umask(022);
        const QString fresh = dir.filePath("history.csv");
        QVERIFY(saveAtomically(fresh, "a,b\r\n").isDone());
        // ReadUser and WriteUser tell what the user running the test may do, so they are masked
        // out; the owner, group and other bits are left to compare.
        QCOMPARE(QFile(fresh).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);

        const QString shared = dir.filePath("shared.ics");
        QFile old(shared);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        QVERIFY(old.setPermissions(mode));
        QVERIFY(saveAtomically(shared, "BEGIN:VCALENDAR").isDone());
        QCOMPARE(QFile(shared).permissions() & ~(QFile::ReadUser | QFile::WriteUser), mode);
        ::umask(umaskBefore);
    }

    // A real full disk: a 64 KiB file system of its own (mounting needs root, as CI runs). A file
    // that was there stays whole, and nothing else is left.
    void aFullDiskIsSaidInWordsAndLeavesNothing_data()
    {
        QTest::addColumn<QByteArray>("oldBytes"); // the file there before; none when empty
        QTest::newRow("new file") << QByteArray();
        QTest::newRow("old file") << QByteArray("Date,Biller,Amount\r\n2024-01-02,Water,10.00\r\n");
    }
    void aFullDiskIsSaidInWordsAndLeavesNothing()
    {
        QFETCH(QByteArray, oldBytes);
        if (::geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        QTemporaryDir dir;
        const QByteArray place = QFile::encodeName(dir.path());
        if (::mount("tmpfs", place.constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("no tmpfs could be mounted here");
        const QString path = dir.filePath("history.csv");
        QFile old(path);
        if (!oldBytes.isEmpty() && old.open(QIODevice::WriteOnly)) {
            old.write(oldBytes);
            old.close();
        }
        const AsyncResult<Unit> saved = saveAtomically(path, QByteArray(1024 * 1024, 'x'));
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        const QByteArray kept = old.open(QIODevice::ReadOnly) ? old.readAll() : QByteArray();
        old.close();
        ::umount(place.constData());
        QVERIFY(saved.isFailed());
        QCOMPARE(saved.error(), QStringLiteral("history.csv could not be saved in %1: The disk is full. Choose another "
                                               "folder and try again.")
                                    .arg(dir.path()));
        QCOMPARE(kept, oldBytes);
        QCOMPARE(left, oldBytes.isEmpty() ? QStringList{} : QStringList{"history.csv"});
    }
};

QTEST_GUILESS_MAIN(tst_atomic_save)
#include "tst_atomic_save.moc"
