#pragma once

#include "core/async_result.h"

#include <QByteArray>
#include <QString>

// Writes the bytes to `path` all at once (QSaveFile): a file that was there stays whole until the
// new one is complete, and a failed write leaves nothing behind. Fails with words that say what
// happened and what to do: "<name> could not be saved in <folder>: <reason>. Choose another
// folder and try again." (the reason in words, such as "The disk is full"). A new file is created
// readable by its owner only. Every export the user saves goes through here.
AsyncResult<Unit> saveAtomically(const QString &path, const QByteArray &bytes);
