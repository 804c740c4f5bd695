#include "Anwendung.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The windows are tested under the program's own application object, in a home of their own:
// nothing of the developer's settings or data reaches them, and nothing they write stays.
int main(int argc, char** argv)
{
    const QTemporaryDir zuhause;
    for (const auto& [name, ordner] :
         {std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_DATA_HOME", "data"}}) {
        const QString pfad = zuhause.filePath(QString::fromLatin1(ordner));
        QDir().mkpath(pfad);
        qputenv(name, QFile::encodeName(pfad));
    }
    TAnwendung anwendung(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
