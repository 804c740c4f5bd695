#pragma once

#include <QDir>
#include <QString>

// Where a test's temporary folder goes: in memory where there is one, so that files of a
// hundred megabytes and many fsyncs cost little.
inline QString Arbeitsordner()
{
    const QString basis =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return basis + QStringLiteral("/faunadrom-test-XXXXXX");
}
